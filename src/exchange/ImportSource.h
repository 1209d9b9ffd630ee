#pragma once
// Read-only access to a source database of the import: its tables, the
// fields of a table and its rows. Names handed in are looked up in the
// source's own catalogue first; a name it does not hold is refused, so no
// outside text ever becomes part of a statement or a path unchecked.

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace exchange {

// Receives one row (values in the order of the requested fields); false stops.
using RowReader = std::function<bool(const QVariantList& values)>;

class ImportSource {
public:
    virtual ~ImportSource() = default;
    virtual QStringList Tables() const = 0;
    virtual QStringList Fields(const QString& table) const = 0;   // AppError 3078 for an unknown table
    // Reads every row of the table; AppError 3078/3070 for an unknown table or field.
    virtual void ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const = 0;
    // What the last ReadRows took over only with a remark (a row with more
    // values than the header names, bytes that are no text of the file's
    // encoding, a date that is no day), one German line each; the run writes
    // them into the protocol.
    QStringList ReadNotes() const;

    // A remark with the field it concerns ("" for the row as a whole), so a
    // reader of every field can pass on only those of the fields asked for.
    struct ReadNote {
        QString field;
        QString text;
    };
    QList<ReadNote> ReadNoteList() const { return m_notes; }

    // Runs while ReadRows waits for rows that take their time to come (the
    // helper program reads a large sheet before its first row), about every
    // twentieth of a second; it may throw to end the reading.
    void SetWaiting(std::function<void()> waiting) const { m_waiting = std::move(waiting); }

protected:
    mutable QList<ReadNote> m_notes;
    const std::function<void()>& Waiting() const { return m_waiting; }

    // The catalogue's spelling of name (exact, else the only one equal
    // without regard to case); AppError 3078 when there is none.
    static QString CheckedTable(const QStringList& tables, const QString& name);
    static QStringList CheckedFields(const QStringList& known, const QStringList& names, const QString& table);

private:
    mutable std::function<void()> m_waiting;
};

// Opens the source of that type read-only: a database file of the program's
// own format or of the engine of its earlier versions, a folder of
// dBase/FoxPro tables (every .dbf a table), of Paradox tables (every .db),
// of .xls workbooks (each a table) or of delimited text files (every
// .txt/.csv a table), or a workbook file (.xls or .xlsx, each worksheet a
// table).
// AppError with a German text for an unknown or unreadable type, a missing
// or damaged source (NotADatabase), or PasswordRequired for a source that
// the password given does not open.
std::unique_ptr<ImportSource> OpenImportSource(const QString& type, const QString& name,
                                               const QString& password = QString());

// The date of a day number of the older engine's files: whole days since
// 30 December 1899, the fraction the time of day (also before that day),
// as "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"; Null for no day of the years
// 100 to 9999.
QVariant EngineDateValue(double serial);

// The source is protected and the password given (if any) does not open it.
inline constexpr int PasswordRequired = 3031;

// Whether the file begins as a database of the program's own format, so a
// damaged one can be repaired.
bool IsOwnDatabaseFile(const QString& path);

// Repairs a damaged database file of the program's own format on a copy in a
// temporary folder (the file itself is not written): every table that can
// still be found, with the rows that can still be read; opens the repaired
// copy read-only and removes it when the source is closed. The rows are
// read from each table's pages as they lie in the file. What cannot be
// mended: a file whose first page (the list of its tables) is damaged, and
// the rows on a damaged page. AppError NotADatabase when nothing could be
// taken over. The report says what was saved.
struct RepairReport {
    qint64 tables = 0;         // tables found
    qint64 rows = 0;           // rows saved
    qint64 damagedPages = 0;   // pages skipped, with the rows on them
};
std::unique_ptr<ImportSource> OpenRepairedSource(const QString& path, RepairReport* report = nullptr);

// "Reparatur: 137 Datensätze in 2 Tabellen gerettet, 1 beschädigte Seite übersprungen."
QString RepairReportText(const RepairReport& report);

// The delimited text of one file: a header line of field names, then the
// rows; ";", tab or "," as the separator (the one the header line holds
// most), double quotes around a value (a quote inside a value is a
// character of it); UTF-8, else the 8-bit code page. A row never has more
// values than the header names fields: the surplus is left out and named in
// notes. A quoted value still open at the end of the text is damage:
// AppError NotADatabase naming the row where it opens.
struct TextTable {
    QStringList fields;
    QList<QStringList> rows;
    QStringList notes;
};
// The file is read this much at a time.
inline constexpr qsizetype TextPieceBytes = 64 * 1024;
TextTable ParseDelimitedText(const QByteArray& bytes, qsizetype pieceBytes = TextPieceBytes);
// The same record by record from a file (shown: its name in messages),
// which is looked at once before its records are cut and handed on, so that
// no more than a piece and a record of it are held at once: the fields once,
// then each row (false stops; none asked for stops after the header), the
// notes as they arise.
void ReadDelimitedText(QIODevice& file, const QString& shown, const std::function<void(const QStringList& fields)>& header,
                       const std::function<bool(const QStringList& values)>& row, const std::function<void(const QString& note)>& note,
                       qsizetype pieceBytes = TextPieceBytes);

// Field names as a header row gives them, trimmed, each reachable: an empty
// one is named "F" and its column number, a repeated one gets a number.
QStringList UniqueFieldNames(const QStringList& names);

// A table's field names as a user sees them, each reachable: a name the
// table holds more than once keeps it the first time, and is named after
// it with the lowest number that gives a name no other field has, in
// either case ("NAME", "NAME", "NAME1" -> "NAME", "NAME2", "NAME1").
QStringList DistinctFieldNames(const QStringList& names);

// A name from its UTF-8 as it stands: a U+FEFF at its beginning is a
// character of it (QString::fromUtf8 leaves it out).
QString NameFromUtf8(QByteArrayView utf8);

} // namespace exchange
