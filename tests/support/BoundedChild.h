#pragma once
// A child process of a test (python3, pdftotext, unzip, a generator, the
// test program itself) held to a limit of processor time rather than to a
// time on the wall clock: a busy machine slows a child down without failing
// the test, while a child that loops is ended by its limit. The clock on
// the wall bounds only a child that waits for ever, far above what any
// child needs beside a machine's worth of other work and well inside the
// test function's own limit, so such a child fails its test alone. The
// child reads no input.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace boundedchild {
constexpr int ProcessorSeconds = 120;
constexpr int WallCeilingMs = 300000;
} // namespace boundedchild

// Starts program with its arguments on process (set up by the caller:
// environment, channels, folder) and waits for its end. True when it ended
// by itself, with its exit code in process.exitCode(); false when it did
// not start, crashed, or was ended by a limit.
bool RunBounded(QProcess& process, const QString& program, const QStringList& arguments);
