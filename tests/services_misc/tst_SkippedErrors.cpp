/*
 * Checks basVelunda::ResumeNext(), which runs a step, swallows what it throws and leaves three
 * traces: its return value, the last error globals and one logged warning. Further tests check
 * that the fixture fails a test whose skipped error was not declared. Such tests have to fail by
 * design, so they live in two probe classes that a child process of this same executable runs. The
 * parent then reads from the child's output which of them passed.
 */
#include "Suites.h"

#include "LogCapture.h"
#include "TestFixture.h"

#include "services/records/ResumeNext.h"
#include "services/dialogs/frmErrors.h"

#include "services/settings/basConstants.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <stdexcept>
#include <vector>

namespace {

// Throws what a failing step of the given kind throws.
void fail(const QString& kind)
{
    // A kind not listed here throws nothing, so a misspelt one would make the step succeed.
    if (kind == QLatin1String("numbered"))
        throw AppError(3021, QStringLiteral("Kein aktueller Datensatz."));
    if (kind == QLatin1String("unnumbered"))
        throw AppError(0, QStringLiteral("ohne Nummer"));
    if (kind == QLatin1String("library"))
        throw std::out_of_range("Feld 7 gibt es nicht");
}

} // namespace

void TestSkippedErrors::skipIsRecordedAndLogged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("numbered error") << "numbered" << 3021 << "Kein aktueller Datensatz.";
    // Never 0, which would read as success.
    QTest::newRow("error without a number") << "unnumbered" << -1 << "ohne Nummer";
    // A standard exception carries no number; it is recorded as 5 with its what() text.
    QTest::newRow("failure of a library") << "library" << 5 << "Feld 7 gibt es nicht";
}

void TestSkippedErrors::skipIsRecordedAndLogged()
{
    QFETCH(QString, kind);
    QFETCH(int, number);
    QFETCH(QString, text);
    TestFixture fx;
    bool wentOn = false;
    int returned = 0;
    // Starts at a value the call is not expected to return, so the later comparison with 0 proves
    // that the result was assigned.
    int afterwards = -2;
    {
        LogCapture log;
        // Only the step label is passed. The procedure name expected in the log line below has to
        // come from the place of the call.
        returned = basVelunda::ResumeNext([&] { fail(kind); }, "Schritt 1");
        afterwards = basVelunda::ResumeNext([&] { wentOn = true; });

        // One line for two calls: the step that succeeded logs nothing.
        QCOMPARE(log.lines().size(), 1);
        const LogCapture::Line& line = log.lines().first();
        QCOMPARE(line.type, QtWarningMsg);
        QCOMPARE(line.category, QStringLiteral("velunda.services"));
        QCOMPARE(line.text, QStringLiteral("error %1 skipped in TestSkippedErrors::skipIsRecordedAndLogged "
                                           "(Schritt 1): %2").arg(number).arg(text));
        QVERIFY2(line.function.contains(QLatin1String("skipIsRecordedAndLogged")), qPrintable(line.function));
    }
    QCOMPARE(returned, number);
    QVERIFY(wentOn);
    QCOMPARE(afterwards, 0);
    // A later step that succeeds leaves the record of the failed one.
    QCOMPARE(basConstants::giLastErrNumber, number);
    QCOMPARE(basConstants::gsLastErrText, text);
}

// Logging can be switched off per area; the record is kept all the same.
void TestSkippedErrors::silencedAreaStillRecords()
{
    TestFixture fx;
    QLoggingCategory::setFilterRules(QStringLiteral("velunda.services.warning=false"));
    int lines = -1;
    {
        LogCapture log;
        basVelunda::ResumeNext([] { fail(QStringLiteral("numbered")); });
        lines = int(log.lines().size());
    }
    // The rules apply to the whole process. They are reset before the comparisons, because a
    // failing QCOMPARE leaves the function at once and would keep the area silent for later tests.
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(lines, 0);
    QCOMPARE(basConstants::giLastErrNumber, 3021);
    QCOMPARE(basConstants::gsLastErrText, QStringLiteral("Kein aktueller Datensatz."));
}

