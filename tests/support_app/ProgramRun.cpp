#include "ProgramRun.h"

#include "ProgramDatabase.h"
#include "TestFixture.h"
#include "app/basStartup.h"
#include "app/frmMain.h"
#include "platform/instance/Instance.h"
#include "platform/settings/Settings.h"

#include <QtTest>

frmMain* StartProgram(TestFixture& fx, const QString& commandLine, bool hint)
{
    basStartup::SetProgramFolder(fx.programFolder());
    basStartup::SetCommandLine(commandLine);
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowSnapInHint"), hint ? QStringLiteral("0") : QStringLiteral("1"));
    if (!basStartup::Main())
        return nullptr;
    return frmMainForm.loaded();
}

void FinishProgram(frmMain* main)
{
    int ended = 0;
    basStartup::SetEndProgram([&] { ++ended; });
    main->close();
    QTRY_COMPARE_WITH_TIMEOUT(ended, 1, 2000);
    basStartup::SetEndProgram({});
    main->Timer1->stop();
    main->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    instance::ReleaseInstanceLock();
}

namespace {
QString builtProgram()
{
    // ctest names the folder of the build's program; run by hand, the test
    // lies beside it.
    QString folder = qEnvironmentVariable("VELUNDA_PROGRAM_DIR");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    return folder + QStringLiteral("/velunda");
}
} // namespace

ProgramProcess::ProgramProcess()
{
    const QString program = m_program.filePath(QStringLiteral("velunda"));
    if (!QFile::copy(builtProgram(), program)) {
        QTest::qFail(qPrintable("cannot copy " + builtProgram()), __FILE__, __LINE__);
        return;
    }
    if (!CopyProgramDatabase(m_program.filePath(QStringLiteral("mdb/vl8.mdb"))))
        return;
    // The program's settings folder lies below XDG_CONFIG_HOME.
    const QString previous = settings::SettingsFolder();
    settings::SetSettingsFolder(m_config.filePath(QStringLiteral("Velunda")));
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowSnapInHint"), QStringLiteral("1"));
    settings::SetSettingsFolder(previous);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_process.setProcessEnvironment(env);
    m_process.setProgram(program);
    m_process.setWorkingDirectory(m_program.path());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_prepared = true;
}

ProgramProcess::~ProgramProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void ProgramProcess::start(const QString& closeBy)
{
    QProcessEnvironment env = m_process.processEnvironment();
    env.insert(QStringLiteral("VELUNDA_CLOSE_AFTER_START"), closeBy);
    m_process.setProcessEnvironment(env);
    m_log.clear();
    m_process.start();
}

bool ProgramProcess::waitForCloseRequest(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!m_log.contains("Close request after start")) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        m_log += m_process.readAll();
    }
    return true;
}
