/*
 * Runs the three supplies suites under one QApplication and returns RunSuites' result.
 */
#include "RunSuites.h"
#include "tst_supplies.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestSuppliesRules, TestSuppliesReports, TestSuppliesForm>(argc, argv);
}
