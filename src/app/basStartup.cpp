#include "app/basStartup.h"

#include "app/ErrTrap.h"
#include "app/basOpeners.h"
#include "app/frmMain.h"
#include "platform/basConstants.h"
#include "platform/AppError.h"
#include "platform/instance/Instance.h"
#include "platform/schema/Schema.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"
#include "platform/vb/BooleanText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace basStartup {

namespace {
QString& programFolderOverride()
{
    static QString folder;
    return folder;
}

std::optional<QString>& commandLineOverride()
{
    static std::optional<QString> line;
    return line;
}

std::function<void()>& endProgram()
{
    static std::function<void()> end;
    return end;
}
} // namespace

QString ProgramFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder)
{
    programFolderOverride() = folder;
}

QString CommandLine()
{
    if (commandLineOverride())
        return *commandLineOverride();
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

void SetCommandLine(const QString& commandLine)
{
    commandLineOverride() = commandLine;
}

bool BricksWanted(const QString& commandLine)
{
    return commandLine.toUpper().contains(QLatin1String("VLXBRICKS"));
}

bool SnapInHintWanted()
{
    const QString stored = settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                                                QStringLiteral("DoNotShowSnapInHint"), QStringLiteral("0"));
    // A value that is no Boolean is taken as False.
    return !vb::BooleanFromText(stored).value_or(false);
}

void EndProgram()
{
    if (endProgram())
        endProgram()();
    else
        QCoreApplication::quit();
}

void SetEndProgram(std::function<void()> end)
{
    endProgram() = std::move(end);
}

bool UpgradeProgramDatabase()
{
    const QString path = basConstants::gsDBPath;
    if (!QFileInfo::exists(path))
        return true; // the data controls report a missing database themselves
    try {
        schema::UpgradeDatabase(path, schema::Steps::Load(QStringLiteral(":/schema")));
        return true;
    } catch (const AppError& e) {
        const QString text = e.number() == 3343
            ? e.description()
            : QStringLiteral("Die Datenbank '%1' konnte nicht auf den Stand dieser Programmversion gebracht werden:\r%2")
                  .arg(path, e.description());
        Dialogs::MsgBox(text + QStringLiteral("\r\rDas Programm wird beendet."), Msg::Critical, QStringLiteral("VELUNDA"));
        return false;
    }
}

bool Main()
{
    using namespace basConstants;
    ErrTrap err;
    giLastErrNumber = 0;
    gsLastErrText.clear();
    QDir::setCurrent(ProgramFolder());
    if (instance::PrevInstance()) {
        Dialogs::MsgBox(QStringLiteral("Anwendung wurde bereits gestartet. Ein erneuter Aufruf ist nicht erforderlich !"),
                        Msg::Information, QStringLiteral("VELUNDA"));
        return false;
    }
    err.run([] { basOpeners::ReadModuleSwitches(); });
    gsDBPath = ProgramFolder() + QStringLiteral("/mdb/vl8.mdb");
    if (!UpgradeProgramDatabase())
        return false;
    // No help file is attached to the program.
    frmMainForm->show();
    frmMain& main = *frmMainForm.get();
    QCoreApplication::processEvents();
    err.run([] {
        if (SnapInHintWanted())
            basOpeners::ShowSnapInHint();
    });
    err.run([&] { basOpeners::OpenRecentModule(main); });
    err.run([&] { main.setFilterAreaVisible(true); });
    giLastErrNumber = err.number();
    gsLastErrText = err.text();
    return true;
}

} // namespace basStartup
