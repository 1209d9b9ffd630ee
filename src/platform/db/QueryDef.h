#pragma once
// Saved queries. Each database keeps its queries in a catalogue table
// (MSysQueries, a system table): the name, the SQL text in the database's
// own dialect (one statement ending in ";", sort clause written "ORDER BY "),
// the declared parameters ("SelectedParameterID Long;StartDatumParam
// DateTime"), the main table that receives inserts and deletes of an
// editable query, and display types of computed columns ("Betrag Currency;
// Tag DateTime"). Parameters are written :Name in the SQL; [Name] of a
// declared parameter is accepted and stored as :Name, and a leading
// "PARAMETERS Name Type, ...;" clause declares them. A saved SELECT without
// parameters is also a view of the same name, so other SQL can select from it.
//
// Parameter values set on a query stay with it for the life of the database
// handle, so db.QueryDefs("q").Parameters("p") = v then db.OpenRecordset("q")
// uses them.

#include "platform/db/DbOptions.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowOrder.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace db {

namespace detail {
struct QueryState;
struct DatabaseState;
}

inline constexpr const char* kQueryCatalogue = "MSysQueries";

class Parameter {
public:
    QString Name() const;
    FieldType Type() const;
    QVariant Value() const;                      // Null until set
    void setValue(const QVariant& value) const;  // converted to the declared type (13 when it cannot be)
    Parameter& operator=(const QVariant& value) { setValue(value); return *this; }
    Parameter(const Parameter&) = default;
    Parameter& operator=(const Parameter&) = delete;

private:
    friend class QueryDef;
    Parameter(std::shared_ptr<detail::QueryState> query, int index) : m_query(std::move(query)), m_index(index) {}
    std::shared_ptr<detail::QueryState> m_query;
    int m_index;
};

class QueryDef {
public:
    QueryDef() = default;
    bool isNull() const { return !m_state; }
    explicit operator bool() const { return !isNull(); }

    QString Name() const;                  // "" for a temporary query
    QString SQL() const;
    void setSQL(const QString& sql);       // stored at once for a saved query
    int Type() const;                      // dbQSelect or dbQAction

    QString MainTable() const;
    void setMainTable(const QString& table);
    QString ColumnTypes() const;
    void setColumnTypes(const QString& types);
    QString ParameterDeclarations() const;
    void setParameterDeclarations(const QString& declarations);

    int ParameterCount() const;
    Parameter Parameters(int index) const;
    Parameter Parameters(const QString& name) const;   // 3265 when the query has no such parameter
    void setParameter(const QString& name, const QVariant& value) const { Parameters(name).setValue(value); }

    Recordset OpenRecordset(int type = dbOpenDynaset, int options = 0) const;   // 3061 when a parameter is unset
    // The rows read one at a time and handed over, none kept here: for a
    // reader that holds its own copy. types, when given, gets the columns'
    // types first. 3061 when a parameter is unset.
    void ReadRows(const std::function<void(QVariantList&& values)>& row, QList<FieldType>* types = nullptr) const;
    // The same in the order of the given terms, worked out here from the
    // values as stored once every row is read, compared as the database's
    // ORDER BY compares them (Null first, then numbers, texts, binary data;
    // descending the reverse); rows equal in every term keep the order the
    // statement gives. Rows the statement gives in that order already are
    // handed over as read. False, no row handed over, where they are not
    // and a text has no place in the German order (it holds a NUL
    // character): the caller lets the database sort then.
    bool ReadRows(const std::function<void(QVariantList&& values)>& row, QList<FieldType>* types,
                  const QList<RowOrderTerm>& by) const;
    // The same, each row's values put straight into the reader's own table:
    // no row is handed over one by one, and the values are made on several
    // threads at once where there are many rows.
    bool ReadRows(RowTarget& target, QList<FieldType>* types, const QList<RowOrderTerm>& by) const;
    void Execute(int options = 0) const;
    qint64 RecordsAffected() const;
    void Close();

private:
    friend class Database;
    friend class QueryDefList;
    explicit QueryDef(std::shared_ptr<detail::QueryState> state) : m_state(std::move(state)) {}
    detail::QueryState& state() const;
    std::shared_ptr<detail::QueryState> m_state;
};

// The saved queries of a database, by name in alphabetical order.
class QueryDefList {
public:
    int Count() const { return m_names.size(); }
    QueryDef operator[](int index) const;
    QueryDef operator()(const QString& name) const;   // 3265 when missing
    QStringList Names() const { return m_names; }
    void Delete(const QString& name);                  // 3265 when missing
    void Refresh();

private:
    friend class Database;
    explicit QueryDefList(std::shared_ptr<detail::DatabaseState> db);
    std::shared_ptr<detail::DatabaseState> m_db;
    QStringList m_names;
};

} // namespace db
