/*
 * Creates the QApplication that widgets need, then returns the suites' result as exit code.
 */
#include "RunSuites.h"
#include "tst_trips.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestTripRules, TestTripReports, TestTripDialogs, TestTripForm, TestTripSelection>(argc, argv);
}
