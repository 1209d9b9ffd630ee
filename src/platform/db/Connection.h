#pragma once
// One open database file shared by every handle on the same path, and the
// helpers that run statements on it through the SQLite C API.

#include "platform/db/EngineErrors.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace db::detail {

class JournalFolding;

void SetEngineErrors(const QList<EngineError>& errors);

// What a failing statement was doing, to choose the error number.
enum class SqlContext { Statement, Criteria, Write };

// A statement left open on a connection and read on when its rows are
// needed (a keyset's keys). It is read to its end before the connection
// writes or controls a transaction, so it keeps giving the rows as they
// were when it started.
class PendingRead {
public:
    virtual void finishRead() = 0;   // reads the rest and leaves the list

protected:
    ~PendingRead() = default;
};

struct Connection {
    QString path;
    QString qtName;
    QSqlDatabase qdb;
    sqlite3* h = nullptr;
    int savepointDepth = 0;
    quint64 savepointSerial = 0;
    quint64 rollbacks = 0;
    QStringList userTransactions;       // savepoints of BeginTrans, innermost last
    QString writeBegun;                 // the savepoint that began a write transaction
    QList<EngineError> errors;
    std::vector<PendingRead*> pendingReads;
    bool registered = false;            // in the table of open files
    bool aside = false;                 // being opened on another thread
    bool ownsHandle = false;            // h is a reader of its own, closed with this
    QStringList heldWarnings;           // said while aside

    ~Connection();

    // A second connection to the same file that only reads, for a read
    // done in another thread beside this connection's own work. Opened
    // when first asked for and kept; nullptr when the file cannot be
    // opened that way. It sees what is committed, never this connection's
    // open transaction: callers check that there is none. One thread at a
    // time uses it. Several (which = 0, 1, ...) let a read be split among
    // threads.
    sqlite3* sideReader(size_t which = 0);
    // Opens the side readers up to count on another thread, each with the
    // file's schema read, so that the first read beside finds them ready
    // instead of opening them on the caller's thread. Returns at once; a
    // later sideReader waits for them. Nothing is done while readers are
    // still being opened or when count are open already.
    void openSideReadersAhead(size_t count);

    // Every pending read finished; called before anything may change the data.
    void finishPendingReads()
    {
        while (!pendingReads.empty())
            pendingReads.back()->finishRead();
    }

    // Changes whenever data may differ from what a cache read before.
    quint64 stamp() const { return quint64(sqlite3_total_changes64(h)) + (rollbacks << 40); }

    void record(const AppError& e);
    void clearErrors() { errors.clear(); }
    // A warning about the connection, held while it is opened aside.
    void warn(const QString& text);
    // Taken by the thread that opened it aside: held errors and warnings are said.
    void takeOver();

    // The error for the connection's last failure.
    AppError error(int rc, SqlContext context, const QString& sqlText, const QString& shown = {}) const;

    // Runs SQL without rows or parameters (pragmas, transaction control).
    void exec(const QString& sql);

    // writing: when no transaction is open, the savepoint opens one that
    // holds the write lock from its start (waiting the busy time for it);
    // releasing that savepoint commits it, rolling it back ends it.
    QString beginSavepoint(bool writing = false);
    void releaseSavepoint(const QString& name);
    void rollbackSavepoint(const QString& name);

private:
    sqlite3* openSideReader() const;
    void takeSidesAhead();
    std::vector<sqlite3*> m_sides;     // nullptr where opening failed
    // Readers being opened ahead: only that thread touches m_sidesAhead
    // until it is joined.
    std::thread m_sidesOpening;
    std::vector<sqlite3*> m_sidesAhead;
    std::atomic<bool> m_sidesStop{false};

public:
    // Keeps the file itself up to date with what is committed; set when
    // the connection is first taken for use.
    std::unique_ptr<JournalFolding> journalFolding;
};

// The shared connection for a path (opened on first use, or taken from an
// opening started ahead for it).
std::shared_ptr<Connection> Acquire(const QString& absolutePath);

// Starts opening the file on another thread; the first Acquire of the path
// waits for it and takes the connection, or raises what opening it met.
// One opening at a time; nothing is started while another is pending or
// the file is open already.
void OpenAhead(const QString& absolutePath);
// Waits for an opening of the path nobody took and closes it again.
void DropAhead(const QString& absolutePath);

// Runs f and records an AppError it raises in the connection's error list.
template <class F>
decltype(auto) Guarded(Connection* c, F&& f)
{
    try {
        return f();
    } catch (const AppError& e) {
        if (c)
            c->record(e);
        throw;
    }
}

using ParamValues = QList<QPair<QString, QVariant>>;

// A prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement() = default;
    Statement(Connection& c, const QString& sql, SqlContext context = SqlContext::Statement, const QString& shown = {});
    ~Statement();
    Statement(Statement&& o) noexcept;
    Statement& operator=(Statement&& o) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isNull() const { return !m_stmt; }
    sqlite3_stmt* get() const { return m_stmt; }
    const QString& sql() const { return m_sql; }

    void bind(int index, const QVariant& value);
    void bindInt(int index, qint64 value) { sqlite3_bind_int64(m_stmt, index, value); }
    void bindNull(int index) { sqlite3_bind_null(m_stmt, index); }
    // Binds every :Name of the statement from values; 3061 when one is
    // missing. The first reservedHead and the last reservedTail parameters
    // are left to the caller.
    void bindNamed(const ParamValues& values, int reservedTail = 0, int reservedHead = 0);

    bool step();                     // true: a row is ready; raises on failure
    void reset() { sqlite3_reset(m_stmt); }
    int columnCount() const { return sqlite3_column_count(m_stmt); }
    qint64 int64(int col) const { return sqlite3_column_int64(m_stmt, col); }
    QVariant value(int col) const;   // the stored value as it is
    QString text(int col) const;

private:
    Connection* m_conn = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    SqlContext m_context = SqlContext::Statement;
    QString m_shown;
    bool m_settles = false;          // writes or controls a transaction
};

// SQL text helpers shared by the implementation.
QString StripStatementEnd(const QString& sql);        // trailing blanks and ";" removed
QString FirstKeyword(const QString& sql);             // upper-cased first word
bool IsSelectText(const QString& sql);
QString Quote(const QString& identifier);

} // namespace db::detail
