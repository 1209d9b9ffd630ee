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

// Some readers (PNG) hold the whole picture in memory even when a smaller
// size is asked for, and the reader's default allocation limit refuses large
// photos and scans as unreadable. Pictures up to this size are read; what is
// kept of a large one is only the scaled copy.
constexpr int ReadLimitMegabytes = 1024;

// Only JPEG decodes straight to a smaller size; any other reader decodes the
// whole picture and smooth-scales it after turning it into 32-bit colour,
// which takes seconds for a large palette picture. Those are read whole here
// and reduced in two steps: fast to twice the size, then smooth.
bool decodesScaled(QImageReader& reader)
{
    return reader.format() == "jpeg" || reader.format() == "jpg";
}

QImage reduced(const QImage& image, const QSize& size)
{
    if (image.width() > 4 * size.width() && image.height() > 4 * size.height()) {
        const QImage halfway = image.scaled(size * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        return halfway.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void AllowLargePictures()
{
    static const bool raised = [] {
        const int limit = QImageReader::allocationLimit();
        if (limit != 0 && limit < ReadLimitMegabytes)
            QImageReader::setAllocationLimit(ReadLimitMegabytes);
        return true;
    }();
    Q_UNUSED(raised);
}

DecodedPicture DecodePicture(const QString& path, const QSize& size)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        return failure(FileNotFound, QStringLiteral("Datei nicht gefunden"));
    if (!info.isReadable())
        return failure(FileAccessError, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));

    AllowLargePictures();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        if (reader.error() == QImageReader::DeviceError)
            return failure(FileAccessError, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));
        return failure(NotAPicture, QStringLiteral("Unbekanntes Bildformat"));
    }
    const bool scaled = size.isValid() && !size.isEmpty();
    const QSize own = reader.size();
    const bool large = own.isValid() && qint64(own.width()) * own.height() * 4 > LargePictureBytes;
    if (scaled && (!large || decodesScaled(reader))) {
        // The scaled size applies before the orientation is turned, so a
        // turned picture asks for the sides the other way round.
        reader.setScaledSize(swapsSides(reader.transformation()) ? size.transposed() : size);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        DecodedPicture damaged = failure(DamagedPicture, QStringLiteral("Bilddaten beschädigt"));
        damaged.detail = reader.errorString();
        return damaged;
    }
    if (scaled && image.size() != size)
        image = reduced(image, size);
    DecodedPicture result;
    result.image = std::move(image);
    return result;
}

DecodedPicture DecodePictureToShow(const QString& path, const QSize& shown)
{
    const QSize own = PictureSize(path);
    if (!own.isValid() || qint64(own.width()) * own.height() * 4 <= LargePictureBytes || shown.isEmpty())
        return DecodePicture(path);
    return DecodePicture(path, own.scaled(shown, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
}

QSize PictureSize(const QString& path)
{
    AllowLargePictures();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (size.isValid() && swapsSides(reader.transformation()))
        size.transpose();
    return size;
}

} // namespace imaging
