/*
 * Keeps one failure count for the whole process and blocks the caller for the pause it yields,
 * through the set waiter or a thread sleep.
 */
#include "modules/userdata/LoginDelay.h"

#include <QThread>

#include <algorithm>

namespace logindelay {

namespace {

constexpr int FirstDelayMs = 500;
constexpr int LongestDelayMs = 8000;

int g_failures = 0;

Waiter& waiter()
{
    static Waiter w;
    return w;
}

} // namespace

int DelayFor(int failures)
{
    if (failures <= 0)
        return 0;
    // Bounds the shift: 5 failures give 500 << 4 = 8000, 6 give 16000, cut to 8000.
    const int doublings = std::min(failures - 1, 5);
    return std::min(FirstDelayMs << doublings, LongestDelayMs);
}

void Failed()
{
    ++g_failures;
    const int ms = DelayFor(g_failures);
    // The window does not answer meanwhile: no second try can start.
    if (waiter())
        waiter()(ms);
    else
        QThread::msleep(ulong(ms));
}

void Succeeded() { g_failures = 0; }
int Failures() { return g_failures; }

void SetWaiter(Waiter w) { waiter() = std::move(w); }

} // namespace logindelay
