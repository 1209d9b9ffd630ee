// frmDepot: handlers, activation, the record view, the selection and sort
// of the hidden overview page, and the commands of the other pages.
#include "modules/depot/frmDepot.h"

#include "modules/depot/DepotBoxes.h"
#include "modules/depot/basDepot.h"
#include "modules/depot/basDepotLists.h"
#include "modules/depot/frmDepotCurrency.h"

#include "launch/FormOpeners.h"

#include "services/records/AmountInput.h"
#include "services/kit/AmountBox.h"
#include "services/export/Export.h"
#include "services/kit/ClickTable.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/db/DbOptions.h"
#include "platform/db/RecordsetRows.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace basVelunda;

namespace {

// Keeps a box's text in textOnEntry whenever it gets the focus.
class KeepsOldText : public QObject {
public:
    explicit KeepsOldText(QLineEdit* box) : QObject(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            amountinput::textOnEntry = static_cast<QLineEdit*>(watched)->text();
        return false;
    }
};

void newListEntry(DataControl* data, const QString& field, const QString& name, QLineEdit* nameBox)
{
    ResumeNext([&] { data->SaveIfDirty(); });
    ResumeNext([&] {
        db::Recordset rs = data->Recordset();
        basDepotLists::NewEntry(rs, field, name);
        data->setBookmark(rs.LastModified());
    });
    nameBox->setFocus();
    nameBox->selectAll();
}

void deleteListEntry(DataControl* data)
{
    ResumeNext([&] { data->SaveIfDirty(); });
    ResumeNext([&] {
        db::Recordset rs = data->Recordset();
        if (basDepotLists::DeleteCurrentEntry(rs))
            data->Requery();
    });
}

void deleteShown(DataControl* data, OverviewSource* overview)
{
    ResumeNext([&] { DeleteShownRecords(data->Recordset(), overview); });
    ResumeNext([&] { data->UpdateControls(); });
    ResumeNext([&] { data->Requery(); });
}

void deleteWholeList(DataControl* data, OverviewSource* overview)
{
    ResumeNext([&] { data->SaveIfDirty(); });
    deleteShown(data, overview);
}

} // namespace

void frmDepot::connectHandlers()
{
    connectButtons();
    connect(datBroker, &DataControl::Reposition, this, [this] { datBroker_Reposition(); });
    connect(datUnternehmen, &DataControl::Reposition, this, [this] { datUnternehmen_Reposition(); });
    connect(m_tabs, &SSTab::OLEDragDrop, this,
            [this](const QStringList& files) { OfferDroppedPicture(*this, m_media, files); });
    connect(dbgrdUebersicht, &DBGrid::HeadClick, this, [this](int column) {
        if (m_selection.sortByColumn(*m_datPando, *dbgrdUebersicht, column))
            ResumeNext([&] { dbgrdUebersicht->Refresh(); });
    });

    // The nine selection controls: each change selects, unless a selection
    // is running already (it resets the other eight).
    for (QWidget* choice : m_choices) {
        if (auto* combo = qobject_cast<DBCombo*>(choice))
            connect(combo, &DBCombo::Change, this, [this, combo] { selectionChanged(combo); });
        else if (auto* box = qobject_cast<QCheckBox*>(choice))
            connect(box, &QCheckBox::toggled, this, [this, box] { selectionChanged(box); });
    }
    connectPrices();
    connectReportChoices();
}

void frmDepot::SSTab1_Click(int)
{
    DoEvents(this);
    // Where each page starts; the hidden list page has no such field.
    FocusPageControl({nullptr, "txtDefaultFeld", "txtUnternehmen", "txtBroker", "cmdTabellenEditor", "txtName2",
                      "cmdDruckVorschau"});
}

