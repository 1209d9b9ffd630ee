#pragma once
// Transitions and drawing effects of the slide show, painted with Qt. The
// 114 entries of the effect list map onto a few painters; several entries
// share one (SlidePainter names which).

#include <QPainterPath>
#include <QPoint>
#include <QRect>

namespace media {

enum class SlidePainter {
    None,          // 0 "kein", 1 "kein Bild": shown at once
    Wipe,          // a straight edge moving across
    Diagonal,      // a diagonal edge moving across
    Split,         // from the middle outwards or from the edges inwards
    Blinds,        // stripes that widen
    Iris,          // a circle that grows or an outer ring that closes
    Blocks,        // blocks in a shuffled order
    Clock,         // a hand sweeping round
    Slide,         // the picture slides in from a side
};

struct SlideEffect {
    SlidePainter painter = SlidePainter::None;
    int direction = 0;   // 0 from the left, 1 right, 2 top, 3 bottom; Split/Iris: 0 outwards, 1 inwards
    bool vertical = false;
    bool twice = false;  // a double sweep
};

SlideEffect EffectFor(int position);

// Clip of the part shown at progress 0..1 of rect, and for Slide the offset
// at which the picture stands.
struct SlideReveal {
    QPainterPath clip;
    QPoint offset;
};
SlideReveal Reveal(const SlideEffect& effect, const QRectF& rect, double progress);

} // namespace media
