/*
 * Creates the QApplication that widgets need, then runs the TestNumberInput suite.
 */
#include "RunSuites.h"
#include "tst_numberinput.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestNumberInput>(argc, argv);
}
