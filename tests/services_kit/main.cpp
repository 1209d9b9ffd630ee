/*
 * Runs the ServicesKitTest slots; the exit code is 0 when none fails.
 */
#include "tst_services_kit.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ServicesKitTest test;
    return QTest::qExec(&test, argc, argv);
}
