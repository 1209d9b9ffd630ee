/*
 * Adds up user and system time from getrusage and uses it to bound a wait for events.
 */
#include "ProcessorClock.h"

#include <QElapsedTimer>
#include <QTest>

#include <sys/resource.h>

namespace {

constexpr qint64 IdleWaitCeilingMs = 60000;

qint64 Milliseconds(const timeval& t)
{
    // 2 s and 345678 µs give 2345 ms; the rest is cut off.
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
    // The system counts a child here once it has ended and been waited for.
    return UsedBy(RUSAGE_SELF) + UsedBy(RUSAGE_CHILDREN);
}

bool ProcessEventsUntil(const std::function<bool()>& done, qint64 processorMs)
{
    const ProcessorClock clock;
    QElapsedTimer wall;
    wall.start();
    while (!done()) {
        // Asked once more, as the condition may have come to hold since the loop tested it.
        if (clock.elapsedMs() > processorMs || wall.elapsed() > IdleWaitCeilingMs)
            return done();
        QTest::qWait(10);
    }
    return true;
}
