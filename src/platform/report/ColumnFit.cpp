#include "platform/report/ColumnLines.h"
#include "platform/report/ColumnMeasure.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportDocumentParts.h"
#include "platform/report/TextMeasure.h"

#include <QHash>
#include <QSet>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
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
    const QChar* chars = text.constData();
    const qsizetype n = text.size();
    int longest = 0;
    int run = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t u = chars[k].unicode();
        // The common letters and digits: neither a blank nor a hyphen or slash.
        if (u > u'/' && u < 0x80) {
            ++run;
            continue;
        }
        if (chars[k].isSpace()) {
            longest = qMax(longest, run);
            run = 0;
            continue;
        }
        ++run;
        if ((u == u'-' || u == u'/') && k + 1 < n && chars[k + 1].isLetter()) {
            longest = qMax(longest, run);
            run = 0;
        }
    }
    return qMax(longest, run);
}

std::vector<TextsOfPart> textsByPart(const std::vector<ColumnText>& texts)
{
    std::vector<TextsOfPart> parts;
    WidthNumbers at;
    size_t known = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const ColumnText& e = texts[i];
        const int letters = e.letters >= 0 ? e.letters : longestWordLetters(*e.text);
        // Texts in a row often share their widest part (numbers of a kind).
        if (i == 0 || e.part != texts[i - 1].part)
            known = size_t(at.numberOf(e.part));
        if (known == parts.size())
            parts.push_back(TextsOfPart{e.part, 0, 0, letters, letters, e.text});
        TextsOfPart& p = parts[known];
        p.rows += e.rows;
        p.fewestLetters = qMin(p.fewestLetters, letters);
        p.mostLetters = qMax(p.mostLetters, letters);
    }
    std::sort(parts.begin(), parts.end(), [](const TextsOfPart& a, const TextsOfPart& b) { return a.part > b.part; });
    qint64 rows = 0;
    for (TextsOfPart& p : parts)
        p.widerOrAs = rows += p.rows;
    return parts;
}

bool allOneText(const std::vector<ColumnText>& texts, const TextsOfPart& p)
{
    for (const ColumnText& e : texts)
        if (e.part == p.part && (e.mixed || (e.text != p.first && *e.text != *p.first)))
            return false;
    return true;
}

bool standsAbove(const std::vector<TextsOfPart>& parts, double pad, double keep, double narrowestOut, int fewestOut)
{
    // Clearly longer: two letters more, and this share of them; a digit or
    // two: the room of the widest part within this factor.
    constexpr int kLongerPercent = 115;
    constexpr double kNearWidth = 1.25;
    const qint64 rows = parts.empty() ? 0 : parts.back().widerOrAs;
    qint64 near = 0;
    // Clearly longer than every word kept: than the longest of each part's.
    bool longer = true;
    for (const TextsOfPart& p : parts) {
        const double partRoom = roomOf(p.part, pad);
        if (partRoom > keep)
            continue;
        if (longer && p.part > 0)
            longer = fewestOut >= p.mostLetters + 2 && fewestOut * 100 >= p.mostLetters * kLongerPercent;
        if ((partRoom - pad) * kNearWidth >= narrowestOut - pad)
            near += p.rows;
    }
    return longer || 2 * near >= rows;
}

// Each column's texts by their widest part (textsByPart): made once a column.
class WidestParts {
public:
    // `table` and `fields`: the rows and each column's field in them.
    WidestParts(const QList<std::vector<ColumnText>>& entries, const RowTable& table, const QList<int>& fields)
        : m_entries(entries), m_table(table), m_fields(fields), m_parts(size_t(entries.size())), m_oneText(size_t(entries.size()))
    {
    }

    const std::vector<TextsOfPart>& of(int c)
    {
        std::vector<TextsOfPart>& parts = m_parts[size_t(c)];
        if (parts.empty() && !m_entries.at(c).empty())
            parts = textsByPart(m_entries.at(c));
        return parts;
    }

    // Whether the texts of column `c`'s part `i` (of `of(c)`) are all one
    // text, asked once.
    bool oneText(int c, size_t i)
    {
        std::vector<signed char>& known = m_oneText[size_t(c)];
        if (known.empty())
            known.assign(of(c).size(), -1);
        if (known[i] < 0)
            known[i] = allOneText(m_entries.at(c), of(c)[i]) ? 1 : 0;
        return known[i] == 1;
    }

