#pragma once
// How wide a report's text is, where it breaks and how many lines it takes,
// in one font at the layout's resolution.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

class QPaintDevice;

namespace report {

// The device texts are measured on: fonts are sized in dots, so one
// reference device at the layout's resolution serves every output.
const QPaintDevice* reference();

// Text widths of one font, and the lines a text prints in a cell: the one
// measure the columns' fit, the rows' heights and the painter share. A line
// that clearly fits or clearly does not is told by the sum of its
// characters' advances, which needs no shaping; only lines near the width
// are laid out exactly.
struct TextMeasure {
    explicit TextMeasure(const QFont& f)
        : font(f), fm(f, const_cast<QPaintDevice*>(reference())), lineHeight(fm.height()), leading(fm.leading())
    {
        std::fill(std::begin(latin), std::end(latin), -1.0);
        std::fill(std::begin(latinOverhang), std::end(latinOverhang), -1.0);
    }
    QFont font;
    QFontMetricsF fm;
    qreal lineHeight;   // of one line: fm.height()
    qreal leading;      // between two lines
    QHash<char16_t, qreal> advances;
    qreal latin[256];   // the common characters without a hash look-up; < 0: not measured yet

    qreal advance(QChar c)
    {
        const char16_t u = c.unicode();
        if (u < 256) {
            qreal& a = latin[u];
            if (a < 0)
                a = fm.horizontalAdvance(c);
            return a;
        }
        auto it = advances.find(u);
        if (it == advances.end())
            it = advances.insert(c.unicode(), fm.horizontalAdvance(c));
        return it.value();
    }

    qreal estimate(const QString& text)
    {
        qreal sum = 0;
        for (const QChar c : text)
            sum += advance(c);
        return sum;
    }

    // Whether a line is clearly no wider than `room`: kerning narrows a line
    // against its characters' advances, it does not widen it by a twentieth.
    bool clearlyFits(const QString& text, qreal room) { return estimate(text) <= room * 0.95; }
    // Whether a line fits `room` as the columns' fit gives a text room: its
    // characters' advances and a fiftieth more (kerning and rounding), and
    // three dots for the ink beyond the last one.
    bool fitsByAdvances(const QString& text, qreal room) { return estimate(text) * 1.02 + 3 <= room; }

    // The exact width of a line, shaped once: a list repeats its dates,
    // accounts and categories on every page.
    qreal width(const QString& text)
    {
        auto it = widths.constFind(text);
        if (it != widths.constEnd())
            return *it;
        if (widths.size() >= kMostWidths)
            widths.clear();
        const qreal w = fm.horizontalAdvance(text);
        widths.insert(text, w);
        return w;
    }
    static constexpr qsizetype kMostWidths = 50000;
    QHash<QString, qreal> widths;

    // A text as it prints in a cell `width` dots wide: broken at its own
    // line ends, and between words where a line would need more room than
    // the width, a word wider than the cell anywhere inside it (its first
    // line holds its beginning, whichever way it reads), as a wrapped text
    // is laid out. The painter paints these very lines, so a text measured
    // as one line is one line on every device.
    struct Printed {
        QString text;       // the text with a line end where a line is broken
        int lines = 1;
        qreal height = 0;   // of all lines, the leading between them included
    };
    Printed printed(const QString& text, double width);
    qreal height(const QString& text, double width) { return printed(text, width).height; }
    // The lines printed gives the text at `width`, counted from its words'
    // places on one line, shaped once for every width, where the count is
    // sure; laid out as printed where a break lies within a rounding of the
    // width or a word needs breaking inside.
    int lines(const QString& text, double width);
    // A line that stays on one line as it shows in `width`: the text itself
    // where it fits, else cut with an ellipsis at its end (a right-to-left
    // text keeps its beginning).
    QString elided(const QString& text, double width);
    // The room a line needs in a cell to be printed whole on one line: its
    // width and what its last character reaches beyond its advance (a line
    // breaks where the ink would pass the cell's edge).
    qreal lineRoom(const QString& line);
    // The room the widest of a text's printed lines needs at `width`.
    qreal widestLineRoom(const QString& text, double width);
    // A text's lines at `width`, each printed on its own (a memo's lines,
    // each an item that may go to the next page): a word wider than that
    // broken anywhere, as printed's lines are (a piece of a word of a
    // joined script measured in the forms its letters take on its own
    // line). Joined, they give the text again; a line is printed without
    // the blanks it ends in.
    QStringList breakAnywhere(const QString& text, double width);
    // How far a character's ink reaches beyond its advance; 0 where it does not.
    qreal overhang(QChar c);
    // Texts near or over their width, laid out once: a list measures its
    // rows twice (counting the pages, then laying them out), paints them,
    // and repeats its accounts and categories.
    static constexpr qsizetype kMostPrinted = 50000;
    QHash<std::pair<double, QString>, Printed> printedTexts;

