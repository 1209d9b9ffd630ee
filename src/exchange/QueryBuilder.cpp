/*
 * Builds and takes apart the texts a query is put together from, and lists catalogue objects and
 * field values. The functions for names, criteria and connect strings work on text alone;
 * NextCriteriaPart shortens the caller's text by the part it returns, so it can be called in a
 * loop. DistinctValues alone runs SQL here, after looking both names up in the catalogue.
 * CriteriaLine formats a line without running it and refuses a bad number with an empty answer.
 */
#include "exchange/QueryBuilder.h"

#include "exchange/TargetWriter.h"
#include "platform/AppError.h"
#include "platform/db/DbOptions.h"
#include "platform/db/EngineErrors.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/StoredValue.h"
#include "platform/db/TextOrder.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace exchange {

QString BracketName(const QString& name)
{
    // The test for a leading "[" lets a name pass through here twice without gaining a second pair
    // of brackets.
    if (!name.startsWith(QLatin1Char('[')) && name.contains(QLatin1Char(' ')))
        return QLatin1Char('[') + name + QLatin1Char(']');
    return name;
}

QString UnbracketName(const QString& name)
{
    if (name.startsWith(QLatin1Char('[')))
        return name.mid(1, name.size() - 2);
    return name;
}

QString SplitQualifiedName(const QString& entry, int part)
{
    QString text = entry;
    const int first = text.indexOf(QLatin1Char('.'));
    // With two dots the leading qualifier goes: "main.Orders.Id" is cut to "Orders.Id", so part 0
    // is "Orders" and part 1 "Id". Only one is dropped, so "a.b.c.d" gives "c.d" as part 1.
    if (first >= 0 && text.indexOf(QLatin1Char('.'), first + 1) > first)
        text = text.mid(first + 1);
    const int dot = text.indexOf(QLatin1Char('.'));
    if (part == 1)
        return dot < 0 ? text : text.mid(dot + 1);
    return dot < 0 ? QString() : text.left(dot);
}

QString NextCriteriaPart(QString& text, const QString& delimiter)
{
    const int q = text.indexOf(QLatin1Char('"'));
    int d = delimiter.isEmpty() ? -1 : text.indexOf(delimiter);
    // A quote that opens before the first delimiter shields it, so the search resumes behind the
    // closing quote. For "a,b",c and a comma, d moves from 2 to 5, the part is a,b and text keeps
    // c. Without a closing quote the whole rest becomes one part.
    if (q >= 0 && d >= 0 && q < d) {
        const int closing = text.indexOf(QLatin1Char('"'), q + 1);
        d = closing < 0 ? -1 : text.indexOf(delimiter, closing + 1);
    }
    QString part;
    if (d >= 0) {
        part = text.left(d).trimmed();
        text = text.mid(d + 1);
    } else {
        part = text.trimmed();
        text.clear();
    }
    if (part.startsWith(QLatin1Char('"'))) {
        part.remove(0, 1);
        if (part.endsWith(QLatin1Char('"')))
            part.chop(1);
    }
    return part;
}

// Sets only the parts whose keys occur; the others keep what the caller had in them. DATABASE and
// DBQ fill the same part.
void SplitConnectString(const QString& connect, ConnectParts& parts)
{
    if (!connect.contains(QLatin1Char('=')))
        return;
    for (const QString& piece : connect.split(QLatin1Char(';'))) {
        // Only the first "=" separates key and value, so "UID=a=b" gives "a=b".
        const int eq = piece.indexOf(QLatin1Char('='));
        if (piece.isEmpty() || eq < 0)
            continue;
        const QString key = piece.left(eq);
        const QString value = piece.mid(eq + 1);
        if (key == QLatin1String("DSN"))
            parts.dsn = value;
        else if (key == QLatin1String("DATABASE") || key == QLatin1String("DBQ"))
            parts.database = value;
        else if (key == QLatin1String("UID"))
            parts.uid = value;
        else if (key == QLatin1String("PWD"))
            parts.pwd = value;
        else if (key == QLatin1String("Driver"))
            parts.driver = value;
        else if (key == QLatin1String("Server"))
            parts.server = value;
    }
}

QList<CatalogueObject> CatalogueObjects(const db::Database& database, bool includeQueries, bool includeSystemTables)
{
    QList<CatalogueObject> objects;
    const db::TableDefList tables = database.TableDefs();
    for (int i = 0; i < tables.Count(); ++i) {
        const db::TableDef table = tables[i];
        if (!includeSystemTables && (table.Attributes() & db::dbSystemObject) != 0)
            continue;
        objects.append({table.Name(), false});
    }
    if (includeQueries) {
        const db::QueryDefList queries = database.QueryDefs();
        for (int i = 0; i < queries.Count(); ++i)
            objects.append({queries[i].Name(), true});
    }
    return objects;
}

QString FieldEntry(const QString& table, const QString& field)
{
    return BracketName(table) + QLatin1Char('.') + BracketName(field);
}

QStringList DistinctValues(const db::Database& database, const QString& table, const QString& field)
{
    const QString own = TargetWriter::CatalogueTable(database, table);
    if (own.isEmpty())
        throw AppError(db::err::UnknownTable, QStringLiteral("Die Tabelle „%1“ gibt es in der Datenbank nicht.").arg(table.left(64)));
    // The comparison ignores case, but the catalogue's own spelling is what goes into the
    // statement.
    QString ownField;
    for (const QString& name : TargetWriter::CatalogueFields(database, own)) {
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            ownField = name;
    }
    if (ownField.isEmpty())
        throw AppError(db::err::UnknownField,
                       QStringLiteral("Das Feld „%1“ gibt es in der Tabelle „%2“ nicht.").arg(field.left(64), own));
    // SQLite cannot bind table or field names as parameters, so they have to stand quoted in the
    // statement text.
    const QString sql = QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(QuotedName(ownField), QuotedName(own));
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(database.handle(), sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw AppError(db::err::InvalidStatement, QStringLiteral("Die Werte des Feldes „%1“ können nicht gelesen werden.").arg(ownField),
                       QString(), QString::fromUtf8(sqlite3_errmsg(database.handle())));
    QStringList values;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // Null is sorted out by its type first, because sqlite3_column_text returns a null pointer
        // for it.
        if (sqlite3_column_type(stmt, 0) == SQLITE_NULL)
            continue;
        const QString value =
            db::StoredText(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_bytes(stmt, 0));
        // A U+FEFF alone is as blank as a space: no value to choose.
        if (!db::IsBlankText(value))
            values << value;
    }
    sqlite3_finalize(stmt);
    return values;
}

QString CriteriaLine(const QString& entry, const QString& comparison, const QString& value, int fieldType, QString* why)
{
    const QString start = entry + QLatin1Char(' ') + comparison;
    if (fieldType == db::dbDate || fieldType == db::dbText || fieldType == db::dbMemo) {
        // Inner quotes are doubled before the outer ones are added, so O'Brien becomes 'O''Brien'.
        QString quoted = value;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        return start + QStringLiteral(" '") + quoted + QLatin1Char('\'');
    }
    // Takes an optional sign, one point or comma and an exponent, such as "-3", ".5" or "2.5e3";
    // "1.000,5" fails with its two marks. The value goes into the line unquoted, so this match
    // decides what gets in.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(value.trimmed()).hasMatch()) {
        if (why)
            *why = QStringLiteral("Der Wert „%1“ ist keine Zahl; das Feld „%2“ nimmt nur Zahlen auf.").arg(value.left(64), entry);
        return {};
    }
    return start + QLatin1Char(' ') + value.trimmed();
}

} // namespace exchange