    // The most rows that one text of column `c` other than `value` shows,
    // counted once for a value.
    qint64 commonestBeside(int c, const QString& value)
    {
        auto known = m_commonest.constFind(c);
        if (known != m_commonest.cend() && known->first == value)
            return known->second;
        const int at = m_fields.at(c);
        QHash<QString, qint64> rows;
        qint64 most = 0;
        for (qsizetype r = 0; r < m_table.size(); ++r) {
            const QVariant& v = m_table.value(r, at);
            if (!v.isValid() || v.isNull())
                continue;
            if (v.typeId() != QMetaType::QString)
                continue;
            const QString& text = *static_cast<const QString*>(v.constData());
            if (text != value)
                most = qMax(most, ++rows[text]);
        }
        m_commonest.insert(c, {value, most});
        return most;
    }

private:
    const QList<std::vector<ColumnText>>& m_entries;
    const RowTable& m_table;
    const QList<int>& m_fields;
    std::vector<std::vector<TextsOfPart>> m_parts;
    std::vector<std::vector<signed char>> m_oneText;
    QHash<int, std::pair<QString, qint64>> m_commonest;
};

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
    LineCount(TextMeasure& font, const QList<std::vector<ColumnText>>& entries, WidestParts& widest,
              const QList<RowEntries>& rowEntry, qsizetype rowCount, const QList<double>& captionLine, int captionWeight)
        : m_font(font), m_entries(entries), m_widest(widest), m_rowEntry(rowEntry), m_rowCount(rowCount),
          m_captionLine(captionLine), m_captionWeight(captionWeight), m_columns(entries.size())
    {
        for (char16_t d = u'1'; d <= u'9'; ++d)
            m_digitsAlike = m_digitsAlike && font.advance(QChar(d)) == font.advance(QLatin1Char('0'));
    }

    qsizetype rowCount() const { return m_rowCount; }

    // The lines the list prints at the columns' widths `w`.
    qint64 linesOf(const QList<double>& w)
    {
        std::vector<std::pair<int, const std::vector<std::pair<int, int>>*>> wrapped;
        std::vector<int> unsorted;
        for (int c = 0; c < m_entries.size(); ++c) {
            const std::vector<std::pair<int, int>>& lines = linesAtWidth(c, w.at(c));
            if (lines.empty())
                continue;
            wrapped.push_back({c, &lines});
            if (m_columns[size_t(c)].rowStart.empty())
                unsorted.push_back(c);
        }
        // The columns' rows by text, each made on a thread of its own where
        // more than one is wanted at once.
        if (unsorted.size() > 1) {
            std::vector<std::thread> threads;
            for (size_t i = 1; i < unsorted.size(); ++i)
                threads.emplace_back([this, c = unsorted[i]] { rowsByText(c); });
            rowsByText(unsorted.front());
            for (std::thread& t : threads)
                t.join();
        }
        std::vector<ColumnCells> wrapping;
        for (const auto& [c, lines] : wrapped) {
            const Column& column = rowsByText(c);
            wrapping.push_back(ColumnCells{lines, &column.rowStart, &column.rows});
        }
        return rowLines(wrapping, m_rowCount) + captionLines(w);
    }

    // The fewest lines the list can print at `w`: each row at least as
    // tall as its cells whose widest part is wider than the cell (where
    // only one column's are, the sum of them).
    qint64 fewestLines(const QList<double>& w)
    {
        qint64 most = 0;
        for (int c = 0; c < m_entries.size(); ++c) {
            const double cap = w.at(c) - 2 * kCellInset;
            const std::vector<TextsOfPart>& parts = partsOf(c);
            // The rows of the texts whose widest part is wider than the cap.
            const auto wider = std::partition_point(parts.begin(), parts.end(),
                                                    [cap](const TextsOfPart& p) { return p.part * 0.95 > cap; });
            most = qMax(most, wider == parts.begin() ? 0 : std::prev(wider)->widerOrAs);
        }
        return qint64(m_rowCount) + most + captionLines(w);
    }

    // Each row's lines beyond one at the widths `w`, column by column and
    // as the row prints them (its tallest cell): kept to count the lines
    // of room moved between two columns from the rows it changes alone.
    // A column's texts whose widest part is wider than its `beyond` are
    // not counted.
    struct RowsAt {
        QList<double> widths;
        QList<double> beyond;
        std::vector<std::vector<int>> cells;   // by column, then row
        std::vector<int> tallest;              // by row
        qint64 lines = 0;                      // rows' lines and the captions'
        // Scratch for a move: the rows seen, the moved columns' lines in
        // the rows they change (set where `fromSet` / `toSet` hold the
        // stamp), and the texts whose lines change.
        std::vector<int> seen, from, to, fromSet, toSet;
        std::vector<std::pair<int, int>> changedFrom, changedTo;
        int stamp = 0;
    };

    void countRows(RowsAt& at, const QList<double>& w, const QList<double>& beyond)
    {
        const size_t n = size_t(m_rowCount);
        at.widths = w;
        at.beyond = beyond;
        at.cells.assign(size_t(m_entries.size()), {});
        at.tallest.assign(n, 0);
        at.seen.assign(n, 0);
        at.from.assign(n, 0);
        at.to.assign(n, 0);
        at.fromSet.assign(n, 0);
        at.toSet.assign(n, 0);
        at.stamp = 0;
        for (int c = 0; c < m_entries.size(); ++c)
            fillColumn(at, c, w.at(c));
        at.lines = qint64(m_rowCount) + captionLines(w);
        for (int beyond : at.tallest)
            at.lines += beyond;
    }

    // The lines the list prints with column `from` at `fromWidth` and `to`
    // at `toWidth`, the others as in `at`; `from` -1: `to` alone widened.
    // Only the rows of texts whose lines change are looked at.
    qint64 linesMoved(RowsAt& at, int from, double fromWidth, int to, double toWidth)
    {
        if (++at.stamp == std::numeric_limits<int>::max()) {
            std::fill(at.seen.begin(), at.seen.end(), 0);
            std::fill(at.fromSet.begin(), at.fromSet.end(), 0);
            std::fill(at.toSet.begin(), at.toSet.end(), 0);
            at.stamp = 1;
        }
        changedTexts(at, from, fromWidth, at.changedFrom);
        changedTexts(at, to, toWidth, at.changedTo);
        const Column* fromRows = from < 0 ? nullptr : &rowsByText(from);
        const Column& toRows = rowsByText(to);
        // The moved columns' new lines in the rows they change.
        auto mark = [&](std::vector<int>& cells, std::vector<int>& set, const Column* rows,
                        const std::vector<std::pair<int, int>>& changed) {
            for (const auto& [text, lines] : changed)
                for (qsizetype i = rows->rowStart[size_t(text)]; i < rows->rowStart[size_t(text) + 1]; ++i) {
                    const size_t r = size_t(rows->rows[size_t(i)]);
                    cells[r] = lines - 1;
                    set[r] = at.stamp;
                }
        };
        if (from >= 0)
            mark(at.from, at.fromSet, fromRows, at.changedFrom);
        mark(at.to, at.toSet, &toRows, at.changedTo);
        // Each row the move changes: its tallest cell again.
        qint64 delta = 0;
        auto visit = [&](const Column* rows, const std::vector<std::pair<int, int>>& changed) {
            for (const auto& [text, lines] : changed)
                for (qsizetype i = rows->rowStart[size_t(text)]; i < rows->rowStart[size_t(text) + 1]; ++i) {
                    const size_t r = size_t(rows->rows[size_t(i)]);
                    if (at.seen[r] == at.stamp)
                        continue;
                    at.seen[r] = at.stamp;
                    int tallest = at.toSet[r] == at.stamp ? at.to[r] : at.cells[size_t(to)][r];
                    if (from >= 0)
                        tallest = qMax(tallest, at.fromSet[r] == at.stamp ? at.from[r] : at.cells[size_t(from)][r]);
                    for (size_t c = 0; c < at.cells.size(); ++c)
                        if (int(c) != from && int(c) != to)
                            tallest = qMax(tallest, at.cells[c][r]);
                    delta += tallest - at.tallest[r];
                }
        };
        if (from >= 0)
            visit(fromRows, at.changedFrom);
        visit(&toRows, at.changedTo);
        QList<double> w = at.widths;
        if (from >= 0)
            w[from] = fromWidth;
        w[to] = toWidth;
        return at.lines + delta - captionLines(at.widths) + captionLines(w);
    }

    // The lines of column `c`'s texts `at` leaves out at `width`, each
    // text's lines in each of its rows.
    qint64 leftOutLines(RowsAt& at, int c, double width)
    {
        const double beyond = at.beyond.at(c);
        const std::vector<ColumnText>& entries = m_entries.at(c);
        const Column& rows = rowsByText(c);
        qint64 lines = 0;
        for (const auto& [text, l] : linesAtWidth(c, width))
            if (entries[size_t(text)].part > beyond)
                lines += qint64(l) * (rows.rowStart[size_t(text) + 1] - rows.rowStart[size_t(text)]);
        return lines;
    }

    // Takes the move `linesMoved` counted.
    void move(RowsAt& at, int from, double fromWidth, int to, double toWidth)
    {
        QList<double> w = at.widths;
        w[from] = fromWidth;
        w[to] = toWidth;
        const qint64 lines = linesMoved(at, from, fromWidth, to, toWidth);
        at.widths = w;
        fillColumn(at, from, fromWidth);
        fillColumn(at, to, toWidth);
        for (size_t r = 0; r < at.tallest.size(); ++r) {
            int tallest = 0;
            for (const std::vector<int>& cells : at.cells)
                tallest = qMax(tallest, cells[r]);
            at.tallest[r] = tallest;
        }
        at.lines = lines;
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
        // Its texts wider than `widerThan` (NaN: none looked at yet); each
        // text's shape (texts that print alike share one; -1 not yet known)
        // and each shape's text.
        double widerThan = std::numeric_limits<double>::quiet_NaN();
        std::vector<int> wider;
        std::vector<int> shapeOf;
        std::vector<const QString*> shapes;
        std::unordered_multimap<size_t, int> shapeIds;   // by their length and width
        // The rows that show each text.
        std::vector<qsizetype> rowStart, rows;
        // The texts that print more than one line at the last few widths.
        std::vector<std::pair<double, std::vector<std::pair<int, int>>>> counted;
        // Each shape's lines at the caps it was laid out at, by cap.
        std::vector<std::vector<std::pair<double, int>>> known;
    };

    // The lines of shape `shape` at `cap` where two caps it was laid out
    // at, one on either side, give it the same lines (a text takes no
    // more lines in a wider cell); else 0.
    static int linesBetween(const std::vector<std::pair<double, int>>& known, double cap)
    {
        const auto above = std::lower_bound(known.begin(), known.end(), std::make_pair(cap, std::numeric_limits<int>::min()));
        if (above != known.end() && above->first == cap)
            return above->second;
        if (above == known.begin() || above == known.end())
            return 0;
        return std::prev(above)->second == above->second ? above->second : 0;
    }

    static void noteLines(std::vector<std::pair<double, int>>& known, double cap, int lines)
    {
        const auto at = std::lower_bound(known.begin(), known.end(), std::make_pair(cap, std::numeric_limits<int>::min()));
        if (at == known.end() || at->first != cap)
            known.insert(at, {cap, lines});
    }

    // A text's lines: counted from its words, or laid out as it is painted
    // where that is close.
    int linesOfText(const QString& text, double cap)
    {
        bool close = false;
        const int lines = linesByWords(m_font, text, cap, &close);
        return close && cap > 1 ? m_font.lines(text, cap) : lines;
    }

    // The shape of column `c`'s text `e`: the text with every digit as
    // "0" where the digits are alike in width. Texts of one shape are as
    // long and as wide: only those are compared.
    int shapeOf(Column& column, int e, const ColumnText& entry)
    {
        int& shape = column.shapeOf[size_t(e)];
        if (shape >= 0)
            return shape;
        const QString& text = *entry.text;
        const size_t key = std::hash<double>{}(entry.line) * 31 + size_t(text.size());
        const bool digitsAlike = m_digitsAlike;
        auto isDigit = [](char16_t u) { return u >= u'0' && u <= u'9'; };
        const auto [from, to] = column.shapeIds.equal_range(key);
        for (auto it = from; it != to; ++it) {
            const QString& other = *column.shapes[size_t(it->second)];
            if (other.size() != text.size())
                continue;
            const QChar* a = text.constData();
            const QChar* b = other.constData();
            qsizetype i = 0;
            for (; i < text.size(); ++i) {
                const char16_t x = a[i].unicode(), y = b[i].unicode();
                if (x != y && !(digitsAlike && isDigit(x) && isDigit(y)))
                    break;
            }
            if (i == text.size()) {
                shape = it->second;
                return shape;
            }
        }
        shape = int(column.shapes.size());
        column.shapes.push_back(&text);
        column.shapeIds.emplace(key, shape);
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
        const double cap = width - 2 * kCellInset;
        if (column.shapeOf.empty())
            column.shapeOf.assign(entries.size(), -1);
        // The texts wider than the narrowest cell counted so far, in their
        // order: all texts of one shape are as wide, so the first of them
        // stands for its shape whatever the order of the widths counted.
        if (!(column.widerThan <= cap)) {
            column.wider.clear();
            for (size_t e = 0; e < entries.size(); ++e)
                if (entries[e].line > cap)
                    column.wider.push_back(int(e));
            column.widerThan = cap;
        }
        std::vector<std::pair<int, int>> wrapped;
        QHash<int, int> shapeLines;
        for (int e : column.wider) {
            const ColumnText& entry = entries[size_t(e)];
            if (entry.line <= cap)
                continue;
            const int shape = shapeOf(column, e, entry);
            auto known = shapeLines.constFind(shape);
            if (known == shapeLines.constEnd()) {
                if (column.known.size() <= size_t(shape))
                    column.known.resize(size_t(shape) + 1);
                std::vector<std::pair<double, int>>& caps = column.known[size_t(shape)];
                int lines = linesBetween(caps, cap);
                if (lines == 0) {
                    lines = linesOfText(*column.shapes[size_t(shape)], cap);
                    noteLines(caps, cap, lines);
                }
                known = shapeLines.insert(shape, lines);
            }
            if (*known > 1)
                wrapped.push_back({e, *known});
        }
        column.counted.emplace_back(width, std::move(wrapped));
        return column.counted.back().second;
    }