    // The widest run a line cannot break inside (between blanks, or after a
    // hyphen or slash before a letter) and the widest line of a text, by the
    // characters' advances.
    struct Room {
        qreal part = 0;
        qreal line = 0;
    };
    Room roomOf(const QString& text)
    {
        prepareLatin();
        Room r;
        roomBy(text, r, [this](QChar c, qreal& a) {
            a = advance(c);
            return true;
        });
        return r;
    }
    // The runs of a text a line cannot break inside, as roomOf finds
    // them, each handed to `take` as a view into `text` with its width by
    // the characters' advances, in order.
    template<typename Take>
    void forEachPart(QStringView text, Take&& take)
    {
        prepareLatin();
        partsBy(text, take, [this](QChar c) { return advance(c); });
    }
    // The same for a text of the common characters alone (one latinRoomOf
    // takes): safe on several threads at once after prepareLatin.
    template<typename Take>
    void forEachLatinPart(QStringView text, Take&& take) const
    {
        partsBy(text, take, [](QChar) { return qreal(0); });
    }
    // The same from the common characters' tables alone, false for a text
    // with another character: safe on several threads at once after
    // prepareLatin.
    bool latinRoomOf(const QString& text, Room& r) const
    {
        return roomBy(text, r, [](QChar, qreal&) { return false; });
    }
    void prepareLatin()
    {
        if (!latinKnown)
            knowLatin();
    }

private:
    // A text of one line's words as a wrapped layout places them on a line
    // wide enough for all: where each starts and where its last character
    // ends, in dots from the line's start, and how far that character's ink
    // reaches beyond it (-1: not known). `plain` false: a text whose lines
    // are not counted from its words (a line end, a character other than
    // the common Latin ones and their punctuation).
    struct Word {
        qreal start = 0, end = 0, ink = 0;
    };
    struct WordPlaces {
        bool plain = false;
        std::vector<Word> words;
    };
    const WordPlaces& wordPlaces(const QString& text);
    QHash<QString, WordPlaces> placedTexts;
    qreal inkMargin = -1;   // the font's farthest ink beyond an advance, and a dot; < 0: not measured yet
    static constexpr qsizetype kMostPlaced = 50000;
    // What a character is to roomOf, for the common characters: the text
    // walk then needs no test beyond a table's entry.
    enum : quint8 { kPlain, kLineEnd, kSpace, kBreakAfter };
    quint8 latinKind[256];
    bool latinKnown = false;
    qreal latinOverhang[256];   // < 0: not measured yet
    Printed layOut(const QString& text, double width);
    // Where a text's lines start in it and how long each is, the blanks a
    // line ends in included. `height`, if given: of all lines.
    struct LineRange {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    QList<LineRange> lineRanges(const QString& text, double width, qreal* height);
    template <typename Take, typename Other>
    void partsBy(QStringView text, Take& take, Other other) const
    {
        qsizetype start = 0;
        qreal run = 0;
        const qsizetype n = text.size();
        auto end = [&](qsizetype at) {
            if (at > start)
                take(text.mid(start, at - start), run);
            run = 0;
        };
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = text.at(i);
            const char16_t u = c.unicode();
            const quint8 kind = u < 256 ? latinKind[u] : quint8(QChar::isSpace(u) ? kSpace : kPlain);
            if (kind == kLineEnd || kind == kSpace) {
                end(i);
                start = i + 1;
                continue;
            }
            run += u < 256 ? latin[u] : other(c);
            if (kind == kBreakAfter && i + 1 < n && text.at(i + 1).isLetter()) {
                end(i + 1);
                start = i + 1;
            }
        }
        end(n);
    }
    template <typename Other>
    bool roomBy(const QString& text, Room& r, Other other) const
    {
        qreal run = 0, line = 0;
        const QChar* chars = text.constData();
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = chars[i].unicode();
            const quint8 kind = u < 256 ? latinKind[u] : quint8(QChar::isSpace(u) ? kSpace : kPlain);
            if (kind == kLineEnd) {
                r.line = qMax(r.line, line);
                r.part = qMax(r.part, run);
                line = run = 0;
                continue;
            }
            qreal a;
            if (u < 256)
                a = latin[u];
            else if (!other(chars[i], a))
                return false;
            line += a;
            if (kind == kSpace) {
                r.part = qMax(r.part, run);
                run = 0;
            } else {
                run += a;
                if (kind == kBreakAfter && i + 1 < n && chars[i + 1].isLetter()) {
                    r.part = qMax(r.part, run);
                    run = 0;
                }
            }
        }
        r.line = qMax(r.line, line);
        r.part = qMax(r.part, run);
        return true;
    }
    void knowLatin()
    {
        for (int u = 0; u < 256; ++u) {
            const QChar c{char16_t(u)};
            advance(c);
            latinKind[u] = c == QLatin1Char('\n') || c == QLatin1Char('\r')   ? kLineEnd
                           : c.isSpace()                                        ? kSpace
                           : c == QLatin1Char('-') || c == QLatin1Char('/') ? kBreakAfter
                                                                             : kPlain;
        }
        latinKnown = true;
    }
};

} // namespace report
