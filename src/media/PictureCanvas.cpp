/*
 * Paints a picture inside a scroll area, either unscaled with scroll bars or stretched over the
 * viewport. The nested Surface does the painting and reads picture and mode straight from its
 * owner; setPicture and setStretched change that state, then call fit to size the surface and
 * update to repaint it.
 */
#include "media/PictureCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace media {

class PictureCanvas::Surface : public QWidget {
public:
    Surface(PictureCanvas* owner) : QWidget(owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        const QImage& picture = m_owner->m_picture;
        if (picture.isNull())
            return;
        if (m_owner->m_stretched) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(rect(), picture);
        } else {
            p.drawImage(QPoint(0, 0), picture);
        }
    }
    // The base handler is not called, so the event stays accepted and does not travel on to the
    // owner's own handler, which would emit DblClick a second time.
    void mouseDoubleClickEvent(QMouseEvent*) override { emit m_owner->DblClick(); }

private:
    PictureCanvas* m_owner;
};

PictureCanvas::PictureCanvas(QWidget* parent)
    : QScrollArea(parent)
    , m_surface(new Surface(this))
{
    setFrameShape(QFrame::Box);
    setWidget(m_surface);
    fit();
}

void PictureCanvas::setPicture(const QImage& picture)
{
    m_picture = picture;
    fit();
    m_surface->update();
}

void PictureCanvas::setStretched(bool stretched)
{
    m_stretched = stretched;
    fit();
    m_surface->update();
}

void PictureCanvas::fit()
{
    if (m_stretched) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The scroll area now keeps the surface at viewport size, so rect() in paintEvent covers
        // the whole visible area.
        setWidgetResizable(true);
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setWidgetResizable(false);
        // The surface takes the picture's size so that the scroll area can tell when bars are
        // needed; without a picture it shrinks to one pixel.
        m_surface->resize(m_picture.isNull() ? QSize(1, 1) : m_picture.size());
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
}

void PictureCanvas::mouseDoubleClickEvent(QMouseEvent*)
{
    emit DblClick();
}

} // namespace media
