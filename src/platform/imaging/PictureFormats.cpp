/*
 * Asks Qt's image readers which formats they support, builds the file dialog's filter from the
 * answer, and tests single files by content.
 */
#include "platform/imaging/PictureFormats.h"

#include <QFileInfo>
#include <QImageReader>

namespace imaging {

QStringList ReadableSuffixes()
{
    QStringList suffixes;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString s = QString::fromLatin1(format).toLower();
        // Formats that differ only in case would otherwise be listed twice.
        if (!s.isEmpty() && !suffixes.contains(s))
            suffixes.append(s);
    }
    suffixes.sort();
    return suffixes;
}

QString OpenDialogFilter()
{
    QStringList patterns;
    for (const QString& s : ReadableSuffixes())
        patterns.append(QStringLiteral("*.") + s);
    const QString list = patterns.join(QLatin1Char(';'));
    // One arg() fills both places of %1, the visible text and the pattern.
    return QStringLiteral("Bilder (%1)|%1|Alle Dateien (*.*)|*.*").arg(list);
}

bool IsReadablePicture(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return false;
    QImageReader reader(path);
    // Without this the suffix would help choose the reader.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return false;
    // A JPEG cut short has a sound header; reading it at a small size (which
    // JPEG does cheaply) finds the damage.
    if (reader.format() == "jpeg") {
        const QSize size = reader.size();
        // 4000 x 3000 is read as 500 x 375; qMax keeps sides under 8 pixels from becoming 0.
        if (size.isValid())
            reader.setScaledSize(QSize(qMax(1, size.width() / 8), qMax(1, size.height() / 8)));
        return !reader.read().isNull();
    }
    return true;
}

} // namespace imaging
