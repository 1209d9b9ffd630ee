#include "Suites.h"

#include <QApplication>
#include <QTest>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    {
        TestTemplate t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestFormula t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestRows t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestRender t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestControl t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestShipped t;
        failed += QTest::qExec(&t, argc, argv);
    }
    return failed;
}
