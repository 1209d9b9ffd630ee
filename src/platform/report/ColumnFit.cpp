#include "platform/report/ColumnLines.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportDocumentParts.h"
#include "platform/report/TextMeasure.h"

#include <QHash>
#include <QSet>
#include <QThread>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

namespace report {

namespace {

double sumOf(const QList<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum;
}

// How much the columns have beyond the given widths.
double roomBeyond(const QList<double>& widths, const QList<double>& floor)
{
    double room = 0;
    for (int c = 0; c < widths.size(); ++c)
        room += qMax(0.0, widths.at(c) - floor.at(c));
    return room;
}

// Widens the columns narrower than they want (short texts of theirs would
// wrap), from `free` room and then from the columns wider than they want (in
// proportion to what they have beyond it): step by step, each time where the
// room keeps most texts from wrapping for its width (`shortTexts`: a
// column's short texts by their width on one line, in steps of kWidthStep).
// Returns the free room no widening took.
double widenForShortTexts(QList<double>& widths, const QList<double>& wanted, const QList<QList<int>>& shortTexts,
                          double free)
{
    const int n = int(widths.size());
    for (;;) {
        const double room = free + roomBeyond(widths, wanted);
        // The widening that keeps most texts on one line for its width.
        int best = -1;
        double bestWidth = 0, bestGain = 0;
        for (int c = 0; c < n; ++c) {
            if (wanted.at(c) <= widths.at(c))
                continue;
            const QList<int>& texts = shortTexts.at(c);
            int kept = 0;
            for (int step = qMax(0, qFloor(widths.at(c) / kWidthStep)); step < texts.size(); ++step) {
                const double width = qMin(wanted.at(c), step * kWidthStep);
                if (width <= widths.at(c) || texts.at(step) == 0)
                    continue;
                if (width - widths.at(c) > room)
                    break;
                kept += texts.at(step);
                const double gain = kept / (width - widths.at(c));
                if (gain > bestGain) {
                    best = c;
                    bestWidth = width;
                    bestGain = gain;
                }
            }
        }
        if (best < 0)
            return free;
        double lack = bestWidth - widths.at(best);
        const double fromLine = qMin(free, lack);
        free -= fromLine;
        lack -= fromLine;
        const double beyondWanted = roomBeyond(widths, wanted);
        if (lack > 0 && beyondWanted > 0)
            for (int d = 0; d < n; ++d)
                if (d != best)
                    widths[d] -= qMax(0.0, widths.at(d) - wanted.at(d)) * qMin(1.0, lack / beyondWanted);
        widths[best] = bestWidth;
    }
}

// Fits columns no narrower than they need onto a line that holds every
// need. Where they are wider than the line, those wider than they want give
// way first; where that is not enough, every column starts from its need. The
// columns narrower than they want are then widened for their short texts
// from the room left on the line (widenForShortTexts).
void fitColumnsToLine(QList<double>& widths, const QList<double>& need, const QList<double>& wanted,
                      const QList<QList<int>>& shortTexts, double available)
{
    const int n = int(widths.size());
    double total = sumOf(widths);
    if (total > available) {
        double excess = total - available;
        const double beyondWanted = roomBeyond(widths, wanted);
        if (beyondWanted > 0) {
            const double share = qMin(1.0, excess / beyondWanted);
            for (int c = 0; c < n; ++c)
                widths[c] -= qMax(0.0, widths.at(c) - wanted.at(c)) * share;
            excess -= qMin(excess, beyondWanted);
        }
        if (excess > 0) {
            // Every column at its need, and the rest of the line shared out
            // below as the short texts are best served.
            widths = need;
        }
        total = sumOf(widths);
    }
    widenForShortTexts(widths, wanted, shortTexts, qMax(0.0, available - total));
}

// Widens the columns whose texts wrap, whatever their length, with the
// room left on the line and the room no text of another column uses (a
// column that wraps nothing keeps its widest text and its caption on one
// line and gives the rest): step by step, each time where the room keeps
// most texts on one line for its width, as short texts are widened
// (`textLines`: each column's texts by the width they take on one line, and
// the rows that show each). A column given room gives none.
void widenForLongTexts(QList<double>& widths, const QList<double>& oneLine, const QList<double>& captionLine,
                       const QList<QList<std::pair<double, qsizetype>>>& textLines, double available)
{
    const int n = int(widths.size());
    QList<double> keeps(n);
    for (int d = 0; d < n; ++d) {
        const bool wrapsNothing = oneLine.at(d) <= widths.at(d) + 0.01 && captionLine.at(d) <= widths.at(d) + 0.01;
        keeps[d] = wrapsNothing ? qMax(oneLine.at(d), captionLine.at(d)) : widths.at(d);
    }
    double free = qMax(0.0, available - sumOf(widths));
    const double spare = free + roomBeyond(widths, keeps);
    if (spare < kWidthStep)
        return;
    // The texts wider than their column that the room could hold on one
    // line, by their width in steps of kWidthStep.
    const int steps = qCeil(available / kWidthStep) + 1;
    QList<QList<qint64>> wider(n);
    for (int c = 0; c < n; ++c) {
        if (keeps.at(c) != widths.at(c))
            continue;
        for (const auto& [line, rows] : textLines.at(c)) {
            if (line <= widths.at(c) + 0.01 || line > widths.at(c) + spare)
                continue;
            wider[c].resize(steps);
            wider[c][qMin(steps - 1, qCeil(line / kWidthStep))] += rows;
        }
    }
    for (;;) {
        const double room = free + roomBeyond(widths, keeps);
        int best = -1;
        double bestWidth = 0, bestGain = 0;
        for (int c = 0; c < n; ++c) {
            const QList<qint64>& texts = wider.at(c);
            qint64 kept = 0;
            for (int step = qMax(0, qFloor(widths.at(c) / kWidthStep)); step < texts.size(); ++step) {
                const double width = step * kWidthStep;
                if (width <= widths.at(c) || texts.at(step) == 0)
                    continue;
                if (width - widths.at(c) > room)
                    break;
                kept += texts.at(step);
                const double gain = double(kept) / (width - widths.at(c));
                if (gain > bestGain) {
                    best = c;
                    bestWidth = width;
                    bestGain = gain;
                }
            }
        }
        if (best < 0)
            return;
        double lack = bestWidth - widths.at(best);
        const double fromLine = qMin(free, lack);
        free -= fromLine;
        lack -= fromLine;
        const double beyond = roomBeyond(widths, keeps);
        if (lack > 0 && beyond > 0)
            for (int d = 0; d < n; ++d)
                if (d != best)
                    widths[d] -= qMax(0.0, widths.at(d) - keeps.at(d)) * qMin(1.0, lack / beyond);
        widths[best] = bestWidth;
        keeps[best] = bestWidth;
    }
}

// Widens columns towards their one-line widths with the room given, those
// nearest to it first.
void widenNearestFirst(QList<double>& widths, const QList<double>& oneLine, double spare)
{
    QList<int> order;
    for (int c = 0; c < widths.size(); ++c)
        if (oneLine.at(c) > widths.at(c))
            order.append(c);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return oneLine.at(a) - widths.at(a) < oneLine.at(b) - widths.at(b); });
    for (int c : order) {
        if (spare <= 0)
            break;
        const double give = qMin(spare, oneLine.at(c) - widths.at(c));
        widths[c] += give;
        spare -= give;
    }
}

// A column is sized for what its rows usually hold: the room its
// ordinary texts' widest unbreakable parts (a word, a number) take, all but
// the widest one in kRareOf of its texts. A text whose widest part needs
// well more than that (kRareWider times it, and kRareLineShare of the line
// more) is a rare long one: it breaks inside that part over more lines in
// its own cell. A column of fewer than kRareOf texts keeps room for all. A
// word that many rows share (at least kSharedLeast rows, and one in
// kSharedOf of the column's texts) is an ordinary one wherever it stands:
// it keeps its room.
constexpr qint64 kRareOf = 5;
constexpr double kRareWider = 1.5;
constexpr double kRareLineShare = 0.1;
constexpr qint64 kSharedLeast = 3;
constexpr qint64 kSharedOf = 1000;

qint64 textsOf(const QList<qint64>& rows)
{
    qint64 texts = 0;
    for (qint64 r : rows)
        texts += r;
    return texts;
}

// The room beyond which a text of a column whose ordinary texts' widest
// parts take `ordinary` is a rare long one, on a line of `available` dots.
double rareBeyond(double ordinary, double available)
{
    return qMax(ordinary * kRareWider, ordinary + available * kRareLineShare);
}

