#pragma once
// Appends rows to one table of the program database through a prepared,
// bound statement. The table and field names are taken from the database's
// own catalogue, never from outside text.

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/Transaction.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3_stmt;

namespace exchange {

// How a number field reads a text that fits both the German form and the
// plain one of exports: "1.234" is 1234 the German way, 1.234 the plain way.
enum class NumberReading { German, Plain };

// The texts of one number column, seen before any of them is stored, decide
// how the column reads its doubtful ones: the values that leave no doubt (a
// decimal comma, a grouping with a comma decimal, a single point followed by
// one, two or more than three digits, a leading 0 before the point) choose
// the reading; the German one where none does, or where both kinds are there.
class NumberColumn {
public:
    // True when the value is doubtful: both forms read it, differently.
    bool See(const QVariant& value);
    NumberReading Reading() const;
    // The protocol's line naming the German reading with an example from
    // the column, when doubtful values were read so without the column's
    // own values choosing it; "" otherwise.
    QString Note(const QString& field) const;

private:
    bool m_german = false;   // a value only the German form reads
    bool m_plain = false;    // a value only the plain form reads
    QString m_doubtful;      // the first value both forms read, differently
};

class TargetWriter {
public:
    // How texts meet number, date and Yes/No fields: read as the German
    // user wrote them ("1.234,50", "29.02.2024", "Ja"), a text that is none
    // refusing its row; or stored as they come (a copy between databases
    // of the program's own format).
    enum class Texts { Converted, AsGiven };

    // AppError 3078/3070 when the catalogue lacks the table or a field.
    TargetWriter(const db::Database& target, const QString& table, const QStringList& fields,
                 Texts texts = Texts::Converted);
    ~TargetWriter();
    TargetWriter(const TargetWriter&) = delete;
    TargetWriter& operator=(const TargetWriter&) = delete;

    // Receives a row the database or its values refused: its number as
    // handed to Append, and the German reason.
    using Refused = std::function<void(qint64 row, const QString& why)>;

    // Stores a row; rows go into the table a batch at a time, in one
    // statement, as a copy within the database does: the table's indexes
    // are then updated in one pass, several times as fast as row by row. A
    // batch ends at 256 rows or at WriteBatchBytes of values, whichever comes
    // first, so rows of long texts are held a few megabytes at a time. A
    // batch the database refuses is stored row by row, so each refused row
    // is named with its reason, in the order of the rows. Finish stores the
    // rest; a refused row may be told at either.
    void Append(const QVariantList& values, qint64 row, const Refused& refused);
    void Finish(const Refused& refused);
    // The row's values as they would be stored, or nullopt with the German
    // reason why the row is refused before the database sees it.
    std::optional<QVariantList> Checked(const QVariantList& values, QString* why);
    // Stores a row at once (its key is then the connection's last one):
    // empty when it was stored, else the German reason.
    QString AppendNow(const QVariantList& values);
    // Set when the last row was refused because the database refuses every
    // write (locked by another program, read-only, full): every further row
    // would meet the same, so the run stops there.
    const std::optional<AppError>& WritesRefused() const { return m_writesRefused; }
    QString Table() const { return m_table; }

    // The positions of the values that go into number fields (none when
    // texts are stored as given), and how each reads a doubtful text.
    QList<int> NumberFields() const;
    QString Field(int index) const { return m_fields.value(index); }
    void SetNumberReading(int index, NumberReading reading);

    // The catalogue's spelling of a table name (exact, else the one equal
    // without regard to case); empty when the database has none.
    static QString CatalogueTable(const db::Database& target, const QString& name);
    static QStringList CatalogueFields(const db::Database& target, const QString& table);

private:
    db::Database m_target;
    QString m_table;
    QStringList m_fields;              // the catalogue's spelling, in the order of the values
    bool m_converted = true;           // texts read for their fields, not stored as given
    QList<db::FieldType> m_types;      // the fields' types
    QList<NumberReading> m_readings;   // beside m_types; empty when texts are stored as given
    QList<int> m_sizes;                // beside m_types: the characters a text field holds, 0 for any
    QVariantList m_whenEmpty;          // beside m_types: a Yes/No field's default, stored for an empty value
    QVariantList m_bound;              // the values of the last row, as bound
    std::optional<AppError> m_writesRefused;

