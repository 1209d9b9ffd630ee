/*
 * Runs a statement that names another database file by attaching that file and handing a rewritten
 * text to the caller's run. The statement is parsed into items, the file clauses are cleared or
 * replaced inside those items, and the items are joined again, so the rest stays as it was
 * written. Without such a clause nothing is attached and the result is false. For SELECT ... INTO
 * the table is created first and then filled through run, both inside one savepoint.
 */
#include "platform/db/OutsideTables.h"

#include "platform/db/SqlTokens.h"

#include <QDir>
#include <QFileInfo>

namespace db::detail {
namespace {

using sql::tokens::Item;
using sql::tokens::IsWord;
using sql::tokens::Kind;

const QString kSource = QStringLiteral("Velunda.Database");

QString rawText(const std::vector<Item>& items);

// A group is rebuilt from its children, so changing the text of a Group item has no effect on the
// result. An unclosed group gets no closing parenthesis.
QString rawItem(const Item& it)
{
    if (it.kind != Kind::Group)
        return it.text;
    return QLatin1Char('(') + rawText(it.children) + (it.closed ? QStringLiteral(")") : QString());
}

QString rawText(const std::vector<Item>& items)
{
    QString out;
    for (const Item& it : items)
        out += rawItem(it);
    return out;
}

// An empty result means the item is no name, and the callers use it as that test.
QString nameOf(const Item& it)
{
    if (it.kind == Kind::Bracket)
        return it.value;
    return it.kind == Kind::Name ? it.text : QString();
}

// The file a connect string names, empty when it names another format.
QString pathOfConnect(const QString& connect)
{
    // The part before the first semicolon must be blank: ";database=b.db" splits into "" and
    // "database=b.db" and yields b.db, while "Text;database=b.db" yields nothing. The 9 skipped
    // below is the length of "database=".
    const QStringList parts = connect.split(QLatin1Char(';'));
    if (parts.size() < 2 || !parts.first().trimmed().isEmpty())
        return {};
    for (const QString& part : parts) {
        const QString p = part.trimmed();
        if (p.startsWith(QLatin1String("database="), Qt::CaseInsensitive))
            return p.mid(9).trimmed();
    }
    return {};
}

// Files attached for one statement, detached again when it has run.
class Attachments {
public:
    explicit Attachments(Connection& c) : m_c(c) {}
    // An exception leaving a destructor would end the program, so a failed DETACH is swallowed
    // here.
    ~Attachments()
    {
        for (const QString& alias : m_aliases) {
            try {
                m_c.exec(QStringLiteral("DETACH DATABASE ") + alias);
            } catch (...) {
                // Stays attached under a name no statement of ours uses again.
            }
        }
    }

    QString attach(const QString& path)
    {
        // A missing folder and a missing file give different errors. Both are checked before
        // ATTACH, because SQLite can create a file that does not exist.
        const QFileInfo fi(path);
        if (path.trimmed().isEmpty() || !fi.absoluteDir().exists())
            throw err::Make(err::InvalidPath, kSource, {path});
        if (!fi.isFile())
            throw err::Make(err::FileNotFound, kSource, {path});
        // Numbered by the files attached so far: a source is outside0 and a target file after it
        // outside1. The alias is recorded only once ATTACH has succeeded, so the destructor
        // detaches nothing that was never attached.
        const QString alias = QStringLiteral("outside%1").arg(m_aliases.size());
        Statement st(m_c, QStringLiteral("ATTACH DATABASE ?1 AS ") + alias);
        st.bind(1, fi.absoluteFilePath());
        st.step();
        m_aliases << alias;
        return alias;
    }

private:
    Connection& m_c;
    QStringList m_aliases;
};

QStringList columnsOf(Connection& c, const QString& schema, const QString& table)
{
    QStringList cols;
    Statement st(c, QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2) ORDER BY cid"));
    st.bind(1, table);
    st.bind(2, schema);
    while (st.step())
        cols << Quote(st.text(0));
    return cols;
}

bool tableExists(Connection& c, const QString& schema, const QString& table)
{
    // A schema name cannot be bound as a value, so it goes into the text; the callers pass only
    // main or an alias made by attach.
    Statement st(c, QStringLiteral("SELECT 1 FROM ") + schema
                        + QStringLiteral(".sqlite_master WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE"));
    st.bind(1, table);
    return st.step();
}

// CREATE TABLE for the columns a SELECT yields, keeping their declared types.
QString createFor(Connection& c, const QString& target, const QString& select)
{
    // The SELECT is only prepared, never stepped. An expression column has no declared type, so
    // "SELECT ID, Price * 2 AS P" gives ID with its type and P with none.
    Statement st(c, select);
    QStringList cols;
    for (int i = 0; i < st.columnCount(); ++i) {
        const char* type = sqlite3_column_decltype(st.get(), i);
        QString col = Quote(QString::fromUtf8(sqlite3_column_name(st.get(), i)));
        if (type)
            col += QLatin1Char(' ') + QString::fromUtf8(type);
        cols << col;
    }
    return QStringLiteral("CREATE TABLE ") + target + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

bool RunWithOutsideTables(Connection& c, const QString& statement, const std::function<qint64(const QString&)>& run,
                          qint64& affected)
{
    std::vector<Item> items = sql::tokens::Parse(statement);
    // Positions of the items that are not space. Clauses are matched by these positions, while the
    // spaces stay in items for the rebuilt text.
    std::vector<size_t> sig;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == Kind::Op && items[i].text == QLatin1String(";"))
            return false;   // one statement only
        if (items[i].kind != Kind::Space)
            sig.push_back(i);
    }
    // Past the end this yields an empty item, so looking ahead needs no range check. It is reset
    // on every call, so nothing written to it carries over.
    const auto at = [&](size_t j) -> Item& {
        static Item none;
        none = Item{};
        return j < sig.size() ? items[sig[j]] : none;
    };

