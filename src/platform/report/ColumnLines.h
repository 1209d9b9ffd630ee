#pragma once
// The steps of a list's column fit that count lines: a text's lines in a
// cell, the lines a list's rows print, and which of two fits is better.

#include <QString>
#include <QtGlobal>

#include <vector>

namespace report {

struct TextMeasure;

// The lines a text prints in a cell whose text room is `cap` (by the
// characters' advances), counted from its words: lines break between words
// where the next word would pass the room, at the text's own line ends, and
// after a hyphen or slash before a letter; a word wider than the room is
// broken inside it and fills its lines. `close` is set where a word ends so
// near the room's edge, or is so wide, that only the laid-out text tells.
int linesByWords(TextMeasure& m, const QString& text, double cap, bool* close);

// One column's cells as the line count sees them: those of its distinct
// texts that print more than one line (each text's number and lines), and
// the rows that show each text (those of text t are
// rows[rowStart[t]] .. rows[rowStart[t + 1] - 1]).
struct ColumnCells {
    const std::vector<std::pair<int, int>>* wrapped = nullptr;
    const std::vector<qsizetype>* rowStart = nullptr;
    const std::vector<qsizetype>* rows = nullptr;
};

// The lines `rowCount` rows print: each row as tall as its tallest cell.
qint64 rowLines(const std::vector<ColumnCells>& columns, qsizetype rowCount);

// What tells two fits apart: the lines the list prints; whether the
// columns' words do not fit the line beside each other; whether the
// ordinary words it breaks inside themselves stand in few rows.
struct FitScore {
    qint64 lines = 0;
    bool overfull = false;
    bool rare = true;
};

// A fit breaks words where they do not fit the line, or where it breaks
// ordinary words in more than a few rows.
inline bool breaksWords(const FitScore& f) { return f.overfull || !f.rare; }

// A fit is better where it breaks no words and the other does (outside
// the smallest size, where the rows are set smaller instead), else where it
// prints fewer lines: on a tie the fit before stands.
inline bool betterFit(const FitScore& f, const FitScore& than, bool smallest)
{
    if (breaksWords(f) != breaksWords(than) && !smallest)
        return !breaksWords(f);
    return f.lines < than.lines;
}

} // namespace report
