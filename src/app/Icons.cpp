/*
 * Paints the program's small pictures in code: ModuleIcon and ToolIcon both go through tile, which
 * draws a symbol on a rounded coloured square, while SelectionPicture draws a fixed gradient
 * strip.
 */
#include "app/Icons.h"

#include <QLinearGradient>
#include <QPainter>

namespace Icons {

namespace {
QPixmap tile(const QString& symbol, const QColor& colour, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap holds undefined pixels, which would otherwise show in the corners outside the
    // rounded square.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
    QFont font = p.font();
    font.setBold(true);
    // Two thirds of the edge, but at least 6 pixels: size 24 gives 16, size 8 gives 5 and is
    // raised to 6.
    font.setPixelSize(qMax(6, size * 2 / 3));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, symbol);
    return pixmap;
}
} // namespace

QPixmap ModuleIcon(modules::Area area, int size)
{
    const int k = modules::Number(area);
    // Spreads the areas round the colour circle from hue 200; the outer remainder wraps sums past
    // 359, so 380 becomes 20.
    const QColor colour = QColor::fromHsv((k * 360 / modules::AreaCount + 200) % 360, 150, 170);
    return tile(QString::fromUtf8(modules::Describe(area).iconSymbol), colour, size);
}

QPixmap ToolIcon(const QString& symbol, const QColor& colour, int size)
{
    return tile(symbol, colour, size);
}

QPixmap SelectionPicture()
{
    QPixmap pixmap(200, 40);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, 200, 0);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(214, 226, 240));
    p.fillRect(pixmap.rect(), g);
    return pixmap;
}

} // namespace Icons
