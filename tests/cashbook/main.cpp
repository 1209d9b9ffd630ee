/*
 * Runs CashbookTest under a QApplication, which must exist before any widget.
 */
#include "tst_cashbook.h"

#include "RunSuites.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<CashbookTest>(argc, argv);
}
