#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/JournalFolding.h"
#include "platform/db/StoredValue.h"
#include "platform/db/ViewText.h"

#include "platform/db/Sql.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringDecoder>

#include <atomic>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace db::detail {
namespace {

#if defined(__GLIBC__)
// Key sets, sort buffers and pages of rows come and go by the megabyte with
// every query, sort and module switch. Left to itself the allocator hands
// each such block back to the system when it is freed and maps fresh pages
// for the next one, and every fresh page costs a fault (on some virtual
// machines about 10 microseconds: 25 ms for the buffers of one sort of
// 200,000 rows). Blocks up to 32 MB come from the heap instead, and up to
// 64 MB freed at its top stay for the next query. Memory at start is the
// same: what the start frees is little.
const bool freedMemoryKept = [] {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    return true;
}();
#endif

QHash<QString, std::weak_ptr<Connection>>& registry()
{
    static QHash<QString, std::weak_ptr<Connection>> r;
    return r;
}

int nextConnectionId()
{
    static std::atomic<int> n = 0;
    return ++n;
}

// A file being opened on another thread until the first Acquire of its
// path takes it. Only the thread that started it touches this.
struct Opening {
    QString path;
    std::shared_ptr<Connection> connection;
    std::exception_ptr failure;
    std::thread thread;
};

std::unique_ptr<Opening>& opening()
{
    static std::unique_ptr<Opening> o;
    return o;
}

QString afterColon(const QString& message)
{
    const int at = message.indexOf(QLatin1Char(':'));
    return at < 0 ? QString() : message.mid(at + 1).trimmed();
}

int syntaxNumber(const QString& sql, SqlContext context)
{
    if (context == SqlContext::Criteria)
        return err::SyntaxInExpression;
    const QString word = FirstKeyword(sql);
    if (word == QLatin1String("SELECT") || word == QLatin1String("WITH") || word == QLatin1String("PARAMETERS"))
        return err::SyntaxInSelect;
    if (word == QLatin1String("UPDATE"))
        return err::SyntaxInUpdate;
    if (word == QLatin1String("INSERT"))
        return err::SyntaxInInsert;
    return err::InvalidStatement;
}

// Why a file could not be opened or read at all. Reading a file in WAL
// mode needs the files kept beside it, so a read-only file or folder
// already refuses the first read.
AppError openError(int rc, const QString& path, const QString& message)
{
    const QString source = QStringLiteral("Velunda.Database");
    int number = err::FileErrorNumber(rc);
    if (number == err::ReadOnly)
        number = err::FolderReadOnly;
    else if (number == 0)
        number = err::NotADatabase;
    return err::Make(number, source, {path}, message);
}

} // namespace

Connection::~Connection()
{
    if (registered)
        registry().remove(path);
    journalFolding.reset();
    // Readers still being opened ahead: the rest are left unopened.
    m_sidesStop = true;
    takeSidesAhead();
    for (sqlite3* side : m_sides) {
        if (side)
            sqlite3_close_v2(side);
    }
    // Statements of this connection are all gone: every owner keeps the connection alive.
    if (qdb.isValid())
        qdb.close();
    qdb = QSqlDatabase();
    if (!qtName.isEmpty())
        QSqlDatabase::removeDatabase(qtName);
    if (ownsHandle && h)
        sqlite3_close_v2(h);
}

sqlite3* Connection::sideReader(size_t which)
{
    takeSidesAhead();
    while (m_sides.size() <= which)
        m_sides.push_back(openSideReader());
    return m_sides[which];
}

void Connection::openSideReadersAhead(size_t count)
{
    if (m_sidesOpening.joinable() || m_sides.size() >= count)
        return;
    const size_t from = m_sides.size();
    m_sidesStop = false;
    m_sidesOpening = std::thread([this, from, count] {
        for (size_t i = from; i < count && !m_sidesStop; ++i) {
            sqlite3* side = openSideReader();
            // The first statement reads the schema; done here, the first
            // read beside starts at once.
            if (side && sqlite3_exec(side, "SELECT 1 FROM sqlite_master LIMIT 0", nullptr, nullptr, nullptr) != SQLITE_OK) {
                sqlite3_close_v2(side);
                side = nullptr;
            }
            // The schema's pages are read; the parsed schema is what a read
            // beside needs, the pages can go until then.
            if (side)
                sqlite3_db_release_memory(side);
            m_sidesAhead.push_back(side);
        }
#if defined(__GLIBC__)
        // What reading the schemas freed goes back to the system instead of
        // staying in this thread's heap.
        malloc_trim(0);
#endif
    });
}

