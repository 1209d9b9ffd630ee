/*
 * Starts outside programs from command lines kept in the settings. StartExternalApp reads the
 * line, splits it into program and arguments, checks the program and starts it, and shows a
 * message if the check or the start fails.
 */
#include "launch/ExternalApps.h"

#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace basVelunda {

QString ExternalAppPath(const QString& valueName)
{
    return settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("ExternalApps"), valueName);
}

QStringList SplitCommandLine(const QString& commandLine)
{
    const QString line = commandLine.trimmed();
    if (line.isEmpty())
        return {};
    // A line that names an existing file as a whole is a program without arguments, even if its
    // path has blanks.
    if (QFileInfo(line).isFile())
        return {line};
    if (!line.startsWith(QLatin1Char('"'))) {
        // An unquoted path with blanks: try the longest leading part first.
        for (qsizetype at = line.lastIndexOf(QLatin1Char(' ')); at > 0;
             at = line.lastIndexOf(QLatin1Char(' '), at - 1)) {
            // With "C:/My Tools/a.exe -x" the cut at the last blank leaves "C:/My Tools/a.exe"; if
            // that file exists, "-x" becomes its argument.
            const QString program = line.left(at).trimmed();
            if (QFileInfo(program).isFile())
                return QStringList{program} + QProcess::splitCommand(line.mid(at + 1));
        }
    }
    return QProcess::splitCommand(line);
}

bool IsStartableProgram(const QString& program)
{
    if (program.isEmpty())
        return false;
    // A slash of either kind marks a path, which is checked directly; a bare name is looked up on
    // the search path.
    if (program.contains(QLatin1Char('/')) || program.contains(QLatin1Char('\\'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

bool StartExternalApp(const QString& valueName, const QString& title)
{
    const QString line = ExternalAppPath(valueName);
    // Silent, so a caller cannot tell this false from a refused start.
    if (line.isEmpty())
        return false;
    QStringList parts = SplitCommandLine(line);
    const QString program = parts.isEmpty() ? QString() : parts.takeFirst();
    if (IsStartableProgram(program) && shell::StartProgram(program, parts))
        return true;
    Dialogs::MsgBox(QStringLiteral("Das Programm kann nicht gestartet werden:\r%1\r\r"
                                   "Bitte prüfen Sie den Pfad unter \"Programm\", \"Optionen\", "
                                   "\"Fremdprogramme\".")
                        .arg(line.trimmed()),
                    Msg::Exclamation, title);
    return false;
}

} // namespace basVelunda
