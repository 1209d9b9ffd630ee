#include "RunSuites.h"
#include "Suites.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestExportTargets, TestExportSafety, TestRecordPictures, TestOverviewText>(argc, argv);
}