    QString refusal(int code) const;
    QString missingParent() const;
    // The values on their way into the table, or why not; "" when stored.
    std::optional<QVariantList> converted(const QVariantList& values, QString* why);
    QString insert(const QVariantList& converted);
    void flush(const Refused& refused);
    // The statement of that many rows at once (2 or more); nullptr when it
    // cannot be prepared.
    sqlite3_stmt* batchStatement(int rows);

    sqlite3_stmt* m_stmt = nullptr;
    sqlite3_stmt* m_batchStmt = nullptr;   // m_batchRows rows at once; none for a table of no fields
    sqlite3_stmt* m_partStmt = nullptr;    // m_partRows rows at once, for a batch ended by its bytes
    int m_partRows = 0;
    QString m_rowMarks;                    // "(?,?,…)" for one row
    QString m_columns;                     // the quoted field names, with commas

    // The rows of the batch under way: converted, or refused with their reason.
    struct Pending {
        qint64 row = 0;
        QVariantList values;
        QString why;
    };
    QList<Pending> m_pending;
    int m_pendingValues = 0;   // the pending rows that have values
    qint64 m_pendingBytes = 0; // what their values hold
    int m_batchRows = 0;
};

// A batch of rows ends once its values hold this many bytes (texts counted
// as they are held, two bytes a character).
inline constexpr qint64 WriteBatchBytes = 4 * 1024 * 1024;

// Thrown inside an import run when the program database refuses every
// write: the run stops and takes nothing over.
struct WritesRefusedStop {
    AppError error;
};

// The one message of such a run, as deleting and booking say it.
QString WritesRefusedText(const AppError& error);

// The writes of an import run: one transaction, and while it lives a page
// cache of 32 MB on the program database's connection. Elsewhere its cache
// is small (a recordset keeps the rows it shows, the system keeps the
// file); an import's rows and index entries would fill that and spill to
// the journal again and again before the commit. The connection's own
// cache comes back when the run ends, committed or not.
class ImportWrites {
public:
    explicit ImportWrites(const db::Database& target);
    // WritesRefusedStop when the disk has no room for the rows at the end.
    void commit();
    void rollback() { m_transaction.rollback(); }

private:
    // Sets the connection's cache for its life, then the one before.
    class PageCache {
    public:
        explicit PageCache(const db::Database& target);
        ~PageCache();
        PageCache(const PageCache&) = delete;
        PageCache& operator=(const PageCache&) = delete;

    private:
        db::Database m_target;
        QByteArray m_before;   // the connection's cache_size
    };

    PageCache m_cache;   // restored after the transaction has ended
    db::Transaction m_transaction;
};

// Begins the writes of an import run, the transaction as a write: a lock
// another program holds for less than the connection's wait is waited out
// before the first row. WritesRefusedStop when the database refuses every
// write.
std::unique_ptr<ImportWrites> BeginImportWrites(const db::Database& target);

QString QuotedName(const QString& name);

// Binds a value to a statement's parameter (1-based): Null, whole numbers,
// numbers, bytes, else the text. SQLite copies the bytes of a text or a
// blob; where held is given, they are kept there instead and SQLite reads
// them in place: held must then live until the statement has been stepped
// and its bindings cleared.
void BindValue(sqlite3_stmt* stmt, int index, const QVariant& value, QList<QByteArray>* held = nullptr);

// A value on its way into a field of that type. A text: German numbers
// (thousands dots, decimal comma, also the plain "1234.56" that exports
// write), German and ISO dates, Yes/No words; an empty text is Null. A text
// both forms read ("1.234") is read as reading says; "0.125" is never a
// German grouping. A value that comes as a number (a workbook's number
// cell, a dBase number field) meets the same checks as its text: a whole
// number for a whole-number field, the field's range, a finite number, a
// date read from its text ("45292" is none), its text into a text field;
// Yes/No is Yes for any number but 0. nullopt with the German reason in
// why when the value is none of these (NaN and ±Inf are no number, neither
// Yes nor No, no date), or a fraction for a whole number (also a text below
// the smallest double, "1e-999"), or beyond the field or any double ("zu
// groß" above the range, "außerhalb des Bereichs" below it); it never
// raises. A number below the smallest double is 0, in a Yes/No field too.
// A Currency field takes a plain text in its decimal digits, its bounds
// included.
std::optional<QVariant> ConvertedValue(const QVariant& value, db::FieldType type, const QString& field, QString* why,
                                      NumberReading reading = NumberReading::German);

// Whether the text is a date as a date field stores one: "YYYY-MM-DD" or
// "YYYY-MM-DD HH:MM:SS" of a real day and time.
bool IsStoredDate(const QString& text);

} // namespace exchange
