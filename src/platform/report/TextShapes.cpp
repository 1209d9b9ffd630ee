#include "platform/report/TextShapes.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>

#include <cmath>

namespace report {

namespace {

// The flags laid out here; a text drawn with any other goes to drawText.
constexpr int kHandledFlags = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignBottom
                              | Qt::AlignVCenter | Qt::TextWordWrap;

// A list of a million vouchers has some hundred thousand distinct texts;
// past this many the kept glyphs (or the texts seen) are let go and kept anew.
constexpr qsizetype kMostShapes = 20000;
constexpr qsizetype kMostSeen = 100000;

bool keptGlyphsPaintAlike(const QPainter& painter, int flags)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Pdf)
        return false;
    if ((flags & ~kHandledFlags) != 0 || painter.layoutDirection() == Qt::RightToLeft)
        return false;
    const QFont& f = painter.font();
    return !f.underline() && !f.overline() && !f.strikeOut();
}

// Fonts of one face at one size: a thread has fonts of its own, and texts
// laid out on another thread than the painting one come in fonts of that
// thread. The PDF engine writes their glyphs alike (by face and size).
bool sameFace(const QRawFont& a, const QRawFont& b)
{
    return a == b
           || (a.isValid() && b.isValid() && a.pixelSize() == b.pixelSize() && a.weight() == b.weight()
               && a.style() == b.style() && a.familyName() == b.familyName() && a.styleName() == b.styleName());
}

// Where a line of this advance starts in a width, aligned by flags.
double lineLeft(double advance, double width, int flags)
{
    if (flags & Qt::AlignRight)
        return width - advance;
    if (flags & Qt::AlignHCenter)
        return (width - advance) / 2;
    return 0;
}

} // namespace

// Lays the text out line by line as drawText does: line breaks become line
// separators, tabs and carriage returns blanks; a wrapping text breaks at the
// rectangle's width, any other only at its own line breaks; each line starts
// on a whole dot below the one before, a leading apart.
TextShapes::Shape TextShapes::layOut(const QFont& font, Qt::LayoutDirection direction, double leading, int flags,
                                     double width, const QString& text)
{
    Shape s;
    QString t = text;
    for (QChar& c : t) {
        if (c == QChar(0x9c))
            return s;   // a text of several length variants: drawText picks one
        if (c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }
    QTextLayout layout(t, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);   // the lines are aligned when painted
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    const double lineWidth = (flags & Qt::TextWordWrap) ? qMax(0.0, width) : double(0x01000000);
    double height = -leading;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height += leading;
        height = qCeil(height);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        s.width = qMax(s.width, line.naturalTextWidth());
        Line kept;
        kept.bottom = height;
        s.lines.append(kept);
    }
    layout.endLayout();
    for (int i = 0; i < s.lines.size(); ++i) {
        const QTextLine line = layout.lineAt(i);
        s.lines[i].advance = line.horizontalAdvance();
        for (const QGlyphRun& run : line.glyphRuns()) {
            const KnownFont font = sharedFont(run.rawFont());
            s.lines[i].runs.append({run, font.font, font.scaled, run.glyphIndexes(), run.positions()});
        }
    }
    s.kept = !s.lines.isEmpty();
    return s;
}

void TextShapes::draw(QPainter& painter, int font, const QRectF& r, int flags, const QString& text)
{
    // drawText paints nothing of an empty text: the batch goes on.
    if (text.isEmpty())
        return;
    if (r.isEmpty() || !keptGlyphsPaintAlike(painter, flags)) {
        flush(painter);
        painter.drawText(r, flags, text);
        return;
    }
    // The glyphs are of the fonts of one device.
    if (painter.device() != m_device) {
        flush(painter);
        m_shapes.clear();
        m_seen.clear();
        m_leading.clear();
        m_rawFonts.clear();
        m_device = painter.device();
    }
    Key key{font, flags, r.width(), text};
    auto it = m_shapes.constFind(key);
    if (it != m_shapes.constEnd()) {
        ++m_reused;
        if (!paint(painter, *it, r, flags)) {
            flush(painter);
            painter.drawText(r, flags, text);
        }
        return;
    }
    const Shape s = shapeOnce(std::move(key), painter.font(), painter.layoutDirection());
    if (!paint(painter, s, r, flags)) {
        flush(painter);
        painter.drawText(r, flags, text);
    }
}

TextShapes::KnownFont TextShapes::sharedFont(const QRawFont& font)
{
    for (const KnownFont& known : std::as_const(m_rawFonts))
        if (known.font == font)
            return known;
    // Made on the thread that lays the text out, as the font itself was.
    KnownFont known{font, font};
    known.scaled.setPixelSize(font.pixelSize() * kUnitsPerDot);
    if (known.scaled.pixelSize() != font.pixelSize() * kUnitsPerDot)
        known.scaled = QRawFont();
    m_rawFonts.append(known);
    return known;
}

