#pragma once
// Writers of the export targets: a table in a database file of the
// program's own format, dBase/FoxPro and Paradox tables, spreadsheets
// (.xlsx), CSV text and ODBC data sources. Each writes the rows it is given, all or nothing:
// a writer that fails leaves the target as it found it (a new file is not
// left behind, an existing one is unchanged) and raises AppError.
// Each writer has a file of its own beside this one (DatabaseTarget.cpp,
// DbaseTarget.cpp with DbaseMemoFile.cpp, ParadoxTarget.cpp,
// WorkbookTarget.cpp, TextTarget.cpp, OdbcTarget.cpp); what they share is
// in TargetWriting.h.

#include "platform/db/FieldTypes.h"
#include "platform/db/StoredValue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace exporting {

struct Column {
    QString name;
    db::FieldType type = db::dbText;
    int size = 0;   // characters for text, 0 when not declared
};

using RowSink = std::function<void(const QVariantList& values)>;

using StoredRowSink = std::function<void(const db::StoredRow& row)>;

// The columns and a reader that hands every row over once, in order;
// readStored, where set, hands the same rows over as the database holds
// them (a writer that writes values on as they are makes none). finish,
// where set, runs a writer's last step, which finishes its file after the
// last row, so that the program's windows answer meanwhile (on a thread of
// its own); unset, the step runs in place.
struct Rows {
    QList<Column> columns;
    std::function<void(const RowSink& sink)> read;
    std::function<void(const StoredRowSink& sink)> readStored;
    std::function<void(const std::function<void()>& step)> finish;
    qint64 count = -1;   // rows read hands over; -1 when not known
};

// The export formats by their number in the format list.
enum Format {
    AccessMdb = 0, DbaseIV = 1, DbaseIII = 2, FoxPro26 = 3, FoxPro25 = 4, FoxPro20 = 5,
    Paradox4 = 6, Paradox3 = 7, Btrieve = 8, Excel5 = 9, Excel4 = 10, Excel3 = 11, Text = 12, Odbc = 13,
};
inline constexpr int FormatCount = 14;

// Captions of the format list. Where the file written is not of the kind
// the name gives, the caption says what it is.
const QStringList& FormatCaptions();

// Formats no library of this system writes; WriteTarget refuses them.
bool IsWritable(int format);
// "Das Format „Paradox 4.X“ kann ..." for a format that is not writable.
QString NotWritableText(int format);

// Whether the format names its table after the chosen file.
bool TableNamedAfterFile(int format);
// The chosen file's name up to its first dot; the whole name without a dot.
QString BaseName(const QString& path);

struct Target {
    int format = -1;
    QString file;        // as chosen; "" for ODBC
    QString table;       // table, sheet or file base name
    QString dataSource;  // ODBC data source name
};

// The file the writer really writes for the target (dBase tables and
// spreadsheets get their own suffix); "" for ODBC.
QString FileWritten(const Target& target);

// Whether an existing table or file may be replaced; named by its table name.
using AskReplace = std::function<bool(const QString& tableName)>;

// What a writer had to change to fit the format, for the user to read.
struct WriteNotes {
    qint64 cutTexts = 0;        // texts longer than the format's field, cut to fit
    int cutWidth = 0;           // the characters of the fields they were cut to, 0 when these differ
    qint64 replacedTexts = 0;   // texts with characters the format's code page lacks, written as "?"
    qint64 roundedNumbers = 0;  // numbers with more decimal places than the format's field, rounded to fit
    int roundedPlaces = 0;      // the decimal places they were rounded to, -1 when these differ
    qint64 emptiedNumbers = 0;  // numbers no number field of the format holds (no finite one, too many digits), left empty
};

// What the notes tell the user, each sentence after an empty line ("" when
// nothing had to change): "… Texte waren länger als 254 Zeichen und wurden
// gekürzt.", "… Text(e) enthielten Zeichen, die es in diesem Format nicht gibt …",
// "… Zahlen hatten mehr als 6 Nachkommastellen und wurden gerundet.".
QString WriteNotesText(const WriteNotes& notes);

// Whether the target's folder takes the file: it is there, a file can be
// made in it and written, and the disk has room; for the database format
// the file itself can be written. Raises ErrCannotWrite with the reason in
// German when not, before any row is read. Nothing for ODBC.
void CheckTarget(const Target& target);
// The same for a file written beside and moved over path.
void CheckFolderOf(const QString& path);

// Why a file could not be written, in German, for the system's error
// number ("Auf dem Datenträger ist kein Platz mehr." for ENOSPC).
QString WriteFailureReason(int error);

// Writes the rows. False when the target exists and the user keeps it.
bool WriteTarget(const Target& target, const Rows& rows, const AskReplace& askReplace, WriteNotes* notes = nullptr);

// The ODBC data sources configured for this user and system, by name.
QStringList OdbcDataSources();

// Error numbers of the writers.
inline constexpr int ErrCannotWrite = 75;    // the file cannot be created or written
inline constexpr int ErrNotWritable = 3170;  // no library writes this format

} // namespace exporting
