#pragma once
// Dates as day numbers: whole days since 30.12.1899 plus the time of day as
// a fraction, the way dates and numbers convert into each other in the
// program's formulas (1.0 is 31.12.1899, 0.5 is noon of day zero).

#include <QDateTime>

#include <optional>

namespace vb::detail {

QDate serialBaseDate();
double toSerial(const QDateTime& value);
// nullopt outside the years 100 to 9999.
std::optional<QDateTime> fromSerial(double serial);

} // namespace vb::detail
