// A test program whose test functions let an exception escape: straight
// from the function, and from a click handler the event loop runs; and two
// that end by a signal.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <stdexcept>

class FailFastProbe : public QObject {
    Q_OBJECT
private slots:
    void escapesFromTest() { throw std::runtime_error("Probe: thrown by the test"); }
    void escapesFromClick()
    {
        QPushButton button;
        connect(&button, &QPushButton::clicked, [] { throw std::logic_error("Probe: thrown by a click"); });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
    }
    void crashesBySignal() { std::raise(SIGSEGV); }
    void abortsBySignal() { std::raise(SIGABRT); }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FailFastProbe probe;
    return QTest::qExec(&probe, argc, argv);
}

#include "failfast_probe.moc"
