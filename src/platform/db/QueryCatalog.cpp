/*
 * Keeps the saved queries in a catalogue table, mirrors those that can be views as views of the
 * file, and executes SQL text. WriteQuery and RemoveQuery change a query's row and its view
 * together under one savepoint. ExecuteSql first offers the text to RunWithOutsideTables;
 * otherwise it splits the text and sends each statement through runOne to runStatement. A view
 * exists in two forms, the portable one in the file and a German one on the connection, and the
 * code that makes or drops views keeps the two in step.
 */
#include "platform/db/DatabaseState.h"
#include "platform/db/DbOptions.h"
#include "platform/db/OutsideTables.h"
#include "platform/db/QueryDef.h"
#include "platform/db/ViewText.h"

#include "platform/db/SqlTokens.h"

#include <QRegularExpression>

namespace db::detail {
namespace {

const QString kSource = QStringLiteral("Velunda.QueryDef");

QString catalogue()
{
    return Quote(QString::fromLatin1(kQueryCatalogue));
}

CatalogEntry readEntry(const Statement& st)
{
    // Relies on the column order of the SELECT in FindQuery.
    return CatalogEntry{st.text(0), st.text(1), st.text(2), st.text(3), st.text(4)};
}

bool hasParameters(const CatalogEntry& e)
{
    return !ParameterNames(e.sql).isEmpty();
}

void dropView(Connection& c, const QString& name)
{
    DropGermanView(c, name);
    const QString stored = StoredTableName(c, name, true);
    if (stored.isEmpty())
        return;
    // The name may belong to a table, which must not be dropped, so the type is checked first.
    Statement kind(c, QStringLiteral("SELECT type FROM sqlite_master WHERE name = ?1"));
    kind.bind(1, stored);
    if (kind.step() && kind.text(0) == QLatin1String("view")) {
        // A statement still standing on a row of sqlite_master would make SQLite refuse the DROP.
        kind.reset();
        c.exec(QStringLiteral("DROP VIEW main.") + Quote(stored));
    }
}

void createView(Connection& c, const CatalogEntry& e)
{
    // SQLite allows no parameters in a view, so such a query lives in the catalogue alone, as does
    // one whose name a table already has. An existing view also stops this, so WriteQuery drops
    // the old one first.
    if (!IsSelectText(e.sql) || hasParameters(e) || !StoredTableName(c, e.name, true).isEmpty())
        return;
    // The file holds the portable form; the connection reads the German one.
    c.exec(QStringLiteral("CREATE VIEW ") + Quote(e.name) + QStringLiteral(" AS ")
           + PortableViewText(StripStatementEnd(e.sql)));
    AddGermanView(c, e.name);
}

// Rewrites "INSERT"/"UPDATE" at the start to skip refused rows.
QString orIgnore(const QString& sql)
{
    // "UPDATE t SET a = 1" becomes "UPDATE OR IGNORE t SET a = 1". Any other kind of statement,
    // such as DELETE, yields an empty string, which tells runStatement that there is nothing to
    // retry.
    static const QRegularExpression re(QStringLiteral("^(\\s*)(INSERT|UPDATE)(\\s+)(?!OR\\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    const auto m = re.match(out);
    if (!m.hasMatch())
        return {};
    out.insert(m.capturedEnd(2), QStringLiteral(" OR IGNORE"));
    return out;
}

qint64 runStatement(Connection& c, const QString& sql, const ParamValues& params, int options)
{
    Statement st(c, sql);
    // A SELECT is refused before it runs, since its rows would have nowhere to go.
    if (sqlite3_stmt_readonly(st.get()) && st.columnCount() > 0 && IsSelectText(sql))
        throw err::Make(err::SelectNotExecutable, QStringLiteral("Velunda.Database"));
    st.bindNamed(params);
    try {
        while (st.step()) {
        }
    } catch (const AppError&) {
        // The low byte of an extended code is the primary one: SQLITE_CONSTRAINT_UNIQUE is 2067,
        // and 2067 & 0xff is 19, SQLITE_CONSTRAINT. Foreign keys are left out because OR IGNORE
        // does not skip rows that break them.
        const int rc = sqlite3_extended_errcode(c.h);
        const bool refusedRow = (rc & 0xff) == SQLITE_CONSTRAINT && rc != SQLITE_CONSTRAINT_FOREIGNKEY;
        const QString retry = (options & dbFailOnError) || !refusedRow ? QString() : orIgnore(sql);
        if (retry.isEmpty())
            throw;
        // SQLite by default undoes what the failed statement had changed, so the retry starts from
        // the beginning. dbFailOnError is added so that a second failure is thrown instead of
        // retried again.
        return runStatement(c, retry, params, options | dbFailOnError);
    }
    // Counts the rows changed directly, without those changed by triggers or foreign key actions.
    return sqlite3_changes64(c.h);
}

enum class ViewChange { None, Create, Drop };

// Whether the statement makes a view of the file or drops a view.
ViewChange viewChange(const QString& sql)
{
    // Points into tokens, which must therefore outlive it. The first two words decide: "CREATE
    // VIEW v" gives Create, while "CREATE TEMP VIEW v" gives None.
    QList<const sql::tokens::Token*> words;
    const std::vector<sql::tokens::Token> tokens = sql::tokens::Lex(sql, sql::tokens::Dialect::Database);
    for (const auto& t : tokens) {
        if (t.kind == sql::tokens::Kind::Space || t.kind == sql::tokens::Kind::Comment)
            continue;
        words.append(&t);
        if (words.size() == 2)
            break;
    }
    if (words.size() < 2)
        return ViewChange::None;
    if (sql::tokens::IsWord(*words[0], "CREATE") && sql::tokens::IsWord(*words[1], "VIEW"))
        return ViewChange::Create;
    if (sql::tokens::IsWord(*words[0], "DROP") && sql::tokens::IsWord(*words[1], "VIEW"))
        return ViewChange::Drop;
    return ViewChange::None;
}

// A view made by a statement is stored in its portable form, and the
// connection's German views follow every view made or dropped (a plain
// "DROP VIEW" would otherwise drop the German view instead of the file's).
qint64 runOne(Connection& c, const QString& sql, const ParamValues& params, int options)
{
    const ViewChange change = viewChange(sql);
    if (change == ViewChange::None)
        return runStatement(c, sql, params, options);
    DropGermanViews(c);
    qint64 n = 0;
    try {
        n = runStatement(c, change == ViewChange::Create ? PortableViewText(sql) : sql, params, options);
    } catch (...) {
        // The German views were all dropped above, so they must come back on failure too, or the
        // connection would go on without them.
        RebuildGermanViews(c);
        throw;
    }
    RebuildGermanViews(c);
    return n;
}

// Splits SQL text into its statements, as the database parses them.
QStringList splitStatements(Connection& c, const QString& sql)
{
    QStringList out;
    // SQLite reports the end of each statement as a pointer into the UTF-8 text, so the splitting
    // works on these bytes and not on the QString.
    const QByteArray utf8 = sql.toUtf8();
    const char* p = utf8.constData();
    const char* end = p + utf8.size();
    while (p < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = end;
        const int rc = sqlite3_prepare_v2(c.h, p, int(end - p), &stmt, &tail);
        if (rc != SQLITE_OK) {
            AppError e = c.error(rc, SqlContext::Statement, QString::fromUtf8(p, int(end - p)));
            sqlite3_finalize(stmt);
            throw e;
        }
        // Blank text or a lone comment prepares without error but gives no statement, so it is
        // left out of the list.
        if (stmt)
            out << QString::fromUtf8(p, int(tail - p)).trimmed();
        sqlite3_finalize(stmt);
        // Without progress the loop would never end.
        if (tail <= p)
            break;
        p = tail;
    }
    return out;
}

} // namespace

bool CatalogueExists(Connection& c)
{
    return !StoredTableName(c, QString::fromLatin1(kQueryCatalogue), false).isEmpty();
}

void EnsureCatalogue(Connection& c)
{
    // The key ignores ASCII case, so Sales and sales cannot both be stored.
    c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + catalogue()
           + QStringLiteral(" (Name TEXT(64) NOT NULL PRIMARY KEY COLLATE NOCASE, SQL MEMO TEXT NOT NULL DEFAULT '', "
                            "Parameters MEMO TEXT NOT NULL DEFAULT '', MainTable TEXT(64) NOT NULL DEFAULT '', "
                            "ColumnTypes MEMO TEXT NOT NULL DEFAULT '')"));
}

std::optional<CatalogEntry> FindQuery(Connection& c, const QString& name)
{
    // Preparing the SELECT below would fail in a file that has no catalogue yet.
    if (name.isEmpty() || !CatalogueExists(c))
        return std::nullopt;
    Statement st(c, QStringLiteral("SELECT Name, SQL, ifnull(Parameters,''), ifnull(MainTable,''), ifnull(ColumnTypes,'') FROM ")
                        + catalogue() + QStringLiteral(" WHERE Name = ?1 COLLATE NOCASE"));
    st.bind(1, name);
    if (!st.step())
        return std::nullopt;
    return readEntry(st);
}

QStringList QueryNames(Connection& c)
{
    QStringList names;
    if (!CatalogueExists(c))
        return names;
    Statement st(c, QStringLiteral("SELECT Name FROM ") + catalogue());
    while (st.step())
        names << st.text(0);
    // Qt's comparison also ignores the case of letters such as Ä, which SQLite's NOCASE does not.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

void WriteQuery(Connection& c, const CatalogEntry& e, const QString& previousName)
{
    const QString sp = c.beginSavepoint();
    try {
        EnsureCatalogue(c);
        // On a rename from A to B, the row and view of A go and B is inserted. If B is already
        // another query, the primary key refuses the row and the rollback brings A back.
        const QString old = previousName.isEmpty() ? e.name : previousName;
        dropView(c, old);
        Statement del(c, QStringLiteral("DELETE FROM ") + catalogue() + QStringLiteral(" WHERE Name = ?1 COLLATE NOCASE"));
        del.bind(1, old);
        del.step();
        Statement ins(c, QStringLiteral("INSERT INTO ") + catalogue()
                             + QStringLiteral(" (Name, SQL, Parameters, MainTable, ColumnTypes) VALUES (?1, ?2, ?3, ?4, ?5)"));
        ins.bind(1, e.name);
        ins.bind(2, e.sql);
        ins.bind(3, e.parameters);
        ins.bind(4, e.mainTable);
        ins.bind(5, e.columnTypes);
        ins.step();
        // Empty SQL is stored without a check or a view. For other text a failure here also undoes
        // the row just inserted.
        if (!StripStatementEnd(e.sql).isEmpty()) {
            Statement check(c, StripStatementEnd(e.sql));   // refuses SQL that does not parse
            createView(c, e);
        }
        c.releaseSavepoint(sp);
    } catch (...) {
        c.rollbackSavepoint(sp);
        throw;
    }
}

void RemoveQuery(Connection& c, const QString& name)
{
    const QString sp = c.beginSavepoint();
    try {
        // A name that is not in the catalogue is no error here; the DELETE then simply matches no
        // row.
        dropView(c, name);
        Statement del(c, QStringLiteral("DELETE FROM ") + catalogue() + QStringLiteral(" WHERE Name = ?1 COLLATE NOCASE"));
        del.bind(1, name);
        del.step();
        c.releaseSavepoint(sp);
    } catch (...) {
        c.rollbackSavepoint(sp);
        throw;
    }
}

QHash<QString, FieldType> KnownParameterTypes(Connection& c)
{
    QHash<QString, FieldType> known;
    if (!CatalogueExists(c))
        return known;
    Statement st(c, QStringLiteral("SELECT Parameters FROM ") + catalogue() + QStringLiteral(" WHERE Parameters <> ''"));
    while (st.step()) {
        // Keys are lower case, so a lookup must lower its name too. When two queries declare the
        // same parameter, the one read later wins.
        for (const ParamDecl& d : ParseDeclarations(st.text(0)))
            known.insert(d.name.toLower(), d.type);
    }
    return known;
}

QString NormaliseQuerySql(const QString& sql, QList<ParamDecl>& decls)
{
    QString text = sql;
    const QList<ParamDecl> clause = TakeParametersClause(text);
    for (const ParamDecl& d : clause) {
        // Declarations passed in take precedence: if decls has p as a number and the clause
        // declares p as text, p stays a number. Names new in the clause are appended, so the
        // caller gets the merged list back.
        auto same = [&](const ParamDecl& x) { return x.name.compare(d.name, Qt::CaseInsensitive) == 0; };
        if (std::none_of(decls.begin(), decls.end(), same))
            decls.append(d);
    }
    QStringList names;
    for (const ParamDecl& d : decls)
        names << d.name;
    return BracketsToParameters(text, names);
}

qint64 ExecuteSql(Connection& c, const QString& sql, const ParamValues& params, int options)
{
    qint64 outside = 0;
    const auto runHere = [&](const QString& one) { return runOne(c, one, params, options); };
    // The end of the statement is stripped first because RunWithOutsideTables turns down any text
    // with a semicolon between its items.
    if (RunWithOutsideTables(c, StripStatementEnd(sql), runHere, outside))
        return outside;
    const QStringList statements = splitStatements(c, sql);
    if (statements.isEmpty())
        throw err::Make(err::InvalidStatement, QStringLiteral("Velunda.Database"));
    if (statements.size() == 1)
        return runOne(c, statements.first(), params, options);
    // Several statements succeed or fail together, and their counts are added: 3 rows and then 2
    // give 5.
    const QString sp = c.beginSavepoint();
    try {
        qint64 total = 0;
        for (const QString& one : statements)
            total += runOne(c, one, params, options);
        c.releaseSavepoint(sp);
        return total;
    } catch (...) {
        c.rollbackSavepoint(sp);
        throw;
    }
}

QString StoredTableName(Connection& c, const QString& name, bool viewsToo)
{
    // Returns the name as it is stored, whatever the case of the one asked for, or an empty string
    // when there is none.
    Statement st(c, viewsToo ? QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE")
                             : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    st.bind(1, name);
    return st.step() ? st.text(0) : QString();
}

} // namespace db::detail
