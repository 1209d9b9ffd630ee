#pragma once
// The rows an export writes, taken from what the caller shows.

#include "services/export/ExportTargets.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QPair>

namespace exporting {

// The rows of the recordset (its filter and sort included), read from a
// copy so its current row stays where it is. With dropKeys, key columns
// are left out (see Export.h).
Rows RowsOf(const db::Database& programDb, const db::Recordset& shown, bool dropKeys);

// The statement run with the named parameters bound (pairs with an empty
// name, or a name the statement does not use, are left out). Raises the
// database's errors (3061 for a parameter left without value).
db::Recordset OpenStatement(const db::Database& programDb, const QString& sql,
                            const QList<QPair<QString, QString>>& parameters);

// Whether the text is one statement that selects rows.
bool IsSelectStatement(const QString& sql);

} // namespace exporting
