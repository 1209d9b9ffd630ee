// The measuring step of a list's column fit, reached directly: a list
// walked in several ranges of rows on threads measures as one walk does,
// and a column's rare far wider texts are left out of its measure, with
// their rows counted, unless a word of them many rows share.

#include "Suites.h"

#include "platform/report/ColumnMeasure.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportDocumentParts.h"
#include "platform/report/TextMeasure.h"

#include <QMap>
#include <QSet>
#include <QTest>
#include <QtMath>

#include <cmath>
#include <limits>
#include <utility>

using namespace report;

namespace {

const QVariant kNaN{std::numeric_limits<double>::quiet_NaN()};

// The rows' and the captions' fonts of a list.
struct Fonts {
    TextMeasure rows{fontOf(kRowPoints, false)};
    TextMeasure bold{fontOf(kRowPoints, true)};
};

// The line of an A4 page between its margins, in dots.
constexpr double kAvailable = 210 / 25.4 * kDotsPerInch - 2 * kMarginMm / 25.4 * kDotsPerInch;
constexpr double kPad = 2 * kCellInset + 3;

// The table's columns measured in `ranges` ranges of rows (0: as many as
// a list of its length gets), with one more column of no field after them.
ColumnMeasures measured(const RowTable& table, const QStringList& formats, Fonts& fonts, int ranges,
                        const QList<QStringList>& totals = {})
{
    const double shortLine = kAvailable * kShortTextShare;
    ColumnSource source{table, {}, formats, {}, totals, fonts.rows, fonts.bold, kAvailable, kPad, shortLine,
                        qCeil(shortLine / kWidthStep) + 1, 3, ranges};
    for (int c = 0; c < formats.size(); ++c) {
        source.fields.append(c);
        source.captions.append(QStringLiteral("Spalte %1").arg(c + 1));
    }
    source.fields.append(-1);
    source.formats.append(QString());
    source.captions.append(QStringLiteral("Ohne Feld"));
    return measureColumns(source);
}

// Rows of the given columns' values side by side.
RowTable tableOf(const QList<QVariantList>& columns)
{
    qsizetype count = 0;
    for (const QVariantList& column : columns)
        count = qMax(count, column.size());
    QList<QVariantList> rows(count);
    for (qsizetype r = 0; r < count; ++r)
        for (const QVariantList& column : columns)
            rows[r].append(column.value(r));
    return RowTable(rows);
}

// A column's texts by the width they take on one line, with their rows,
// however the runs of one width were split.
QMap<double, qsizetype> rowsByLine(const QList<std::pair<double, qsizetype>>& textLines)
{
    QMap<double, qsizetype> out;
    for (const auto& [line, rows] : textLines)
        out[line] += rows;
    return out;
}

// What two measures of the same rows must agree on, column by column: all
// but how the runs of texts are split into entries (a range starts its
// own) and the most rows one text was seen in (counted per range).
void compareMeasures(const ColumnMeasures& ranged, const ColumnMeasures& once)
{
    QCOMPARE(ranged.need, once.need);
    QCOMPARE(ranged.fixed, once.fixed);
    QCOMPARE(ranged.oneLine, once.oneLine);
    QCOMPARE(ranged.wanted, once.wanted);
    QCOMPARE(ranged.valueLine, once.valueLine);
    QCOMPARE(ranged.captionLine, once.captionLine);
    QCOMPARE(ranged.captionStep, once.captionStep);
    QCOMPARE(ranged.shortTexts, once.shortTexts);
    QCOMPARE(ranged.partRows, once.partRows);
    QCOMPARE(ranged.partWidest, once.partWidest);
    QCOMPARE(ranged.leftOutTexts, once.leftOutTexts);
    QCOMPARE(ranged.ordinary, once.ordinary);
    QCOMPARE(ranged.longBeyond, once.longBeyond);
    QCOMPARE(ranged.textLines.size(), once.textLines.size());
    QCOMPARE(ranged.rowEntry.size(), once.rowEntry.size());
    for (qsizetype c = 0; c < once.textLines.size(); ++c) {
        QCOMPARE(rowsByLine(ranged.textLines.at(c)), rowsByLine(once.textLines.at(c)));
        // Each row's entry: a text of the same widths, or none in both.
        const RowEntries& rows = ranged.rowEntry.at(c);
        QCOMPARE(rows.size(), once.rowEntry.at(c).size());
        QMap<std::pair<double, double>, qint64> rangedRows, onceRows;
        for (size_t r = 0; r < rows.size(); ++r) {
            const int e = rows[r], o = once.rowEntry.at(c)[r];
            QCOMPARE(e < 0, o < 0);
            if (e < 0)
                continue;
            const ColumnText& a = ranged.entries.at(c).at(size_t(e));
            const ColumnText& b = once.entries.at(c).at(size_t(o));
            QVERIFY2(a.line == b.line && a.part == b.part, qPrintable(QStringLiteral("row %1").arg(r)));
            ++rangedRows[{a.line, a.part}];
            ++onceRows[{b.line, b.part}];
        }
        // The entries' rows are the rows that show them.
        for (const ColumnText& e : ranged.entries.at(c))
            rangedRows[{e.line, e.part}] -= e.rows;
        for (const ColumnText& e : once.entries.at(c))
            onceRows[{e.line, e.part}] -= e.rows;
        for (qint64 rest : std::as_const(rangedRows))
            QCOMPARE(rest, qint64(0));
        for (qint64 rest : std::as_const(onceRows))
            QCOMPARE(rest, qint64(0));
    }
}

// `count` rows of one text (one string, as the database layer gives a
// repeated text), or of texts alike but each its own string ("%1" the
// text's number) where `own`.
QVariantList textRows(const QString& text, int count, bool own = false)
{
    QVariantList out;
    const QString shared = text;
    for (int i = 0; i < count; ++i)
        out.append(own ? QString(text.constData(), text.size()).replace(QStringLiteral("%1"), QString::number(i + 1)) : shared);
    return out;
}

// The rows of the groups, taken in turn while they last.
QVariantList interleaved(const QList<QVariantList>& groups)
{
    QVariantList out;
    for (qsizetype i = 0;; ++i) {
        bool any = false;
        for (const QVariantList& g : groups)
            if (i < g.size()) {
                out.append(g.at(i));
                any = true;
            }
        if (!any)
            return out;
    }
}

} // namespace