    // SELECT ... INTO target FROM: the target and the clause.
    bool makeTable = false;
    QString targetPath;
    QString targetTable;
    if (IsWord(at(0), "SELECT")) {
        for (size_t j = 1; j < sig.size() && !IsWord(at(j), "FROM"); ++j) {
            if (!IsWord(at(j), "INTO"))
                continue;
            size_t last = j + 1;
            // With INTO at j, the file form has the connect string at j + 1, the dot at j + 2 and
            // the table at j + 3.
            if (at(j + 1).kind == Kind::Bracket && at(j + 2).kind == Kind::Op && at(j + 2).text == QLatin1String(".")) {
                targetPath = pathOfConnect(at(j + 1).value);
                if (targetPath.isEmpty())
                    return false;
                targetTable = nameOf(at(j + 3));
                last = j + 3;
            } else {
                targetTable = nameOf(at(j + 1));
            }
            if (targetTable.isEmpty())
                return false;
            // Only the text is cleared. The items stay, so the positions in sig remain valid for
            // the search below.
            for (size_t k = j; k <= last; ++k)
                at(k).text.clear();
            makeTable = true;
            break;
        }
    }

    // FROM s IN 'path': the source table and its file.
    size_t sourceAt = 0;
    QString sourcePath;
    QString sourceTable;
    // The string straight after IN tells this clause from a condition such as "x IN (1, 2)", where
    // a group follows.
    for (size_t j = 0; j + 3 < sig.size(); ++j) {
        if (IsWord(at(j), "FROM") && !nameOf(at(j + 1)).isEmpty() && IsWord(at(j + 2), "IN") && at(j + 3).kind == Kind::Str) {
            sourceAt = j + 1;
            sourceTable = nameOf(at(j + 1));
            sourcePath = at(j + 3).value;
            break;
        }
    }
    if (!makeTable && sourceTable.isEmpty())
        return false;

    Attachments attached(c);
    if (!sourceTable.isEmpty()) {
        const QString alias = attached.attach(sourcePath);
        if (!tableExists(c, alias, sourceTable))
            throw err::Make(err::UnknownTable, kSource, {sourceTable});
        at(sourceAt).text = alias + QLatin1Char('.') + Quote(sourceTable);
        at(sourceAt + 1).text.clear();
        at(sourceAt + 2).text.clear();
        // INSERT INTO t SELECT * FROM s: the columns of s, by name.
        if (sourceAt == 6 && IsWord(at(0), "INSERT") && IsWord(at(1), "INTO") && !nameOf(at(2)).isEmpty()
            && IsWord(at(3), "SELECT") && at(4).kind == Kind::Op && at(4).text == QLatin1String("*")) {
            // The positions are INSERT 0, INTO 1, t 2, SELECT 3, * 4, FROM 5 and s 6, so a target
            // with its own column list does not match. With columns ID and Name in s, both t and
            // SELECT get the list ID, Name, and other columns of t take their defaults.
            const QStringList cols = columnsOf(c, alias, sourceTable);
            if (!cols.isEmpty()) {
                const QString list = cols.join(QStringLiteral(", "));
                at(2).text = Quote(nameOf(at(2))) + QStringLiteral(" (") + list + QLatin1Char(')');
                at(4).text = list;
            }
        }
    }
    const QString text = rawText(items);
    if (!makeTable) {
        affected = run(text);
        return true;
    }
    const QString schema = targetPath.isEmpty() ? QStringLiteral("main") : attached.attach(targetPath);
    if (tableExists(c, schema, targetTable))
        throw err::Make(err::TableExists, kSource, {targetTable});
    const QString target = schema + QLatin1Char('.') + Quote(targetTable);
    const QString create = createFor(c, target, text);
    // If filling the table fails, the rollback also removes the table just created.
    const QString sp = c.beginSavepoint();
    try {
        c.exec(create);
        affected = run(QStringLiteral("INSERT INTO ") + target + QLatin1Char(' ') + text);
        c.releaseSavepoint(sp);
    } catch (...) {
        c.rollbackSavepoint(sp);
        throw;
    }
    return true;
}

} // namespace db::detail
