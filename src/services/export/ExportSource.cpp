#include "services/export/ExportSource.h"

#include "platform/db/QueryDef.h"

#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

namespace exporting {

namespace {

struct SchemaKeys {
    QSet<QString> integerKeys;            // "table.field" of each integer key
    QSet<QString> keyNames;               // the names of those keys
    QSet<QString> references;             // "table.field" of each declared reference
};

QString lower(const char* text)
{
    return QString::fromUtf8(text ? text : "").toLower();
}

SchemaKeys ReadSchemaKeys(sqlite3* h)
{
    SchemaKeys keys;
    auto each = [&](const char* sql, auto&& row) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
            return;
        while (sqlite3_step(st) == SQLITE_ROW)
            row(st);
        sqlite3_finalize(st);
    };
    each("SELECT m.name, p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p "
         "WHERE m.type = 'table' AND p.pk > 0",
         [&](sqlite3_stmt* st) {
             const QString table = lower(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
             const QString field = lower(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
             const QString type = lower(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
             if (!type.contains(QLatin1String("int")))
                 return;
             keys.integerKeys.insert(table + QLatin1Char('.') + field);
             keys.keyNames.insert(field);
         });
    each("SELECT m.name, f.\"from\" FROM sqlite_master m, pragma_foreign_key_list(m.name) f WHERE m.type = 'table'",
         [&](sqlite3_stmt* st) {
             keys.references.insert(lower(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + QLatin1Char('.')
                                    + lower(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
         });
    return keys;
}

bool IsKey(const db::Field& field, const SchemaKeys& keys)
{
    const db::FieldType t = field.Type();
    const bool integer = t == db::dbLong || t == db::dbInteger || t == db::dbByte;
    // Lookup keys the schema does not declare (a hotel's services, a rating,
    // a storage place) are integers named "...ID". A text column of such a
    // name (an insurance certificate number) holds data and stays; so does
    // one ending in "Id" or "id".
    if (integer && field.Name().endsWith(QLatin1String("ID"), Qt::CaseSensitive))
        return true;
    const QString table = field.SourceTable().toLower();
    const QString name = field.SourceField().toLower();
    if (table.isEmpty() || name.isEmpty())
        return false;   // computed: no key of any table
    const QString qualified = table + QLatin1Char('.') + name;
    if (keys.integerKeys.contains(qualified) || keys.references.contains(qualified))
        return true;
    // An undeclared reference to a lookup or parent row: an integer column
    // named as some table's integer key.
    return keys.keyNames.contains(name) && integer;
}

} // namespace

bool IsSelectStatement(const QString& sql)
{
    static const QRegularExpression select(QStringLiteral("^\\s*(SELECT|WITH)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return select.match(sql).hasMatch();
}

db::Recordset OpenStatement(const db::Database& programDb, const QString& sql,
                            const QList<QPair<QString, QString>>& parameters)
{
    // A temporary query: the database layer gives its parameters the types
    // the saved queries declare for them, and binds the values.
    db::QueryDef query = programDb.CreateQueryDef(QString(), sql);
    for (const auto& [name, value] : parameters) {
        if (name.isEmpty())
            continue;
        for (int i = 0; i < query.ParameterCount(); ++i) {
            if (query.Parameters(i).Name() == name)
                query.Parameters(i) = QVariant(value);
        }
    }
    db::Recordset rs = query.OpenRecordset(db::dbOpenDynaset);
    query.Close();
    return rs;
}

Rows RowsOf(const db::Database& programDb, const db::Recordset& shown, bool dropKeys)
{
    Rows rows;
    QList<int> indexes;
    const SchemaKeys keys = dropKeys ? ReadSchemaKeys(programDb.handle()) : SchemaKeys{};
    for (int i = 0; i < shown.FieldCount(); ++i) {
        const db::Field f = shown.Fields(i);
        if (dropKeys && IsKey(f, keys))
            continue;
        indexes.append(i);
        rows.columns.append(Column{f.Name(), f.Type(), f.Type() == db::dbText ? f.Size() : 0});
    }
    rows.count = shown.RecordCount();
    rows.read = [shown, indexes](const RowSink& sink) { shown.ReadRows(indexes, sink); };
    rows.readStored = [shown, indexes](const StoredRowSink& sink) { shown.ReadStoredRows(indexes, sink); };
    return rows;
}

} // namespace exporting
