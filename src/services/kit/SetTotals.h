#pragma once
// Totals over the records a module form shows: income and expenses of a set
// of amounts kept with their sign (incomes as entered, expenses negated),
// and the span of their dates. Sums are Currency throughout.
//
// Walking a large set costs time, so a form keeps the last result and asks
// again only when the set or the data changed (DataStamp).

#include "platform/db/Database.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Vb.h"
#include "services/records/DataStamp.h"

#include <QDate>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace basVelunda {

struct IncomeExpenseTotals {
    vb::Currency income;      // sum of the rows of kind 0
    vb::Currency expenses;    // sum of the other rows, made positive
    QDate first;              // earliest date; invalid when no row has one
    QDate last;
    qint64 rows = 0;
    vb::Currency balance() const { return income - expenses; }
};

// Walks a clone of rows (rows keeps its position). A row whose kind field
// is 0 counts as income, any other value (Null included) as expense; an
// empty amount counts as 0.
IncomeExpenseTotals SumIncomeExpense(const db::Recordset& rows, const QString& kindField,
                                     const QString& amountField, const QString& dateField);

// The same from the query the rows come from (its parameters set), summed
// by the database in exact ten-thousandths: quick on a large set. Nothing
// when the query cannot be summed so; the caller then walks the rows.
std::optional<IncomeExpenseTotals> SumIncomeExpenseOf(const db::Database& database, const db::QueryDef& source,
                                                      const QString& kindField, const QString& amountField,
                                                      const QString& dateField);

// The same from indexes alone, where they hold every column the sums read:
// the amounts of each kind in one pass over an index in the kind's order
// (the query's condition read from it too), the first and last date each
// from the first entry of an index in date order. Quicker than the sum above
// where most rows of a large table are summed. Nothing where the database
// would read the table's rows or sort for any of them; the caller then sums
// as above.
std::optional<IncomeExpenseTotals> SumIncomeExpenseFromIndexes(const db::Database& database,
                                                               const db::QueryDef& source, const QString& kindField,
                                                               const QString& amountField, const QString& dateField);

// Totals being read on another thread (SumIncomeExpenseFromIndexesBeside).
// Dropped or replaced while still being read, the read is called off (a
// statement stops within its next steps, a wait for a lock at once) and
// nobody waits for it.
class TotalsBeside {
public:
    TotalsBeside() = default;
    TotalsBeside(TotalsBeside&& other) noexcept = default;
    TotalsBeside& operator=(TotalsBeside&& other) noexcept;
    ~TotalsBeside();

    // Whether a read was started.
    bool valid() const { return m_job != nullptr; }
    // Waits for the read and ends it (valid() is false after). Nothing where
    // the totals could not be read so, or where the data may have changed
    // since the read was started: a write through the database's connection
    // or a commit by another connection or program, as the connection sees
    // the data when this is called (after the rows the totals belong to were
    // read, so both are of the same data).
    std::optional<IncomeExpenseTotals> get();

    struct Job;

private:
    friend TotalsBeside SumIncomeExpenseFromIndexesBeside(const db::Database&, const db::QueryDef&, const QString&,
                                                          const QString&, const QString&);
    void callOff();

    std::shared_ptr<Job> m_job;
    db::Database m_database;
    DataStamp m_startedAt;
};

// The same read on another thread, through a connection of its own to the
// same file that only reads, while this thread goes on (reading the keys of
// the same rows, say). Nothing is started (not valid) where the connection
// has an open transaction, whose rows the other connection would not see,
// or a parameter holds a value of another kind than a number or a text.
TotalsBeside SumIncomeExpenseFromIndexesBeside(const db::Database& database, const db::QueryDef& source,
                                               const QString& kindField, const QString& amountField,
                                               const QString& dateField);

namespace detail {
// For tests. Called on the thread that reads beside: before it reads (a
// hold-up there stands for a lock another program holds) and once it has
// read, its snapshot of the data still held. waitCalledOff(t) waits up to t
// and says whether the read was called off meanwhile. Empty: nothing called.
enum class BesidePhase { BeforeRead, AfterRead };
using BesideHook = std::function<void(BesidePhase phase,
                                      const std::function<bool(std::chrono::milliseconds)>& waitCalledOff)>;
void SetBesideHook(BesideHook hook);
} // namespace detail

// The same over every row of a table, in one pass over an index on kind
// and amount where the table has one (grouped by kind) and the dates from
// their index: quick on a large table. Nothing when the table cannot be
// read so.
std::optional<IncomeExpenseTotals> SumIncomeExpenseOfTable(const db::Database& database, const QString& table,
                                                           const QString& kindField, const QString& amountField,
                                                           const QString& dateField);

// The rows of source read straight from table, when source reads
// "SELECT * FROM view [WHERE condition] [ORDER BY ...]" and every row of the
// view is one row of table with the same values in the table's columns (the
// view only adds lookups joined by their keys): the condition, with
// andCondition added, then applies to the table and its indexes instead of
// the joined, sorted view, which the database cannot sum without reading
// every row through it. The parameters are source's, with their values.
// Nothing when source is not of that form; a condition that names a column
// only the view has fails when the query is run. With readWholeTable the
// rows are read in one pass over the table, no index used: quicker where
// they are a large share of it than looking each one up through an index.
std::optional<db::QueryDef> SameRowsFromTable(const db::Database& database, const db::QueryDef& source,
                                              const QString& view, const QString& table,
                                              const QString& andCondition = QString(), bool readWholeTable = false);

} // namespace basVelunda
