#include "BoundedChild.h"

#include <QElapsedTimer>
#include <QFile>

#include <sys/resource.h>

namespace {

// The processor time process `pid` and its children it waited for have
// had, in clock ticks; -1 where it cannot be read.
qint64 processorTicksOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command's name, which is in brackets and may
    // hold blanks: state is the third field, utime the 14th.
    const qsizetype end = line.lastIndexOf(')');
    if (end < 0)
        return -1;
    const QList<QByteArray> fields = line.mid(end + 2).split(' ');
    if (fields.size() < 15)
        return -1;
    qint64 ticks = 0;
    for (int f = 11; f <= 14; ++f)   // utime, stime, cutime, cstime
        ticks += fields.at(f).toLongLong();
    return ticks;
}

} // namespace

bool RunBounded(QProcess& process, const QString& program, const QStringList& arguments, int idleMs)
{
    process.setStandardInputFile(QProcess::nullDevice());
    // Runs in the child between fork and exec: only system calls here. At
    // the limit the child gets SIGXCPU, a second later SIGKILL.
    process.setChildProcessModifier([] {
        const rlimit processor{boundedchild::ProcessorSeconds, boundedchild::ProcessorSeconds + 1};
        setrlimit(RLIMIT_CPU, &processor);
    });
    process.start(program, arguments);
    if (!process.waitForStarted(idleMs)) {
        process.kill();
        process.waitForFinished(-1);
        return false;
    }
    // Looked at every few seconds: a child that still gets processor time
    // is let run however slowly a busy machine lets it.
    const int lookMs = qBound(10, idleMs / 10, 5000);
    qint64 used = processorTicksOf(process.processId());
    QElapsedTimer idle;
    idle.start();
    while (!process.waitForFinished(lookMs)) {
        if (process.state() == QProcess::NotRunning)
            return false;
        const qint64 now = processorTicksOf(process.processId());
        if (now != used) {
            used = now;
            idle.restart();
        } else if (idle.hasExpired(idleMs)) {
            process.kill();
            process.waitForFinished(-1);
            return false;
        }
    }
    return process.exitStatus() == QProcess::NormalExit;
}
