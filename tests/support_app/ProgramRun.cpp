#include "ProgramRun.h"

#include "TestFixture.h"
#include "app/basStartup.h"
#include "app/frmMain.h"
#include "platform/instance/Instance.h"
#include "platform/settings/Settings.h"

#include <QFileInfo>
#include <QtTest>

void AllowProgramRunSkips(const TestFixture& fx)
{
    TestFixture::allowSkippedError(91, QStringLiteral("basVelunda::ShowEntryCount"));
    TestFixture::allowSkippedError(3021, QStringLiteral("basVelunda::ShowEntryCount"));
    if (!QFileInfo::exists(fx.dbPath()))
        TestFixture::allowSkippedError(3024);
}

frmMain* StartProgram(TestFixture& fx, const QString& commandLine, bool hint)
{
    AllowProgramRunSkips(fx);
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
