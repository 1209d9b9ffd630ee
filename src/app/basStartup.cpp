#include "app/basStartup.h"

#include "app/frmMain.h"
#include "platform/basConstants.h"
#include "platform/instance/Instance.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"

#include <QCoreApplication>
#include <QDir>

namespace basStartup {

namespace {
QString& programFolderOverride()
{
    static QString folder;
    return folder;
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

bool Main()
{
    basConstants::giLastErrNumber = 0;
    basConstants::gsLastErrText.clear();
    QDir::setCurrent(ProgramFolder());
    if (instance::PrevInstance()) {
        Dialogs::MsgBox(QStringLiteral("Anwendung wurde bereits gestartet. Ein erneuter Aufruf ist nicht erforderlich !"),
                        Msg::Information, QStringLiteral("VELUNDA"));
        return false;
    }
    basConstants::gsDBPath = ProgramFolder() + QStringLiteral("/mdb/vl8.mdb");
    frmMainForm->show();
    return true;
}

} // namespace basStartup
