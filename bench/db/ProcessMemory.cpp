/*
 * Takes the process's memory figures from two places: resident sizes from Linux's /proc/self and
 * heap figures from the glibc allocator.
 */
#include "ProcessMemory.h"

#include <QByteArray>
#include <QFile>

#include <malloc.h>

namespace {

// Gives the number after a label, or -1 when the label is missing or no number follows: "VmRSS:
// 1234 kB" yields 1234.
qint64 fieldKb(const QByteArray& status, const char* name)
{
    const int at = status.indexOf(name);
    if (at < 0)
        return -1;
    const int end = status.indexOf('\n', at);
    QByteArray value = status.mid(at + int(qstrlen(name)), end - at - int(qstrlen(name))).trimmed();
    value.chop(value.endsWith("kB") ? 2 : 0);
    bool ok = false;
    const qint64 kb = value.trimmed().toLongLong(&ok);
    return ok ? kb : -1;
}

} // namespace

ResidentMemory ReadResidentMemory()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray status = f.readAll();
    return ResidentMemory{fieldKb(status, "VmRSS:"), fieldKb(status, "VmHWM:")};
}

bool ResetResidentPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write("5") == 1;
}

qint64 HeapInUse()
{
    const struct mallinfo2 mi = mallinfo2();
    // Large blocks that malloc maps separately are counted only in hblkhd, so both fields are
    // needed.
    return qint64(mi.uordblks + mi.hblkhd);
}

void ReturnFreeHeap()
{
    malloc_trim(0);
}
