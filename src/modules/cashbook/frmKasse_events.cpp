// frmKasse: handlers, activation, the voucher view and page focus.
#include "modules/cashbook/frmKasse.h"

#include "modules/cashbook/basKasse.h"

#include "services/AmountBox.h"
#include "services/AmountInput.h"
#include "services/KeyedList.h"
#include "services/ModuleFormControls.h"
#include "services/ModuleFrame.h"
#include "services/ResumeNext.h"
#include "services/basConstants.h"
#include "services/basVelunda.h"

#include "platform/settings/Settings.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace basVelunda;

void frmKasse::connectHandlers()
{
    const struct { QAbstractButton* button; void (frmKasse::*handler)(); } clicks[] = {
        {sftBtnNewIncome, &frmKasse::sftBtnNewIncome_Click}, {sftBtnNewExpense, &frmKasse::sftBtnNewExpense_Click},
        {sftBtnBudget, &frmKasse::cmdBudget_Click}, {cmdBudget, &frmKasse::cmdBudget_Click},
        {cmdNeueEinnahme, &frmKasse::cmdNeueEinnahme_Click}, {cmdNeueAusgabe, &frmKasse::cmdNeueAusgabe_Click},
        {cmdZeitraumAuswahl, &frmKasse::cmdZeitraumAuswahl_Click},
        {cmdKillRecordset, &frmKasse::cmdKillRecordset_Click},
        {cmdExportRecordset, &frmKasse::cmdExportRecordset_Click}, {cmdLinkMananger, &frmKasse::cmdLinkMananger_Click},
        {cmdNeueZahlung, &frmKasse::cmdNeueZahlung_Click},
        {cmdWannZahlenUebernehmen, &frmKasse::cmdWannZahlenUebernehmen_Click},
        {cmdZahlenDelete, &frmKasse::cmdZahlenDelete_Click},
        {cmdKillGeplanteRecordset, &frmKasse::cmdKillGeplanteRecordset_Click},
        {cmdInBelegliste, &frmKasse::cmdInBelegliste_Click}, {chkAlleZeigen, &frmKasse::chkAlleZeigen_Click}};
    for (const auto& c : clicks)
        connect(c.button, &QAbstractButton::clicked, this, [this, handler = c.handler] { (this->*handler)(); });

    connect(m_datPando, &DataControl::Reposition, this, [this] { datPando_Reposition(); });
    connect(datZahlungen, &DataControl::Reposition, this, [this] { datZahlungen_Reposition(); });
    connect(m_tabs, &SSTab::Click, this, [this](int previous) { SSTab1_Click(previous); });
    connect(m_tabs, &SSTab::OLEDragDrop, this, [this](const QStringList& files) { SSTab1_OLEDragDrop(files); });
    connect(dbgrdUebersicht, &DBGrid::DblClick, this, [this] { dbgrdUebersicht_DblClick(); });
    connect(dbgrdUebersicht, &DBGrid::HeadClick, this, [this](int column) { dbgrdUebersicht_HeadClick(column); });
    connect(grdZuZahlen, &DBGrid::HeadClick, this, [this](int column) { grdZuZahlen_HeadClick(column); });
    connect(cboAuswahlAusgabenart, &ComboBox::Click, this, [this] { cboAuswahlAusgabenart_Click(); });
    connect(cboAuswahlEinnahmeart, &ComboBox::Click, this, [this] { cboAuswahlEinnahmeart_Click(); });
    connect(cboAuswahlKonten, &ComboBox::Click, this, [this] { cboAuswahlKonten_Click(); });
    connect(cboPlanungKonto, &ComboBox::Click, this, [this] { ApplyPlannedQuery(); });
    connect(cboPlanungEmpfaenger, &ComboBox::Click, this, [this] { ApplyPlannedQuery(); });
    optZeigeEinnahmenOderAusgaben.onClicked([this](int index) { optZeigeEinnahmenOderAusgaben_Click(index); });
    optZahlungenSortiertNach.connect(&QRadioButton::toggled, [this](int, bool on) {
        if (on)
            ApplyPlannedQuery();
    });

    // Reaching one of these controls brings its page to the front.
    QList<std::pair<QWidget*, int>> pages = {{dbgrdUebersicht, 0}, {txtAktuellEinnahmen, 1}, {txtZahlenEmpfaenger, 2},
                                             {txtBelegdatum, 4}};
    for (int i = 0; i < 3; ++i)
        pages.append({optTabellenVerwaltung(i), 3});
    for (int i = 0; i < 10; ++i)
        pages.append({optListeNummer(i), 5});
    for (const auto& [control, page] : pages)
        moduleframe::PageOnFocus(m_tabs, control, page);
}

