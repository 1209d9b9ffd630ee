#include "TestFixture.h"

#include "ResetGlobals.h"

#include "platform/instance/Instance.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

TestFixture::TestFixture()
{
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
}

TestFixture::~TestFixture()
{
    m_dialogs.verifyDone();
    // Forms closed during the test are deleted now, while the services they
    // may call in their destructors still point at the doubles.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testui::deleteStandIns();

    MousePointer::Set(MousePointer::Default);
    Dialogs::SetBackend(m_previousDialogs);
    shell::SetBackend(m_previousShell);
    sound::SetBackend(m_previousSound);
    instance::SetLockFolder(QString());
    settings::SetSettingsFolder(m_previousSettingsFolder);
}