// The rows a word must be shared by to keep its room in a column of
// `texts` texts.
qint64 sharedRows(qint64 texts) { return qMax<qint64>(kSharedLeast, (texts + kSharedOf - 1) / kSharedOf); }

// For each column, the room its texts' widest parts may take before a text
// counts as a rare long one, left out of the column's measure (+inf: none
// is), on a line of `available` dots. `partRows`, `partWidest` and `partShared`: a column's texts by their
// widest part's room in steps of kWidthStep, the rows that show them, the
// widest of each step, and the most rows one text of the step is seen in.
// A step holding a text many rows share is not left out, nor any below it,
// where `shares` holds.
QList<double> ordinaryLimits(const QList<double>& fixed, const QList<QList<qint64>>& partRows,
                             const QList<QList<double>>& partWidest, const QList<QList<qint64>>& partShared,
                             double available, bool shares = true)
{
    const int n = int(partRows.size());
    const double all = std::numeric_limits<double>::infinity();
    QList<double> limits(n, all);
    for (int c = 0; c < n; ++c) {
        const QList<qint64>& rows = partRows.at(c);
        const qint64 texts = textsOf(rows);
        const qint64 rare = texts / kRareOf;
        if (rare == 0)
            continue;
        const qint64 shared = sharedRows(texts);
        qint64 out = 0;
        int s = int(rows.size()) - 1;
        int top = -1;
        for (; s >= 0; --s) {
            if (rows.at(s) == 0)
                continue;
            if (top < 0)
                top = s;
            if (out + rows.at(s) > rare || (shares && partShared.at(c).value(s) >= shared))
                break;
            out += rows.at(s);
        }
        if (out == 0 || s < 0)
            continue;
        const double limit = rareBeyond(qMax(fixed.at(c), partWidest.at(c).at(s)), available);
        if (limit < partWidest.at(c).at(top))
            limits[c] = limit;
    }
    return limits;
}

} // namespace

int linesByWords(TextMeasure& m, const QString& text, double cap, bool* close)
{
    if (cap <= 1)
        return int(qMin<qsizetype>(qMax<qsizetype>(text.size(), 1), 1000));
    // Within this much of the room, shaping (kerning, the ink of a line's
    // last letter) decides: the caller lays the text out.
    const qreal near = qMax(2.0, cap * 0.03);
    const qreal space = m.advance(QLatin1Char(' '));
    int lines = 1;
    qreal used = 0, word = 0;
    bool lineEmpty = true;
    bool glued = false;   // the part goes on from the one before without a blank
    auto endPart = [&](bool nextGlued) {
        if (word > 0) {
            const qreal gap = glued ? 0 : space;
            if ((!lineEmpty && qAbs(used + gap + word - cap) < near) || word > cap - near)
                *close = true;
            if (!lineEmpty && used + gap + word <= cap) {
                used += gap + word;
            } else {
                if (!lineEmpty)
                    ++lines;
                if (word > cap) {
                    const int more = qCeil(word / cap) - 1;
                    lines += more;
                    used = word - more * cap;
                } else {
                    used = word;
                }
                lineEmpty = false;
            }
        }
        word = 0;
        glued = nextGlued;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            endPart(false);
            ++lines;
            used = 0;
            lineEmpty = true;
            continue;
        }
        if (c.isSpace()) {
            endPart(false);
            continue;
        }
        word += m.advance(c);
        if ((c == QLatin1Char('-') || c == QLatin1Char('/')) && i + 1 < n && text.at(i + 1).isLetter())
            endPart(true);
    }
    endPart(false);
    return lines;
}


qint64 rowLines(const std::vector<ColumnCells>& columns, qsizetype rowCount)
{
    qint64 lines = rowCount;
    if (columns.size() == 1) {
        // One column wraps: each of its texts' lines for the rows that show it.
        const ColumnCells& one = columns.front();
        for (const auto& [text, textLines] : *one.wrapped)
            lines += qint64(textLines - 1) * ((*one.rowStart)[size_t(text) + 1] - (*one.rowStart)[size_t(text)]);
        return lines;
    }
    // The lines each row takes beyond one: those of its tallest cell.
    std::vector<int> beyond(columns.empty() ? 0 : size_t(rowCount), 0);
    for (const ColumnCells& c : columns)
        for (const auto& [text, textLines] : *c.wrapped)
            for (qsizetype i = (*c.rowStart)[size_t(text)]; i < (*c.rowStart)[size_t(text) + 1]; ++i) {
                int& more = beyond[size_t((*c.rows)[size_t(i)])];
                if (textLines - 1 > more) {
                    lines += textLines - 1 - more;
                    more = textLines - 1;
                }
            }
    return lines;
}

int longestWordLetters(const QString& text)
{
    int longest = 0;
    int run = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar ch = text.at(k);
        if (ch.isSpace()) {
            run = 0;
            continue;
        }
        longest = qMax(longest, ++run);
        if ((ch == QLatin1Char('-') || ch == QLatin1Char('/')) && k + 1 < text.size() && text.at(k + 1).isLetter())
            run = 0;
    }
    return longest;
}

bool standsAbove(const std::vector<ColumnText>& texts, std::vector<int>& letters, double pad, double keep,
                 double narrowestOut, int fewestOut)
{
    // Clearly longer: two letters more, and this share of them; a digit or
    // two: the room of the widest part within this factor.
    constexpr int kLongerPercent = 115;
    constexpr double kNearWidth = 1.25;
    int keptLetters = 0;
    qint64 near = 0, rows = 0;
    // Once a kept word has as many letters less two, the texts left out
    // are not clearly longer: the letters need no more counting.
    bool longer = true;
    for (size_t i = 0; i < texts.size(); ++i) {
        const ColumnText& e = texts[i];
        const double partRoom = roomOf(e.part, pad);
        rows += e.rows;
        if (partRoom > keep)
            continue;
        if (longer && e.part > 0) {
            keptLetters = qMax(keptLetters, wordLetters(texts, letters, i));
            longer = fewestOut >= keptLetters + 2 && fewestOut * 100 >= keptLetters * kLongerPercent;
        }
        if ((partRoom - pad) * kNearWidth >= narrowestOut - pad)
            near += e.rows;
    }
    return longer || 2 * near >= rows;
}

// The lines a list prints at given widths: each row as tall as its
// tallest cell, each distinct text's lines at its column's width counted
// from its words, or laid out as it is painted where that is close, and a
// caption that wraps a line on every page. A text's lines laid out at a
// width are kept: a long value is laid out once for each width, and texts
// that print alike share it (digits of one width each: a number's lines
// depend on its length alone). Each column's texts' lines are kept for the
// last few widths it was counted at.
class LineCount {
public:
    LineCount(TextMeasure& font, const QList<std::vector<ColumnText>>& entries, const QList<std::vector<int>>& rowEntry,
              qsizetype rowCount, const QList<double>& captionLine, int captionWeight)
        : m_font(font), m_entries(entries), m_rowEntry(rowEntry), m_rowCount(rowCount), m_captionLine(captionLine),
          m_captionWeight(captionWeight), m_columns(entries.size())
    {
        for (char16_t d = u'1'; d <= u'9'; ++d)
            m_digitsAlike = m_digitsAlike && font.advance(QChar(d)) == font.advance(QLatin1Char('0'));
    }

    qsizetype rowCount() const { return m_rowCount; }

    // The lines the list prints at the columns' widths `w`.
    qint64 linesOf(const QList<double>& w)
    {
        std::vector<ColumnCells> wrapping;
        for (int c = 0; c < m_entries.size(); ++c) {
            const std::vector<std::pair<int, int>>& wrapped = linesAtWidth(c, w.at(c));
            if (!wrapped.empty()) {
                const Column& column = rowsByText(c);
                wrapping.push_back(ColumnCells{&wrapped, &column.rowStart, &column.rows});
            }
        }
        return rowLines(wrapping, m_rowCount) + captionLines(w);
    }

    // The fewest lines the list can print at `w`: each row at least as
    // tall as its cells whose widest part is wider than the cell (where
    // only one column's are, the sum of them).
    qint64 fewestLines(const QList<double>& w) const
    {
        qint64 most = 0;
        for (int c = 0; c < m_entries.size(); ++c) {
            const double cap = w.at(c) - 2 * kCellInset;
            qint64 broken = 0;
            for (const ColumnText& e : m_entries.at(c))
                if (e.part * 0.95 > cap)
                    broken += e.rows;
            most = qMax(most, broken);
        }
        return qint64(m_rowCount) + most + captionLines(w);
    }

