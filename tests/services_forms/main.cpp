/*
 * Runs the ServicesFormsTest slots under a QApplication, which widgets need.
 */
#include "tst_services_forms.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ServicesFormsTest test;
    return QTest::qExec(&test, argc, argv);
}
