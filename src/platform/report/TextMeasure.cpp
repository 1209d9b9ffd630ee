#include "platform/report/TextMeasure.h"
#include "platform/report/ReportDocument.h"

#include <QImage>
#include <QRectF>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace report {

const QPaintDevice* reference()
{
    static QImage image = [] {
        QImage i(8, 8, QImage::Format_RGB32);
        const int dpm = qRound(kDotsPerInch / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return &image;
}

namespace {

// Whether a text lays out as one line without shaping it: no line end, and
// its characters' advances and the last one's ink clearly narrower than the
// cell (kerning narrows a line against its characters' advances, it does
// not widen it by a twentieth).
bool clearlyOneLine(TextMeasure& m, const QString& text, double width)
{
    if (text.isEmpty())
        return true;
    if (text.contains(QLatin1Char('\n')))
        return false;
    return m.estimate(text) + m.overhang(text.back()) <= width * 0.95;
}

// Whether a wrapped text may break anywhere before its end: at a blank or
// line end, or where the painter's line-break rules allow. A text that may
// not (a voucher number, an amount, a single word) prints as one line
// wherever it fits.
bool mayBreakInside(const QString& text)
{
    for (const QChar c : text)
        if (c.isSpace() || c == QChar::SoftHyphen)
            return true;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    const qsizetype at = finder.toNextBoundary();
    return at != text.size();
}

// Whether a line ending at `at` ends inside a word of a joined script:
// between two letters that join their neighbours (Arabic, Syriac, N'Ko...),
// whose forms change where the word is broken.
bool joinsInsideWord(const QString& text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return false;
    auto joins = [](QChar c) {
        const QChar::JoiningType type = c.joiningType();
        return type == QChar::Joining_Dual || type == QChar::Joining_Right || type == QChar::Joining_Left
               || type == QChar::Joining_Causing || type == QChar::Joining_Transparent;
    };
    return joins(text.at(at - 1)) && joins(text.at(at));
}

} // namespace

qreal TextMeasure::overhang(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 256) {
        qreal& o = latinOverhang[u];
        if (o < 0)
            o = qMax(0.0, -fm.rightBearing(c));
        return o;
    }
    if (c.isSurrogate())
        return 0;
    return qMax(0.0, -fm.rightBearing(c));
}

TextMeasure::Printed TextMeasure::printed(const QString& text, double width)
{
    if (clearlyOneLine(*this, text, width))
        return Printed{text, 1, lineHeight};
    const std::pair<double, QString> key(width, text);
    auto it = printedTexts.constFind(key);
    if (it != printedTexts.constEnd())
        return *it;
    if (printedTexts.size() >= kMostPrinted)
        printedTexts.clear();
    return *printedTexts.insert(key, layOut(text, width));
}

namespace {

// Whether a character is one whose text's lines are counted from its words:
// the common Latin letters, digits and punctuation, the dashes, quotes and
// the euro sign, all laid out left to right and none a blank other than the
// plain one, a line end, a soft hyphen or a space that does not break.
bool countedByWords(char16_t u)
{
    if (u < 0x20 || (u >= 0x7F && u <= 0xA0) || u == 0xAD)
        return false;
    return u < 0x250 || (u >= 0x2010 && u <= 0x2022) || u == 0x2026 || (u >= 0x2030 && u <= 0x203A) || u == 0x20AC;
}

} // namespace

const TextMeasure::WordPlaces& TextMeasure::wordPlaces(const QString& text)
{
    auto it = placedTexts.constFind(text);
    if (it != placedTexts.constEnd())
        return *it;
    if (placedTexts.size() >= kMostPlaced)
        placedTexts.clear();
    WordPlaces p;
    const bool plain = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return countedByWords(c.unicode());
    }) && !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == QLatin1Char(' '); });
    if (plain) {
        // Laid out as lineRanges lays it out, on a line wide enough for all:
        // the text is shaped as it is at any width, and a word's advances
        // are those the layout adds at a break.
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTextLayout layout(text, font, const_cast<QPaintDevice*>(reference()));
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e6);
        const bool oneLine = line.textStart() == 0 && line.textLength() == text.size() && !layout.createLine().isValid();
        if (oneLine) {
            // A word runs from a blank's end to the next blank, broken
            // again where the line-break rules allow a break inside it.
            QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
            const qsizetype n = text.size();
            for (qsizetype i = 0; i < n;) {
                if (text.at(i) == QLatin1Char(' ')) {
                    ++i;
                    continue;
                }
                qsizetype end = i + 1;
                for (; end < n && text.at(end) != QLatin1Char(' '); ++end) {
                    breaks.setPosition(end);
                    if (breaks.isAtBoundary())
                        break;
                }
                // The ink of its last character beyond its advance, -1
                // where the font may join it with the one before (ff, fi,
                // fl) and the glyph printed is not the character's own.
                const QChar before = end - i >= 2 ? text.at(end - 2) : QChar();
                const bool joined = before == QLatin1Char('f') || before == QChar(0x017F);
                p.words.push_back({line.cursorToX(int(i)), line.cursorToX(int(end)), joined ? -1 : overhang(text.at(end - 1))});
                i = end;
            }
            p.plain = !p.words.empty();
        }
        layout.endLayout();
    }
    return *placedTexts.insert(text, std::move(p));
}

