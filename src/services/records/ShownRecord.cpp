#include "services/records/ShownRecord.h"

#include "services/records/NumberFields.h"
#include "services/records/ResumeNext.h"
#include "services/settings/basConstants.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"

#include "platform/db/Recordset.h"
#include "platform/ui/DataControl.h"

bool shownrecord::OnStoredRecord(DataControl* data)
{
    if (!data || data->EditMode() == db::dbEditAdd)
        return false;
    db::Recordset rs;
    qint64 count = 0;
    basVelunda::ResumeNext([&] {
        rs = data->Recordset();
        count = rs ? rs.RecordCount() : 0;
    });
    if (count <= 0)
        return false;
    if (rs.IsBOF()) {
        basVelunda::ResumeNext([&] { data->MoveFirst(); });
        return false;
    }
    if (rs.IsEOF()) {
        basVelunda::ResumeNext([&] { data->MoveLast(); });
        return false;
    }
    return true;
}

void shownrecord::AnswerDataError(int DataErr, int& Response)
{
    Response = 0;
    if (DataErr == 438)
        return;
    // A database that refuses every write (locked, read-only, full) gets
    // its German reason; the engine's own words are only in the log.
    const QString reason = db::err::RefusesAllWrites(DataErr)
        ? QStringLiteral(" - ") + db::err::Text(DataErr, {basConstants::gsDBPath})
        : QString();
    Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: ") + QString::number(DataErr) + reason
                        + QStringLiteral("\rDie Funktion wurde abgebrochen"),
                    Msg::Exclamation);
    MousePointer::Set(MousePointer::Default);
}

bool shownrecord::Store(DataControl* data)
{
    if (!data || !data->Recordset())
        return true;   // no record shown: nothing to store
    // A number its column cannot hold is refused before anything is written.
    if (data->isDirty() && !numberfields::CheckTyped(*data))
        return false;
    try {
        data->UpdateRecord();
        return true;
    } catch (const AppError& e) {
        // The refusal itself went to the data control's Error event; what
        // follows it here only ends the step.
        errortrace::Record(lcServices(), e.number(), e.description(), "store the shown record");
        return false;
    }
}
