/*
 * Runs the travel cost test classes under one QApplication, which widgets need.
 */
#include "RunSuites.h"
#include "tst_travelcost.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestTravelRules, TestTravelReports, TestTravelDialogs, TestTravelForm>(argc, argv);
}
