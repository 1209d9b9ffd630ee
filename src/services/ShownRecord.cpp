/*
 * Tells whether a data control stands on a stored record, and moves it back to the first or last
 * one if it has run off an end. Even then the answer is false, so the caller must ask again.
 */
#include "services/ShownRecord.h"

#include "services/ResumeNext.h"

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
    // Also catches a failed read above, as count then keeps its 0.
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
