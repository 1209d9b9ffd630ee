/*
 * Runs the literature suites under one QApplication and returns RunSuites' result.
 */
#include "RunSuites.h"
#include "tst_literature.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestLitSearch, TestLitReports, TestLitWeb, TestLitForm, TestLitKeywords>(argc, argv);
}
