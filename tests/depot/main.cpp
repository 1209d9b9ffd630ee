/*
 * Creates the QApplication that the widget tests need and returns the result of the six depot
 * suites as exit code.
 */
#include "RunSuites.h"
#include "tst_depot.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestDepotPrices, TestEuroConversion, TestDepotDialogs, TestDepotReports, TestDepotLists, TestDepotForm>(argc,
                                                                                                             argv);
}