public:
    // Column `c`'s texts' widest parts (WidestParts).
    const std::vector<TextsOfPart>& partsOf(int c) { return m_widest.of(c); }

private:
    // Column `c`'s texts that print more than one line at `width`, those
    // `at` counts.
    std::vector<std::pair<int, int>> counted(RowsAt& at, int c, double width)
    {
        std::vector<std::pair<int, int>> wrapped = linesAtWidth(c, width);
        const double beyond = at.beyond.at(c);
        const std::vector<ColumnText>& entries = m_entries.at(c);
        wrapped.erase(std::remove_if(wrapped.begin(), wrapped.end(),
                                     [&](const std::pair<int, int>& t) { return entries[size_t(t.first)].part > beyond; }),
                      wrapped.end());
        return wrapped;
    }

    // Column `c`'s texts `at` counts whose lines differ at `width` from
    // those at its width in `at`, with their lines there (1: on one line).
    // Both lists are in the order of the column's texts.
    void changedTexts(RowsAt& at, int c, double width, std::vector<std::pair<int, int>>& changed)
    {
        changed.clear();
        if (c < 0)
            return;
        const std::vector<std::pair<int, int>> before = counted(at, c, at.widths.at(c));
        const std::vector<std::pair<int, int>> after = counted(at, c, width);
        auto b = before.begin();
        auto a = after.begin();
        while (b != before.end() || a != after.end()) {
            if (a == after.end() || (b != before.end() && b->first < a->first)) {
                changed.push_back({b->first, 1});
                ++b;
            } else if (b == before.end() || a->first < b->first) {
                changed.push_back(*a);
                ++a;
            } else {
                if (a->second != b->second)
                    changed.push_back(*a);
                ++a;
                ++b;
            }
        }
    }

    void fillColumn(RowsAt& at, int c, double width)
    {
        std::vector<int>& cells = at.cells[size_t(c)];
        cells.assign(size_t(m_rowCount), 0);
        const std::vector<std::pair<int, int>> wrapped = counted(at, c, width);
        if (wrapped.empty())
            return;
        const Column& rows = rowsByText(c);
        for (const auto& [text, lines] : wrapped)
            for (qsizetype i = rows.rowStart[size_t(text)]; i < rows.rowStart[size_t(text) + 1]; ++i) {
                const size_t r = size_t(rows.rows[size_t(i)]);
                cells[r] = lines - 1;
                at.tallest[r] = qMax(at.tallest[r], lines - 1);
            }
    }

    // Column `c`'s rows by the text they show, made once.
    const Column& rowsByText(int c)
    {
        Column& column = m_columns[c];
        if (!column.rowStart.empty())
            return column;
        const RowEntries& rowText = m_rowEntry.at(c);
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

    static constexpr size_t kWidthsKept = 40;
    TextMeasure& m_font;
    const QList<std::vector<ColumnText>>& m_entries;
    WidestParts& m_widest;
    const QList<RowEntries>& m_rowEntry;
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
    // Whether it leaves out of the measure texts many rows show that its
    // widths print whole all the same.
    bool heldWhole = false;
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
    WidestParts& widest;
    // The document's giveUnusedRoom for the given measures.
    std::function<void(QList<double>&, const Measures&, const QList<QList<int>>&, const QList<double>&)> giveUnusedRoom;
};

// One column's measures from the texts it keeps under a room.
struct KeptMeasure {
    double keep = 0;
    double need = 0, oneLine = 0, wanted = 0;
    QList<int> shortTexts;
    QList<std::pair<double, qsizetype>> textLines;
};

// A column's texts as its kept measures read them, worked out once: each
// text's widest part's room and line's room, its width on one line with
// the gap (as one of the column's distinct widths, narrowest first) and,
// as a short text, its step.
struct KeptTexts {
    bool made = false;
    std::vector<double> partRoom, lineRoom, line;
    std::vector<int> lineAt;   // of `lines`
    std::vector<int> step;     // -1: not a short text
    std::vector<qint64> rows;
    std::vector<double> lines;
};

const KeptTexts& keptTextsOf(const FitBasis& b, int c, KeptTexts& t)
{
    if (t.made)
        return t;
    t.made = true;
    const std::vector<ColumnText>& entries = b.entries.at(c);
    const size_t n = entries.size();
    for (std::vector<double>* v : {&t.partRoom, &t.lineRoom, &t.line})
        v->resize(n);
    for (std::vector<int>* v : {&t.lineAt, &t.step})
        v->resize(n);
    t.rows.resize(n);
    WidthNumbers widths;   // numbered as met
    for (size_t i = 0; i < n; ++i) {
        const ColumnText& e = entries[i];
        t.partRoom[i] = roomOf(e.part, b.pad);
        t.lineRoom[i] = roomOf(e.line, b.pad);
        const double line = t.line[i] = e.line + b.pad;
        t.step[i] = line <= b.shortLine ? qCeil(line / kWidthStep) : -1;
        t.rows[i] = e.rows;
        t.lineAt[i] = widths.numberOf(line);
        if (size_t(t.lineAt[i]) == t.lines.size())
            t.lines.push_back(line);
    }
    // Numbered again narrowest first.
    std::vector<int> order(t.lines.size());
    for (size_t w = 0; w < order.size(); ++w)
        order[w] = int(w);
    std::sort(order.begin(), order.end(), [&](int x, int y) { return t.lines[size_t(x)] < t.lines[size_t(y)]; });
    std::vector<int> rank(order.size());
    std::vector<double> sorted(order.size());
    for (size_t r = 0; r < order.size(); ++r) {
        rank[size_t(order[r])] = int(r);
        sorted[r] = t.lines[size_t(order[r])];
    }
    t.lines = std::move(sorted);
    for (int& at : t.lineAt)
        at = rank[size_t(at)];
    return t;
}

// Column `c` measured from the texts it keeps under `keep` (`t`: its texts
// as keptTextsOf works them out).
KeptMeasure keptMeasureOf(const FitBasis& b, int c, double keep, const KeptTexts& t)
{
    KeptMeasure k;
    k.keep = keep;
    k.oneLine = b.valueLine.at(c);
    k.wanted = b.captionStep.at(c) >= 0 ? b.captionLine.at(c) : 0;
    std::vector<int> shortTexts;
    if (b.captionStep.at(c) >= 0) {
        shortTexts.resize(size_t(b.steps));
        shortTexts[size_t(b.captionStep.at(c))] += b.captionWeight;
    }
    std::vector<qsizetype> atWidth(t.lines.size(), 0);
    for (size_t i = 0; i < t.partRoom.size(); ++i) {
        if (t.partRoom[i] > keep)
            continue;
        k.need = qMax(k.need, t.partRoom[i]);
        k.oneLine = qMax(k.oneLine, t.lineRoom[i]);
        atWidth[size_t(t.lineAt[i])] += qsizetype(t.rows[i]);
        if (t.step[i] >= 0) {
            k.wanted = qMax(k.wanted, t.line[i]);
            if (shortTexts.empty())
                shortTexts.resize(size_t(b.steps));
            shortTexts[size_t(t.step[i])] += int(t.rows[i]);
        }
    }
    k.shortTexts = QList<int>(shortTexts.begin(), shortTexts.end());
    for (size_t w = 0; w < atWidth.size(); ++w)
        if (atWidth[w] > 0)
            k.textLines.append({t.lines[w], atWidth[w]});
    return k;
}

// The measures made from the texts the columns keep: each column's texts
// worked out once, and its measures at each room tried.
struct KeptMeasures {
    std::vector<KeptTexts> texts;
    std::vector<std::vector<KeptMeasure>> made;
};

