/*
 * Gives the local time from a replaceable function when one is set, else from the system clock;
 * the date derives from it.
 */
#include "platform/vb/Clock.h"

namespace vb {

namespace {
std::function<QDateTime()>& clockOverride()
{
    static std::function<QDateTime()> now;
    return now;
}
} // namespace

QDateTime Now()
{
    if (clockOverride())
        return clockOverride()().toLocalTime();
    return QDateTime::currentDateTime();
}

QDate Today()
{
    return Now().date();
}

void SetClock(std::function<QDateTime()> now)
{
    clockOverride() = std::move(now);
}

} // namespace vb
