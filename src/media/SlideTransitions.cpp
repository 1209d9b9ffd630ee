/*
 * Translates a position of the effect list into a painter with its parameters and works out how
 * much of the picture that painter shows at a given progress. EffectFor chooses the SlideEffect,
 * and Reveal turns it into a clip path and an offset. Reveal computes the whole shape from the
 * progress alone, not from the step before, so the caller may skip or repeat steps. The one thing
 * kept between calls is the shuffled block order.
 */
#include "media/SlideTransitions.h"

#include <QList>
#include <QRandomGenerator>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace media {

namespace {

// These helpers fill SlideEffect by position: painter, direction, vertical, twice. The last two
// are both bool, so swapping them would compile without complaint. A wipe passes false for
// vertical because only Split and Blinds read it.
SlideEffect wipe(int direction, bool twice = false)
{
    return {SlidePainter::Wipe, direction, false, twice};
}
SlideEffect diagonal(int direction, bool twice = false)
{
    return {SlidePainter::Diagonal, direction, false, twice};
}
SlideEffect split(bool vertical, int direction)
{
    return {SlidePainter::Split, direction, vertical, false};
}
SlideEffect blinds(bool vertical, bool twice = false)
{
    return {SlidePainter::Blinds, 0, vertical, twice};
}
SlideEffect iris(int direction, bool twice = false)
{
    return {SlidePainter::Iris, direction, false, twice};
}
SlideEffect slide(int direction)
{
    return {SlidePainter::Slide, direction, false, false};
}

QPainterPath rectPath(const QRectF& r)
{
    QPainterPath path;
    path.addRect(r);
    return path;
}

// The rectangle grows from the side the direction names, so directions 1 and 3 must move their
// left or top edge as well as the size. With r from 0 to 200 across, direction 1 and p = 0.25 give
// left 150 and width 50.
QRectF wipeRect(const QRectF& r, int direction, double p)
{
    switch (direction) {
    case 1: return {r.right() - r.width() * p, r.top(), r.width() * p, r.height()};
    case 2: return {r.left(), r.top(), r.width(), r.height() * p};
    case 3: return {r.left(), r.bottom() - r.height() * p, r.width(), r.height() * p};
    default: return {r.left(), r.top(), r.width() * p, r.height()};
    }
}

// Everything up to the diagonal that starts in the corner given by the
// direction: 0 top left, 1 bottom left, 2 top right, 3 bottom right.
QPainterPath diagonalPath(const QRectF& r, int direction, double p)
{
    // The legs are twice as long as the sides of r, so the slanted edge passes through the two
    // neighbouring corners at p = 0.5 and reaches the opposite corner at p = 1. The part that
    // sticks out of r is cut off at the end.
    QPolygonF triangle;
    triangle << QPointF(0, 0) << QPointF(2 * p * r.width(), 0) << QPointF(0, 2 * p * r.height());
    QTransform t;
    const bool mirrorX = direction == 2 || direction == 3;
    const bool mirrorY = direction == 1 || direction == 3;
    // QTransform applies the operation added last to the points first. The triangle is therefore
    // mirrored around its own origin and only then moved to its corner; the other way round, the
    // mirroring would flip the corner position too.
    t.translate(mirrorX ? r.right() : r.left(), mirrorY ? r.bottom() : r.top());
    t.scale(mirrorX ? -1 : 1, mirrorY ? -1 : 1);
    QPainterPath path;
    path.addPolygon(t.map(triangle));
    return path.intersected(rectPath(r));
}

const QList<int>& blockOrder(int count)
{
    // The order is built once and reused while the count stays the same. The seed is fixed, so a
    // rebuild for the same count gives the same order. The returned reference is to this one list,
    // which a call with another count overwrites.
    static QList<int> order;
    if (order.size() != count) {
        order.resize(count);
        std::iota(order.begin(), order.end(), 0);
        QRandomGenerator shuffle(1873);
        // Fisher-Yates shuffle: bounded(i + 1) excludes its upper limit, so entry i swaps with one
        // of 0 to i and each number stays in the list exactly once.
        for (int i = count - 1; i > 0; --i)
            std::swap(order[i], order[int(shuffle.bounded(i + 1))]);
    }
    return order;
}

} // namespace

