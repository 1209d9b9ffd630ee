#pragma once
// Base of every test class. Before each test function it makes any warning
// the test did not declare fail the test (TestFixture::failOnUnexpectedWarnings),
// so an error the program skips and logs never passes unnoticed. A class
// with an init() of its own calls TestCase::init() from it.

#include <QObject>

class TestCase : public QObject {
    Q_OBJECT

protected slots:
    void init();
};