void TestColumnMeasure::rangesMeasureAsOneWalk_data()
{
    QTest::addColumn<QList<QVariantList>>("columns");
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<bool>("leavesOut");   // whether the first column's rare texts are left out
    // The value whose shown text is the first column's widest value; none
    // for texts.
    QTest::addColumn<QVariant>("widest");

    // Numbers: the widest in the last rows, and values that compare with
    // none after the first number (some first in their range), which count
    // for nothing.
    QVariantList numbers{1.5};
    for (int i = 1; i < 62; ++i)
        numbers.append(i % 2 == 0 ? kNaN : i % 3 == 0 ? QVariant(i * 7) : QVariant(i * -0.25));
    numbers.append(-123456789.75);
    QTest::newRow("numbers, the widest last")
        << QList<QVariantList>{numbers} << QStringList{QString()} << false << QVariant(-123456789.75);

    // A value that compares with none first, after rows without one: it is
    // the column's extremes, whatever the ranges after it hold.
    QVariantList nanFirst(25);
    nanFirst << kNaN << 99999999.5 << 3;
    for (int i = 0; i < 40; ++i)
        nanFirst.append(-i * 1000.5);
    QTest::newRow("no value, then one that compares with none")
        << QList<QVariantList>{nanFirst, numbers} << QStringList{QString(), QStringLiteral("#,##0.00")} << false << kNaN;

    // Equal extremes of two forms (the whole number's digits, the
    // fraction's exponent): the first one met is printed.
    const qulonglong most = std::numeric_limits<qulonglong>::max();
    QVariantList equal{3};
    for (int i = 0; i < 30; ++i)
        equal.append(i == 2 ? QVariant(most) : QVariant(-i));
    for (int i = 0; i < 30; ++i)
        equal.append(i == 20 ? QVariant(double(most)) : QVariant(i));
    QTest::newRow("equal extremes of two forms")
        << QList<QVariantList>{equal} << QStringList{QString()} << false << QVariant(most);

    // Other values: only the first ones tell, whatever follows in later
    // ranges; a text shown formatted is one of them.
    QVariantList yesNo;
    for (int i = 0; i < 240; ++i)
        yesNo.append(i < 210);
    QVariantList formatted = textRows(QStringLiteral("12"), 220) + textRows(QStringLiteral("1234567890"), 20);
    QTest::newRow("Yes/No and formatted texts")
        << QList<QVariantList>{yesNo, formatted} << QStringList{QString(), QStringLiteral(">")} << false << QVariant(true);

    // Texts: shared ones, texts each its own, texts of other characters,
    // and rare far longer ones left out (one of other characters).
    QVariantList texts = interleaved({textRows(QStringLiteral("Girokonto"), 50), textRows(QStringLiteral("Bargeld"), 30),
                                      textRows(QStringLiteral("Beleg %1"), 40, true),
                                      textRows(QStringLiteral("Сбережения"), 25),
                                      textRows(QStringLiteral("Donaudampfschifffahrtsgesellschaft"), 2, true),
                                      textRows(QStringLiteral("Достопримечательностейсобрание"), 1)});
    texts.insert(7, QVariant());
    // A long word in a few of many rows, each its own string, spread over
    // the ranges: it keeps its room only where its rows together are as
    // many as a shared word's must be (one in a thousand), not where one
    // range's are.
    for (const int count : {6, 5}) {
        const QVariantList word = textRows(QStringLiteral("Donaudampfschifffahrtsgesellschaft Nr. %1"), count, true);
        const QString rent = QStringLiteral("Miete");
        QVariantList rows;
        for (int i = 0; i < 6000; ++i)
            rows.append(i % 1000 == 500 && i / 1000 < count ? word.at(i / 1000) : QVariant(rent));
        QTest::newRow(qPrintable(QStringLiteral("a long word in %1 of 6,000 rows").arg(count)))
            << QList<QVariantList>{rows} << QStringList{QString()} << (count < 6) << QVariant();
    }

    QTest::newRow("texts, some left out")
        << QList<QVariantList>{texts, textRows(QStringLiteral("Wocheneinkauf"), 150)} << QStringList{QString(), QString()}
        << true << QVariant();
}