double TextShapes::leadingOf(int fontNumber, const QFont& font)
{
    auto known = m_leading.constFind(fontNumber);
    if (known == m_leading.constEnd())
        known = m_leading.insert(fontNumber, QFontMetricsF(font).leading());
    return *known;
}

TextShapes::Shape TextShapes::shapeOnce(Key&& key, const QFont& font, Qt::LayoutDirection direction)
{
    const int fontNumber = key.font;
    const int flags = key.flags;
    const double width = key.width;
    if (m_seen.size() >= kMostSeen)
        m_seen.clear();
    const qsizetype seen = m_seen.size();
    m_seen.insert(qHash(key, 0));
    // Laid out as drawText would, but not kept the first time: most texts
    // that come once come only once.
    if (m_seen.size() > seen)
        return layOut(font, direction, leadingOf(fontNumber, font), flags, width, key.text);
    if (m_shapes.size() >= kMostShapes)
        m_shapes.clear();
    const QString text = key.text;
    return *m_shapes.insert(std::move(key), layOut(font, direction, leadingOf(fontNumber, font), flags, width, text));
}

TextShapes::Shape TextShapes::shapeOf(const QFont& font, int fontNumber, int flags, double width, const QString& text)
{
    Key key{fontNumber, flags, width, text};
    auto it = m_shapes.constFind(key);
    if (it != m_shapes.constEnd()) {
        ++m_reused;
        return *it;
    }
    return shapeOnce(std::move(key), font, Qt::LeftToRight);
}

void TextShapes::drawShaped(QPainter& painter, const Shape& shape, const QRectF& r, int flags, const QString& text)
{
    if (text.isEmpty())
        return;
    if (r.isEmpty() || !keptGlyphsPaintAlike(painter, flags) || !paint(painter, shape, r, flags)) {
        flush(painter);
        painter.drawText(r, flags, text);
    }
}

bool TextShapes::placeIn(const Shape& s, const QRectF& r, int flags, double* top, double* left)
{
    if (!s.kept)
        return false;
    // drawText stops laying out lines once they fill the rectangle and clips
    // a text that overflows it: such a text is painted by drawText itself.
    const int lines = int(s.lines.size());
    if (lines > 1 && s.lines.at(lines - 2).bottom >= r.height())
        return false;
    const double height = s.lines.last().bottom;
    *top = 0;
    if (flags & Qt::AlignBottom)
        *top = r.height() - height;
    else if (flags & Qt::AlignVCenter)
        *top = (r.height() - height) / 2;
    *left = 0;
    if (flags & Qt::AlignRight)
        *left = r.width() - s.width;
    else if (flags & Qt::AlignHCenter)
        *left = (r.width() - s.width) / 2;
    return r.contains(QRectF(r.x() + *left, r.y() + *top, s.width, height));
}

bool TextShapes::fits(const Placed& placed, double top, double height)
{
    // As placeIn tells it for each text, its top on the rectangle's: the
    // tallest text decides (a sum grows with its summand), and so does the
    // tallest but for its last line.
    if (placed.heightBeforeLast >= height)
        return false;
    return QRectF(0, top, 1, height).contains(QRectF(0, top, 1, placed.height));
}

bool TextShapes::paintsKept(const QPainter& painter, int flags)
{
    return keptGlyphsPaintAlike(painter, flags);
}

bool TextShapes::place(Placed& placed, const Shape& s, const QRectF& r, int flags)
{
    if (!s.kept || (flags & (Qt::AlignBottom | Qt::AlignVCenter)) != 0)
        return false;
    // As paint places it, but for the lines' heights: the painting thread
    // tells whether they fit.
    const double left = (flags & Qt::AlignRight) ? r.width() - s.width
                        : (flags & Qt::AlignHCenter) ? (r.width() - s.width) / 2 : 0;
    // QRectF::contains across, as placeIn asks it.
    const double l1 = r.x(), r1 = r.x() + r.width(), l2 = r.x() + left, r2 = l2 + s.width;
    if (r.width() < 0 || l1 == r1 || s.width < 0 || l2 == r2 || l2 < l1 || r2 > r1)
        return false;
    const int lines = int(s.lines.size());
    const double height = s.lines.last().bottom;
    if (height <= 0)
        return false;
    placed.height = qMax(placed.height, height);
    if (lines > 1)
        placed.heightBeforeLast = qMax(placed.heightBeforeLast, s.lines.at(lines - 2).bottom);
    for (const Line& line : s.lines) {
        const double x = lineLeft(line.advance, r.width(), flags);
        const double at = r.x() + x;
        for (const Run& run : line.runs) {
            if (!placed.font.isValid()) {
                placed.font = run.font;
                placed.scaled = run.scaled;
            } else if (!sameFace(run.font, placed.font)) {
                return false;
            }
            const qsizetype n = qMin(run.glyphs.size(), run.positions.size());
            const qsizetype from = placed.glyphs.size();
            // Room for a line's worth of glyphs at once: a row's cells come one by one.
            if (placed.glyphs.capacity() < from + n) {
                placed.glyphs.reserve(qMax<qsizetype>(2 * (from + n), 96));
                placed.positions.reserve(qMax<qsizetype>(2 * (from + n), 96));
            }
            placed.glyphs.resize(from + n);
            placed.positions.resize(from + n);
            quint32* glyph = placed.glyphs.data() + from;
            QPointF* to = placed.positions.data() + from;
            const quint32* source = run.glyphs.constData();
            const QPointF* position = run.positions.constData();
            for (qsizetype i = 0; i < n; ++i) {
                glyph[i] = source[i];
                to[i] = QPointF(at + position[i].x(), position[i].y());
            }
        }
    }
    return true;
}

