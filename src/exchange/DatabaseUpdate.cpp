#include "exchange/DatabaseUpdate.h"

#include "exchange/TargetWriter.h"
#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

namespace exchange {

namespace {

const char* const Alias = "vlupd";

// The two link queries as the program database's first schema step has
// them: the link list needs each link's key, and the parameter is a named
// one of this database, Null for the links of every area.
const QString LinkQuery = QStringLiteral("qryLinkManagerAndModulNames");
// The inner join leaves out a link whose ModulID has no row in tblModuln; the second query below
// does the same.
const QString LinkQuerySql = QStringLiteral(
    "SELECT tblLinkManager.LinkID AS LinkID, tblLinkManager.URL AS URL, tblLinkManager.Anbieter AS Anbieter,\n"
    "       tblLinkManager.Beschreibung AS Beschreibung, tblLinkManager.LastUpdate AS LastUpdate,\n"
    "       tblLinkManager.ModulID AS ModulID, tblModuln.ModulName AS ModulName\n"
    "FROM tblLinkManager INNER JOIN tblModuln ON tblLinkManager.ModulID = tblModuln.ModulID\n"
    "ORDER BY tblLinkManager.LinkID");
const QString LinkParameterQuery = QStringLiteral("qryLinkManagerAndModulNames_ModulIDParameter");
const QString LinkParameterQuerySql = QStringLiteral(
    "SELECT tblLinkManager.LinkID AS LinkID, tblLinkManager.URL AS URL, tblLinkManager.Anbieter AS Anbieter,\n"
    "       tblLinkManager.Beschreibung AS Beschreibung, tblLinkManager.LastUpdate AS LastUpdate,\n"
    "       tblLinkManager.ModulID AS ModulID, tblModuln.ModulName AS ModulName\n"
    "FROM tblLinkManager INNER JOIN tblModuln ON tblLinkManager.ModulID = tblModuln.ModulID\n"
    "WHERE (:SelectedParameterID IS NULL OR tblLinkManager.ModulID = :SelectedParameterID)\n"
    "ORDER BY tblLinkManager.LinkID");

// A NULL column gives a null QString. SQLite's text pointer holds only until the next step or
// finalise, so the text is converted to a QString here and the pointer is never handed on.
QString Text(sqlite3_stmt* stmt, int column)
{
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

// A prepared statement with bound texts; finalised on leaving.
class Statement {
public:
    // The texts in bound fill the parameters ?1, ?2 and so on in their order. When preparing fails
    // the constructor throws and the destructor does not run; nothing leaks, as SQLite leaves
    // m_stmt null on an error.
    Statement(sqlite3* handle, const QString& sql, const QStringList& bound = {}) : m_handle(handle)
    {
        if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
            Fail(sql);
        for (int i = 0; i < bound.size(); ++i) {
            const QByteArray utf8 = bound.at(i).toUtf8();
            // SQLite counts parameters from 1, the list from 0. SQLITE_TRANSIENT makes SQLite copy
            // the bytes at once; utf8 is gone at the end of this turn of the loop, long before the
            // first step.
            sqlite3_bind_text(m_stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True while a row is ready to be read, false at the end, an AppError on any other answer.
    // Don't call it again after false: SQLite would start the statement over.
    bool Next()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            Fail(QString::fromUtf8(sqlite3_sql(m_stmt)));
        return false;
    }
    // For statements without rows of interest: steps to the end, which is also what makes a CREATE
    // or INSERT take effect.
    void Run() { while (Next()) {} }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    // Must follow the failing call directly, since SQLite keeps the error code and message only
    // for the latest call on the connection.
    [[noreturn]] void Fail(const QString& sql) const
    {
        const int code = sqlite3_extended_errcode(m_handle);
        int number = db::err::EngineFailure;
        // The low byte of an extended code is the primary one: SQLITE_CORRUPT_VTAB is 267, and 267
        // & 0xff is 11, SQLITE_CORRUPT. So the variants of an error are recognised along with the
        // plain code.
        if ((code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT)
            number = db::err::NotADatabase;
        else if ((code & 0xff) == SQLITE_CANTOPEN)
            number = db::err::FileNotFound;
        throw AppError(number, QStringLiteral("Die Datenbank meldet: ") + QString::fromUtf8(sqlite3_errmsg(m_handle)),
                       QString(), sql.left(200));
    }

    sqlite3* m_handle;
    sqlite3_stmt* m_stmt = nullptr;
};

// Runs the query to its end and finalises it before returning. No rows give an empty list, on
// which the callers' value(0) yields an empty string, their sign for "not found".
QStringList Column0(sqlite3* handle, const QString& sql, const QStringList& bound = {})
{
    QStringList values;
    Statement stmt(handle, sql, bound);
    while (stmt.Next())
        values << Text(stmt.get(), 0);
    return values;
}

// Attaches the update file to the program database's connection for the
// time of the update; it is only read.
class AttachedFile {
public:
    AttachedFile(sqlite3* handle, const QString& path) : m_handle(handle)
    {
        // Checked before attaching because SQLite takes an empty file for a valid empty database
        // and may create one that does not exist; the update would then fail later with a less
        // fitting message.
        if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
            throw AppError(db::err::FileNotFound,
                           QStringLiteral("Die VELUNDA Update Datei „%1“ wurde nicht gefunden.").arg(path));
        // The path is bound as a parameter, so an apostrophe in a folder name cannot break the
        // statement.
        Statement attach(handle, QStringLiteral("ATTACH DATABASE ?1 AS vlupd"), {path});
        attach.Run();
        m_attached = true;
    }
    // Uses sqlite3_exec and ignores its result: Statement would throw on failure, and a destructor
    // must not.
    ~AttachedFile()
    {
        if (m_attached)
            sqlite3_exec(m_handle, "DETACH DATABASE vlupd", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* m_handle;
    bool m_attached = false;
};

// A schema name cannot be bound as a parameter, so it is put into the statement's text and must be
// a fixed name from the code, never outside text. NOCASE treats only the ASCII letters as equal in
// both cases.
bool HasTable(sqlite3* handle, const char* schema, const QString& table)
{
    return !Column0(handle,
                    QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE")
                        .arg(QLatin1String(schema)),
                    {table})
                .isEmpty();
}

// A declared column type is copied only when it is a plain type name
// (letters, digits, blanks, an optional size); anything else leaves the
// column without a type rather than putting outside text into the statement.
QString SafeType(const QString& type)
{
    // "VARCHAR(50)" and "DECIMAL(10, 2)" pass; "TEXT CHECK(x)" does not, as only one or two
    // numbers may stand in the brackets, and its column is made without a type.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9 ]{0,40}(\\(\\s*\\d{1,5}\\s*(,\\s*\\d{1,5}\\s*)?\\))?$"));
    return plain.match(type.trimmed()).hasMatch() ? type.trimmed() : QString();
}

// Likewise a default value: a number, a quoted text, NULL or a current date.
QString SafeDefault(const QString& value)
{
    // "-1.5" and "'it''s'" pass, the doubled apostrophe being the only one allowed inside a quoted
    // text. An expression such as "datetime('now')" fails and the column gets no default.
    static const QRegularExpression plain(QStringLiteral(
        "^(-?\\d{1,18}(\\.\\d{1,18})?|'([^']|'')*'|NULL|CURRENT_DATE|CURRENT_TIME|CURRENT_TIMESTAMP)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return plain.match(value.trimmed()).hasMatch() ? value.trimmed() : QString();
}

// Makes the table in the program database as the update file has it (its
// columns, types, defaults, NOT NULL and primary key) and copies its rows.
void CopyTable(sqlite3* handle, const QString& table)
{
    // The table is sought without regard to case, then its spelling in the update file is used
    // throughout: the next query compares names exactly, and the new table takes that spelling.
    QString spelled = Column0(handle, QStringLiteral("SELECT name FROM vlupd.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"),
                              {table})
                          .value(0);
    if (spelled.isEmpty())
        throw AppError(db::err::UnknownTable,
                       QStringLiteral("Die Tabelle „%1“ fehlt in der VELUNDA Update Datei.").arg(table));
    const bool autoIncrement = !Column0(handle, QStringLiteral("SELECT sql FROM vlupd.sqlite_master WHERE type = 'table' AND name = ?1"),
                                        {spelled})
                                    .value(0)
                                    .contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    // The column pk is 0 outside the primary key, else the column's place in it counted from 1.
    // The order by cid keeps the columns as they stand in the source table.
    Statement info(handle, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1, 'vlupd') ORDER BY cid"),
                   {spelled});
    QStringList columns;
    QStringList definitions;
    QStringList keys;   // by their place in the key
    QString keyType;
    while (info.Next()) {
        const QString name = Text(info.get(), 0);
        const QString type = SafeType(Text(info.get(), 1));
        QString definition = QuotedName(name);
        if (!type.isEmpty())
            definition += QLatin1Char(' ') + type;
        if (sqlite3_column_int(info.get(), 2))
            definition += QStringLiteral(" NOT NULL");
        if (sqlite3_column_type(info.get(), 3) != SQLITE_NULL) {
            const QString value = SafeDefault(Text(info.get(), 3));
            if (!value.isEmpty())
                definition += QStringLiteral(" DEFAULT ") + value;
        }
        const int pk = sqlite3_column_int(info.get(), 4);
        if (pk > 0) {
            // Key columns can come in another order than their places. With a at place 2 and then
            // b at place 1, a first makes the list (empty, a), then b fills the gap: (b, a).
            while (keys.size() < pk)
                keys << QString();
            keys[pk - 1] = QuotedName(name);
            // Holds the type of the key column met last, so it means something only where the key
            // has a single column, as tested below.
            keyType = type;
        }
        // columns and definitions grow together, one entry a column, so an index found in the one
        // fits the other.
        columns << QuotedName(name);
        definitions << definition;
    }
    if (columns.isEmpty())
        throw AppError(db::err::UnknownTable,
                       QStringLiteral("Die Tabelle „%1“ der VELUNDA Update Datei hat keine Spalten.").arg(table));
    // SQLite accepts AUTOINCREMENT only in the definition of a column declared INTEGER PRIMARY
    // KEY, so such a key is added to its column. Other keys, of several columns or another type,
    // become a clause of the table.
    if (keys.size() == 1 && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) {
        const int at = columns.indexOf(keys.first());
        definitions[at] += autoIncrement ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT") : QStringLiteral(" PRIMARY KEY");
    } else if (!keys.isEmpty()) {
        definitions << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QLatin1Char(',')));
    }
    const QString name = QuotedName(spelled);
    // The prefix main names the program database as the place of the new table. Name and
    // definitions go into one arg call, which replaces in a single pass: a "%2" within a name
    // stays as it is.
    Statement(handle, QStringLiteral("CREATE TABLE main.%1 (%2)").arg(name, definitions.join(QStringLiteral(", ")))).Run();
    // Both sides list the same columns by name, so each value lands in its own column. Key values
    // are copied too, which keeps the ModulID of the links pointing at the same rows of tblModuln.
    Statement(handle, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM vlupd.%1").arg(name, columns.join(QLatin1Char(','))))
        .Run();
}

// Leaves a query of that name untouched, whatever its case, and then adds nothing to the result.
// The name is recorded only after the SQL has been set.
void CreateQuery(const db::Database& target, const QString& name, const QString& sql, const QString& parameters,
                 UpdateResult& result)
{
    if (target.QueryDefs().Names().contains(name, Qt::CaseInsensitive))
        return;
    try {
        db::QueryDef query = target.CreateQueryDef(name, QString());
        if (!parameters.isEmpty())
            query.setParameterDeclarations(parameters);
        query.setMainTable(QStringLiteral("tblLinkManager"));
        query.setSQL(sql);
        result.createdQueries << name;
    } catch (const AppError& e) {
        // A saved query of that name is there already: it stays as it is.
        if (e.number() != db::err::ObjectExists && e.number() != db::err::TableExists)
            throw;
    }
}

// The indexes of the update file's tblModuln that the program database's
// table lacks, by name (without regard to case).
void CopyIndexes(const db::Database& target, UpdateResult& result)
{
    sqlite3* handle = target.handle();
    const QString table = TargetWriter::CatalogueTable(target, QStringLiteral("tblModuln"));
    const QStringList fields = TargetWriter::CatalogueFields(target, table);
    const QString source = Column0(handle, QStringLiteral("SELECT name FROM vlupd.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"),
                                   {QStringLiteral("tblModuln")})
                               .value(0);
    Statement list(handle, QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?1, 'vlupd') ORDER BY seq"),
                   {source});
    while (list.Next()) {
        QString name = Text(list.get(), 0);
        const bool unique = sqlite3_column_int(list.get(), 1) != 0;
        const QString origin = Text(list.get(), 2);
        if (origin == QLatin1String("pk"))
            continue;   // the table's own primary key
        QStringList columns;
        // The columns come in their order within the index, which must be kept: an index on (a, b)
        // is not one on (b, a).
        for (const QString& column : Column0(handle, QStringLiteral("SELECT name FROM pragma_index_info(?1, 'vlupd') ORDER BY seqno"), {name})) {
            QString found;
            for (const QString& field : fields) {
                if (field.compare(column, Qt::CaseInsensitive) == 0)
                    found = field;
            }
            // A column the program's table does not have ends the whole update, since the throw
            // goes up to RunDatabaseUpdate before the commit.
            if (found.isEmpty())
                throw AppError(db::err::UnknownField,
                               QStringLiteral("Das Feld „%1“ des Index „%2“ gibt es in der Tabelle „%3“ nicht.")
                                   .arg(column.left(64), name.left(64), table));
            columns << QuotedName(found);
        }
        if (columns.isEmpty())
            continue;   // an index on an expression: nothing of ours
        // A unique constraint's own index has a name the engine keeps for itself.
        if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            name = QStringLiteral("idx_%1_unique_%2").arg(table, QString::number(result.createdIndexes.size() + 1));
        // Index names are unique in the whole database, not for each table, so one of that name on
        // any table counts, and CREATE INDEX would fail on it.
        if (!Column0(handle, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'index' AND name = ?1 COLLATE NOCASE"), {name})
                 .isEmpty())
            continue;   // the index exists already
        // SQLite's syntax takes the schema before the index's name, not before the table's; the
        // table is looked for in that same schema. A UNIQUE index fails where the table's rows
        // already hold duplicates, and that ends the update.
        Statement(handle, QStringLiteral("CREATE %1INDEX main.%2 ON %3 (%4)")
                              .arg(unique ? QStringLiteral("UNIQUE ") : QString(), QuotedName(name), QuotedName(table),
                                   columns.join(QLatin1Char(','))))
            .Run();
        result.createdIndexes << name;
    }
}

} // namespace

QString UpdateFilePath(const QString& programFolder)
{
    return programFolder + QStringLiteral("/mdb/vl_upd.vlx");
}

// CheckUpdateFile demands these tables of the file and RunDatabaseUpdate copies those the program
// database lacks, so a name added here is at once required in every update file.
QStringList UpdateTables()
{
    return {QStringLiteral("tblLinkManager"), QStringLiteral("tblModuln")};
}

// An empty file counts as Missing, like none at all. Ready means only that the file can be read as
// a database and holds both tables; their columns are not looked at.
UpdateFileState CheckUpdateFile(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile() || file.size() == 0)
        return UpdateFileState::Missing;
    sqlite3* handle = nullptr;
    UpdateFileState state = UpdateFileState::Unreadable;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        try {
            // Opening does not yet read the content, so a file that is no database shows itself
            // only at the first query in HasTable, whose AppError sets the state back to
            // Unreadable.
            state = UpdateFileState::Ready;
            for (const QString& table : UpdateTables()) {
                if (!HasTable(handle, "main", table))
                    state = UpdateFileState::Unreadable;
            }
        } catch (const AppError&) {
            state = UpdateFileState::Unreadable;
        }
    }
    // Also needed after a failed open, which usually still yields a handle; a null one is
    // harmless. The statements are finalised by then, as otherwise the close would be refused.
    sqlite3_close(handle);
    return state;
}

// Returns seven texts in the order of fields, whatever happens: those that cannot be read, or the
// whole row where the table is absent or without rows, stay empty.
QStringList UpdateDescription(const QString& path)
{
    static const QStringList fields = {QStringLiteral("Description"), QStringLiteral("NewTables"), QStringLiteral("NewQueries"),
                                       QStringLiteral("NewForms"),    QStringLiteral("Silent"),    QStringLiteral("DevDescription"),
                                       QStringLiteral("Date")};
    QStringList values(fields.size());
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        try {
            if (HasTable(handle, "main", QStringLiteral("_UpdateDescription"))) {
                QStringList present;
                {
                    Statement info(handle, QStringLiteral("SELECT name FROM pragma_table_info('_UpdateDescription')"));
                    while (info.Next())
                        present << Text(info.get(), 0);
                }
                QStringList select;
                // NULL stands in for a field the table lacks, so that result column i still
                // belongs to fields[i]. With only Description and Date present, the row is
                // Description, five NULLs, Date.
                for (const QString& field : fields)
                    select << (present.contains(field, Qt::CaseInsensitive) ? QuotedName(field) : QStringLiteral("NULL"));
                Statement row(handle, QStringLiteral("SELECT %1 FROM \"_UpdateDescription\" LIMIT 1").arg(select.join(QLatin1Char(','))));
                if (row.Next()) {
                    for (int i = 0; i < fields.size(); ++i)
                        values[i] = Text(row.get(), i);
                }
            }
        } catch (const AppError&) {
            // A description that cannot be read leaves the developer view empty.
        }
    }
    sqlite3_close(handle);
    return values;
}

// Reports an AppError in the result instead of throwing it. Can be run again: tables and queries
// already there are left as they are.
UpdateResult RunDatabaseUpdate(const db::Database& target, const QString& updateFile, const TablePresent& present)
{
    UpdateResult result;
    try {
        // Only Unreadable is handled here; a missing or empty file goes on to AttachedFile, which
        // refuses it with its own message.
        if (CheckUpdateFile(updateFile) == UpdateFileState::Unreadable)
            throw AppError(db::err::NotADatabase,
                           QStringLiteral("Die VELUNDA Update Datei „%1“ ist beschädigt oder keine VELUNDA Update Datei.").arg(updateFile));
        // Declared before the transaction and so destroyed after it: SQLite refuses to detach a
        // database that a running transaction still uses.
        AttachedFile attached(target.handle(), updateFile);
        QStringList missing;
        for (const QString& table : UpdateTables()) {
            // What is missing is settled for both tables before anything is written. The callback,
            // which may be empty, hears only of tables that are there already.
            if (TargetWriter::CatalogueTable(target, table).isEmpty())
                missing << table;
            else if (present)
                present(table);
        }
        db::Transaction transaction(target);
        for (const QString& table : missing) {
            CopyTable(target.handle(), table);
            result.copiedTables << table;
        }
        CreateQuery(target, LinkQuery, LinkQuerySql, QString(), result);
        CreateQuery(target, LinkParameterQuery, LinkParameterQuerySql, QStringLiteral("SelectedParameterID Integer"), result);
        // Comes after the copying, as CopyTable brings only the columns and the primary key: a
        // tblModuln just made gets its other indexes here, an older one those it lacks.
        CopyIndexes(target, result);
        transaction.commit();
        result.done = true;
    } catch (const AppError& e) {
        // Throws away the names gathered before the failure, so that the result does not list
        // tables, queries or indexes of an update that was not committed.
        result = UpdateResult();
        result.errorNumber = e.number();
        result.errorText = e.text();
        result.errorDetail = e.detail();
    }
    return result;
}

} // namespace exchange