SlideEffect EffectFor(int position)
{
    switch (position) {
    case 2: case 41: case 57: case 59: case 63: case 78: return wipe(0);
    case 3: case 42: case 58: case 60: case 64: case 79: return wipe(1);
    case 4: case 55: case 61: case 65: case 80: return wipe(2);
    case 5: case 56: case 62: case 66: case 81: return wipe(3);
    case 16: case 74: return wipe(0, true);
    case 18: case 75: return wipe(1, true);
    case 17: case 76: return wipe(2, true);
    case 19: case 77: return wipe(3, true);
    case 6: return diagonal(0);
    case 7: return diagonal(1);
    case 8: return diagonal(2);
    case 9: return diagonal(3);
    case 10: case 68: case 70: return diagonal(0, true);
    case 11: case 67: case 69: return diagonal(1, true);
    case 14: case 20: case 104: return blinds(false);
    case 15: case 21: case 105: return blinds(true);
    case 22: return blinds(false, true);
    case 51: case 82: case 87: case 102: case 113: return split(false, 0);
    case 52: case 83: case 86: case 103: case 112: return split(true, 0);
    case 53: case 84: case 89: case 111: return split(false, 1);
    case 54: case 85: case 88: case 110: return split(true, 1);
    case 12: case 13: case 23: case 25: case 27: case 44: case 45: case 46: case 47: case 48: case 49:
    case 50: case 90: return iris(0);
    case 24: case 26: case 43: case 91: return iris(1);
    case 92: return iris(0, true);
    case 93: return iris(1, true);
    case 71: return {SlidePainter::Clock, 0, false, false};
    case 72: return {SlidePainter::Clock, 1, false, false};
    case 73: return {SlidePainter::Clock, 0, false, true};
    case 94: case 101: case 106: return slide(1);
    case 95: case 100: case 107: return slide(0);
    case 96: case 99: case 108: return slide(3);
    case 97: case 98: case 109: return slide(2);
    default: break;
    }
    // These thirteen positions share one painter without any parameters of their own.
    if (position >= 28 && position <= 40)
        return {SlidePainter::Blocks, 0, false, false};
    // Positions 0 and 1 and everything outside 2 to 113 end up here, with painter None.
    return {};
}

