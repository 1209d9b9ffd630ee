// frmKasse: handlers, activation, the voucher view and page focus.
#include "modules/cashbook/frmKasse.h"

#include "modules/cashbook/basKasse.h"

#include "launch/FormOpeners.h"
#include "launch/StandardPages.h"

#include "services/kit/AmountBox.h"
#include "services/kit/ClickTable.h"
#include "services/export/Export.h"
#include "services/records/ResumeNext.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/db/RecordsetRows.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

using namespace basVelunda;

void frmKasse::connectButtons()
{
    const auto budget = [this] { ResumeNext([&] { OpenBudgetDialog(*overview()); }); };
    formcontrols::onClicks(this, {
        {"sftBtnNewIncome", [this] { sftBtnNewIncome_Click(); }},
        {"sftBtnNewExpense", [this] { newVoucher(QStringLiteral("Ausgabe")); }},
        {"sftBtnBudget", budget}, {"cmdBudget", budget},
        {"cmdNeueEinnahme", [this] { newVoucher(QStringLiteral("Einnahme")); }},
        {"cmdNeueAusgabe", [this] { newVoucher(QStringLiteral("Ausgabe"), true); }},
        {"cmdZeitraumAuswahl", [this] { cmdZeitraumAuswahl_Click(); }},
        {"cmdKillRecordset", [this] { deleteShown(m_datPando); }},
        // The vouchers as the list shows them: the selection with its account
        // and type, and a date range chosen with "!" too, which the saved
        // selection statement alone would leave out.
        {"cmdExportRecordset",
         [this] { ResumeNext([&] { ExportShownRecords(window(), m_datPando->Database(), m_datPando->Recordset()); }); }},
        {"cmdNeueZahlung", [this] { cmdNeueZahlung_Click(); }},
        {"cmdWannZahlenUebernehmen", [this] { cmdWannZahlenUebernehmen_Click(); }},
        {"cmdZahlenDelete", [this] { cmdZahlenDelete_Click(); }},
        {"cmdKillGeplanteRecordset", [this] { deleteShown(datZahlungen); }},
        {"cmdInBelegliste", [this] { cmdInBelegliste_Click(); }},
        {"chkAlleZeigen", [this] { chkAlleZeigen_Click(); }},
    });
    standardpages::OpensLinks(findChild<QPushButton*>(QStringLiteral("cmdLinkMananger")), *overview(), 5);
}

void frmKasse::connectHandlers()
{
    connectButtons();
    connect(datZahlungen, &DataControl::Reposition, this, [this] { datZahlungen_Reposition(); });
    connect(m_tabs, &SSTab::OLEDragDrop, this,
            [this](const QStringList& files) { OfferDroppedPicture(*this, m_media, files); });
    connect(dbgrdUebersicht, &DBGrid::DblClick, this, [this] { ResumeNext([&] { m_tabs->setTab(1); }); });
    connect(dbgrdUebersicht, &DBGrid::HeadClick, this, [this](int column) { dbgrdUebersicht_HeadClick(column); });
    connect(grdZuZahlen, &DBGrid::HeadClick, this, [this](int column) { grdZuZahlen_HeadClick(column); });
    connect(cboAuswahlAusgabenart, &ComboBox::Click, this, [this] {
        selectType(cboAuswahlAusgabenart, aAusgabenartID, cboAuswahlEinnahmeart,
                   QStringLiteral("qryBeleg_AusgabeArtID"));
    });
    connect(cboAuswahlEinnahmeart, &ComboBox::Click, this, [this] {
        selectType(cboAuswahlEinnahmeart, aEinnahmenartID, cboAuswahlAusgabenart,
                   QStringLiteral("qryBeleg_EinnahmeArtID"));
    });
    // Another account shows the selection chosen last with it.
    connect(cboAuswahlKonten, &ComboBox::Click, this, [this] {
        ApplyBelegQuery();
        MousePointer::Set(MousePointer::Default);
    });
    for (ComboBox* planning : {cboPlanungKonto, cboPlanungEmpfaenger}) {
        connect(planning, &ComboBox::Click, this, [this] {
            if (!m_planningListsHeld)
                ApplyPlannedQuery();
        });
    }
    optZeigeEinnahmenOderAusgaben.onClicked([this](int index) { optZeigeEinnahmenOderAusgaben_Click(index); });
    optZahlungenSortiertNach.connect(&QRadioButton::toggled, [this](int, bool on) {
        if (on)
            ApplyPlannedQuery();
    });
}

