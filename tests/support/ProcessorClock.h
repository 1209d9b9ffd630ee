#pragma once
// The processor time a piece of work costs: that of this test program and
// of the child processes that have ended meanwhile, since the clock was
// made. Unlike the clock on the wall it does not grow when other work slows
// the program down, so a test may bound a cost by it on a busy machine.

#include <QtGlobal>

#include <functional>

class ProcessorClock {
public:
    ProcessorClock();
    qint64 elapsedMs() const;

private:
    static qint64 used();
    qint64 m_start;
};

// Lets events run until done() holds, as QTRY_VERIFY does, but bounded by
// the processor time the program spends meanwhile rather than by the clock
// on the wall. A wait in which nothing runs, as when done() never comes to
// hold, ends by the clock on the wall after a minute, far above what the
// work needs beside a machine's worth of other work. True when done() held.
bool ProcessEventsUntil(const std::function<bool()>& done, qint64 processorMs = 30000);