void TextShapes::pendIn(QPainter& painter, const QRawFont& font, const QRawFont& scaled)
{
    if (m_pendingGlyphs.isEmpty() || !sameFace(font, m_pendingFont)) {
        flush(painter);
        m_pendingFont = font;
        m_pendingScaled = scaled;
    }
}

void TextShapes::paintPlaced(QPainter& painter, const Placed& placed, double top)
{
    if (placed.glyphs.isEmpty())
        return;
    pendIn(painter, placed.font, placed.scaled);
    m_pendingGlyphs.append(placed.glyphs);
    // The sum paintRun forms: the line's top, 0 below a cell's, and the
    // glyph's place below that.
    const qsizetype from = m_pendingPositions.size();
    const qsizetype n = placed.positions.size();
    m_pendingPositions.resize(from + n);
    QPointF* to = m_pendingPositions.data() + from;
    const QPointF* at = placed.positions.constData();
    for (qsizetype i = 0; i < n; ++i)
        to[i] = QPointF(at[i].x(), top + at[i].y());
    if (m_batching == 0)
        flush(painter);
}

bool TextShapes::paint(QPainter& painter, const Shape& s, const QRectF& r, int flags)
{
    double top = 0, left = 0;
    if (!placeIn(s, r, flags, &top, &left))
        return false;
    for (const Line& line : s.lines) {
        const double x = lineLeft(line.advance, r.width(), flags);
        for (const Run& run : line.runs)
            paintRun(painter, QPointF(r.x() + x, r.y() + top), run);
    }
    return true;
}

void TextShapes::paintRun(QPainter& painter, const QPointF& at, const Run& run)
{
    if (m_batching == 0) {
        painter.drawGlyphRun(at, run.glyphRun);
        return;
    }
    pendIn(painter, run.font, run.scaled);
    const QList<quint32>& glyphs = run.glyphs;
    const QList<QPointF>& positions = run.positions;
    const qsizetype n = qMin(glyphs.size(), positions.size());
    m_pendingGlyphs.append(n == glyphs.size() ? glyphs : glyphs.first(n));
    // The sum drawGlyphRun forms for a glyph of a run painted at `at`.
    const qsizetype from = m_pendingPositions.size();
    m_pendingPositions.resize(from + n);
    QPointF* to = m_pendingPositions.data() + from;
    for (qsizetype i = 0; i < n; ++i)
        to[i] = at + positions.at(i);
}

void TextShapes::flush(QPainter& painter)
{
    if (m_pendingGlyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setGlyphIndexes(m_pendingGlyphs);
    if (m_pendingScaled.isValid()) {
        // The engine's 1/64 dot of a place (cut toward zero, as it cuts),
        // now a whole number of units.
        for (QPointF& at : m_pendingPositions)
            at = QPointF(std::trunc(at.x() * kUnitsPerDot), std::trunc(at.y() * kUnitsPerDot));
        run.setRawFont(m_pendingScaled);
        run.setPositions(m_pendingPositions);
        painter.save();
        painter.scale(1.0 / kUnitsPerDot, 1.0 / kUnitsPerDot);
        painter.drawGlyphRun(QPointF(0, 0), run);
        painter.restore();
    } else {
        run.setRawFont(m_pendingFont);
        run.setPositions(m_pendingPositions);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    m_pendingGlyphs.clear();
    m_pendingPositions.clear();
    // Not kept past their glyphs: they may be of a thread that ends.
    m_pendingFont = QRawFont();
    m_pendingScaled = QRawFont();
}

TextShapes::Batch::Batch(TextShapes& shapes, QPainter& painter) : m_shapes(shapes), m_painter(painter)
{
    ++m_shapes.m_batching;
}

TextShapes::Batch::~Batch()
{
    // An inner batch leaves its glyphs to the outer one.
    if (--m_shapes.m_batching == 0)
        m_shapes.flush(m_painter);
}

} // namespace report
