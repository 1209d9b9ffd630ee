#pragma once
// Appends rows to one table of the program database through a prepared,
// bound statement. The table and field names are taken from the database's
// own catalogue, never from outside text.

#include "platform/db/Database.h"
#include "platform/db/FieldTypes.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

struct sqlite3_stmt;

namespace exchange {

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

    // Empty when the row was stored, else the database's reason.
    QString Append(const QVariantList& values);
    QString Table() const { return m_table; }

    // The catalogue's spelling of a table name (exact, else the one equal
    // without regard to case); empty when the database has none.
    static QString CatalogueTable(const db::Database& target, const QString& name);
    static QStringList CatalogueFields(const db::Database& target, const QString& table);

private:
    db::Database m_target;
    QString m_table;
    QStringList m_fields;              // the catalogue's spelling, in the order of the values
    QList<db::FieldType> m_types;      // empty when texts are stored as given
    sqlite3_stmt* m_stmt = nullptr;
};

QString QuotedName(const QString& name);

// Binds a value to a statement's parameter (1-based): Null, whole numbers,
// numbers, bytes, else the text.
void BindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

// A text on its way into a field of that type: German numbers (thousands
// dots, decimal comma, also the plain "1234.56" that exports write), German
// and ISO dates, Yes/No words; an empty text is Null. Anything but a text
// comes back as it is. nullopt with the German reason in why when the text
// is none of these, or a fraction for a whole number, or too large.
std::optional<QVariant> ConvertedText(const QVariant& value, db::FieldType type, const QString& field, QString* why);

} // namespace exchange
