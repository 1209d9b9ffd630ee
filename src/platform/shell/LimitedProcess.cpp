#include "platform/shell/LimitedProcess.h"

#include <QElapsedTimer>
#include <QProcess>

#include <csignal>

#include <sys/resource.h>

namespace shell {

namespace {

void Limit(int resource, rlim_t value, rlim_t beyond = 0)
{
    if (value == 0)
        return;
    const rlimit limit{value, value + beyond};
    setrlimit(resource, &limit);
}

} // namespace

QString ProcessOutcome::note() const
{
    switch (ending) {
    case Finished: return QStringLiteral("exit code %1").arg(exitCode);
    case Crashed: return QStringLiteral("crashed");
    case TimedOut: return QStringLiteral("time limit reached");
    case OutOfProcessorTime: return QStringLiteral("processor time limit reached");
    case TooMuchOutput: return QStringLiteral("output limit reached");
    case Cancelled: return QStringLiteral("cancelled");
    case NotStarted: break;
    }
    return QStringLiteral("not started");
}

ProcessOutcome RunLimited(const QString& program, const QStringList& arguments, const ProcessLimits& limits,
                          const ProcessStart& start)
{
    ProcessOutcome outcome;
    const auto cancelled = [&start] { return start.cancel && start.cancel->load(); };
    if (cancelled()) {
        outcome.ending = ProcessOutcome::Cancelled;
        return outcome;
    }
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    if (!start.environment.isEmpty())
        child.setEnvironment(start.environment);
    const rlim_t memory = rlim_t(qMax<qint64>(0, limits.memoryBytes));
    const rlim_t cpu = rlim_t(qMax(0, limits.cpuSeconds));
    // Runs in the child between fork and exec: only system calls here.
    child.setChildProcessModifier([memory, cpu] {
        Limit(RLIMIT_AS, memory);
        // At the limit the child gets SIGXCPU, which ends it and tells how it
        // ended; a second later SIGKILL, should it go on all the same.
        Limit(RLIMIT_CPU, cpu, 1);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);   // a crash leaves no core file behind
    });
    child.start(QIODevice::ReadOnly);
    if (!child.waitForStarted(qMax(1000, limits.wallMilliseconds))) {
        child.kill();
        child.waitForFinished(1000);
        return outcome;
    }
    QElapsedTimer clock;
    clock.start();
    qint64 handedOn = 0;       // bytes given to consume
    qint64 consuming = 0;      // milliseconds spent there
    for (;;) {
        if (start.consume) {
            const QByteArray piece = child.readAllStandardOutput();
            handedOn += piece.size();
            if (limits.outputBytes > 0 && handedOn > limits.outputBytes) {
                outcome.ending = ProcessOutcome::TooMuchOutput;
                break;
            }
            if (!piece.isEmpty()) {
                QElapsedTimer taking;
                taking.start();
                const bool going = start.consume(piece);
                consuming += taking.elapsed();
                if (!going) {
                    outcome.ending = ProcessOutcome::Cancelled;
                    break;
                }
            }
        } else {
            outcome.output += child.readAllStandardOutput();
        }
        if (limits.outputBytes > 0 && outcome.output.size() > limits.outputBytes) {
            outcome.ending = ProcessOutcome::TooMuchOutput;
            break;
        }
        if (child.state() == QProcess::NotRunning) {
            outcome.exitCode = child.exitCode();   // after a crash: the signal that ended it
            outcome.ending = child.exitStatus() == QProcess::NormalExit ? ProcessOutcome::Finished
                             : cpu > 0 && outcome.exitCode == SIGXCPU ? ProcessOutcome::OutOfProcessorTime
                                                                      : ProcessOutcome::Crashed;
            return outcome;
        }
        if (cancelled()) {
            outcome.ending = ProcessOutcome::Cancelled;
            break;
        }
        const qint64 left = limits.wallMilliseconds - (clock.elapsed() - consuming);
        if (left <= 0) {
            outcome.ending = ProcessOutcome::TimedOut;
            break;
        }
        child.waitForReadyRead(int(qMin<qint64>(left, start.cancel ? 50 : 200)));
    }
    child.kill();
    child.waitForFinished(5000);
    return outcome;
}

} // namespace shell
