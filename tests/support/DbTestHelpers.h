#pragma once
// Small readers shared by the tests that look at recordsets and errors.

#include "platform/db/Database.h"

#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// The number of the AppError a call raises, 0 when it raises none.
int ErrorOf(const std::function<void()>& f);

// The names of a recordset's fields, in order.
QStringList FieldNames(const db::Recordset& rs);

// One field of every row, first to last, as text (read through a clone, so
// the recordset keeps its position).
QStringList ColumnValues(const db::Recordset& rs, const QString& field);

// The first field of the first row of a statement, Null when it has no row.
QVariant SqlScalar(const db::Database& database, const QString& sql);

// The first field of the first row of a statement read from a copy of the
// database file alone, without its journal files, as a backup of that one
// file holds it; Null when it has no row or the copy cannot be read.
QVariant ScalarInCopyOfFile(const QString& path, const QString& sql);

// "Name=value;Name2=value" as query parameters: the values stay text, as the
// forms hand them over; "<null>" stands for Null.
QVariantMap ParamsFrom(const QString& text);

// A saved query with those parameters set, and its rows.
db::QueryDef QueryWith(const db::Database& database, const QString& name, const QVariantMap& params);
db::Recordset OpenQuery(const db::Database& database, const QString& name, const QVariantMap& params = {});