// The buttons of the pages, by their names.
void frmDepot::connectButtons()
{
    formcontrols::onClicks(this, {
        {"cmdCurrencyInput", [this] { convertCurrency(); }},
        {"cmdOnlineKursabfrage", [this] {
             if (StoreShownRecord(m_datPando))
                 ResumeNext([&] {
                     basDepotLists::OpenWebAddress(m_datPando->Recordset(), QStringLiteral("OnlineKursabfrage"));
                 });
         }},
        {"cmdNeuBroker", [this] {
             newListEntry(datBroker, QStringLiteral("Depotverwalter"), basDepotLists::kNewManager, txtBroker);
             ResumeNext([&] { datBroker2->Requery(); });
         }},
        {"cmdUnternehmenNeu", [this] {
             newListEntry(datUnternehmen, QStringLiteral("Unternehmen"), basDepotLists::kNewCompany, txtUnternehmen);
         }},
        {"cmdKillBroker", [this] {
             deleteListEntry(datBroker);
             datBroker_Reposition();
         }},
        {"cmdUnternehmenLoeschen", [this] { deleteListEntry(datUnternehmen); }},
        {"cmdKillBrokerRecordset", [this] {
             deleteWholeList(datBroker, overview());
             datBroker_Reposition();
         }},
        {"cmdKillUnternehmenRecordset", [this] { deleteWholeList(datUnternehmen, overview()); }},
        {"cmdURLAufruf", [this] {
             ResumeNext([&] { datBroker->SaveIfDirty(); });
             ResumeNext([&] { basDepotLists::OpenWebAddress(datBroker->Recordset(), QStringLiteral("Internet")); });
         }},
        {"cmdExportRecordset", [this] {
             ResumeNext([&] { ExportShownRecords(window(), m_datPando->Database(), m_datPando->Recordset()); });
         }},
        {"cmdKillRecordset", [this] { deleteShown(m_datPando, overview()); }},
    });
    for (const auto& [name, links] : {std::pair{"cmdLinkManagerWirtschaft", 19}, {"cmdLinkMananger", 15}})
        standardpages::OpensLinks(findChild<QPushButton*>(QLatin1String(name)), *overview(), links);
}

void frmDepot::showResults(const basDepot::ResultTexts& results)
{
    if (results.current)
        txtGewinnVerlust->setText(*results.current);
    if (results.realised)
        txtErzielterSaldo->setText(*results.realised);
}

// The results follow the three prices.
void frmDepot::connectPrices()
{
    connect(txtAktuellerKurs, &QLineEdit::textChanged, this, [this] {
        showResults(basDepot::OnCurrentPriceChanged(txtKaufpreis->text(), txtAktuellerKurs->text()));
    });
    connect(txtVerkaufspreis, &QLineEdit::textChanged, this, [this] {
        showResults(basDepot::OnSalePriceChanged(txtKaufpreis->text(), txtVerkaufspreis->text()));
    });
    connect(txtKaufpreis, &QLineEdit::textChanged, this, [this] {
        showResults(basDepot::OnPurchasePriceChanged(txtKaufpreis->text(), txtAktuellerKurs->text(),
                                                     txtVerkaufspreis->text()));
    });
}

void frmDepot::connectReportChoices()
{
    // Each report combo pairs with the box above it: working in the combo
    // unticks the box, ticking the box empties the combo.
    for (const auto& [all, combo] : m_limits) {
        QCheckBox* box = all;
        DBCombo* list = combo;
        connect(list, &DBCombo::Click, this, [box](int) { box->setChecked(false); });
        connect(box, &QCheckBox::toggled, this, [list](bool ticked) {
            if (ticked)
                list->setText(QString());
        });
    }
}

void frmDepot::keepOldTexts()
{
    for (const basDepot::BoxRule& rule : basDepot::DepotBoxRules()) {
        if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(rule.box)); box && rule.keepsOldText)
            new KeepsOldText(box);
    }
}

// --- life cycle and the record view ------------------------------------------

void frmDepot::Form_Activate()
{
    datPando_Reposition();
    ModuleFormBase::Form_Activate();
    // The sort starts again from all securities, without the last selection's parameter.
    m_selection.select(m_datPando->RecordSource());
    MousePointer::Set(MousePointer::Default);
}

void frmDepot::datPando_Reposition()
{
    if (m_datPando->EditMode() == db::dbEditAdd)
        return;   // a record being added shows as the data control cleared it
    const db::Recordset rs = m_datPando->Recordset();
    if (!db::HasRows(rs) || StepBackOntoRecords())
        return;
    // The title lists take in titles edited or added meanwhile; while the
    // data is as it was, the list read last holds them all.
    if (!datTitel->Recordset().isNull()) {   // opened when the form has loaded
        ResumeNext([&] {
            const db::Database titles = datTitel->Database();
            if (DataStamp::Of(titles) != m_titlesRead) {
                datTitel->Requery();
                m_titlesRead = DataStamp::Of(titles);
            }
        });
    }
    recomputeResults();
}

void frmDepot::recomputeResults()
{
    // Both results of the shown record from its stored prices; a result the
    // record cannot give is cleared rather than left from the record before.
    txtGewinnVerlust->clear();
    txtErzielterSaldo->clear();
    showResults(basDepot::OnCurrentPriceChanged(txtKaufpreis->text(), txtAktuellerKurs->text()));
    showResults(basDepot::OnSalePriceChanged(txtKaufpreis->text(), txtVerkaufspreis->text()));
}

