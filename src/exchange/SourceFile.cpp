/*
 * Sorts a path by what stat finds there and turns everything but a regular file with content into
 * an AppError with a number and German text for its case; two helpers word size limits and counts.
 */
#include "exchange/SourceFile.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"

#include <QFile>
#include <QLocale>

#include <sys/stat.h>

namespace exchange {

FileKind KindOfFile(const QString& path)
{
    struct stat info {};
    // Any failure of stat counts as Missing, such as a folder that may not be searched, not just
    // an absent file.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return FileKind::Missing;
    if (!S_ISREG(info.st_mode))
        return FileKind::Other;
    return info.st_size > 0 ? FileKind::Regular : FileKind::Empty;
}

void RequireSourceFile(const QString& path, const QString& shown, const QString& missing)
{
    switch (KindOfFile(path)) {
    case FileKind::Regular: return;
    case FileKind::Missing: throw AppError(db::err::FileNotFound, missing.arg(shown));
    case FileKind::Empty: throw AppError(db::err::NotADatabase, QStringLiteral("Die Datei „%1“ ist leer.").arg(shown));
    // Goes on to the throw below the switch, which serves folders, devices and pipes alike.
    case FileKind::Other: break;
    }
    throw AppError(db::err::CannotOpen,
                   QStringLiteral("„%1“ ist keine gewöhnliche Datei und kann nicht gelesen werden.").arg(shown));
}

QString TooLargeFileText(const QString& shown, const QString& limit)
{
    return QStringLiteral("Die Datei „%1“ ist zu groß für den Import (mehr als %2).").arg(shown, limit);
}

QString GermanCount(qint64 count)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(count);
}

} // namespace exchange
