#include "TestFixture.h"

#include "ResetGlobals.h"

#include "platform/instance/Instance.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/QtTranslations.h"
#include "platform/vb/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <ctime>

void TestFixture::failOnUnexpectedWarnings()
{
    // The headless test platform has no window manager and no sound server;
    // its notices about that are no fault of the program.
    static const QRegularExpression unexpected(
        QStringLiteral("^(?!This plugin does not support |PulseAudioService: )"));
    QTest::failOnWarning(unexpected);
}

namespace {

// The log line of a skipped error (see platform/ErrorTrace.cpp).
QRegularExpression skippedError(int number, const QString& procedure)
{
    return QRegularExpression(QStringLiteral("^error %1 skipped in ").arg(number)
                              + QRegularExpression::escape(procedure) + QStringLiteral("[ :]"));
}

// Skips a test allows are filtered out before they reach the test log.
QList<QRegularExpression>& allowedSkips()
{
    static QList<QRegularExpression> patterns;
    return patterns;
}

QtMessageHandler& testLogHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void dropAllowedSkips(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg) {
        for (const QRegularExpression& allowed : std::as_const(allowedSkips()))
            if (allowed.match(message).hasMatch())
                return;
    }
    testLogHandler()(type, context, message);
}

} // namespace

void TestFixture::expectSkippedError(int number, const QString& procedure)
{
    // Unpinned, it would also take the same error where it is a fault.
    if (procedure.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("error %1 expected without a procedure").arg(number)), __FILE__, __LINE__);
        return;
    }
    QTest::ignoreMessage(QtWarningMsg, skippedError(number, procedure));
}

void TestFixture::allowSkippedError(int number, const QString& procedure)
{
    // An allowance for any procedure would hide the same error where it is
    // a fault.
    if (procedure.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("error %1 allowed without a procedure").arg(number)), __FILE__, __LINE__);
        return;
    }
    // Installed while a test function runs, so the handler it passes the
    // other messages on to is the test log's.
    if (!testLogHandler())
        testLogHandler() = qInstallMessageHandler(dropAllowedSkips);
    allowedSkips().append(skippedError(number, procedure));
}

void TestFixture::endAllowedSkips()
{
    if (testLogHandler())
        qInstallMessageHandler(testLogHandler());
    testLogHandler() = nullptr;
    allowedSkips().clear();
}

TestFixture::TestFixture()
{
    failOnUnexpectedWarnings();
    if (!m_program.isValid() || !m_settings.isValid() || !m_lock.isValid())
        qFatal("TestFixture: cannot create temporary folders");
    QDir program(programFolder());
    for (const char* sub : {"mdb", "rpt", "wav", "hlp/html"})
        program.mkpath(QString::fromLatin1(sub));

    m_previousSettingsFolder = settings::SettingsFolder();
    settings::SetSettingsFolder(settingsFolder());
    instance::SetLockFolder(m_lock.path());
    m_previousDialogs = Dialogs::SetBackend(&m_dialogs);
    m_previousShell = shell::SetBackend(&m_shell);
    m_previousSound = sound::SetBackend(&m_sound);
    MousePointer::Set(MousePointer::Default);
    ResetGlobals();
    // As the program does at its start.
    ui::LoadQtTranslations();
}

void TestFixture::fixClock(const QDateTime& now, const QByteArray& zone)
{
    if (!m_clockFixed) {
        m_clockFixed = true;
        m_previousZone = qgetenv("TZ");
        m_hadZone = qEnvironmentVariableIsSet("TZ");
    }
    if (!zone.isEmpty()) {
        qputenv("TZ", zone);
        tzset();
    }
    vb::SetClock([now] { return now; });
}

TestFixture::~TestFixture()
{
    m_dialogs.verifyDone();
    // Forms closed during the test are deleted now, while the services they
    // may call in their destructors still point at the doubles.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testui::deleteStandIns();

    if (m_clockFixed) {
        vb::SetClock({});
        if (m_hadZone)
            qputenv("TZ", m_previousZone);
        else
            qunsetenv("TZ");
        tzset();
    }
    MousePointer::Set(MousePointer::Default);
    Dialogs::SetBackend(m_previousDialogs);
    shell::SetBackend(m_previousShell);
    sound::SetBackend(m_previousSound);
    instance::SetLockFolder(QString());
    settings::SetSettingsFolder(m_previousSettingsFolder);
    endAllowedSkips();
}
