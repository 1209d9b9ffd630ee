/*
 * Plays wave files and opens targets with the desktop's program. ShellOpen first looks for a
 * scheme and lets only web and mail addresses through; anything else must be an existing file that
 * isRunnable does not refuse. The result is a ShellResult code, not an exception.
 */
#include "services/SoundShell.h"

#include "platform/shell/UnguardedOpen.h"
#include "platform/sound/Sound.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSet>

namespace basVelunda {

namespace {

// Files the desktop might run instead of showing.
bool hasProgramExtension(const QFileInfo& info)
{
    static const QSet<QString> extensions{
        "exe", "bat", "cmd", "com", "scr", "pif", "cpl", "msi", "dll", "lnk", "reg", "hta",
        "vbs", "vbe", "js", "jse", "wsf", "wsh", "ps1", "jar",
        "sh", "bash", "csh", "ksh", "zsh", "fish", "command", "run", "bin", "elf", "so",
        "appimage", "desktop", "app", "py", "pl", "rb", "php"};
    // Only the part after the last dot counts, in lower case, so "photo.jpg.EXE" is refused as
    // "exe".
    return extensions.contains(info.suffix().toLower());
}

// Removable media often mark every file executable, so the permission bit
// refuses only files whose content is not a plain picture, sound, video or
// document.
bool isHarmlessContent(const QString& path)
{
    static const QStringList harmless{
        "image/", "audio/", "video/", "application/pdf", "text/html", "text/plain", "text/rtf",
        "application/rtf", "application/vnd.oasis.opendocument.", "application/msword",
        "application/vnd.openxmlformats-officedocument.", "application/vnd.ms-"};
    // The type is found from the content alone; a misleading file name has no influence.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
    const QString name = type.name();
    // Entries are prefixes: "image/" matches "image/png", and "application/vnd.ms-" a whole group
    // of types.
    for (const QString& prefix : harmless) {
        if (name.startsWith(prefix))
            return !type.inherits(QStringLiteral("application/x-shellscript"));
    }
    return false;
}

bool isRunnable(const QFileInfo& info)
{
    // A listed extension refuses the file whatever its permission bit says; the content is looked
    // at only for executable files with other names.
    if (hasProgramExtension(info))
        return true;
    return info.isExecutable() && !isHarmlessContent(info.absoluteFilePath());
}

// "http:", "mailto:" ... (two letters at least: "C:" is a drive).
QString schemeOf(const QString& target)
{
    // "mailto:a" gives "mailto", while a drive path such as "C:/a.txt" has only one letter before
    // the colon and gives an empty scheme.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch m = scheme.match(target);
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
    // Decided before the file system is asked, so a relative file name such as "notes:1.txt" is
    // taken as scheme "notes" and refused, even if the file exists.
    if (!scheme.isEmpty()) {
        if (scheme != "http" && scheme != "https" && scheme != "mailto")
            return ShellResult::AccessDenied;
        return opened(shell::unguarded::ShellOpen(target));
    }
    const QFileInfo info(target);
    // A folder is no file either and gives FileNotFound.
    if (!info.isFile())
        return ShellResult::FileNotFound;
    if (isRunnable(info))
        return ShellResult::AccessDenied;
    // The absolute path makes the call independent of the current folder.
    return opened(shell::unguarded::ShellOpen(info.absoluteFilePath()));
}

} // namespace basVelunda