    // The lines the wrapped captions add: one on every page each.
    qint64 captionLines(const QList<double>& w) const
    {
        qint64 lines = 0;
        for (int c = 0; c < w.size(); ++c)
            if (m_captionLine.at(c) > w.at(c) + 0.01)
                lines += m_captionWeight;
        return lines;
    }

private:
    struct Column {
        // Its texts, widest line first; each text's shape (texts that print
        // alike share one; -1 not yet known) and each shape's text.
        std::vector<int> byLine;
        std::vector<int> shapeOf;
        std::vector<const QString*> shapes;
        QHash<QString, int> shapeIds;
        // The rows that show each text.
        std::vector<qsizetype> rowStart, rows;
        // The texts that print more than one line at the last few widths.
        std::vector<std::pair<double, std::vector<std::pair<int, int>>>> counted;
    };

    // A text's lines: counted from its words, or laid out as it is painted
    // where that is close.
    int linesOfText(const QString& text, double cap)
    {
        bool close = false;
        const int lines = linesByWords(m_font, text, cap, &close);
        return close && cap > 1 ? m_font.printed(text, cap).lines : lines;
    }

    // The shape of column `c`'s text `e`: the text with every digit as
    // "0" where the digits are alike in width.
    int shapeOf(Column& column, int e, const QString& text)
    {
        int& shape = column.shapeOf[size_t(e)];
        if (shape >= 0)
            return shape;
        QString alike = text;
        if (m_digitsAlike)
            for (QChar& ch : alike)
                if (ch >= QLatin1Char('1') && ch <= QLatin1Char('9'))
                    ch = QLatin1Char('0');
        auto it = column.shapeIds.constFind(alike);
        if (it == column.shapeIds.constEnd()) {
            it = column.shapeIds.insert(alike, int(column.shapes.size()));
            column.shapes.push_back(&text);
        }
        shape = *it;
        return shape;
    }

    // Column `c`'s texts that print more than one line at `width`, with
    // their lines.
    const std::vector<std::pair<int, int>>& linesAtWidth(int c, double width)
    {
        Column& column = m_columns[c];
        for (const auto& [w, wrapped] : column.counted)
            if (w == width)
                return wrapped;
        if (column.counted.size() >= kWidthsKept)
            column.counted.erase(column.counted.begin());
        const std::vector<ColumnText>& entries = m_entries.at(c);
        if (column.byLine.empty() && !entries.empty()) {
            column.byLine.resize(entries.size());
            for (size_t e = 0; e < entries.size(); ++e)
                column.byLine[e] = int(e);
            std::stable_sort(column.byLine.begin(), column.byLine.end(),
                             [&](int a, int b) { return entries[size_t(a)].line > entries[size_t(b)].line; });
            column.shapeOf.assign(entries.size(), -1);
        }
        std::vector<std::pair<int, int>> wrapped;
        QHash<int, int> shapeLines;
        const double cap = width - 2 * kCellInset;
        for (int e : column.byLine) {
            const ColumnText& entry = entries[size_t(e)];
            if (entry.line <= cap)
                break;
            const int shape = shapeOf(column, e, *entry.text);
            auto known = shapeLines.constFind(shape);
            if (known == shapeLines.constEnd())
                known = shapeLines.insert(shape, linesOfText(*column.shapes[size_t(shape)], cap));
            if (*known > 1)
                wrapped.push_back({e, *known});
        }
        column.counted.emplace_back(width, std::move(wrapped));
        return column.counted.back().second;
    }

    // Column `c`'s rows by the text they show, made once.
    const Column& rowsByText(int c)
    {
        Column& column = m_columns[c];
        if (!column.rowStart.empty())
            return column;
        const std::vector<int>& rowText = m_rowEntry.at(c);
        column.rowStart.assign(m_entries.at(c).size() + 1, 0);
        for (int e : rowText)
            if (e >= 0)
                ++column.rowStart[size_t(e) + 1];
        for (size_t t = 1; t < column.rowStart.size(); ++t)
            column.rowStart[t] += column.rowStart[t - 1];
        column.rows.resize(size_t(column.rowStart.back()));
        std::vector<qsizetype> next(column.rowStart.begin(), column.rowStart.end() - 1);
        for (size_t r = 0; r < rowText.size(); ++r)
            if (rowText[r] >= 0)
                column.rows[size_t(next[size_t(rowText[r])]++)] = qsizetype(r);
        return column;
    }

    static constexpr size_t kWidthsKept = 8;
    TextMeasure& m_font;
    const QList<std::vector<ColumnText>>& m_entries;
    const QList<std::vector<int>>& m_rowEntry;
    qsizetype m_rowCount;
    const QList<double>& m_captionLine;
    int m_captionWeight;
    bool m_digitsAlike = true;
    std::vector<Column> m_columns;
};

