/*
 * Plays sound files and hands documents and web addresses to the desktop, after deciding which of
 * them may be opened. ShellOpen judges an address by its scheme and a file by extension,
 * permission bit and content, and answers with a code. NotOpenedText turns that code into a German
 * message, and OpenRecordDocument joins the two and shows it. Codes above 32 count as success.
 */
#include "services/kit/SoundShell.h"

#include "services/records/basVelunda.h"

#include "platform/shell/UnguardedOpen.h"
#include "platform/sound/Sound.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"

#include <QDir>

#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSet>

namespace basVelunda {

namespace {

// Files the desktop might run instead of showing.
bool hasProgramExtension(const QFileInfo& info)
{
    // Compared with the part after the last dot, in lower case: "Bericht.pdf.EXE" gives "exe" and
    // is found here.
    static const QSet<QString> extensions{
        "exe", "bat", "cmd", "com", "scr", "pif", "cpl", "msi", "dll", "lnk", "reg", "hta",
        "vbs", "vbe", "js", "jse", "wsf", "wsh", "ps1", "jar",
        "sh", "bash", "csh", "ksh", "zsh", "fish", "command", "run", "bin", "elf", "so",
        "appimage", "desktop", "app", "py", "pl", "rb", "php"};
    return extensions.contains(info.suffix().toLower());
}

// Removable media often mark every file executable, so the permission bit
// refuses only files whose content is not a plain picture, sound, video or
// document.
bool isHarmlessContent(const QString& path)
{
    // Beginnings of type names, so "image/" covers every picture type and new ones need no entry.
    static const QStringList harmless{
        "image/", "audio/", "video/", "application/pdf", "text/html", "text/plain", "text/rtf",
        "application/rtf", "application/vnd.oasis.opendocument.", "application/msword",
        "application/vnd.openxmlformats-officedocument.", "application/vnd.ms-"};
    // MatchContent goes by the bytes alone; the extension has no say here.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
    const QString name = type.name();
    for (const QString& prefix : harmless) {
        if (name.startsWith(prefix))
            return !type.inherits(QStringLiteral("application/x-shellscript"));
    }
    return false;
}

bool isRunnable(const QFileInfo& info)
{
    // A listed extension settles it whatever the permission bit says; the content is read only for
    // a file marked executable.
    if (hasProgramExtension(info))
        return true;
    return info.isExecutable() && !isHarmlessContent(info.absoluteFilePath());
}

// "http:", "mailto:" ... (two letters at least: "C:" is a drive).
QString schemeOf(const QString& target)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch m = scheme.match(target);
    // Lower case, so that "HTTP:" equals the "http" ShellOpen compares with.
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

qint32 opened(bool ok)
{
    return ok ? ShellResult::Opened : ShellResult::NoAssociation;
}

} // namespace

void PlayWave(const QString& sWaveFile)
{
    sound::PlayWave(sWaveFile, true);
}

void PlayWaveSync(const QString& sWaveFile)
{
    sound::PlayWave(sWaveFile, false);
}

qint32 ShellOpen(const QString& sTarget)
{
    const QString target = sTarget.trimmed();
    if (target.isEmpty())
        return ShellResult::FileNotFound;
    const QString scheme = schemeOf(target);
    if (!scheme.isEmpty()) {
        // "file:" is refused here as well, so a local file cannot reach the desktop as an address
        // and skip the checks below.
        if (scheme != "http" && scheme != "https" && scheme != "mailto")
            return ShellResult::AccessDenied;
        return opened(shell::unguarded::ShellOpen(target));
    }
    const QFileInfo info(target);
    // False for a folder as well as for a missing path; NotOpenedText looks at the path again to
    // tell them apart.
    if (!info.isFile())
        return ShellResult::FileNotFound;
    if (isRunnable(info))
        return ShellResult::AccessDenied;
    return opened(shell::unguarded::ShellOpen(info.absoluteFilePath()));
}

QString NotOpenedText(qint32 result, const QString& sTarget)
{
    if (result > 32)
        return QString();
    // Trimmed as in ShellOpen, so both judge the same text.
    const QString target = sTarget.trimmed();
    if (target.isEmpty())
        return QStringLiteral("Es ist keine Datei angegeben.");
    const bool address = !schemeOf(target).isEmpty();
    const QString shown = address ? target : QDir::toNativeSeparators(target);
    QString why;
    if (result == ShellResult::AccessDenied)
        why = address ? QStringLiteral("Diese Adresse wird nicht geöffnet:")
                      : QStringLiteral("Die Datei wird nicht geöffnet, weil sie ein Programm starten könnte:");
    else if (result == ShellResult::FileNotFound)
        why = QFileInfo(target).isDir() ? QStringLiteral("Der Pfad führt zu einem Ordner, nicht zu einer Datei:")
                                        : QStringLiteral("Die Datei wurde nicht gefunden:");
    else
        why = QStringLiteral("Für diese Datei ist kein Programm zum Öffnen eingerichtet:");
    return why + QLatin1Char('\r') + shown;
}

qint32 OpenRecordDocument(const QString& sDocument)
{
    const qint32 result = ShellOpen(sDocument);
    const QString why = NotOpenedText(result, sDocument);
    if (!why.isEmpty())
        Dialogs::MsgBox(why, Msg::Exclamation, MainCaption());
    // The code is returned after the message too, so a caller need not report the failure again.
    return result;
}

} // namespace basVelunda
