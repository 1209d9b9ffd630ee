/*
 * Implements the query objects a program works with: a query, its parameters and the list of saved
 * queries. Copies of a QueryDef and the Parameters taken from it share one QueryState, so a change
 * through one shows in the others. Access to that state goes through WithQuery, which checks it
 * before use. Changes to a saved query are also written to the catalogue, rows are read through
 * the source that rowsSource builds, and actions run through ExecuteSql.
 */
#include "platform/db/QueryDef.h"

#include "platform/db/DatabaseState.h"
#include "platform/db/RecordsetImpl.h"

namespace db {

using namespace detail;

namespace {

const QString kSource = QStringLiteral("Velunda.QueryDef");

// Refuses a missing state with error 91 and a closed one with ObjectInvalid, then runs f under
// Guarded. The decltype(auto) keeps a returned reference a reference, which state() needs to hand
// out the shared object and not a copy.
template <class F>
decltype(auto) WithQuery(const std::shared_ptr<QueryState>& p, F&& f)
{
    if (!p)
        throw err::Make(91, kSource);
    if (p->closed)
        throw err::Make(err::ObjectInvalid, kSource);
    return Guarded(p->conn.get(), [&]() -> decltype(auto) { return f(*p); });
}

// Returns a reference, so that setValue changes the slot itself.
ParamSlot& slotAt(QueryState& q, int index)
{
    if (index < 0 || index >= q.params.size())
        throw err::Make(err::ItemNotFound, kSource);
    return q.params[index];
}

int slotIndex(const QueryState& q, const QString& name)
{
    for (int i = 0; i < q.params.size(); ++i) {
        if (q.params[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw err::Make(err::ItemNotFound, kSource);
}

} // namespace

// --- shared state ----------------------------------------------------------

namespace detail {

Connection& QueryState::connection() const
{
    return *conn;
}

// Builds the list anew: declared parameters first, in their order, then those the SQL uses without
// a declaration. Names are compared without regard to case, so each used name gets at most one
// slot here.
void QueryState::rebuildParams(const QHash<QString, FieldType>& known)
{
    QList<ParamSlot> fresh;
    for (const ParamDecl& d : ParseDeclarations(parameters))
        fresh.append(ParamSlot{d.name, d.type, true, false, {}});
    // Read at most once per call, and only when an undeclared parameter turns up while known is
    // empty. Passing an empty hash is thus how a caller asks for the catalogue's types.
    std::optional<QHash<QString, FieldType>> catalogueTypes;
    for (const QString& used : ParameterNames(sql)) {
        const auto same = [&](const ParamSlot& p) { return p.name.compare(used, Qt::CaseInsensitive) == 0; };
        if (std::any_of(fresh.begin(), fresh.end(), same))
            continue;
        // Stays untyped text unless a type is found below, and setValue then takes its value
        // without conversion.
        ParamSlot slot{used, dbText, false, false, {}};
        const QHash<QString, FieldType>* types = &known;
        if (known.isEmpty()) {
            if (!catalogueTypes)
                catalogueTypes = KnownParameterTypes(*conn);
            types = &*catalogueTypes;
        }
        const auto it = types->constFind(used.toLower());
        if (it != types->constEnd()) {
            slot.type = *it;
            slot.typed = true;
        }
        fresh.append(slot);
    }
    // Values already set are carried over by name, so changing the SQL does not lose them.
    for (ParamSlot& p : fresh) {
        for (const ParamSlot& old : std::as_const(params)) {
            if (old.set && old.name.compare(p.name, Qt::CaseInsensitive) == 0) {
                p.set = true;
                p.value = old.value;
            }
        }
    }
    params = fresh;
}

// A parameter set to Null is passed on, but one never set is left out.
ParamValues QueryState::values() const
{
    ParamValues out;
    for (const ParamSlot& p : params) {
        if (p.set)
            out.append({p.name, p.value});
    }
    return out;
}

void QueryState::store()
{
    // A query without a name is temporary and has no row in the catalogue.
    if (!name.isEmpty())
        WriteQuery(*conn, CatalogEntry{name, sql, parameters, mainTable, columnTypes});
}

// The query's rows as a recordset of the given type reads them; 3219 for a
// statement that reads none.
static SourceDef rowsSource(const QueryState& q, int type)
{
    if (!IsSelectText(q.sql))
        throw err::Make(err::InvalidOperation, kSource);
    SourceDef def;
    def.name = q.name.isEmpty() ? q.sql : q.name;
    def.sql = StripStatementEnd(q.sql);
    // The values are copied at this point, so setting a parameter later does not change this
    // source.
    def.params = q.values();
    def.mainTable = q.mainTable;
    def.columnTypes = q.columnTypes;
    // A query cannot be opened as a table, so that request is served as a dynaset.
    def.type = type == dbOpenTable ? int(dbOpenDynaset) : type;
    return def;
}

Recordset OpenQueryState(QueryState& q, int type, int options)
{
    SourceDef def = rowsSource(q, type);
    def.options = options;
    return MakeRecordset(OpenCursor(q.conn, def));
}

void ExecuteQueryState(QueryState& q, int options)
{
    // Assigned only after success, so a failed run leaves the previous count in place.
    q.recordsAffected = ExecuteSql(*q.conn, q.sql, q.values(), options);
}

} // namespace detail

// --- Parameter -------------------------------------------------------------

QString Parameter::Name() const
{
    return WithQuery(m_query, [&](QueryState& q) { return slotAt(q, m_index).name; });
}

FieldType Parameter::Type() const
{
    return WithQuery(m_query, [&](QueryState& q) { return slotAt(q, m_index).type; });
}

QVariant Parameter::Value() const
{
    return WithQuery(m_query, [&](QueryState& q) { return slotAt(q, m_index).value; });
}

void Parameter::setValue(const QVariant& value) const
{
    WithQuery(m_query, [&](QueryState& q) {
        ParamSlot& p = slotAt(q, m_index);
        if (p.typed) {
            p.value = ConvertParameter(value, p.type);
        } else {
            // Without a known type an empty string counts as Null. The slot is still marked as
            // set, so Null is really passed to the statement.
            const bool blank = value.typeId() == QMetaType::QString && value.toString().isEmpty();
            p.value = blank ? QVariant() : value;
        }
        p.set = true;
    });
}

// --- QueryDef --------------------------------------------------------------

detail::QueryState& QueryDef::state() const
{
    // The reference outlasts the guarded call. It stays valid as long as some handle holds the
    // state, and the callers here only read one member from it.
    return WithQuery(m_state, [](QueryState& q) -> QueryState& { return q; });
}

QString QueryDef::Name() const
{
    return state().name;
}

QString QueryDef::SQL() const
{
    return state().sql;
}

void QueryDef::setSQL(const QString& sql)
{
    WithQuery(m_state, [&](QueryState& q) {
        // Starting from the present declarations keeps their types when the new SQL uses the same
        // names.
        QList<ParamDecl> decls = ParseDeclarations(q.parameters);
        const QString normalised = NormaliseQuerySql(sql, decls);
        const QString declarations = decls.isEmpty() ? QString() : FormatDeclarations(decls);
        // The catalogue is written before the state changes. If the SQL is refused, the exception
        // leaves the query object with its old text and declarations.
        if (!q.name.isEmpty())
            WriteQuery(*q.conn, CatalogEntry{q.name, normalised, declarations.isEmpty() ? q.parameters : declarations,
                                             q.mainTable, q.columnTypes});
        q.sql = normalised;
        if (!declarations.isEmpty())
            q.parameters = declarations;
        // Runs after the write, so the types read from the catalogue include this query's own new
        // declarations.
        q.rebuildParams({});
    });
}

int QueryDef::Type() const
{
    return IsSelectText(state().sql) ? int(dbQSelect) : int(dbQAction);
}

QString QueryDef::MainTable() const
{
    return state().mainTable;
}

void QueryDef::setMainTable(const QString& table)
{
    WithQuery(m_state, [&](QueryState& q) {
        q.mainTable = table;
        q.store();
    });
}

QString QueryDef::ColumnTypes() const
{
    return state().columnTypes;
}

void QueryDef::setColumnTypes(const QString& types)
{
    WithQuery(m_state, [&](QueryState& q) {
        q.columnTypes = types;
        q.store();
    });
}

QString QueryDef::ParameterDeclarations() const
{
    return state().parameters;
}

void QueryDef::setParameterDeclarations(const QString& declarations)
{
    WithQuery(m_state, [&](QueryState& q) {
        // Parsing and formatting again brings the text into the one form that is stored.
        q.parameters = FormatDeclarations(ParseDeclarations(declarations));
        QList<ParamDecl> decls = ParseDeclarations(q.parameters);
        // The SQL is normalised again because the declared names are an input to how its brackets
        // are turned into parameters.
        q.sql = NormaliseQuerySql(q.sql, decls);
        q.store();
        q.rebuildParams({});
    });
}

int QueryDef::ParameterCount() const
{
    return int(state().params.size());
}

Parameter QueryDef::Parameters(int index) const
{
    // Checks the index now, so a wrong one fails here and not at the first use of the Parameter.
    // Only the index is kept, and slotAt checks it again on each use.
    WithQuery(m_state, [&](QueryState& q) { slotAt(q, index); });
    return Parameter(m_state, index);
}

Parameter QueryDef::Parameters(const QString& name) const
{
    const int index = WithQuery(m_state, [&](QueryState& q) { return slotIndex(q, name); });
    return Parameter(m_state, index);
}

Recordset QueryDef::OpenRecordset(int type, int options) const
{
    return WithQuery(m_state, [&](QueryState& q) { return OpenQueryState(q, type, options); });
}

void QueryDef::ReadRows(const std::function<void(QVariantList&&)>& row, QList<FieldType>* types) const
{
    WithQuery(m_state, [&](QueryState& q) {
        // Read as a snapshot, and each row goes to the callback without a Recordset being made.
        const SourceDef def = rowsSource(q, dbOpenSnapshot);
        RowStore::Stream(q.conn, def, row, types);
    });
}

bool QueryDef::ReadRows(const std::function<void(QVariantList&&)>& row, QList<FieldType>* types,
                        const QList<RowOrderTerm>& by) const
{
    return WithQuery(m_state, [&](QueryState& q) {
        const SourceDef def = rowsSource(q, dbOpenSnapshot);
        // The sorter belongs to this one call, and the result is what Stream reports.
        StreamOrder sorter(by);
        return RowStore::Stream(q.conn, def, row, types, &sorter);
    });
}

bool QueryDef::ReadRows(RowTarget& target, QList<FieldType>* types, const QList<RowOrderTerm>& by) const
{
    return WithQuery(m_state, [&](QueryState& q) {
        const SourceDef def = rowsSource(q, dbOpenSnapshot);
        StreamOrder sorter(by);
        // The row callback is left empty because the rows go to target instead.
        return RowStore::Stream(q.conn, def, {}, types, &sorter, &target);
    });
}

void QueryDef::Execute(int options) const
{
    // Const covers only the handle; the count of affected rows is still updated in the shared
    // state.
    WithQuery(m_state, [&](QueryState& q) { ExecuteQueryState(q, options); });
}

qint64 QueryDef::RecordsAffected() const
{
    return state().recordsAffected;
}

// The mark is in the shared state, so after closing a temporary query its copies and Parameters
// fail with ObjectInvalid too. Closing twice or closing an empty handle does nothing.
void QueryDef::Close()
{
    // A saved query stays with its database; a temporary one is released.
    if (m_state && m_state->name.isEmpty())
        m_state->closed = true;
}

// --- QueryDefList ----------------------------------------------------------

QueryDefList::QueryDefList(std::shared_ptr<detail::DatabaseState> db) : m_db(std::move(db))
{
    Refresh();
}

void QueryDefList::Refresh()
{
    // The names are a copy taken now; queries saved later appear only after another Refresh.
    m_names = Guarded(LiveConnection(m_db), [&] { return QueryNames(*m_db->conn); });
}

QueryDef QueryDefList::operator[](int index) const
{
    if (index < 0 || index >= m_names.size())
        throw err::Make(err::ItemNotFound, kSource);
    // The query is looked up again by name, so one deleted since the last Refresh gives
    // ItemNotFound.
    return operator()(m_names[index]);
}

QueryDef QueryDefList::operator()(const QString& name) const
{
    return Guarded(LiveConnection(m_db), [&] {
        auto q = SavedQuery(*m_db, name);
        if (!q)
            throw err::Make(err::ItemNotFound, kSource);
        return QueryDef(q);
    });
}

void QueryDefList::Delete(const QString& name)
{
    Guarded(LiveConnection(m_db), [&] {
        const auto entry = FindQuery(*m_db->conn, name);
        if (!entry)
            throw err::Make(err::ItemNotFound, kSource);
        // Uses the name as stored, not as the caller typed it.
        RemoveQuery(*m_db->conn, entry->name);
        // The database's own list is keyed by lower-case name. Without this step the deleted
        // query's state would stay in that list.
        m_db->queries.remove(entry->name.toLower());
    });
    // Positions after the deleted name move down by one, so an index taken earlier may now mean
    // another query.
    Refresh();
}

} // namespace db
