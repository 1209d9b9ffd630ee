/*
 * Runs five test suites under one QApplication, which must exist before their widgets.
 */
#include "RunSuites.h"
#include "tst_winecellar.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestWineRules, TestWineReports, TestWineForm, TestWineAdvisor, TestWineGrapes>(argc, argv);
}
