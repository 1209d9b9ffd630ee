/*
 * Starts one QApplication and hands the five drive book suites to RunSuites.
 */
#include "RunSuites.h"
#include "tst_drivebook.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestDriveRules, TestDriveDialogs, TestDriveVehicles, TestDriveReports, TestDriveForm>(argc, argv);
}
