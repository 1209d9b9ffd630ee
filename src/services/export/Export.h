#pragma once
// Export of shown records and whole tables into other formats, and the
// overview's delimited text file. The format and target dialogs are in
// frmDataType, frmExpName and ChooseExportFile / CreateExportDatabase.
//
// Each export is given the window its command came from (the window of the
// button clicked; nullptr: none): its progress window stands over it, and
// that window stays while the rows are written. The active window is no
// guide: after the modal file dialog a window manager gives the activation
// back late, at times to another window.
//
// The rows written are exactly those the caller shows: a recordset's own
// rows (its filter and sort included), or a statement run with its
// parameters bound. Key columns are left out: a column is a key when it is
// an integer whose name ends in "ID", its table's integer key, refers to
// another table, or carries the name of a table's integer key as an
// integer. Text columns ending in "ID" hold data and are written.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QString>

class DBGrid;
class QWidget;
class SelectionState;

namespace basVelunda {

class ExportProgress;

// The number the database reports for a field type turned into its
// constant's name ("dbText" for 10); "" for any number without one.
QString GetFieldTypeName(const qint16& iFieldType);

// Asks for the format and the target and writes the records of the
// statement, with up to three parameters set (a pair with an empty name is
// not used). programDb is the caller's program database.
void ExportRecordset(QWidget* from, const db::Database& programDb, const QString& sSQL, const QString& sParamName1,
                     const QString& sParamValue1, const QString& sParamName2, const QString& sParamValue2,
                     const QString& sParamName3, const QString& sParamValue3);
// The same for the rows of a recordset as the user sees them.
void ExportShownRecords(QWidget* from, const db::Database& programDb, const db::Recordset& shown);
// The same for what a list selects: the selection's statement with its
// parameters, in the statement's own order (a header sort is not written).
void ExportSelection(QWidget* from, const db::Database& programDb, const SelectionState& selection);

// Writes the statement's records to the target in the format (a number of
// the format dialog; sTargetFile "" for ODBC); reports in message boxes.
void ExportQuery(QWidget* from, const db::Database& programDb, int format, const QString& sSQL, const QString& sTargetFile,
                 const QString& sParamName1, const QString& sParamValue1, const QString& sParamName2,
                 const QString& sParamValue2, const QString& sParamName3, const QString& sParamValue3);

// Copies the whole table into the target in the format.
void ExportTable(QWidget* from, const db::Database& programDb, int format, const QString& sSourceTable,
                 const QString& sTargetPath);

// The whole table through the format and target dialogs (the format
// dialog's caption names the table; once the format is chosen or the choice
// cancelled, a message says that the target comes next): what a module's
// "Exportieren" button of its export page does.
void ExportWholeTable(QWidget* from, const db::Database& programDb, const QString& sSourceTable);

// Prepares the shared file dialog for the format.
void ChooseExportFile(int format);
// Asks for a file name and makes a new empty database there.
void CreateExportDatabase(const db::Database& programDb);

// Whether path names the program database, however it is spelled
// (relative, "..", symbolic or hard links, letter case).
bool IsProgramDatabasePath(const QString& path, const QString& programDbPath);

// The overview's rows into a comma-separated text file the user names:
// grid captions, then the rows, columns from the last to the first. from:
// the window the command was given in, which the progress stands over and
// which stays while the file is written.
void ExportOverviewToText(QWidget* from, DBGrid& grid, const db::Recordset& overview, const QString& programDbPath);
// The file itself, from the first to the last of the rows (their current row
// is moved); raises AppError 75 when it cannot be written, leaving no file
// behind and an existing one as it was. progress, when given, counts the
// rows and finishes the file.
void WriteOverviewText(DBGrid& grid, db::Recordset rows, const QString& file, ExportProgress* progress = nullptr);

} // namespace basVelunda
