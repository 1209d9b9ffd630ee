#pragma once
// Text painted into a rectangle as QPainter::drawText(rect, flags, text)
// paints it, with each distinct text shaped once. A long list repeats its
// dates, accounts, categories and amounts on every page; drawText lays each
// of them out anew (itemizing, shaping, breaking lines), which was most of
// the time a list took to become a PDF file. A text is laid out here and
// painted as glyphs; its glyphs are kept per font, flags and width from the
// second time it comes, and painted again wherever it comes after.
//
// Only painters on a PDF engine (PDF files and printers) use the kept
// glyphs; on screen and in pictures every text goes through drawText, as do
// texts drawText treats in ways kept glyphs cannot show the same (a text cut
// by its rectangle, decorated fonts, length variants, right-to-left).
//
// While a Batch is open, the glyphs of the texts drawn are gathered and
// painted together when it closes, one text item per run of one font: the
// PDF engine writes each text item with its own graphics state, colour and
// font selection, which for a list of short cells was a fifth of the page
// content it packs. Every glyph lands where it would have alone (to the
// engine's 1/64 dot; a position is written relative to the glyph before it).
//
// A batch's glyphs are painted in units of 1/64 dot, in their font 64 times
// as large: the engine keeps a glyph's place to 1/64 of the painter's unit
// and writes it with nine digits unless it is whole, and in these units
// every place is whole. The page content of a long list is about a quarter
// shorter, and the engine packs each page in about a fifth less time; the
// glyphs land on the very places they had.

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QRectF>
#include <QSet>
#include <QString>

class QPainter;

namespace report {

class TextShapes {
public:
    // A run's font, glyphs and places as well as the run: taken from the
    // run, each use would copy them.
    struct Run {
        QGlyphRun glyphRun;
        QRawFont font;
        QRawFont scaled;   // the font kUnitsPerDot times as large; invalid where it cannot be had
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    struct Line {
        double advance = 0;
        double bottom = 0;   // of the text after this line
        QList<Run> runs;
    };
    // A text laid out as drawText lays it out, its glyphs in lines.
    struct Shape {
        bool kept = false;   // false: this text is painted by drawText
        double width = 0;    // of the widest line
        QList<Line> lines;
    };

    // Paints `text` into `r` as painter.drawText(r, flags, text) does.
    // `font` tells the painter's current font apart from the others this
    // cache is used with (any small number the caller keeps to one font).
    void draw(QPainter& painter, int font, const QRectF& r, int flags, const QString& text);

    // The shape `text` takes in `font` at a rectangle's width, without a
    // painter: for texts laid out on another thread than the one painting
    // them (`font` then belongs to that thread alone). A text is kept from
    // its second time on, as draw keeps it.
    Shape shapeOf(const QFont& font, int fontNumber, int flags, double width, const QString& text);
    // Paints a text shaped by shapeOf as draw(painter, .., r, flags, text)
    // paints it.
    void drawShaped(QPainter& painter, const Shape& shape, const QRectF& r, int flags, const QString& text);

    // The glyphs of a line's cells laid out ahead (on any thread), at their
    // places with the line's top at 0, all of one font: painted in a batch
    // by paintPlaced as drawShaped paints each cell, once the painting
    // thread has found each cell's text within its rectangle (fits).
    struct Placed {
        QRawFont font;
        QRawFont scaled;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        // Of the texts placed: the tallest, and the tallest but for its last line.
        double height = 0;
        double heightBeforeLast = -1;
    };
    // Adds a shape's glyphs as painted into `r` (its top at 0); false where
    // drawShaped would not paint them alike: not kept, not aligned to the
    // top, not within r's width, or of another font than those placed
    // already. Whether they fit r's height is told by fits.
    static bool place(Placed& placed, const Shape& shape, const QRectF& r, int flags);
    // Whether drawShaped paints each placed text's kept glyphs into its
    // rectangle, where the rectangles' top is `top` and height `height`.
    static bool fits(const Placed& placed, double top, double height);
    // Whether the painter takes kept glyphs for texts drawn with `flags`.
    static bool paintsKept(const QPainter& painter, int flags);
    // Paints placed glyphs `top` dots down into the open batch.
    void paintPlaced(QPainter& painter, const Placed& placed, double top);

    // Distinct texts kept now, and how many draws used kept glyphs.
    qsizetype size() const { return m_shapes.size(); }
    qint64 reused() const { return m_reused; }

    // Gathers the glyphs drawn through `shapes` onto `painter` from here on
    // and paints them when it goes out of scope (a batch opened inside
    // another leaves them to the outer one). Between the two the painter
    // paints nothing else and keeps its pen, clip and transformation.
    class Batch {
    public:
        Batch(TextShapes& shapes, QPainter& painter);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TextShapes& m_shapes;
        QPainter& m_painter;
    };

    // The units a batch's glyphs are painted in: 1/64 dot, the engine's
    // own step, so that each place is a whole number.
    static constexpr int kUnitsPerDot = 64;

private:
    struct Key {
        int font = 0;
        int flags = 0;
        double width = 0;   // wrapping and right alignment depend on it
        QString text;
        bool operator==(const Key& o) const
        {
            return font == o.font && flags == o.flags && width == o.width && text == o.text;
        }
    };
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.font, k.flags, k.width, k.text); }

    Shape layOut(const QFont& font, Qt::LayoutDirection direction, double leading, int flags, double width,
                 const QString& text);
    // One font object for the runs of one font (a run's own would be read
    // from memory for each comparison), and its scaled twin.
    struct KnownFont {
        QRawFont font;
        QRawFont scaled;
    };
    KnownFont sharedFont(const QRawFont& font);
    double leadingOf(int fontNumber, const QFont& font);
    // The shape of a text not kept yet: laid out and kept from its second time on.
    Shape shapeOnce(Key&& key, const QFont& font, Qt::LayoutDirection direction);
    // Where a laid-out text goes in `r`, against r's top left; false when
    // drawText has to paint it.
    static bool placeIn(const Shape& s, const QRectF& r, int flags, double* top, double* left);
    // Paints a laid-out text into `r`; false when drawText has to paint it.
    bool paint(QPainter& painter, const Shape& s, const QRectF& r, int flags);
    // The open batch's glyphs go on in `font` (flushed first where another's are pending).
    void pendIn(QPainter& painter, const QRawFont& font, const QRawFont& scaled);
    void paintRun(QPainter& painter, const QPointF& at, const Run& run);
    void flush(QPainter& painter);

    QHash<Key, Shape> m_shapes;
    // Texts painted once so far, by their keys' hashes: a text is kept from
    // its second time on, so that the many that come once (voucher numbers,
    // most amounts) are not kept. Two texts of one hash only mean one of
    // them is kept a time early.
    QSet<size_t> m_seen;
    QHash<int, qreal> m_leading;      // of each font
    QList<KnownFont> m_rawFonts;      // of the runs laid out
    const void* m_device = nullptr;   // the glyphs are of this device's fonts
    qint64 m_reused = 0;
    // The open batch's glyphs not painted yet, all of one font, at their
    // places on the page.
    int m_batching = 0;   // batches open
    QRawFont m_pendingFont;
    QRawFont m_pendingScaled;
    QList<quint32> m_pendingGlyphs;
    QList<QPointF> m_pendingPositions;
};

} // namespace report
