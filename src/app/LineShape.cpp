/*
 * Shows a line as a child widget just large enough to hold it, so painting has to shift the parent
 * coordinates back by the box's corner.
 */
#include "app/LineShape.h"

#include "platform/ui/Twips.h"

#include <QPainter>

LineShape::LineShape(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineShape::setLine(int x1, int y1, int x2, int y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    const int left = twips(qMin(x1, x2));
    const int top = twips(qMin(y1, y2));
    // The added pixel keeps a horizontal or vertical line from giving an empty widget that would
    // paint nothing.
    setGeometry(left, top, twips(qMax(x1, x2)) - left + 1, twips(qMax(y1, y2)) - top + 1);
    update();
}

void LineShape::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void LineShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(m_color);
    const QPoint origin(twips(qMin(m_x1, m_x2)), twips(qMin(m_y1, m_y2)));
    p.drawLine(QPoint(twips(m_x1), twips(m_y1)) - origin, QPoint(twips(m_x2), twips(m_y2)) - origin);
}