void Connection::takeSidesAhead()
{
    if (!m_sidesOpening.joinable())
        return;
    m_sidesOpening.join();
    // Every other use of m_sides waits here first: they follow on.
    for (sqlite3* side : std::exchange(m_sidesAhead, {}))
        m_sides.push_back(side);
}

sqlite3* Connection::openSideReader() const
{
    return db::OpenSideReader(path);
}

void Connection::record(const AppError& e)
{
    errors = {EngineError{e.number(), e.source(), e.description()}};
    if (!aside)
        SetEngineErrors(errors);
}

void Connection::warn(const QString& text)
{
    if (aside)
        heldWarnings.append(text);
    else
        qWarning("%s", qUtf8Printable(text));
}

void Connection::takeOver()
{
    aside = false;
    for (const QString& text : std::exchange(heldWarnings, {}))
        qWarning("%s", qUtf8Printable(text));
    if (!errors.isEmpty())
        SetEngineErrors(errors);
}

AppError Connection::error(int rc, SqlContext context, const QString& sqlText, const QString& shown) const
{
    const int extended = sqlite3_extended_errcode(h);
    const QString message = QString::fromUtf8(sqlite3_errmsg(h));
    const QString source = QStringLiteral("Velunda.Database");
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        switch (extended) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_ROWID:
            return err::Make(err::DuplicateKey, source, {}, message);
        case SQLITE_CONSTRAINT_NOTNULL: {
            QString field = afterColon(message);
            field = field.mid(field.lastIndexOf(QLatin1Char('.')) + 1);
            return err::Make(err::NotNull, source, {field});
        }
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return err::Make(FirstKeyword(sqlText) == QLatin1String("DELETE") ? 3200 : err::ForeignKey, source, {}, message);
        case SQLITE_CONSTRAINT_CHECK:
            return err::Make(err::ValidationRule, source, {}, message);
        default:
            return err::Make(err::EngineFailure, source, {}, message);
        }
    default:
        if (const int number = err::FileErrorNumber(rc))
            return err::Make(number, source, {path}, message);
        break;
    }
    if (message.startsWith(QLatin1String("no such table")))
        return err::Make(err::UnknownTable, source, {afterColon(message)}, message);
    if (message.startsWith(QLatin1String("no such column")))
        return err::Make(err::UnknownField, source, {afterColon(message)}, message);
    if (message.contains(QLatin1String("syntax error")) || message.startsWith(QLatin1String("incomplete input"))
        || message.startsWith(QLatin1String("unrecognized token")) || message.contains(QLatin1String("ambiguous column"))
        || message.startsWith(QLatin1String("no such function")) || message.startsWith(QLatin1String("wrong number of arguments"))
        || message.startsWith(QLatin1String("misuse of"))) {
        const int number = syntaxNumber(sqlText, context);
        return err::Make(number, source, {shown.isEmpty() ? sqlText.left(200) : shown}, message);
    }
    return err::Make(err::EngineFailure, source, {}, message);
}

void Connection::exec(const QString& sql)
{
    finishPendingReads();
    char* msg = nullptr;
    const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &msg);
    sqlite3_free(msg);
    if (rc != SQLITE_OK)
        throw error(rc, SqlContext::Statement, sql);
}

QString Connection::beginSavepoint(bool writing)
{
    const QString name = QStringLiteral("velunda_%1").arg(++savepointSerial);
    if (writing && savepointDepth == 0 && sqlite3_get_autocommit(h)) {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            exec(QStringLiteral("SAVEPOINT ") + name);
        } catch (...) {
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        writeBegun = name;
    } else {
        exec(QStringLiteral("SAVEPOINT ") + name);
    }
    ++savepointDepth;
    return name;
}

void Connection::releaseSavepoint(const QString& name)
{
    if (!writeBegun.isEmpty() && name == writeBegun) {
        // Commits the savepoint with the transaction it began; when the
        // commit fails, both stay open to be rolled back.
        exec(QStringLiteral("COMMIT"));
        writeBegun.clear();
    } else {
        exec(QStringLiteral("RELEASE ") + name);
    }
    --savepointDepth;
}

