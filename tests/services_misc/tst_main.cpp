#include "Suites.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--skipped-error-probe") == 0)
        return RunSkippedErrorProbe(1, argv);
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
    {
        TestSkippedErrors t;
        failed += QTest::qExec(&t, argc, argv);
    }
    return failed;
}
