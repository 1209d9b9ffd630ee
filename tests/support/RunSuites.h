#pragma once
// A test executable that holds several test classes runs each of them in
// turn, each gone before the next one starts, and fails when any failed.

#include <QTest>

template <class Suite>
int RunSuite(int argc, char** argv)
{
    Suite suite;
    return QTest::qExec(&suite, argc, argv);
}

template <class... Suites>
int RunSuites(int argc, char** argv)
{
    int failed = 0;
    ((failed += RunSuite<Suites>(argc, argv)), ...);
    return failed;
}
