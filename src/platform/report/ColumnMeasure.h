#pragma once
// The measuring step of a list's column fit: each column's caption, its
// rows' distinct texts (each measured once, with the rows that show it),
// its numbers' extremes, its other values and its totals; measured again
// without a column's rare far wider texts.

#include "platform/report/ColumnLines.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace report {

class RowTable;
struct TextMeasure;

// What the columns are measured from: the rows, where each column's values
// lie in them, how they are shown, and the line they are fitted to.
struct ColumnSource {
    const RowTable& table;
    QList<int> fields;          // each column's field in the table; -1: none
    QStringList formats;        // each column's format; "": its texts shown as they are
    QStringList captions;
    QList<QStringList> totals;  // each total line's texts, one per column
    TextMeasure& rowFont;
    TextMeasure& captionFont;   // of the captions and the totals
    double available = 0;       // the line, in dots
    double pad = 0;             // as for roomOf
    double shortLine = 0;       // a short text's line
    int steps = 0;              // of the short texts' widths, kWidthStep apart
    int captionWeight = 1;      // a caption on one line counts as this many texts
    // The ranges of rows walked at once on threads of their own; 0: by
    // the rows' count (a few for a long list, else one).
    int ranges = 0;
};

// Each row's entry among a column's texts (-1: no text). Its room is not
// cleared first: the walks write every row's entry, each range on its own
// thread, so the preview's thread neither clears nor first touches it.
template <typename T>
struct Unfilled : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = Unfilled<U>;
    };
    Unfilled() = default;
    template <typename U>
    Unfilled(const Unfilled<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using RowEntries = std::vector<int, Unfilled<int>>;

// The columns as measured. `fixed` is what never wraps (captions' words,
// numbers, dates); `need` what a column needs so that nothing is cut (its
// widest unbreakable part); `oneLine` what holds each value on one line;
// `wanted` a column's longest short text on one line; `valueLine` what its
// numbers, dates and other values take on one line. `shortTexts` counts a
// column's short texts (the rows' and its caption) by the width they take
// on one line, in steps of kWidthStep; `textLines` its texts by the width
// they take on one line, with the rows that show them (collapseByWidth).
struct ColumnMeasures {
    QList<double> need, fixed, oneLine, wanted, valueLine;
    QList<double> captionLine;
    QList<int> captionStep;   // -1: a caption not short
    QList<QList<int>> shortTexts;
    QList<QList<std::pair<double, qsizetype>>> textLines;
    // Each column's texts by the room their widest unbreakable part needs,
    // in steps of kWidthStep (the last step holds all wider ones): the
    // rows that show them, the widest of each step, and the most rows one
    // text of the step was seen in (at least: a text whose place another
    // took is counted anew).
    QList<QList<qint64>> partRows;
    QList<QList<double>> partWidest;
    QList<QList<qint64>> partShared;
    // The texts left out of a column's measure, with the rows that show each.
    QList<QHash<QString, qint64>> leftOutTexts;
    // Of the first measure: each distinct text (texts of one width and one
    // widest part in a row share an entry) with its rows, and each row's
    // entry (-1: no text).
    QList<std::vector<ColumnText>> entries;
    QList<RowEntries> rowEntry;
    // The room of the widest part each column keeps by the rule of rare
    // texts (+inf: every text), and beyond which its texts are its long
    // ones, however many rows share them.
    QList<double> ordinary, longBeyond;
};

// Texts by the width they take on one line, with their rows, as one entry
// a width, narrowest first: all the fit asks of them is how many rows show
// texts wider than a width.
template <typename Lines>
void collapseByWidth(Lines& lines)
{
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    qsizetype out = 0;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        if (out > 0 && lines[out - 1].first == lines[i].first)
            lines[out - 1].second += lines[i].second;
        else
            lines[out++] = lines[i];
    }
    lines.resize(out);
}

// A text whose widest part needs this many times the room of its column's
// ordinary texts is far wider than they are.
constexpr double kRareWider = 1.5;

// Measures every column: first with all its texts; then a column whose rare
// texts' widest part needs far more room than its ordinary ones' again
// without them, a word many rows share keeping its room.
ColumnMeasures measureColumns(const ColumnSource& source);

// The distinct texts of column `at` of `table`, each at its first row in
// the rows' order, where there are at most `most` of them; `tooMany` tells
// whether there were more (and nothing is given). A long list is read in
// `ranges` ranges of rows on threads of their own (0: by the rows' count);
// what is given is the same in any number of ranges.
std::vector<const QVariant*> distinctTexts(const RowTable& table, int at, int ranges, qsizetype most, bool* tooMany);

} // namespace report
