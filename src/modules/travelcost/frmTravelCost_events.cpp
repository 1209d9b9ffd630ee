// frmTravelCost: activation, the shown trip, its deletion, the details page
// and the cost receipts.
#include "modules/travelcost/frmTravelCost.h"

#include "modules/travelcost/frmTravelCostCosts.h"
#include "modules/travelcost/frmTravelCostDok.h"
#include "modules/travelcost/frmTravelCostKfz.h"
#include "modules/travelcost/frmTravelCostStations.h"
#include "travel/ReceiptList.h"
#include "travel/TravelListSelection.h"
#include "travel/frmTravelCostVerpflegungPausch.h"

#include "services/ModuleFormControls.h"
#include "services/ResumeNext.h"
#include "services/basConstants.h"
#include "services/basVelunda.h"
#include "services/frmNoEntryYet.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace basVelunda;

namespace {


// Opens frmNoEntryYet and swallows the key while the form shows no trip.
class NoTripGuard : public QObject {
public:
    NoTripGuard(QWidget* widget, std::function<bool()> hasTrip) : QObject(widget), m_hasTrip(std::move(hasTrip))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
            || key->key() == Qt::Key_Escape)
            return false;
        if (m_hasTrip())
            return false;
        ResumeNext([] { Dialogs::ShowModal(new frmNoEntryYet()); });
        return true;
    }

private:
    std::function<bool()> m_hasTrip;
};

const QString SelectedParameterID = QStringLiteral("SelectedParameterID");

bool present(const QVariant& v)
{
    return v.isValid() && !v.isNull() && !v.toString().isEmpty();
}

} // namespace

QString frmTravelCost::NoReceiptText()
{
    return QStringLiteral("Kein Beleg ausgewählt!");
}

QString frmTravelCost::DeleteReceiptText()
{
    return QStringLiteral("Wollen Sie diesen Beleg löschen ?");
}

QString frmTravelCost::BookAgainText()
{
    return basTravelCost::BookAgainText();
}

QString frmTravelCost::ChooseTripText()
{
    return QStringLiteral("Bitte eine Reise auswählen.");
}

void frmTravelCost::connectButtons()
{
    auto click = [this](QAbstractButton* b, void (frmTravelCost::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    connectReceipts();
    connectSelection();
    click(cmdDetailsStationen, &frmTravelCost::cmdDetailsStationen_Click);
    click(cmdDetailsDokumentation, &frmTravelCost::cmdDetailsDokumentation_Click);
    click(cmdDetailsNeueReise, &frmTravelCost::cmdDetailsNeueReise_Click);
}

void frmTravelCost::connectHandlers()
{
    connectButtons();
    connectCommon();
    optReiseuebersicht.onClicked([this](int index) { optReiseuebersicht_Click(index); });
    chkReiseuebersicht.onClicked([this](int index) { chkReiseuebersicht_Click(index); });

    // Business or private: the options write the hidden bound box, and the
    // box (another trip shown) sets the options.
    optDetailsGeschaeftlich.onClicked([this](int index) { chkDetailsGeschaeftlich->setChecked(index == 1); });
    connect(chkDetailsGeschaeftlich, &QCheckBox::stateChanged, this, [this] { showBusinessOption(); });
    connect(cboKfz, &DBCombo::Change, this, [this] { showOdometer(); });
    connect(cboKfz, &DBCombo::DataChanged, this, [this] { showOdometer(); });
    connect(cboKfz, &QComboBox::currentTextChanged, this, [this] { showOdometer(); });

    // The title is mirrored on the costs and media pages and holds 50 characters.
    connect(m_txtDefaultFeld, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (txtKostenTitel->text() != text)
            txtKostenTitel->setText(text);
        if (txtMediaTitel->text() != text)
            txtMediaTitel->setText(text);
    });
    KeyRules::apply(m_txtDefaultFeld, {KeyRule::MaxTyped{50}});
    formcontrols::onFocus(m_txtDefaultFeld, [this] {
        basConstants::gsOldValue = m_txtDefaultFeld->text();
        if (m_tabs->Tab() != 1)
            ResumeNext([&] { m_tabs->setTab(1); });
    });
    formcontrols::onFocus(txtKostenTitel, [this] {
        if (m_tabs->Tab() != 2)
            ResumeNext([&] { m_tabs->setTab(2); });
    });
    for (int i = 0; i < 13; ++i)
        formcontrols::onFocus(optTabellenVerwaltung(i), [this] {
            if (m_tabs->Tab() != 3)
                ResumeNext([&] { m_tabs->setTab(3); });
        });
    auto has = [this] { return hasTrip(); };
    for (QWidget* box : std::initializer_list<QWidget*>{m_txtDefaultFeld, txtDetailsAbreiseUhrzeit,
                                                       txtDetailsAnkunfUhrzeit, txtDetailsKmStandAbreise,
                                                       txtDetailsKmStandAnkunft, txtDetailsNotizen})
        new NoTripGuard(box, has);
}

// --- life cycle ----------------------------------------------------------------

void frmTravelCost::RefreshLists()
{
    mbComboEventsOn = false;
    FillSelectionCombos();
    FillReportCombos();
    mbComboEventsOn = true;
    basVelunda::ResumeNext([&] { basTravelCost::GetUserCurrencySettings(m_datPando->Database(), m_currency); });
    showBusinessOption();
    showOdometer();
}

void frmTravelCost::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    // All records again, sorted by no column; the rows shown stay.
    m_selection.clear();
    m_selection.select(m_datPando->RecordSource());
    MousePointer::Set(MousePointer::Default);
}

