/*
 * Shows one slide at a time, animated in two phases: a pattern or gradient fill is revealed first,
 * then the picture is drawn over it. showSlide stores picture and look, works out both durations
 * and starts the clock. The timer merely requests repaints, and paintEvent derives the current
 * state from the elapsed time, so a late tick costs smoothness but not timing.
 */
#include "media/SlideCanvas.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace media {

SlideCanvas::SlideCanvas(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background, so paintEvent has to cover the whole widget; its black
    // fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_tick.setInterval(16);
    connect(&m_tick, &QTimer::timeout, this, [this] {
        // Even when the timer stops here, the update below still runs, so the finished state gets
        // painted.
        if (m_clock.elapsed() >= m_fillMsecs + m_drawMsecs)
            m_tick.stop();
        update();
    });
}

void SlideCanvas::showSlide(const QImage& picture, const QRect& pictureRect, const SlideLook& look)
{
    m_picture = picture;
    m_pictureRect = pictureRect;
    m_look = look;
    // Short enough that the default look is over well within a one-second pause.
    m_fillMsecs = look.transition != 0 ? 200 + std::clamp(look.transitionDelay, 0, 999) : 0;
    // The delay is clamped to 999, so both phases together last at most 1199 + 500 = 1699 ms.
    m_drawMsecs = EffectFor(look.drawEffect).painter == SlidePainter::None ? 0 : 500;
    m_clock.start();
    if (m_fillMsecs + m_drawMsecs > 0)
        m_tick.start();
    else
        m_tick.stop();
    update();
}

void SlideCanvas::paintFill(QPainter& p, const QRect& r) const
{
    if (!m_look.gradientFill) {
        p.fillRect(r, QBrush(QColor(0x40, 0x40, 0x60), Qt::DiagCrossPattern));
        return;
    }
    // The gradient in as many bands as colour steps are asked for.
    const int steps = std::max(1, m_look.gradientSteps);
    const QColor from(0x10, 0x20, 0x60), to(Qt::black);
    for (int i = 0; i < steps; ++i) {
        const double f = steps == 1 ? 0 : double(i) / (steps - 1);
        const QColor c(int(from.red() + (to.red() - from.red()) * f), int(from.green() + (to.green() - from.green()) * f),
                       int(from.blue() + (to.blue() - from.blue()) * f));
        // Both edges are computed from the full height, so rounding leaves no gaps between bands:
        // height 100 in 3 steps gives edges at 0, 33, 66 and 100.
        const int top = r.top() + r.height() * i / steps;
        const int bottom = r.top() + r.height() * (i + 1) / steps;
        p.fillRect(QRect(r.left(), top, r.width(), bottom - top), c);
    }
}

void SlideCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (m_picture.isNull())
        return;
    const qint64 elapsed = m_clock.isValid() ? m_clock.elapsed() : m_fillMsecs + m_drawMsecs;
    const QRectF target(m_pictureRect);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_fillMsecs > 0 && elapsed < m_fillMsecs) {
        const SlideReveal fill = Reveal(EffectFor(m_look.transition), target, double(elapsed) / m_fillMsecs);
        p.setClipPath(fill.clip);
        paintFill(p, m_pictureRect);
        return;
    }
    // Once its phase is over, the fill stays beneath the picture and shows wherever the drawing
    // effect has not yet uncovered it.
    if (m_fillMsecs > 0) {
        p.save();
        paintFill(p, m_pictureRect);
        p.restore();
    }
    // With a 200 ms fill and a 500 ms effect, 450 ms after the start gives (450 - 200) / 500 =
    // 0.5.
    const double progress = m_drawMsecs > 0 ? double(elapsed - m_fillMsecs) / m_drawMsecs : 1.0;
    const SlideReveal draw = Reveal(EffectFor(m_look.drawEffect), target, progress);
    p.setClipPath(draw.clip);
    p.drawImage(m_pictureRect.translated(draw.offset), m_picture);
}

void SlideCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        emit rightReleased();
    else if (event->button() == Qt::LeftButton)
        emit leftClicked();
}

} // namespace media