namespace {

// A column's measures, as they are measured or without more of its texts.
struct Measures {
    QList<double> need, oneLine, wanted;
    QList<QList<int>> shortTexts;
    QList<QList<std::pair<double, qsizetype>>> textLines;
};

struct Fit : FitScore {
    QList<double> widths;
};

// What the steps of a fit share: the line, the columns as measured, and
// the template's widths they start from.
struct FitBasis {
    int n = 0;
    double available = 0;
    double pad = 0;         // as for roomOf
    double shortLine = 0;   // a short text's line
    int steps = 0;          // of the short texts' widths, kWidthStep apart
    int captionWeight = 1;  // a caption on one line counts as this many texts
    const QList<double>& templateWidths;
    // What never wraps (captions' words, numbers, dates), and what a
    // column's numbers, dates and other values take on one line.
    const QList<double>& fixed;
    const QList<double>& valueLine;
    const QList<double>& captionLine;
    const QList<int>& captionStep;   // -1: a caption not short
    const QList<std::vector<ColumnText>>& entries;
    // The room of the widest part each column keeps by the rule of rare
    // texts (+inf: every text).
    const QList<double>& ordinary;
    const Measures& measured;
    // The document's giveUnusedRoom for the given measures.
    std::function<void(QList<double>&, const Measures&, const QList<QList<int>>&, const QList<double>&)> giveUnusedRoom;
};

// Measured from the texts each column keeps under `keep` (at most as many
// as measured).
Measures measuresOf(const FitBasis& b, const QList<double>& keep)
{
    Measures m = b.measured;
    for (int c = 0; c < b.n; ++c) {
        if (keep.at(c) >= b.ordinary.at(c))
            continue;
        m.need[c] = 0;
        m.oneLine[c] = b.valueLine.at(c);
        m.wanted[c] = b.captionStep.at(c) >= 0 ? b.captionLine.at(c) : 0;
        m.shortTexts[c].clear();
        if (b.captionStep.at(c) >= 0) {
            m.shortTexts[c].resize(b.steps);
            m.shortTexts[c][b.captionStep.at(c)] += b.captionWeight;
        }
        m.textLines[c].clear();
        for (const ColumnText& e : b.entries.at(c)) {
            const double partRoom = roomOf(e.part, b.pad);
            if (partRoom > keep.at(c))
                continue;
            m.need[c] = qMax(m.need.at(c), partRoom);
            m.oneLine[c] = qMax(m.oneLine.at(c), roomOf(e.line, b.pad));
            if (m.textLines.at(c).isEmpty() || m.textLines.at(c).last().first != e.line + b.pad)
                m.textLines[c].append({e.line + b.pad, 0});
            m.textLines[c].last().second += qsizetype(e.rows);
            if (e.line + b.pad <= b.shortLine) {
                m.wanted[c] = qMax(m.wanted.at(c), e.line + b.pad);
                m.shortTexts[c].resize(b.steps);
                m.shortTexts[c][qCeil((e.line + b.pad) / kWidthStep)] += int(e.rows);
            }
        }
    }
    return m;
}

// The columns fitted to the line for the given measures; `partLimits`: the
// texts broken inside their widest part, which tell nothing of the room a
// column uses (+inf: every text tells).
Fit firstFit(const FitBasis& b, Measures m, const QList<double>& partLimits)
{
    Fit out;
    QList<double> widths = b.templateWidths;
    const double inf = std::numeric_limits<double>::infinity();
    double total = 0, needed = 0, fixedSum = 0;
    for (int c = 0; c < b.n; ++c) {
        m.need[c] = qMax(m.need.at(c), b.fixed.at(c));
        m.oneLine[c] = qMax(m.oneLine.at(c), m.need.at(c));
        m.wanted[c] = qMax(m.wanted.at(c), m.need.at(c));
        widths[c] = qMax(widths.at(c), m.need.at(c));
        total += widths.at(c);
        needed += m.need.at(c);
        fixedSum += b.fixed.at(c);
    }
    out.overfull = needed > b.available;
    if (total > b.available && needed >= b.available) {
        // More than a line holds: what cannot wrap keeps its room, the
        // texts share the rest in proportion to their longest words.
        const double rest = qMax(0.0, b.available - fixedSum);
        const double words = needed - fixedSum;
        for (int c = 0; c < b.n; ++c)
            widths[c] = fixedSum >= b.available || words <= 0 ? m.need.at(c) * b.available / needed
                                                             : b.fixed.at(c) + (m.need.at(c) - b.fixed.at(c)) * rest / words;
        out.widths = widths;
        return out;
    }
    // The widest parts of the texts left out of the measure (broken
    // inside them), each with its rows.
    QList<QList<std::pair<double, qsizetype>>> leftOutParts(b.n);
    for (int c = 0; c < b.n; ++c)
        if (std::isfinite(partLimits.at(c)))
            for (const ColumnText& e : b.entries.at(c))
                if (roomOf(e.part, b.pad) > partLimits.at(c))
                    leftOutParts[c].append({roomOf(e.part, b.pad), qsizetype(e.rows)});
    auto fitted = [&](const QList<QList<int>>& texts) {
        QList<double> w = widths;
        fitColumnsToLine(w, m.need, m.wanted, texts, b.available);
        // Room still left on the line: longer texts take one line too, those
        // nearest to it first.
        widenNearestFirst(w, m.oneLine, b.available - sumOf(w));
        b.giveUnusedRoom(w, m, texts, partLimits);
        // Room no column's texts use: to the texts that wrap, long ones too.
        widenForLongTexts(w, m.oneLine, b.captionLine, m.textLines, b.available);
        // Room the line leaves free: to the words left out of the
        // measure that it holds (a word is not broken for nothing).
        widenForLongTexts(w, QList<double>(b.n, inf), b.captionLine, leftOutParts, b.available);
        return w;
    };
    // The lines the rows' wrapped texts and the wrapped captions add.
    auto addedLines = [&](const QList<double>& w) {
        qint64 lines = 0;
        for (int c = 0; c < b.n; ++c) {
            if (b.captionLine.at(c) > w.at(c) + 0.01)
                lines += b.captionWeight;
            for (const auto& [line, rows] : m.textLines.at(c))
                if (line > w.at(c) + 0.01)
                    lines += rows;
        }
        return lines;
    };
    const QList<double> captionsFirst = fitted(m.shortTexts);
    // One page, or nothing wraps: no other fit prints fewer lines.
    const qint64 captionsFirstLines = b.captionWeight == 1 ? 0 : addedLines(captionsFirst);
    if (captionsFirstLines == 0) {
        out.widths = captionsFirst;
        return out;
    }
    // Weighed by its pages, a caption takes its room before the rows' texts,
    // and what that costs them shows only in the laid-out line (long texts,
    // room a column would have given back): laid out again with each caption
    // as one text, the fit that prints fewer lines in all is taken, a wrapped
    // caption one line on every page.
    QList<QList<int>> captionsOnce = m.shortTexts;
    for (int c = 0; c < b.n; ++c)
        if (b.captionStep.at(c) >= 0)
            captionsOnce[c][b.captionStep.at(c)] -= b.captionWeight - 1;
    const QList<double> rowsFirst = fitted(captionsOnce);
    out.widths = addedLines(rowsFirst) < captionsFirstLines ? rowsFirst : captionsFirst;
    return out;
}

// The fit improved by the lines it prints: each column's widest texts left
// out of its measure (broken inside their widest part in their own rows)
// where the list then prints fewer lines, a fit that breaks ordinary words
// being taken only in the smallest size. `best`: the first fit;
// `longBeyond`: the room beyond which a column's texts are its long ones;
// `smallestScale`: the smallest size's share of the rows' font.
Fit improvedByLines(const FitBasis& b, LineCount& count, Fit best, const QList<double>& longBeyond,
                    double smallestScale, bool smallest)
{
    const double inf = std::numeric_limits<double>::infinity();
    auto linesOf = [&](const QList<double>& w) { return count.linesOf(w); };
    // Texts in at most one in kRareRowsOf of the list's rows are rare,
    // however many rows that is.
    constexpr qint64 kRareRowsOf = 200;
    // One text far wider than the rest of its column (kRareWider times
    // their room) in more rows, up to one in kSharedRowsOf, is rare where
    // the list prints fewer lines with it broken.
    constexpr qint64 kSharedRowsOf = 40;
    auto inSmallest = [&](double partRoom) { return (partRoom - b.pad) * smallestScale + b.pad; };
    // A fit breaks ordinary words where it leaves out of a column's measure
    // texts that are not its long ones, the smallest size would hold
    // beside the other columns' words, and more than a rare few rows show.
    // Such a fit is as a fit that cannot hold every column's words beside
    // each other: the rows are set smaller where every fit of their size
    // does one or the other. Between two fits that both do or both do not,
    // the one that prints fewer lines is better; in the smallest size only
    // the lines count.
    auto better = [&](const Fit& f, const Fit& than) { return betterFit(f, than, smallest); };
    // Ordinary texts a fit breaks count as rare only where they stand
    // above the rest of their column (standsAbove).
    QList<std::vector<int>> letters(b.n);
    auto weighLeftOut = [&](Fit& f, const Measures& m, const QList<double>& keep) {
        // Only outside the smallest size, and where the words fit the
        // line, does it tell anything.
        f.rare = true;
        f.shared = false;
        if (smallest || f.overfull)
            return;
        double kept = 0;
        for (int c = 0; c < b.n; ++c)
            kept += inSmallest(qMax(m.need.at(c), b.fixed.at(c)));
        qint64 rows = 0;
        bool above = true;
        // Whether the texts left out are one text, far wider than the rest.
        const QString* one = nullptr;
        bool oneFarWider = true;
        for (int c = 0; c < b.n && above; ++c) {
            // A column that leaves out no more than its long ones breaks
            // none of its ordinary texts.
            if (!std::isfinite(keep.at(c)) || keep.at(c) >= longBeyond.at(c))
                continue;
            const double others = kept - inSmallest(qMax(m.need.at(c), b.fixed.at(c)));
            qint64 columnRows = 0;
            double narrowestOut = std::numeric_limits<double>::infinity();
            int fewestOut = std::numeric_limits<int>::max();
            for (size_t i = 0; i < b.entries.at(c).size(); ++i) {
                const ColumnText& e = b.entries.at(c)[i];
                const double partRoom = roomOf(e.part, b.pad);
                if (partRoom > keep.at(c) && partRoom <= longBeyond.at(c) && others + inSmallest(partRoom) <= b.available) {
                    columnRows += e.rows;
                    if (!one)
                        one = e.text;
                    else if (*e.text != *one)
                        oneFarWider = false;
                    narrowestOut = qMin(narrowestOut, partRoom);
                    fewestOut = qMin(fewestOut, wordLetters(b.entries.at(c), letters[c], i));
                }
            }
            if (columnRows > 0) {
                oneFarWider = oneFarWider && rows == 0 && narrowestOut >= kRareWider * qMax(m.need.at(c), b.fixed.at(c));
                rows += columnRows;
                above = standsAbove(b.entries.at(c), letters[c], b.pad, keep.at(c), narrowestOut, fewestOut);
            }
        }
        f.rare = above && rows * kRareRowsOf <= qint64(count.rowCount());
        f.shared = above && !f.rare && one && oneFarWider && rows * kSharedRowsOf <= qint64(count.rowCount());
    };
    // The fit at `keep`, its lines counted unless it cannot print fewer
    // than `than` (then as many as can be).
    // Outside the smallest size a fit that breaks words is never taken in
    // the end (the rows are set smaller): its lines tell nothing.
    auto evaluate = [&](const QList<double>& keep, const Fit* than) {
        const Measures m = measuresOf(b, keep);
        if (!smallest) {
            // Words that do not fit the line beside each other: no need to
            // fit the columns.
            double needed = 0;
            for (int c = 0; c < b.n; ++c)
                needed += qMax(m.need.at(c), b.fixed.at(c));
            if (needed > b.available) {
                Fit f;
                f.widths = b.templateWidths;
                f.overfull = true;
                f.lines = std::numeric_limits<qint64>::max();
                return f;
            }
        }
        Fit f = firstFit(b, m, keep);
        weighLeftOut(f, m, keep);
        f.lines = std::numeric_limits<qint64>::max();
        // Words above their column that many rows share: counted, and rare
        // where they print fewer lines broken than kept whole.
        const bool shared = !smallest && f.shared && than && !breaksWords(*than);
        if (!smallest && breaksWords(f) && !shared)
            return f;
        if (shared) {
            if (count.fewestLines(f.widths) < than->lines)
                f.lines = linesOf(f.widths);
            f.rare = sharedBreakIsRare(f, *than);
        } else if (!than || (breaksWords(f) != breaksWords(*than) && !smallest) || count.fewestLines(f.widths) < than->lines) {
            f.lines = linesOf(f.widths);
        }
        return f;
    };
    // The room of column `c`'s widest parts within `limit`, widest first,
    // and last what never wraps in it (its caption's words, numbers).
    auto partRoomsOf = [&](int c, double limit) {
        std::vector<double> partRooms;
        for (const ColumnText& e : b.entries.at(c)) {
            const double partRoom = roomOf(e.part, b.pad);
            if (partRoom > b.fixed.at(c) && partRoom <= limit)
                partRooms.push_back(partRoom);
        }
        if (partRooms.empty())
            return partRooms;
        std::sort(partRooms.begin(), partRooms.end(), std::greater<double>());
        partRooms.push_back(b.fixed.at(c));
        return partRooms;
    };
    // Where nothing is left out and nothing wraps, no fit prints fewer
    // lines: the fit above stands, its lines uncounted.
    const bool anyLeftOut = std::any_of(b.ordinary.cbegin(), b.ordinary.cend(), [](double l) { return std::isfinite(l); });
    if (!anyLeftOut && !best.overfull) {
        bool wraps = count.captionLines(best.widths) > 0;
        for (int c = 0; c < b.n && !wraps; ++c)
            for (const auto& [line, rows] : b.measured.textLines.at(c))
                if (line > best.widths.at(c) + 0.01) {
                    wraps = true;
                    break;
                }
        if (!wraps)
            return best;
    }
    weighLeftOut(best, b.measured, b.ordinary);
    best.lines = !smallest && breaksWords(best) ? std::numeric_limits<qint64>::max() : linesOf(best.widths);
    QList<double> keep = b.ordinary;
    if (anyLeftOut) {
        // The rare texts left out above, no longer looked at for the room
        // their column prints.
        Fit f = evaluate(b.ordinary, nullptr);
        if (better(f, best))
            best = std::move(f);
    }
    // Beyond the rule above, column by column, the widest texts left out of
    // the measure (they break inside their widest part in their own rows)
    // where the list then prints fewer lines, whatever the rows they stand
    // in: a long value costs the lines of its own rows rather than a
    // column's width, and a value many rows hold keeps its room where its
    // rows print fewer lines so. On a tie the widths stay.
    // First every column's long ones left out at once, where the rule
    // above kept them for the rows that share them.
    if (std::any_of(longBeyond.cbegin(), longBeyond.cend(), [](double l) { return std::isfinite(l); })) {
        QList<double> trial = keep;
        for (int c = 0; c < b.n; ++c)
            trial[c] = qMin(trial.at(c), longBeyond.at(c));
        if (trial != keep) {
            Fit f = evaluate(trial, &best);
            if (better(f, best)) {
                best = std::move(f);
                keep = trial;
            }
        }
    }
    constexpr int kMostMisses = 3;
    constexpr int kMostTries = 16;
    for (int pass = 0; pass < 2; ++pass) {
        bool changed = false;
        for (int c = 0; c < b.n; ++c) {
            // What an earlier try left out of the column, given its room
            // again where that is better now that others leave texts out.
            if (keep.at(c) < b.ordinary.at(c)) {
                QList<double> trial = keep;
                trial[c] = b.ordinary.at(c);
                Fit f = evaluate(trial, &best);
                if (better(f, best)) {
                    best = std::move(f);
                    keep = trial;
                    changed = true;
                }
            }
            // The room of the column's widest parts, widest first, a step
            // of kWidthStep apart: all texts wider than one of them left out.
            const std::vector<double> partRooms = partRoomsOf(c, keep.at(c));
            int misses = 0, tries = 0;
            double from = inf;
            for (double part : partRooms) {
                if (part > from - kWidthStep)
                    continue;
                if (from < inf) {
                    QList<double> trial = keep;
                    trial[c] = part;
                    Fit f = evaluate(trial, &best);
                    ++tries;
                    if (better(f, best)) {
                        best = std::move(f);
                        keep = trial;
                        changed = true;
                        misses = 0;
                    } else if (++misses >= kMostMisses) {
                        break;
                    }
                    if (tries >= kMostTries)
                        break;
                }
                from = part;
            }
        }
        if (!changed)
            break;
    }
    return best;
}

} // namespace

