/*
 * Leads an export from the dialogs to the written target and reports how it went. runExport asks
 * for the format and the file and hands both to a callback, which ends in exportRows for queries
 * and recordsets or in ExportTable for a whole table. Both turn away unwritable formats and the
 * program's own database, then open the rows under a progress display and pass them to
 * exporting::WriteTarget. The file dialog behind dlgCMD1 is shared, so ChooseExportFile must set
 * it up before runExport shows it and reads the name. An AppError from preparing or writing the
 * target is caught and recorded in those two functions.
 */
#include "services/export/Export.h"

#include "services/dialogs/CommonDialog.h"
#include "services/export/ExportProgress.h"
#include "services/export/ExportSource.h"
#include "services/export/ExportTargets.h"
#include "services/records/ResumeNext.h"
#include "services/records/SelectionState.h"
#include "services/settings/basConstants.h"
#include "services/export/frmDataType.h"
#include "services/export/frmExpName.h"
#include "services/export/frmOdbcSource.h"

#include "platform/AppError.h"
#include "platform/db/QueryDef.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MousePointer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <sys/stat.h>

using namespace basConstants;

namespace basVelunda {

namespace {

// Ends in a line break because each message built on it appends a second line saying what is
// forbidden with the file.
const QString kProgramFileText = QStringLiteral("Diese Datei wird für dieses Programm benutzt. \r");

void showSituation(const AppError& e)
{
    Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: %1 - %2\rDie Funktion wurde abgebrochen")
                        .arg(e.number())
                        .arg(e.text()),
                    Msg::Exclamation);
}

// The absolute path with links and ".." resolved, also for a file that does
// not exist yet (its folder is resolved).
QString canonical(const QString& path)
{
    // A relative path counts from the current folder. cleanPath takes out "." and ".." as text, so
    // this step works for a file that does not exist yet.
    const QFileInfo info(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    if (info.exists())
        return info.canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist; the absolute path then stands
    // in. With /data a link to /srv/data, a new /data/x.mdb becomes /srv/data/x.mdb.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

// Compares device and inode together, since an inode number is unique just within one file system.
// When either file is missing, stat fails and the answer is false, so a journal file that does not
// exist at the moment matches nothing here.
bool sameFileOnDisk(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Answers the button pressed, to be compared with Msg::Yes. The second button is the default, so a
// hasty Enter keeps the existing table.
int askReplaceQuery(const QString& table)
{
    return Dialogs::MsgBox(QStringLiteral("Dieser Tabellenname  (%1 ) existiert bereits. \r"
                                          "Wollen Sie diese Tabelle durch die neue überschreiben ?")
                               .arg(table),
                           Msg::YesNo | Msg::Question | Msg::DefaultButton2);
}

// The target of the format for the chosen file, or with the data source the
// user picks for ODBC; false when no data source was picked.
bool prepareTarget(exporting::Target& target, int format, const QString& file, bool namedByFile)
{
    target.format = format;
    target.file = file;
    // Where the format does not name its table after the file, the fixed name is used. ExportTable
    // puts the name the user enters in its place afterwards.
    target.table = namedByFile ? exporting::BaseName(file) : QStringLiteral("VelundaExport");
    if (target.format == exporting::Odbc) {
        target.dataSource = frmOdbcSource::Choose();
        return !target.dataSource.isEmpty();
    }
    return true;
}

QString shownFile(const exporting::Target& target)
{
    return QDir::toNativeSeparators(exporting::FileWritten(target));
}

// Tests the chosen file and also the one FileWritten derives from the target, because the two can
// differ. An empty derived path is passed over. On true the user has already been told, so the
// caller just returns.
bool refuseProgramDatabase(const QString& file, const exporting::Target& target, const QString& programDbPath,
                           const QString& secondLine)
{
    const QString written = exporting::FileWritten(target);
    if (!IsProgramDatabasePath(file, programDbPath) && (written.isEmpty() || !IsProgramDatabasePath(written, programDbPath)))
        return false;
    Dialogs::MsgBox(kProgramFileText + secondLine, Msg::Critical);
    return true;
}

// The query export from the rows on: target, writing and the reports.
void exportRows(QWidget* from, const db::Database& programDb, int format,
                const std::function<exporting::Rows()>& makeRows, const QString& file)
{
    // Declared outside the try block and filled step by step: prepareTarget sets format, file and
    // table, and the checks after it rely on them. makeRows is not called until these checks have
    // passed, so a refused export never runs its statement.
    exporting::Target target;
    try {
        // runExport has tested this already, but ExportQuery can also be called directly with a
        // format.
        if (format >= 0 && !exporting::IsWritable(format)) {
            Dialogs::MsgBox(exporting::NotWritableText(format), Msg::Information);
            return;
        }
        // False here means that ODBC was chosen and no data source was picked; the file formats
        // always pass.
        if (!prepareTarget(target, format, file, exporting::TableNamedAfterFile(format))) {
            Dialogs::MsgBox(QStringLiteral("Es wurde keine Exportdatei angegeben.\rExport wird abgebrochen."),
                            Msg::Information);
            return;
        }
        if (refuseProgramDatabase(file, target, programDb.Name(),
                                  QStringLiteral("Sie darf nicht als Zieldatei des Exports verwendet werden.")))
            return;
        // Comes before the rows are opened, so a target that fails the check costs no query. What
        // it throws is reported in the catch block below.
        exporting::CheckTarget(target);
        bool written = false;
        exporting::WriteNotes notes;
        {
            // The inner block ends the hourglass and the progress display before the closing
            // message is shown.
            HourglassGuard hourglass;
            // On the screen before the rows' statement runs, which may take
            // seconds before its first row.
            ExportProgress progress(from, 0);
            // Opening the rows inside the try block lets a failing statement be reported like a
            // failed write.
            const exporting::Rows rows = progress.opening(makeRows);
            // The writer calls back when the table already exists; writeDbf, for one, asks before
            // it touches anything and returns false on a No. The question goes through
            // progress.asking because the progress display is still up at that moment.
            written = exporting::WriteTarget(target, progress.counting(rows), [&](const QString& table) {
                return progress.asking([&] { return askReplaceQuery(table) == Msg::Yes; });
            }, &notes);
        }
        // A declined replacement ends without a further message, since the user has just answered
        // the question. ExportTable treats the same answer as an error.
        if (!written)
            return;
        // The table named is the one really written (for file-named formats
        // the file's base name).
        const QString done = QStringLiteral("Der Export wurde erfolgreich durchgeführt nach: \r%1\r%2").arg(shownFile(target), target.table);
        Dialogs::MsgBox(done + exporting::WriteNotesText(notes), Msg::Information);
    } catch (const AppError& e) {
        // Error 3265 is recorded like the others, but no message is shown for it.
        errortrace::Record(lcServices(), e.number(), e.description(), "export");
        if (e.number() != 3265)
            showSituation(e);
        MousePointer::Set(MousePointer::Default);
    }
}

// The format and target dialogs around the export of the rows.
// targetHint, when given, is said after the format is chosen (also after a
// cancel), before the target is asked for.
void runExport(const db::Database& programDb, const std::function<void(int format, const QString& file)>& exportTo,
               const QString& caption = QStringLiteral("Velunda Export"), const QString& targetHint = QString())
{
    // Gives -1 when the user cancels. That case is dealt with further down, after the hint.
    const int format = frmDataType::Choose(caption);
    // The new database is an extra step: whatever comes of it, a cancel included, the user is
    // still asked for the export's target below.
    if (format == exporting::AccessMdb
        && Dialogs::MsgBox(QStringLiteral("Sie haben als Exporttyp 'Microsoft-Access(MDB)' gewählt.\r"
                                          "Wollen Sie jetzt zuerst eine neue, leere MDB erzeugen ?"),
                           Msg::YesNo | Msg::Question | Msg::DefaultButton2)
               == Msg::Yes)
        CreateExportDatabase(programDb);
    if (!targetHint.isEmpty())
        Dialogs::MsgBox(targetHint, Msg::Information);
    if (format == -1) {
        MousePointer::Set(MousePointer::Default);
        return;
    }
    // ODBC has no file, so the callback gets an empty name. The data source is asked for later, in
    // prepareTarget.
    if (format == exporting::Odbc) {
        exportTo(format, QString());
        MousePointer::Set(MousePointer::Default);
        return;
    }
    if (!exporting::IsWritable(format)) {
        // Said before the file is asked for: nothing could be written there.
        Dialogs::MsgBox(exporting::NotWritableText(format), Msg::Information);
        return;
    }
    // Must run before the dialog is shown: it sets the filter and clears the file name left from
    // the dialog's last use.
    ChooseExportFile(format);
    FileDialog& dlg = dlgCMD1();
    // Replaces the flags and title ChooseExportFile has just set, so "Select Text File" is not
    // seen here for a text export. Access and Btrieve keep theirs.
    if (format != exporting::AccessMdb && format != exporting::Btrieve) {
        dlg.Flags = FileDialog::HideReadOnly;
        dlg.DialogTitle = QStringLiteral("Geben Sie jetzt das Ziel dieses Exportlaufes an:");
    }
    // A cancel raises an error, as ChooseExportFile sets CancelError. The name it cleared then
    // stays empty, and the test below takes that for "no file chosen".
    ResumeNext([&] { dlg.ShowSave(); }, "export file dialog");
    const QString file = dlg.FileName;
    if (file.isEmpty()) {
        Dialogs::MsgBox(QStringLiteral("Es wurde keine Datei gewählt.\rDer Export wurde abgebrochen."), Msg::Information);
    } else if (IsProgramDatabasePath(file, programDb.Name())) {
        // Refused here, before the callback starts any work. The callbacks test again through
        // refuseProgramDatabase, which also looks at the name really written.
        Dialogs::MsgBox(kProgramFileText + QStringLiteral("Sie darf nicht als Zieldatei des Exports verwendet werden."),
                        Msg::Critical);
        return;
    } else {
        exportTo(format, file);
    }
    MousePointer::Set(MousePointer::Default);
}

// Keeps the order of the three parameters. Pairs with an empty name are passed on as well, not
// filtered out here.
QList<QPair<QString, QString>> pairs(const QString& n1, const QString& v1, const QString& n2, const QString& v2,
                                     const QString& n3, const QString& v3)
{
    return {{n1, v1}, {n2, v2}, {n3, v3}};
}

// Shows the first 20 characters of the statement at most. ExportShownRecords passes an empty text,
// as it has no statement to show.
void refuseStructure(const QString& sql)
{
    Dialogs::MsgBox(QStringLiteral("Unerwartete Query-Struktur : %1\rFunktion wird abgebrochen.").arg(sql.left(20)),
                    Msg::Exclamation);
}

} // namespace

// Gives the constant's name as text. A number without a case, such as 9 or 13, gives a null
// string.
QString GetFieldTypeName(const qint16& iFieldType)
{
    switch (iFieldType) {
    case 1: return QStringLiteral("dbBoolean");
    case 2: return QStringLiteral("dbByte");
    case 3: return QStringLiteral("dbInteger");
    case 4: return QStringLiteral("dbLong");
    case 5: return QStringLiteral("dbCurrency");
    case 6: return QStringLiteral("dbSingle");
    case 7: return QStringLiteral("dbDouble");
    case 8: return QStringLiteral("dbDate");
    case 10: return QStringLiteral("dbText");
    case 11: return QStringLiteral("dbLongBinary");
    case 12: return QStringLiteral("dbMemo");
    case 15: return QStringLiteral("dbGUID");
    default: return QString();
    }
}

// Guards the program's database against being chosen as a target. Both paths are resolved first,
// so a relative path or a symbolic link to the database is recognised too. An empty path answers
// false, which lets an ODBC export without a file through.
bool IsProgramDatabasePath(const QString& path, const QString& programDbPath)
{
    if (path.trimmed().isEmpty() || programDbPath.isEmpty())
        return false;
    // The suffixes below are added to the resolved database path. With the database at /d/v.db, a
    // chosen /d/V.DB-WAL matches in the second round.
    const QString a = canonical(path);
    const QString b = canonical(programDbPath);
    // The database's journal files belong to it as much as the file itself.
    for (const QString& part : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        // Letter case counts as the same name, as the user would read it.
        if (a.compare(b + part, Qt::CaseInsensitive) == 0)
            return true;
        // A hard link is the same file under another name.
        if (sameFileOnDisk(a, b + part))
            return true;
    }
    return false;
}

// Takes nothing but a select statement; others are refused before a target is prepared. The
// statement is opened in the callback, which exportRows runs inside its try block, so an error in
// the SQL or its parameters is reported there.
void ExportQuery(QWidget* from, const db::Database& programDb, int format, const QString& sSQL, const QString& sTargetFile,
                 const QString& sParamName1, const QString& sParamValue1, const QString& sParamName2,
                 const QString& sParamValue2, const QString& sParamName3, const QString& sParamValue3)
{
    if (!exporting::IsSelectStatement(sSQL)) {
        refuseStructure(sSQL);
        return;
    }
    const auto parameters = pairs(sParamName1, sParamValue1, sParamName2, sParamValue2, sParamName3, sParamValue3);
    exportRows(from, programDb, format, [&] {
        return exporting::RowsOf(programDb, exporting::OpenStatement(programDb, sSQL, parameters), true);
    }, sTargetFile);
}

// The dialogs come first and the statement is tested in ExportQuery, so an unsuitable one is
// refused after the user has chosen format and file.
void ExportRecordset(QWidget* from, const db::Database& programDb, const QString& sSQL, const QString& sParamName1,
                     const QString& sParamValue1, const QString& sParamName2, const QString& sParamValue2,
                     const QString& sParamName3, const QString& sParamValue3)
{
    runExport(programDb, [&](int format, const QString& file) {
        ExportQuery(from, programDb, format, sSQL, file, sParamName1, sParamValue1, sParamName2, sParamValue2, sParamName3,
                    sParamValue3);
    });
}

void ExportShownRecords(QWidget* from, const db::Database& programDb, const db::Recordset& shown)
{
    runExport(programDb, [&](int format, const QString& file) {
        // Tested in the callback, so a missing recordset is reported after the dialogs and not
        // when the user cancels them.
        if (!shown) {
            refuseStructure(QString());
            return;
        }
        exportRows(from, programDb, format, [&] { return exporting::RowsOf(programDb, shown, true); }, file);
    });
}

void ExportSelection(QWidget* from, const db::Database& programDb, const SelectionState& selection)
{
    // A copy, because forgetSort changes the state and the caller's selection has to keep its
    // sorting.
    SelectionState unsorted = selection;
    unsorted.forgetSort();
    runExport(programDb, [&](int format, const QString& file) {
        // Built when format and file are known. A null query is refused with the statement it
        // should have come from; otherwise its snapshot is not opened until exportRows has checked
        // the target.
        const db::QueryDef query = unsorted.query(programDb);
        if (query.isNull()) {
            refuseStructure(unsorted.statement());
            return;
        }
        exportRows(from, programDb, format,
                   [&] { return exporting::RowsOf(programDb, query.OpenRecordset(db::dbOpenSnapshot), true); }, file);
    });
}

// Sets up the shared dialog for a format but does not show it; the caller does that and then reads
// FileName.
void ChooseExportFile(int format)
{
    FileDialog& dlg = dlgCMD1();
    dlg.DialogTitle = QStringLiteral("VELUNDA");
    switch (format) {
    case exporting::AccessMdb:
        dlg.Filter = QStringLiteral("Microsoft Access (*.mdb)|*.mdb|Alle Dateien (*.*)|*.*");
        dlg.Flags = 4;
        dlg.DialogTitle = QStringLiteral("Select Microsoft Access Database");
        break;
    case exporting::DbaseIV: case exporting::DbaseIII: case exporting::FoxPro26: case exporting::FoxPro25:
    case exporting::FoxPro20:
        dlg.Filter = QStringLiteral("Xbase (*.dbf)|*.dbf");
        dlg.Flags = 6;
        break;
    case exporting::Paradox4: case exporting::Paradox3:
        dlg.Filter = QStringLiteral("Paradox (*.db)|*.db");
        dlg.Flags = 6;
        break;
    case exporting::Btrieve:
        dlg.Filter = QStringLiteral("Btrieve (FILE.DDF)|FILE.DDF");
        dlg.Flags = 4;
        break;
    case exporting::Excel5: case exporting::Excel4: case exporting::Excel3:
        // The workbook is written as .xlsx.
        dlg.Filter = QStringLiteral("Excel (*.xlsx)|*.xlsx");
        dlg.Flags = 6;
        break;
    case exporting::Text:
        dlg.Filter = QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*");
        dlg.Flags = 6;
        dlg.DialogTitle = QStringLiteral("Select Text File");
        break;
    // A format without a case keeps the filter and flags of the dialog's last use. runExport
    // returns before this call for ODBC.
    default:
        break;
    }
    dlg.FilterIndex = 1;
    // An empty name after the dialog is how runExport recognises a cancel, so an old name must not
    // survive here.
    dlg.FileName.clear();
    dlg.CancelError = true;
}

// Asks for a name and creates an empty database there. A cancel returns quietly, and an AppError
// while creating is reported here and not passed on, so runExport continues in both cases.
void CreateExportDatabase(const db::Database& programDb)
{
    FileDialog& dlg = dlgCMD1();
    dlg.DialogTitle = QStringLiteral("VELUNDA");
    dlg.FilterIndex = 1;
    dlg.Filter = QStringLiteral("Microsoft Access-Datenbanken (*.mdb)|*.mdb");
    dlg.FileName = QStringLiteral("VelundaExp");
    dlg.CancelError = true;
    dlg.Flags = 6;
    try {
        dlg.ShowSave();
    } catch (const AppError& e) {
        // Just the cancel is swallowed; any other error of the dialog goes on to the caller.
        if (e.number() == FileDialog::CancelErrorNumber)
            return;
        throw;
    }
    QString file = dlg.FileName;
    if (file.isEmpty())
        return;
    // A name without a dot gets the suffix: VelundaExp becomes VelundaExp.MDB, while Exp.v2 stays
    // as it is. This has to precede the test below, which must see the name that will really be
    // written.
    if (!QFileInfo(file).fileName().contains(QLatin1Char('.')))
        file += QStringLiteral(".MDB");
    if (IsProgramDatabasePath(file, programDb.Name())) {
        Dialogs::MsgBox(kProgramFileText + QStringLiteral("Sie darf nicht gelöscht werden."), Msg::Critical);
        return;
    }
    // Made beside the chosen file and moved over it at the end: the file
    // the user agreed to replace goes only when the new one is complete.
    const QFileInfo info(file);
    // For /data/Exp.MDB this is /data/.~Exp.MDB.new. It lies in the same folder because rename
    // cannot move a file to another file system.
    const QString temp = info.absolutePath() + QStringLiteral("/.~") + info.fileName() + QStringLiteral(".new");
    try {
        // Clears away what an interrupted earlier run may have left under this name.
        QFile::remove(temp);
        db::Database created = db::CreateDatabase(temp, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"), 32);
        // Closed before the rename, so that the file is complete when it takes the chosen name.
        created.Close();
        // rename replaces an existing file in one step. If it fails, the old file is still there
        // and the catch block removes the new one.
        if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
            throw AppError(exporting::ErrCannotWrite,
                           QStringLiteral("Die Datei „%1“ konnte nicht angelegt werden.").arg(QDir::toNativeSeparators(file)));
    } catch (const AppError& e) {
        QFile::remove(temp);
        errortrace::Record(lcServices(), e.number(), e.description(), "new export database");
        // The message gives the number alone; the description goes into the error record.
        Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: %1\rDie Funktion wurde abgebrochen").arg(e.number()),
                        Msg::Exclamation);
        MousePointer::Set(MousePointer::Default);
    }
}

// Passes a hint to runExport, which the query exports do not, and puts the table's name into the
// caption of the format dialog.
void ExportWholeTable(QWidget* from, const db::Database& programDb, const QString& sSourceTable)
{
    runExport(programDb, [&](int format, const QString& file) { ExportTable(from, programDb, format, sSourceTable, file); },
              QStringLiteral("Velunda Export ") + sSourceTable,
              QStringLiteral("Geben Sie jetzt das Ziel dieses Exportlaufes an."));
}

// Differs from exportRows in three ways: it asks for a table name where the file does not give
// one, treats a declined replacement as an error, and stays silent after a plain success.
void ExportTable(QWidget* from, const db::Database& programDb, int format, const QString& sSourceTable,
                 const QString& sTargetPath)
{
    const bool namedByFile = exporting::TableNamedAfterFile(format);
    exporting::Target target;
    try {
        if (!exporting::IsWritable(format)) {
            Dialogs::MsgBox(exporting::NotWritableText(format), Msg::Information);
            return;
        }
        if (!prepareTarget(target, format, sTargetPath, namedByFile))
            return;   // no data source picked
        if (refuseProgramDatabase(sTargetPath, target, programDb.Name(),
                                  QStringLiteral("Sie darf nicht als Zieldatei des Exports verwendet werden.")))
            return;
        // The form shows source and target and suggests the source table's name. An empty answer
        // ends the export before anything is opened or written.
        if (!namedByFile) {
            auto* form = new frmExpName();
            form->Load();
            form->lblHinweisZiel->setText(QStringLiteral("VELUNDA") + sSourceTable + QStringLiteral(" ->"));
            form->lblZiel2->setText(QStringLiteral("VELUNDA") + sTargetPath);
            form->txtTable->setText(sSourceTable);
            const QString table = form->AskName();
            if (table.isEmpty()) {
                Dialogs::MsgBox(QStringLiteral("Es wurde kein Exportziel angegeben.\rExport wird abgebrochen."),
                                Msg::Information);
                return;
            }
            // Replaces the fixed name from prepareTarget. It must be set before CheckTarget, which
            // is to see the target as it will be written.
            target.table = table;
        }
        exporting::CheckTarget(target);
        MousePointer::Set(MousePointer::Hourglass);
        // Set in the callback, because a false from WriteTarget does not say by itself that the
        // user declined.
        bool declined = false;
        exporting::WriteNotes notes;
        bool written = false;
        {
            ExportProgress progress(from, 0);
            const exporting::Rows rows = progress.opening([&] {
                return exporting::RowsOf(programDb, programDb.OpenRecordset(sSourceTable, db::dbOpenDynaset), false);
            });
            written = exporting::WriteTarget(target, progress.counting(rows), [&](const QString&) {
                return progress.asking([&] {
                    const int answer = Dialogs::MsgBox(QStringLiteral("Dieser Tabellenname exisitert bereits. \r"
                                                                      "Wollen Sie diese Tabelle durch die neue überschreiben ?"),
                                                       Msg::YesNo | Msg::Question | Msg::DefaultButton2);
                    declined = answer != Msg::Yes;
                    return !declined;
                });
            }, &notes);
        }
        // Thrown after the block above, when the progress display is gone. The catch block below
        // records it and shows it with its number, like a failure of the writer.
        if (declined)
            throw AppError(3010, QStringLiteral("Tabelle '%1' ist bereits vorhanden.").arg(target.table));
        // The whole table goes without a closing word, unless the format changed some of its texts.
        const QString changed = exporting::WriteNotesText(notes);
        // WriteNotesText is empty when the writer noted nothing. For dBase tables the notes cover
        // numbers rounded or left empty, texts cut to the field's width and characters replaced.
        if (written && !changed.isEmpty()) {
            MousePointer::Set(MousePointer::Default);
            Dialogs::MsgBox(QStringLiteral("Der Export wurde erfolgreich durchgeführt nach: \r%1\r%2").arg(shownFile(target), target.table) + changed,
                            Msg::Information);
        }
    } catch (const AppError& e) {
        // Every failure is said: a target left as it was is no success.
        errortrace::Record(lcServices(), e.number(), e.description(), "table export");
        showSituation(e);
        MousePointer::Set(MousePointer::Default);
    }
}

} // namespace basVelunda
