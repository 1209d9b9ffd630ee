#pragma once
// The steps of a list's column fit that count lines: a text's lines in a
// cell, the lines a list's rows print, and which of two fits is better.

#include <QString>
#include <QtGlobal>

#include <bit>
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
// ordinary words it breaks inside themselves stand in few rows; whether
// what it breaks is one text far wider than the rest of its column, or a
// number wider than the rest, in more than a few rows (`shared`; see
// sharedBreakIsRare).
struct FitScore {
    qint64 lines = 0;
    bool overfull = false;
    bool rare = true;
    bool shared = false;
};

// A fit breaks words where they do not fit the line, or where it breaks
// ordinary words in more than a few rows.
inline bool breaksWords(const FitScore& f) { return f.overfull || !f.rare; }

// A distinct text of a column (texts of one width and one widest part in
// a row share one), with the rows that show it.
struct ColumnText {
    double line = 0;   // its widest line by the characters' advances
    double part = 0;   // its widest unbreakable part (a word, a number)
    qint64 rows = 0;
    const QString* text = nullptr;
    int letters = -1;  // those of its longest word (-1: not yet counted)
    bool mixed = false;  // it stands for other texts too (of its width and widest part)
};

// Widths numbered in the order they are first met (0, 1, ...): a flat
// table, as a column's tens of thousands of texts share a few thousand
// widths at most.
class WidthNumbers {
public:
    // The number of `w`, a new one where it is met first.
    int numberOf(double w)
    {
        if (w == 0)
            w = 0;   // one number for both zeros
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        const quint64 bits = std::bit_cast<quint64>(w);
        const size_t mask = m_slots.size() - 1;
        for (size_t at = size_t((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask;; at = (at + 1) & mask) {
            Slot& s = m_slots[at];
            if (s.number < 0) {
                s = Slot{bits, int(m_count++)};
                return s.number;
            }
            if (s.bits == bits)
                return s.number;
        }
    }
    size_t size() const { return m_count; }

private:
    struct Slot {
        quint64 bits = 0;
        int number = -1;
    };
    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(qMax<size_t>(64, old.size() * 2), Slot{});
        const size_t mask = m_slots.size() - 1;
        for (const Slot& o : old)
            if (o.number >= 0)
                for (size_t at = size_t((o.bits * 0x9E3779B97F4A7C15ull) >> 32) & mask;; at = (at + 1) & mask)
                    if (m_slots[at].number < 0) {
                        m_slots[at] = o;
                        break;
                    }
    }
    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

// The room a text of width `w` takes in a cell: a little more than the
// characters' advances (kerning, rounding), and the gap between columns.
inline double roomOf(double w, double pad) { return w * 1.02 + pad; }

// The letters of the longest word of `text`; a hyphen or slash before a
// letter ends a word.
int longestWordLetters(const QString& text);

// A column's texts of one widest part: the rows that show them and those
// of the texts whose widest part is as wide or wider; the fewest and most
// letters of their longest words; the first of them.
struct TextsOfPart {
    double part = 0;
    qint64 rows = 0;
    qint64 widerOrAs = 0;
    int fewestLetters = 0;
    int mostLetters = 0;
    const QString* first = nullptr;
};

// A column's texts by their widest part, widest first.
std::vector<TextsOfPart> textsByPart(const std::vector<ColumnText>& texts);

// Whether the texts of part `p` are all one text.
bool allOneText(const std::vector<ColumnText>& texts, const TextsOfPart& p);

// Whether the ordinary texts a fit breaks in a column stand above the rest
// of it, so that they count as rare: their longest word (`fewestOut`
// letters the fewest of them) clearly longer than every word of the texts
// kept (widest part's room within `keep`), or their widest part's room
// (`narrowestOut` the narrowest) only a digit or two wider than that of
// most of the column's texts, as a number above thousands of its kind. A
// column's own widest words (an account among accounts a letter shorter)
// do not. `parts`: the column's texts by part (textsByPart); `pad` as for
// roomOf.
bool standsAbove(const std::vector<TextsOfPart>& parts, double pad, double keep, double narrowestOut, int fewestOut);

// One text far wider than the rest of its column, or a number wider than
// the rest (no word to keep whole), in more than a few rows, is broken in
// its own rows where the list prints fewer lines so than with `than`, a
// fit that breaks no words, or where `than` cannot hold the columns' words
// beside each other on the line: it keeps its room where that prints
// fewer lines, and only there; the rows are not set smaller for it.
inline bool sharedBreakIsRare(const FitScore& f, const FitScore& than)
{
    return f.shared && !f.overfull && (than.overfull || (!breaksWords(than) && f.lines < than.lines));
}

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
