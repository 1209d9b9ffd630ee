#include "ResetGlobals.h"

#include "services/basConstants.h"

void ResetGlobals()
{
    using namespace basConstants;
    gsDBPath.clear();
    gbSwitchingModule = false;
    giPendingAction = 0;
    giRecentModule = 0;
    gsOldValue.clear();
    gsTableEditorKey.clear();
    gsTableEditorModule.clear();
    giLinkModule = -1;
    gsPrintCaption.clear();
    gsTransferText.clear();
    gbDeleteCancelled = false;
    giLastErrNumber = 0;
    gsLastErrText.clear();
    giExportType = -1;
    gsExportTableName.clear();
    giPrintFileType = -1;
    gsAmountFormat = QStringLiteral("#######0.00");

    gbModulVisible.fill(true);

    gsReceiptTo.clear();
    gsReceiptSubject.clear();
    gsReceiptAmount.clear();
    gsReceiptDate.clear();
    gsReceiptNotes.clear();
    glReceiptExpenseTypeID = -1;
    glReceiptAccountID = -1;
}
