#pragma once
// The text rules of the query builder: names in brackets, field entries
// "table.field", criteria lines, connect strings. Names are checked against
// the database's catalogue before any statement uses them, and quoted.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace exchange {

// The name in square brackets when it holds a blank and does not begin with
// "["; otherwise unchanged.
QString BracketName(const QString& name);
// Without its first and last character when it begins with "["; otherwise unchanged.
QString UnbracketName(const QString& name);

// The table (part 0) or field (part 1) of a field entry. An entry with a
// second dot loses everything up to its first dot first. An entry without a
// dot has no table: its part 0 is an empty text.
QString SplitQualifiedName(const QString& entry, int part);

// The next part of text up to delimiter (not inside double quotes), trimmed
// and without its enclosing double quotes; text keeps what follows.
QString NextCriteriaPart(QString& text, const QString& delimiter);

// The parts of a connect string ("DSN=...;UID=...") by their keys, compared
// exactly; other keys are ignored, a later one wins.
struct ConnectParts {
    QString dsn, database, uid, pwd, driver, server;
};
void SplitConnectString(const QString& connect, ConnectParts& parts);

// The tables of the database (the engine's own left out unless asked for),
// then, when asked, its saved queries.
struct CatalogueObject {
    QString name;
    bool query = false;
};
QList<CatalogueObject> CatalogueObjects(const db::Database& database, bool includeQueries, bool includeSystemTables);

// The field entry "table.field" as the lists show it.
QString FieldEntry(const QString& table, const QString& field);

// The distinct values of a field, in the order read, empty and Null values
// left out. The table and field are looked up in the catalogue first
// (AppError 3078 / 3070 with a German text when missing) and quoted.
QStringList DistinctValues(const db::Database& database, const QString& table, const QString& field);

// One criteria line: the field entry, the comparison and the value, the
// value of a text, date or memo field in single quotes with its own quotes
// doubled. A value for any other field must be a number; otherwise the
// answer is empty and why is set to a German text.
QString CriteriaLine(const QString& entry, const QString& comparison, const QString& value, int fieldType, QString* why);

} // namespace exchange