// The columns' widths, in four steps:
// 1. measure: each column's distinct texts, once each, with the rows that
//    show them (measureColumns, walked on a few threads for a long list);
// 2. the first fit: the rule of two rounds ago, which leaves a column's
//    rare far wider texts out of its measure (ordinaryLimits, and the words
//    many rows share kept), fitted to the line (firstFit);
// 3. the lines it prints (LineCount);
// 4. improved by the lines: each column's widest texts left out of its
//    measure where the list then prints fewer lines (improvedByLines),
//    a fit that breaks ordinary words being taken only in the smallest size.
QList<double> ReportDocument::computeColumnWidths(bool* overfull, bool smallest) const
{
    const int n = int(m_tpl.columns.size());
    QList<double> widths;
    for (const Column& c : m_tpl.columns)
        widths.append(mm(c.widthMm));
    const double available = m_page.width() - 2 * mm(kMarginMm);
    if (n == 0)
        return widths;
    m_printedWidths.clear();
    // What each column needs so that nothing is cut (its caption's and its
    // values' widest unbreakable part), and what holds each value on one line.
    // A little more than the characters' advances: kerning and rounding; and
    // the gap between two columns' texts.
    const double pad = 2 * kCellInset + 3;
    auto room = [pad](qreal w) { return roomOf(w, pad); };
    // A short text's line: at most a share of the line.
    const double shortLine = available * kShortTextShare;
    // `fixed` is what never wraps (captions' words, numbers, dates); a
    // column's rare texts whose longest word is wider than its ordinary
    // texts' are left out of it (they break inside that word); where the
    // line cannot hold every column's need, the rows' font is set smaller
    // and at its smallest texts' longest words give way. `wanted` holds the column's longest short text on one line;
    // `shortTexts` counts a column's short texts (the rows' and its caption)
    // by the width they take on one line, in steps of kWidthStep.
    QList<double> need(n, 0), fixed(n, 0), oneLine(n, 0), wanted(n, 0);
    const int steps = qCeil(shortLine / kWidthStep) + 1;
    QList<QList<int>> shortTexts(n);
    // A caption is printed on every page: on one line it counts as much as
    // a text in every page's rows.
    const double rowsPerPage = qMax(1.0, (m_page.height() - 2 * mm(kMarginMm) - mm(25)) / (m_fontMetrics->lineHeight + mm(0.8)));
    const int captionWeight = qMax(1, qCeil(double(m_rows.rows.size()) / rowsPerPage));
    // Each column's caption and texts by the width they take on one line
    // (a text with the rows that share it), to count the lines a fit prints.
    QList<double> captionLine(n, 0);
    QList<int> captionStep(n, -1);
    QList<QList<std::pair<double, qsizetype>>> textLines(n);
    // Each column's texts by the room their widest unbreakable part needs,
    // in steps of kWidthStep (the last step holds all wider ones): the rows
    // that show them, and the widest of each step.
    const int partSteps = qCeil(available / kWidthStep) + 1;
    QList<QList<qint64>> partRows(n);
    QList<QList<double>> partWidest(n);
    // Of each step, the most rows one text was seen in (at least: a text
    // whose place another took is counted anew), and the texts left out.
    QList<QList<qint64>> partShared(n);
    QList<QHash<QString, qint64>> leftOutTexts(n);
    // The rows' values are walked row after row, every column at once (a
    // row's values lie side by side, so the rows are read from memory once),
    // a long list in a few ranges of rows on threads of their own. A range
    // measures by the common characters' tables alone and leaves to this
    // thread what needs the font: texts of other characters, and the values
    // shown formatted. Joined in the rows' order, the ranges give what one
    // walk gives: the widest, the counts, the first extremes and samples.
    QList<std::vector<ColumnText>> entries(n);
    QList<std::vector<int>> rowEntry(n);
    // What a column's numbers, dates and other values take on one line.
    QList<double> valueLine(n, 0);
    bool collecting = true;
    struct Place {
        const QChar* data = nullptr;
        qsizetype size = -1;
        int step = -1;   // its short texts' step; -1 none, -2 left to this thread, -3 left out
        qsizetype line = -1;   // its entry in the part's textLines
        int partStep = -1;     // its step in the part's partRows
        qint64 count = 0;      // the rows it was seen in since it took this place
        int entry = -1;        // its entry in the part's entries
    };
    constexpr int kPlaceBits = 10;
    constexpr int kOtherText = -2;
    constexpr int kLeftOut = -3;
    constexpr int kMostSamples = 200;
    struct Part {
        double need = 0, oneLine = 0, wanted = 0;
        // Of the first measure: each distinct text (texts of one width and
        // one widest part in a row share an entry) with its rows, and each
        // row's entry (-1: no text; of the range's rows).
        std::vector<ColumnText> entries;
        std::vector<int> rowEntry;
        std::vector<qsizetype> otherRows;   // the rows of otherTexts
        QList<int> shortTexts;   // as shortTexts[c]
        std::vector<std::pair<double, qsizetype>> textLines;   // as textLines[c]
        std::vector<qint64> partRows;    // as partRows[c]
        std::vector<double> partWidest;  // as partWidest[c]
        std::vector<qint64> partShared;  // as partShared[c]
        // The texts left out of the measure, with the rows that show each.
        QHash<QString, qint64> leftOut;
        // Numbers: the smallest and the largest are the widest. A number
        // that compares with none (NaN) counts only as a range's first.
        const QVariant* leadingNaN = nullptr;
        bool anyNumber = false, anyValue = false;
        double low = 0, high = 0;
        const QVariant *lowValue = nullptr, *highValue = nullptr;
        // Other values (dates, Yes/No) are alike in width: the first few tell.
        std::vector<const QVariant*> samples;
        std::vector<const QString*> otherTexts;   // every row's
        // A text many rows share is measured once and then only counted:
        // the database layer makes a column's repeated texts once and the
        // rows keep them alive, so the same characters' place and length
        // are the same text.
        std::vector<Place> seen;
    };
    struct Walk {
        int c = 0;
        int at = 0;
        bool texts = false;   // shown as they are
        // Texts whose widest part needs more room are left out (they break
        // inside it).
        double partLimit = std::numeric_limits<double>::infinity();
    };
    std::vector<Walk> walks;
    for (int c = 0; c < n; ++c)
        if (m_columnIndex.at(c) >= 0)
            walks.push_back(Walk{c, m_columnIndex.at(c), m_tpl.columns.at(c).format.isEmpty()});
    // A text's room: its widest part and line, and as a short text its
    // step. The characters' advances are no less than the shaped line:
    // room to spare is not held back for kerning.
    auto addText = [&](Part& part, const QString& text, const TextMeasure::Room& t, Place& place, double partLimit) {
        const double partRoom = room(t.part);
        if (partRoom > partLimit) {
            place.step = kLeftOut;
            ++part.leftOut[text];
            return;
        }
        if (collecting) {
            if (part.entries.empty() || part.entries.back().line != t.line || part.entries.back().part != t.part)
                part.entries.push_back(ColumnText{t.line, t.part, 0, &text});
            ++part.entries.back().rows;
            place.entry = int(part.entries.size()) - 1;
        }
        // Texts of one width in a row (numbers of a kind, codes) share an entry.
        if (part.textLines.empty() || part.textLines.back().first != t.line + pad)
            part.textLines.push_back({t.line + pad, 0});
        ++part.textLines.back().second;
        place.line = qsizetype(part.textLines.size()) - 1;
        part.need = qMax(part.need, partRoom);
        part.oneLine = qMax(part.oneLine, room(t.line));
        if (part.partRows.empty()) {
            part.partRows.resize(size_t(partSteps));
            part.partWidest.resize(size_t(partSteps));
            part.partShared.resize(size_t(partSteps));
        }
        place.partStep = qMin(partSteps - 1, int(partRoom / kWidthStep));
        place.count = 1;
        part.partShared[size_t(place.partStep)] = qMax<qint64>(part.partShared[size_t(place.partStep)], 1);
        ++part.partRows[size_t(place.partStep)];
        part.partWidest[size_t(place.partStep)] = qMax(part.partWidest[size_t(place.partStep)], partRoom);
        place.step = -1;
        if (t.line + pad > shortLine)
            return;
        part.wanted = qMax(part.wanted, t.line + pad);
        part.shortTexts.resize(steps);
        place.step = qCeil((t.line + pad) / kWidthStep);
        ++part.shortTexts[place.step];
    };
    // A text seen before in the same part: counted again.
    auto countAgain = [&](Part& part, Place& place) {
        if (collecting)
            ++part.entries[size_t(place.entry)].rows;
        ++part.textLines[size_t(place.line)].second;
        ++part.partRows[size_t(place.partStep)];
        qint64& shared = part.partShared[size_t(place.partStep)];
        shared = qMax(shared, ++place.count);
        if (place.step >= 0)
            ++part.shortTexts[place.step];
    };
    TextMeasure& rowFont = *m_fontMetrics;
    rowFont.prepareLatin();
    const RowTable& table = m_rows.rows;
    auto walkRows = [&](qsizetype from, qsizetype to, std::vector<Part>& parts) {
        parts.resize(walks.size());
        for (size_t i = 0; i < walks.size(); ++i) {
            if (walks[i].texts)
                parts[i].seen.resize(size_t(1) << kPlaceBits);
            if (collecting)
                parts[i].rowEntry.assign(size_t(to - from), -1);
        }
        for (qsizetype r = from; r < to; ++r) {
            for (size_t i = 0; i < walks.size(); ++i) {
                const Walk& w = walks[i];
                Part& part = parts[i];
                const QVariant& v = table.value(r, w.at);
                if (!v.isValid() || v.isNull())
                    continue;
                const int type = v.typeId();
                if (type == QMetaType::QString && w.texts) {
                    const QString& text = *static_cast<const QString*>(v.constData());
                    Place& place =
                        part.seen[size_t((quint64(quintptr(text.constData())) * 0x9E3779B97F4A7C15ull) >> (64 - kPlaceBits))];
                    if (place.data != text.constData() || place.size != text.size()) {
                        TextMeasure::Room t;
                        place = Place{text.constData(), text.size(), kOtherText, -1, -1, 0};
                        if (rowFont.latinRoomOf(text, t))
                            addText(part, text, t, place, w.partLimit);
                    } else if (place.step == kLeftOut) {
                        ++part.leftOut[text];
                    } else if (place.step != kOtherText) {
                        countAgain(part, place);
                    }
                    if (place.step == kOtherText) {
                        part.otherTexts.push_back(&text);
                        if (collecting)
                            part.otherRows.push_back(r);
                    } else if (collecting) {
                        part.rowEntry[size_t(r - from)] = place.entry;
                    }
                } else if (type == QMetaType::Double || type == QMetaType::Float || isWholeNumber(v)) {
                    const double d = v.toDouble();
                    if (std::isnan(d)) {
                        if (!part.anyValue)
                            part.leadingNaN = &v;
                    } else {
                        if (!part.anyNumber || d < part.low) {
                            part.low = d;
                            part.lowValue = &v;
                        }
                        if (!part.anyNumber || d > part.high) {
                            part.high = d;
                            part.highValue = &v;
                        }
                        part.anyNumber = true;
                    }
                    part.anyValue = true;
                } else if (part.samples.size() < size_t(kMostSamples)) {
                    part.samples.push_back(&v);
                }
            }
        }
    };
    const qsizetype rowCount = table.size();
    const int ranges = rowCount < 16384 ? 1 : qBound(1, QThread::idealThreadCount(), 4);
    // Measures every column: its caption, its rows' values (each walk's
    // texts beyond its limit left out) and its totals.
    // `walks` holds the columns measured: all of them first, then those
    // measured again without their rare texts (the others' measure holds).
    const std::vector<Walk> allWalks = walks;
    auto measureColumns = [&] {
        QList<bool> measured(n, walks.size() == allWalks.size());
        for (const Walk& w : walks)
            measured[w.c] = true;
        for (int c = 0; c < n; ++c) {
            if (!measured.at(c))
                continue;
            need[c] = fixed[c] = oneLine[c] = wanted[c] = captionLine[c] = 0;
            captionStep[c] = -1;
            shortTexts[c].clear();
            textLines[c].clear();
            partRows[c].clear();
            partWidest[c].clear();
            partShared[c].clear();
            leftOutTexts[c].clear();
        }
        for (int c = 0; c < n; ++c) {
            if (!measured.at(c))
                continue;
            const TextMeasure::Room caption = m_boldMetrics->roomOf(m_tpl.columns.at(c).caption);
            fixed[c] = room(caption.part);
            captionLine[c] = caption.line + pad;
            // The caption is a short text too: on one line where it can be.
            if (caption.line + pad <= shortLine) {
                wanted[c] = caption.line + pad;
                shortTexts[c].resize(steps);
                captionStep[c] = qCeil(wanted.at(c) / kWidthStep);
                shortTexts[c][captionStep.at(c)] += captionWeight;
            }
        }
        std::vector<std::vector<Part>> parts(static_cast<size_t>(ranges));
        {
            std::vector<std::thread> threads;
            std::vector<std::exception_ptr> failed(static_cast<size_t>(ranges));
            const auto rangeOf = [&](int i) { return rowCount * i / ranges; };
            for (int i = 1; i < ranges; ++i)
                threads.emplace_back([&, i] {
                    try {
                        walkRows(rangeOf(i), rangeOf(i + 1), parts[size_t(i)]);
                    } catch (...) {
                        failed[size_t(i)] = std::current_exception();
                    }
                });
            try {
                walkRows(0, rangeOf(1), parts[0]);
            } catch (...) {
                failed[0] = std::current_exception();
            }
            for (std::thread& t : threads)
                t.join();
            for (const std::exception_ptr& e : failed)
                if (e)
                    std::rethrow_exception(e);
        }
        for (size_t i = 0; i < walks.size(); ++i) {
            const int c = walks[i].c;
            const QString& format = m_tpl.columns.at(c).format;
            bool anyNumber = false, locked = false;
            double low = 0, high = 0;
            const QVariant *lowValue = nullptr, *highValue = nullptr;
            int sampled = 0;
            Part others;
            others.seen.resize(size_t(1) << kPlaceBits);
            std::vector<std::pair<qsizetype, int>> otherEntries;   // a row, its entry in `others`
            if (collecting)
                rowEntry[c].assign(size_t(rowCount), -1);
            auto join = [&](const Part& part) {
                need[c] = qMax(need.at(c), part.need);
                oneLine[c] = qMax(oneLine.at(c), part.oneLine);
                wanted[c] = qMax(wanted.at(c), part.wanted);
                if (!part.shortTexts.isEmpty()) {
                    shortTexts[c].resize(steps);
                    for (int s = 0; s < steps; ++s)
                        shortTexts[c][s] += part.shortTexts.at(s);
                }
                for (const auto& entry : part.textLines)
                    textLines[c].append(entry);
                if (!part.partRows.empty()) {
                    partRows[c].resize(partSteps);
                    partWidest[c].resize(partSteps);
                    partShared[c].resize(partSteps);
                    for (int s = 0; s < partSteps; ++s) {
                        partRows[c][s] += part.partRows[size_t(s)];
                        partWidest[c][s] = qMax(partWidest.at(c).at(s), part.partWidest[size_t(s)]);
                        partShared[c][s] = qMax(partShared.at(c).at(s), part.partShared[size_t(s)]);
                    }
                }
                for (auto it = part.leftOut.cbegin(); it != part.leftOut.cend(); ++it)
                    leftOutTexts[c][it.key()] += it.value();
            };
            for (size_t range = 0; range < parts.size(); ++range) {
                const Part& part = parts[range][i];
                join(part);
                if (collecting) {
                    const int offset = int(entries[c].size());
                    entries[c].insert(entries[c].end(), part.entries.begin(), part.entries.end());
                    const qsizetype from = rowCount * qsizetype(range) / ranges;
                    for (size_t r = 0; r < part.rowEntry.size(); ++r)
                        if (part.rowEntry[r] >= 0)
                            rowEntry[c][size_t(from) + r] = offset + part.rowEntry[r];
                }
                // Texts of other characters, measured here.
                for (size_t k = 0; k < part.otherTexts.size(); ++k) {
                    const QString* text = part.otherTexts[k];
                    Place& place =
                        others.seen[size_t((quint64(quintptr(text->constData())) * 0x9E3779B97F4A7C15ull) >> (64 - kPlaceBits))];
                    if (place.data != text->constData() || place.size != text->size()) {
                        place = Place{text->constData(), text->size(), -1, -1, -1, 0};
                        addText(others, *text, rowFont.roomOf(*text), place, walks[i].partLimit);
                    } else if (place.step == kLeftOut) {
                        ++others.leftOut[*text];
                    } else {
                        countAgain(others, place);
                    }
                    if (collecting && place.entry >= 0)
                        otherEntries.push_back({part.otherRows[k], place.entry});
                }
                // The extremes as one walk finds them: the first of equals, and
                // nothing after a first number that compares with none.
                if (!anyNumber && !locked && part.leadingNaN) {
                    locked = true;
                    lowValue = highValue = part.leadingNaN;
                }
                if (!locked && part.anyNumber) {
                    if (!anyNumber || part.low < low) {
                        low = part.low;
                        lowValue = part.lowValue;
                    }
                    if (!anyNumber || part.high > high) {
                        high = part.high;
                        highValue = part.highValue;
                    }
                    anyNumber = true;
                }
                for (const QVariant* v : part.samples) {
                    if (sampled >= kMostSamples)
                        break;
                    ++sampled;
                    const qreal width = room(rowFont.estimate(FormatValue(*v, format)));
                    fixed[c] = qMax(fixed.at(c), width);
                    oneLine[c] = qMax(oneLine.at(c), width);
                    valueLine[c] = qMax(valueLine.at(c), width);
                }
            }
            join(others);
            if (collecting) {
                const int offset = int(entries[c].size());
                entries[c].insert(entries[c].end(), others.entries.begin(), others.entries.end());
                for (const auto& [row, entry] : otherEntries)
                    rowEntry[c][size_t(row)] = offset + entry;
            }
            if (lowValue)
                for (const QVariant* v : {lowValue, highValue}) {
                    const qreal width = room(rowFont.estimate(FormatValue(*v, format)));
                    fixed[c] = qMax(fixed.at(c), width);
                    oneLine[c] = qMax(oneLine.at(c), width);
                    valueLine[c] = qMax(valueLine.at(c), width);
                }
        }
        // A total's value stays on one line in its column.
        for (const Line& line : m_lines)
            if (line.kind == Line::Total)
                for (int c = 1; c < n && c < line.cells.size(); ++c)
                    if (measured.at(c) && !line.cells.at(c).isEmpty())
                        fixed[c] = qMax(fixed.at(c), room(m_boldMetrics->estimate(line.cells.at(c))));
    };
    measureColumns();
    collecting = false;
    // A column's rare texts whose widest part needs more room than its
    // ordinary ones do not set its measure: measured again without them.
    QList<double> limits = ordinaryLimits(fixed, partRows, partWidest, partShared, available);
    // Beyond these a column's texts are its long ones, however many rows
    // share them: far wider than the rest, in few of its texts. Those
    // within are its ordinary texts.
    const QList<double> longBeyond = ordinaryLimits(fixed, partRows, partWidest, partShared, available, false);
    if (std::any_of(limits.cbegin(), limits.cend(), [](double l) { return std::isfinite(l); })) {
        const QList<double> allNeed = need, allFixed = fixed, allOneLine = oneLine, allWanted = wanted,
                            allCaptionLine = captionLine;
        const QList<int> allCaptionStep = captionStep;
        const QList<QList<int>> allShortTexts = shortTexts;
        const QList<QList<std::pair<double, qsizetype>>> allTextLines = textLines;
        const QList<QList<qint64>> allPartRows = partRows;
        const QList<QList<double>> allPartWidest = partWidest;
        // Measured again: the columns that leave texts out.
        auto measureLimited = [&] {
            walks.clear();
            for (Walk w : allWalks)
                if (std::isfinite(limits.at(w.c))) {
                    w.partLimit = limits.at(w.c);
                    walks.push_back(w);
                }
            measureColumns();
        };
        measureLimited();
        // A word many rows share keeps its room, though the texts it
        // stands in are rare (a text's words counted over the texts left
        // out): it is one of the column's ordinary texts.
        bool raised = false;
        for (int c = 0; c < n; ++c) {
            if (!std::isfinite(limits.at(c)) || leftOutTexts.at(c).isEmpty())
                continue;
            const qint64 shared = sharedRows(textsOf(allPartRows.at(c)));
            QHash<QString, std::pair<qint64, double>> words;
            for (auto it = leftOutTexts.at(c).cbegin(); it != leftOutTexts.at(c).cend(); ++it)
                for (const auto& [word, width] : rowFont.partsOf(it.key()))
                    if (room(width) > limits.at(c)) {
                        auto& [rows, wordRoom] = words[word];
                        rows += it.value();
                        wordRoom = room(width);
                    }
            double limit = limits.at(c);
            for (const auto& [rows, wordRoom] : std::as_const(words))
                if (rows >= shared) {
                    const int step = qMin(partSteps - 1, int(wordRoom / kWidthStep));
                    limit = qMax(limit, rareBeyond(qMax(allFixed.at(c), qMax(wordRoom, allPartWidest.at(c).value(step))), available));
                }
            if (limit > limits.at(c)) {
                double widest = 0;
                for (double w : allPartWidest.at(c))
                    widest = qMax(widest, w);
                limits[c] = limit >= widest ? std::numeric_limits<double>::infinity() : limit;
                raised = true;
            }
        }
        if (raised) {
            if (std::none_of(limits.cbegin(), limits.cend(), [](double l) { return std::isfinite(l); })) {
                // Nothing left out: the first measure holds.
                need = allNeed;
                fixed = allFixed;
                oneLine = allOneLine;
                wanted = allWanted;
                captionLine = allCaptionLine;
                captionStep = allCaptionStep;
                shortTexts = allShortTexts;
                textLines = allTextLines;
            } else {
                // The columns that keep all their texts now as first measured.
                for (int c = 0; c < n; ++c)
                    if (!std::isfinite(limits.at(c))) {
                        need[c] = allNeed.at(c);
                        fixed[c] = allFixed.at(c);
                        oneLine[c] = allOneLine.at(c);
                        wanted[c] = allWanted.at(c);
                        captionLine[c] = allCaptionLine.at(c);
                        captionStep[c] = allCaptionStep.at(c);
                        shortTexts[c] = allShortTexts.at(c);
                        textLines[c] = allTextLines.at(c);
                    }
                measureLimited();
            }
        }
    }
    // The texts each column leaves out so far: those whose widest part
    // needs more room than its limit.
    const QList<double> ordinary = limits;
    const double inf = std::numeric_limits<double>::infinity();
    const QList<double> templateWidths = widths;
    const Measures measured{need, oneLine, wanted, shortTexts, textLines};
    const FitBasis basis{n, available, pad, shortLine, steps, captionWeight, templateWidths, fixed, valueLine,
                         captionLine, captionStep, entries, ordinary, measured,
                         [this, &fixed](QList<double>& w, const Measures& m, const QList<QList<int>>& texts,
                                        const QList<double>& partLimits) {
                             giveUnusedRoom(w, m.need, fixed, m.wanted, m.oneLine, texts, partLimits);
                         }};
    // The first fit: every text looked at for its column's room.
    Fit best = firstFit(basis, measured, QList<double>(n, inf));
    // Only where a column has texts whose words may break can another fit
    // print fewer lines.
    bool anyText = false;
    for (int c = 0; c < n; ++c)
        anyText = anyText || !entries.at(c).empty();
    if (!anyText) {
        if (overfull)
            *overfull = best.overfull;
        return best.widths;
    }

    LineCount count(rowFont, entries, rowEntry, rowCount, captionLine, captionWeight);
    // The room a text's widest part takes in the smallest size.
    const double smallestScale = double(fontOf(kSmallestPoints, false).pixelSize()) / qMax(1, m_font.pixelSize());
    const Fit improved = improvedByLines(basis, count, std::move(best), longBeyond, smallestScale, smallest);
    if (overfull)
        *overfull = breaksWords(improved);
    return improved.widths;
}

