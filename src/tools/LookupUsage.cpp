/*
 * Finds the columns that refer to a lookup table by reading the SQL of the saved queries, then
 * counts the rows that hold a given key there. RecordsUsingLookup gets the columns from
 * LookupReferences and runs one COUNT for each; LookupReferences resolves aliases through
 * tableAliases and checks the names against the table definitions. A column counts only if a saved
 * query equates it with the key in the form table.column = table.column.
 */
#include "tools/LookupUsage.h"

#include "platform/db/QueryDef.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/TableDef.h"

#include <QHash>
#include <QRegularExpression>

namespace tools {

namespace {

// Names and aliases of the tables a statement reads: "FROM tblA AS a",
// "JOIN tblB b", "JOIN tblC ON ...". A name without an alias stands for itself.
QHash<QString, QString> tableAliases(const QString& sql)
{
    // The lookahead keeps a keyword from being taken as an alias: in "JOIN tblC ON" the second
    // group stays empty.
    static const QRegularExpression source(
        QStringLiteral(R"(\b(?:FROM|JOIN)\s+(\w+)(?:\s+(?:AS\s+)?(?!ON\b|WHERE\b|LEFT\b|INNER\b|RIGHT\b|JOIN\b|GROUP\b|ORDER\b)(\w+))?)"),
        QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> aliases;
    for (auto it = source.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString table = m.captured(1);
        // Hash keys are lower case, so a lookup must lower its name too; the value keeps the
        // statement's spelling.
        aliases.insert(table.toLower(), table);
        if (!m.captured(2).isEmpty())
            aliases.insert(m.captured(2).toLower(), table);
    }
    return aliases;
}

} // namespace

QList<LookupReference> LookupReferences(const db::Database& database, const QString& lookupTable,
                                        const QString& keyColumn)
{
    static const QRegularExpression equality(QStringLiteral(R"((\w+)\.(\w+)\s*=\s*(\w+)\.(\w+))"));
    const db::TableDefList tables = database.TableDefs();
    const QStringList tableNames = tables.Names();
    // Turns a name from a statement into the spelling of the table definitions; empty when no
    // table has that name.
    auto realTable = [&](const QString& name) -> QString {
        for (const QString& t : tableNames) {
            if (t.compare(name, Qt::CaseInsensitive) == 0)
                return t;
        }
        return QString();
    };
    auto hasColumn = [&](const QString& table, const QString& column) {
        const db::TableDef definition = tables(table);
        for (const db::FieldDef& f : definition.Fields()) {
            if (f.Name.compare(column, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };

    QList<LookupReference> refs;
    const db::QueryDefList queries = database.QueryDefs();
    for (int q = 0; q < queries.Count(); ++q) {
        const db::QueryDef query = queries[q];
        const QString sql = query.SQL();
        if (!sql.contains(lookupTable, Qt::CaseInsensitive))
            continue;
        const QHash<QString, QString> aliases = tableAliases(sql);
        // With lookup table tblLaender and key column ID, "FROM tblA AS a INNER JOIN tblLaender AS
        // l ON a.Land = l.ID" sets rightIsKey and yields the reference tblA, Land.
        for (auto it = equality.globalMatch(sql); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString leftTable = aliases.value(m.captured(1).toLower());
            const QString rightTable = aliases.value(m.captured(3).toLower());
            const bool leftIsKey = leftTable.compare(lookupTable, Qt::CaseInsensitive) == 0
                && m.captured(2).compare(keyColumn, Qt::CaseInsensitive) == 0;
            const bool rightIsKey = rightTable.compare(lookupTable, Qt::CaseInsensitive) == 0
                && m.captured(4).compare(keyColumn, Qt::CaseInsensitive) == 0;
            // Equal flags mean that neither side is the lookup key or that both are; either way
            // the pair names no referencing column.
            if (leftIsKey == rightIsKey)
                continue;
            const QString other = realTable(leftIsKey ? rightTable : leftTable);
            const QString column = leftIsKey ? m.captured(4) : m.captured(2);
            // The empty test comes first, so hasColumn asks only for the definition of a table
            // that exists.
            if (other.isEmpty() || other.compare(lookupTable, Qt::CaseInsensitive) == 0 || !hasColumn(other, column))
                continue;
            const LookupReference ref{other, column};
            // Several queries can contain the same join; a repeated reference would add its rows
            // to the count again.
            if (!refs.contains(ref))
                refs.append(ref);
        }
    }
    return refs;
}

qint64 RecordsUsingLookup(const db::Database& database, const QString& lookupTable, const QString& keyColumn,
                          const QVariant& key)
{
    if (!key.isValid())
        return 0;
    qint64 count = 0;
    for (const LookupReference& ref : LookupReferences(database, lookupTable, keyColumn)) {
        // Names come from the database's own catalogue, the key from the lookup row.
        const QString sql = QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2 = %3;")
                                .arg(db::sql::QuoteIdentifier(ref.table), db::sql::QuoteIdentifier(ref.column),
                                     db::sql::QuoteValue(key));
        db::Recordset rs = database.OpenRecordset(sql, db::dbOpenSnapshot);
        // COUNT without grouping gives one row even when nothing matches, so the value is read
        // without a test for an empty result.
        count += rs.value(0).toLongLong();
    }
    return count;
}

} // namespace tools