// Measured from the texts each column keeps under `keep` (at most as many
// as measured). A column's measure at a room is made once: the tries
// change one column's room at a time.
Measures measuresOf(const FitBasis& b, const QList<double>& keep, KeptMeasures& kept)
{
    Measures m = b.measured;
    kept.texts.resize(size_t(b.n));
    kept.made.resize(size_t(b.n));
    for (int c = 0; c < b.n; ++c) {
        if (keep.at(c) >= b.ordinary.at(c))
            continue;
        std::vector<KeptMeasure>& made = kept.made[size_t(c)];
        auto it = std::find_if(made.begin(), made.end(), [&](const KeptMeasure& k) { return k.keep == keep.at(c); });
        if (it == made.end())
            it = made.insert(made.end(), keptMeasureOf(b, c, keep.at(c), keptTextsOf(b, c, kept.texts[size_t(c)])));
        m.need[c] = it->need;
        m.oneLine[c] = it->oneLine;
        m.wanted[c] = it->wanted;
        m.shortTexts[c] = it->shortTexts;
        m.textLines[c] = it->textLines;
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
    for (int c = 0; c < b.n; ++c) {
        if (!std::isfinite(partLimits.at(c)))
            continue;
        qint64 wider = 0;   // the rows of the texts of wider parts
        for (const TextsOfPart& p : b.widest.of(c)) {
            const double partRoom = roomOf(p.part, b.pad);
            if (partRoom <= partLimits.at(c))
                break;
            leftOutParts[c].append({partRoom, qsizetype(p.widerOrAs - wider)});
            wider = p.widerOrAs;
        }
    }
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
// `smallestScale`: the smallest size's share of the rows' font;
// `linesDecide`: the rows' size is set, and the lines decide which values
// break in their own rows whatever their width (weighEachColumn);
// `eachColumnWeighsOtherwise`: set where a try would be weighed otherwise
// so (where not, the lines deciding take the fit returned); `unwidened`:
// the widths before the last step widened columns whose texts break in
// many rows; `outweighed`: the widths of the try passed over for its lines
// that printed the fewest of them (empty where none was). Moving room from
// column to column starts from those too: either may print fewer lines
// once room has moved than the fit returned.
Fit improvedByLines(const FitBasis& b, LineCount& count, Fit best, const QList<double>& longBeyond,
                    double smallestScale, bool smallest, bool linesDecide, bool* eachColumnWeighsOtherwise = nullptr,
                    QList<double>* unwidened = nullptr, QList<double>* outweighed = nullptr)
{
    const double inf = std::numeric_limits<double>::infinity();
    auto linesOf = [&](const QList<double>& w) { return count.linesOf(w); };
    // Texts in at most one in kRareRowsOf of the list's rows are rare,
    // however many rows that is.
    constexpr qint64 kRareRowsOf = 200;
    // One text far wider than the rest of its column (kRareWider times
    // their room), or a number wider than the rest, in more rows, is rare
    // where the list prints fewer lines with it broken; in up to one in
    // kSharedRowsOf, also where the columns' words would not fit the line
    // with it whole. In more rows a word counts so only where it is rarer
    // than the column's own words (see weighLeftOut).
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
    KeptMeasures keptMeasures;
    // Of the last weighLeftOut: whether the texts left out stand in more
    // rows than a few.
    bool inManyRows = false;
    // Of the last weighLeftOut: whether the texts left out are one text far
    // wider than the rest of its column.
    bool oneFarWider = false;
    // Whether tries whose texts left out many rows show are weighed by
    // what their widths print (the last pass), and whether such a try was
    // passed over before.
    bool heldWholeWeighed = false;
    bool heldWholeLeft = false;
    // Whether a try was weighed otherwise column by column (linesDecide)
    // than as a whole: where none was, the lines deciding take the same
    // tries.
    bool eachColumnDiffers = false;
    // Where the lines decide (the rows' size is set): each column's texts
    // left out are weighed on their own, and how much wider they are than
    // the rest of their column does not count. One value that stands above
    // the rest of its column is weighed by the lines it prints broken in
    // its rows: in up to one row in kSharedRowsOf; a number in any share of
    // the rows; a word in more rows where it shows in at most half as many
    // rows as another text of its column (or no other text does).
    struct Weighed {
        bool rare = true, shared = false, oneFarWider = false;
        bool operator==(const Weighed&) const = default;
    };
    auto weighEachColumn = [&](const Measures& m, const QList<double>& keep, const std::vector<qint64>& columnRows,
                               const std::vector<double>& narrowestOut, qint64 rows) {
        Weighed out;
        bool above = rows * kSharedRowsOf <= qint64(count.rowCount());
        int columnsOut = 0;
        bool weighed = true;
        for (int c = 0; c < b.n; ++c) {
            if (columnRows[size_t(c)] == 0)
                continue;
            ++columnsOut;
            const double kept = qMax(m.need.at(c), b.fixed.at(c));
            const double others = [&] {
                double sum = 0;
                for (int d = 0; d < b.n; ++d)
                    if (d != c)
                        sum += inSmallest(qMax(m.need.at(d), b.fixed.at(d)));
                return sum;
            }();
            const QString* one = nullptr;
            const QString* second = nullptr;
            bool oneText = true;
            bool twoTexts = true;   // at most two
            int fewestOut = std::numeric_limits<int>::max();
            const std::vector<TextsOfPart>& parts = count.partsOf(c);
            for (size_t i = 0; i < parts.size(); ++i) {
                const TextsOfPart& p = parts[i];
                const double partRoom = roomOf(p.part, b.pad);
                if (partRoom > keep.at(c) && partRoom <= longBeyond.at(c) && others + inSmallest(partRoom) <= b.available) {
                    if (!one)
                        one = p.first;
                    if (oneText && (*p.first != *one || !b.widest.oneText(c, i)))
                        oneText = false;
                    if (!b.widest.oneText(c, i))
                        twoTexts = false;
                    else if (*p.first != *one && (!second || *p.first != *second))
                        twoTexts = twoTexts && !second && (second = p.first);
                    fewestOut = qMin(fewestOut, p.fewestLetters);
                }
            }
            // Two texts only beside texts of the column's own.
            twoTexts = twoTexts && (oneText || m.need.at(c) > b.fixed.at(c));
            const bool farWider = narrowestOut[size_t(c)] >= kRareWider * kept;
            const bool standsOut = standsAbove(parts, b.pad, keep.at(c), narrowestOut[size_t(c)], fewestOut);
            if (above)
                above = standsOut;
            const bool number = one && std::any_of(one->cbegin(), one->cend(), [](QChar ch) { return ch.isDigit(); })
                                && std::none_of(one->cbegin(), one->cend(), [](QChar ch) { return ch.isLetter(); });
            bool here = one && oneText;
            if (here && columnRows[size_t(c)] * kSharedRowsOf <= qint64(count.rowCount())) {
                here = standsOut || number;
            } else if (here) {
                here = b.captionWeight > 1 && (number || ([&] {
                    const qint64 commonest = b.widest.commonestBeside(c, *one);
                    return commonest == 0 || 2 * columnRows[size_t(c)] <= commonest;
                }()));
            }
            weighed = weighed && here;
            out.oneFarWider = (columnsOut == 1 || out.oneFarWider) && one && twoTexts && farWider;
        }
        out.rare = above && rows * kRareRowsOf <= qint64(count.rowCount());
        out.shared = columnsOut > 0 && !out.rare && weighed;
        return out;
    };
    auto weighLeftOut = [&](Fit& f, const Measures& m, const QList<double>& keep) {
        inManyRows = false;
        oneFarWider = false;
        // Only outside the smallest size, and where the words fit the
        // line, does it tell anything.
        f.rare = true;
        f.shared = false;
        if (smallest || f.overfull)
            return;
        double kept = 0;
        for (int c = 0; c < b.n; ++c)
            kept += inSmallest(qMax(m.need.at(c), b.fixed.at(c)));
        // The ordinary texts each column leaves out that the smallest size
        // would hold: their rows, and the room of the narrowest of them.
        std::vector<qint64> columnRows(size_t(b.n), 0);
        std::vector<double> narrowestOut(size_t(b.n), std::numeric_limits<double>::infinity());
        std::vector<double> others(size_t(b.n), 0);
        qint64 rows = 0;
        for (int c = 0; c < b.n; ++c) {
            // A column that leaves out no more than its long ones breaks
            // none of its ordinary texts.
            if (!std::isfinite(keep.at(c)) || keep.at(c) >= longBeyond.at(c))
                continue;
            others[size_t(c)] = kept - inSmallest(qMax(m.need.at(c), b.fixed.at(c)));
            qint64 wider = 0;   // the rows of the texts of wider parts
            for (const TextsOfPart& p : count.partsOf(c)) {
                const qint64 partRows = p.widerOrAs - wider;
                wider = p.widerOrAs;
                const double partRoom = roomOf(p.part, b.pad);
                if (partRoom > keep.at(c) && partRoom <= longBeyond.at(c)
                    && others[size_t(c)] + inSmallest(partRoom) <= b.available) {
                    columnRows[size_t(c)] += partRows;
                    narrowestOut[size_t(c)] = qMin(narrowestOut[size_t(c)], partRoom);
                }
            }
            rows += columnRows[size_t(c)];
        }
        // More than a few rows: not rare, whatever the words (unless the
        // fit prints them whole all the same, see evaluate, or they are one
        // value weighed by its lines, below).
        bool above = rows * kSharedRowsOf <= qint64(count.rowCount());
        inManyRows = !above;
        // Whether each column leaves out one text of its own (two columns
        // may leave out one value each); whether each column's texts left
        // out are far wider than the rest of it; whether each is a number
        // (digits, and no letter beside them: "2025/000123456"), which is
        // no word: a little wider than the rest of its column, it is
        // broken in its own rows as a far wider text is.
        bool oneText = true;
        bool twoTexts = true;
        bool farWider = true;
        bool number = true;
        bool widerOrNumber = true;
        // In more rows, on a list of more than one page, a number is broken
        // in its rows where that prints fewer lines; a word only where it
        // shows in at most half as many rows as another text of its column
        // does (or no other text does): otherwise it is one of the column's
        // own words.
        bool exception = true;
        int columnsOut = 0;
        for (int c = 0; c < b.n && (above || inManyRows); ++c) {
            if (columnRows[size_t(c)] == 0)
                continue;
            ++columnsOut;
            const QString* one = nullptr;
            const QString* second = nullptr;
            bool oneHere = true;
            bool twoHere = true;   // at most two texts
            int fewestOut = std::numeric_limits<int>::max();
            const std::vector<TextsOfPart>& parts = count.partsOf(c);
            for (size_t i = 0; i < parts.size(); ++i) {
                const TextsOfPart& p = parts[i];
                const double partRoom = roomOf(p.part, b.pad);
                if (partRoom > keep.at(c) && partRoom <= longBeyond.at(c)
                    && others[size_t(c)] + inSmallest(partRoom) <= b.available) {
                    if (!one)
                        one = p.first;
                    if (oneHere && (*p.first != *one || !b.widest.oneText(c, i)))
                        oneHere = false;
                    if (!b.widest.oneText(c, i))
                        twoHere = false;
                    else if (*p.first != *one && (!second || *p.first != *second))
                        twoHere = twoHere && !second && (second = p.first);
                    fewestOut = qMin(fewestOut, p.fewestLetters);
                }
            }
            // Two texts only beside texts of the column's own.
            twoHere = twoHere && (oneHere || m.need.at(c) > b.fixed.at(c));
            oneHere = oneHere && one;
            const bool wider = narrowestOut[size_t(c)] >= kRareWider * qMax(m.need.at(c), b.fixed.at(c));
            const bool numberHere = one && std::any_of(one->cbegin(), one->cend(), [](QChar ch) { return ch.isDigit(); })
                                    && std::none_of(one->cbegin(), one->cend(), [](QChar ch) { return ch.isLetter(); });
            oneText = oneText && oneHere;
            twoTexts = twoTexts && one && twoHere;
            farWider = farWider && wider;
            number = number && numberHere;
            widerOrNumber = widerOrNumber && (wider || numberHere);
            if (inManyRows) {
                bool here = false;
                if (b.captionWeight > 1 && oneHere) {
                    if (numberHere) {
                        here = true;
                    } else if (wider) {
                        const qint64 commonest = b.widest.commonestBeside(c, *one);
                        here = commonest == 0 || 2 * columnRows[size_t(c)] <= commonest;
                    }
                }
                exception = exception && here;
            }
            if (!inManyRows)
                above = standsAbove(count.partsOf(c), b.pad, keep.at(c), narrowestOut[size_t(c)], fewestOut);
        }
        if (columnsOut == 0)
            oneText = twoTexts = farWider = number = widerOrNumber = false;
        // One text far wider than the rest of its column, or two beside the
        // column's own, in each column out: weighed held whole too
        // (evaluateOrHeld).
        oneFarWider = twoTexts && farWider;
        f.rare = above && rows * kRareRowsOf <= qint64(count.rowCount());
        f.shared = (above || inManyRows || number) && !f.rare && oneText && widerOrNumber && exception;
        const Weighed each = weighEachColumn(m, keep, columnRows, narrowestOut, rows);
        if (linesDecide) {
            f.rare = each.rare;
            f.shared = each.shared;
            oneFarWider = each.oneFarWider;
        } else if (!(each == Weighed{f.rare, f.shared, oneFarWider})) {
            eachColumnDiffers = true;
        }
    };
    // The ordinary texts a try leaves out of column `c`'s measure (those
    // weighLeftOut weighs): each widest part's room, widest first, to
    // `yield` until it returns false.
    auto forLeftOut = [&](const QList<double>& keep, const std::function<bool(int, double)>& yield) {
        for (int c = 0; c < b.n; ++c) {
            if (!std::isfinite(keep.at(c)) || keep.at(c) >= longBeyond.at(c))
                continue;
            for (const TextsOfPart& p : count.partsOf(c)) {
                const double partRoom = roomOf(p.part, b.pad);
                if (partRoom <= keep.at(c))
                    break;
                if (partRoom <= longBeyond.at(c) && !yield(c, partRoom))
                    return;
            }
        }
    };
    // Whether the line could hold the texts left out whole beside the other
    // columns' words.
    auto leftOutMayFit = [&](const Measures& m, const QList<double>& keep) {
        double needed = 0;
        for (int c = 0; c < b.n; ++c)
            needed += qMax(m.need.at(c), b.fixed.at(c));
        bool fits = true;
        forLeftOut(keep, [&](int c, double partRoom) {
            fits = needed - qMax(m.need.at(c), b.fixed.at(c)) + partRoom <= b.available;
            return fits;
        });
        return fits;
    };
    // Whether the columns' widths `w` print every text left out whole.
    auto leftOutWhole = [&](const QList<double>& w, const QList<double>& keep) {
        bool whole = true;
        forLeftOut(keep, [&](int c, double partRoom) {
            whole = partRoom <= w.at(c) + 0.01;
            return whole;
        });
        return whole;
    };
    // The fit at `keep`, its lines counted unless it cannot print fewer
    // than `than` (then as many as can be).
    // Outside the smallest size a fit that breaks words is never taken in
    // the end (the rows are set smaller): its lines tell nothing.
    auto evaluateTry = [&](const QList<double>& keep, const Fit* than) {
        const Measures m = measuresOf(b, keep, keptMeasures);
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
        // Whether a fit breaks ordinary words its measures and the texts it
        // leaves out tell before it is laid out; outside the smallest size
        // such a fit is never taken, so it is not laid out.
        Fit f;
        f.widths = b.templateWidths;
        f.lines = std::numeric_limits<qint64>::max();
        if (!smallest)
            weighLeftOut(f, m, keep);
        // Words above their column that many rows share: counted, and rare
        // where they print fewer lines broken than kept whole, or, in up to
        // one row in kSharedRowsOf, where kept whole the columns' words
        // would not fit the line beside them (in more rows the rows are set
        // smaller, and the lines weighed in that size).
        const bool shared = !smallest && f.shared && than && (!breaksWords(*than) || (than->overfull && !inManyRows));
        // Texts left out of the measure that the laid-out columns print
        // whole all the same break nothing, in however many rows: a try
        // that leaves out one text far wider than the rest of its column,
        // which many rows show, is laid out to tell, where
        // the line could hold them, and weighed by its lines against a fit
        // that breaks no words, once the other tries have had their turn
        // (heldWholeWeighed). On one page the lines change no page.
        const bool wholeMayTell = !smallest && b.captionWeight > 1 && breaksWords(f) && !shared && inManyRows && oneFarWider
                                  && than && !breaksWords(*than) && leftOutMayFit(m, keep);
        heldWholeLeft = heldWholeLeft || (wholeMayTell && !heldWholeWeighed);
        const bool mayHoldWhole = wholeMayTell && heldWholeWeighed;
        // The last pass weighs only such tries: the others were weighed.
        if (heldWholeWeighed && !mayHoldWhole) {
            f.rare = false;
            f.lines = std::numeric_limits<qint64>::max();
            return f;
        }
        if (!smallest && breaksWords(f) && !shared && !mayHoldWhole)
            return f;
        Fit laid = firstFit(b, m, keep);
        if (smallest || laid.overfull) {
            f = std::move(laid);
            weighLeftOut(f, m, keep);
            f.lines = std::numeric_limits<qint64>::max();
            if (!smallest)
                return f;
        } else {
            f.widths = std::move(laid.widths);
        }
        if (mayHoldWhole) {
            if (!leftOutWhole(f.widths, keep))
                return f;
            f.rare = true;
            f.shared = false;
            f.heldWhole = true;
        }
        if (shared) {
            if (count.fewestLines(f.widths) < than->lines)
                f.lines = linesOf(f.widths);
            f.rare = sharedBreakIsRare(f, *than);
        } else if (!than || (breaksWords(f) != breaksWords(*than) && !smallest) || count.fewestLines(f.widths) < than->lines) {
            f.lines = linesOf(f.widths);
        }
        return f;
    };
    // The room `lack` that widened columns took, given back by the others
    // a share at a time, each share from the column that prints the fewest
    // lines without it, never below its words. Empty where they cannot.
    auto roomTakenFromOthers = [&](QList<double> w, const std::vector<bool>& widened, double lack, const Measures& m) {
        constexpr int kShares = 4;
        const double share = qMax(kWidthStep, lack / kShares);
        while (lack > 0.001) {
            const double step = qMin(share, lack);
            int from = -1;
            double taken = 0;
            qint64 fewest = std::numeric_limits<qint64>::max();
            for (int d = 0; d < b.n; ++d) {
                if (widened[size_t(d)])
                    continue;
                const double give = qMin(step, w.at(d) - qMax(m.need.at(d), b.fixed.at(d)));
                if (give <= 0.001)
                    continue;
                QList<double> t = w;
                t[d] -= give;
                const qint64 lines = linesOf(t);
                if (lines < fewest || (lines == fewest && give > taken)) {
                    fewest = lines;
                    from = d;
                    taken = give;
                }
            }
            if (from < 0) {
                w.clear();
                break;
            }
            w[from] -= taken;
            lack -= taken;
        }
        return w;
    };
    // The widths `w` of a try with the texts it leaves out printed whole:
    // their column as wide as the widest of them, the room taken from the
    // other columns. Empty where the line cannot hold it.
    auto heldWholeAt = [&](QList<double> w, const Measures& m, const QList<double>& keep) {
        double lack = 0;
        std::vector<bool> widened(size_t(b.n), false);
        forLeftOut(keep, [&](int c, double partRoom) {
            if (partRoom > w.at(c)) {
                lack += partRoom - w.at(c);
                w[c] = partRoom;
                widened[size_t(c)] = true;
            }
            return true;
        });
        return roomTakenFromOthers(std::move(w), widened, lack, m);
    };
    // A try that leaves out one text far wider than the rest of its column,
    // which many rows show, weighed by its lines with that text printed
    // whole as well: at the try's widths with its column widened to hold it
    // (heldWholeAt). The fit that prints fewer lines is the try's.
    auto evaluateOrHeld = [&](const QList<double>& keep, const Fit* than) {
        Fit f = evaluateTry(keep, than);
        if (smallest || f.overfull || b.captionWeight <= 1 || !inManyRows || !oneFarWider || !than || breaksWords(*than))
            return f;
        const Measures m = measuresOf(b, keep, keptMeasures);
        if (!leftOutMayFit(m, keep))
            return f;
        const bool laid = f.lines != std::numeric_limits<qint64>::max() && !breaksWords(f);
        const Fit from = laid ? f : firstFit(b, m, keep);
        if (from.overfull)
            return f;
        QList<double> w = heldWholeAt(from.widths, m, keep);
        const qint64 bound = qMin(than->lines, f.lines);
        if (w.isEmpty())
            return f;
        const qint64 lines = linesOf(w);
        if (lines >= bound)
            return f;
        Fit h;
        h.widths = std::move(w);
        h.lines = lines;
        h.heldWhole = true;
        return h;
    };
    // Of the tries whose texts left out many rows share, weighed by their
    // lines and passed over, the one that prints the fewest lines: its
    // widths may print fewer once room has moved (see outweighed).
    qint64 outweighedLines = std::numeric_limits<qint64>::max();
    auto evaluate = [&](const QList<double>& keep, const Fit* than) {
        Fit f = evaluateOrHeld(keep, than);
        if (outweighed && f.shared && !f.rare && !f.overfull && f.lines < outweighedLines) {
            outweighedLines = f.lines;
            *outweighed = f.widths;
        }
        return f;
    };
    // On a tie in lines, a try stands where the texts it leaves out are far
    // wider than the rest of their column (kRareWider times their room) and
    // printed whole all the same: the fit breaks nothing the fit before did
    // not, and the columns get the widths they have without those texts.
    // A text that fits its column once it is wide enough does not set the
    // others' room on the way. So too for a try laid out in the last pass
    // for texts many rows show: held whole at its own widths, it stands on
    // a tie as it would in a few rows.
    auto standsOnTie = [&](Fit& f, const QList<double>& trial, const QList<double>& from) {
        if (smallest || f.overfull || breaksWords(best) || !(f.rare || f.shared))
            return false;
        const Measures m = measuresOf(b, trial, keptMeasures);
        bool any = false;
        for (int c = 0; c < b.n; ++c) {
            if (trial.at(c) >= from.at(c))
                continue;
            const double kept = qMax(m.need.at(c), b.fixed.at(c));
            for (const TextsOfPart& p : count.partsOf(c)) {
                const double partRoom = roomOf(p.part, b.pad);
                if (partRoom <= trial.at(c))
                    break;
                if (partRoom > from.at(c))
                    continue;
                if (partRoom > f.widths.at(c) + 0.01 || partRoom < kRareWider * kept)
                    return false;
                any = true;
            }
        }
        if (!any)
            return false;
        if (f.lines == std::numeric_limits<qint64>::max()) {
            if (count.fewestLines(f.widths) > best.lines)
                return false;
            f.lines = linesOf(f.widths);
        }
        if (f.lines != best.lines)
            return false;
        // Printed whole, the texts left out break nothing.
        f.rare = true;
        f.shared = false;
        return true;
    };
    // The room of column `c`'s widest parts within `limit`, widest first,
    // and last what never wraps in it (its caption's words, numbers).
    auto partRoomsOf = [&](int c, double limit) {
        std::vector<double> partRooms;
        for (const TextsOfPart& part : count.partsOf(c)) {
            const double partRoom = roomOf(part.part, b.pad);
            if (partRoom > b.fixed.at(c) && partRoom <= limit)
                partRooms.push_back(partRoom);
        }
        if (partRooms.empty())
            return partRooms;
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
        if (!wraps) {
            if (eachColumnWeighsOtherwise)
                *eachColumnWeighsOtherwise = false;
            return best;
        }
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
    // rows print fewer lines so. On a tie the widths stay, unless the try
    // only leaves out texts far wider than the rest that it prints whole
    // all the same (standsOnTie).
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
    // Two passes over the columns while a try is taken; then, where a try
    // left out texts many rows show, one more that weighs what its widths
    // print.
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 2) {
            if (!heldWholeLeft)
                break;
            heldWholeWeighed = true;
        }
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
                    if (better(f, best) || standsOnTie(f, trial, keep)) {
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
        if (!changed && pass == 0)
            pass = 1;
    }
    // Texts broken inside in more than a few rows: their column widened to
    // print the widest of them in fewer lines, the room taken from the
    // other columns where they print fewest lines without it, where the
    // list then prints fewer lines.
    if (!best.overfull && (smallest || !breaksWords(best)) && b.captionWeight > 1) {
        if (unwidened)
            *unwidened = best.widths;
        const Measures m = measuresOf(b, keep, keptMeasures);
        for (int c = 0; c < b.n; ++c) {
            const std::vector<TextsOfPart>& parts = count.partsOf(c);
            if (parts.empty())
                continue;
            const double width = best.widths.at(c);
            qint64 brokenRows = 0;
            for (const TextsOfPart& p : parts) {
                if (roomOf(p.part, b.pad) <= width + 0.01)
                    break;
                brokenRows = p.widerOrAs;
            }
            if (brokenRows * kSharedRowsOf <= qint64(count.rowCount()) || width <= b.pad)
                continue;
            const double widest = roomOf(parts.front().part, b.pad) - b.pad;
            const int lines = qCeil(widest / (width - b.pad) - 0.001);
            // The room the other columns could give, beyond their words: the
            // fewest lines the widest text could take. From there a few
            // widths, a step apart at least, each from the widths before.
            double spare = 0;
            for (int d = 0; d < b.n; ++d)
                if (d != c)
                    spare += qMax(0.0, best.widths.at(d) - qMax(m.need.at(d), b.fixed.at(d)));
            const int fewest = qMax(1, qCeil(widest / (width + spare - b.pad) - 0.001));
            const QList<double> from = best.widths;
            constexpr int kMostWidths = 8;
            int tried = 0;
            double last = inf;
            for (int k = fewest; k < lines && tried < kMostWidths; ++k) {
                const double target = qMin(widest / k + b.pad, width + spare);
                if (target <= width + kWidthStep)
                    break;
                if (target > last - kWidthStep)
                    continue;
                last = target;
                ++tried;
                QList<double> w = from;
                std::vector<bool> widened(size_t(b.n), false);
                widened[size_t(c)] = true;
                w[c] = target;
                w = roomTakenFromOthers(std::move(w), widened, target - width, m);
                if (w.isEmpty())
                    continue;
                if (best.lines == std::numeric_limits<qint64>::max())
                    best.lines = linesOf(best.widths);
                if (count.fewestLines(w) >= best.lines)
                    continue;
                const qint64 fewer = linesOf(w);
                if (fewer < best.lines) {
                    best.widths = std::move(w);
                    best.lines = fewer;
                }
            }
        }
    }
    if (eachColumnWeighsOtherwise)
        *eachColumnWeighsOtherwise = eachColumnDiffers;
    return best;
}

// The most steps of kWidthStep a move of room from one column to another
// takes at once.
constexpr int kFarthestMove = 8;

// The template's widths scaled over `room`, none below its floor; empty
// where the floors take more than the room.
QList<double> sharedAsTemplate(const QList<double>& templateWidths, const QList<double>& floor, const std::vector<bool>& moves,
                               double room)
{
    const int n = int(floor.size());
    QList<double> out(n, 0.0);
    std::vector<bool> atFloor(size_t(n), false);
    for (;;) {
        double left = room, weight = 0;
        for (int c = 0; c < n; ++c) {
            if (!moves[size_t(c)])
                continue;
            if (atFloor[size_t(c)])
                left -= floor.at(c);
            else
                weight += templateWidths.at(c);
        }
        if (left < -0.01 || (weight <= 0 && left > 0.01))
            return {};
        bool below = false;
        for (int c = 0; c < n; ++c) {
            if (!moves[size_t(c)])
                continue;
            out[c] = atFloor[size_t(c)] ? floor.at(c) : left * templateWidths.at(c) / weight;
            if (!atFloor[size_t(c)] && out.at(c) < floor.at(c)) {
                atFloor[size_t(c)] = true;
                below = true;
            }
        }
        if (!below)
            return out;
    }
}

// Room moved from one column to another where the list then prints fewer
// lines, from the widths given and again from the template's. The texts a
// column breaks inside a word are left out of the count (they break at any
// width near it): the moves are those of the list without them. No column
// is narrowed below its words or below a text it prints whole, nor so far
// that its caption takes more lines than the tallest; widths at which the
// lines in all, those texts counted, would be more than before are not
// taken.
void polishByLines(QList<double>& widths, LineCount& count, const QList<double>& need, const QList<double>& fixed,
                   const QList<double>& templateWidths, double pad, TextMeasure& captionFont, const QStringList& captions)
{
    // The captions' lines: the tallest caption sets the height of the
    // captions' line on every page, which the rows' lines do not show.
    auto captionLinesAt = [&](int c, double width) {
        return captions.value(c).isEmpty() ? 0 : captionFont.printed(captions.at(c), width - 2 * kCellInset).lines;
    };
    int captionLines = 0;
    for (int c = 0; c < int(widths.size()); ++c)
        captionLines = qMax(captionLines, captionLinesAt(c, widths.at(c)));
    const int n = int(widths.size());
    std::vector<bool> frozen(size_t(n), false);
    QList<double> floor(n);
    QList<double> beyond(n, std::numeric_limits<double>::infinity());
    for (int c = 0; c < n; ++c) {
        // A need wider than the column is a word it breaks already: the
        // widest part it prints whole holds it.
        floor[c] = qMax(need.at(c) <= widths.at(c) + 0.01 ? need.at(c) : 0.0, fixed.at(c));
        // A column that prints none of its texts' widest parts whole keeps
        // its width.
        frozen[size_t(c)] = !count.partsOf(c).empty();
        for (const TextsOfPart& p : count.partsOf(c)) {
            if (roomOf(p.part, pad) <= widths.at(c) + 0.01) {
                floor[c] = qMax(floor.at(c), roomOf(p.part, pad));
                frozen[size_t(c)] = false;
                break;
            }
            beyond[c] = std::nextafter(p.part, -std::numeric_limits<double>::infinity());
        }
    }
    // From `w`, the move that saves the most lines as long as one saves
    // any: first in steps of 8, 4, 2 and 1 kWidthStep, then of every size
    // up to kFarthestMove steps (where a column's lines drop, a frequent
    // text fitting one line less, may lie between two of the halved
    // steps). Returns the lines at the widths reached.
    struct Reached {
        QList<double> widths;
        qint64 lines = 0;
    };
    auto descend = [&](QList<double>& w, Reached* halved) {
        LineCount::RowsAt at;
        count.countRows(at, w, beyond);
        qint64 lines = at.lines;
        // Sizes of a move in the order they are counted: each between two
        // counted before where it can, so that a text laid out alike at
        // both is not laid out again (LineCount::linesBetween).
        static constexpr std::array<int, 8> kSizes{8, 4, 2, 6, 1, 3, 5, 7};
        static_assert(kFarthestMove == 8);
        auto moveOnce = [&](int onlySize) {
            qint64 fewest = lines;
            int bestFrom = -1, bestTo = -1, bestSize = 0;
            for (int to = 0; to < n; ++to) {
                if (frozen[size_t(to)])
                    continue;
                for (int size : kSizes) {
                    if (onlySize > 0 && size != onlySize)
                        continue;
                    const double step = size * kWidthStep;
                    // Narrowing a column prints no fewer lines: where
                    // widening this one alone prints no fewer, no move to
                    // it does.
                    if (count.linesMoved(at, -1, 0, to, w.at(to) + step) >= lines)
                        continue;
                    for (int from = 0; from < n; ++from) {
                        if (from == to || frozen[size_t(from)] || w.at(from) - step < floor.at(from) - 0.001)
                            continue;
                        if (captionLinesAt(from, w.at(from) - step) > captionLines)
                            continue;
                        // The texts left out take no more lines for it.
                        if (std::isfinite(beyond.at(from))
                            && count.leftOutLines(at, from, w.at(from) - step) > count.leftOutLines(at, from, w.at(from)))
                            continue;
                        const qint64 l = count.linesMoved(at, from, w.at(from) - step, to, w.at(to) + step);
                        // Of two moves that save as many, the smaller.
                        if (l < fewest || (l == fewest && bestTo == to && size < bestSize)) {
                            fewest = l;
                            bestFrom = from;
                            bestTo = to;
                            bestSize = size;
                        }
                    }
                }
            }
            if (bestFrom < 0)
                return false;
            const double bestStep = bestSize * kWidthStep;
            count.move(at, bestFrom, w.at(bestFrom) - bestStep, bestTo, w.at(bestTo) + bestStep);
            w[bestFrom] -= bestStep;
            w[bestTo] += bestStep;
            lines = fewest;
            return true;
        };
        for (int size = 8; size >= 1; size /= 2)
            while (moveOnce(size)) {
            }
        if (halved)
            *halved = {w, lines};
        while (moveOnce(0)) {
        }
        return lines;
    };
    const bool leftOut = std::any_of(beyond.cbegin(), beyond.cend(), [](double b) { return std::isfinite(b); });
    const QList<double> start = widths;
    // The widths reached, with the lines counted without the texts left
    // out: from the widths given, with the halved steps alone and then
    // with moves of every size.
    std::vector<Reached> reached(2);
    reached[1].widths = widths;
    reached[1].lines = descend(reached[1].widths, &reached[0]);
    // Again from the template's widths over the same room: the widths
    // given follow the rows' texts, and two lists that differ in a few
    // rows may start far apart and stop at different widths; the
    // template's are the same for both. A column whose caption would be
    // taller there keeps its width.
    double room = 0;
    std::vector<bool> moves(size_t(n), false);
    for (int c = 0; c < n; ++c)
        if (!frozen[size_t(c)]) {
            room += widths.at(c);
            moves[size_t(c)] = true;
        }
    for (;;) {
        QList<double> other = sharedAsTemplate(templateWidths, floor, moves, room);
        if (other.isEmpty())
            break;
        bool taller = false;
        for (int c = 0; c < n; ++c) {
            if (!moves[size_t(c)]) {
                other[c] = start.at(c);
            } else if (captionLinesAt(c, other.at(c)) > captionLines) {
                moves[size_t(c)] = false;
                room -= start.at(c);
                taller = true;
            }
        }
        if (taller)
            continue;
        if (other != start) {
            reached.push_back({other, 0});
            reached.back().lines = descend(reached.back().widths, nullptr);
        }
        break;
    }
    // The fewest lines. Where texts are left out, the moves are those of
    // the list without them, but the widths reached are weighed by the
    // lines in all, those texts counted (where two print as many, the
    // fewer without them); the widths given are among them.
    if (!leftOut) {
        widths = reached[1].widths;
        if (reached.size() > 2 && reached[2].lines < reached[1].lines)
            widths = reached[2].widths;
        return;
    }
    reached.push_back({start, 0});
    qint64 fewestInAll = std::numeric_limits<qint64>::max(), fewest = 0;
    for (const Reached& r : reached) {
        const qint64 inAll = count.linesOf(r.widths);
        if (inAll < fewestInAll || (inAll == fewestInAll && r.lines < fewest)) {
            fewestInAll = inAll;
            fewest = r.lines;
            widths = r.widths;
        }
    }
}

} // namespace

// The columns' widths, in five steps:
// 1. measure (measureColumns): each column's distinct texts, once each,
//    with the rows that show them, walked on a few threads for a long
//    list; and again without a column's rare far wider texts, the words
//    many rows share kept;
// 2. the first fit: the columns as measured fitted to the line (firstFit);
// 3. the lines it prints (LineCount);
// 4. improved by the lines: each column's widest texts left out of its
//    measure where the list then prints fewer lines (improvedByLines),
//    a fit that breaks ordinary words being taken only in the smallest size;
// 5. room moved from column to column where the list then prints fewer
//    lines, no caption taller for it, from each fit found, from the fit
//    measured without the long texts and from the template's widths
//    (polishByLines); the widths that print the fewest lines are taken,
//    on a tie those of the list without its long texts where they print
//    them whole.
QList<double> ReportDocument::computeColumnWidths(bool* overfull, bool smallest) const
{
    QList<double> widths;
    for (const Column& c : m_tpl.columns)
        widths.append(mm(c.widthMm));
    const int n = int(widths.size());
    if (n == 0)
        return widths;
    m_printedWidths.clear();
    m_printedTexts.resize(size_t(n));
    const ColumnSource source = columnSource();
    const ColumnMeasures cm = measureColumns(source);
    const Measures measured{cm.need, cm.oneLine, cm.wanted, cm.shortTexts, cm.textLines};
    WidestParts widest(cm.entries, source.table, source.fields);
    const FitBasis basis{n, source.available, source.pad, source.shortLine, source.steps, source.captionWeight, widths,
                         cm.fixed, cm.valueLine, cm.captionLine, cm.captionStep, cm.entries, cm.ordinary, measured, widest,
                         [this, &cm](QList<double>& w, const Measures& m, const QList<QList<int>>& texts,
                                     const QList<double>& partLimits) {
                             giveUnusedRoom(w, m.need, cm.fixed, m.wanted, m.oneLine, texts, partLimits);
                         }};
    // The first fit: every text looked at for its column's room.
    Fit best = firstFit(basis, measured, QList<double>(n, std::numeric_limits<double>::infinity()));
    // Only where a column has texts whose words may break can another fit
    // print fewer lines.
    if (std::all_of(cm.entries.cbegin(), cm.entries.cend(), [](const std::vector<ColumnText>& e) { return e.empty(); })) {
        if (overfull)
            *overfull = best.overfull;
        return best.widths;
    }
    LineCount count(source.rowFont, cm.entries, widest, cm.rowEntry, source.table.size(), cm.captionLine, source.captionWeight);
    // The room a text's widest part takes in the smallest size.
    const double smallestScale = double(fontOf(kSmallestPoints, false).pixelSize()) / qMax(1, m_font.pixelSize());
    const Fit first = best;
    bool weighsOtherwise = false;
    QList<double> unwidened, outweighed;
    Fit improved = improvedByLines(basis, count, std::move(best), cm.longBeyond, smallestScale, smallest, false, &weighsOtherwise,
                                   &unwidened, &outweighed);
    if (overfull)
        *overfull = breaksWords(improved);
    // The rows' size is the largest at which the columns' words fit beside
    // each other; in it the lines decide which values break in their own
    // rows, whether they are far wider than the rest of their column or not.
    // Each fit found is a start for the moves of room: the one that prints
    // fewer lines before them need not after them. The widths taken are
    // those that print the fewest lines in the end (on a tie the first).
    std::vector<QList<double>> starts{improved.widths};
    auto addStart = [&starts](const QList<double>& w) {
        if (!w.isEmpty() && std::find(starts.cbegin(), starts.cend(), w) == starts.cend())
            starts.push_back(w);
    };
    addStart(unwidened);
    addStart(outweighed);
    if (weighsOtherwise && !smallest && !breaksWords(improved) && source.captionWeight > 1) {
        QList<double> decidedUnwidened;
        Fit decided = improvedByLines(basis, count, first, cm.longBeyond, smallestScale, smallest, true, nullptr, &decidedUnwidened);
        if (!breaksWords(decided) && decided.widths != improved.widths) {
            const qint64 lines = count.linesOf(improved.widths);
            if ((decided.lines == std::numeric_limits<qint64>::max() ? count.linesOf(decided.widths) : decided.lines) < lines) {
                starts.erase(std::remove(starts.begin(), starts.end(), decided.widths), starts.end());
                starts.insert(starts.begin(), decided.widths);
            } else {
                addStart(decided.widths);
            }
            addStart(decidedUnwidened);
        }
    }
    improved.widths = starts.front();
    if (!smallest && !improved.overfull && source.captionWeight > 1) {
        // The columns fitted as measured without their long texts: the
        // widths of the list without them. Where they print those texts
        // whole all the same, they are taken on a tie in lines.
        QList<double> withoutLong;
        if (!breaksWords(improved)
            && std::any_of(cm.longBeyond.cbegin(), cm.longBeyond.cend(), [](double l) { return std::isfinite(l); })) {
            QList<double> keep(n);
            for (int c = 0; c < n; ++c)
                keep[c] = qMin(cm.ordinary.at(c), cm.longBeyond.at(c));
            KeptMeasures kept;
            const Fit without = firstFit(basis, measuresOf(basis, keep, kept), keep);
            if (!without.overfull && std::find(starts.cbegin(), starts.cend(), without.widths) == starts.cend()) {
                starts.push_back(without.widths);
                withoutLong = without.widths;
            }
        }
        auto longWhole = [&](const QList<double>& w) {
            for (int c = 0; c < n; ++c)
                for (const TextsOfPart& p : count.partsOf(c)) {
                    const double partRoom = roomOf(p.part, source.pad);
                    if (partRoom <= cm.longBeyond.at(c))
                        break;
                    if (partRoom > w.at(c) + 0.01)
                        return false;
                }
            return true;
        };
        // Each start's widths once room has moved, with their lines; in the
        // order they are taken.
        struct Polished {
            QList<double> widths;
            qint64 lines = 0;
            bool withoutLong = false;
        };
        std::vector<Polished> polished;
        for (QList<double>& w : starts) {
            const bool withoutLongTexts = !withoutLong.isEmpty() && w == withoutLong;
            polishByLines(w, count, cm.need, cm.fixed, basis.templateWidths, source.pad, source.captionFont, source.captions);
            polished.push_back({w, count.linesOf(w), withoutLongTexts});
        }
        std::stable_sort(polished.begin(), polished.end(), [&](const Polished& a, const Polished& b) {
            if (a.lines != b.lines)
                return a.lines < b.lines;
            return a.withoutLong && longWhole(a.widths) && !(b.withoutLong && longWhole(b.widths));
        });
        // A word of a column's own (no long one, no number) that more than
        // a rare few rows show, broken at widths where another start's
        // print it whole: those widths are taken only where they save more
        // than a page. A page or none is not worth the word read broken
        // wherever it shows.
        constexpr qint64 kRareRowsOf = 200;   // as improvedByLines counts a rare few rows
        const qint64 pageLines = qMax<qint64>(1, qint64(source.table.size()) / qMax(1, source.captionWeight));
        auto breaksOwnWord = [&](const QList<double>& w, const QList<double>& whole) {
            for (int c = 0; c < n; ++c)
                for (const TextsOfPart& p : count.partsOf(c)) {
                    // Broken: wider than the cell by its characters'
                    // advances (roomOf allows for more).
                    if (p.part <= w.at(c) - 2 * kCellInset)
                        break;
                    const double partRoom = roomOf(p.part, source.pad);
                    if (partRoom > whole.at(c) + 0.01 || partRoom > cm.longBeyond.at(c)
                        || p.rows * kRareRowsOf <= qint64(source.table.size()))
                        continue;
                    const QString& text = *p.first;
                    const bool number = std::any_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.isDigit(); })
                                        && std::none_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.isLetter(); });
                    if (!number)
                        return true;
                }
            return false;
        };
        const Polished* taken = &polished.front();
        for (const Polished& p : polished) {
            const bool outdone = std::any_of(polished.cbegin(), polished.cend(), [&](const Polished& other) {
                return &other != &p && other.lines < p.lines + 2 * pageLines && breaksOwnWord(p.widths, other.widths);
            });
            if (!outdone) {
                taken = &p;
                break;
            }
        }
        improved.widths = taken->widths;
    }
    return improved.widths;
}

