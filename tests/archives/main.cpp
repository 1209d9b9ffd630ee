/*
 * Runs both archive suites under one QApplication, created before any widget.
 */
#include "RunSuites.h"
#include "tst_archives.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestArchiveRules, TestArchiveVariants>(argc, argv);
}
