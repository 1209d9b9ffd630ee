/*
 * Collects rows in memory and writes them to one SQLite table in batches. Values pass through
 * add() into m_pending, row after row, and run() closes a row and returns its key before the row
 * is written. A full batch goes out in one statement; flush() and the destructor write what is
 * left row by row. As keys are counted ahead in m_nextKey, nothing else may insert into the table
 * while an Insert on it has rows to come; checkKeys() throws when the last key written is not the
 * expected one.
 */
#include "Insert.h"

#include "Sql.h"

#include <QStringList>

#include <sqlite3.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace {

// Well below every limit on the parameters of one statement.
constexpr int kMaxParameters = 999;

} // namespace

Insert::Insert(sqlite3* h, const char* table, std::initializer_list<const char*> columns)
    : m_h(h), m_table(QString::fromUtf8(table)), m_columns(int(columns.size()))
{
    QStringList names;
    // Quoting is needed for names such as 52WHoch, which start with a digit.
    for (const char* c : columns)
        names << QLatin1Char('"') + QString::fromUtf8(c) + QLatin1Char('"');
    m_columnList = names.join(QStringLiteral(", "));
    // The 30 columns of tblDepot give 999 / 30 = 33 rows, 990 parameters. The column list must not
    // be empty, as it is the divisor.
    m_rowsPerStatement = qMax(1, kMaxParameters / m_columns);
    m_pending.reserve(size_t(m_rowsPerStatement * m_columns));
    // The next key as the table hands it out: above the highest ever given.
    m_nextKey = Scalar(h, QStringLiteral("SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = '%1'), 0), "
                                         "coalesce((SELECT max(rowid) FROM \"%1\"), 0)) + 1")
                              .arg(m_table));
}

Insert::~Insert()
{
    // Rows already complete are written; when an error is on its way out,
    // nothing more is, as the transaction is rolled back anyway.
    if (std::uncaught_exceptions() == 0) {
        // An exception leaving a destructor would end the program without a message, so the error
        // is printed and the exit code set here.
        try {
            flush();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "make_household_db: %s\n", e.what());
            std::exit(1);
        }
    }
    sqlite3_finalize(m_many);
    sqlite3_finalize(m_one);
}

Insert& Insert::add(Value value)
{
    // Checked before the value is stored, so a surplus value never shifts the rows behind it.
    if (m_bound == m_columns)
        throw std::runtime_error((m_table + QStringLiteral(": more values than columns")).toStdString());
    m_pending.push_back(std::move(value));
    ++m_bound;
    return *this;
}

Insert& Insert::text(const QString& value)
{
    return value.isNull() ? null() : add({Value::Text, 0, 0, value.toUtf8()});
}

Insert& Insert::text(const char* value)
{
    return value ? add({Value::Text, 0, 0, QByteArray(value)}) : null();
}

Insert& Insert::text(const QByteArray& utf8)
{
    return utf8.isNull() ? null() : add({Value::Text, 0, 0, utf8});
}

Insert& Insert::integer(qint64 value)
{
    return add({Value::Integer, value, 0, {}});
}

Insert& Insert::number(double value)
{
    return add({Value::Real, 0, value, {}});
}

Insert& Insert::date(const QDate& value)
{
    if (!value.isValid())
        return null();
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", value.year(), value.month(), value.day());
    return add({Value::Text, 0, 0, QByteArray(iso)});
}

Insert& Insert::yesNo(bool value)
{
    return integer(value ? -1 : 0);
}

Insert& Insert::null()
{
    return add({});
}

qint64 Insert::run()
{
    if (m_bound != m_columns)
        throw std::runtime_error(
            (m_table + QStringLiteral(": %1 of %2 values given").arg(m_bound).arg(m_columns)).toStdString());
    m_bound = 0;
    // m_nextKey is still the key of the row just closed, the last one of this batch; flush() runs
    // after the increment and therefore compares with m_nextKey - 1.
    if (m_pending.size() == size_t(m_rowsPerStatement * m_columns)) {
        if (!m_many)
            m_many = statement(m_rowsPerStatement);
        write(m_many, 0, m_rowsPerStatement);
        m_pending.clear();
        checkKeys(m_nextKey);
    }
    return m_nextKey++;
}

void Insert::flush()
{
    if (!m_one)
        m_one = statement(1);
    const size_t rows = m_pending.size() / size_t(m_columns);   // a row still being given is left out
    for (size_t r = 0; r < rows; ++r)
        write(m_one, r * size_t(m_columns), 1);
    // Leaves the values of an unfinished row at the front, where the next values join them.
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(rows * size_t(m_columns)));
    if (rows > 0)
        checkKeys(m_nextKey - 1);
}

void Insert::checkKeys(qint64 lastKey) const
{
    if (sqlite3_last_insert_rowid(m_h) != lastKey)
        throw std::runtime_error((m_table + QStringLiteral(": rows did not get the keys handed out")).toStdString());
}

sqlite3_stmt* Insert::statement(int rows)
{
    const QString one = QStringLiteral("(") + QStringList(m_columns, QStringLiteral("?")).join(QStringLiteral(", "))
        + QStringLiteral(")");
    // Two columns and two rows end in VALUES (?, ?), (?, ?).
    return Prepare(m_h, QStringLiteral("INSERT INTO \"%1\" (%2) VALUES %3")
                            .arg(m_table, m_columnList, QStringList(rows, one).join(QStringLiteral(", "))));
}

void Insert::write(sqlite3_stmt* st, size_t firstValue, int rows)
{
    const int count = rows * m_columns;
    for (int i = 0; i < count; ++i) {
        const Value& v = m_pending[firstValue + size_t(i)];
        int rc = SQLITE_OK;
        switch (v.kind) {
        case Value::Null: rc = sqlite3_bind_null(st, i + 1); break;
        case Value::Integer: rc = sqlite3_bind_int64(st, i + 1, v.integer); break;
        case Value::Real: rc = sqlite3_bind_double(st, i + 1, v.real); break;
        case Value::Text:
            // SQLITE_STATIC means SQLite keeps only the pointer. The bytes belong to m_pending,
            // which must not change until the step below is done; the next write binds every
            // parameter anew.
            rc = sqlite3_bind_text(st, i + 1, v.text.constData(), int(v.text.size()), SQLITE_STATIC);
            break;
        }
        if (rc != SQLITE_OK)
            RaiseSqlError(m_h, m_table);
    }
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        RaiseSqlError(m_h, m_table);
}
