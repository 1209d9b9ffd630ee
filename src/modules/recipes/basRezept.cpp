#include "modules/recipes/basRezept.h"

#include "services/WriteTogether.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"

namespace basRezept {

bool DeleteMenu(const db::Database& database, const QVariant& menuId)
{
    return basVelunda::WriteTogether(database, [&] {
        db::QueryDef kill = database.QueryDefs(QStringLiteral("qryMenuesUndSeine_RezepteFuerDiese_Menue_IDParam_KILL"));
        kill.setParameter(QStringLiteral("SelectedParameterID"), menuId);
        kill.Execute();
        database.Execute(QStringLiteral("DELETE FROM tblMenue WHERE MenuID = ") + QString::number(menuId.toLongLong()));
    }, "menu deleted") == 0;
}

void AssignRecipe(const db::Database& database, const QVariant& menuId, const QVariant& rezeptId)
{
    db::Recordset rs = database.QueryDefs(QStringLiteral("qryMenuesEinfach")).OpenRecordset(db::dbOpenDynaset);
    rs.AddNew();
    rs.setValue(QStringLiteral("MenuID"), menuId);
    rs.setValue(QStringLiteral("RezeptID"), rezeptId);
    try {
        rs.Update();
    } catch (const AppError&) {
        rs.CancelUpdate();
        rs.Close();
        throw;
    }
    rs.Close();
}

} // namespace basRezept