int TextMeasure::lines(const QString& text, double width)
{
    if (clearlyOneLine(*this, text, width))
        return 1;
    auto known = printedTexts.constFind(std::pair<double, QString>(width, text));
    if (known != printedTexts.constEnd())
        return known->lines;
    const WordPlaces& p = wordPlaces(text);
    if (p.plain && width > 0) {
        // The layout breaks before a word where the line up to its end
        // passes the width; where the line is within the font's farthest
        // ink beyond an advance of the width, the ink of the word's last
        // glyph counts too. The width is taken to a 64th of a dot. Within
        // that of the width, and for a word that starts a line and may not
        // fit it whole, the text is laid out.
        if (inkMargin < 0)
            inkMargin = qAbs(fm.minRightBearing()) + 1;
        const qreal sureOut = width + 1.0 / 32;
        int lines = 1;
        qreal lineStart = 0;
        bool sure = true;
        for (size_t w = 0; w < p.words.size() && sure; ++w) {
            const auto [start, end, ink] = p.words[w];
            const qreal sureIn = width - (ink < 0 ? inkMargin : qMin(inkMargin, ink + 1));
            if (w == 0) {
                sure = end - lineStart < sureIn;
            } else if (end - lineStart < sureIn) {
            } else if (end - lineStart > sureOut) {
                ++lines;
                lineStart = start;
                sure = end - start < sureIn;
            } else {
                sure = false;
            }
        }
        if (sure)
            return lines;
    }
    return printed(text, width).lines;
}

// Lays the text out as a wrapped text is painted: line ends become line
// separators, tabs and carriage returns blanks; lines break between words at
// the width, and a word wider than the width anywhere inside it (nothing of
// it is lost); each line starts on a whole dot below the one before, a
// leading apart.
QList<TextMeasure::LineRange> TextMeasure::lineRanges(const QString& text, double width, qreal* height)
{
    QString t = text;
    for (QChar& c : t) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QList<LineRange> out;
    qreal h = -leading;
    // A line that ends inside a word of a joined script is painted as a
    // line of its own: its last letter takes the form it has at a word's
    // end, and the next line's first letter the form at a word's start (a
    // piece may be wider than its share of the word was). Such a piece is
    // measured as it is painted, made shorter by a letter at a time where
    // it would pass the cell, and the rest laid out again on its own. A
    // line that ends between words prints alone as wide as it was measured
    // (no letter joins across a blank), the blanks it ends in left off.
    for (qsizetype from = 0; from < t.size();) {
        QTextLayout layout(from == 0 ? t : t.mid(from), font, const_cast<QPaintDevice*>(reference()));
        layout.setTextOption(option);
        qsizetype next = -1;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax(0.0, width));
            const qsizetype start = from + line.textStart();
            qsizetype length = line.textLength();
            if (length > 0 && joinsInsideWord(t, start + length)) {
                if (this->width(text.mid(start, length)) > line.naturalTextWidth() + 0.01
                    && lineRoom(text.mid(start, length)) > width) {
                    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, t);
                    letters.setPosition(start + length);
                    for (qsizetype at = letters.toPreviousBoundary(); at > start; at = letters.toPreviousBoundary()) {
                        length = at - start;
                        if (lineRoom(text.mid(start, length)) <= width)
                            break;
                    }
                }
                next = start + length;
            }
            h += leading;
            h = qCeil(h);
            h += line.ascent() + line.descent();
            out.append({start, length});
            if (next >= 0)
                break;
        }
        layout.endLayout();
        if (next < 0)
            break;
        from = next;
    }
    if (height)
        *height = h;
    return out;
}

TextMeasure::Printed TextMeasure::layOut(const QString& text, double width)
{
    // A text with no place to break (a voucher number, an amount, a single
    // word) takes one line where it fits, told without a layout: by its
    // characters' advances as the columns' fit gives it room, else by its
    // shaped width and the ink of its last character.
    if (!mayBreakInside(text) && (fitsByAdvances(text, width) || lineRoom(text) <= width))
        return Printed{text, 1, lineHeight};
    qreal height = 0;
    const QList<LineRange> lines = lineRanges(text, width, &height);
    Printed out;
    out.lines = int(lines.size());
    if (out.lines <= 1) {
        out.text = text;
        out.lines = 1;
        out.height = lineHeight;
        return out;
    }
    // The text's own characters, a line end added where the width breaks
    // it; the blanks a line ends in are left off, as a line printed alone
    // leaves them: painted, a right-to-left line would show them at its
    // left, and its words a blank further right than they were measured.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line = QStringView(text).mid(lines.at(i).start, lines.at(i).length);
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);   // its own line end, given below
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (i > 0)
            out.text += QLatin1Char('\n');
        out.text += line;
    }
    out.height = height;
    return out;
}

QString TextMeasure::elided(const QString& text, double width)
{
    if (text.isEmpty() || fitsByAdvances(text, width) || this->width(text) <= width + 0.5)
        return text;
    // Qt elides at the text's logical end: a right-to-left text keeps its
    // beginning (at its right) and loses its end, as a left-to-right one.
    return fm.elidedText(text, Qt::ElideRight, qMax(0.0, width));
}

qreal TextMeasure::lineRoom(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    if (end == 0)
        return 0;
    const QString shown = end == line.size() ? line : line.left(end);
    return width(shown) + overhang(shown.back());
}

qreal TextMeasure::widestLineRoom(const QString& text, double width)
{
    if (clearlyOneLine(*this, text, width))
        return text.isEmpty() ? 0 : estimate(text) + overhang(text.back());
    qreal widest = 0;
    for (const QString& line : printed(text, width).text.split(QLatin1Char('\n')))
        widest = qMax(widest, lineRoom(line));
    return widest;
}

QStringList TextMeasure::breakAnywhere(const QString& text, double width)
{
    if (text.isEmpty())
        return {QString()};
    QStringList lines;
    for (const LineRange& l : lineRanges(text, width, nullptr))
        lines.append(text.mid(l.start, l.length));   // the lines joined give the text again
    return lines;
}

} // namespace report
