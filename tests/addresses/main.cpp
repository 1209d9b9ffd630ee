/*
 * Creates the one QApplication that widgets need, then runs four suites through RunSuites.
 */
#include "RunSuites.h"
#include "tst_addresses.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestAddressRules, TestAddressReports, TestAddressSelections, TestAddressForm>(argc, argv);
}