// A list walked in several ranges of rows on threads measures as one walk
// of it: the widest, the counts, the first extremes and other values, the
// texts left out, and each row's text. One walk takes the first of equal
// extremes, a first value that compares with none as them, and the first
// few other values.
void TestColumnMeasure::rangesMeasureAsOneWalk()
{
    QFETCH(QList<QVariantList>, columns);
    QFETCH(QStringList, formats);
    QFETCH(bool, leavesOut);
    QFETCH(QVariant, widest);
    Fonts fonts;
    const RowTable table = tableOf(columns);
    const QList<QStringList> totals{{QStringLiteral("Summe"), QStringLiteral("1.234.567,89")}};
    const ColumnMeasures once = measured(table, formats, fonts, 1, totals);
    QCOMPARE(std::isfinite(once.ordinary.at(0)), leavesOut);
    QCOMPARE(once.leftOutTexts.at(0).isEmpty(), !leavesOut);
    QCOMPARE(once.valueLine.at(0),
             widest.isValid() ? roomOf(fonts.rows.estimate(FormatValue(widest, formats.at(0))), kPad) : 0.0);
    for (int ranges : {2, 3, 4, 7}) {
        const ColumnMeasures ranged = measured(table, formats, fonts, ranges, totals);
        compareMeasures(ranged, once);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("in %1 ranges").arg(ranges)));
    }
}

void TestColumnMeasure::rareTextsLeftOut_data()
{
    // A column's texts, taken in turn: "rows=text" one string in that many
    // rows, "rows~text %1" texts alike each its own string.
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("leftOut");   // "text:rows"
    QTest::addColumn<QString>("widest");        // the text whose widest part the column needs
    const QString word = QStringLiteral("Donaudampfschifffahrtsgesellschaft");
    QTest::newRow("a rare far longer word: left out, its rows counted")
        << QStringList{QStringLiteral("40=Miete"), QStringLiteral("2=") + word} << QStringList{word + QStringLiteral(":2")}
        << QStringLiteral("Miete");
    QTest::newRow("two rare ones, one of other characters")
        << QStringList{QStringLiteral("40=Miete"), QStringLiteral("1=") + word, QStringLiteral("1=Достопримечательностейсобрание")}
        << QStringList{word + QStringLiteral(":1"), QStringLiteral("Достопримечательностейсобрание:1")} << QStringLiteral("Miete");
    QTest::newRow("a word many rows share keeps its room")
        << QStringList{QStringLiteral("40=Miete"), QStringLiteral("3~") + word + QStringLiteral(" Nr. %1")} << QStringList{}
        << word;
    QTest::newRow("a text many rows show is not rare")
        << QStringList{QStringLiteral("40=Miete"), QStringLiteral("3=") + word} << QStringList{} << word;
    QTest::newRow("a text not far wider keeps its room")
        << QStringList{QStringLiteral("40=Miete"), QStringLiteral("2=Lebensmittel")} << QStringList{}
        << QStringLiteral("Lebensmittel");
}

