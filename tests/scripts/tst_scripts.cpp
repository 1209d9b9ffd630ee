// The shell scripts a user starts by hand.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_scripts : public QObject {
    Q_OBJECT
private slots:
    void runWithoutScreen_data();
    void runWithoutScreen();
};

void tst_scripts::runWithoutScreen_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");

    QTest::newRow("nothing set") << QString() << QString();
    QTest::newRow("set but empty") << "" << "";
}

// Without a screen Qt would abort with a core dump; the script says what is
// missing and how to run the program there instead, before it builds anything.
void tst_scripts::runWithoutScreen()
{
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    const QString source = qEnvironmentVariable("VELUNDA_SOURCE_DIR");
    QVERIFY2(!source.isEmpty(), "VELUNDA_SOURCE_DIR is not set (ctest sets it)");
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!display.isNull())
        env.insert(QStringLiteral("DISPLAY"), display);
    if (!wayland.isNull())
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);
    // Should the script go on to build, it fails at once on a build folder that is a file.
    const QString notAFolder = temp.filePath(QStringLiteral("build"));
    QFile(notAFolder).open(QIODevice::WriteOnly);
    env.insert(QStringLiteral("VELUNDA_BUILD_DIR"), notAFolder);

    QProcess run;
    run.setProcessEnvironment(env);
    run.start(QStringLiteral("bash"), {source + QStringLiteral("/scripts/run")});
    QVERIFY(run.waitForFinished(60000));
    const QString err = QString::fromUtf8(run.readAllStandardError());
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 1);
    QVERIFY2(err.contains(QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("xvfb-run -a scripts/run")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("QT_QPA_PLATFORM=vnc scripts/run")), qPrintable(err));
    QCOMPARE(run.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(tst_scripts)
#include "tst_scripts.moc"
