#pragma once
// One per test (construct it first in the test function): a temporary program
// folder, temporary settings and instance lock, the dialog script and the
// shell and sound doubles, and fresh shared variables. Warnings the test
// did not declare fail it. On destruction it fails the test for unused
// dialog steps and puts the real services back.

#include "DialogScript.h"
#include "ShellDouble.h"
#include "SoundDouble.h"
#include "UiDriver.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

namespace shell { class ShellBackend; }
namespace sound { class SoundBackend; }
class DialogBackend;

class TestFixture {
public:
    TestFixture();
    virtual ~TestFixture();
    TestFixture(const TestFixture&) = delete;
    TestFixture& operator=(const TestFixture&) = delete;

    // Holds mdb/, rpt/, wav/ and hlp/html/.
    QString programFolder() const { return m_program.path(); }
    QString settingsFolder() const { return m_settings.path(); }
    // Where the program database belongs; not created here.
    virtual QString dbPath() const { return programFolder() + QStringLiteral("/mdb/vl8.mdb"); }

    // Makes the running test function fail on any warning it did not
    // declare. TestCase runs it before every test function; the fixture's
    // constructor runs it as well, for test classes that are no TestCase.
    static void failOnUnexpectedWarnings();
    // Declares that the running test makes the program skip error `number`
    // in `procedure` (as the log line names it, e.g. "basVelunda::ShowEntryCount"
    // or "basVelunda::{anonymous}::addLinks (picture link row)") and log it,
    // once per call; a skip the test did not declare fails it, and so does a
    // declared one that never happens. Without a procedure the declaration
    // fails the test, as an allowance does.
    static void expectSkippedError(int number, const QString& procedure);
    // For the rest of the running test, the skip in `procedure` may happen
    // any number of times, none included: for skips that come with the
    // program's normal course and are not what the test is about. An
    // allowance names its procedure; one without fails the test.
    static void allowSkippedError(int number, const QString& procedure);
    // Withdraws the allowances; TestCase does before each test function, the
    // fixture when it ends.
    static void endAllowedSkips();

    // The program's clock stands at `now` until the fixture ends; with a
    // zone ("Europe/Berlin") the local time is taken in that zone meanwhile.
    void fixClock(const QDateTime& now, const QByteArray& zone = QByteArray());

    DialogScript& dialogs() { return m_dialogs; }
    ShellDouble& shell() { return m_shell; }
    SoundDouble& sound() { return m_sound; }

private:
    QTemporaryDir m_program;
    QTemporaryDir m_settings;
    QTemporaryDir m_lock;
    DialogScript m_dialogs;
    ShellDouble m_shell;
    SoundDouble m_sound;
    QString m_previousSettingsFolder;
    DialogBackend* m_previousDialogs = nullptr;
    shell::ShellBackend* m_previousShell = nullptr;
    sound::SoundBackend* m_previousSound = nullptr;
    bool m_clockFixed = false;
    bool m_hadZone = false;
    QByteArray m_previousZone;
};
