/*
 * Adds one row, stores it and closes the recordset on both the successful and the refused path.
 */
#include "services/records/AddRow.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"

namespace basVelunda {

void AddRow(db::Recordset& rows, const QList<std::pair<QString, QVariant>>& values)
{
    rows.AddNew();
    for (const auto& [field, value] : values)
        rows.setValue(field, value);
    try {
        rows.Update();
    } catch (const AppError&) {
        // The pending row is dropped before the recordset is closed.
        rows.CancelUpdate();
        rows.Close();
        throw;
    }
    rows.Close();
}

} // namespace basVelunda