SlideReveal Reveal(const SlideEffect& effect, const QRectF& r, double progress)
{
    const double p = std::clamp(progress, 0.0, 1.0);
    SlideReveal reveal;
    // A finished effect gets the full rectangle and a zero offset whatever its painter, so the
    // last step does not depend on rounding in the shapes below. None takes this way at any
    // progress; its case in the switch is there for completeness.
    if (p >= 1.0 || effect.painter == SlidePainter::None) {
        reveal.clip = rectPath(r);
        return reveal;
    }
    switch (effect.painter) {
    case SlidePainter::None:
        break;
    case SlidePainter::Wipe:
        if (effect.twice) {
            // Directions 0 and 1 cut r into a left and a right half, 2 and 3 into an upper and a
            // lower one, and both halves are wiped the same way at once. For a width of 400,
            // direction 0 and p = 0.5 the strips 0 to 100 and 200 to 300 are shown.
            const bool across = effect.direction <= 1;
            const QRectF a = across ? QRectF(r.left(), r.top(), r.width() / 2, r.height())
                                    : QRectF(r.left(), r.top(), r.width(), r.height() / 2);
            const QRectF b = across ? a.translated(r.width() / 2, 0) : a.translated(0, r.height() / 2);
            reveal.clip = rectPath(wipeRect(a, effect.direction, p)).united(rectPath(wipeRect(b, effect.direction, p)));
        } else {
            reveal.clip = rectPath(wipeRect(r, effect.direction, p));
        }
        break;
    case SlidePainter::Diagonal:
        // 3 - direction is the opposite corner: 0 pairs with 3, and 1 with 2. The progress is
        // halved because diagonalPath reaches the middle diagonal at 0.5.
        if (effect.twice) {
            // From two opposite corners at once, meeting on the middle diagonal.
            reveal.clip = diagonalPath(r, effect.direction, p / 2).united(diagonalPath(r, 3 - effect.direction, p / 2));
        } else {
            reveal.clip = diagonalPath(r, effect.direction, p);
        }
        break;
    case SlidePainter::Split: {
        // Here vertical means the movement: the height changes and the width stays full. Otherwise
        // a width of 400 at p = 0.5 opens a band from 100 to 300.
        const double w = effect.vertical ? r.width() : r.width() * p;
        const double h = effect.vertical ? r.height() * p : r.height();
        if (effect.direction == 0) {
            reveal.clip = rectPath(QRectF(r.center().x() - w / 2, r.center().y() - h / 2, w, h));
        } else {
            // Inwards, the still hidden middle is computed and subtracted. At p = 0.25 it is 300
            // of 400 wide, which leaves 50 shown at either side.
            const double iw = effect.vertical ? r.width() : r.width() * (1 - p);
            const double ih = effect.vertical ? r.height() * (1 - p) : r.height();
            reveal.clip = rectPath(r).subtracted(
                rectPath(QRectF(r.center().x() - iw / 2, r.center().y() - ih / 2, iw, ih)));
        }
        break;
    }
    case SlidePainter::Blinds: {
        constexpr int stripes = 10;
        QPainterPath path;
        for (int i = 0; i < stripes; ++i) {
            // Without vertical the stripes lie across and widen downwards; with it they stand
            // upright and widen to the right. With twice both sets are added. A height of 300
            // gives bands of 30, of which 15 show at p = 0.5.
            if (!effect.vertical || effect.twice) {
                const double band = r.height() / stripes;
                path.addRect(QRectF(r.left(), r.top() + i * band, r.width(), band * p));
            }
            if (effect.vertical || effect.twice) {
                const double band = r.width() / stripes;
                path.addRect(QRectF(r.left() + i * band, r.top(), band * p, r.height()));
            }
        }
        reveal.clip = path.simplified();
        break;
    }
    case SlidePainter::Iris: {
        // Half the diagonal is the distance from the centre to a corner, so the circle just covers
        // r at p = 1. For 400 by 300 that is 250.
        const double full = std::hypot(r.width(), r.height()) / 2;
        QPainterPath circle;
        if (effect.direction == 0) {
            circle.addEllipse(r.center(), full * p, full * p);
            reveal.clip = circle.intersected(rectPath(r));
        } else {
            circle.addEllipse(r.center(), full * (1 - p), full * (1 - p));
            reveal.clip = rectPath(r).subtracted(circle);
        }
        if (effect.twice) {
            QPainterPath ring;
            ring.addEllipse(r.center(), full * p / 2, full * p / 2);
            reveal.clip = reveal.clip.united(ring.intersected(rectPath(r)));
        }
        break;
    }
    case SlidePainter::Blocks: {
        constexpr int columns = 16, rows = 12;
        const QList<int>& order = blockOrder(columns * rows);
        // Truncation means that no block shows until p reaches 1/192. As the order is the same in
        // each call, blocks once shown stay shown while p grows.
        const int shown = int(p * order.size());
        const double bw = r.width() / columns, bh = r.height() / rows;
        QPainterPath path;
        // The block number is split into column and row: 35 is column 3 (35 % 16) in row 2 (35 /
        // 16).
        for (int i = 0; i < shown; ++i)
            path.addRect(QRectF(r.left() + (order[i] % columns) * bw, r.top() + (order[i] / columns) * bh, bw + 0.5,
                                bh + 0.5));
        reveal.clip = path;
        break;
    }
    case SlidePainter::Clock: {
        // The full diagonal is twice the distance to a corner, so the arc lies well outside r and
        // only the straight edges of the pie are seen after clipping.
        const double radius = std::hypot(r.width(), r.height());
        QPainterPath pie;
        // Qt counts angles anticlockwise from three o'clock, so 90 is twelve o'clock and a
        // negative sweep runs clockwise. At p = 0.25 a single hand has gone -90 degrees, to three
        // o'clock. With twice, a second hand starts at six o'clock and each covers half a turn.
        const double sweep = (effect.twice ? 180.0 : 360.0) * p * (effect.direction == 1 ? 1 : -1);
        pie.moveTo(r.center());
        pie.arcTo(QRectF(r.center().x() - radius, r.center().y() - radius, 2 * radius, 2 * radius), 90, sweep);
        pie.closeSubpath();
        if (effect.twice) {
            QPainterPath second;
            second.moveTo(r.center());
            second.arcTo(QRectF(r.center().x() - radius, r.center().y() - radius, 2 * radius, 2 * radius), 270,
                         sweep);
            second.closeSubpath();
            pie = pie.united(second);
        }
        reveal.clip = pie.intersected(rectPath(r));
        break;
    }
    case SlidePainter::Slide:
        // The clip stays whole and the offset does the work, shrinking to zero as p grows. For a
        // width of 400 at p = 0.25, direction 0 puts the picture at -300 and direction 1 at 300.
        reveal.clip = rectPath(r);
        switch (effect.direction) {
        case 1: reveal.offset = QPoint(int(r.width() * (1 - p)), 0); break;
        case 2: reveal.offset = QPoint(0, -int(r.height() * (1 - p))); break;
        case 3: reveal.offset = QPoint(0, int(r.height() * (1 - p))); break;
        default: reveal.offset = QPoint(-int(r.width() * (1 - p)), 0); break;
        }
        break;
    }
    return reveal;
}

} // namespace media
