#include "platform/imaging/PicturePrint.h"

#include "platform/imaging/PictureDecode.h"

#include "platform/AppError.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace imaging {

namespace {
constexpr int kErrBadPicture = 481;
constexpr int kErrPrinter = 482;
} // namespace

QRect FitKeepingProportions(const QSize& picture, const QRect& area)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    const QSize fitted = picture.scaled(area.size(), Qt::KeepAspectRatio);
    return {area.topLeft(), fitted};
}

void PrintPicture(const QString& file, QPrinter& printer)
{
    AllowLargePictures();
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw AppError(kErrBadPicture, QStringLiteral("Ungültiges Bild"), QStringLiteral("imaging::PrintPicture"),
                       QFileInfo(file).fileName() + QStringLiteral(": ") + reader.errorString());
    printer.setDocName(QFileInfo(file).fileName());
    QPainter painter;
    if (!painter.begin(&printer))
        throw AppError(kErrPrinter, QStringLiteral("Der Drucker kann nicht angesprochen werden."),
                       QStringLiteral("imaging::PrintPicture"));
    // The printable area in device pixels; the picture keeps its proportions
    // whatever the two resolutions of the printer are.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect area(0, 0, page.width(), page.height());
    const QRect target = FitKeepingProportions(picture.size(), area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    if (!painter.end())
        throw AppError(kErrPrinter, QStringLiteral("Der Druckauftrag konnte nicht beendet werden."),
                       QStringLiteral("imaging::PrintPicture"));
}

void PrintPictureOnDefaultPrinter(const QString& file)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw AppError(kErrPrinter, QStringLiteral("Sie haben noch keinen Standard-Drucker definiert."),
                       QStringLiteral("imaging::PrintPictureOnDefaultPrinter"));
    QPrinter printer(info, QPrinter::HighResolution);
    PrintPicture(file, printer);
}

} // namespace imaging
