#include "services/kit/SetTotals.h"

#include "platform/ErrorTrace.h"
#include "platform/db/Sql.h"
#include "platform/db/SqlTokens.h"
#include "platform/db/StoredValue.h"

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace basVelunda {

namespace {

// The last totals of each table read through a connection, with the state
// of the data they were read at: a form opened again on unchanged data does
// not read every voucher again. The memo lives as long as its connection
// (it hangs on a function of the connection, whose end removes it), so a
// later connection that happens to get the same handle never sees it.
struct TableMemo {
    DataStamp state;
    IncomeExpenseTotals totals;
};
struct Beside;

struct ConnectionMemo {
    std::map<QString, TableMemo> tables;
    bool moneySum = false;   // velunda_money_sum is there
    std::shared_ptr<Beside> beside;
};

std::mutex& memoLock()
{
    static std::mutex lock;
    return lock;
}

std::map<sqlite3*, ConnectionMemo*>& memos()
{
    static std::map<sqlite3*, ConnectionMemo*> all;
    return all;
}

void memoUnused(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_null(context);
}

// velunda_money_sum(x): SUM(CAST(ROUND(IFNULL(x, 0) * 10000) AS INTEGER)),
// the amounts in ten-thousandths, in one step per row instead of five
// operations (most of the time a sum over every voucher takes). It takes
// only what it can reckon exactly as the database does: NULL, whole numbers
// and real numbers whose ten-thousandths stay below 2^52 (where ROUND still
// rounds). Anything else (text, a blob, a larger number, a sum that would
// overflow) makes its result NULL, and the caller asks the expression.
struct MoneySum {
    qint64 sum;
    bool refused;
};

void moneySumStep(sqlite3_context* context, int, sqlite3_value** argv)
{
    auto* acc = static_cast<MoneySum*>(sqlite3_aggregate_context(context, sizeof(MoneySum)));
    if (!acc || acc->refused)
        return;
    constexpr double kExactBelow = 4503599627370496.0;   // 2^52
    qint64 tenThousandths = 0;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER: {
        const qint64 whole = sqlite3_value_int64(argv[0]);
        if (whole > qint64(kExactBelow) / 10000 || whole < -qint64(kExactBelow) / 10000) {
            acc->refused = true;
            return;
        }
        tenThousandths = whole * 10000;
        break;
    }
    case SQLITE_FLOAT: {
        const double r = sqlite3_value_double(argv[0]) * 10000;
        if (!(r >= -kExactBelow && r <= kExactBelow)) {
            acc->refused = true;
            return;
        }
        // ROUND(r) as the database rounds it: half away from zero.
        tenThousandths = qint64(double(qint64(r + (r < 0 ? -0.5 : 0.5))));
        break;
    }
    default:
        acc->refused = true;
        return;
    }
    if (__builtin_add_overflow(acc->sum, tenThousandths, &acc->sum))
        acc->refused = true;
}

void moneySumFinal(sqlite3_context* context)
{
    const auto* acc = static_cast<MoneySum*>(sqlite3_aggregate_context(context, 0));
    if (acc && acc->refused)
        sqlite3_result_null(context);
    else
        sqlite3_result_int64(context, acc ? acc->sum : 0);
}

bool registerMoneySum(sqlite3* handle)
{
    return sqlite3_create_function_v2(handle, "velunda_money_sum", 1,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, nullptr,
                                      moneySumStep, moneySumFinal, nullptr)
        == SQLITE_OK;
}

void forgetMemo(void* memo)
{
    {
        const std::lock_guard guard(memoLock());
        for (auto it = memos().begin(); it != memos().end(); ++it) {
            if (it->second == memo) {
                memos().erase(it);
                break;
            }
        }
    }
    delete static_cast<ConnectionMemo*>(memo);
}

ConnectionMemo* memoOf(sqlite3* handle)
{
    {
        const std::lock_guard guard(memoLock());
        const auto it = memos().find(handle);
        if (it != memos().end())
            return it->second;
    }
    auto* memo = new ConnectionMemo;
    if (sqlite3_create_function_v2(handle, "velunda_totals_memo", 0, SQLITE_UTF8, memo, memoUnused, nullptr, nullptr,
                                   forgetMemo)
        != SQLITE_OK)
        return nullptr;   // the connection called forgetMemo already
    memo->moneySum = registerMoneySum(handle);
    const std::lock_guard guard(memoLock());
    memos()[handle] = memo;
    return memo;
}

// The state of the data as the connection sees it; nothing inside an open
// transaction, whose writes may still be rolled back.
std::optional<DataStamp> dataState(const db::Database& database)
{
    if (!database || !sqlite3_get_autocommit(database.handle()))
        return std::nullopt;
    const DataStamp state = DataStamp::Of(database);
    if (state.own < 0 || state.others < 0)
        return std::nullopt;
    return state;
}

// The statement of source as its rows are, in any order: the order of the
// rows does not change their sums, and sorting them first would cost more
// than summing. Empty when there is none.
QString rowsOf(const db::QueryDef& source)
{
    return db::sql::RowsInAnyOrder(source.SQL());
}

// Opens sql with source's parameters and their values.
db::Recordset openWithParameters(const db::Database& database, const db::QueryDef& source, const QString& sql)
{
    db::QueryDef def = database.CreateQueryDef(QString(), sql);
    def.setParameterDeclarations(source.ParameterDeclarations());
    for (int i = 0; i < source.ParameterCount(); ++i) {
        const db::Parameter p = source.Parameters(i);
        def.setParameter(p.Name(), p.Value());
    }
    return def.OpenRecordset(db::dbOpenSnapshot);
}

// Grouped by the kind as it is stored, so that an index on the condition's
// columns, kind and amount is read in its own order; a kind equal to 0
// counts as income, any other (Null included) as expense. quick:
// velunda_money_sum, else the expression it stands for.
QString groupedSql(const QString& kind, const QString& amount, const QString& from, bool quick)
{
    const QString sum = quick ? QStringLiteral("velunda_money_sum(%1)").arg(amount)
                              : QStringLiteral("SUM(CAST(ROUND(IFNULL(%1, 0) * 10000) AS INTEGER))").arg(amount);
    return QStringLiteral("SELECT %1 = 0 AS Income, %2 AS Amount, COUNT(*) AS Rows FROM %3 GROUP BY %1")
        .arg(kind, sum, from);
}

// The statements of the sums from indexes: the amounts of each kind and the
// first and last date of the rows of inner.
struct IndexSums {
    QString inner, kind, amount, date;

    QString grouped(bool quick) const
    {
        return groupedSql(kind, amount, QLatin1Char('(') + inner + QLatin1Char(')'), quick);
    }
    // The first or last date: the first entry of an index in date order.
    QString end(bool last) const
    {
        return QStringLiteral("SELECT %1 AS Day FROM (%2) WHERE %1 IS NOT NULL ORDER BY %1 %3 LIMIT 1")
            .arg(date, inner, last ? QLatin1String("DESC") : QLatin1String("ASC"));
    }
};

// One row of a grouped statement: whether its kind is income, its amount in
// ten-thousandths (Null where the quick sum refused a value) and its rows.
struct Group {
    QVariant isIncome;
    QVariant amount;
    qint64 rows = 0;
};
// Runs a grouped statement and gives each row to each until it answers
// false; false when the statement failed.
using GroupReader = std::function<bool(const QString& sql, const std::function<bool(const Group&)>& each)>;

// Income, expenses and rows from the groups: the quick sum first, where it
// refuses a value the expression it stands for. Nothing when the statement
// fails or the sum of the kinds counted as one would overflow (the
// database's own sum of them would fail).
std::optional<IncomeExpenseTotals> sumGroups(bool moneySum, const std::function<QString(bool quick)>& sqlOf,
                                             const GroupReader& read)
{
    for (const bool quick : {true, false}) {
        if (quick && !moneySum)
            continue;
        IncomeExpenseTotals totals;
        qint64 income = 0;
        qint64 expenses = 0;
        bool refused = false;
        bool overflow = false;
        const bool ok = read(sqlOf(quick), [&](const Group& g) {
            if (g.amount.isNull()) {
                refused = true;
                return false;
            }
            const bool isIncome = g.isIncome.isValid() && !g.isIncome.isNull() && g.isIncome.toInt() != 0;
            totals.rows += g.rows;
            overflow = __builtin_add_overflow(isIncome ? income : expenses, g.amount.toLongLong(),
                                              isIncome ? &income : &expenses);
            return !overflow;
        });
        if (!ok || overflow || (refused && !quick))
            return std::nullopt;
        if (refused)
            continue;
        totals.income = vb::Currency::fromRaw(income);
        totals.expenses = -vb::Currency::fromRaw(expenses);
        return totals;
    }
    return std::nullopt;
}

// Reads the groups through a recordset of the database's connection.
GroupReader recordsetGroups(const std::function<db::Recordset(const QString& sql)>& open)
{
    return [open](const QString& sql, const std::function<bool(const Group&)>& each) {
        db::Recordset groups = open(sql);
        for (; !groups.IsEOF(); groups.MoveNext()) {
            if (!each(Group{groups.value(QStringLiteral("Income")), groups.value(QStringLiteral("Amount")),
                            groups.value(QStringLiteral("Rows")).toLongLong()}))
                break;
        }
        groups.Close();
        return true;
    };
}

void setDay(const QVariant& day, QDate& target)
{
    if (day.isValid() && !day.isNull() && vb::IsDate(day))
        target = vb::CDate(day).date();
}

// Whether the database runs sql from indexes alone: each table read through
// an index that holds every column the statement needs, nothing sorted in a
// temporary tree, no subquery of its own. False when it cannot tell.
bool readsIndexesOnly(sqlite3* handle, const QString& sql)
{
    sqlite3_stmt* plan = nullptr;
    const QByteArray text = QStringLiteral("EXPLAIN QUERY PLAN ").append(sql).toUtf8();
    if (!handle || sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &plan, nullptr) != SQLITE_OK) {
        sqlite3_finalize(plan);
        return false;
    }
    bool indexesOnly = true;
    int steps = 0;
    int rc = SQLITE_ROW;
    while (indexesOnly && (rc = sqlite3_step(plan)) == SQLITE_ROW) {
        ++steps;
        const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
        indexesOnly = (detail.startsWith(QLatin1String("SEARCH ")) || detail.startsWith(QLatin1String("SCAN ")))
            && detail.contains(QLatin1String(" USING COVERING INDEX ")) && !detail.contains(QLatin1String("TEMP B-TREE"));
    }
    sqlite3_finalize(plan);
    return indexesOnly && steps > 0 && (rc == SQLITE_DONE || rc == SQLITE_ROW);
}