double ReportDocument::printedWidth(int c, double width, double least, double enough, double partLimit) const
{
    // A fit is weighed many times over: the same column at the same width
    // prints the same.
    const auto key = std::make_tuple(c, width, partLimit);
    auto known = m_printedWidths.find(key);
    if (known != m_printedWidths.end())
        return known->second;
    const double printed = printedWidthOnce(c, width, least, enough, partLimit);
    m_printedWidths.emplace(key, printed);
    return printed;
}

double ReportDocument::printedWidthOnce(int c, double width, double least, double enough, double partLimit) const
{
    const double cell = width - 2 * kCellInset;
    // The room of a text's widest printed line, as the painter prints it:
    // its width and the ink of its last character.
    double printed = qMax(least, m_boldMetrics->widestLineRoom(m_tpl.columns.at(c).caption, cell));
    const int at = m_columnIndex.at(c);
    if (at < 0)
        return printed;
    const QString& format = m_tpl.columns.at(c).format;
    // A column of many texts keeps its width: telling its widest line
    // would read each of them again (a list of many thousand rows), and lay
    // out each that wraps.
    constexpr qsizetype kMostTexts = 10000;
    constexpr qsizetype kMostLaidOut = 300;
    qsizetype texts = 0;
    QSet<QString> laidOut;
    // A text many rows share is measured once: the database layer makes a
    // column's repeated texts once, and the rows keep them alive, so the
    // same characters' place and length are the same text.
    struct Place {
        const QChar* data = nullptr;
        qsizetype size = -1;
    };
    std::array<Place, 64> seen{};
    TextMeasure& m = *m_fontMetrics;
    for (qsizetype r = 0; r < m_rows.rows.size(); ++r) {
        const QVariant& v = m_rows.rows.value(r, at);
        if (v.typeId() != QMetaType::QString)
            continue;   // numbers and dates take one line, no wider than `least`
        const QString& text = *static_cast<const QString*>(v.constData());
        Place& place = seen[size_t((quint64(quintptr(text.constData())) * 0x9E3779B97F4A7C15ull) >> 58)];
        if (place.data == text.constData() && place.size == text.size())
            continue;
        place = Place{text.constData(), text.size()};
        if (++texts > kMostTexts)
            return -1;
        const QString formatted = format.isEmpty() ? QString() : FormatValue(v, format);
        const QString& shown = format.isEmpty() ? text : formatted;
        // A text broken inside its widest part fills its cell whatever the
        // width: it tells nothing of the room the column's other texts use.
        if (std::isfinite(partLimit) && m.roomOf(shown).part * 1.02 + 2 * kCellInset + 3 > partLimit)
            continue;
        qreal rough = 0;
        bool breaks = false;
        for (const QChar ch : shown) {
            if (ch == QLatin1Char('\n')) {
                breaks = true;
                break;
            }
            rough += m.advance(ch);
        }
        // A line clearly narrower than the cell by its characters' advances
        // (which no shaped line exceeds) and the ink of its last one.
        if (!breaks && !shown.isEmpty())
            rough += m.overhang(shown.back());
        if (!breaks && rough <= cell * 0.95) {
            printed = qMax(printed, rough);
        } else if (!laidOut.contains(shown)) {
            if (laidOut.size() >= kMostLaidOut)
                return -1;
            laidOut.insert(shown);
            printed = qMax(printed, m.widestLineRoom(shown, cell));
        }
        if (printed >= enough)
            return printed;
    }
    return printed;
}

