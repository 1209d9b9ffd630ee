#include "app/basStartup.h"

#include "app/frmMain.h"
#include "platform/basConstants.h"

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
    basConstants::gsDBPath = ProgramFolder() + QStringLiteral("/mdb/vl8.mdb");
    frmMain::instance()->show();
    return true;
}

} // namespace basStartup
