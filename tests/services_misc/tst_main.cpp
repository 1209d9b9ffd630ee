#include "Suites.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    {
        TestIniFile t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestScrambler t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestDialogs t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestSoundShell t;
        failed += QTest::qExec(&t, argc, argv);
    }
    return failed;
}
