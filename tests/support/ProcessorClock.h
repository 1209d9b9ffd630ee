#pragma once
// The processor time a piece of work costs: that of this test program and
// of the child processes that have ended meanwhile, since the clock was
// made. Unlike the clock on the wall it does not grow when other work slows
// the program down, so a test may bound a cost by it on a busy machine.

#include <QtGlobal>

class ProcessorClock {
public:
    ProcessorClock();
    qint64 elapsedMs() const;

private:
    static qint64 used();
    qint64 m_start;
};
