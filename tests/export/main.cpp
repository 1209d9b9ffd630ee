/*
 * Runs the export test suites, or only the window manager probe when the arguments ask for it.
 */
#include "RunSuites.h"
#include "Suites.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (IsWindowManagerProbe(argc, argv))
        return RunWindowManagerProbe();
    return RunSuites<TestExportTargets, TestExportSafety, TestRecordPictures, TestOverviewText, TestProgressStacking>(
        argc, argv);
}
