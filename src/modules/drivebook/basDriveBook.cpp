/*
 * Reads and writes the receipts of a drive and looks up the type of a vehicle, without a form.
 * Adding, counting and looking up run inside errortrace::Skip and fall back to an empty or zero
 * result, while DeleteReceipts and CalculateCosts wrap nothing, so a failure there reaches the
 * caller. The sums and their message are delegated to basTravelCost, with the drive book's own
 * query, table and key names filled in.
 */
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
        // Makes the row just written the current one, so that the KostenID read next belongs to
        // it.
        rs.setBookmark(rs.LastModified());
        key = rs.value(QStringLiteral("KostenID")).toLongLong();
    }, "new drive receipt");
    return key;
}

basTravelCost::TripTotals CalculateCosts(const db::Database& database, qint64 fahrtId)
{
    return basTravelCost::CalculateCostsOf(database, QStringLiteral("qryDriveBookCosts_FahrtIDParam_Reset"),
                                           QStringLiteral("qryDriveBookCosts_FahrtIDParam_Summe"),
                                           QStringLiteral("tblDriveBook"), QStringLiteral("FahrtID"), fahrtId);
}

QString TotalsMessageText(const basTravelCost::TripTotals& totals)
{
    return basTravelCost::TotalsMessageText(totals, QStringLiteral("Summe der erfassten Kosten"));
}

QString VehicleTypeOf(const db::Database& database, const QString& plate)
{
    // An unknown plate and a vehicle without a type both give an empty text here; only
    // FindVehicleType can tell them apart.
    return FindVehicleType(database, plate).value_or(QString());
}

std::optional<QString> FindVehicleType(const db::Database& database, const QString& plate)
{
    std::optional<QString> type;
    // A plate of blanks alone skips the query. Other plates are bound untrimmed.
    if (plate.trimmed().isEmpty())
        return type;
    errortrace::Skip(lcDb(), [&] {
        db::QueryDef query = database.QueryDefs(QStringLiteral("qryDriveBookKfz_KfzZeichenParam"));
        query.setParameter(QStringLiteral("SelectedParameterID"), plate);
        db::Recordset rs = query.OpenRecordset(db::dbOpenSnapshot);
        if (!rs.IsEOF())
            type = rs.value(QStringLiteral("KfzTyp")).toString();
    }, "vehicle type");
    return type;
}

namespace {

// Shared by counting and deleting, so both work on the same rows.
db::Recordset receiptsOf(const db::Database& database, qint64 fahrtId)
{
    db::QueryDef query = database.QueryDefs(QStringLiteral("qryDriveBookCosts_FahrtIDParam"));
    query.setParameter(QStringLiteral("SelectedParameterID"), fahrtId);
    return query.OpenRecordset(db::dbOpenDynaset);
}

} // namespace

qint32 CountReceipts(const db::Database& database, qint64 fahrtId)
{
    qint32 count = 0;
    errortrace::Skip(lcDb(), [&] {
        db::Recordset rs = receiptsOf(database, fahrtId);
        count = qint32(rs.RecordCount());
    }, "count receipts");
    return count;
}

void DeleteReceipts(const db::Database& database, qint64 fahrtId)
{
    db::Recordset rs = receiptsOf(database, fahrtId);
    while (!rs.IsEOF()) {
        rs.Delete();
        // Steps off the deleted row, so that the loop reaches the end of the rows.
        rs.MoveNext();
    }
}

} // namespace basDriveBook
