#include "platform/report/ColumnMeasure.h"

#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportDocumentParts.h"
#include "platform/report/TextMeasure.h"

#include <QSet>
#include <QThread>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <latch>
#include <limits>
#include <thread>

namespace report {

namespace {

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

// The steps of kWidthStep a column's texts are counted in by their widest
// part's room, on a line of `available` dots (the last holds all wider ones).
int partStepsOf(double available) { return qCeil(available / kWidthStep) + 1; }

// A text many rows share is measured once and then only counted: the
// database layer makes a column's repeated texts once and the rows keep
// them alive, so the same characters' place and length are the same text.
struct Place {
    const QChar* data = nullptr;
    qsizetype size = -1;
    int step = -1;   // its short texts' step; -1 none, -2 left to the joining thread, -3 left out
    qsizetype line = -1;   // its entry in the slice's textLines
    int partStep = -1;     // its step in the slice's partRows
    qint64 count = 0;      // the rows it was seen in since it took this place
    int entry = -1;        // its entry in the slice's entries
};
constexpr int kPlaceBits = 10;
constexpr int kOtherText = -2;
constexpr int kLeftOut = -3;
constexpr int kMostSamples = 200;

// The place of `text` among a slice's texts seen.
size_t placeOf(const QString& text)
{
    return size_t((quint64(quintptr(text.constData())) * 0x9E3779B97F4A7C15ull) >> (64 - kPlaceBits));
}

// A slice: one column as a range of rows measures it.
struct Slice {
    double need = 0, oneLine = 0, wanted = 0;
    // Of the first measure: as ColumnMeasures' entries, and the range's
    // rows' entries (its own, as yet) written straight into rowEntry.
    std::vector<ColumnText> entries;
    int* rowEntry = nullptr;
    std::vector<qsizetype> otherRows;   // the rows of otherTexts
    QList<int> shortTexts;
    std::vector<std::pair<double, qsizetype>> textLines;
    std::vector<qint64> partRows;
    std::vector<double> partWidest;
    std::vector<qint64> partShared;
    QHash<QString, qint64> leftOut;
    // The words of the left-out texts wider than the walk's limit, each
    // with the rows that show it and its room (where the walk counts them).
    QHash<QStringView, std::pair<qint64, double>> longWords;
    // Numbers: the smallest and the largest are the widest. A number
    // that compares with none (NaN) counts only as a range's first.
    const QVariant* leadingNaN = nullptr;
    bool anyNumber = false, anyValue = false;
    double low = 0, high = 0;
    const QVariant *lowValue = nullptr, *highValue = nullptr;
    // Other values (dates, Yes/No) are alike in width: the first few tell.
    std::vector<const QVariant*> samples;
    std::vector<const QString*> otherTexts;   // every row's
    std::vector<Place> seen;
};

// A column to measure: where its values lie in the rows.
struct Walk {
    int c = 0;
    int at = 0;
    bool texts = false;   // shown as they are
    // Texts whose widest part needs more room than this are left out (they
    // break inside it).
    double partLimit = std::numeric_limits<double>::infinity();
    // The rows a word of the left-out texts must be shown in to keep its
    // room; 0: their words not counted.
    qint64 wordRows = 0;
};

// The measure of a list's columns, into `m`. The rows' values are walked
// row after row, every column at once (a row's values lie side by side, so
// the rows are read from memory once), a long list in a few ranges of rows
// on threads of their own. A range measures by the common characters'
// tables alone and leaves to the joining thread what needs the font: texts
// of other characters, and the values shown formatted. Joined in the rows'
// order, the ranges give what one walk gives: the widest, the counts, the
// first extremes and samples.
class Measuring {
public:
    Measuring(const ColumnSource& s, ColumnMeasures& m)
        : m_s(s), m_m(m), m_n(int(s.fields.size())), m_partSteps(partStepsOf(s.available))
    {
        const qsizetype rowCount = s.table.size();
        m_ranges = s.ranges > 0 ? s.ranges : rowCount < 16384 ? 1 : qBound(1, QThread::idealThreadCount(), 4);
        for (int c = 0; c < m_n; ++c)
            if (s.fields.at(c) >= 0)
                m_all.push_back(Walk{c, s.fields.at(c), s.formats.at(c).isEmpty()});
        for (auto* list : {&m.need, &m.fixed, &m.oneLine, &m.wanted, &m.valueLine, &m.captionLine})
            list->fill(0, m_n);
        m.captionStep.fill(-1, m_n);
        m.shortTexts.resize(m_n);
        m.textLines.resize(m_n);
        m.partRows.resize(m_n);
        m.partWidest.resize(m_n);
        m.partShared.resize(m_n);
        m.leftOutTexts.resize(m_n);
        m.entries.resize(m_n);
        m.rowEntry.resize(m_n);
        s.rowFont.prepareLatin();
    }

