#include "platform/shell/LimitedProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace shell {

namespace {

void Limit(int resource, rlim_t value, rlim_t beyond = 0)
{
    if (value == 0)
        return;
    const rlimit limit{value, value + beyond};
    setrlimit(resource, &limit);
}

// The signals a program gets from its own faults.
bool FaultSignal(int number)
{
    return number == SIGSEGV || number == SIGBUS || number == SIGFPE || number == SIGILL || number == SIGABRT || number == SIGSYS
           || number == SIGTRAP;
}

// The processor time a running child has spent, in seconds; -1 when unknown.
double ProcessorSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // after the name in parentheses: the state, ..., user and system time as the 12th and 13th
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const long ticks = sysconf(_SC_CLK_TCK);
    if (fields.size() < 13 || ticks <= 0)
        return -1;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(ticks);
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
    case EndedFromOutside: return QStringLiteral("ended from outside by signal %1").arg(exitCode);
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
    // The child's processor time, looked at now and then: a child that
    // lets its limit's first signal pass is ended a second later by a
    // SIGKILL, which is then its limit, not an end from outside.
    const qint64 pid = child.processId();
    double spent = 0;
    qint64 looked = -1000;
    for (;;) {
        if (cpu > 0 && clock.elapsed() - looked >= 100) {
            looked = clock.elapsed();
            spent = qMax(spent, ProcessorSeconds(pid));
        }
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
            const int endedBy = outcome.exitCode;
            const bool ownLimit = cpu > 0 && (endedBy == SIGXCPU || (endedBy == SIGKILL && spent >= double(cpu)));
            outcome.ending = child.exitStatus() == QProcess::NormalExit ? ProcessOutcome::Finished
                             : ownLimit                                  ? ProcessOutcome::OutOfProcessorTime
                             : FaultSignal(endedBy)                      ? ProcessOutcome::Crashed
                                                                         : ProcessOutcome::EndedFromOutside;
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