std::optional<IncomeExpenseTotals> sumTable(const db::Database& database, const QString& table,
                                            const QString& kindField, const QString& amountField,
                                            const QString& dateField, bool moneySum);

} // namespace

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
        ++totals.rows;
        const QVariant day = date.Value();
        if (day.isValid() && !day.isNull()) {
            const QDate d = vb::CDate(day).date();
            if (d.isValid()) {
                if (!totals.first.isValid() || d < totals.first)
                    totals.first = d;
                if (!totals.last.isValid() || d > totals.last)
                    totals.last = d;
            }
        }
        const QVariant value = amount.Value();
        const vb::Currency money = value.isValid() && !value.isNull() ? vb::CCur(value) : vb::Currency();
        const QVariant k = kind.Value();
        if (k.isValid() && !k.isNull() && k.toInt() == 0)
            totals.income += money;
        else
            expenses += money;
    }
    totals.expenses = -expenses;
    return totals;
}

std::optional<IncomeExpenseTotals> SumIncomeExpenseOf(const db::Database& database, const db::QueryDef& source,
                                                      const QString& kindField, const QString& amountField,
                                                      const QString& dateField)
{
    try {
        const QString inner = rowsOf(source);
        if (inner.isEmpty())
            return std::nullopt;
        // Amounts are stored rounded to four decimals, so their ten-thousandths
        // are whole numbers and the sums are exact. The quick sum first (one
        // step a row); where it refuses a value, the expression it stands for.
        const ConnectionMemo* memo = database ? memoOf(database.handle()) : nullptr;
        db::Recordset rs;
        for (const bool quick : {true, false}) {
            if (quick && !(memo && memo->moneySum))
                continue;
            const QString income = quick ? QStringLiteral("velunda_money_sum(CASE WHEN %1 = 0 THEN %2 END)")
                                         : QStringLiteral("SUM(CASE WHEN %1 = 0 THEN CAST(ROUND(IFNULL(%2, 0) * 10000) "
                                                          "AS INTEGER) ELSE 0 END)");
            const QString expenses = quick ? QStringLiteral("velunda_money_sum(CASE WHEN %1 = 0 THEN NULL ELSE %2 END)")
                                           : QStringLiteral("SUM(CASE WHEN %1 = 0 THEN 0 ELSE CAST(ROUND(IFNULL(%2, 0) "
                                                            "* 10000) AS INTEGER) END)");
            const QString sql = QStringLiteral("SELECT %1 AS Income, %2 AS Expenses, MIN(%3) AS FirstDate, "
                                               "MAX(%3) AS LastDate, COUNT(*) AS Rows FROM (%4);")
                                    .arg(income.arg(kindField, amountField), expenses.arg(kindField, amountField),
                                         dateField, inner);
            rs = openWithParameters(database, source, sql);
            if (!quick || (!rs.value(QStringLiteral("Income")).isNull() && !rs.value(QStringLiteral("Expenses")).isNull()))
                break;
            rs.Close();
        }
        IncomeExpenseTotals totals;
        totals.rows = rs.value(QStringLiteral("Rows")).toLongLong();
        totals.income = vb::Currency::fromRaw(rs.value(QStringLiteral("Income")).toLongLong());
        totals.expenses = -vb::Currency::fromRaw(rs.value(QStringLiteral("Expenses")).toLongLong());
        for (auto [field, target] : {std::pair{"FirstDate", &totals.first}, std::pair{"LastDate", &totals.last}}) {
            const QVariant day = rs.value(QString::fromLatin1(field));
            if (day.isValid() && !day.isNull() && vb::IsDate(day))
                *target = vb::CDate(day).date();
        }
        return totals;
    } catch (const AppError&) {
        return std::nullopt;
    }
}