void frmDepot::datBroker_Reposition()
{
    bool present = false;
    ResumeNext([&] {
        const db::Recordset rs = datBroker->Recordset();
        if (basDepotLists::HasCurrentEntry(rs)) {
            const QVariant address = rs.value(QStringLiteral("Internet"));
            present = !address.isNull() && !address.toString().isEmpty();
        }
    });
    cmdURLAufruf->setEnabled(present);
}

void frmDepot::datUnternehmen_Reposition()
{
    // The amount boxes show the currency format themselves; the two dates
    // show unticked while empty.
    for (AmountBox* box : std::as_const(m_companyAmounts)) {
        const QString shown = basDepotLists::CompanyAmountText(box->text());
        if (shown != box->text())
            box->setText(shown);
    }
}

// --- selection of the overview page -------------------------------------------

void frmDepot::selectionChanged(QWidget* sender)
{
    if (mbSelectionBusy)
        return;
    mbSelectionBusy = true;
    // The control the user works in decides; a change made while the focus
    // is elsewhere (no window focus) is taken as the changed control's own.
    QWidget* active = QApplication::focusWidget();
    while (active && !m_choices.contains(active))
        active = active->parentWidget();
    ApplyDepotFilter(active ? active : sender);
    mbSelectionBusy = false;
}

void frmDepot::ApplyDepotFilter(QWidget* control)
{
    MousePointer::Set(MousePointer::Hourglass);
    for (QWidget* choice : m_choices) {
        if (choice == control)
            continue;
        if (auto* combo = qobject_cast<DBCombo*>(choice))
            ResumeNext([&] { combo->setText(QString()); });
        else if (auto* box = qobject_cast<QCheckBox*>(choice))
            box->setChecked(false);
    }

    // The saved query of each choice, in the order of m_choices.
    static const char* const queries[] = {"qryDepot_TitelParameter", "qryDepot_ArtParameter",
                                          "qryDepot_BoersenartParameter", "qryDepot_DepotParameter",
                                          "qryDepot_Gewinner", "qryDepot_Verlierer",
                                          "qryDepot_FaelligParameter", "qryDepot_ImDepotParameter", "qryDepot"};
    const qsizetype index = m_choices.indexOf(control);
    if (index >= 0) {
        // The typed text is handed over as a parameter, never put into the SQL.
        QList<SelectionState::Parameter> parameters;
        if (auto* combo = qobject_cast<DBCombo*>(control); combo && !combo->Text().isEmpty())
            parameters.append({QStringLiteral("SelectedParameter"), combo->Text()});
        m_selection.select(QString::fromLatin1(queries[index]), parameters);
        m_selection.apply(*m_datPando);
    }
    MousePointer::Set(MousePointer::Default);
}

// --- prices ---------------------------------------------------------------------

void frmDepot::convertCurrency()
{
    // The dialog opens its own set: it must read what the user sees.
    if (!StoreShownRecord(m_datPando))
        return;
    QVariant key;
    ResumeNext([&] { key = m_datPando->Recordset().value(QStringLiteral("DepotID")); });
    ResumeNext([&] { frmDepotCurrency::ShowFor(key, this); });
    // The dialog stored through a set of its own: take the stored prices
    // into the shown row, so a later store keeps them.
    if (key.isValid() && !key.isNull())
        ResumeNext([&] { takeStoredPrices(key.toLongLong()); });
    ResumeNext([&] { m_datPando->UpdateControls(); });
    recomputeResults();
}

void frmDepot::takeStoredPrices(qint64 depotId)
{
    static const char* const prices[] = {"KaufPreis", "AktuellerKurs", "Verkaufspreis", "52WHoch",
                                         "Jahreshoch", "52WTief", "Jahrestief"};
    db::Database database = m_datPando->Database();
    db::Recordset stored = database.OpenRecordset(
        QStringLiteral("SELECT * FROM tblDepot WHERE DepotID = %1").arg(depotId), db::dbOpenSnapshot);
    if (stored.IsEOF())
        return;
    db::Recordset shown = m_datPando->Recordset();
    if (shown.value(QStringLiteral("DepotID")).toLongLong() != depotId)
        return;
    shown.Edit();
    for (const char* price : prices)
        shown.setValue(QString::fromLatin1(price), stored.value(QString::fromLatin1(price)));
    shown.Update();
}

// --- reports --------------------------------------------------------------------------
