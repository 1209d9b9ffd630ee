/*
 * Runs the open and save dialogs through the dialog backend and translates between its list of
 * paths and the single FileName string. A choice of several files is packed by JoinFileNames and
 * unpacked by FileNames, so the two must agree on the format. After a confirmed choice the filter
 * and folder carry over to the next showing.
 */
#include "platform/ui/FileDialog.h"

#include "platform/AppError.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString patternList(const QString& patterns)
{
    QStringList out;
    for (QString p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed();
        if (p.isEmpty())
            continue;
        if (p == QLatin1String("*.*"))
            p = QStringLiteral("*");
        // Files from other systems often carry upper-case extensions.
        for (const QString& variant : {p, p.toLower(), p.toUpper()}) {
            // Skips repeats: "*.bmp" equals its own lower-case form and yields two entries, while
            // "*" yields one.
            if (!out.contains(variant))
                out.append(variant);
        }
    }
    if (out.isEmpty())
        out.append(QStringLiteral("*"));
    return out.join(QLatin1Char(' '));
}

} // namespace

QStringList FileDialog::NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Descriptions and patterns come in pairs; a last description without a pattern is dropped, so
    // "A|*.a|B" gives one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = patternList(parts[i + 1]);
        QString description = parts[i].trimmed();
        if (description.isEmpty())
            description = parts[i + 1].trimmed();
        result.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return result;
}

QString FileDialog::JoinFileNames(const QStringList& paths)
{
    if (paths.size() <= 1)
        return paths.value(0);
    // The folder comes from the first path alone and the others keep only their names, so all
    // paths must lie in the same folder.
    const QString folder = QFileInfo(paths.first()).absolutePath();
    QStringList parts{folder};
    for (const QString& p : paths)
        parts.append(QFileInfo(p).fileName());
    return parts.join(QChar(u'\0'));
}

QStringList FileDialog::FileNames() const
{
    if (FileName.isEmpty())
        return {};
    const QStringList parts = FileName.split(QChar(u'\0'));
    // A single part is already the full path; only with several is the first one the folder.
    if (parts.size() == 1)
        return parts;
    const QDir folder(parts.first());
    QStringList result;
    for (qsizetype i = 1; i < parts.size(); ++i)
        result.append(folder.filePath(parts[i]));
    return result;
}

void FileDialog::ShowOpen()
{
    show(false);
}

void FileDialog::ShowSave()
{
    show(true);
}

void FileDialog::show(bool save)
{
    FileRequest r;
    r.save = save;
    r.title = DialogTitle.isEmpty() ? (save ? QStringLiteral("Speichern unter") : QStringLiteral("Öffnen"))
                                    : DialogTitle;
    r.filter = Filter;
    r.filterIndex = FilterIndex;
    r.fileName = FileName;
    r.initDir = InitDir.isEmpty() ? m_lastFolder : InitDir;
    r.flags = Flags;

    const std::optional<FileAnswer> answer = Dialogs::Backend().fileDialog(r);
    if (!answer || answer->paths.isEmpty()) {
        // Cleared before the throw, so a caller that catches the error also finds no file name.
        // FilterIndex and the remembered folder stay as they were.
        FileName.clear();
        if (CancelError)
            throw AppError(CancelErrorNumber, QStringLiteral("Abbrechen wurde ausgewählt."));
        return;
    }
    FileName = JoinFileNames(answer->paths);
    FilterIndex = answer->filterIndex;
    m_lastFolder = QFileInfo(answer->paths.first()).absolutePath();
}