std::optional<IncomeExpenseTotals> SumIncomeExpenseFromIndexes(const db::Database& database,
                                                               const db::QueryDef& source, const QString& kindField,
                                                               const QString& amountField, const QString& dateField)
{
    try {
        sqlite3* handle = database ? database.handle() : nullptr;
        const ConnectionMemo* memo = handle ? memoOf(handle) : nullptr;
        const IndexSums sums{rowsOf(source), kindField, amountField, dateField};
        if (!memo || sums.inner.isEmpty())
            return std::nullopt;
        for (const QString& sql : {sums.grouped(memo->moneySum), sums.end(false), sums.end(true)}) {
            if (!readsIndexesOnly(handle, sql))
                return std::nullopt;
        }
        std::optional<IncomeExpenseTotals> summed = sumGroups(
            memo->moneySum, [&](bool quick) { return sums.grouped(quick); },
            recordsetGroups([&](const QString& sql) { return openWithParameters(database, source, sql); }));
        if (!summed)
            return std::nullopt;
        IncomeExpenseTotals& totals = *summed;
        for (const bool last : {false, true}) {
            db::Recordset rs = openWithParameters(database, source, sums.end(last));
            if (!rs.IsEOF())
                setDay(rs.value(QStringLiteral("Day")), last ? totals.last : totals.first);
        }
        return summed;
    } catch (const AppError&) {
        return std::nullopt;
    }
}