bool frmTravelCost::hasTrip() const
{
    return HasRecords();
}

QVariant frmTravelCost::tripValue(const QString& field) const
{
    return CurrentValue(field);
}

qint64 frmTravelCost::currentTripId() const
{
    const QVariant id = tripValue(QStringLiteral("ReiseID"));
    return present(id) ? id.toLongLong() : 0;
}

void frmTravelCost::datPando_Reposition()
{
    if (!m_receipts->followRecord(*this, m_media))
        return;
    showOdometer();
    AktualisiereReiseKosten();
    FillReportCombos();
}

void frmTravelCost::showBusinessOption()
{
    const Qt::CheckState state = chkDetailsGeschaeftlich->checkState();
    if (state == Qt::Checked)
        optDetailsGeschaeftlich(1)->setChecked(true);
    else if (state == Qt::Unchecked)
        optDetailsGeschaeftlich(0)->setChecked(true);
}

void frmTravelCost::showOdometer()
{
    const QString plate = cboKfz->currentText();
    const bool vehicle = !plate.isEmpty() && plate != QLatin1String("?");
    for (QWidget* w : std::initializer_list<QWidget*>{lblKmStandAbreise, lblKmStandAnkunft, txtDetailsKmStandAbreise,
                                                     txtDetailsKmStandAnkunft})
        w->setVisible(vehicle);
}

