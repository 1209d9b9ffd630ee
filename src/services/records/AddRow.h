#pragma once
// One row added to a recordset and stored, the recordset closed after it.

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace db {
class Recordset;
}

namespace basVelunda {

// Adds a row with values (field, value) to rows (a dynaset) and closes
// rows. A row the database refuses is cancelled and rows closed before the
// error is thrown on, so no half-added row stays behind.
void AddRow(db::Recordset& rows, const QList<std::pair<QString, QVariant>>& values);

} // namespace basVelunda
