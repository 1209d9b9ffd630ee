#pragma once
// Appends rows to one table of the program database through a prepared,
// bound statement. The table and field names are taken from the database's
// own catalogue, never from outside text.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3_stmt;

namespace exchange {

class TargetWriter {
public:
    // AppError 3078/3070 when the catalogue lacks the table or a field.
    TargetWriter(const db::Database& target, const QString& table, const QStringList& fields);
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
    sqlite3_stmt* m_stmt = nullptr;
};

QString QuotedName(const QString& name);

} // namespace exchange
