#include "platform/db/TableDef.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseState.h"
#include "platform/db/Sql.h"

#include <QHash>

#include <algorithm>

namespace db {

using namespace detail;

namespace detail {

// Held by shared pointer, so a field or index added through one copy of a TableDef shows in the
// others.
struct TableDefState {
    std::shared_ptr<Connection> conn;
    QString name;
    qint32 attributes = 0;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
    // False while the definition exists in memory alone; TableDefList::Append sets it once the
    // table has been created.
    bool stored = false;
};

} // namespace detail

namespace {

const QString kSource = QStringLiteral("Velunda.TableDef");

// Tells by prefix in any case: "MSysObjects" and "sqlite_sequence" both count. Tables so named are
// still listed, marked with dbSystemObject.
bool isSystemName(const QString& name)
{
    return name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)
        || name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

// Index names live in one namespace per database; ours are prefixed with
// the table so that each table may use any name.
QString storedIndexName(const QString& table, const QString& index)
{
    return table + QLatin1Char('_') + index;
}

// Undoes storedIndexName: "Orders_Date" on the table Orders shows as "Date". A name without the
// prefix, such as one SQLite gave itself, is shown as it is.
QString shownIndexName(const QString& table, const QString& stored)
{
    const QString prefix = table + QLatin1Char('_');
    return stored.startsWith(prefix, Qt::CaseInsensitive) ? stored.mid(prefix.size()) : stored;
}

void loadFields(Connection& c, TableDefState& t)
{
    Statement st(c, QStringLiteral("SELECT cid, name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)"));
    st.bind(1, t.name);
    QList<QPair<int, QString>> keyParts;
    QHash<QString, QString> declared;
    while (st.step()) {
        FieldDef f;
        f.OrdinalPosition = sqlite3_column_int(st.get(), 0);
        f.Name = st.text(1);
        const QString decl = st.text(2);
        declared.insert(f.Name, decl.trimmed().toUpper());
        const DeclaredType dt = TypeFromDeclaration(decl);
        f.Type = dt.type;
        f.Size = FieldSize(dt.type, dt.size);
        f.Required = sqlite3_column_int(st.get(), 3) != 0;
        f.DefaultValue = st.text(4);
        // Zero for a column outside the key, otherwise its place in the key counted from 1.
        const int pk = sqlite3_column_int(st.get(), 5);
        if (pk > 0)
            keyParts.append({pk, f.Name});
        t.fields.append(f);
    }
    // Rows arrive in column order, not key order. With columns a, b and PRIMARY KEY (b, a), the
    // pairs (2, a), (1, b) sort to b, a.
    std::sort(keyParts.begin(), keyParts.end());
    // A single INTEGER key numbers new rows by itself.
    if (keyParts.size() == 1) {
        // The declaration must read INTEGER, in any case, because SQLite makes a key of just that
        // type an alias of the rowid; a key declared INT keeps the type found above.
        for (FieldDef& f : t.fields) {
            if (f.Name == keyParts.first().second && declared.value(f.Name) == QLatin1String("INTEGER")) {
                f.Type = dbLong;
                f.Size = 4;
                f.Attributes |= dbAutoIncrField;
            }
        }
    }
    if (!keyParts.isEmpty()) {
        IndexDef pk{QStringLiteral("PrimaryKey"), {}, true, true};
        for (const auto& part : keyParts)
            pk.Fields << part.second;
        t.indexes.append(pk);
    }
}

// Runs after loadFields, so that PrimaryKey stays first and the other indexes follow it sorted by
// their shown names.
void loadIndexes(Connection& c, TableDefState& t)
{
    Statement list(c, QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?1)"));
    list.bind(1, t.name);
    QList<IndexDef> found;
    while (list.step()) {
        // The key's own index is left out here because loadFields has already added it as
        // PrimaryKey.
        if (list.text(2) == QLatin1String("pk"))
            continue;
        IndexDef ix;
        const QString stored = list.text(0);
        ix.Name = shownIndexName(t.name, stored);
        ix.Unique = sqlite3_column_int(list.get(), 1) != 0;
        Statement info(c, QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
        info.bind(1, stored);
        while (info.step())
            ix.Fields << info.text(0);
        found.append(ix);
    }
    std::sort(found.begin(), found.end(),
              [](const IndexDef& a, const IndexDef& b) { return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0; });
    t.indexes.append(found);
}

std::shared_ptr<TableDefState> loadTable(const std::shared_ptr<Connection>& conn, const QString& name)
{
    auto t = std::make_shared<TableDefState>();
    t->conn = conn;
    t->name = name;
    t->stored = true;
    t->attributes = isSystemName(name) ? dbSystemObject : 0;
    loadFields(*conn, *t);
    loadIndexes(*conn, *t);
    return t;
}

// Drops one leading equals sign, so "= 5" passes "5" on to the translation; an empty value or a
// lone "=" gives no clause. SQLite requires the parentheses around a default that is an expression
// and not a plain literal.
QString defaultClause(const QString& value)
{
    QString v = value.trimmed();
    if (v.startsWith(QLatin1Char('=')))
        v = v.mid(1).trimmed();
    if (v.isEmpty())
        return {};
    return QStringLiteral(" DEFAULT (") + db::sql::TranslateLegacySql(v) + QLatin1Char(')');
}

QString columnClause(const FieldDef& f, bool integerKey)
{
    QString clause = Quote(f.Name) + QLatin1Char(' ');
    // The type must be written INTEGER whatever f.Type says, or SQLite makes no rowid alias and
    // refuses AUTOINCREMENT. Size, Required and DefaultValue are not used for such a column.
    if (integerKey) {
        clause += QStringLiteral("INTEGER PRIMARY KEY");
        if (f.Attributes & dbAutoIncrField)
            clause += QStringLiteral(" AUTOINCREMENT");
        return clause;
    }
    clause += DeclarationForType(f.Type, f.Size);
    if (f.Required)
        clause += QStringLiteral(" NOT NULL");
    return clause + defaultClause(f.DefaultValue);
}

QString indexStatement(const QString& table, const IndexDef& ix)
{
    QStringList cols;
    for (const QString& f : ix.Fields)
        cols << Quote(f);
    return QStringLiteral("CREATE ") + (ix.Unique ? QStringLiteral("UNIQUE ") : QString()) + QStringLiteral("INDEX ")
        + Quote(storedIndexName(table, ix.Name)) + QStringLiteral(" ON ") + Quote(table) + QStringLiteral(" (")
        + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Runs several statements, the table first and then its indexes, so the caller holds a savepoint
// to undo a table whose index fails.
void createTable(Connection& c, const TableDefState& t)
{
    const IndexDef* primary = nullptr;
    for (const IndexDef& ix : t.indexes) {
        if (ix.Primary && !primary)
            primary = &ix;
    }
    QString keyField;
    if (primary && primary->Fields.size() == 1)
        keyField = primary->Fields.first();
    bool keyIsInteger = false;
    QStringList parts;
    for (const FieldDef& f : t.fields) {
        const bool automatic = f.Attributes & dbAutoIncrField;
        bool integerKey = false;
        // Without a primary index the first automatic field becomes the key; keyField is then set,
        // so a later automatic field does not take its place.
        if (automatic && keyField.isEmpty() && !primary)
            keyField = f.Name;
        if (f.Name.compare(keyField, Qt::CaseInsensitive) == 0)
            integerKey = automatic || f.Type == dbLong || f.Type == dbInteger;
        keyIsInteger = keyIsInteger || integerKey;
        parts << columnClause(f, integerKey);
    }
    // An integer key is already declared inside its column clause, and SQLite rejects a second
    // PRIMARY KEY in one table. Text keys and keys of several columns are declared here.
    if (primary && !keyIsInteger) {
        QStringList cols;
        for (const QString& f : primary->Fields)
            cols << Quote(f);
        parts << QStringLiteral("PRIMARY KEY (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    c.exec(QStringLiteral("CREATE TABLE ") + Quote(t.name) + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')'));
    for (const IndexDef& ix : t.indexes) {
        if (!ix.Primary)
            c.exec(indexStatement(t.name, ix));
    }
}

// Loads into a fresh state first, so a failed read leaves t as it was. Name, connection,
// attributes and the stored flag are kept.
void reload(TableDefState& t)
{
    auto fresh = loadTable(t.conn, t.name);
    t.fields = fresh->fields;
    t.indexes = fresh->indexes;
}

} // namespace

// --- TableDef --------------------------------------------------------------

QString TableDef::Name() const
{
    return m_state ? m_state->name : QString();
}

qint32 TableDef::Attributes() const
{
    return m_state ? m_state->attributes : 0;
}

// The reference points into the shared state, so a later append changes the list behind it. A null
// TableDef gives an empty list.
const QList<FieldDef>& TableDef::Fields() const
{
    static const QList<FieldDef> none;
    return m_state ? m_state->fields : none;
}

// Returns a copy: changing it does not change the table. On a null TableDef the lookup ends in
// ItemNotFound like any missing name.
FieldDef TableDef::Fields(const QString& name) const
{
    for (const FieldDef& f : Fields()) {
        if (f.Name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    throw err::Make(err::ItemNotFound, kSource);
}

const QList<IndexDef>& TableDef::Indexes() const
{
    static const QList<IndexDef> none;
    return m_state ? m_state->indexes : none;
}

// Builds a loose field that belongs to no table until it is passed to AppendField.
FieldDef TableDef::CreateField(const QString& name, FieldType type, int size) const
{
    FieldDef f;
    f.Name = name;
    f.Type = type;
    f.Size = FieldSize(type, size);
    return f;
}

// The name alone makes the index primary, in any case: "primarykey" works too. The caller fills in
// Fields before appending it.
IndexDef TableDef::CreateIndex(const QString& name) const
{
    IndexDef ix;
    ix.Name = name;
    ix.Primary = name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0;
    ix.Unique = ix.Primary;
    return ix;
}

void TableDef::AppendField(const FieldDef& field)
{
    if (!m_state)
        throw err::Make(91, kSource);
    if (!m_state->stored) {
        FieldDef f = field;
        // Positions count from 0 as SQLite's cid does: with three fields collected, the next one
        // gets 3.
        f.OrdinalPosition = int(m_state->fields.size());
        m_state->fields.append(f);
        return;
    }
    Guarded(m_state->conn.get(), [&] {
        // Passes false for the integer key because SQLite cannot add a PRIMARY KEY column to an
        // existing table.
        m_state->conn->exec(QStringLiteral("ALTER TABLE ") + Quote(m_state->name) + QStringLiteral(" ADD COLUMN ")
                            + columnClause(field, false));
        reload(*m_state);
    });
}

void TableDef::AppendIndex(const IndexDef& index)
{
    if (!m_state)
        throw err::Make(91, kSource);
    if (!m_state->stored) {
        m_state->indexes.append(index);
        return;
    }
    Guarded(m_state->conn.get(), [&] {
        m_state->conn->exec(indexStatement(m_state->name, index));
        reload(*m_state);
    });
}

// --- TableDefList ----------------------------------------------------------

TableDefList::TableDefList(std::shared_ptr<detail::DatabaseState> db) : m_db(std::move(db))
{
    Refresh();
}

// Builds new states for the tables, so a TableDef taken from the list earlier keeps its old state
// and no longer follows the list.
void TableDefList::Refresh()
{
    Guarded(LiveConnection(m_db), [&] {
        QStringList names;
        Statement st(*m_db->conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (st.step())
            names << st.text(0);
        std::sort(names.begin(), names.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        m_tables.clear();
        for (const QString& n : names)
            m_tables.append(TableDef(loadTable(m_db->conn, n)));
    });
}

TableDef TableDefList::operator[](int index) const
{
    if (index < 0 || index >= m_tables.size())
        throw err::Make(err::ItemNotFound, kSource);
    return m_tables[index];
}

// The returned TableDef shares its state with the list's entry, so a column added through it also
// shows in this list until the next Refresh.
TableDef TableDefList::operator()(const QString& name) const
{
    for (const TableDef& t : m_tables) {
        if (t.Name().compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    throw err::Make(err::ItemNotFound, kSource);
}

QStringList TableDefList::Names() const
{
    QStringList out;
    for (const TableDef& t : m_tables)
        out << t.Name();
    return out;
}

void TableDefList::Append(const TableDef& table)
{
    if (table.isNull())
        throw err::Make(91, kSource);
    Guarded(LiveConnection(m_db), [&] {
        Connection& c = *m_db->conn;
        TableDefState& t = *table.m_state;
        // A definition that is already stored is refused even if this database has no table of
        // that name, so one TableDef cannot create two tables.
        if (t.stored || !StoredTableName(c, t.name, true).isEmpty())
            throw err::Make(err::TableExists, kSource, {t.name});
        if (t.fields.isEmpty())
            throw err::Make(err::InvalidOperation, kSource);
        // Table and indexes are created together or not at all: if the second index fails, the
        // rollback also removes the table and the first index, and t remains unstored.
        const QString sp = c.beginSavepoint();
        try {
            createTable(c, t);
            c.releaseSavepoint(sp);
        } catch (...) {
            c.rollbackSavepoint(sp);
            throw;
        }
        // The definition may have been made through another Database, so it takes over this list's
        // connection before reload reads from it.
        t.conn = m_db->conn;
        t.stored = true;
        t.attributes = isSystemName(t.name) ? dbSystemObject : 0;
        reload(t);
    });
    // The list loads its own state for the new table; the caller's TableDef keeps a separate one.
    Refresh();
}

void TableDefList::Delete(const QString& name)
{
    Guarded(LiveConnection(m_db), [&] {
        const QString stored = StoredTableName(*m_db->conn, name, false);
        if (stored.isEmpty())
            throw err::Make(err::ItemNotFound, kSource);
        // Uses the name found in the database, not the caller's spelling of it.
        m_db->conn->exec(QStringLiteral("DROP TABLE ") + Quote(stored));
    });
    Refresh();
}

// --- Database members for tables -------------------------------------------

TableDefList Database::TableDefs() const
{
    state();
    return TableDefList(m_state);
}

// Loads the one table without reading the others, and its state is shared with no TableDefList.
TableDef Database::TableDefs(const QString& name) const
{
    DatabaseState& s = state();
    return Guarded(s.conn.get(), [&] {
        const QString stored = StoredTableName(*s.conn, name, false);
        if (stored.isEmpty())
            throw err::Make(err::ItemNotFound, kSource);
        return TableDef(loadTable(s.conn, stored));
    });
}

// Writes nothing to the database and does not check the name; a clash with an existing table comes
// up in TableDefList::Append.
TableDef Database::CreateTableDef(const QString& name) const
{
    DatabaseState& s = state();
    auto t = std::make_shared<TableDefState>();
    t->conn = s.conn;
    t->name = name;
    return TableDef(t);
}

} // namespace db
