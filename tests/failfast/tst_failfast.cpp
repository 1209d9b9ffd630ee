// A test program that lets an exception escape fails at once and names the
// exception, also where the environment asks for no fast end.
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

class tst_failfast : public QObject {
    Q_OBJECT
private slots:
    void escapedExceptionEndsAtOnce_data();
    void escapedExceptionEndsAtOnce();
};

void tst_failfast::escapedExceptionEndsAtOnce_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("message");
    QTest::newRow("from the test") << "escapesFromTest" << "std::runtime_error: Probe: thrown by the test";
    QTest::newRow("from a click") << "escapesFromClick" << "std::logic_error: Probe: thrown by a click";
}

void tst_failfast::escapedExceptionEndsAtOnce()
{
    QFETCH(QString, function);
    QFETCH(QString, message);
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QTEST_DISABLE_STACK_DUMP"));
    env.remove(QStringLiteral("QTEST_DISABLE_CORE_DUMP"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    probe.start(QStringLiteral(FAILFAST_PROBE), {function});
    QVERIFY(probe.waitForStarted());
    const bool ended = probe.waitForFinished(30000);
    if (!ended) {
        probe.kill();
        probe.waitForFinished();
    }
    const QString err = QString::fromUtf8(probe.readAllStandardError());
    QVERIFY2(ended, qPrintable(QStringLiteral("still running after 30 s:\n") + err));
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QStringLiteral("took %1 ms").arg(clock.elapsed())));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QVERIFY(probe.exitCode() != 0);
    QVERIFY2(err.contains(QStringLiteral("uncaught exception ") + message), qPrintable(err));
}

QTEST_GUILESS_MAIN(tst_failfast)
#include "tst_failfast.moc"