    // Every column with all its texts; each distinct text and each row's
    // entry kept.
    void measureAll()
    {
        m_collecting = true;
        measure(m_all);
        m_collecting = false;
    }

    // The columns with a finite limit again, their texts whose widest part
    // needs more room left out. Where `wordRows` is given, the words of a
    // column's left-out texts wider than its limit that at least that
    // many rows show: their rooms in sharedWords.
    void measureWithin(const QList<double>& limits, const QList<qint64>& wordRows = {})
    {
        std::vector<Walk> walks;
        for (Walk w : m_all)
            if (std::isfinite(limits.at(w.c))) {
                w.partLimit = limits.at(w.c);
                w.wordRows = wordRows.value(w.c);
                walks.push_back(w);
            }
        m_sharedWords = QList<QList<double>>(m_n);
        measure(walks);
    }

    // Of the last measureWithin: each column's shared words' rooms.
    const QList<double>& sharedWords(int c) const { return m_sharedWords.at(c); }

private:
    double room(qreal w) const { return roomOf(w, m_s.pad); }

    void measure(const std::vector<Walk>& walks);
    void measureCaption(int c);
    void walkRows(const std::vector<Walk>& walks, qsizetype from, qsizetype to, std::vector<Slice>& slices) const;
    // A range's slices when its rows are walked, on its thread: their texts
    // by width, and the long words of their left-out texts (which are of
    // the common characters alone).
    void finishRange(const std::vector<Walk>& walks, std::vector<Slice>& slices) const
    {
        for (size_t i = 0; i < walks.size(); ++i) {
            collapseByWidth(slices[i].textLines);
            countLongWords(slices[i], walks[i], [this](QStringView text, auto&& take) {
                m_s.rowFont.forEachLatinPart(text, take);
            });
        }
    }
    void addText(Slice& slice, const QString& text, const TextMeasure::Room& t, Place& place, double partLimit) const;
    void countAgain(Slice& slice, Place& place) const;
    template <typename Parts>
    void countLongWords(Slice& slice, const Walk& w, Parts&& parts) const;
    void takeSharedWords(const Walk& w, const std::vector<const Slice*>& sources);
    static void shiftEntries(const std::vector<std::vector<Slice>>& slices, int range, size_t i, qsizetype from,
                             qsizetype to);
    void joinColumn(const Walk& w, size_t i, const std::vector<std::vector<Slice>>& slices);
    void joinSlice(int c, const Slice& slice);
    // Widens column `c` to hold a value shown formatted on one line.
    void takeValue(int c, const QVariant& v);

