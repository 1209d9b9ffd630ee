#pragma once
// Shared state behind Database, QueryDef and TableDef handles.

#include "platform/db/Connection.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/QueryText.h"
#include "platform/db/TableDef.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <optional>

namespace db::detail {

struct QueryState;

struct DatabaseState {
    std::shared_ptr<Connection> conn;
    qint64 recordsAffected = 0;
    QHash<QString, std::shared_ptr<QueryState>> queries;   // by lower-case name
    bool closed = false;

    Connection& connection() const;
};

// The connection of a database that is still open (91 / 3420 otherwise).
Connection* LiveConnection(const std::shared_ptr<DatabaseState>& db);

struct ParamSlot {
    QString name;
    FieldType type = dbText;
    bool typed = false;
    bool set = false;
    QVariant value;
};

struct QueryState {
    std::shared_ptr<Connection> conn;
    QString name;             // empty: temporary
    QString sql;
    QString parameters;       // declarations as stored
    QString mainTable;
    QString columnTypes;
    QList<ParamSlot> params;
    qint64 recordsAffected = 0;
    bool closed = false;

    Connection& connection() const;
    // Rebuilds the parameter list from declarations and the SQL, keeping
    // values already set; known gives types of names declared elsewhere.
    void rebuildParams(const QHash<QString, FieldType>& known);
    ParamValues values() const;
    void store();             // writes a saved query back to the catalogue
};

// The saved query of that name with its shared parameter values, or null.
std::shared_ptr<QueryState> SavedQuery(DatabaseState& s, const QString& name);

// The query catalogue table.
struct CatalogEntry {
    QString name;
    QString sql;
    QString parameters;
    QString mainTable;
    QString columnTypes;
};

bool CatalogueExists(Connection& c);
void EnsureCatalogue(Connection& c);
std::optional<CatalogEntry> FindQuery(Connection& c, const QString& name);
QStringList QueryNames(Connection& c);
// Inserts or replaces the entry and keeps its view in step, in one savepoint.
void WriteQuery(Connection& c, const CatalogEntry& entry, const QString& previousName = {});
void RemoveQuery(Connection& c, const QString& name);
QHash<QString, FieldType> KnownParameterTypes(Connection& c);

// Normalises SQL given for a query: a leading PARAMETERS clause is taken
// into decls, [Name] of a declared parameter becomes :Name.
QString NormaliseQuerySql(const QString& sql, QList<ParamDecl>& decls);

// Runs action SQL (one or more statements) with parameters; returns rows
// affected. Without dbFailOnError rows the database refuses are skipped.
qint64 ExecuteSql(Connection& c, const QString& sql, const ParamValues& params, int options);

// Table or view name as stored, or empty when none of that name exists.
QString StoredTableName(Connection& c, const QString& name, bool viewsToo);

} // namespace db::detail