// The error list shows the error a procedure went past.
void TestSkippedErrors::errorListShowsTheSkippedError()
{
    TestFixture fx;
    // The declaration names both the error number and the procedure that skips it. Without it the
    // warning logged by the next call would fail this test.
    fx.expectSkippedError(3021, QStringLiteral("TestSkippedErrors::errorListShowsTheSkippedError"));
    basVelunda::ResumeNext([] { fail(QStringLiteral("numbered")); });
    fx.dialogs().handleForm(QStringLiteral("frmErrors"), [](QWidget& form) {
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtErrors"))->text(), QStringLiteral("3021"));
        QCOMPARE(findControl<QPlainTextEdit>(&form, QStringLiteral("txtErrorText"))->toPlainText(),
                 QStringLiteral("Kein aktueller Datensatz."));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdClose")));
    });
    Dialogs::ShowModal(frmErrorsForm.get());
}

// Run in a child process: each function is a test with or without a
// declared skip, and the parent reads which of them passed.
class SkippedErrorProbe : public TestCase {
    Q_OBJECT
private slots:
    // Has to fail: the skip is logged, but nothing declares it.
    void undeclaredSkip() { basVelunda::ResumeNext([] { fail(QStringLiteral("numbered")); }); }
    void declaredSkip()
    {
        TestFixture::expectSkippedError(3021, QStringLiteral("SkippedErrorProbe::declaredSkip"));
        basVelunda::ResumeNext([] { fail(QStringLiteral("numbered")); });
    }
    // Has to fail: a declared error that does not occur counts against the test as well.
    void declaredSkipThatNeverHappens()
    {
        TestFixture::expectSkippedError(3021, QStringLiteral("SkippedErrorProbe::declaredSkipThatNeverHappens"));
    }
    // Has to fail: an empty procedure name does not work as a wildcard.
    void declarationWithoutProcedure()
    {
        TestFixture::expectSkippedError(3021, QString());
        basVelunda::ResumeNext([] { fail(QStringLiteral("numbered")); });
    }
    void skipDeclaredWithAnotherNumber()
    {
        TestFixture::expectSkippedError(3022, QStringLiteral("SkippedErrorProbe::skipDeclaredWithAnotherNumber"));
        basVelunda::ResumeNext([] { fail(QStringLiteral("numbered")); });
    }
    // A single allowance covers all three skips. This function has to stay directly before
    // allowanceEndsWithItsTest(), which checks that nothing is left of it.
    void allowedSkips()
    {
        TestFixture::allowSkippedError(3021, QStringLiteral("SkippedErrorProbe::allowedSkips"));
        for (int i = 0; i < 3; ++i)
            basVelunda::ResumeNext([] { fail(QStringLiteral("numbered")); });
    }
    // The allowance of the test before does not carry over.
    void allowanceEndsWithItsTest() { basVelunda::ResumeNext([] { fail(QStringLiteral("numbered")); }); }
    void allowanceWithoutProcedure()
    {
        TestFixture::allowSkippedError(3021, QString());
        basVelunda::ResumeNext([] { fail(QStringLiteral("numbered")); });
    }
    // Has to fail: the number fits, but the allowance names a different procedure.
    void skipAllowedInAnotherProcedure()
    {
        TestFixture::allowSkippedError(3021, QStringLiteral("SkippedErrorProbe::allowedSkips"));
        basVelunda::ResumeNext([] { fail(QStringLiteral("numbered")); });
    }
    // Has to fail: warnings that have nothing to do with skipped errors count too.
    void otherWarning() { qWarning("Datei konnte nicht gelesen werden"); }
    // Has to pass: Qt platform plugins without real windows print this notice, and it says nothing
    // about the tested code.
    void headlessPlatformNotice() { qWarning("This plugin does not support raise()"); }
};