namespace {

// A parameter's value as the database layer binds it, kept apart from the
// query so that another thread can bind it.
struct BoundValue {
    QByteArray name;   // with its ":"
    int type = SQLITE_NULL;
    qint64 whole = 0;
    double real = 0;
    QByteArray text;
};

// The values of source's parameters; nothing when one is of a kind not
// passed on here (dates, blobs, yes/no).
std::optional<std::vector<BoundValue>> boundValues(const db::QueryDef& source)
{
    std::vector<BoundValue> out;
    for (int i = 0; i < source.ParameterCount(); ++i) {
        const db::Parameter p = source.Parameters(i);
        const QVariant v = p.Value();
        BoundValue b;
        b.name = ':' + p.Name().toUtf8();
        if (!v.isValid() || v.isNull()) {
            b.type = SQLITE_NULL;
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::ULong:
                b.type = SQLITE_INTEGER;
                b.whole = v.toLongLong();
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                b.type = SQLITE_FLOAT;
                b.real = v.toDouble();
                break;
            case QMetaType::QString:
                b.type = SQLITE_TEXT;
                b.text = v.toString().toUtf8();
                break;
            default:
                return std::nullopt;
            }
        }
        out.push_back(std::move(b));
    }
    return out;
}

// A statement on the reader beside, its parameters bound by name;
// finalized when it goes out of scope.
class BesideStatement {
public:
    BesideStatement(sqlite3* handle, const QString& sql, const std::vector<BoundValue>& values)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(std::exchange(m_stmt, nullptr));
            return;
        }
        for (int i = 1; i <= sqlite3_bind_parameter_count(m_stmt); ++i) {
            const char* name = sqlite3_bind_parameter_name(m_stmt, i);
            const BoundValue* value = nullptr;
            for (const BoundValue& b : values) {
                if (name && qstricmp(name, b.name.constData()) == 0)
                    value = &b;
            }
            int rc = SQLITE_OK;
            if (!value)
                rc = SQLITE_ERROR;   // a parameter without a value: not run here
            else if (value->type == SQLITE_INTEGER)
                rc = sqlite3_bind_int64(m_stmt, i, value->whole);
            else if (value->type == SQLITE_FLOAT)
                rc = sqlite3_bind_double(m_stmt, i, value->real);
            else if (value->type == SQLITE_TEXT)
                rc = sqlite3_bind_text64(m_stmt, i, value->text.constData(), sqlite3_uint64(value->text.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
            else
                rc = sqlite3_bind_null(m_stmt, i);
            if (rc != SQLITE_OK) {
                sqlite3_finalize(std::exchange(m_stmt, nullptr));
                return;
            }
        }
    }
    ~BesideStatement() { sqlite3_finalize(m_stmt); }
    BesideStatement(const BesideStatement&) = delete;
    BesideStatement& operator=(const BesideStatement&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return sqlite3_step(m_stmt); }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

QVariant columnValue(sqlite3_stmt* st, int col)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(st, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, col));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(db::StoredText(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                       sqlite3_column_bytes(st, col)));
    }
}