void frmTravelCost::SSTab1_Click(int)
{
    QCoreApplication::processEvents();
    QWidget* target = nullptr;
    switch (m_tabs->Tab()) {
    case 0:
        ResumeNext([&] { dbgrdUebersicht->Refresh(); });
        target = dbgrdUebersicht;
        break;
    case 1: target = m_txtDefaultFeld; break;
    case 2: target = txtKostenTitel; break;
    case 3: target = cmdTabellenEditor; break;
    case 4: target = cmdBildarchiv; break;
    case 5:
        FillReportCombos();
        optKostenGeschaeftlich_Click(optKostenGeschaeftlich(0)->isChecked() ? 0 : 1);
        target = cboAuswTitel;
        break;
    default: break;
    }
    if (target && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
}

void frmTravelCost::dbgrdUebersicht_DblClick()
{
    ResumeNext([&] { m_tabs->setTab(1); });
}

// --- deleting a trip ---------------------------------------------------------------

// Both questions come before anything is deleted; the stations, the
// receipts and the trip itself then go in one transaction, so a refusal
// or a failure keeps the trip whole.
void frmTravelCost::datPando_Validate(int& Action, int&)
{
    QCoreApplication::processEvents();
    // The add is announced before the new record exists: the country goes
    // into the new trip when it is stored, the next Validate it brings.
    if (m_datPando->EditMode() == db::dbEditAdd && Action != DataControl::ActionDelete) {
        ResumeNext([&] { m_datPando->Recordset().setValue(QStringLiteral("LandID"), m_currency.currencyCountryID); });
        return;
    }
    if (Action != DataControl::ActionDelete)
        return;
    m_deleteTransaction.Finish(false);   // a transaction left from an earlier attempt
    const QString dbPath = m_datPando->DatabaseName();
    const QString key = QString::number(currentTripId());
    const struct { const char* query; const char* label; } dependents[] = {
        {"qryTravelCostStationen_ReiseIDParam", "Station(en)"}, {"qryTravelCost_ReiseIDParam", "Beleg(e)"}};
    auto cancel = [&] {
        basConstants::gbDeleteCancelled = true;
        Action = DataControl::ActionCancel;
    };
    qint32 counts[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const auto& d = dependents[i];
        const qint32 count = RunParameterQuery(dbPath, QString::fromLatin1(d.query), SelectedParameterID, key, CountRows);
        counts[i] = count;
        if (count <= 0)
            continue;
        const QString question = QStringLiteral("Diesen Eintrag und ") + QString::number(count) + QLatin1Char(' ')
            + QString::fromLatin1(d.label) + QStringLiteral(" löschen ?");
        if (Dialogs::MsgBox(question, Msg::OKCancel) != Msg::OK) {
            cancel();
            return;
        }
    }
    if (!m_deleteTransaction.Begin(m_datPando)) {
        cancel();
        return;
    }
    for (int i = 0; i < 2; ++i) {
        const auto& d = dependents[i];
        if (counts[i] <= 0)
            continue;
        const qint32 error = RunParameterQuery(dbPath, QString::fromLatin1(d.query), SelectedParameterID, key, DeleteRows);
        if (error) {
            errortrace::Record(lcServices(), error, QStringLiteral("Deleting the dependents of a trip failed"));
            m_deleteTransaction.Finish(false);
            cancel();
            return;
        }
    }
}

// --- details page --------------------------------------------------------------------

void frmTravelCost::cmdDetailsStationen_Click()
{
    if (!tripSaved())
        return;
    ResumeNext([&] { Dialogs::ShowModal(new frmTravelCostStations(currentTripId()), this); });
}

void frmTravelCost::cmdDetailsKfzDaten_Click()
{
    ResumeNext([&] { Dialogs::ShowModal(new frmTravelCostKfz(), this); });
    ResumeNext([&] { datTravelCostKfz->Refresh(); });
    ResumeNext([&] { m_datPando->UpdateControls(); });
}

void frmTravelCost::cmdDetailsDokumentation_Click()
{
    if (!tripSaved())
        return;
    ResumeNext([&] { Dialogs::ShowModal(new frmTravelCostDok(currentTripId()), this); });
}

void frmTravelCost::cmdDetailsNeueReise_Click()
{
    sftBtnNew_Click();
}

// --- cost receipts ----------------------------------------------------------------------

void frmTravelCost::connectReceipts()
{
    m_receipts = std::make_unique<travelcost::ReceiptList>(travelcost::ReceiptList::Setup{
        .record = m_datPando,
        .receipts = datTravelCost,
        .receiptsOfRecord = QStringLiteral("qryTravelCost_ReiseIDParam"),
        .bookQuery = QStringLiteral("qryTravelCost"),
        .recordId = [this] { return currentTripId(); },
        .noReceiptText = NoReceiptText(),
        .deleteQuestion = DeleteReceiptText(),
        .title = [this] { return MainCaption(); },
        .list = dbgrdUebersicht,
        .opener = this,
        .recordSaved = [this] { return tripSaved(); },
        .newReceipt = [this] { return newReceipt(); },
        .open = [this](qint64 id, bool added) { openReceiptDialog(id, added ? QList<qint64>{id} : QList<qint64>{}); },
        .afterChange = [this](bool toFirst) { afterReceiptChange(toFirst); },
        .sum = &basTravelCost::CalculateCosts,
        .totalsText = static_cast<QString (*)(const basTravelCost::TripTotals&)>(&basTravelCost::TotalsMessageText)});
    m_receipts->wire({cmdKostenNeu, cmdKostenLoeschen, cmdKostenBeleg, cmdKostenSummen, cmdKostenBuchen});
}

void frmTravelCost::connectSelection()
{
    m_list = std::make_unique<travelcost::TravelListSelection>(travelcost::TravelListSelection::Setup{
        .data = m_datPando,
        .grid = dbgrdUebersicht,
        .picks = {cboAuswahlReiseArt, cboAuswahlVerkehrsmittel, cboAuswahlReiseziel, cboAuswahlReisezweck},
        .from = txtVon,
        .to = txtBis,
        .showAll = chkAuswahlAlle,
        .allQuery = QStringLiteral("qryTravelCostReisen"),
        .datesQuery = QStringLiteral("qryTravelCostReisen_VonBisParam"),
        .listEventsOn = &mbComboEventsOn,
        .selection = &m_selection});
    const struct { ComboBox* combo; const char* query; } picks[] = {
        {cboAuswahlReiseArt, "qryTravelCostReisen_ReiseArtIDParam"},
        {cboAuswahlVerkehrsmittel, "qryTravelCostReisen_VerkehrsmittelIDParam"},
        {cboAuswahlReiseziel, "qryTravelCostReisen_ReisezielIDParam"},
        {cboAuswahlReisezweck, "qryTravelCostReisen_ReisezweckIDParam"}};
    for (const auto& p : picks)
        connect(p.combo, &ComboBox::Click, this, [this, p] { m_list->pick(p.combo, QString::fromLatin1(p.query), false); });
    connect(cmdFindDate, &QPushButton::clicked, this, [this] { m_list->findDates(); });
    connect(chkAuswahlAlle, &QCheckBox::clicked, this, [this] { m_list->showAllClicked(); });
    connect(dbgrdUebersicht, &DBGrid::HeadClick, this, [this](int column) { m_list->headClicked(column); });
}

void frmTravelCost::AktualisiereReiseKosten()
{
    m_receipts->show();
}

std::optional<qint64> frmTravelCost::newReceipt()
{
    std::optional<qint64> id;
    ResumeNext([&] {
        id = basTravelCost::TravelCostNewCost(datTravelCost->Database(), currentTripId(), m_currency.currencyCountryID);
    });
    return id;
}

// After the receipt dialog or a booking: the list again, the trip's sums.
void frmTravelCost::afterReceiptChange(bool toFirst)
{
    m_receipts->reshow(toFirst, grdReiseKosten);
    m_receipts->recalculate();
    ResumeNext([&] { m_datPando->UpdateControls(); });
    ResumeNext([&] { dbgrdUebersicht->Refresh(); });
}

// Shows the receipt dialog on a receipt; receipts it adds ("Neuer Beleg"),
// and the one in created, are dropped again when they were left empty.
void frmTravelCost::openReceiptDialog(qint64 kostenId, QList<qint64> created)
{
    frmTravelCostCosts::Context context;
    context.parentId = currentTripId();
    context.kostenId = kostenId;
    context.homeFactor = m_currency.homeFactor;
    context.homeCurrency = m_currency.homeCurrency;
    context.newReceipt = [this, &created]() -> std::optional<qint64> {
        std::optional<qint64> id;
        ResumeNext([&] {
            id = basTravelCost::TravelCostNewCost(datTravelCost->Database(), currentTripId(),
                                                  m_currency.currencyCountryID);
        });
        if (id)
            created << *id;
        return id;
    };
    frmTravelCostCosts::ShowFor(context, this);
    dropEmptyReceipts(created);
}

// A receipt added for the dialog but left without any input is removed
// again: closing the dialog must not leave an empty receipt behind.
void frmTravelCost::dropEmptyReceipts(const QList<qint64>& created)
{
    for (qint64 id : created) {
        ResumeNext([&] {
            db::Recordset rs = m_datPando->Database().OpenRecordset(
                QStringLiteral("SELECT * FROM qryTravelCost WHERE KostenID = %1").arg(id), db::dbOpenDynaset);
            if (rs.IsEOF())
                return;
            const QVariant amount = rs.value(QStringLiteral("Betrag"));
            if (present(amount) && vb::CCur(amount) != vb::Currency())
                return;
            for (const char* field : {"Empfaenger", "AusgabenartID", "AusgabenzweckID", "KontoID", "Notizen"})
                if (present(rs.value(QString::fromLatin1(field))))
                    return;
            rs.Delete();
        });
    }
}

// The guard of the receipt buttons: no trip brings the no-entry hint;
// otherwise the shown trip is stored first.
bool frmTravelCost::tripSaved()
{
    if (!HasEntries(m_datPando))
        return false;
    return StoreShownRecord(m_datPando);
}

void frmTravelCost::cmdKostenVerpflegungsPausch_Click()
{
    std::optional<QString> amount;
    ResumeNext([&] {
        amount = frmTravelCostVerpflegungPausch::Choose(m_currency.currencyCountryID,
                                                       QStringLiteral("Reisekosten - Verpflegungspauschalen"), this);
    });
    // Closing the dialog without "OK" leaves the allowance as it was.
    if (amount)
        txtVerpflegungsPausch->setText(*amount);
}
