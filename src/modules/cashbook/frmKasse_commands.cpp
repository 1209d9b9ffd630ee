// frmKasse: the new-entry commands, the deletes of the lists and the reports.
#include "modules/cashbook/frmKasse.h"

#include "modules/cashbook/KasseGlobals.h"
#include "modules/cashbook/basKasseReports.h"
#include "modules/cashbook/frmBeleg.h"

#include "launch/FormOpeners.h"

#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SSTab.h"

#include <QLabel>

using namespace basVelunda;

// --- new entries -------------------------------------------------------------

// frmBeleg for a new voucher of kind ("Einnahme" or "Ausgabe"), nothing
// handed over but the kind.
void frmKasse::openVoucherDialog(const QString& kind)
{
    // cmdInBelegliste_Click fills these same labels. Clearing the ones listed here before the
    // dialog opens keeps a planned payment's recipient or amount out of a new voucher.
    handOver("AnBelegfenster")->setText(kind);
    for (QLabel* label : {handOver("Empfaenger"), lblUebergabeBetreff, handOver("Betrag"),
                          handOver("Zahlungstermin"), handOver("AusgabeArt"), handOver("BelegNummer")})
        label->clear();
    ResumeNext([&] { Dialogs::ShowModal(new frmBeleg(*this), this); });
}

void frmKasse::newVoucher(const QString& kind, bool toList)
{
    openVoucherDialog(kind);
    if (toList)
        ResumeNext([&] { m_tabs->setTab(0); });
    // The dialog reports no result here, so the totals are worked out again however it was closed.
    RefreshTotals();
}

// Goes to openVoucherDialog directly instead of through newVoucher, so this path neither changes
// the tab nor refreshes the totals itself.
void frmKasse::NewEntryFromMainWindow()
{
    cashbook::giNewEntryKind = 1;
    openVoucherDialog(QStringLiteral("Einnahme"));
}

// --- tools -------------------------------------------------------------------

void frmKasse::deleteShown(DataControl* data)
{
    // Each step has its own ResumeNext: a delete that fails part-way still leads to the requery,
    // and the list then shows the rows that are really left.
    ResumeNext([&] { DeleteShownRecords(data->Recordset(), overview()); });
    ResumeNext([&] { data->UpdateControls(); });
    ResumeNext([&] { data->Requery(); });
}

// --- reports -----------------------------------------------------------------

void frmKasse::printPreview(int listIndex)
{
    // The account's index and name are read now, at the call, while the two date boxes are handed
    // over as controls and not as text.
    basKasseReports::Page page;
    page.listIndex = listIndex;
    page.accountIndex = cboReportKonto->currentIndex();
    page.accountName = cboReportKonto->currentText();
    page.txtReportFROM = txtReportFROM;
    page.txtReportTo = txtReportTo;
    ResumeNext([&] {
        basKasseReports::PrintPreview(ReportLaunch::MainControl(), ReportLaunch::ProgramFolder(), page, this);
    });
}
