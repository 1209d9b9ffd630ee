/*
 * Prints one picture file as large as the printable area allows. The picture is read completely
 * before painting begins, so an unreadable file starts no print job. Failures are thrown as
 * AppError, with one number for the picture and another for the printer.
 */
#include "platform/imaging/PicturePrint.h"

#include "platform/imaging/PictureDecode.h"

#include "platform/AppError.h"
#include "platform/Printers.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPagedPaintDevice>

namespace imaging {

namespace {
constexpr int kErrBadPicture = 481;
constexpr int kErrPrinter = 482;
} // namespace

// Small pictures are enlarged as well: 100 x 50 in an area of 2000 x 4000 becomes 2000 x 1000. The
// result sits at the area's top left corner, not centred; an empty picture or area gives an empty
// rectangle.
QRect FitKeepingProportions(const QSize& picture, const QRect& area)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    const QSize fitted = picture.scaled(area.size(), Qt::KeepAspectRatio);
    return {area.topLeft(), fitted};
}

void PrintPicture(const QString& file, QPagedPaintDevice& printer)
{
    // Must come before read(), which applies the limit.
    AllowLargePictures();
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        throw AppError(kErrBadPicture, QStringLiteral("Ungültiges Bild"), QStringLiteral("imaging::PrintPicture"),
                       QFileInfo(file).fileName() + QStringLiteral(": ") + reader.errorString());
    QPainter painter;
    if (!painter.begin(&printer))
        throw AppError(kErrPrinter, QStringLiteral("Der Drucker kann nicht angesprochen werden."),
                       QStringLiteral("imaging::PrintPicture"));
    // The printable area in device pixels; the picture keeps its proportions
    // whatever the two resolutions of the printer are.
    const QRect page = printer.pageLayout().paintRectPixels(printer.logicalDpiX());
    // Only the size of the page is used, since the painter's origin is already the corner of the
    // printable area.
    const QRect area(0, 0, page.width(), page.height());
    const QRect target = FitKeepingProportions(picture.size(), area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    // Ended by hand because the painter's destructor could not report a failure.
    if (!painter.end())
        throw AppError(kErrPrinter, QStringLiteral("Der Druckauftrag konnte nicht beendet werden."),
                       QStringLiteral("imaging::PrintPicture"));
}

void PrintPictureOnDefaultPrinter(const QString& file)
{
    const std::unique_ptr<QPagedPaintDevice> printer = printers::DefaultPrinter(QFileInfo(file).fileName(), false);
    if (!printer)
        throw AppError(kErrPrinter, QStringLiteral("Sie haben noch keinen Standard-Drucker definiert."),
                       QStringLiteral("imaging::PrintPictureOnDefaultPrinter"));
    PrintPicture(file, *printer);
}

} // namespace imaging
