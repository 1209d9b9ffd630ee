#pragma once
// A test executable that holds several test classes runs each of them in
// turn, each gone before the next one starts, and fails when any failed.
//
// The test library's own crash handler does not survive a second test class
// in one process: a crash there prints its notice again and again and the
// process never ends. So the classes run without it, and a crash is named
// here once (signal and test function) before the process ends by it.

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace runsuites {

inline void nameFatalSignal(int signal)
{
    const char* function = QTest::currentTestFunction();
    char text[512];
    const int length = std::snprintf(text, sizeof text, "Received signal %d in test function %s\n", signal,
                                     function ? function : "(none)");
    if (length > 0)
        (void)!::write(STDERR_FILENO, text, size_t(length) < sizeof text ? size_t(length) : sizeof text - 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

inline QStringList arguments(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    args << QStringLiteral("-nocrashhandler");
    return args;
}

} // namespace runsuites

template <class Suite>
int RunSuite(const QStringList& args)
{
    Suite suite;
    return QTest::qExec(&suite, args);
}

template <class... Suites>
int RunSuites(int argc, char** argv)
{
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signal, &runsuites::nameFatalSignal);
    const QStringList args = runsuites::arguments(argc, argv);
    int failed = 0;
    ((failed += RunSuite<Suites>(args)), ...);
    return failed;
}
