/*
 * Paints a mock form window into a pixmap of the requested size. NoEntryPicture works from back to
 * front: frame and title bar, tabs, page body, then three buttons with their symbols and the red
 * ring on top. Most measures are fractions of the height, mixed with fixed pixel gaps, so the
 * drawing follows the size without scaling evenly. The helpers share one painter and change its
 * pen and brush as they go.
 */
#include "services/dialogs/NoEntryPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The left arrow mirrors the right one. In a 20 x 20 box at 0, 0 the right arrow has the corners
// (6, 5), (14, 10) and (6, 15), the left one (14, 5), (6, 10) and (14, 15).
void drawArrow(QPainter& p, const QRectF& box, bool right)
{
    QPainterPath path;
    const qreal midY = box.center().y();
    if (right) {
        path.moveTo(box.left() + box.width() * 0.3, box.top() + box.height() * 0.25);
        path.lineTo(box.left() + box.width() * 0.7, midY);
        path.lineTo(box.left() + box.width() * 0.3, box.bottom() - box.height() * 0.25);
    } else {
        path.moveTo(box.right() - box.width() * 0.3, box.top() + box.height() * 0.25);
        path.lineTo(box.left() + box.width() * 0.3, midY);
        path.lineTo(box.right() - box.width() * 0.3, box.bottom() - box.height() * 0.25);
    }
    path.closeSubpath();
    // fillPath takes its own colour and ignores the painter's pen and brush, so the arrow looks
    // the same whatever was drawn before.
    p.fillPath(path, QColor(0, 0, 128));
}

void drawBlankPage(QPainter& p, const QRectF& box)
{
    const QRectF page = box.adjusted(box.width() * 0.28, box.height() * 0.18, -box.width() * 0.28,
                                     -box.height() * 0.18);
    // The fold is measured by the page's width and used both across and down, so the cut corner
    // runs at 45 degrees.
    const qreal fold = page.width() * 0.35;
    QPainterPath path;
    path.moveTo(page.topLeft());
    path.lineTo(page.right() - fold, page.top());
    path.lineTo(page.right(), page.top() + fold);
    path.lineTo(page.bottomRight());
    path.lineTo(page.bottomLeft());
    path.closeSubpath();
    p.fillPath(path, Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(path);
    p.drawLine(QPointF(page.right() - fold, page.top()), QPointF(page.right() - fold, page.top() + fold));
    p.drawLine(QPointF(page.right() - fold, page.top() + fold), QPointF(page.right(), page.top() + fold));
}

// The rectangle is filled, so a button has to be drawn before the symbol that sits on it.
void drawButton(QPainter& p, const QRectF& box)
{
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(QColor(212, 208, 200));
    p.drawRect(box);
}

} // namespace

QPixmap NoEntryPicture(const QSize& size)
{
    QPixmap picture(size);
    // A new pixmap has undefined content; the fill covers the margin that the window frame leaves
    // free.
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    // Window frame with its title bar.
    const QRectF window(2, 2, w - 4, h - 2);
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(QColor(212, 208, 200));
    p.drawRect(window);
    const QRectF titleBar(window.left() + 2, window.top() + 2, window.width() - 4, h * 0.2);
    p.fillRect(titleBar, QColor(0, 0, 128));

    // Page tabs.
    const qreal tabTop = titleBar.bottom() + h * 0.32;
    const QStringList tabs{QStringLiteral("Allgemein"), QStringLiteral("Details"), QStringLiteral("Notizen")};
    qreal x = window.left() + 8;
    QFont font = p.font();
    // The font follows the height but stops at 8 pixels: h = 100 gives 14, h = 50 would give 7 and
    // is raised to 8.
    font.setPixelSize(qMax(8, int(h * 0.14)));
    p.setFont(font);
    for (int i = 0; i < tabs.size(); ++i) {
        // The first tab starts 3 pixels higher and is 3 pixels taller, so all tabs end on the same
        // line while the first stands out as the selected one.
        const QRectF tab(x, tabTop - (i == 0 ? 3 : 0), w * 0.14, h * 0.2 + (i == 0 ? 3 : 0));
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.setBrush(i == 0 ? QColor(236, 233, 216) : QColor(212, 208, 200));
        p.drawRect(tab);
        p.setPen(Qt::black);
        p.drawText(tab, Qt::AlignCenter, tabs[i]);
        x += tab.width() + 2;
    }
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(QColor(236, 233, 216));
    // The body starts where the tabs end and is as tall as the whole picture, so its lower edge
    // falls outside and is clipped: the form seems to go on below.
    p.drawRect(QRectF(window.left() + 6, tabTop + h * 0.2, window.width() - 12, h));

    // Previous, next and new-record buttons at the top right.
    const qreal side = h * 0.26;
    const qreal top = titleBar.bottom() + h * 0.04;
    // The buttons are placed from the right edge leftwards, each from the left side of the one
    // before. With w = 300 and h = 100 the side is 26, and the left edges are 258, 228 and 198.
    const QRectF newButton(window.right() - side - 14, top, side, side);
    const QRectF next(newButton.left() - side - 4, top, side, side);
    const QRectF previous(next.left() - side - 4, top, side, side);
    drawButton(p, previous);
    drawArrow(p, previous, false);
    drawButton(p, next);
    drawArrow(p, next, true);
    drawButton(p, newButton);
    drawBlankPage(p, newButton);

    // The red circle around the new-record button.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::red, qMax(2.0, h * 0.025)));
    // The two numbers are radii, not diameters. With a side of 26 they are 24.7 and 20.8, enough
    // to take in the button's corners; the ring also reaches over part of the next button, so it
    // is drawn last.
    p.drawEllipse(newButton.center(), side * 0.95, side * 0.8);
    return picture;
}
