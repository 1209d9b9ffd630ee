#include "ResetGlobals.h"

#include "services/settings/basConstants.h"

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
    gsPictureFile.clear();
    gsWaveFile.clear();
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

    gsArchiveQuery.clear();
    gsArchiveParentID.clear();
    gaBrowserFiles.clear();

    gsReceiptTo.clear();
    gsReceiptSubject.clear();
    gsReceiptAmount.clear();
    gsReceiptDate.clear();
    gsReceiptNotes.clear();
    glReceiptExpenseTypeID = -1;
    glReceiptAccountID = -1;
    gsBrowserCaption.clear();
    gsBrowserTitleLabel.clear();
    gsBrowserTitle.clear();
    gsBrowserSubLabel.clear();
    gsBrowserSubTitle.clear();
    gsMediaTitle.clear();
    gsMediaDate.clear();
    gsMediaDestination.clear();
    for (QVariant* v : {&gvPictureArchiveQuery, &gvPictureKillQuery, &gvMediaParentID, &gvVideoLinkQuery,
                        &gvVideoArchiveQuery, &gvVideoKillQuery, &gvVideoParentID})
        *v = QVariant();
    gvVideoTitleControl = nullptr;
    gvVideoDateControl = nullptr;
    gvVideoDestinationControl = nullptr;
}
