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

namespace shell {

struct ProcessLimits {
    qint64 memoryBytes = 0;     // address space of the child; 0: no limit
    int cpuSeconds = 0;         // processor time; 0: no limit
    int wallMilliseconds = 60000;
    qint64 outputBytes = 0;     // standard output kept; more ends the run; 0: no limit
};

// How the child is started and whether it may be ended before it is done.
struct ProcessStart {
    // The child's whole environment, "NAME=value" each; empty: the program's own.
    QStringList environment;
    // Once set (from another thread), the child is ended within a twentieth of a second.
    const std::atomic_bool* cancel = nullptr;
};

struct ProcessOutcome {
    // OutOfProcessorTime: ended by its limit of processor time; TimedOut: by
    // the clock on the wall.
    enum Ending { Finished, Crashed, TimedOut, TooMuchOutput, NotStarted, Cancelled, OutOfProcessorTime };
    Ending ending = NotStarted;
    int exitCode = -1;
    QByteArray output;
    // A short English note on how it ended, for logs and error details.
    QString note() const;
};

ProcessOutcome RunLimited(const QString& program, const QStringList& arguments, const ProcessLimits& limits,
                          const ProcessStart& start = {});

} // namespace shell
