/*
 * Runs the three order suites under one QApplication and returns their result.
 */
#include "RunSuites.h"
#include "tst_orders.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestOrderRules, TestOrderReports, TestOrderForm>(argc, argv);
}
