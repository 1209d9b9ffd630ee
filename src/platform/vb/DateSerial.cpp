#include "platform/vb/DateSerial.h"

#include <cmath>

namespace vb::detail {

namespace {
constexpr double kSecondsPerDay = 86400.0;
const QDate kFirstDate(100, 1, 1);
const QDate kLastDate(9999, 12, 31);
} // namespace

QDate serialBaseDate()
{
    return QDate(1899, 12, 30);
}

double toSerial(const QDateTime& value)
{
    const double days = double(serialBaseDate().daysTo(value.date()));
    const double fraction = value.time().msecsSinceStartOfDay() / (kSecondsPerDay * 1000.0);
    // Before day zero the time still counts forward from midnight: -1.25 is
    // 29.12.1899 06:00, so the fraction carries the sign of the day.
    return days < 0 ? days - fraction : days + fraction;
}

std::optional<QDateTime> fromSerial(double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6)
        return std::nullopt;
    double days = std::trunc(serial);
    qint64 seconds = qRound64(std::fabs(serial - days) * kSecondsPerDay);
    if (seconds >= qint64(kSecondsPerDay)) {
        seconds = 0;
        days += serial < 0 ? -1 : 1;
    }
    const QDate date = serialBaseDate().addDays(qint64(days));
    if (date < kFirstDate || date > kLastDate)
        return std::nullopt;
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)));
}

} // namespace vb::detail