void ReportDocument::giveUnusedRoom(QList<double>& widths, const QList<double>& need, const QList<double>& fixed,
                                    const QList<double>& wanted, const QList<double>& oneLine,
                                    const QList<QList<int>>& shortTexts, const QList<double>& partLimits) const
{
    const int n = int(widths.size());
    bool shortWraps = false;
    for (int c = 0; c < n; ++c)
        shortWraps = shortWraps || wanted.at(c) > widths.at(c) + kWidthStep;
    if (!shortWraps)
        return;
    // Only a column that wraps texts of its own can be wider than it
    // prints: the others gave their room beyond their longest text already.
    const QList<double> before = widths;
    const double pad = 2 * kCellInset;
    double freed = 0;
    for (int c = 0; c < n; ++c) {
        if ((wanted.at(c) <= widths.at(c) && oneLine.at(c) <= widths.at(c)) || widths.at(c) - need.at(c) <= kWidthStep)
            continue;
        // A dot to spare: the painter rounds too. At the width of its widest
        // line a wrapped text breaks where it broke before.
        const double printed = printedWidth(c, widths.at(c), fixed.at(c) - pad - 3, widths.at(c) - kWidthStep - pad - 1,
                                            partLimits.at(c));
        if (printed < 0)
            continue;
        const double narrower = qMax(need.at(c), printed + pad + 1);
        if (narrower < widths.at(c) - kWidthStep) {
            freed += widths.at(c) - narrower;
            widths[c] = narrower;
        }
    }
    if (freed <= 0)
        return;
    double left = widenForShortTexts(widths, wanted, shortTexts, freed);
    // What no short text needs goes back where it came from.
    for (int c = 0; c < n && left > 0; ++c) {
        const double back = qMin(left, before.at(c) - widths.at(c));
        if (back > 0) {
            widths[c] += back;
            left -= back;
        }
    }
}

} // namespace report
