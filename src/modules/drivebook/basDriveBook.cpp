#include "modules/drivebook/basDriveBook.h"

#include "platform/ErrorTrace.h"

namespace basDriveBook {

std::optional<qint64> DriveBookNewCost(const db::Database& database, qint64 fahrtId, qint32 currencyCountryID,
                                       QDate today)
{
    std::optional<qint64> key;
    errortrace::Skip(lcDb(), [&] {
        db::Recordset rs = database.OpenRecordset(QStringLiteral("tblDriveBookKosten"), db::dbOpenDynaset);
        rs.AddNew();
        rs.setValue(QStringLiteral("FahrtID"), fahrtId);
        rs.setValue(QStringLiteral("LandIDWaehrung"), currencyCountryID);
        rs.setValue(QStringLiteral("KfzAusgabe"), 1);
        rs.setValue(QStringLiteral("Datum"), today);
        rs.Update();
        rs.setBookmark(rs.LastModified());
        key = rs.value(QStringLiteral("KostenID")).toLongLong();
    }, "new drive receipt");
    return key;
}

} // namespace basDriveBook