void Connection::rollbackSavepoint(const QString& name)
{
    ++rollbacks;
    finishPendingReads();
    if (!writeBegun.isEmpty() && name == writeBegun) {
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        writeBegun.clear();
    } else {
        sqlite3_exec(h, ("ROLLBACK TO " + name + "; RELEASE " + name).toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    --savepointDepth;
}

namespace {

// Opens the file.
std::shared_ptr<Connection> openFile(const QString& absolutePath)
{
    auto c = std::make_shared<Connection>();
    c->path = absolutePath;
    c->qtName = QStringLiteral("velunda-db-%1").arg(nextConnectionId());
    c->qdb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c->qtName);
    c->qdb.setDatabaseName(absolutePath);
    c->qdb.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!c->qdb.open())
        throw openError(c->qdb.lastError().nativeErrorCode().toInt(), absolutePath, c->qdb.lastError().text());
    c->h = *static_cast<sqlite3**>(c->qdb.driver()->handle().data());
    if (!c->h)
        throw err::Make(err::NotADatabase, QStringLiteral("Velunda.Database"), {absolutePath});
    sqlite3_busy_timeout(c->h, 5000);
    sqlite3_extended_result_codes(c->h, 1);
    return c;
}

// Reads the file's catalogue and sets the connection up for this program;
// on another thread too, with aside set: errors and warnings are then held
// until the connection is taken over.
void setUp(Connection* c)
{
    const QString& absolutePath = c->path;
    // A file that is no database shows itself at the first read.
    {
        sqlite3_stmt* probe = nullptr;
        int rc = sqlite3_prepare_v2(c->h, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(probe);
        sqlite3_finalize(probe);
        if (rc != SQLITE_ROW)
            throw openError(sqlite3_extended_errcode(c->h), absolutePath, QString::fromUtf8(sqlite3_errmsg(c->h)));
    }
    // A read-only file keeps its journal mode; that is not an error.
    sqlite3_exec(c->h, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(c->h, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    // Recordsets keep the rows they show in a cache of their own and the
    // system caches the file: a 256 KiB page cache instead of 2 MB keeps a
    // small file from being held in memory twice.
    sqlite3_exec(c->h, "PRAGMA cache_size=-256", nullptr, nullptr, nullptr);
    if (!db::sql::RegisterFunctions(c->h))
        throw err::Make(err::EngineFailure, QStringLiteral("Velunda.Database"), {}, QStringLiteral("functions"));
    // The file's views are portable; this connection reads them in German
    // order. Without that the file still opens, its views read as stored.
    try {
        RebuildGermanViews(*c);
    } catch (const AppError& e) {
        c->record(e);
        c->warn(QStringLiteral("German order of the views not set up: ") + e.description());
    }
}

} // namespace

std::shared_ptr<Connection> Acquire(const QString& absolutePath)
{
    if (auto existing = registry().value(absolutePath).lock())
        return existing;

    std::shared_ptr<Connection> c;
    if (opening() && opening()->path == absolutePath) {
        const std::unique_ptr<Opening> o = std::move(opening());
        o->thread.join();
        if (o->failure)
            std::rethrow_exception(o->failure);
        c = o->connection;
        c->takeOver();
    } else {
        c = openFile(absolutePath);
        setUp(c.get());
    }
    registry().insert(absolutePath, c);
    c->registered = true;
    c->journalFolding = std::make_unique<JournalFolding>(c->h, absolutePath);
    return c;
}

void OpenAhead(const QString& absolutePath)
{
    if (opening() || registry().value(absolutePath).lock())
        return;
    auto o = std::make_unique<Opening>();
    o->path = absolutePath;
    try {
        o->connection = openFile(absolutePath);
    } catch (const AppError&) {
        // Acquire meets and reports it again.
        return;
    }
    o->connection->aside = true;
    Connection* const c = o->connection.get();
    Opening* const started = o.get();
    o->thread = std::thread([c, started] {
        try {
            setUp(c);
        } catch (...) {
            started->failure = std::current_exception();
        }
#if defined(__GLIBC__)
        // The thread's own heap keeps what reading the catalogue freed
        // until another thread happens to use it: it goes back to the
        // system now.
        malloc_trim(0);
#endif
    });
    opening() = std::move(o);
}

void DropAhead(const QString& absolutePath)
{
    if (!opening() || opening()->path != absolutePath)
        return;
    const std::unique_ptr<Opening> o = std::move(opening());
    o->thread.join();
}

// --- Statement -------------------------------------------------------------

Statement::Statement(Connection& c, const QString& sql, SqlContext context, const QString& shown)
    : m_conn(&c), m_sql(sql), m_context(context), m_shown(shown)
{
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(c.h, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        AppError e = c.error(rc, context, sql, shown);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw e;
    }
    if (!m_stmt) // empty text
        throw err::Make(syntaxNumber(sql, context), QStringLiteral("Velunda.Database"), {shown.isEmpty() ? sql : shown});
    // Transaction control counts as read-only to the engine but may end
    // what a pending read sees just as a write does.
    m_settles = !sqlite3_stmt_readonly(m_stmt);
    if (!m_settles) {
        static const QStringList control = {QStringLiteral("BEGIN"), QStringLiteral("COMMIT"), QStringLiteral("END"),
                                            QStringLiteral("ROLLBACK"), QStringLiteral("SAVEPOINT"),
                                            QStringLiteral("RELEASE")};
        m_settles = control.contains(FirstKeyword(sql));
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& o) noexcept
    : m_conn(o.m_conn), m_stmt(o.m_stmt), m_sql(std::move(o.m_sql)), m_context(o.m_context), m_shown(std::move(o.m_shown)),
      m_settles(o.m_settles)
{
    o.m_stmt = nullptr;
}

Statement& Statement::operator=(Statement&& o) noexcept
{
    if (this != &o) {
        sqlite3_finalize(m_stmt);
        m_conn = o.m_conn;
        m_stmt = o.m_stmt;
        m_sql = std::move(o.m_sql);
        m_context = o.m_context;
        m_shown = std::move(o.m_shown);
        m_settles = o.m_settles;
        o.m_stmt = nullptr;
    }
    return *this;
}

void Statement::bind(int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(m_stmt, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int64(m_stmt, index, v.toBool() ? -1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        sqlite3_bind_int64(m_stmt, index, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(m_stmt, index, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob64(m_stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDate:
        sqlite3_bind_text(m_stmt, index, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1, SQLITE_TRANSIENT);
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        const QString text = dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                                      : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        sqlite3_bind_text(m_stmt, index, text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text64(m_stmt, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    }
}

void Statement::bindNamed(const ParamValues& values, int reservedTail, int reservedHead)
{
    const int count = sqlite3_bind_parameter_count(m_stmt) - reservedTail;
    int missing = 0;
    for (int i = 1 + reservedHead; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(m_stmt, i);
        if (!raw || raw[0] == '?') {
            ++missing;
            continue;
        }
        const QString name = QString::fromUtf8(raw + 1);
        bool found = false;
        for (const auto& [n, v] : values) {
            if (n.compare(name, Qt::CaseInsensitive) == 0) {
                bind(i, v);
                found = true;
                break;
            }
        }
        if (!found)
            ++missing;
    }
    if (missing > 0)
        throw err::Make(err::TooFewParameters, QStringLiteral("Velunda.Database"), {QString::number(missing)});
}

bool Statement::step()
{
    if (m_settles && !m_conn->pendingReads.empty())
        m_conn->finishPendingReads();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(m_stmt);
    throw m_conn->error(rc, m_context, m_sql, m_shown);
}

QVariant Statement::value(int col) const
{
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, col));
    case SQLITE_TEXT:
        return QVariant(text(col));
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(m_stmt, col);
        return QVariant(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(m_stmt, col)));
    }
    default:
        return QVariant();
    }
}

QString Statement::text(int col) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    return StoredText(p, sqlite3_column_bytes(m_stmt, col));
}

QString StoredTextWithMark(const char* utf8, qsizetype size)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8, size));
}

// --- SQL text helpers ------------------------------------------------------

QString StripStatementEnd(const QString& sql)
{
    int end = int(sql.size());
    while (end > 0 && (sql.at(end - 1).isSpace() || sql.at(end - 1) == QLatin1Char(';')))
        --end;
    return sql.left(end);
}

QString FirstKeyword(const QString& sql)
{
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace() || c == QLatin1Char('(')) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
        } else {
            break;
        }
    }
    int j = i;
    while (j < n && (sql.at(j).isLetter() || sql.at(j) == QLatin1Char('_')))
        ++j;
    return sql.mid(i, j - i).toUpper();
}

bool IsSelectText(const QString& sql)
{
    const QString w = FirstKeyword(sql);
    return w == QLatin1String("SELECT") || w == QLatin1String("WITH") || w == QLatin1String("VALUES");
}

QString Quote(const QString& identifier)
{
    return db::sql::QuoteIdentifier(identifier);
}

} // namespace db::detail

namespace db {

sqlite3* OpenSideReader(const QString& path)
{
    sqlite3* side = nullptr;
    const QByteArray file = path.toUtf8();
    if (file.isEmpty() || sqlite3_open_v2(file.constData(), &side, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(side);
        return nullptr;
    }
    sqlite3_busy_timeout(side, 5000);
    sqlite3_extended_result_codes(side, 1);
    // It reads a table once through: a small page cache, as here.
    sqlite3_exec(side, "PRAGMA cache_size=-512", nullptr, nullptr, nullptr);
    // One thread at a time uses it (no locking on each call); it reads the
    // same statements as this connection does: same functions and text
    // order.
    if (!db::sql::RegisterFunctions(side)) {
        sqlite3_close_v2(side);
        return nullptr;
    }
    return side;
}

} // namespace db
