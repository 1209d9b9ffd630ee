#pragma once
// A cheaper statement for a keyset's keys: the query's own FROM, WHERE and
// ORDER BY, without the LEFT JOINs to lookup tables (joined on their integer
// key, so they never add or remove rows) that neither condition nor order
// uses. The database can then read the keys from an index alone.

#include <QString>

#include <functional>
#include <vector>

namespace db::detail {

// Empty when the statement is not of the plain shape this handles; the
// caller then selects the key from the whole query.
QString ReducedKeyQuery(const QString& sql, const QString& mainTable, const QString& keyName,
                        const std::function<QString(const QString& table)>& integerKeyOf);

// Whether every row of the statement is one row of table, each at most
// once: one table alone after FROM, with no join, grouping, DISTINCT,
// LIMIT or compound. Then the statement has no more rows than the table.
bool ReadsTableAlone(const QString& sql, const QString& table);

// The column of mainTable that lookupTable is LEFT JOINed on by its
// integer key lookupKey ("main.column = lookup.key" alone in the ON): each
// row's value of a lookup column is then the lookup row of that key's, or
// Null where the column is Null or no lookup row has it. Empty unless the
// FROM is one reference to mainTable followed by joins, lookupTable among
// them once.
QString LookupJoinColumn(const QString& sql, const QString& mainTable, const QString& lookupTable,
                         const QString& lookupKey);

// A key statement that reads one table alone and sorts it by columns of
// that table, the key among them: "SELECT a.key FROM table [AS] a [WHERE
// ...] ORDER BY a.x [COLLATE c] [ASC|DESC], ..., a.key". Its rows can be
// read unsorted (read) and put in that order by the caller.
struct ColumnOrder {
    struct Term {
        QString column;
        QString collation;      // as written, "" when none is
        bool descending = false;
    };
    QString read;               // the key and each term's column, the same rows unsorted
    std::vector<Term> terms;    // the terms before the key's own
    bool keyDescending = false;
};

// False when the statement is not of that shape; terms after the key's
// are left out (the key orders every row).
bool OrderByTableColumns(const QString& sql, const QString& table, const QString& keyName, ColumnOrder& out);

} // namespace db::detail