void frmKasse::RefreshLists()
{
    {
        const QScopedValueRollback hold(m_planningListsHeld, true);
        FillSelectionCombos();
        for (ComboBox* first : {cboReportKonto, cboPlanungKonto, cboPlanungEmpfaenger}) {
            if (first->count() > 0)
                first->setCurrentIndex(0);
        }
    }
    sBelegQuery = QStringLiteral("qryBeleg");
    sParamValue1.clear();
    ApplyPlannedQuery();
    m_vouchers.forgetSort();
    bPlannedAscending = true;
    RefreshTotals();
    // A voucher booked in a dialog joins the shown set without a move of
    // the list: its totals follow the overall ones.
    if (db::HasRows(m_datPando->Recordset()))
        updateSelectionTotals();
}

void frmKasse::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    if (basKasse::BudgetCheckSwitchedOn())
        ResumeNext([&] { basKasse::CheckBudgets(*this, overview()); });
    MousePointer::Set(MousePointer::Default);
}

void frmKasse::datPando_Reposition()
{
    const db::Recordset rs = m_datPando->Recordset();
    if (!rs || rs.RecordCount() == 0) {
        m_selection = IncomeExpenseTotals();
        m_totalsOf = rs;
        // Shown as every other total, in the currency format.
        for (QLineEdit* box : {txtAuswahlEinnahmen, txtAuswahlAusgaben, txtAuswahlSaldo})
            box->setText(vb::Format(QVariant::fromValue(vb::Currency()), QStringLiteral("Currency")));
        txtAuswahlVon->clear();
        txtAuswahlBis->clear();
        EnablePictureButtons(m_media);
        EnableSoundButtons(m_media);
        // The set may have emptied by a delete: the overall sums change too.
        RefreshTotals();
        return;
    }
    // Past either end the form steps back onto the set (and comes here again).
    if (StepBackOntoRecords())
        return;
    EnablePictureButtons(m_media);
    EnableSoundButtons(m_media);
    QVariant kind;
    ResumeNext([&] { kind = rs.value(QStringLiteral("BelegTyp")); });
    showKind(kind.isValid() && !kind.isNull() && kind.toInt() == 0, lblIstEinnahmeoderAusgabe, txtBetrag,
             {cboEinnahmenArt, control("txtArt")}, {cboAusgabenArt, control("txtArt2")});
    RefreshTotals();
    updateSelectionTotals();
}

// The kind of the row shown: its label and amount in its colour, the
// controls of its kind shown, those of the other hidden.
void frmKasse::showKind(bool income, QLabel* label, QWidget* amount, const QList<QWidget*>& incomeOnly,
                        const QList<QWidget*>& expenseOnly)
{
    const QString colour = income ? QStringLiteral("color: blue;") : QStringLiteral("color: red;");
    label->setText(income ? QStringLiteral("Einnahme") : QStringLiteral("Ausgabe"));
    label->setStyleSheet(colour);
    amount->setStyleSheet(colour);
    for (QWidget* w : incomeOnly)
        w->setVisible(income);
    for (QWidget* w : expenseOnly)
        w->setVisible(!income);
}

void frmKasse::SSTab1_Click(int)
{
    DoEvents(this);
    FocusPageControl({nullptr, nullptr, "cmdNeueZahlung", "cmdTabellenEditor", "txtBelegdatum", "cmdDruckVorschau"});
}
