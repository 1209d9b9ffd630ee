/*
 * Runs both user data test classes under one QApplication.
 */
#include "RunSuites.h"
#include "tst_userdata.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestUserDataRules, TestUserDataForm>(argc, argv);
}
