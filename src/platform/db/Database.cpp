/*
 * Turns calls on a Database handle into work on the connection shared by handles of the same path.
 * Work that can fail runs inside WithDb, which checks the handle, records a raised error on the
 * connection and clears the error list after success. Source text is tried as a saved query, then
 * as a table or view, then as SQL. Saved queries are cached in DatabaseState, so parameter values
 * set through a QueryDef reach a later run by name. Opening and creating check the path before
 * Acquire is called and report failures to the engine-wide list.
 */
#include "platform/db/Database.h"

#include "platform/db/DatabaseState.h"
#include "platform/db/RecordsetImpl.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <type_traits>

namespace db {

using namespace detail;

namespace {

const QString kSource = QStringLiteral("Velunda.Database");

// The two checks stand outside Guarded because a null or closed handle has no connection whose
// error list could take the error.
template <class F>
auto WithDb(const std::shared_ptr<DatabaseState>& p, F&& f)
{
    if (!p)
        throw err::Make(91, kSource);
    if (p->closed)
        throw err::Make(err::ObjectInvalid, kSource);
    DatabaseState& s = *p;
    // A void result cannot be kept in a variable, hence two branches. In both, the list is cleared
    // only once f has returned: when f throws, the clearing is skipped and the recorded error
    // stays for Errors().
    if constexpr (std::is_void_v<decltype(f(s))>) {
        Guarded(s.conn.get(), [&] { f(s); });
        s.conn->clearErrors();
    } else {
        auto result = Guarded(s.conn.get(), [&] { return f(s); });
        s.conn->clearErrors();
        return result;
    }
}

// Path under which a file is shared: canonical folder plus file name.
QString sharedPath(const QFileInfo& fi)
{
    // Only the folder is made canonical, since the file need not exist yet when CreateDatabase
    // asks. Two spellings of a folder, such as one through a symbolic link, thus give the same key
    // for Acquire. The folder must exist, or canonicalPath returns an empty string.
    return QDir(fi.absolutePath()).canonicalPath() + QLatin1Char('/') + fi.fileName();
}

[[noreturn]] void failOpen(const AppError& e)
{
    SetEngineErrors({EngineError{e.number(), e.source(), e.description()}});
    throw e;
}

// SQL from elsewhere may write a parameter the saved queries declare as
// [Name]; such a name becomes :Name so that it is bound, not read as a column.
QString knownParametersBound(Connection& c, const QString& sql)
{
    // Text without a bracket cannot hold such a name, so the lookup of known parameter types is
    // spared.
    if (!sql.contains(QLatin1Char('[')))
        return sql;
    return BracketsToParameters(sql, KnownParameterTypes(c).keys());
}

// Action statements are not recognised here. UPDATE T SET A = 1 gives false and is taken as SQL
// later because it contains white space.
bool isSqlText(const QString& text)
{
    const QString kw = FirstKeyword(text);
    return kw == QLatin1String("SELECT") || kw == QLatin1String("WITH") || kw == QLatin1String("VALUES")
        || kw == QLatin1String("PARAMETERS");
}

} // namespace

// --- shared state ----------------------------------------------------------

namespace detail {

Connection& DatabaseState::connection() const
{
    return *conn;
}

// The pointer is borrowed: it stays valid only while the state or another owner holds the
// connection.
Connection* LiveConnection(const std::shared_ptr<DatabaseState>& db)
{
    if (!db)
        throw err::Make(91, kSource);
    if (db->closed || !db->conn)
        throw err::Make(err::ObjectInvalid, kSource);
    return db->conn.get();
}

std::shared_ptr<QueryState> SavedQuery(DatabaseState& s, const QString& name)
{
    const auto entry = FindQuery(*s.conn, name);
    if (!entry)
        return nullptr;
    // The key comes from the stored name, so different spellings of a name reach one shared state.
    // A first lookup inserts an empty entry, which is filled at once.
    auto& state = s.queries[entry->name.toLower()];
    if (!state) {
        state = std::make_shared<QueryState>();
        state->conn = s.conn;
    }
    // The definition is copied from the catalogue on each lookup, so a changed query is picked up
    // even when its state was cached. rebuildParams keeps the values already set.
    state->name = entry->name;
    state->sql = entry->sql;
    state->parameters = entry->parameters;
    state->mainTable = entry->mainTable;
    state->columnTypes = entry->columnTypes;
    state->rebuildParams({});
    return state;
}

Recordset OpenQueryState(QueryState& q, int type, int options);
void ExecuteQueryState(QueryState& q, int options);

} // namespace detail

// Makes the same checks as WithDb for calls that only read state and leave the error list as it
// is.
detail::DatabaseState& Database::state() const
{
    if (!m_state)
        throw err::Make(91, kSource);
    if (m_state->closed)
        throw err::Make(err::ObjectInvalid, kSource);
    return *m_state;
}

QString Database::Name() const
{
    return state().conn->path;
}

Recordset Database::OpenRecordset(const QString& source, int type, int options) const
{
    return WithDb(m_state, [&](DatabaseState& s) {
        const QString text = source.trimmed();
        // Names are looked up even when they contain blanks, so a table called Order Items is
        // found before the text is taken as SQL.
        if (!isSqlText(text)) {
            if (auto q = SavedQuery(s, text))
                return OpenQueryState(*q, type, options);
            const QString table = StoredTableName(*s.conn, text, true);
            if (!table.isEmpty()) {
                SourceDef def;
                def.name = table;
                def.sql = QStringLiteral("SELECT * FROM ") + Quote(table);
                // A table type (1) becomes a dynaset (2); other types, such as a snapshot (4),
                // pass unchanged.
                def.type = type == dbOpenTable ? int(dbOpenDynaset) : type;
                def.options = options;
                return MakeRecordset(OpenCursor(s.conn, def));
            }
            // A single word that names neither a query nor a table cannot be a statement, so the
            // caller gets the unknown name instead of a syntax error.
            if (!text.contains(QRegularExpression(QStringLiteral("\\s"))))
                throw err::Make(err::UnknownTable, kSource, {text});
        }
        QList<ParamDecl> decls;
        SourceDef def;
        def.name = text;
        // Parameters declared in the text itself are converted first, then names known from the
        // saved queries.
        def.sql = StripStatementEnd(knownParametersBound(*s.conn, NormaliseQuerySql(text, decls)));
        def.type = type == dbOpenTable ? int(dbOpenDynaset) : type;
        def.options = options;
        return MakeRecordset(OpenCursor(s.conn, def));
    });
}

void Database::Execute(const QString& nameOrSql, int options) const
{
    WithDb(m_state, [&](DatabaseState& s) {
        const QString text = nameOrSql.trimmed();
        // Only text without white space is looked up as a saved query; anything longer goes
        // straight to ExecuteSql.
        if (!isSqlText(text) && !text.contains(QRegularExpression(QStringLiteral("\\s")))) {
            if (auto q = SavedQuery(s, text)) {
                ExecuteQueryState(*q, options);
                s.recordsAffected = q->recordsAffected;
                return;
            }
        }
        QList<ParamDecl> decls;
        // SQL text runs with an empty value list, unlike a saved query, whose state carries its
        // values. The count is assigned only after success, so a failing call leaves the previous
        // one.
        s.recordsAffected = ExecuteSql(*s.conn, knownParametersBound(*s.conn, NormaliseQuerySql(text, decls)), {}, options);
    });
}

qint64 Database::RecordsAffected() const
{
    return state().recordsAffected;
}

QueryDefList Database::QueryDefs() const
{
    return WithDb(m_state, [&](DatabaseState&) { return QueryDefList(m_state); });
}

QueryDef Database::QueryDefs(const QString& name) const
{
    return WithDb(m_state, [&](DatabaseState& s) {
        auto q = SavedQuery(s, name);
        if (!q)
            throw err::Make(err::ItemNotFound, kSource);
        return QueryDef(q);
    });
}

std::optional<QueryDef> Database::FindQueryDef(const QString& name) const
{
    // The return type is spelled out because the two returns, nullopt and a QueryDef, would not
    // deduce to one type.
    return WithDb(m_state, [&](DatabaseState& s) -> std::optional<QueryDef> {
        auto q = SavedQuery(s, name);
        if (!q)
            return std::nullopt;
        return QueryDef(q);
    });
}

QueryDef Database::CreateQueryDef(const QString& name, const QString& sql) const
{
    return WithDb(m_state, [&](DatabaseState& s) {
        QList<ParamDecl> decls;
        const QString normalised = NormaliseQuerySql(sql, decls);
        if (name.isEmpty()) {
            // A temporary query is not put in the cache. It lives as long as its handles do and
            // holds the connection itself.
            auto q = std::make_shared<QueryState>();
            q->conn = s.conn;
            q->sql = knownParametersBound(*s.conn, normalised);
            q->parameters = FormatDeclarations(decls);
            // The saved queries' parameter types are read only where the
            // text uses a parameter it does not declare.
            q->rebuildParams({});
            return QueryDef(q);
        }
        // Saved queries and tables share one set of names, since OpenRecordset accepts either by
        // name.
        if (FindQuery(*s.conn, name) || !StoredTableName(*s.conn, name, false).isEmpty())
            throw err::Make(err::ObjectExists, kSource, {name});
        WriteQuery(*s.conn, CatalogEntry{name, normalised, FormatDeclarations(decls), {}, {}});
        // Reading the entry back puts it in the cache, so this handle shares its parameter values
        // with later lookups.
        return QueryDef(SavedQuery(s, name));
    });
}

void Database::BeginTrans() const
{
    // The stack of savepoint names belongs to the connection, so handles on the same file share
    // one nesting. After two BeginTrans calls, Rollback undoes the inner level and a following
    // CommitTrans releases the outer one.
    WithDb(m_state, [](DatabaseState& s) { s.conn->userTransactions << s.conn->beginSavepoint(); });
}

void Database::CommitTrans() const
{
    WithDb(m_state, [](DatabaseState& s) {
        if (s.conn->userTransactions.isEmpty())
            throw err::Make(err::NoTransaction, kSource);
        s.conn->releaseSavepoint(s.conn->userTransactions.takeLast());
    });
}

void Database::Rollback() const
{
    WithDb(m_state, [](DatabaseState& s) {
        if (s.conn->userTransactions.isEmpty())
            throw err::Make(err::NoTransaction, kSource);
        s.conn->rollbackSavepoint(s.conn->userTransactions.takeLast());
    });
}

void Database::Close()
{
    if (!m_state || m_state->closed)
        return;
    // Copies of this handle share the state and are closed with it; a handle from another
    // OpenDatabase call has its own. The cached queries hold the connection too, so they must go
    // as well before it can be freed.
    m_state->closed = true;
    m_state->queries.clear();
    m_state->conn.reset();
}

QList<EngineError> Database::Errors() const
{
    if (!m_state || m_state->closed)
        return {};
    return m_state->conn->errors;
}

sqlite3* Database::handle() const
{
    // Whoever takes the bare handle may write through it.
    Connection& c = *state().conn;
    // Rows of a keyset still being read would otherwise reflect those writes. This covers the
    // reads pending at the moment of the call.
    c.finishPendingReads();
    return c.h;
}

// --- opening and creating --------------------------------------------------

Database OpenDatabase(const QString& path)
{
    try {
        const QFileInfo fi(path);
        if (path.trimmed().isEmpty())
            throw err::Make(err::FileNotFound, kSource, {path});
        // The folder is tested before the file, so that a missing folder is reported as such and
        // not as a missing file.
        if (!fi.absoluteDir().exists())
            throw err::Make(err::InvalidPath, kSource, {path});
        if (!fi.exists())
            throw err::Make(err::FileNotFound, kSource, {path});
        // SQLite takes an empty file for a new database, so it is refused here. With a -wal file
        // beside it, the committed content may still be waiting there, and the file is accepted.
        if (fi.isDir() || (fi.size() == 0 && !QFileInfo::exists(fi.absoluteFilePath() + QStringLiteral("-wal"))))
            throw err::Make(err::NotADatabase, kSource, {path});
        auto s = std::make_shared<DatabaseState>();
        s->conn = Acquire(sharedPath(fi));
        return Database(s);
    } catch (const AppError& e) {
        failOpen(e);
    }
}

OpeningAhead::OpeningAhead(const QString& path)
{
    const QFileInfo fi(path);
    if (path.trimmed().isEmpty() || !fi.isFile() || fi.size() == 0)
        return;
    // This must be the same key that OpenDatabase passes to Acquire, or the opening would not be
    // found.
    m_path = sharedPath(fi);
    OpenAhead(m_path);
}

OpeningAhead::~OpeningAhead()
{
    if (!m_path.isEmpty())
        DropAhead(m_path);
}

Database CreateDatabase(const QString& path)
{
    try {
        const QFileInfo fi(path);
        if (path.trimmed().isEmpty() || !fi.absoluteDir().exists())
            throw err::Make(err::InvalidPath, kSource, {path});
        // An existing file is refused before Acquire, which would otherwise open it and let the
        // catalogue be added to it.
        if (fi.exists())
            throw err::Make(err::DatabaseExists, kSource, {path});
        auto s = std::make_shared<DatabaseState>();
        s->conn = Acquire(sharedPath(fi));
        EnsureCatalogue(*s->conn);
        return Database(s);
    } catch (const AppError& e) {
        failOpen(e);
    }
}

Database CreateDatabase(const QString& path, const QString& /*locale*/, int /*options*/)
{
    return CreateDatabase(path);
}

} // namespace db
