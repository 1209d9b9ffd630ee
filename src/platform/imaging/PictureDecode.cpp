#include "platform/imaging/PictureDecode.h"

#include <QFileInfo>
#include <QImageReader>

namespace imaging {

namespace {

DecodedPicture failure(int number, const QString& text)
{
    DecodedPicture result;
    result.error = number;
    result.errorText = text;
    return result;
}

bool swapsSides(QImageIOHandler::Transformations t)
{
    return t.testFlag(QImageIOHandler::TransformationRotate90);
}

} // namespace

DecodedPicture DecodePicture(const QString& path, const QSize& size)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        return failure(FileNotFound, QStringLiteral("Datei nicht gefunden"));
    if (!info.isReadable())
        return failure(FileAccessError, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));

    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        if (reader.error() == QImageReader::DeviceError)
            return failure(FileAccessError, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));
        return failure(NotAPicture, QStringLiteral("Unbekanntes Bildformat"));
    }
    if (size.isValid() && !size.isEmpty()) {
        // The scaled size applies before the orientation is turned, so a
        // turned picture asks for the sides the other way round.
        reader.setScaledSize(swapsSides(reader.transformation()) ? size.transposed() : size);
    }
    QImage image = reader.read();
    if (image.isNull())
        return failure(DamagedPicture, QStringLiteral("Bilddaten beschädigt (%1)").arg(reader.errorString()));
    if (size.isValid() && !size.isEmpty() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    DecodedPicture result;
    result.image = std::move(image);
    return result;
}

QSize PictureSize(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (size.isValid() && swapsSides(reader.transformation()))
        size.transpose();
    return size;
}

} // namespace imaging
