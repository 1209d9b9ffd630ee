/*
 * Hands the inventory suites to RunSuites under the one QApplication their widgets need.
 */
#include "RunSuites.h"
#include "tst_inventory.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestInventoryRules, TestInventoryReports, TestInventoryForm, TestInventoryDamages>(argc, argv);
}
