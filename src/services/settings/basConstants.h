#pragma once
// Module-level variables shared between the forms and standard modules.
// Prefixes: gs text, gi 16-bit integer, gl 32-bit integer, gb boolean,
// gv variant, ga array.

#include "platform/ErrorTrace.h"

#include <QString>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QStringList>
#include <QVariant>

#include <array>

namespace basConstants {

inline QString gsDBPath;                 // program folder + "/mdb/vl8.mdb"
inline bool gbSwitchingModule = false;
inline qint16 giPendingAction = 0;       // 0 none, 1 new record, 2 print preview
inline qint16 giRecentModule = 0;
inline QString gsOldValue;               // text restored by the input checks
inline QString gsTableEditorKey;
inline QString gsTableEditorModule;     // emptied by the table editor when it selects by key
inline qint16 giLinkModule = -1;         // -1: all areas
inline QString gsPictureFile;
inline QString gsWaveFile;
inline QString gsPrintCaption;
inline QString gsTransferText;
inline bool gbDeleteCancelled = false;
inline qint32& giLastErrNumber = errortrace::lastNumber; // the most recent skipped error
inline QString& gsLastErrText = errortrace::lastText;
inline qint16 giExportType = -1;         // 0 .. 13, -1 cancelled
inline QString gsExportTableName;
inline qint16 giPrintFileType = -1;      // 0 .. 18, -1 cancelled
inline QString gsAmountFormat = QStringLiteral("#######0.00");

// The module switches gbModul<key>Visible, read from the settings at
// start, one per area by its number (the module catalogue names the keys;
// the options page has none and stays on).
inline std::array<bool, 21> gbModulVisible = [] {
    std::array<bool, 21> on{};
    on.fill(true);
    return on;
}();

// Hand-over to the thumbnail browser: a saved query with its parameter
// value, or (query empty) a list of rows whose columns are 1 the picture
// path, 2 the sound path, 3 and 4 the two header texts; column 0 is unused.
inline QString gsArchiveQuery;
inline QString gsArchiveParentID;
using BrowserFileRow = std::array<QString, 5>;
inline QList<BrowserFileRow> gaBrowserFiles;
inline QString gsBrowserCaption;
inline QString gsBrowserTitleLabel;
inline QString gsBrowserTitle;
inline QString gsBrowserSubLabel;
inline QString gsBrowserSubTitle;

// Hand-over to the archive windows of the travel expenses and the drive
// book: the header texts, the saved queries and the parent key of the
// picture archive, and of the video archive the header controls (their text
// is shown), the queries and the parent key. Set before the window opens;
// the header values are emptied again after it closed (see the archive
// variants for which).
inline QString gsMediaTitle;
inline QString gsMediaDate;
inline QString gsMediaDestination;
inline QVariant gvPictureArchiveQuery;
inline QVariant gvPictureKillQuery;
inline QVariant gvMediaParentID;
inline QPointer<QWidget> gvVideoTitleControl;
inline QPointer<QWidget> gvVideoDateControl;
inline QPointer<QWidget> gvVideoDestinationControl;
inline QVariant gvVideoLinkQuery;
inline QVariant gvVideoArchiveQuery;
inline QVariant gvVideoKillQuery;
inline QVariant gvVideoParentID;

// A cost receipt handed to the cash book's booking dialog by the travel
// expenses and the drive book; the keys are -1 for none.
inline QString gsReceiptTo;
inline QString gsReceiptSubject;
inline QString gsReceiptAmount;
inline QString gsReceiptDate;
inline QString gsReceiptNotes;
inline qint32 glReceiptExpenseTypeID = -1;
inline qint32 glReceiptAccountID = -1;

} // namespace basConstants
