#pragma once
// Runs a helper program of our own as a short-lived child process under
// limits of time and memory, and hands back what it wrote to its standard
// output. Work that a damaged input could make crash, loop or eat memory
// runs there, so the program itself never goes down with it. The child
// starts directly with its argument list; its error output is dropped.
// Processor time bounds a child that loops; the clock on the wall only one
// that waits for ever, so it is set far above the processor time: a busy
// machine slows a child down without ending it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace shell {

struct ProcessLimits {
    qint64 memoryBytes = 0;     // address space of the child; 0: no limit
    int cpuSeconds = 0;         // processor time; 0: no limit
    int wallMilliseconds = 60000;
    qint64 outputBytes = 0;     // standard output kept or handed on; more ends the run; 0: no limit
};

// How the child is started and whether it may be ended before it is done.
struct ProcessStart {
    // The child's whole environment, "NAME=value" each; empty: the program's own.
    QStringList environment;
    // Once set (from another thread), the child is ended within a twentieth of a second.
    const std::atomic_bool* cancel = nullptr;
    // Where set, the output is handed here as it comes instead of being
    // kept; false ends the child (Cancelled). It may take its time to take
    // a piece (the child then waits at its full pipe): that time does not
    // count against the clock on the wall.
    std::function<bool(const QByteArray& piece)> consume;
};

struct ProcessOutcome {
    // OutOfProcessorTime: ended by its limit of processor time; TimedOut: by
    // the clock on the wall. Crashed: by a signal of its own faults (an
    // invalid access, an abort, as when it runs out of its memory);
    // EndedFromOutside: by any other signal (a kill -9 or a shutdown of the
    // system, the system short of memory): nothing it read says anything
    // about its input.
    enum Ending { Finished, Crashed, TimedOut, TooMuchOutput, NotStarted, Cancelled, OutOfProcessorTime, EndedFromOutside };
    Ending ending = NotStarted;
    int exitCode = -1;
    QByteArray output;
    // A short English note on how it ended, for logs and error details.
    QString note() const;
};

ProcessOutcome RunLimited(const QString& program, const QStringList& arguments, const ProcessLimits& limits,
                          const ProcessStart& start = {});

} // namespace shell