    const ColumnSource& m_s;
    ColumnMeasures& m_m;
    const int m_n;
    const int m_partSteps;
    int m_ranges = 1;
    std::vector<Walk> m_all;
    bool m_collecting = false;
    QList<QList<double>> m_sharedWords;
};

void Measuring::measureCaption(int c)
{
    const double pad = m_s.pad;
    const TextMeasure::Room caption = m_s.captionFont.roomOf(m_s.captions.at(c));
    m_m.fixed[c] = room(caption.part);
    m_m.captionLine[c] = caption.line + pad;
    // The caption is a short text too: on one line where it can be.
    if (caption.line + pad <= m_s.shortLine) {
        m_m.wanted[c] = caption.line + pad;
        m_m.shortTexts[c].resize(m_s.steps);
        m_m.captionStep[c] = qCeil(m_m.wanted.at(c) / kWidthStep);
        m_m.shortTexts[c][m_m.captionStep.at(c)] += m_s.captionWeight;
    }
}

// A text's room: its widest part and line, and as a short text its step.
// The characters' advances are no less than the shaped line: room to spare
// is not held back for kerning.
void Measuring::addText(Slice& slice, const QString& text, const TextMeasure::Room& t, Place& place,
                        double partLimit) const
{
    const double pad = m_s.pad;
    const double partRoom = room(t.part);
    if (partRoom > partLimit) {
        place.step = kLeftOut;
        ++slice.leftOut[text];
        return;
    }
    if (m_collecting) {
        // Texts of one width in a row (numbers of a kind, codes) share an entry.
        if (slice.entries.empty() || slice.entries.back().line != t.line || slice.entries.back().part != t.part)
            slice.entries.push_back(ColumnText{t.line, t.part, 0, &text, longestWordLetters(text)});
        else if (!slice.entries.back().mixed && *slice.entries.back().text != text)
            slice.entries.back().mixed = true;
        ++slice.entries.back().rows;
        place.entry = int(slice.entries.size()) - 1;
    }
    if (slice.textLines.empty() || slice.textLines.back().first != t.line + pad)
        slice.textLines.push_back({t.line + pad, 0});
    ++slice.textLines.back().second;
    place.line = qsizetype(slice.textLines.size()) - 1;
    slice.need = qMax(slice.need, partRoom);
    slice.oneLine = qMax(slice.oneLine, room(t.line));
    if (slice.partRows.empty()) {
        slice.partRows.resize(size_t(m_partSteps));
        slice.partWidest.resize(size_t(m_partSteps));
        slice.partShared.resize(size_t(m_partSteps));
    }
    place.partStep = qMin(m_partSteps - 1, int(partRoom / kWidthStep));
    place.count = 1;
    slice.partShared[size_t(place.partStep)] = qMax<qint64>(slice.partShared[size_t(place.partStep)], 1);
    ++slice.partRows[size_t(place.partStep)];
    slice.partWidest[size_t(place.partStep)] = qMax(slice.partWidest[size_t(place.partStep)], partRoom);
    place.step = -1;
    if (t.line + pad > m_s.shortLine)
        return;
    slice.wanted = qMax(slice.wanted, t.line + pad);
    slice.shortTexts.resize(m_s.steps);
    place.step = qCeil((t.line + pad) / kWidthStep);
    ++slice.shortTexts[place.step];
}

// A text seen before in the same slice: counted again (for most rows of a
// long list, so kept inline).
inline void Measuring::countAgain(Slice& slice, Place& place) const
{
    if (m_collecting)
        ++slice.entries[size_t(place.entry)].rows;
    ++slice.textLines[size_t(place.line)].second;
    ++slice.partRows[size_t(place.partStep)];
    qint64& shared = slice.partShared[size_t(place.partStep)];
    shared = qMax(shared, ++place.count);
    if (place.step >= 0)
        ++slice.shortTexts[place.step];
}

// The words of a slice's left-out texts wider than the walk's limit,
// counted by the rows of their texts; `parts(text, take)` finds a text's
// words as the row font breaks it.
template <typename Parts>
void Measuring::countLongWords(Slice& slice, const Walk& w, Parts&& parts) const
{
    if (w.wordRows <= 0)
        return;
    for (auto it = slice.leftOut.cbegin(); it != slice.leftOut.cend(); ++it)
        parts(it.key(), [&](QStringView word, qreal width) {
            if (room(width) > w.partLimit) {
                auto& [rows, wordRoom] = slice.longWords[word];
                rows += it.value();
                wordRoom = room(width);
            }
        });
}

// The rooms of the words the sources' rows show together in at least the
// walk's wordRows: a word that many rows show is shown in at least its
// share of them in one source, so only those are added up.
void Measuring::takeSharedWords(const Walk& w, const std::vector<const Slice*>& sources)
{
    if (w.wordRows <= 0)
        return;
    const qint64 least = (w.wordRows + qint64(sources.size()) - 1) / qint64(sources.size());
    QSet<QStringView> looked;
    for (const Slice* source : sources)
        for (auto it = source->longWords.cbegin(); it != source->longWords.cend(); ++it) {
            if (it->first < least || looked.contains(it.key()))
                continue;
            looked.insert(it.key());
            qint64 rows = 0;
            for (const Slice* other : sources) {
                const auto found = other->longWords.constFind(it.key());
                if (found != other->longWords.cend())
                    rows += found->first;
            }
            if (rows >= w.wordRows)
                m_sharedWords[w.c].append(it->second);
        }
}

void Measuring::walkRows(const std::vector<Walk>& walks, qsizetype from, qsizetype to, std::vector<Slice>& slices) const
{
    const RowTable& table = m_s.table;
    const TextMeasure& rowFont = m_s.rowFont;
    slices.resize(walks.size());
    for (size_t i = 0; i < walks.size(); ++i) {
        if (walks[i].texts)
            slices[i].seen.resize(size_t(1) << kPlaceBits);
        if (m_collecting)
            slices[i].rowEntry = m_m.rowEntry[walks[i].c].data();
    }
    for (qsizetype r = from; r < to; ++r) {
        for (size_t i = 0; i < walks.size(); ++i) {
            const Walk& w = walks[i];
            Slice& slice = slices[i];
            const QVariant& v = table.value(r, w.at);
            if (m_collecting)
                slice.rowEntry[r] = -1;
            if (!v.isValid() || v.isNull())
                continue;
            const int type = v.typeId();
            if (type == QMetaType::QString && w.texts) {
                const QString& text = *static_cast<const QString*>(v.constData());
                Place& place = slice.seen[placeOf(text)];
                if (place.data != text.constData() || place.size != text.size()) {
                    TextMeasure::Room t;
                    place = Place{text.constData(), text.size(), kOtherText, -1, -1, 0};
                    if (rowFont.latinRoomOf(text, t))
                        addText(slice, text, t, place, w.partLimit);
                } else if (place.step == kLeftOut) {
                    ++slice.leftOut[text];
                } else if (place.step != kOtherText) {
                    countAgain(slice, place);
                }
                if (place.step == kOtherText) {
                    slice.otherTexts.push_back(&text);
                    if (m_collecting)
                        slice.otherRows.push_back(r);
                } else if (m_collecting) {
                    slice.rowEntry[r] = place.entry;
                }
            } else if (type == QMetaType::Double || type == QMetaType::Float || isWholeNumber(v)) {
                const double d = v.toDouble();
                if (std::isnan(d)) {
                    if (!slice.anyValue)
                        slice.leadingNaN = &v;
                } else {
                    if (!slice.anyNumber || d < slice.low) {
                        slice.low = d;
                        slice.lowValue = &v;
                    }
                    if (!slice.anyNumber || d > slice.high) {
                        slice.high = d;
                        slice.highValue = &v;
                    }
                    slice.anyNumber = true;
                }
                slice.anyValue = true;
            } else if (slice.samples.size() < size_t(kMostSamples)) {
                slice.samples.push_back(&v);
            }
        }
    }
}

// Measures the walks' columns: its caption, its rows' values (each walk's
// texts beyond its limit left out) and its totals.
void Measuring::measure(const std::vector<Walk>& walks)
{
    QList<bool> measured(m_n, walks.size() == m_all.size());
    for (const Walk& w : walks)
        measured[w.c] = true;
    for (int c = 0; c < m_n; ++c) {
        if (!measured.at(c))
            continue;
        m_m.need[c] = m_m.fixed[c] = m_m.oneLine[c] = m_m.wanted[c] = m_m.captionLine[c] = 0;
        m_m.captionStep[c] = -1;
        m_m.shortTexts[c].clear();
        m_m.textLines[c].clear();
        m_m.partRows[c].clear();
        m_m.partWidest[c].clear();
        m_m.partShared[c].clear();
        m_m.leftOutTexts[c].clear();
    }
    for (int c = 0; c < m_n; ++c)
        if (measured.at(c))
            measureCaption(c);
    const qsizetype rowCount = m_s.table.size();
    const int ranges = m_ranges;
    std::vector<std::vector<Slice>> slices(static_cast<size_t>(ranges));
    if (m_collecting)
        for (const Walk& w : walks)
            m_m.rowEntry[w.c].resize(size_t(rowCount));
    {
        std::vector<std::thread> threads;
        std::vector<std::exception_ptr> failed(static_cast<size_t>(ranges));
        const auto rangeOf = [&](int i) { return rowCount * i / ranges; };
        // Every range walked, each later one numbers its rows' entries
        // after the earlier ranges' on its own thread.
        std::latch walked(ranges);
        for (int i = 1; i < ranges; ++i)
            threads.emplace_back([&, i] {
                try {
                    walkRows(walks, rangeOf(i), rangeOf(i + 1), slices[size_t(i)]);
                    finishRange(walks, slices[size_t(i)]);
                } catch (...) {
                    failed[size_t(i)] = std::current_exception();
                }
                walked.arrive_and_wait();
                if (m_collecting && !failed[size_t(i)])
                    for (size_t k = 0; k < walks.size(); ++k)
                        shiftEntries(slices, i, k, rangeOf(i), rangeOf(i + 1));
            });
        try {
            walkRows(walks, 0, rangeOf(1), slices[0]);
            finishRange(walks, slices[0]);
        } catch (...) {
            failed[0] = std::current_exception();
        }
        walked.count_down();
        for (std::thread& t : threads)
            t.join();
        for (const std::exception_ptr& e : failed)
            if (e)
                std::rethrow_exception(e);
    }
    for (size_t i = 0; i < walks.size(); ++i)
        joinColumn(walks[i], i, slices);
    // A total's value stays on one line in its column.
    for (const QStringList& cells : m_s.totals)
        for (int c = 1; c < m_n && c < cells.size(); ++c)
            if (measured.at(c) && !cells.at(c).isEmpty())
                m_m.fixed[c] = qMax(m_m.fixed.at(c), room(m_s.captionFont.estimate(cells.at(c))));
}

// Range `range`'s rows' entries of walk `i` (rows `from` to `to`) numbered
// after the earlier ranges' entries, as the join lays them out.
void Measuring::shiftEntries(const std::vector<std::vector<Slice>>& slices, int range, size_t i, qsizetype from,
                             qsizetype to)
{
    int offset = 0;
    for (int k = 0; k < range; ++k)
        offset += int(slices[size_t(k)][i].entries.size());
    if (offset == 0)
        return;
    int* rowEntry = slices[size_t(range)][i].rowEntry;
    for (qsizetype r = from; r < to; ++r)
        if (rowEntry[r] >= 0)
            rowEntry[r] += offset;
}

// Column `c` widened by what a range measured of it.
void Measuring::joinSlice(int c, const Slice& slice)
{
    const int steps = m_s.steps;
    m_m.need[c] = qMax(m_m.need.at(c), slice.need);
    m_m.oneLine[c] = qMax(m_m.oneLine.at(c), slice.oneLine);
    m_m.wanted[c] = qMax(m_m.wanted.at(c), slice.wanted);
    if (!slice.shortTexts.isEmpty()) {
        m_m.shortTexts[c].resize(steps);
        for (int s = 0; s < steps; ++s)
            m_m.shortTexts[c][s] += slice.shortTexts.at(s);
    }
    for (const auto& entry : slice.textLines)
        m_m.textLines[c].append(entry);
    if (!slice.partRows.empty()) {
        m_m.partRows[c].resize(m_partSteps);
        m_m.partWidest[c].resize(m_partSteps);
        m_m.partShared[c].resize(m_partSteps);
        for (int s = 0; s < m_partSteps; ++s) {
            m_m.partRows[c][s] += slice.partRows[size_t(s)];
            m_m.partWidest[c][s] = qMax(m_m.partWidest.at(c).at(s), slice.partWidest[size_t(s)]);
            m_m.partShared[c][s] = qMax(m_m.partShared.at(c).at(s), slice.partShared[size_t(s)]);
        }
    }
    for (auto it = slice.leftOut.cbegin(); it != slice.leftOut.cend(); ++it)
        m_m.leftOutTexts[c][it.key()] += it.value();
}

void Measuring::takeValue(int c, const QVariant& v)
{
    const qreal width = room(m_s.rowFont.estimate(FormatValue(v, m_s.formats.at(c))));
    m_m.fixed[c] = qMax(m_m.fixed.at(c), width);
    m_m.oneLine[c] = qMax(m_m.oneLine.at(c), width);
    m_m.valueLine[c] = qMax(m_m.valueLine.at(c), width);
}

// The ranges' measures of walk `i` joined in the rows' order.
void Measuring::joinColumn(const Walk& w, size_t i, const std::vector<std::vector<Slice>>& slices)
{
    const int c = w.c;
    bool anyNumber = false, locked = false;
    double low = 0, high = 0;
    const QVariant *lowValue = nullptr, *highValue = nullptr;
    int sampled = 0;
    Slice others;
    others.seen.resize(size_t(1) << kPlaceBits);
    std::vector<std::pair<qsizetype, int>> otherEntries;   // a row, its entry in `others`
    std::vector<ColumnText>& entries = m_m.entries[c];
    RowEntries& rowEntry = m_m.rowEntry[c];
    // The left-out texts of all ranges, their table grown once.
    qsizetype leftOut = 0;
    for (const std::vector<Slice>& range : slices)
        leftOut += range[i].leftOut.size();
    if (leftOut > 0)
        m_m.leftOutTexts[c].reserve(leftOut);
    for (size_t range = 0; range < slices.size(); ++range) {
        const Slice& slice = slices[range][i];
        joinSlice(c, slice);
        if (m_collecting)
            entries.insert(entries.end(), slice.entries.begin(), slice.entries.end());
        // Texts of other characters, measured here.
        for (size_t k = 0; k < slice.otherTexts.size(); ++k) {
            const QString* text = slice.otherTexts[k];
            Place& place = others.seen[placeOf(*text)];
            if (place.data != text->constData() || place.size != text->size()) {
                place = Place{text->constData(), text->size(), -1, -1, -1, 0};
                addText(others, *text, m_s.rowFont.roomOf(*text), place, w.partLimit);
            } else if (place.step == kLeftOut) {
                ++others.leftOut[*text];
            } else {
                countAgain(others, place);
            }
            if (m_collecting && place.entry >= 0)
                otherEntries.push_back({slice.otherRows[k], place.entry});
        }
        // The extremes as one walk finds them: the first of equals, and
        // nothing after a first number that compares with none.
        if (!anyNumber && !locked && slice.leadingNaN) {
            locked = true;
            lowValue = highValue = slice.leadingNaN;
        }
        if (!locked && slice.anyNumber) {
            if (!anyNumber || slice.low < low) {
                low = slice.low;
                lowValue = slice.lowValue;
            }
            if (!anyNumber || slice.high > high) {
                high = slice.high;
                highValue = slice.highValue;
            }
            anyNumber = true;
        }
        for (const QVariant* v : slice.samples) {
            if (sampled >= kMostSamples)
                break;
            ++sampled;
            takeValue(c, *v);
        }
    }
    collapseByWidth(others.textLines);
    joinSlice(c, others);
    collapseByWidth(m_m.textLines[c]);
    countLongWords(others, w, [this](QStringView text, auto&& take) { m_s.rowFont.forEachPart(text, take); });
    std::vector<const Slice*> sources{&others};
    for (const std::vector<Slice>& range : slices)
        sources.push_back(&range[i]);
    takeSharedWords(w, sources);
    if (m_collecting) {
        const int offset = int(entries.size());
        entries.insert(entries.end(), others.entries.begin(), others.entries.end());
        for (const auto& [row, entry] : otherEntries)
            rowEntry[size_t(row)] = offset + entry;
    }
    if (lowValue)
        for (const QVariant* v : {lowValue, highValue})
            takeValue(c, *v);
}

// Column `c` of `m` as in `from`.
void takeColumn(ColumnMeasures& m, const ColumnMeasures& from, int c)
{
    m.need[c] = from.need.at(c);
    m.fixed[c] = from.fixed.at(c);
    m.oneLine[c] = from.oneLine.at(c);
    m.wanted[c] = from.wanted.at(c);
    m.valueLine[c] = from.valueLine.at(c);
    m.captionLine[c] = from.captionLine.at(c);
    m.captionStep[c] = from.captionStep.at(c);
    m.shortTexts[c] = from.shortTexts.at(c);
    m.textLines[c] = from.textLines.at(c);
    m.partRows[c] = from.partRows.at(c);
    m.partWidest[c] = from.partWidest.at(c);
    m.partShared[c] = from.partShared.at(c);
    m.leftOutTexts[c] = from.leftOutTexts.at(c);
}

} // namespace

ColumnMeasures measureColumns(const ColumnSource& source)
{
    ColumnMeasures m;
    Measuring measuring(source, m);
    measuring.measureAll();
    const int n = int(source.fields.size());
    const double available = source.available;
    const double inf = std::numeric_limits<double>::infinity();
    // A column's rare texts whose widest part needs more room than its
    // ordinary ones do not set its measure: measured again without them.
    QList<double> limits = ordinaryLimits(m.fixed, m.partRows, m.partWidest, m.partShared, available);
    // Beyond these a column's texts are its long ones, however many rows
    // share them: far wider than the rest, in few of its texts. Those
    // within are its ordinary texts.
    m.longBeyond = ordinaryLimits(m.fixed, m.partRows, m.partWidest, m.partShared, available, false);
    if (std::any_of(limits.cbegin(), limits.cend(), [](double l) { return std::isfinite(l); })) {
        const ColumnMeasures all = m;
        QList<qint64> wordRows(n, 0);
        for (int c = 0; c < n; ++c)
            wordRows[c] = sharedRows(textsOf(all.partRows.at(c)));
        measuring.measureWithin(limits, wordRows);
        // A word many rows share keeps its room, though the texts it
        // stands in are rare (a text's words counted over the texts left
        // out): it is one of the column's ordinary texts.
        bool raised = false;
        for (int c = 0; c < n; ++c) {
            if (!std::isfinite(limits.at(c)) || m.leftOutTexts.at(c).isEmpty())
                continue;
            double limit = limits.at(c);
            for (const double wordRoom : measuring.sharedWords(c)) {
                const int step = qMin(partStepsOf(available) - 1, int(wordRoom / kWidthStep));
                limit = qMax(limit, rareBeyond(qMax(all.fixed.at(c), qMax(wordRoom, all.partWidest.at(c).value(step))),
                                               available));
            }
            if (limit > limits.at(c)) {
                double widest = 0;
                for (double w : all.partWidest.at(c))
                    widest = qMax(widest, w);
                limits[c] = limit >= widest ? inf : limit;
                raised = true;
            }
        }
        if (raised) {
            // The columns that keep all their texts as first measured, the
            // others measured again.
            for (int c = 0; c < n; ++c)
                if (!std::isfinite(limits.at(c)))
                    takeColumn(m, all, c);
            if (std::any_of(limits.cbegin(), limits.cend(), [](double l) { return std::isfinite(l); }))
                measuring.measureWithin(limits);
        }
    }
    m.ordinary = limits;
    return m;
}

namespace {

// The places of distinctTexts: a text many rows in a row share is looked
// at once (the database layer makes a column's repeated texts once, and
// the rows keep them alive, so the same characters' place and length are
// the same text).
struct TextPlace {
    const QChar* data = nullptr;
    qsizetype size = -1;
};
constexpr int kTextPlaceBits = 6;
using TextPlaces = std::array<TextPlace, size_t(1) << kTextPlaceBits>;

size_t textPlaceOf(const QString& text)
{
    return size_t((quint64(quintptr(text.constData())) * 0x9E3779B97F4A7C15ull) >> (64 - kTextPlaceBits));
}

// What a range of rows reads: each of its distinct texts at its first row,
// in the rows' order; `more` where it holds more than `most` of its own.
struct RangeTexts {
    std::vector<const QVariant*> texts;
    QSet<QStringView> seen;
    bool more = false;
};

void readTexts(const RowTable& rows, int at, qsizetype from, qsizetype to, qsizetype most, RangeTexts& out)
{
    TextPlaces recent{};
    for (qsizetype r = from; r < to; ++r) {
        const QVariant& v = rows.value(r, at);
        if (v.typeId() != QMetaType::QString)
            continue;
        const QString& text = *static_cast<const QString*>(v.constData());
        TextPlace& place = recent[textPlaceOf(text)];
        if (place.data == text.constData() && place.size == text.size())
            continue;
        place = TextPlace{text.constData(), text.size()};
        const qsizetype before = out.seen.size();
        out.seen.insert(QStringView(text));
        if (out.seen.size() == before)
            continue;
        if (qsizetype(out.texts.size()) >= most) {
            out.more = true;
            return;
        }
        out.texts.push_back(&v);
    }
}

} // namespace

std::vector<const QVariant*> distinctTexts(const RowTable& table, int at, int ranges, qsizetype most, bool* tooMany)
{
    const qsizetype rowCount = table.size();
    if (ranges <= 0)
        ranges = rowCount < 16384 ? 1 : qBound(1, QThread::idealThreadCount(), 4);
    std::vector<RangeTexts> read(static_cast<size_t>(ranges));
    const auto rangeOf = [&](int i) { return rowCount * i / ranges; };
    {
        std::vector<std::thread> threads;
        std::vector<std::exception_ptr> failed(static_cast<size_t>(ranges));
        for (int i = 1; i < ranges; ++i)
            threads.emplace_back([&, i] {
                try {
                    readTexts(table, at, rangeOf(i), rangeOf(i + 1), most, read[size_t(i)]);
                } catch (...) {
                    failed[size_t(i)] = std::current_exception();
                }
            });
        try {
            readTexts(table, at, 0, rangeOf(1), most, read[0]);
        } catch (...) {
            failed[0] = std::current_exception();
        }
        for (std::thread& t : threads)
            t.join();
        for (const std::exception_ptr& e : failed)
            if (e)
                std::rethrow_exception(e);
    }
    // A range of more than `most` texts of its own: the list has more.
    *tooMany = std::any_of(read.cbegin(), read.cend(), [](const RangeTexts& r) { return r.more; });
    if (*tooMany)
        return {};
    // The ranges joined in the rows' order: a text that a range before read
    // is not read again.
    std::vector<const QVariant*> out = std::move(read[0].texts);
    for (size_t i = 1; i < read.size(); ++i)
        for (const QVariant* v : read[i].texts) {
            const QString& text = *static_cast<const QString*>(v->constData());
            bool before = false;
            for (size_t k = 0; k < i && !before; ++k)
                before = read[k].seen.contains(QStringView(text));
            if (before)
                continue;
            if (qsizetype(out.size()) >= most) {
                *tooMany = true;
                return {};
            }
            out.push_back(v);
        }
    return out;
}

} // namespace report
