/*
 * Starts one QApplication and passes the insurance suites to RunSuites, whose result is the exit
 * code.
 */
#include "RunSuites.h"
#include "tst_insurance.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestInsuranceReports, TestInsuranceForm, TestInsuranceDetails>(argc, argv);
}
