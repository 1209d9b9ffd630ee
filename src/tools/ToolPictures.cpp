/*
 * Paints the tree's three icons with QPainter on a transparent square of 13 pixels, sharing one
 * outline colour and two folder colours, and defines the logging category of the tool windows.
 */
#include "tools/ToolPictures.h"

#include "tools/ToolsLog.h"

#include <QPainter>
#include <QPixmap>

Q_LOGGING_CATEGORY(lcTools, "velunda.tools")

namespace tools {

namespace {

const QColor Folder(0xc0, 0xa0, 0x20);
const QColor FolderLight(0xff, 0xff, 0x80);
const QColor Outline(0x40, 0x40, 0x40);

QPixmap blank()
{
    QPixmap pixmap(13, 13);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn on it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon ClosedFolderPicture()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setPen(Outline);
    p.setBrush(FolderLight);
    p.drawRect(0, 1, 5, 2);
    p.setBrush(Folder);
    // The one-pixel outline adds a pixel to each size: width 12 from x 0 fills columns 0 to 12.
    p.drawRect(0, 3, 12, 8);
    return QIcon(pixmap);
}

QIcon OpenFolderPicture()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setPen(Outline);
    p.setBrush(Folder);
    p.drawRect(0, 1, 10, 10);
    p.setBrush(FolderLight);
    const QPoint lid[] = {QPoint(2, 5), QPoint(12, 5), QPoint(10, 11), QPoint(0, 11)};
    p.drawPolygon(lid, 4);
    return QIcon(pixmap);
}

QIcon LeafPicture()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setPen(Outline);
    p.setBrush(Qt::white);
    p.drawRect(2, 0, 8, 12);
    p.setPen(QColor(0x80, 0x80, 0x80));
    for (int y = 3; y <= 9; y += 2)
        p.drawLine(4, y, 8, y);
    return QIcon(pixmap);
}

} // namespace tools
