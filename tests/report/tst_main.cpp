/*
 * Runs the report suites in one process, after creating the QApplication their fonts and painting
 * need.
 */
#include "RunSuites.h"
#include "Suites.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<TestTemplate, TestFormula, TestRows, TestRender, TestGroups, TestCharts, TestControl, TestShipped, TestPdfText, TestLongValues, TestColumnMeasure, TestScripts>(argc, argv);
}
