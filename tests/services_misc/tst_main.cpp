/*
 * Runs the suites under one QApplication, or just the skipped-error probe when its flag is the
 * sole argument.
 */
#include "RunSuites.h"
#include "Suites.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--skipped-error-probe") == 0)
        return RunSkippedErrorProbe(1, argv);
    return RunSuites<TestIniFile, TestScrambler, TestDialogs, TestSoundShell, TestSkippedErrors>(argc, argv);
}
