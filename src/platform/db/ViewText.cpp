/*
 * Rewrites view definitions between the German collation and its marked built-in form, and keeps a
 * connection's temporary views in step with the views stored in main. Both rewrites walk the
 * lexer's tokens and copy everything but the collation they replace. Which views exist is read
 * from main.sqlite_master and temp.sqlite_master at each call, so nothing is cached here. Mending
 * and rebuilding each run in a savepoint of their own, and a failure that reaches them undoes the
 * whole step.
 */
#include "platform/db/ViewText.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlTokens.h"
#include "platform/db/TextOrder.h"

#include <QLoggingCategory>
#include <QSet>

namespace db {

namespace {

using sql::tokens::Kind;
using sql::tokens::Token;

// Compared character by character: a comment with blanks inside or in lower case is not taken for
// the mark.
const QLatin1String kMark("/*DE*/");
const QLatin1String kBuiltIn("NOCASE");

// The next token after i that is not a blank, or tokens.size().
size_t nextSolid(const std::vector<Token>& tokens, size_t i)
{
    // Starts after i itself. Comments count as solid, which is how GermanViewText finds the mark.
    for (++i; i < tokens.size(); ++i)
        if (tokens[i].kind != Kind::Space)
            return i;
    return tokens.size();
}

bool isGermanCollation(const Token& t)
{
    return (t.kind == Kind::Name || t.kind == Kind::Quoted)
        && (t.kind == Kind::Name ? t.text : t.value).compare(QLatin1String(kTextCollation), Qt::CaseInsensitive) == 0;
}

// The names a statement mentions (tables, views, columns alike), lower case.
QSet<QString> namesIn(const QString& sql)
{
    // Deliberately coarse: a column that shares its name with a German view counts as reading it.
    QSet<QString> out;
    for (const Token& t : sql::tokens::Lex(sql, sql::tokens::Dialect::Database)) {
        if (t.kind == Kind::Name)
            out.insert(t.text.toLower());
        else if (t.kind == Kind::Quoted || t.kind == Kind::Bracket)
            out.insert(t.value.toLower());
    }
    return out;
}

bool startsWithCreateView(const QString& sql)
{
    // SQLite stores the head of a view's definition in this form. germanViewStatement cuts it off
    // by its length, so its callers test for it first.
    static const QLatin1String head("CREATE VIEW");
    return sql.startsWith(head, Qt::CaseInsensitive);
}

struct StoredView {
    QString name;
    QString sql;
};

// Appends where as it stands, so it must be fixed SQL, with the changing part passed as value for
// ?1. An empty value is not bound; ?1 is then NULL and an equality test finds no row. The rows are
// collected first, so callers can drop and create views while going through them.
QList<StoredView> storedViews(detail::Connection& c, const QString& where = {}, const QString& value = {})
{
    QList<StoredView> out;
    detail::Statement st(c, QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'view'") + where);
    if (!value.isEmpty())
        st.bind(1, value);
    while (st.step())
        out.append({st.text(0), st.text(1)});
    return out;
}

// Every temporary view of the connection counts as a German one, so a temporary view made for
// another purpose would be dropped along with them. Names are in lower case; look them up that
// way.
QSet<QString> germanViewNames(detail::Connection& c)
{
    QSet<QString> out;
    detail::Statement st(c, QStringLiteral("SELECT name FROM temp.sqlite_master WHERE type = 'view'"));
    while (st.step())
        out.insert(st.text(0).toLower());
    return out;
}

// A view that sorts text by the marked collation.
bool isMarked(const StoredView& v)
{
    // The mark alone is not enough: it must follow COLLATE NOCASE, so that turning it back really
    // changes the text.
    return v.sql.contains(kMark) && GermanViewText(v.sql) != v.sql;
}

bool needsGermanView(const StoredView& v, const QSet<QString>& german)
{
    if (!startsWithCreateView(v.sql))
        return false;
    return isMarked(v) || namesIn(v.sql).intersects(german);
}

// The statement that makes the stored view again as a temporary view of
// the connection, German order restored.
QString germanViewStatement(const QString& sql)
{
    // "CREATE VIEW v AS ..." loses its first 11 characters and becomes "CREATE TEMP VIEW" plus " v
    // AS ...", the blank before the name being kept.
    return QStringLiteral("CREATE TEMP VIEW") + GermanViewText(sql.mid(int(qstrlen("CREATE VIEW"))));
}

// Runs what germanViewStatement made; a view that cannot be made so stays
// as the file has it.
void makeView(detail::Connection& c, const StoredView& v)
{
    // Only an AppError ends here, as a record and a warning, so one view that fails does not undo
    // the others in the caller's savepoint.
    try {
        c.exec(v.sql);
    } catch (const AppError& e) {
        c.record(e);
        c.warn(QStringLiteral("View %1 is read as the file holds it: %2").arg(v.name, e.description()));
    }
}

void makeGermanView(detail::Connection& c, const StoredView& v)
{
    makeView(c, {v.name, germanViewStatement(v.sql)});
}

} // namespace

QString PortableViewText(const QString& sql)
{
    const std::vector<Token> tokens = sql::tokens::Lex(sql, sql::tokens::Dialect::Database);
    QString out;
    // A bare DE grows from 2 to 13 characters, so the extra room covers two of them before the
    // string has to grow.
    out.reserve(sql.size() + 32);
    for (size_t i = 0; i < tokens.size(); ++i) {
        out += tokens[i].text;
        if (!sql::tokens::IsWord(tokens[i], "COLLATE"))
            continue;
        const size_t n = nextSolid(tokens, i);
        if (n < tokens.size() && isGermanCollation(tokens[n])) {
            for (size_t k = i + 1; k < n; ++k)
                out += tokens[k].text;
            out += kBuiltIn + QLatin1Char(' ') + kMark;
            // The loop goes on after the collation name, which has been replaced.
            i = n;
        }
    }
    return out;
}

QString GermanViewText(const QString& sql)
{
    if (!sql.contains(kMark))
        return sql;
    const std::vector<Token> tokens = sql::tokens::Lex(sql, sql::tokens::Dialect::Database);
    QString out;
    out.reserve(sql.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        out += tokens[i].text;
        if (!sql::tokens::IsWord(tokens[i], "COLLATE"))
            continue;
        const size_t n = nextSolid(tokens, i);
        if (n >= tokens.size() || !sql::tokens::IsWord(tokens[n], "NOCASE"))
            continue;
        const size_t m = nextSolid(tokens, n);
        // A NOCASE without the mark right after it was meant as NOCASE and stays.
        if (m >= tokens.size() || tokens[m].kind != Kind::Comment || tokens[m].text != kMark)
            continue;
        for (size_t k = i + 1; k < n; ++k)
            out += tokens[k].text;
        out += QLatin1String(kTextCollation);
        // Continues after the mark, so the mark and the blanks before it disappear and the
        // portable form does not pile up marks when it is made again.
        i = m;
    }
    return out;
}

int MendStoredViews(const Database& database)
{
    const auto conn = detail::Acquire(database.Name());
    detail::Connection& c = *conn;
    int mended = 0;
    const QString sp = c.beginSavepoint();
    try {
        for (const StoredView& v : storedViews(c)) {
            if (!startsWithCreateView(v.sql))
                continue;
            const QString portable = PortableViewText(v.sql);
            if (portable == v.sql)
                continue;
            // SQLite cannot replace a view in place, so the old one is dropped and created again
            // under the same name. The drop names main because a bare name would find a temporary
            // view first.
            detail::DropGermanView(c, v.name);
            c.exec(QStringLiteral("DROP VIEW main.") + detail::Quote(v.name));
            c.exec(portable);
            ++mended;
        }
        // Inside the same savepoint, so if rebuilding throws, the file keeps its old views too.
        if (mended > 0)
            detail::RebuildGermanViews(c);
        c.releaseSavepoint(sp);
    } catch (...) {
        c.rollbackSavepoint(sp);
        throw;
    }
    return mended;
}

namespace detail {

void DropGermanView(Connection& c, const QString& name)
{
    // The test comes first because dropping a view that does not exist is an error.
    if (germanViewNames(c).contains(name.toLower()))
        c.exec(QStringLiteral("DROP VIEW temp.") + Quote(name));
}

void DropGermanViews(Connection& c)
{
    for (const QString& name : germanViewNames(c))
        c.exec(QStringLiteral("DROP VIEW temp.") + Quote(name));
}

void RebuildGermanViews(Connection& c)
{
    const QString sp = c.beginSavepoint();
    try {
        DropGermanViews(c);
        // Views with the marked collation, then, round by round, the views
        // that read one of them: a view of the file would read the file's
        // views only. The texts are all made before the first view is, so
        // that what they take is freed all together.
        QList<StoredView> made;
        {
            QList<StoredView> views = storedViews(c);
            QList<QSet<QString>> names(views.size());
            QList<bool> marked(views.size(), false);
            QList<bool> taken(views.size(), false);
            for (qsizetype i = 0; i < views.size(); ++i) {
                // Marked as taken although no German view is made, so that the rounds below pass
                // over it.
                if (!startsWithCreateView(views[i].sql))
                    taken[i] = true;
                else if (isMarked(views[i]))
                    marked[i] = true;
                else
                    names[i] = namesIn(views[i].sql);
            }
            QSet<QString> german;
            // Ends after a round that adds nothing. If C reads B, B reads the marked A, and they
            // are listed as C, B, A, the first round takes A, the second B, the third C, and the
            // fourth stops.
            for (bool grew = true; grew;) {
                grew = false;
                for (qsizetype i = 0; i < views.size(); ++i) {
                    if (taken[i] || !(marked[i] || names[i].intersects(german)))
                        continue;
                    taken[i] = true;
                    german.insert(views[i].name.toLower());
                    made.append({views[i].name, germanViewStatement(views[i].sql)});
                    grew = true;
                }
            }
        }
        for (const StoredView& v : made)
            makeView(c, v);
        c.releaseSavepoint(sp);
    } catch (...) {
        c.rollbackSavepoint(sp);
        throw;
    }
}

// Goes on to the readers by calling itself. It leaves an existing German view alone, so after a
// view's text has changed, DropGermanView must come first or the old order and columns stay.
void AddGermanView(Connection& c, const QString& name)
{
    QSet<QString> german = germanViewNames(c);
    if (german.contains(name.toLower()))
        return;
    const QList<StoredView> views =
        storedViews(c, QStringLiteral(" AND name = ?1 COLLATE NOCASE"), name);
    if (views.isEmpty() || !needsGermanView(views.first(), german))
        return;
    makeGermanView(c, views.first());
    german.insert(name.toLower());
    // Views of the file that read this one now need a German view too.
    const QList<StoredView> readers =
        storedViews(c, QStringLiteral(" AND instr(lower(sql), lower(?1)) > 0 AND name <> ?1 COLLATE NOCASE"), name);
    // The query finds the name anywhere in the text, so "orders" also brings up a view that reads
    // only "orders_old"; namesIn then compares whole names. The set german is not refreshed by the
    // inner calls, but a view they have already made is caught by the check at the top.
    for (const StoredView& r : readers)
        if (!german.contains(r.name.toLower()) && namesIn(r.sql).contains(name.toLower()))
            AddGermanView(c, r.name);
}

} // namespace detail

} // namespace db