void frmKasse::RefreshLists()
{
    FillSelectionCombos();
    for (ComboBox* first : {cboReportKonto, cboPlanungKonto, cboPlanungEmpfaenger}) {
        if (first->count() > 0)
            first->setCurrentIndex(0);
    }
    sBelegQuery = QStringLiteral("qryBeleg");
    sParamName1.clear();
    sParamValue1.clear();
    sParamName2.clear();
    sParamValue2.clear();
    ApplyPlannedQuery();
    sSortField.clear();
    bSortAscending = true;
    bPlannedAscending = true;
    RefreshTotals();
}

void frmKasse::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    if (basKasse::BudgetCheckSwitchedOn())
        CheckBudgets();
    MousePointer::Set(MousePointer::Default);
}

void frmKasse::datPando_Reposition()
{
    const db::Recordset rs = m_datPando->Recordset();
    if (!rs || rs.RecordCount() == 0) {
        m_selection = IncomeExpenseTotals();
        m_totalsOf = rs;
        for (QLineEdit* box : {txtAuswahlEinnahmen, txtAuswahlAusgaben, txtAuswahlSaldo})
            box->setText(QStringLiteral("0"));
        txtAuswahlVon->clear();
        txtAuswahlBis->clear();
        EnablePictureButtons(media());
        EnableSoundButtons(media());
        // The set may have emptied by a delete: the overall sums change too.
        RefreshTotals();
        return;
    }
    // Past either end the form steps back onto the set (and comes here again).
    if (StepBackOntoRecords())
        return;
    EnablePictureButtons(media());
    EnableSoundButtons(media());
    QVariant kind;
    ResumeNext([&] { kind = rs.value(QStringLiteral("BelegTyp")); });
    showKind(kind.isValid() && !kind.isNull() && kind.toInt() == 0);
    RefreshTotals();
    updateSelectionTotals();
}

void frmKasse::showKind(bool income)
{
    const QString colour = income ? QStringLiteral("color: blue;") : QStringLiteral("color: red;");
    lblIstEinnahmeoderAusgabe->setText(income ? QStringLiteral("Einnahme") : QStringLiteral("Ausgabe"));
    lblIstEinnahmeoderAusgabe->setStyleSheet(colour);
    txtBetrag->setStyleSheet(colour);
    cboEinnahmenArt->setVisible(income);
    cboAusgabenArt->setVisible(!income);
    txtArt->setVisible(income);
    txtArt2->setVisible(!income);
}

void frmKasse::SSTab1_Click(int)
{
    QCoreApplication::processEvents();
    QWidget* target = nullptr;
    switch (m_tabs->Tab()) {
    case 2: target = cmdNeueZahlung; break;
    case 3: target = cmdTabellenEditor; break;
    case 4: target = txtBelegdatum; break;
    case 5: target = cmdDruckVorschau; break;
    default: break;
    }
    if (target && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
}

void frmKasse::dbgrdUebersicht_DblClick()
{
    ResumeNext([&] { m_tabs->setTab(1); });
}

void frmKasse::CheckBudgets()
{
    ResumeNext([&] { basKasse::CheckBudgets(*this, overview()); });
}