// What the reader beside read: the sums, and the first and last date as
// stored (made dates on the caller's thread).
struct BesideRead {
    IncomeExpenseTotals totals;
    QVariant first, last;
};

} // namespace

// One read beside: its outcome once read, and whether it is still wanted.
struct TotalsBeside::Job {
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
    bool calledOff = false;
    std::atomic<bool> off{false};   // calledOff, for the database's progress check
    std::optional<BesideRead> read;

    void callOff()
    {
        {
            const std::lock_guard guard(lock);
            calledOff = true;
        }
        off = true;
        changed.notify_all();
    }
    // Waits up to wait for the read to be called off; true when it was.
    bool waitCalledOff(std::chrono::milliseconds wait)
    {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, wait, [&] { return calledOff; });
    }
    void finish(std::optional<BesideRead> outcome)
    {
        {
            const std::lock_guard guard(lock);
            read = std::move(outcome);
            done = true;
        }
        changed.notify_all();
    }
    std::optional<BesideRead> take()
    {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return done; });
        return std::move(read);
    }
};

namespace {

using Job = TotalsBeside::Job;

// The connection beside a connection of the program, for sums read on
// another thread. Opened there when first needed, closed when the last read
// on it and the connection it stands beside are gone; one read at a time.
struct Beside {
    QByteArray path;
    std::mutex lock;   // held by the read under way
    sqlite3* handle = nullptr;
    bool failed = false;
    bool moneySum = false;
    // The read under way and how long it waited for locks so far: set and
    // read on the reading thread only, under lock.
    Job* current = nullptr;
    int waitedMs = 0;
    ~Beside()
    {
        if (handle)
            sqlite3_close_v2(handle);
    }
};

constexpr int kBusyTimeoutMs = 5000;   // as long as the program's own connection waits

// A wait for a lock held elsewhere: in short steps up to the program's
// timeout, ended at once when the read is called off.
int besideBusy(void* arg, int count)
{
    auto* beside = static_cast<Beside*>(arg);
    Job* job = beside->current;
    if (!job)
        return 0;
    static constexpr int steps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const int step = count < int(std::size(steps)) ? steps[count] : 100;
    if (count == 0)
        beside->waitedMs = 0;
    if (beside->waitedMs >= kBusyTimeoutMs)
        return 0;
    beside->waitedMs += step;
    return job->waitCalledOff(std::chrono::milliseconds(step)) ? 0 : 1;
}

// A statement of a read called off stops at its next check.
int besideProgress(void* arg)
{
    const Job* job = static_cast<Beside*>(arg)->current;
    return job && job->off.load(std::memory_order_relaxed) ? 1 : 0;
}

std::mutex& hookLock()
{
    static std::mutex lock;
    return lock;
}

detail::BesideHook& hook()
{
    static detail::BesideHook h;
    return h;
}

void callHook(detail::BesidePhase phase, Job& job)
{
    detail::BesideHook h;
    {
        const std::lock_guard guard(hookLock());
        h = hook();
    }
    if (h)
        h(phase, [&job](std::chrono::milliseconds wait) { return job.waitCalledOff(wait); });
}

// The sums from indexes on the reader beside (on the thread that reads).
std::optional<BesideRead> sumBeside(Beside& beside, Job& job, const IndexSums& sums,
                                    const std::vector<BoundValue>& values)
{
    // A read called off before ends the wait at its next step.
    const std::lock_guard guard(beside.lock);
    if (job.off)
        return std::nullopt;
    if (!beside.handle && !beside.failed) {
        beside.handle = db::OpenSideReader(QString::fromUtf8(beside.path));
        beside.failed = !beside.handle;
        if (beside.handle) {
            beside.moneySum = registerMoneySum(beside.handle);
            sqlite3_busy_handler(beside.handle, besideBusy, &beside);
            sqlite3_progress_handler(beside.handle, 1000, besideProgress, &beside);
        }
    }
    sqlite3* h = beside.handle;
    if (!h)
        return std::nullopt;
    beside.current = &job;
    struct Clear {
        Beside& b;
        ~Clear() { b.current = nullptr; }
    } clear{beside};
    callHook(detail::BesidePhase::BeforeRead, job);
    if (job.off)
        return std::nullopt;
    for (const QString& sql : {sums.grouped(beside.moneySum), sums.end(false), sums.end(true)}) {
        if (!readsIndexesOnly(h, sql))
            return std::nullopt;
    }
    // The three statements read the same data: one read transaction for them all.
    if (sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return std::nullopt;
    const auto read = [&]() -> std::optional<BesideRead> {
        BesideRead out;
        const std::optional<IncomeExpenseTotals> totals = sumGroups(
            beside.moneySum, [&](bool quick) { return sums.grouped(quick); },
            [&](const QString& sql, const std::function<bool(const Group&)>& each) {
                BesideStatement groups(h, sql, values);
                if (!groups.ok())
                    return false;
                int rc = SQLITE_ROW;
                while ((rc = groups.step()) == SQLITE_ROW) {
                    if (!each(Group{columnValue(groups.get(), 0), columnValue(groups.get(), 1),
                                    sqlite3_column_int64(groups.get(), 2)}))
                        return true;
                }
                return rc == SQLITE_DONE;
            });
        if (!totals)
            return std::nullopt;
        out.totals = *totals;
        for (const bool last : {false, true}) {
            BesideStatement day(h, sums.end(last), values);
            if (!day.ok())
                return std::nullopt;
            const int rc = day.step();
            if (rc == SQLITE_ROW)
                (last ? out.last : out.first) = columnValue(day.get(), 0);
            else if (rc != SQLITE_DONE)
                return std::nullopt;
        }
        callHook(detail::BesidePhase::AfterRead, job);
        return out;
    };
    std::optional<BesideRead> totals;
    try {
        totals = read();
    } catch (...) {
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        throw;
    }
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    // The pages read stay in the system's cache; until the next read this
    // connection keeps only the file's parsed schema.
    sqlite3_db_release_memory(h);
    return job.off ? std::nullopt : totals;
}

} // namespace

void detail::SetBesideHook(BesideHook h)
{
    const std::lock_guard guard(hookLock());
    hook() = std::move(h);
}

TotalsBeside& TotalsBeside::operator=(TotalsBeside&& other) noexcept
{
    if (this != &other) {
        callOff();
        m_job = std::move(other.m_job);
        m_database = std::move(other.m_database);
        m_startedAt = other.m_startedAt;
    }
    return *this;
}

TotalsBeside::~TotalsBeside()
{
    callOff();
}

void TotalsBeside::callOff()
{
    if (m_job)
        std::exchange(m_job, nullptr)->callOff();
}

std::optional<IncomeExpenseTotals> TotalsBeside::get()
{
    if (!m_job)
        return std::nullopt;
    std::optional<BesideRead> read = std::exchange(m_job, nullptr)->take();
    if (!read)
        return std::nullopt;
    try {
        // The rows read since (the keys, say) are of the data now: the
        // totals are theirs only where nothing was committed meanwhile.
        if (!m_database || dataState(m_database) != m_startedAt)
            return std::nullopt;
        // The dates are made on the thread that waits, as everywhere else.
        setDay(read->first, read->totals.first);
        setDay(read->last, read->totals.last);
    } catch (const AppError&) {
        return std::nullopt;
    }
    return read->totals;
}

TotalsBeside SumIncomeExpenseFromIndexesBeside(const db::Database& database, const db::QueryDef& source,
                                               const QString& kindField, const QString& amountField,
                                               const QString& dateField)
{
    sqlite3* handle = database ? database.handle() : nullptr;
    // Rows written in an open transaction are not seen by another connection.
    const std::optional<DataStamp> state = dataState(database);
    if (!state || !source)
        return {};
    ConnectionMemo* memo = memoOf(handle);
    const char* file = sqlite3_db_filename(handle, "main");
    if (!memo || !file || !*file)
        return {};
    std::optional<std::vector<BoundValue>> values;
    IndexSums sums;
    try {
        values = boundValues(source);
        sums = IndexSums{rowsOf(source), kindField, amountField, dateField};
    } catch (const AppError&) {
        return {};
    }
    if (!values || sums.inner.isEmpty())
        return {};
    std::shared_ptr<Beside> beside;
    {
        const std::lock_guard guard(memoLock());
        if (!memo->beside) {
            memo->beside = std::make_shared<Beside>();
            memo->beside->path = QByteArray(file);
        }
        beside = memo->beside;
    }
    TotalsBeside out;
    out.m_job = std::make_shared<Job>();
    out.m_database = database;
    out.m_startedAt = *state;
    try {
        // Not joined: a read called off ends on its own, nobody waits for it.
        std::thread([beside, job = out.m_job, sums = std::move(sums), values = std::move(*values)] {
            std::optional<BesideRead> read;
            try {
                read = sumBeside(*beside, *job, sums, values);
            } catch (const std::exception& e) {
                qCWarning(lcServices, "Totals read beside failed (summed on the form's connection): %s", e.what());
            } catch (...) {
                qCWarning(lcServices, "Totals read beside failed (summed on the form's connection): unknown exception");
            }
            job->finish(std::move(read));
        }).detach();
    } catch (const std::system_error&) {
        return {};   // no thread to be had: summed on the caller's thread
    }
    return out;
}

std::optional<IncomeExpenseTotals> SumIncomeExpenseOfTable(const db::Database& database, const QString& table,
                                                           const QString& kindField, const QString& amountField,
                                                           const QString& dateField)
{
    sqlite3* handle = database ? database.handle() : nullptr;
    const auto state = dataState(database);
    ConnectionMemo* memo = handle ? memoOf(handle) : nullptr;
    const QString memoKey = QStringList{table, kindField, amountField, dateField}.join(QChar(0)).toLower();
    if (memo && state) {
        const auto it = memo->tables.find(memoKey);
        if (it != memo->tables.end() && it->second.state == *state)
            return it->second.totals;
    }
    const std::optional<IncomeExpenseTotals> totals =
        sumTable(database, table, kindField, amountField, dateField, memo && memo->moneySum);
    // Kept only when nothing was written while they were read.
    if (memo && state && totals && dataState(database) == state)
        memo->tables[memoKey] = TableMemo{*state, *totals};
    return totals;
}

namespace {

std::optional<IncomeExpenseTotals> sumTable(const db::Database& database, const QString& table,
                                            const QString& kindField, const QString& amountField,
                                            const QString& dateField, bool moneySum)
{
    try {
        const QString t = db::sql::QuoteIdentifier(table);
        const QString kind = db::sql::QuoteIdentifier(kindField);
        const QString amountColumn = db::sql::QuoteIdentifier(amountField);
        const QString date = db::sql::QuoteIdentifier(dateField);
        // Grouped by kind, so an index on kind and amount is read in its own order.
        std::optional<IncomeExpenseTotals> summed = sumGroups(
            moneySum, [&](bool quick) { return groupedSql(kind, amountColumn, t, quick); },
            recordsetGroups([&](const QString& sql) { return database.OpenRecordset(sql, db::dbOpenSnapshot); }));
        if (!summed)
            return std::nullopt;
        IncomeExpenseTotals& totals = *summed;
        // Each from the dates' index on its own (MIN and MAX together would read every row).
        db::Recordset span = database.OpenRecordset(
            QStringLiteral("SELECT (SELECT MIN(%1) FROM %2) AS FirstDate, (SELECT MAX(%1) FROM %2) AS LastDate").arg(date, t),
            db::dbOpenSnapshot);
        for (auto [field, target] : {std::pair{"FirstDate", &totals.first}, std::pair{"LastDate", &totals.last}}) {
            const QVariant day = span.value(QString::fromLatin1(field));
            if (day.isValid() && !day.isNull() && vb::IsDate(day))
                *target = vb::CDate(day).date();
        }
        return summed;
    } catch (const AppError&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<db::QueryDef> SameRowsFromTable(const db::Database& database, const db::QueryDef& source,
                                              const QString& view, const QString& table,
                                              const QString& andCondition, bool readWholeTable)
{
    namespace tk = db::sql::tokens;
    try {
        const db::sql::SortedStatement parts = db::sql::SplitAtSort(source.SQL());
        // Rows limited after their sort are not a condition on the table's rows.
        if (parts.head.isEmpty() || parts.limited)
            return std::nullopt;
        const QString& head = parts.head;
        std::vector<tk::Token> words;
        for (tk::Token& t : tk::Lex(head, tk::Dialect::Database)) {
            if (t.kind != tk::Kind::Space && t.kind != tk::Kind::Comment)
                words.push_back(std::move(t));
        }
        const auto isView = [&](const tk::Token& t) {
            const QString name = t.kind == tk::Kind::Name ? t.text
                                 : t.kind == tk::Kind::Quoted || t.kind == tk::Kind::Bracket ? t.value
                                                                                             : QString();
            return name.compare(view, Qt::CaseInsensitive) == 0;
        };
        if (words.size() < 4 || !tk::IsWord(words[0], "SELECT") || !tk::IsOp(words[1], "*")
            || !tk::IsWord(words[2], "FROM") || !isView(words[3]))
            return std::nullopt;
        QString condition;
        if (words.size() > 4) {
            if (!tk::IsWord(words[4], "WHERE") || words.size() == 5)
                return std::nullopt;
            // Only a condition may follow: nothing at the outer level that
            // groups, limits, joins or combines the rows.
            int depth = 0;
            for (size_t k = 5; k < words.size(); ++k) {
                const tk::Token& t = words[k];
                if (tk::IsOp(t, "("))
                    ++depth;
                else if (tk::IsOp(t, ")"))
                    --depth;
                else if (depth == 0
                         && (tk::IsOp(t, ",") || tk::IsOp(t, ";")
                             || (t.kind == tk::Kind::Name
                                 && (tk::IsWord(t, "GROUP") || tk::IsWord(t, "HAVING") || tk::IsWord(t, "LIMIT")
                                     || tk::IsWord(t, "UNION") || tk::IsWord(t, "EXCEPT")
                                     || tk::IsWord(t, "INTERSECT") || tk::IsWord(t, "WINDOW")
                                     || tk::IsWord(t, "JOIN")))))
                    return std::nullopt;
                if (depth < 0)
                    return std::nullopt;
            }
            if (depth != 0)
                return std::nullopt;
            condition = head.mid(words[5].begin).trimmed();
        }
        QStringList conditions;
        if (!condition.isEmpty())
            conditions.append(QLatin1Char('(') + condition + QLatin1Char(')'));
        if (!andCondition.isEmpty())
            conditions.append(QLatin1Char('(') + andCondition + QLatin1Char(')'));
        QString direct = QStringLiteral("SELECT * FROM ") + db::sql::QuoteIdentifier(table);
        if (readWholeTable)
            direct += QStringLiteral(" NOT INDEXED");
        if (!conditions.isEmpty())
            direct += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
        db::QueryDef out = database.CreateQueryDef(QString(), direct);
        out.setParameterDeclarations(source.ParameterDeclarations());
        for (int i = 0; i < source.ParameterCount(); ++i) {
            const db::Parameter p = source.Parameters(i);
            out.setParameter(p.Name(), p.Value());
        }
        return out;
    } catch (const AppError&) {
        return std::nullopt;
    }
}

} // namespace basVelunda
