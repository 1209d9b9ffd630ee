#include "BoundedChild.h"

#include <sys/resource.h>

bool RunBounded(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setStandardInputFile(QProcess::nullDevice());
    // Runs in the child between fork and exec: only system calls here. At
    // the limit the child gets SIGXCPU, a second later SIGKILL.
    process.setChildProcessModifier([] {
        const rlimit processor{boundedchild::ProcessorSeconds, boundedchild::ProcessorSeconds + 1};
        setrlimit(RLIMIT_CPU, &processor);
    });
    process.start(program, arguments);
    if (!process.waitForFinished(boundedchild::WallCeilingMs)) {
        process.kill();
        process.waitForFinished(-1);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit;
}
