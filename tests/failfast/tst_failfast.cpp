// A test program that lets an exception escape fails at once and names the
// exception, also where the environment asks for no fast end. A child
// process of a test is ended by the clock only where it gets no processor
// time.
#include "BoundedChild.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

class tst_failfast : public QObject {
    Q_OBJECT
private slots:
    void escapedExceptionEndsAtOnce_data();
    void escapedExceptionEndsAtOnce();
    void crashEndsAtOnce_data();
    void crashEndsAtOnce();
    void childBoundedByItsProcessorTime();
};

namespace {

// Runs one function of the probe with the environment a developer may have
// (stack dumps and core files not switched off); ends it after 30 s.
struct ProbeRun {
    bool ended = false;
    qint64 ms = 0;
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = 0;
    QString err;
};

ProbeRun runProbe(const QString& function)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QTEST_DISABLE_STACK_DUMP"));
    env.remove(QStringLiteral("QTEST_DISABLE_CORE_DUMP"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    probe.start(QStringLiteral(FAILFAST_PROBE), {function});
    ProbeRun run;
    if (!probe.waitForStarted())
        return run;
    run.ended = probe.waitForFinished(30000);
    if (!run.ended) {
        probe.kill();
        probe.waitForFinished();
    }
    run.ms = clock.elapsed();
    run.status = probe.exitStatus();
    run.code = probe.exitCode();
    run.err = QString::fromUtf8(probe.readAllStandardError());
    return run;
}

} // namespace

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
    const ProbeRun run = runProbe(function);
    QVERIFY2(run.ended, qPrintable(QStringLiteral("still running after 30 s:\n") + run.err));
    QVERIFY2(run.ms < 10000, qPrintable(QStringLiteral("took %1 ms").arg(run.ms)));
    QCOMPARE(run.status, QProcess::NormalExit);
    QVERIFY(run.code != 0);
    QVERIFY2(run.err.contains(QStringLiteral("uncaught exception ") + message), qPrintable(run.err));
}

void tst_failfast::crashEndsAtOnce_data()
{
    QTest::addColumn<QString>("function");
    QTest::newRow("segmentation fault") << "crashesBySignal";
    QTest::newRow("abort") << "abortsBySignal";
}

// A crash ends the program within seconds, failed, and the log names the test.
void tst_failfast::crashEndsAtOnce()
{
    QFETCH(QString, function);
    const ProbeRun run = runProbe(function);
    QVERIFY2(run.ended, qPrintable(QStringLiteral("still running after 30 s:\n") + run.err));
    QVERIFY2(run.ms < 10000, qPrintable(QStringLiteral("took %1 ms").arg(run.ms)));
    QVERIFY(run.status == QProcess::CrashExit || run.code != 0);
    QVERIFY2(run.err.contains(function) || run.err.contains(QStringLiteral("signal")), qPrintable(run.err));
}

// A child that works longer than the span without processor time allowed
// runs to its end, however slowly a busy machine lets it; one that waits
// is ended after that span.
void tst_failfast::childBoundedByItsProcessorTime()
{
    QProcess working;
    QVERIFY(RunBounded(working, QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-c"), QStringLiteral("import time\n"
                                                             "while time.process_time() < 3: pass\n")},
                       1000));
    QCOMPARE(working.exitCode(), 0);

    QProcess waiting;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!RunBounded(waiting, QStringLiteral("/bin/sleep"), {QStringLiteral("600")}, 1000));
    QVERIFY2(clock.elapsed() < 300000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(waiting.state(), QProcess::NotRunning);
}

QTEST_GUILESS_MAIN(tst_failfast)
#include "tst_failfast.moc"
