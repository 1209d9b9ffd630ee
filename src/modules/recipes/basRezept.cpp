/*
 * Deletes a menu together with its recipe assignments, and adds a single assignment, on the
 * database the caller passes in. Nothing is kept between calls.
 */
#include "modules/recipes/basRezept.h"

#include "services/records/AddRow.h"
#include "services/records/WriteTogether.h"

#include "platform/db/Database.h"

namespace basRezept {

bool DeleteMenu(const db::Database& database, const QVariant& menuId)
{
    return basVelunda::WriteTogether(database, [&] {
        // The assignments go first, so none is left pointing to a menu row already deleted.
        db::QueryDef kill = database.QueryDefs(QStringLiteral("qryMenuesUndSeine_RezepteFuerDiese_Menue_IDParam_KILL"));
        kill.setParameter(QStringLiteral("SelectedParameterID"), menuId);
        kill.Execute();
        // toLongLong() turns a non-numeric id into 0, so the SQL text ends in a plain number.
        database.Execute(QStringLiteral("DELETE FROM tblMenue WHERE MenuID = ") + QString::number(menuId.toLongLong()));
    }, "menu deleted") == 0;
}

void AssignRecipe(const db::Database& database, const QVariant& menuId, const QVariant& rezeptId)
{
    db::Recordset rs = database.QueryDefs(QStringLiteral("qryMenuesEinfach")).OpenRecordset(db::dbOpenDynaset);
    basVelunda::AddRow(rs, {{QStringLiteral("MenuID"), menuId}, {QStringLiteral("RezeptID"), rezeptId}});
}

} // namespace basRezept