ColumnSource ReportDocument::columnSource() const
{
    const double available = m_page.width() - 2 * mm(kMarginMm);
    // A short text's line: at most a share of the line.
    const double shortLine = available * kShortTextShare;
    // A caption is printed on every page: on one line it counts as much as
    // a text in every page's rows.
    const double rowsPerPage = qMax(1.0, (m_page.height() - 2 * mm(kMarginMm) - mm(25)) / (m_fontMetrics->lineHeight + mm(0.8)));
    const int captionWeight = qMax(1, qCeil(double(m_rows.rows.size()) / rowsPerPage));
    // A text's room: a little more than the characters' advances (kerning
    // and rounding), and the gap between two columns' texts.
    const double pad = 2 * kCellInset + 3;
    ColumnSource source{m_rows.rows, m_columnIndex, {}, {}, {}, *m_fontMetrics, *m_boldMetrics, available, pad, shortLine,
                        qCeil(shortLine / kWidthStep) + 1, captionWeight};
    for (const Column& c : m_tpl.columns) {
        source.formats.append(c.format);
        source.captions.append(c.caption);
    }
    for (const Line& line : m_lines)
        if (line.kind == Line::Total)
            source.totals.append(line.cells);
    return source;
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

// A column of many texts keeps its width: telling its widest line would
// read each of them again (a list of many thousand rows), and lay out each
// that wraps.
constexpr qsizetype kMostPrintedTexts = 10000;

ReportDocument::PrintedTexts& ReportDocument::printedTextsOf(int c) const
{
    PrintedTexts& out = m_printedTexts[size_t(c)];
    TextMeasure& m = *m_fontMetrics;
    if (!out.read) {
        out.read = true;
        const int at = m_columnIndex.at(c);
        const QString& format = m_tpl.columns.at(c).format;
        for (const QVariant* v : distinctTexts(m_rows.rows, at, 0, kMostPrintedTexts, &out.tooMany)) {
            const QString& text = *static_cast<const QString*>(v->constData());
            out.texts.push_back(PrintedText{format.isEmpty() ? text : FormatValue(*v, format)});
        }
    } else if (out.measuredIn == m.font) {
        return out;
    }
    out.measuredIn = m.font;
    m.prepareLatin();
    for (PrintedText& t : out.texts) {
        const QString& shown = t.shown;
        t.part = -1;   // measured where a limit asks for it
        t.rough = 0;
        t.breaks = false;
        // The common characters' advances from their table.
        for (const QChar ch : shown) {
            if (ch == QLatin1Char('\n')) {
                t.breaks = true;
                break;
            }
            t.rough += ch.unicode() < 256 ? m.latin[ch.unicode()] : m.advance(ch);
        }
        if (!t.breaks && !shown.isEmpty())
            t.rough += m.overhang(shown.back());
    }
    return out;
}

double ReportDocument::printedWidthOnce(int c, double width, double least, double enough, double partLimit) const
{
    const double cell = width - 2 * kCellInset;
    // The room of a text's widest printed line, as the painter prints it:
    // its width and the ink of its last character.
    double printed = qMax(least, m_boldMetrics->widestLineRoom(m_tpl.columns.at(c).caption, cell));
    if (m_columnIndex.at(c) < 0)
        return printed;
    constexpr qsizetype kMostLaidOut = 300;
    QSet<QString> laidOut;
    TextMeasure& m = *m_fontMetrics;
    PrintedTexts& texts = printedTextsOf(c);
    for (PrintedText& t : texts.texts) {
        // A text broken inside its widest part fills its cell whatever the
        // width: it tells nothing of the room the column's other texts use.
        if (std::isfinite(partLimit)) {
            if (t.part < 0)
                t.part = m.roomOf(t.shown).part;
            if (t.part * 1.02 + 2 * kCellInset + 3 > partLimit)
                continue;
        }
        // A line clearly narrower than the cell by its characters' advances
        // (which no shaped line exceeds) and the ink of its last one.
        if (!t.breaks && t.rough <= cell * 0.95) {
            printed = qMax(printed, t.rough);
        } else if (!laidOut.contains(t.shown)) {
            if (laidOut.size() >= kMostLaidOut)
                return -1;
            laidOut.insert(t.shown);
            printed = qMax(printed, m.widestLineRoom(t.shown, cell));
        }
        if (printed >= enough)
            return printed;
    }
    return texts.tooMany ? -1 : printed;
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

