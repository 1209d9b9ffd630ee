#include "ProcessorClock.h"

#include <sys/resource.h>

namespace {

qint64 Milliseconds(const timeval& t)
{
    return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000;
}

qint64 UsedBy(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
}

} // namespace

ProcessorClock::ProcessorClock() : m_start(used()) {}

qint64 ProcessorClock::elapsedMs() const
{
    return used() - m_start;
}

qint64 ProcessorClock::used()
{
    return UsedBy(RUSAGE_SELF) + UsedBy(RUSAGE_CHILDREN);
}
