#pragma once
// Printing one picture alone on a page: scaled to the printable area with
// its proportions kept, in the top-left corner.

#include <QRect>
#include <QSize>
#include <QString>

class QPagedPaintDevice;

namespace imaging {

// The largest rectangle of the picture's proportions inside area, at its
// top-left corner. An empty picture or area gives an empty rectangle.
QRect FitKeepingProportions(const QSize& picture, const QRect& area);

// Prints the picture file on the printer (one page). Raises AppError 481
// for a file that is no readable picture and 482 when the printer fails.
void PrintPicture(const QString& file, QPagedPaintDevice& printer);

// The same on the default printer; 482 when none is set up.
void PrintPictureOnDefaultPrinter(const QString& file);

} // namespace imaging
