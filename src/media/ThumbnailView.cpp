/*
 * Shows one entry's picture and reports mouse clicks with the entry's number. Changing the entry
 * drops the old picture, so setPicture must come after setEntry.
 */
#include "media/ThumbnailView.h"

#include <QMouseEvent>
#include <QPainter>

namespace media {

ThumbnailView::ThumbnailView(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background, so paintEvent has to cover the whole widget in both
    // branches.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ThumbnailView::setEntry(int entry, const QString& path)
{
    if (entry == m_entry && path == m_path)
        return;
    m_entry = entry;
    m_path = path;
    m_picture = QImage();
    setObjectName(QStringLiteral("Lead1_%1").arg(entry));
    update();
}

void ThumbnailView::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void ThumbnailView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_picture.isNull()) {
        p.fillRect(rect(), Qt::white);
        p.setPen(QColor(0xA0, 0xA0, 0xA0));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    // The whole picture into the square; its proportions are not kept.
    p.drawImage(rect(), m_picture);
}

void ThumbnailView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click(m_entry);
}

// Qt sends a release before and after the double click, so Click is emitted on both sides of
// DblClick.
void ThumbnailView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit DblClick(m_entry);
}

} // namespace media
