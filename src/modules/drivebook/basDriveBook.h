#pragma once
// Drive-book rules that stand apart from the drive book form, so that its
// dialogs and tests can use them without loading it.

#include "travel/basTravelCost.h"

#include "platform/db/Database.h"

#include <QDate>

#include <optional>

namespace basDriveBook {

// Appends and saves a receipt of the drive: in the given currency country,
// marked as a vehicle expense, dated today. Returns its KostenID, nothing
// when it could not be added.
std::optional<qint64> DriveBookNewCost(const db::Database& database, qint64 fahrtId, qint32 currencyCountryID,
                                       QDate today = QDate::currentDate());

// Recomputes the drive's three cost sums in the database (the reset query,
// then the sum query) and reads them back, each 0 when empty.
basTravelCost::TripTotals CalculateCosts(const db::Database& database, qint64 fahrtId);
// The totals box of the cost page.
QString TotalsMessageText(const basTravelCost::TripTotals& totals);

// The type a drive copies from the vehicle of the plate: the vehicle's own
// type, empty for a plate that matches no vehicle (never the type of the
// drive shown before). Plates compare as the register stores them, without
// regard to case; the plate is a bound value, never part of the SQL text.
QString VehicleTypeOf(const db::Database& database, const QString& plate);
// The same, nothing when no vehicle carries the plate.
std::optional<QString> FindVehicleType(const db::Database& database, const QString& plate);

// The number of receipts of a drive; 0 when it cannot be read.
qint32 CountReceipts(const db::Database& database, qint64 fahrtId);
// Deletes the receipts of a drive; raises the first refusal, so a caller's
// transaction can keep the drive whole.
void DeleteReceipts(const db::Database& database, qint64 fahrtId);

} // namespace basDriveBook
