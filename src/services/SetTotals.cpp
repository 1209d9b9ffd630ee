/*
 * Adds up income and expenses over a clone of a recordset, so the caller's cursor stays put, and
 * finds the earliest and latest date on the way. ChangeStamp is separate and gives a number by
 * which changes to a database can be noticed.
 */
#include "services/SetTotals.h"

#include <sqlite3.h>

namespace basVelunda {

IncomeExpenseTotals SumIncomeExpense(const db::Recordset& rows, const QString& kindField,
                                     const QString& amountField, const QString& dateField)
{
    IncomeExpenseTotals totals;
    if (!rows)
        return totals;
    db::Recordset copy = rows.Clone();
    if (copy.RecordCount() == 0)
        return totals;
    const db::Field kind = copy.Fields(kindField);
    const db::Field amount = copy.Fields(amountField);
    const db::Field date = copy.Fields(dateField);
    vb::Currency expenses;
    for (copy.MoveFirst(); !copy.IsEOF(); copy.MoveNext()) {
        // Counts every row, including those without a date or an amount.
        ++totals.rows;
        const QVariant day = date.Value();
        if (day.isValid() && !day.isNull()) {
            const QDate d = vb::CDate(day).date();
            if (d.isValid()) {
                // An invalid date means none found yet, so the first valid day sets both ends.
                if (!totals.first.isValid() || d < totals.first)
                    totals.first = d;
                if (!totals.last.isValid() || d > totals.last)
                    totals.last = d;
            }
        }
        const QVariant value = amount.Value();
        const vb::Currency money = value.isValid() && !value.isNull() ? vb::CCur(value) : vb::Currency();
        const QVariant k = kind.Value();
        // Only a kind of 0 is income; a missing kind counts as an expense.
        if (k.isValid() && !k.isNull() && k.toInt() == 0)
            totals.income += money;
        else
            expenses += money;
    }
    // Expenses are returned with the sign turned: expense rows of 30 and 10 give -40.
    totals.expenses = -expenses;
    return totals;
}

quint64 ChangeStamp(const db::Database& database)
{
    sqlite3* handle = database ? database.handle() : nullptr;
    // SQLite counts the rows changed through this connection since it was opened; changes made by
    // other connections do not show. Without a connection the result is 0.
    return handle ? quint64(sqlite3_total_changes64(handle)) : 0;
}

} // namespace basVelunda
