#pragma once
// A child process of a test (python3, pdftotext, unzip, a generator, the
// test program itself) held to a limit of processor time rather than to a
// time on the wall clock: a busy machine slows a child down without failing
// the test, while a child that loops is ended by its limit. The clock on
// the wall ends only a child that waits for ever: one that has had no
// processor time for a span far above any pause a machine's worth of other
// work gives it, so such a child fails its test alone. The child reads no
// input.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace boundedchild {
constexpr int ProcessorSeconds = 120;
// The span without processor time after which a child counts as waiting
// for ever.
constexpr int WallCeilingMs = 300000;
} // namespace boundedchild

// Starts program with its arguments on process (set up by the caller:
// environment, channels, folder) and waits for its end. True when it ended
// by itself, with its exit code in process.exitCode(); false when it did
// not start, crashed, or was ended by a limit. `idleMs`: the span without
// processor time that ends it.
bool RunBounded(QProcess& process, const QString& program, const QStringList& arguments,
                int idleMs = boundedchild::WallCeilingMs);