// A test class that is no TestCase is covered by the fixture it builds.
class FixtureOnlyProbe : public QObject {
    Q_OBJECT
private slots:
    // Has to fail through the fixture alone, as the base class plays no part here. The library
    // error is recorded as number 5, which is the number declaredSkip() below announces.
    void undeclaredSkip()
    {
        TestFixture fx;
        basVelunda::ResumeNext([] { fail(QStringLiteral("library")); });
    }
    void declaredSkip()
    {
        TestFixture fx;
        fx.expectSkippedError(5, QStringLiteral("FixtureOnlyProbe::declaredSkip"));
        basVelunda::ResumeNext([] { fail(QStringLiteral("library")); });
    }
};

// qExec() returns the number of failed test functions, so the sum serves as the child's exit code,
// which the parent compares with its own count.
int RunSkippedErrorProbe(int argc, char** argv)
{
    SkippedErrorProbe probe;
    FixtureOnlyProbe fixtureOnly;
    return QTest::qExec(&probe, argc, argv) + QTest::qExec(&fixtureOnly, argc, argv);
}

void TestSkippedErrors::fixtureFailsOnUndeclaredWarnings()
{
    QProcess child;
    // Puts both output streams of the child into one text, so that result lines and messages can
    // be searched together.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--skipped-error-probe")});
    QVERIFY(child.waitForFinished(30000));
    const QString output = QString::fromUtf8(child.readAll());

    // "PASS   : SkippedErrorProbe::declaredSkip()" -> "SkippedErrorProbe::declaredSkip"
    QStringList passed;
    QStringList failed;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        // The result prefix, such as "PASS   : ", is 9 characters long; the name ends at the
        // opening bracket.
        const QString test = line.mid(9).section(QLatin1Char('('), 0, 0);
        // Skips ordinary messages, and also initTestCase and cleanupTestCase, which Qt Test
        // reports as passed for each class.
        if (!test.contains(QLatin1String("Probe::")) || test.endsWith(QLatin1String("TestCase")))
            continue;
        // A test can print several FAIL! lines, for example one per unexpected warning, but must
        // be counted once to match the exit code.
        if (line.startsWith(QLatin1String("PASS   : ")))
            passed << test;
        else if (line.startsWith(QLatin1String("FAIL!  : ")) && !failed.contains(test))
            failed << test;
    }
    // Both comparisons depend on order, and the output follows the order of declaration. A new
    // probe function therefore needs its entry at the matching place in one of the two lists.
    QCOMPARE(passed, (QStringList{"SkippedErrorProbe::declaredSkip", "SkippedErrorProbe::allowedSkips",
                                  "SkippedErrorProbe::headlessPlatformNotice", "FixtureOnlyProbe::declaredSkip"}));
    QCOMPARE(failed, (QStringList{"SkippedErrorProbe::undeclaredSkip", "SkippedErrorProbe::declaredSkipThatNeverHappens",
                                  "SkippedErrorProbe::declarationWithoutProcedure",
                                  "SkippedErrorProbe::skipDeclaredWithAnotherNumber",
                                  "SkippedErrorProbe::allowanceEndsWithItsTest",
                                  "SkippedErrorProbe::allowanceWithoutProcedure",
                                  "SkippedErrorProbe::skipAllowedInAnotherProcedure", "SkippedErrorProbe::otherWarning",
                                  "FixtureOnlyProbe::undeclaredSkip"}));
    // With the lists above this is 9: eight failures from the first probe class and one from the
    // second.
    QCOMPARE(child.exitCode(), int(failed.size()));
    // The warning must also show up in the child's output, so that a failed test tells which error
    // was skipped and where.
    QVERIFY2(output.contains(QLatin1String("error 3021 skipped in SkippedErrorProbe::undeclaredSkip: "
                                           "Kein aktueller Datensatz.")),
             qPrintable(output));
}

#include "tst_SkippedErrors.moc"
