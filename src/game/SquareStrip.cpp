/*
 * Draws the squares of the game once into a vertical strip and tells which part of it belongs to a
 * cell value. The views copy from SquareStrip() the rectangle that SquareSource() returns. It also
 * supplies the title label, which passes clicks and double clicks to callbacks.
 */
#include "game/SquareStrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

namespace game {

namespace {

// Two-pixel edges, light at the top and left, dark at the bottom and right. The dark lines are
// drawn later and win the shared corners.
void bevelled(QPainter& p, int top, const QColor& face)
{
    const QRect cell(0, top, SquarePixels, SquarePixels);
    p.fillRect(cell, face);
    p.setPen(face.lighter(160));
    p.drawLine(cell.topLeft(), cell.topRight());
    p.drawLine(cell.topLeft(), cell.bottomLeft());
    p.drawLine(cell.left() + 1, cell.top() + 1, cell.right() - 1, cell.top() + 1);
    p.drawLine(cell.left() + 1, cell.top() + 1, cell.left() + 1, cell.bottom() - 1);
    p.setPen(face.darker(180));
    p.drawLine(cell.bottomLeft(), cell.bottomRight());
    p.drawLine(cell.topRight(), cell.bottomRight());
    p.drawLine(cell.left() + 1, cell.bottom() - 1, cell.right() - 1, cell.bottom() - 1);
    p.drawLine(cell.right() - 1, cell.top() + 1, cell.right() - 1, cell.bottom() - 1);
}

QPixmap drawStrip()
{
    QPixmap strip(SquarePixels, 145);
    strip.fill(QColor(192, 192, 192));
    QPainter p(&strip);
    // The position in this list is the cell value, with 0 for an empty cell; reordering it
    // recolours the pieces.
    const QColor faces[] = {QColor(160, 160, 160), Qt::cyan,         QColor(0, 192, 0),   QColor(255, 160, 0),
                            QColor(224, 0, 0),     QColor(216, 216, 216), QColor(255, 255, 0), Qt::magenta};
    for (int k = 0; k < 8; ++k)
        bevelled(p, SquarePixels * k, faces[k]);
    // The ball: gold on the grey of an empty cell.
    const int top = SquarePixels * 8;
    bevelled(p, top, faces[0]);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient gold(QPointF(6, top + 6), 8);
    gold.setColorAt(0, QColor(255, 250, 200));
    gold.setColorAt(0.5, QColor(240, 200, 40));
    gold.setColorAt(1, QColor(150, 110, 0));
    p.setBrush(gold);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(2, top + 2, 12, 12));
    return strip;
}

} // namespace

const QPixmap& SquareStrip()
{
    // Drawn at the first call, which must come after the application object exists, because
    // QPixmap needs it.
    static const QPixmap strip = drawStrip();
    return strip;
}

QRect SquareSource(int value)
{
    // Values without a square are shown as an ordinary block. Value 8, the ball, starts at pixel
    // 128.
    if (value < 0 || value > 8)
        value = 1;
    return QRect(0, SquarePixels * value, SquarePixels, SquarePixels);
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (onDoubleClick)
        onDoubleClick();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A release outside the label, after dragging off it, does not count as a click.
    if (onClick && rect().contains(event->position().toPoint()))
        onClick();
}

ClickableLabel* TitleLabel(QWidget* parent, const QString& text)
{
    auto* label = new ClickableLabel(text, parent);
    label->setObjectName(QStringLiteral("lblFormTitle"));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(12);
    label->setFont(font);
    // Needed for the Window colour set below to be painted behind the text.
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 128));
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    return label;
}

} // namespace game