// A column's rare texts whose widest part needs far more room than its
// ordinary ones' are left out of its measure, their rows counted, unless
// a word of them many rows share; each distinct text of the first measure
// is one entry with its rows, and each row shows its entry's text.
void TestColumnMeasure::rareTextsLeftOut()
{
    QFETCH(QStringList, groups);
    QFETCH(QStringList, leftOut);
    QFETCH(QString, widest);
    QList<QVariantList> rows;
    QMap<QString, int> shared;   // the texts one string shows, with its rows
    for (const QString& g : groups) {
        const bool own = g.contains(QLatin1Char('~'));
        const int count = g.section(QLatin1Char(own ? '~' : '='), 0, 0).toInt();
        const QString text = g.section(QLatin1Char(own ? '~' : '='), 1);
        rows.append(textRows(text, count, own));
        if (!own)
            shared[text] = count;
    }
    const QVariantList column = interleaved(rows);
    const RowTable table = tableOf({column});
    Fonts fonts;
    const ColumnMeasures m = measured(table, {QString()}, fonts, 0);

    QHash<QString, qint64> expected;
    for (const QString& t : leftOut)
        expected[t.section(QLatin1Char(':'), 0, 0)] = t.section(QLatin1Char(':'), 1).toLongLong();
    QCOMPARE(m.leftOutTexts.at(0), expected);
    QCOMPARE(std::isfinite(m.ordinary.at(0)), !leftOut.isEmpty());
    QCOMPARE(m.need.at(0), roomOf(fonts.rows.roomOf(widest).part, kPad));
    // The column of no field: nothing but its caption.
    QVERIFY(m.entries.at(1).empty());
    QCOMPARE(m.need.at(1), 0.0);

    // Each string many rows show: its rows in its entries (one, unless
    // another text took its place among those seen between two of its
    // rows, which the strings' addresses decide); each row's entry of its
    // own text's widths.
    const std::vector<ColumnText>& entries = m.entries.at(0);
    for (auto it = shared.cbegin(); it != shared.cend(); ++it) {
        qint64 rows = 0;
        for (const ColumnText& e : entries)
            if (*e.text == it.key())
                rows += e.rows;
        QCOMPARE(rows, qint64(it.value()));
    }
    QCOMPARE(m.rowEntry.at(0).size(), size_t(column.size()));
    for (qsizetype r = 0; r < column.size(); ++r) {
        const int e = m.rowEntry.at(0)[size_t(r)];
        QVERIFY(e >= 0);
        const TextMeasure::Room room = fonts.rows.roomOf(column.at(r).toString());
        QCOMPARE(entries[size_t(e)].line, room.line);
        QCOMPARE(entries[size_t(e)].part, room.part);
    }
}

// A column's texts read in ranges of rows on threads are those one walk
// reads, in its order: a text many rows in a row share once, a text whose
// place another took again (a range's first text at a place read only
// where the ranges before left another there), at most as many as asked.
void TestColumnMeasure::distinctTextsReadInRangesAsInOneWalk()
{
    // Shared texts in runs and in turn (enough of them that the places of
    // texts seen last are taken by others), texts each their own, the same
    // characters in strings of their own, numbers and empty values.
    QList<QVariantList> groups;
    for (int i = 0; i < 150; ++i)
        groups.append(textRows(QStringLiteral("Konto %1").arg(i), 1 + i % 7));
    QVariantList others;
    for (int i = 0; i < 100; ++i)
        others.append(i % 2 ? QVariant(i * 1.5) : QVariant());
    const QVariantList column = interleaved({interleaved(groups), interleaved(groups), textRows(QStringLiteral("Beleg %1"), 400, true),
                                             textRows(QStringLiteral("Konto 7"), 30, true), others});
    const RowTable table = tableOf({column});

    // Each distinct text once, at its first row, in the rows' order.
    std::vector<QString> expected;
    QSet<QString> seen;
    for (const QVariant& v : column)
        if (v.typeId() == QMetaType::QString && !seen.contains(v.toString())) {
            seen.insert(v.toString());
            expected.push_back(v.toString());
        }
    QCOMPARE(expected.size(), size_t(550));
    const qsizetype all = qsizetype(expected.size());
    for (const qsizetype most : {all, all + 1, all - 1, qsizetype(200), qsizetype(1)}) {
        for (int ranges : {1, 2, 3, 4, 7}) {
            bool tooMany = most >= all;
            const std::vector<const QVariant*> read = distinctTexts(table, 0, ranges, most, &tooMany);
            const QString where = QStringLiteral("at most %1, in %2 ranges").arg(most).arg(ranges);
            QVERIFY2(tooMany == (most < all), qPrintable(where));
            if (tooMany) {
                QVERIFY2(read.empty(), qPrintable(where));
                continue;
            }
            QVERIFY2(read.size() == expected.size(), qPrintable(where));
            for (size_t i = 0; i < read.size(); ++i)
                QVERIFY2(read[i]->toString() == expected[i], qPrintable(where + QStringLiteral(", text %1").arg(i)));
        }
    }
    // Of one text in every row: read once.
    bool tooMany = true;
    QCOMPARE(distinctTexts(tableOf({textRows(QStringLiteral("Miete"), 100)}), 0, 3, 10, &tooMany).size(), size_t(1));
    QVERIFY(!tooMany);
}
