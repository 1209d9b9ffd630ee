#pragma once
// The slide show's picture area: black, the picture centred or stretched,
// brought in by a transition (a pattern or gradient fill revealed first)
// and a drawing effect.

#include "media/SlideTransitions.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace media {

struct SlideLook {
    int transition = 0;    // effect list position; 0: none
    bool gradientFill = false;
    int gradientSteps = 20;
    int transitionDelay = 0; // milliseconds
    int drawEffect = 0;
};

class SlideCanvas : public QWidget {
    Q_OBJECT
public:
    explicit SlideCanvas(QWidget* parent = nullptr);

    // Shows the picture at pictureRect (canvas pixels) with the look.
    void showSlide(const QImage& picture, const QRect& pictureRect, const SlideLook& look);
    const QImage& picture() const { return m_picture; }
    QRect pictureRect() const { return m_pictureRect; }
    bool animating() const { return m_tick.isActive(); }

signals:
    void leftClicked();
    void rightReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintFill(QPainter& p, const QRect& r) const;

    QImage m_picture;
    QRect m_pictureRect;
    SlideLook m_look;
    int m_fillMsecs = 0;
    int m_drawMsecs = 0;
    QElapsedTimer m_clock;
    QTimer m_tick;
};

} // namespace media
