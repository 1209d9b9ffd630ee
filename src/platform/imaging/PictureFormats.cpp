#include "platform/imaging/PictureFormats.h"

#include <QFileInfo>
#include <QImageReader>

namespace imaging {

QStringList ReadableSuffixes()
{
    QStringList suffixes;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString s = QString::fromLatin1(format).toLower();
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
    return QStringLiteral("Bilder (%1)|%1|Alle Dateien (*.*)|*.*").arg(list);
}

bool IsReadablePicture(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

} // namespace imaging
