// Every shipped report on a small household: no text of its first pages is
// cut at its cell's edge or wrapped onto more lines than its row allows;
// its lists read cleanly: numbers to the right under their captions, whole
// numbers in totals grouped by thousands, a gap between every two columns'
// texts, and no short text wrapped while another column has room for it.

#include "ProgramRun.h"
#include "TestCase.h"
#include "TestFixture.h"
#include "TextRecorder.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextMeasure.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <functional>
#include <limits>
#include <memory>

using namespace report;

class TestReportFit : public TestCase {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTemplateShowsItsTextsWhole();
    void numberColumnsAreRightAligned();
    void wholeNumberTotalsAreGrouped();
    void columnsKeepAGapBetweenTheirTexts();
    void shortTextsWrapOnlyWhereNoColumnHasRoom();
    void rowsHoldTheLinesTheirTextsPrint_data();
    void rowsHoldTheLinesTheirTextsPrint();
    void lineInTheRoomItNeedsPrintsWhole_data();
    void lineInTheRoomItNeedsPrintsWhole();
    void linesCountedAreThoseLaidOut_data();
    void linesCountedAreThoseLaidOut();
    void longTextsTakeRoomNoOtherColumnUses_data();
    void longTextsTakeRoomNoOtherColumnUses();
    void narrowedColumnKeepsItsLines_data();
    void narrowedColumnKeepsItsLines();
    void longNameHeldWholeMovesNoColumn_data();
    void longNameHeldWholeMovesNoColumn();
    void ownWordsOfShippedListsPrintWhole_data();
    void ownWordsOfShippedListsPrintWhole();
    void movedRoomKeepsTheLinesOfBrokenNumbers_data();
    void movedRoomKeepsTheLinesOfBrokenNumbers();
    void longNameTheLineHoldsPrintsWhole_data();
    void longNameTheLineHoldsPrintsWhole();

private:
    // Calls `check` with every shipped template that loads (its file name,
    // the template, its JSON and its rows); a template that does not load
    // is a finding.
    void forEachTemplate(QStringList& findings,
                         const std::function<void(const QString&, const ReportTemplate&, const QJsonObject&, ReportRows&&)>& check);
    std::unique_ptr<TestFixture> m_fx;
};

namespace {

// The first pages say enough: later ones repeat the same columns.
constexpr int kPagesLookedAt = 3;

constexpr double kDotsPerMm = kDotsPerInch / 25.4;
// The page's margin at either side.
constexpr double kMarginMm = 15;
// The space kept between the texts of two neighbouring columns; a cell's
// text keeps half of it from either edge of its column.
constexpr double kGapMm = 3;
// A short text takes at most this share of the line.
constexpr double kShortShare = 0.4;

QString describeCut(const QString& file, const ReportDocument::CutCell& cell)
{
    const QString what = cell.kind == ReportDocument::CutCell::Cut
                             ? QStringLiteral("cut, %1 px missing").arg(qCeil(cell.missingDots * 96 / kDotsPerInch))
                             : QStringLiteral("wrapped beyond its row");
    return QStringLiteral("%1 page %2, %3 (%4): '%5' %6")
        .arg(file)
        .arg(cell.page + 1)
        .arg(cell.field, cell.caption, cell.text, what);
}

QString millimetres(double dots) { return QString::number(dots / kDotsPerMm, 'f', 1) + QStringLiteral(" mm"); }

// A list's column edges on the page, in dots.
struct Columns {
    explicit Columns(const ReportDocument& doc)
    {
        double x = kMarginMm * kDotsPerMm;
        for (double w : doc.columnWidths()) {
            left.append(x);
            x += w;
            right.append(x);
        }
        line = doc.pageSizeDots().width() - 2 * kMarginMm * kDotsPerMm;
    }
    // The column a text starting at x is in; -1 outside the columns.
    int at(double x) const
    {
        for (int c = 0; c < left.size(); ++c)
            if (x >= left.at(c) - 0.5 && x < right.at(c))
                return c;
        return -1;
    }
    double textRoom(int c) const { return right.at(c) - left.at(c) - kGapMm * kDotsPerMm; }
    QList<double> left, right;
    double line = 0;
};

// One printed line of a cell: the painted texts of one column on one baseline.
struct CellLine {
    int page = 0;
    double baseline = 0;
    int column = -1;
    QString text;
    QFont font;
    double left = 0, right = 0;
};

// Every page of a document painted, its texts gathered into cell lines in
// page, baseline and column order.
QList<CellLine> paintedCellLines(const ReportDocument& doc, const Columns& columns, int pages)
{
    TextRecorder device(doc.pageSizeDots());
    {
        QPainter p(&device);
        for (int page = 0; page < pages; ++page) {
            device.page = page;
            p.save();
            doc.paintPage(p, page);
            p.restore();
        }
    }
    QList<PaintedText> texts = device.texts;
    std::stable_sort(texts.begin(), texts.end(), [](const PaintedText& a, const PaintedText& b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (qAbs(a.baseline - b.baseline) > 0.5)
            return a.baseline < b.baseline;
        return a.left < b.left;
    });
    QList<CellLine> out;
    for (const PaintedText& t : texts) {
        const int column = columns.at(t.left);
        if (!out.isEmpty() && out.last().page == t.page && qAbs(out.last().baseline - t.baseline) <= 0.5
            && out.last().column == column && t.left - out.last().right < 1) {
            out.last().text += t.text;   // a run of another font on the same line of the cell
            out.last().right = t.right;
            continue;
        }
        out.append({t.page, t.baseline, column, t.text, t.font, t.left, t.right});
    }
    return out;
}

// The texts of each column's cells, as the rows and totals show them.
QList<QSet<QString>> cellTexts(const ReportDocument& doc, bool totals)
{
    QList<QSet<QString>> out(doc.reportTemplate().columns.size());
    for (const ReportDocument::Line& line : doc.lines()) {
        if (line.kind != ReportDocument::Line::Row && !(totals && line.kind == ReportDocument::Line::Total))
            continue;
        const QStringList cells = doc.cellsOf(line);
        for (int c = 0; c < cells.size() && c < out.size(); ++c)
            if (!cells.at(c).isEmpty() && (line.kind == ReportDocument::Line::Row || c > 0))
                out[c].insert(cells.at(c));
    }
    return out;
}

bool isNumberField(db::FieldType type)
{
    return type == db::dbByte || type == db::dbInteger || type == db::dbLong || type == db::dbCurrency
           || type == db::dbSingle || type == db::dbDouble;
}

// A list: columns, neither chart nor detail pages.
bool isList(const ReportTemplate& tpl) { return !tpl.columns.isEmpty() && !tpl.chart && !tpl.detail; }

// The findings of each file, one line per kind and column: its first and how many more.
class Findings {
public:
    void add(const QString& key, const QString& text)
    {
        if (!m_seen.contains(key)) {
            m_seen.insert(key, {text, 0});
            m_order.append(key);
        } else {
            ++m_seen[key].second;
        }
    }
    void moveTo(QStringList& out)
    {
        for (const QString& key : std::as_const(m_order))
            out.append(m_seen.value(key).second ? m_seen.value(key).first
                                                      + QStringLiteral(" (and %1 more)").arg(m_seen.value(key).second)
                                                : m_seen.value(key).first);
        m_seen.clear();
        m_order.clear();
    }

private:
    QMap<QString, QPair<QString, int>> m_seen;
    QStringList m_order;
};

// The whole list goes to the log: a failure message is cut short.
void verifyNone(const QStringList& findings, const char* what)
{
    for (const QString& finding : findings)
        qInfo("%s", qPrintable(finding));
    QVERIFY2(findings.isEmpty(), qPrintable(QStringLiteral("%1 %2, listed above").arg(findings.size()).arg(QLatin1String(what))));
}

// Two printed lines' baselines closer than this lie over each other.
constexpr double kLeastBaselinePoints = 7;

// The places on the first page where a printed line comes closer to the
// one above it than a line can: one drawn over the other.
QStringList linesDrawnOverOthers(const QList<CellLine>& lines)
{
    QList<CellLine> byBaseline = lines;
    std::stable_sort(byBaseline.begin(), byBaseline.end(),
                     [](const CellLine& a, const CellLine& b) { return a.baseline < b.baseline; });
    QStringList out;
    for (int i = 1; i < byBaseline.size(); ++i) {
        const double apart = byBaseline.at(i).baseline - byBaseline.at(i - 1).baseline;
        if (apart > 0.5 && apart < kLeastBaselinePoints * kDotsPerInch / 72)
            out.append(QStringLiteral("'%1' and '%2' %3 pt apart")
                           .arg(byBaseline.at(i - 1).text, byBaseline.at(i).text)
                           .arg(apart * 72 / kDotsPerInch, 0, 'f', 2));
    }
    return out;
}

// The rows' font as the layout sets it at 9 pt.
QFont rowFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qRound(9 * kDotsPerInch / 72.0));
    return font;
}

// The same, measured at the layout's resolution.
QFontMetricsF rowFontMetrics()
{
    static const QImage device = [] {
        QImage i(8, 8, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(kDotsPerInch / 0.0254));
        i.setDotsPerMeterY(qRound(kDotsPerInch / 0.0254));
        return i;
    }();
    return QFontMetricsF(rowFont(), &device);
}

// A generated household of the given scale, made once for the tests of
// this program.
QString householdOfScale(double scale)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("household-%1.mdb").arg(scale));
    if (!QFile::exists(path) && !MakeSmallHousehold(path, scale))
        return {};
    return path;
}

ReportRows handRows(const QStringList& fields, const QList<QVariantList>& rows)
{
    ReportRows r;
    r.fields = fields;
    r.rows = rows;
    return r;
}

} // namespace

void TestReportFit::initTestCase()
{
    m_fx = std::make_unique<TestFixture>();
    QVERIFY(MakeSmallHousehold(m_fx->dbPath()));
}

void TestReportFit::forEachTemplate(
    QStringList& findings, const std::function<void(const QString&, const ReportTemplate&, const QJsonObject&, ReportRows&&)>& check)
{
    const db::Database database = db::OpenDatabase(m_fx->dbPath());
    const QDir folder(QStringLiteral(VELUNDA_DATA_DIR "/rpt"));
    const QStringList files = folder.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    QVERIFY2(files.size() > 100, qPrintable(folder.path()));
    for (const QString& file : files) {
        try {
            const ReportTemplate tpl = LoadTemplate(folder.filePath(file));
            QFile f(folder.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            check(file, tpl, QJsonDocument::fromJson(f.readAll()).object(), LoadRows(database, tpl, QString()));
        } catch (const AppError& e) {
            findings.append(file + QStringLiteral(": ") + e.description());
        }
    }
}

void TestReportFit::everyTemplateShowsItsTextsWhole()
{
    QStringList findings;
    int withRows = 0, templates = 0;
    forEachTemplate(findings, [&](const QString& file, const ReportTemplate& tpl, const QJsonObject&, ReportRows&& rows) {
        ++templates;
        const ReportDocument doc(tpl, std::move(rows));
        if (!doc.rows().rows.isEmpty())
            ++withRows;
        for (int page = 0; page < qMin(kPagesLookedAt, doc.pageCount()); ++page)
            doc.pageImage(page, 0.5);
        // One line per field and kind: its first text and how many more.
        Findings seen;
        for (const ReportDocument::CutCell& cell : doc.cutCells())
            seen.add(cell.field + QLatin1Char('/') + QString::number(int(cell.kind)), describeCut(file, cell));
        seen.moveTo(findings);
    });
    // The household fills nearly every report: an empty one proves nothing.
    QVERIFY2(withRows > templates * 8 / 10, qPrintable(QString::number(withRows)));
    verifyNone(findings, "texts not shown whole");
}

// A column of numbers (whole ones, amounts) whose template names no
// alignment shows its values, its caption and its totals flush right.
void TestReportFit::numberColumnsAreRightAligned()
{
    QStringList findings;
    int numberColumns = 0;
    const QRegularExpression number(QStringLiteral("^-?[0-9][0-9.,]*( €| %)?$"));
    forEachTemplate(findings, [&](const QString& file, const ReportTemplate& tpl, const QJsonObject& json, ReportRows&& rows) {
        if (!isList(tpl) || rows.rows.isEmpty())
            return;
        const ReportDocument doc(tpl, std::move(rows));
        const QList<QSet<QString>> values = cellTexts(doc, true);
        QList<bool> checked(tpl.columns.size(), false);
        for (int c = 0; c < tpl.columns.size(); ++c) {
            const int at = doc.rows().indexOf(tpl.columns.at(c).field);
            if (at < 0 || !isNumberField(doc.rows().types.value(at)) || json.value(QStringLiteral("columns")).toArray().at(c).toObject().contains(QStringLiteral("align")))
                continue;
            // Shown as numbers: not as "Ja"/"Nein" or dates.
            bool numbers = !values.at(c).isEmpty();
            for (const QString& v : values.at(c))
                numbers = numbers && number.match(v).hasMatch();
            checked[c] = numbers;
            numberColumns += numbers;
        }
        const Columns columns(doc);
        Findings seen;
        for (const CellLine& line : paintedCellLines(doc, columns, qMin(kPagesLookedAt, doc.pageCount()))) {
            const int c = line.column;
            if (c < 0 || !checked.at(c))
                continue;
            const QString& caption = tpl.columns.at(c).caption;
            const bool ofCaption = line.font.bold() && caption.contains(line.text.trimmed());
            if (!ofCaption && !values.at(c).contains(line.text))
                continue;   // a heading or the title over the column
            const double short_ = columns.right.at(c) - line.right;
            if (short_ > kGapMm * kDotsPerMm)
                seen.add(QString::number(c) + (ofCaption ? QStringLiteral("/caption") : QStringLiteral("/value")),
                         QStringLiteral("%1 page %2, %3 (%4): %5 '%6' ends %7 before its column's right edge")
                             .arg(file)
                             .arg(line.page + 1)
                             .arg(tpl.columns.at(c).field, caption, ofCaption ? QStringLiteral("caption") : QStringLiteral("value"),
                                  line.text, millimetres(short_)));
        }
        seen.moveTo(findings);
    });
    QVERIFY2(numberColumns > 20, qPrintable(QString::number(numberColumns)));
    verifyNone(findings, "number texts not flush right");
}

// Every total printed as a whole number (a count, a sum of bottles or
// kilometres) is grouped by thousands: "60.167", never "60167". The
// household's sums are small, so its rows are repeated to more than a
// thousand and each summed value set to 1234.
void TestReportFit::wholeNumberTotalsAreGrouped()
{
    QStringList findings;
    int wholeTotals = 0;
    const QRegularExpression ungrouped(QStringLiteral("[0-9]{4}"));
    forEachTemplate(findings, [&](const QString& file, const ReportTemplate& tpl, const QJsonObject&, ReportRows&& rows) {
        if (!isList(tpl) || tpl.totals.isEmpty() || rows.rows.isEmpty())
            return;
        QList<int> summed;
        for (const Total& t : tpl.totals)
            if (t.function == Aggregate::Sum && rows.indexOf(t.field) >= 0)
                summed.append(rows.indexOf(t.field));
        QList<QVariantList> many;
        while (many.size() <= 1000)
            for (qsizetype r = 0; r < rows.rows.size(); ++r) {
                QVariantList row;
                for (int c = 0; c < rows.rows.width(); ++c)
                    row.append(summed.contains(c) ? QVariant(qlonglong(1234)) : rows.rows.value(r, c));
                many.append(row);
            }
        rows.rows = RowTable(many);
        const ReportDocument doc(tpl, std::move(rows));
        Findings seen;
        for (const ReportDocument::Line& line : doc.lines()) {
            if (line.kind != ReportDocument::Line::Total)
                continue;
            for (int c = 0; c < line.cells.size(); ++c) {
                // A total without a column of its own follows its label.
                const QString& cell = line.cells.at(c);
                const qsizetype colon = cell.lastIndexOf(QStringLiteral(": "));
                if (c == 0 && colon < 0)
                    continue;
                const QString value = c == 0 ? cell.mid(colon + 2) : cell;
                if (value.isEmpty() || value.contains(QLatin1Char(',')))
                    continue;   // amounts and fractions
                ++wholeTotals;
                if (ungrouped.match(value).hasMatch())
                    seen.add(QString::number(c), QStringLiteral("%1: total '%2' printed as '%3'").arg(file, line.cells.at(0), value));
            }
        }
        seen.moveTo(findings);
    });
    QVERIFY2(wholeTotals > 100, qPrintable(QString::number(wholeTotals)));
    verifyNone(findings, "whole-number totals without grouping");
}

// The texts of two neighbouring columns on one printed line, in the header
// and the rows, never come closer than the gap, whatever their alignment.
void TestReportFit::columnsKeepAGapBetweenTheirTexts()
{
    QStringList findings;
    int lists = 0;
    forEachTemplate(findings, [&](const QString& file, const ReportTemplate& tpl, const QJsonObject&, ReportRows&& rows) {
        if (!isList(tpl) || rows.rows.isEmpty())
            return;
        ++lists;
        const ReportDocument doc(tpl, std::move(rows));
        const Columns columns(doc);
        const QList<CellLine> lines = paintedCellLines(doc, columns, qMin(kPagesLookedAt, doc.pageCount()));
        Findings seen;
        for (int i = 1; i < lines.size(); ++i) {
            const CellLine& a = lines.at(i - 1);
            const CellLine& b = lines.at(i);
            if (a.page != b.page || qAbs(a.baseline - b.baseline) > 0.5 || a.column == b.column || a.column < 0 || b.column < 0)
                continue;
            const double gap = b.left - a.right;
            if (gap < kGapMm * kDotsPerMm - 1)
                seen.add(QStringLiteral("%1/%2").arg(a.column).arg(b.column),
                         QStringLiteral("%1 page %2: '%3' (%4) and '%5' (%6) %7 apart")
                             .arg(file)
                             .arg(a.page + 1)
                             .arg(a.text, tpl.columns.at(a.column).caption, b.text, tpl.columns.at(b.column).caption,
                                  millimetres(gap)));
        }
        seen.moveTo(findings);
    });
    QVERIFY(lists > 100);
    verifyNone(findings, "column texts closer than the gap");
}

// A row's short text (at most a share of the line) wraps only where no
// other column of the list has room beyond its longest text for the part
// that wrapped: room a column does not use is given to the wrapped text
// before any row wraps.
void TestReportFit::shortTextsWrapOnlyWhereNoColumnHasRoom()
{
    QStringList findings;
    int wrapped = 0;
    forEachTemplate(findings, [&](const QString& file, const ReportTemplate& tpl, const QJsonObject&, ReportRows&& rows) {
        if (!isList(tpl) || rows.rows.isEmpty())
            return;
        const ReportDocument doc(tpl, std::move(rows));
        const Columns columns(doc);
        const int n = int(tpl.columns.size());
        // Every page: a column's room is what none of its texts uses.
        const QList<CellLine> lines = paintedCellLines(doc, columns, doc.pageCount());
        QList<double> widest(n, 0);
        for (const CellLine& l : lines)
            if (l.column >= 0)
                widest[l.column] = qMax(widest.at(l.column), l.right - l.left);
        // The paragraphs of each column's values, without their blanks.
        QList<QHash<QString, QString>> paragraphs(n);
        const QList<QSet<QString>> values = cellTexts(doc, false);
        const auto bare = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); };
        for (int c = 0; c < n; ++c)
            for (const QString& v : values.at(c))
                for (const QString& p : v.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
                    paragraphs[c].insert(bare(p), p);
        // In each column, the printed lines no value is whole in, one below
        // the other, make up the paragraph they were wrapped from.
        QList<QList<const CellLine*>> ofColumn(n);
        for (const CellLine& l : lines)
            if (l.column >= 0)
                ofColumn[l.column].append(&l);
        struct Wrap {
            int column;
            const CellLine* last;   // its last printed line
            QString text;
        };
        QList<Wrap> wraps;
        for (int c = 0; c < n; ++c) {
            const QList<const CellLine*>& cl = ofColumn.at(c);
            for (int i = 0; i < cl.size(); ++i) {
                if (paragraphs.at(c).contains(bare(cl.at(i)->text)))
                    continue;
                QString joined = bare(cl.at(i)->text);
                int j = i + 1;
                for (; j < cl.size() && !paragraphs.at(c).contains(joined); ++j) {
                    const QFontMetricsF fm(cl.at(j)->font);
                    if (cl.at(j)->page != cl.at(j - 1)->page || cl.at(j)->baseline - cl.at(j - 1)->baseline > fm.lineSpacing() + 3
                        || paragraphs.at(c).contains(bare(cl.at(j)->text)))
                        break;
                    joined += bare(cl.at(j)->text);
                }
                if (!paragraphs.at(c).contains(joined) || j - i < 2)
                    continue;   // a caption, label or heading wrapped, or no row's text
                wraps.append({c, cl.at(j - 1), paragraphs.at(c).value(joined)});
                i = j - 1;
            }
        }
        wrapped += int(wraps.size());
        // A column that wraps texts of its own has no room to give.
        QList<double> room(n);
        for (int d = 0; d < n; ++d)
            room[d] = columns.textRoom(d) - widest.at(d);
        for (const Wrap& w : std::as_const(wraps))
            room[w.column] = 0;
        Findings seen;
        for (const Wrap& w : std::as_const(wraps)) {
            const double oneLine = QFontMetricsF(w.last->font).horizontalAdvance(w.text);
            if (oneLine + kGapMm * kDotsPerMm > columns.line * kShortShare)
                continue;   // a long text: it may wrap
            const double lack = oneLine - columns.textRoom(w.column);
            for (int d = 0; d < n; ++d)
                if (room.at(d) >= lack + kDotsPerMm) {
                    seen.add(QString::number(w.column),
                             QStringLiteral("%1 page %2, %3 (%4): '%5' wrapped, %6 short, while %7 has %8 to spare")
                                 .arg(file)
                                 .arg(w.last->page + 1)
                                 .arg(tpl.columns.at(w.column).field, tpl.columns.at(w.column).caption, w.text, millimetres(lack),
                                      tpl.columns.at(d).caption, millimetres(room.at(d))));
                    break;
                }
        }
        seen.moveTo(findings);
    });
    QVERIFY2(wrapped > 0, "no wrapped text found: the check sees nothing");
    verifyNone(findings, "short texts wrapped beside room");
}

// A row is as tall as the lines its texts are painted in, however closely
// a text fills its cell: a text whose last letter reaches past its advance
// ("f") in a cell exactly as wide as the text, or a fraction of a point
// wider, is painted on the lines the row was measured with, and the next
// row starts below them.
void TestReportFit::rowsHoldTheLinesTheirTextsPrint_data()
{
    QTest::addColumn<double>("beyond");   // the cell's width beyond the text's, in dots
    QTest::newRow("a dot narrower") << -1.0;
    QTest::newRow("a twentieth of a dot narrower") << -0.05;
    QTest::newRow("exactly as wide") << 0.0;
    QTest::newRow("0.04 pt wider") << 0.04 * kDotsPerInch / 72;
    QTest::newRow("a dot wider") << 1.0;
    QTest::newRow("five dots wider") << 5.0;
}

void TestReportFit::rowsHoldTheLinesTheirTextsPrint()
{
    QFETCH(double, beyond);
    // A long text (it takes more than its share of the line, so no column
    // is widened for it) in a column as wide as the text and its gap; the
    // rest of the line goes to a column whose own text wraps, so that no
    // room is left to widen the first one.
    const QString author = QStringLiteral("ZimmermannZimmermannZimmermannZimmermann, Ralf");
    const double line = (210 - 2 * kMarginMm) * kDotsPerMm;
    const double width = rowFontMetrics().horizontalAdvance(author) + beyond + kGapMm * kDotsPerMm;
    const ReportTemplate tpl = ParseTemplate(QStringLiteral(R"({"title": "Autoren", "source": "q",
        "columns": [{"caption": "Autor", "field": "Autor", "width": %1},
                    {"caption": "Notiz", "field": "Notiz", "width": %2}]})")
                                                 .arg(width / kDotsPerMm, 0, 'g', 17)
                                                 .arg((line - width) / kDotsPerMm, 0, 'g', 17)
                                                 .toUtf8(),
                                             QStringLiteral("t.rpt"));
    const QString note = QStringLiteral("Eine Notiz, die so lang ist, dass sie in ihrer Spalte auf mehr als eine Zeile "
                                        "umbrochen wird, wie breit die Spalte auch ist");
    const ReportDocument doc(tpl, handRows({QStringLiteral("Autor"), QStringLiteral("Notiz")},
                                           {{author, QString()}, {QString(), note}, {QStringLiteral("Adam"), QString()}}));
    QVERIFY2(qAbs(doc.columnWidths().value(0) - width) < 1e-6,
             qPrintable(QStringLiteral("column laid out %1 dots wide, not %2").arg(doc.columnWidths().value(0)).arg(width)));
    const Columns columns(doc);
    const QList<CellLine> lines = paintedCellLines(doc, columns, 1);
    const QStringList over = linesDrawnOverOthers(lines);
    QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral("; "))));
    // The author's printed lines give the whole text.
    QString printed;
    for (const CellLine& l : lines)
        if (l.column == 0 && !l.font.bold() && author.contains(l.text))
            printed += l.text + QLatin1Char(' ');
    QCOMPARE(printed.simplified(), author);
}

// A line laid out in the room lineRoom() gives it prints as one line: the
// room holds the ink its last letter reaches past its advance (the "f" of
// "Ralf" and "auf"), or the line breaks before its last word. The layout
// narrows a wrapping column to that room of its widest line.
void TestReportFit::lineInTheRoomItNeedsPrintsWhole_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("a name ending in f") << QStringLiteral("Zimmermann, Ralf");
    QTest::newRow("a title ending in f") << QStringLiteral("Gänseblümchen auf");
    QTest::newRow("a last letter within its advance") << QStringLiteral("Müller-Lüdenscheid, Hans");
}

void TestReportFit::lineInTheRoomItNeedsPrintsWhole()
{
    QFETCH(QString, line);
    TextMeasure measure(rowFont());
    QCOMPARE(measure.printed(line, measure.lineRoom(line)).lines, 1);
    // In a list: a text longer than its share of the line (no column is
    // widened for it) ending in the line, in a column exactly its room and
    // the gap wide; the rest of the page's line goes to a column whose own
    // text wraps, so that no room is left to widen the first one.
    const QString text = QStringLiteral("Mit einem Vorwort herausgegeben von ") + line;
    const double width = measure.lineRoom(text) + kGapMm * kDotsPerMm;
    const double pageLine = (210 - 2 * kMarginMm) * kDotsPerMm;
    const ReportTemplate tpl = ParseTemplate(QStringLiteral(R"({"title": "Nachlass", "source": "q",
        "columns": [{"caption": "Titel", "field": "Titel", "width": %1},
                    {"caption": "Notiz", "field": "Notiz", "width": %2}]})")
                                                 .arg(width / kDotsPerMm, 0, 'g', 17)
                                                 .arg((pageLine - width) / kDotsPerMm, 0, 'g', 17)
                                                 .toUtf8(),
                                             QStringLiteral("t.rpt"));
    const QString note = QStringLiteral("Eine Notiz, die so lang ist, dass sie in ihrer Spalte auf mehr als eine Zeile "
                                        "umbrochen wird, wie breit die Spalte auch ist");
    const ReportDocument doc(tpl, handRows({QStringLiteral("Titel"), QStringLiteral("Notiz")}, {{text, QString()}, {QString(), note}}));
    QVERIFY2(qAbs(doc.columnWidths().value(0) - width) < 1e-6,
             qPrintable(QStringLiteral("column laid out %1 dots wide, not %2").arg(doc.columnWidths().value(0)).arg(width)));
    QStringList printed;
    for (const CellLine& l : paintedCellLines(doc, Columns(doc), 1))
        if (l.column == 0 && !l.font.bold() && text.contains(l.text))
            printed.append(l.text);
    QCOMPARE(printed, QStringList{text});
}

// The lines a text's words give at a width are the lines it is laid out in
// there, at every width from a word's room to the whole line's: widths a
// 64th of a dot on either side of each break (the room of the line up to
// each word's end), and widths in steps that fall between. A text counted
// and then laid out, and one laid out alone, are kept apart.
void TestReportFit::linesCountedAreThoseLaidOut_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a name with hyphens") << QStringLiteral("Müller-Lüdenscheidt, Hans-Peter von Gänsewig");
    QTest::newRow("words ending in f, ff, fi and fl") << QStringLiteral("Ralf Schiff auf Graffiti Staff Golf");
    QTest::newRow("kerned pairs at words' ends") << QStringLiteral("AVV WAY Tee Yo To. LT AT Tw VA");
    QTest::newRow("a dash, quotes and the euro") << QStringLiteral("Wochenende – Côte d'Azur „2011“ für 12,50 € / Stück");
    QTest::newRow("blanks leading and doubled") << QStringLiteral("  Versicherungsbüro   Becker und  Partner ");
    QTest::newRow("a word longer than the line") << QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitänsmütze in Wien");
    QTest::newRow("a slash and brackets") << QStringLiteral("https://shop.example.de/21986 (Kundennummer/Auftrag)");
    QTest::newRow("a line end") << QStringLiteral("Am Markt 4\nHinterhaus, 2. Stock");
}

void TestReportFit::linesCountedAreThoseLaidOut()
{
    QFETCH(QString, text);
    TextMeasure counted(rowFont());
    TextMeasure laidOut(rowFont());
    std::vector<double> widths;
    for (qsizetype end = 1; end <= text.size(); ++end)
        if (end == text.size() || text.at(end) == QLatin1Char(' ') || text.at(end - 1) == QLatin1Char('-')
            || text.at(end - 1) == QLatin1Char('/')) {
            const double room = laidOut.lineRoom(text.left(end));
            for (double off : {-1.0 / 64, 0.0, 1.0 / 64, 0.5})
                widths.push_back(room + off);
        }
    const double whole = laidOut.lineRoom(text);
    for (double w = 8; w < whole + 20; w += 0.37)
        widths.push_back(w);
    QStringList differ;
    for (double w : widths) {
        const int lines = counted.lines(text, w);
        const int exact = laidOut.printed(text, w).lines;
        if (lines != exact)
            differ.append(QStringLiteral("%1 dots: %2 lines counted, %3 laid out").arg(w, 0, 'f', 4).arg(lines).arg(exact));
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.mid(0, 5).join(QStringLiteral("; "))));
}

// A column that prints nothing as wide as it is (here: empty in every row)
// gives the room beyond its texts and caption to long texts that wrap in
// another column, as it gives it to short ones: the long titles print on
// one line, and no caption wraps for it. A caption of several words is
// wider than its longest word: its line is kept too, and a title longer
// than the room beyond it wraps rather than take it.
void TestReportFit::longTextsTakeRoomNoOtherColumnUses_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooLong");   // a title the room beyond the caption cannot hold on one line; "" none
    QTest::newRow("a word") << QStringLiteral("Komponist") << QString();
    QTest::newRow("three words") << QStringLiteral("Komponist und Texter")
                                 << QStringLiteral("Konzert für Violine, Streicher und Basso continuo Nr. 2 in g-Moll „Sommer“");
}

void TestReportFit::longTextsTakeRoomNoOtherColumnUses()
{
    QFETCH(QString, caption);
    QFETCH(QString, tooLong);
    const ReportTemplate tpl = ParseTemplate(QStringLiteral(R"({"title": "CD - Titelliste", "source": "q",
        "columns": [{"caption": "Titel", "field": "Titel", "width": 100},
                    {"caption": "Spieldauer", "field": "Spieldauer", "width": 20},
                    {"caption": "%1", "field": "Komponist", "width": 60}]})")
                                                 .arg(caption)
                                                 .toUtf8(),
                                             QStringLiteral("t.rpt"));
    const QStringList titles = {
        QStringLiteral("Gänseblümchen (feat. Chloé D'Angelo) Nr. 7 aus der Sammlung"),
        QStringLiteral("Die vier Jahreszeiten, Konzert für Violine Nr. 2 in g-Moll"),
        QStringLiteral("Ein kurzer Titel"),
    };
    QList<QVariantList> rows;
    for (const QString& title : titles)
        rows.append({title, QStringLiteral("3:45"), QVariant()});
    if (!tooLong.isEmpty())
        rows.append({tooLong, QStringLiteral("5:12"), QVariant()});
    const ReportDocument doc(tpl, handRows({QStringLiteral("Titel"), QStringLiteral("Spieldauer"), QStringLiteral("Komponist")}, rows));
    const Columns columns(doc);
    QStringList wrapped;
    QSet<QString> whole;
    bool captionWhole = false;
    for (const CellLine& l : paintedCellLines(doc, columns, 1)) {
        if (l.font.bold()) {
            captionWhole = captionWhole || (l.column == 2 && l.text == caption);
            continue;
        }
        if (titles.contains(l.text) || l.text == tooLong)
            whole.insert(l.text);
        else if (l.column == 0 && !l.text.startsWith(QLatin1String("Druckdatum")) && !tooLong.contains(l.text))
            wrapped.append(l.text);
    }
    QVERIFY2(wrapped.isEmpty(), qPrintable(QStringLiteral("titles wrapped: ") + wrapped.join(QStringLiteral(" | "))));
    QVERIFY2(captionWhole, "the empty column's caption wrapped");
    QVERIFY2(!whole.contains(tooLong), "a title took the room of the empty column's caption");
    QCOMPARE(whole.size(), titles.size());
}

// A column whose texts wrap gives the room it does not print to a column
// whose short texts it keeps on one line, down to the room of its widest
// printed line: its texts keep their lines. Here the goods and the service
// firms (wrapped at their words) give room to the shops' names; the
// template's widths about fill the line, so a column that gives room had
// its template's width before and prints its texts as there. Narrowed
// below its widest line, it breaks them anew ("Schreiber GmbH &" into
// "Schreiber GmbH" and "& Co. KG"), as it does where that line's room
// misses the ink of its last letter ("Zimmermann, Ralf").
void TestReportFit::narrowedColumnKeepsItsLines_data()
{
    QTest::addColumn<double>("first");   // the goods' column, in mm
    QTest::addColumn<QString>("firm");   // one of the firms
    for (const double mm : {56.0, 58.0}) {
        QTest::newRow(qPrintable(QStringLiteral("goods %1 mm wide").arg(mm))) << mm << QStringLiteral("Steuerberatung Böhm e.K.");
        QTest::newRow(qPrintable(QStringLiteral("goods %1 mm wide, a line ending in f").arg(mm)))
            << mm << QStringLiteral("Gärtnerei Zimmermann, Ralf");
    }
}

void TestReportFit::narrowedColumnKeepsItsLines()
{
    QFETCH(double, first);
    QFETCH(QString, firm);
    const ReportTemplate tpl = ParseTemplate(QStringLiteral(R"({"title": "Garantien", "source": "q",
        "columns": [{"caption": "Bezeichnung", "field": "Bez", "width": %1},
                    {"caption": "Garantieende", "field": "Ende", "width": 26, "format": "Short Date"},
                    {"caption": "Gekauft am", "field": "Kauf", "width": 24, "format": "Short Date"},
                    {"caption": "Gekauft bei", "field": "Bei", "width": 34},
                    {"caption": "Servicefirma", "field": "Service", "width": 34}]})")
                                                 .arg(first)
                                                 .toUtf8(),
                                             QStringLiteral("t.rpt"));
    const QString painting = QStringLiteral("Ölgemälde „Sonnenuntergang am Meer“");
    const QStringList firms{QStringLiteral("Tierarztpraxis Heinrich e.K."), firm, QStringLiteral("Dachdecker Schreiber GmbH & Co. KG"),
                            QStringLiteral("Hausarztpraxis Kraus OHG")};
    const QStringList shops{QStringLiteral("Fahrradladen O'Neill"), QStringLiteral("Elektromarkt am Ring")};
    QList<QVariantList> rows;
    const QDate day(2009, 3, 6);
    for (int i = 0; i < 12; ++i)
        rows.append({i % 3 ? QStringLiteral("Sofa „Lübeck“ 3-Sitzer") : painting, day.addDays(i), day.addYears(-2).addDays(i),
                     shops.at(i % shops.size()), i % 2 ? QVariant(firms.at(i / 2 % firms.size())) : QVariant()});
    ReportRows data = handRows({QStringLiteral("Bez"), QStringLiteral("Ende"), QStringLiteral("Kauf"), QStringLiteral("Bei"),
                                QStringLiteral("Service")},
                               rows);
    data.types = {db::dbText, db::dbDate, db::dbDate, db::dbText, db::dbText};
    const ReportDocument doc(tpl, data);
    const Columns columns(doc);
    const QList<CellLine> lines = paintedCellLines(doc, columns, 1);
    QVERIFY2(doc.columnWidths().at(4) < tpl.columns.at(4).widthMm * kDotsPerMm, "the firms' column gave no room");
    TextMeasure measure(rowFont());
    for (int c : {0, 4}) {
        const double templateWidth = tpl.columns.at(c).widthMm * kDotsPerMm;
        if (doc.columnWidths().at(c) >= templateWidth)
            continue;   // it gave no room
        // Each text's lines at the template's width, row after row.
        QStringList expected;
        for (const QVariantList& row : std::as_const(rows)) {
            if (row.at(c).isNull())
                continue;
            const TextMeasure::Printed at = measure.printed(row.at(c).toString(), templateWidth - kGapMm * kDotsPerMm);
            for (const QString& l : at.text.split(QLatin1Char('\n')))
                expected.append(l.trimmed());
        }
        QStringList printed;
        for (const CellLine& l : lines)
            if (l.column == c && !l.font.bold() && !l.text.startsWith(QLatin1String("Druckdatum"))
                && !l.text.startsWith(QLatin1String("Seite ")))
                printed.append(l.text.trimmed());
        QCOMPARE(printed.join(QStringLiteral(" | ")), expected.join(QStringLiteral(" | ")));
    }
}

QTEST_MAIN(TestReportFit)
// The address list of a household of a thousand addresses, with one
// family name far wider than the others that its column holds whole at the
// width it has without it: every column keeps that width, within a dot,
// and the list its pages.
void TestReportFit::longNameHeldWholeMovesNoColumn_data()
{
    QTest::addColumn<int>("letters");
    QTest::addColumn<int>("sharing");   // the addresses that show it
    for (int letters : {26, 27, 28})
        for (int sharing : {1, 5})
            QTest::addRow("%d letters in %d addresses", letters, sharing) << letters << sharing;
}

void TestReportFit::longNameHeldWholeMovesNoColumn()
{
    QFETCH(int, letters);
    QFETCH(int, sharing);
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("household.mdb"));
    if (!QFile::exists(path))
        QVERIFY(MakeSmallHousehold(path, 0.1));
    const ReportTemplate tpl = LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/AdresDet.rpt"));
    const db::Database database = db::OpenDatabase(path);
    const ReportDocument plain(tpl, LoadRows(database, tpl, QString()));
    const QString name = QStringLiteral("Donaudampfschifffahrtselektrizitaeten").left(letters);
    database.Execute(QStringLiteral("UPDATE tblAdress SET Nachname = '%1' WHERE AdressID IN "
                                    "(SELECT AdressID FROM tblAdress ORDER BY AdressID LIMIT %2 OFFSET 400)")
                         .arg(name)
                         .arg(sharing));
    const ReportDocument doc(tpl, LoadRows(database, tpl, QString()));
    database.Execute(QStringLiteral("UPDATE tblAdress SET Nachname = 'Müller' WHERE Nachname = '%1'").arg(name));
    for (int c = 0; c < plain.columnWidths().size(); ++c)
        QVERIFY2(qAbs(doc.columnWidths().at(c) - plain.columnWidths().at(c)) <= 1,
                 qPrintable(QStringLiteral("column %1: %2 dots, %3 without the name").arg(c).arg(doc.columnWidths().at(c))
                                .arg(plain.columnWidths().at(c))));
    QCOMPARE(doc.pageCount(), plain.pageCount());
    // The name prints on one line.
    const Columns columns(doc);
    bool whole = false;
    for (const CellLine& l : paintedCellLines(doc, columns, doc.pageCount()))
        whole = whole || (l.column == 0 && l.text == name);
    QVERIFY2(whole, "the name is broken");
}


// The shipped lists over generated households as they come: a word of a
// column's own (an object of a collection, a kind of payment, a subject,
// a product), no wider than the column's other texts by half again and in
// more than a rare few rows, prints whole in every row; broken, it would
// save the list no more than a page.
void TestReportFit::ownWordsOfShippedListsPrintWhole_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("word");
    QTest::newRow("collections for sale, 73 rows") << 0.1 << "Samml_VK.rpt" << "Bezeichnung" << "Spielzeugeisenbahn";
    QTest::newRow("collections for sale, 175 rows") << 0.2 << "Samml_VK.rpt" << "Bezeichnung" << "Spielzeugeisenbahn";
    QTest::newRow("payments due, kind") << 0.2 << "ZuZahlen.rpt" << "Art" << "Mieteinnahmen";
    QTest::newRow("payments due, subject") << 0.2 << "ZuZahlen.rpt" << "Betreff" << "Geburtstagsgeschenk";
    QTest::newRow("auction sellers, product") << 0.2 << "Anbieter.rpt" << "Produkt" << "Heizkörperthermostate";
}

void TestReportFit::ownWordsOfShippedListsPrintWhole()
{
    QFETCH(double, scale);
    QFETCH(QString, list);
    QFETCH(QString, caption);
    QFETCH(QString, word);
    const QString path = householdOfScale(scale);
    QVERIFY(!path.isEmpty());
    const ReportTemplate tpl = LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/") + list);
    const db::Database database = db::OpenDatabase(path);
    const ReportDocument doc(tpl, LoadRows(database, tpl, QString()));
    int c = 0;
    while (c < tpl.columns.size() && tpl.columns.at(c).caption != caption)
        ++c;
    QVERIFY(c < tpl.columns.size());
    const Columns columns(doc);
    int whole = 0;
    QStringList pieces;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const CellLine& l : paintedCellLines(doc, columns, doc.pageCount())) {
        if (l.column != c || l.font.bold())
            continue;
        for (const QString& w : l.text.split(blanks, Qt::SkipEmptyParts)) {
            if (w.startsWith(word))
                ++whole;
            else if (w.size() >= 3 && word.startsWith(w))
                pieces.append(QStringLiteral("'%1' (p. %2)").arg(w).arg(l.page + 1));
        }
    }
    // The rows that show the word.
    int shown = 0;
    for (const ReportDocument::Line& line : doc.lines())
        if (line.kind == ReportDocument::Line::Row)
            shown += int(doc.cellsOf(line).value(c).split(blanks, Qt::SkipEmptyParts).filter(word).size());
    QVERIFY2(shown > 0, "the household has no such rows");
    QVERIFY2(pieces.isEmpty() && whole == shown, qPrintable(QStringLiteral("%1 pages, column %2 dots wide, %4 of %5 whole; broken: %3")
                                              .arg(doc.pageCount())
                                              .arg(doc.columnWidths().at(c), 0, 'f', 1)
                                              .arg(pieces.join(QStringLiteral(", ")))
                                              .arg(whole)
                                              .arg(shown)));
}

// The wine list of a generated household of a thousand wines with a
// storage place of 45 digits, its own number, in a sixth of them: the
// number breaks in its rows, and moving room from its column to another
// never costs more of its lines than it saves elsewhere. The pages are
// those the list prints so; giving the number's lines away prints one more.
void TestReportFit::movedRoomKeepsTheLinesOfBrokenNumbers_data()
{
    QTest::addColumn<QString>("rows");   // which wines
    QTest::addColumn<int>("most");       // pages
    QTest::newRow("166 wines in a row") << "IN (SELECT WeinID FROM tblWein ORDER BY WeinID LIMIT 166 OFFSET 300)" << 38;
    QTest::newRow("every sixth wine") << "IN (SELECT WeinID FROM tblWein WHERE WeinID % 6 = 0)" << 38;
}

void TestReportFit::movedRoomKeepsTheLinesOfBrokenNumbers()
{
    QFETCH(QString, rows);
    QFETCH(int, most);
    const QString household = householdOfScale(0.2);
    QVERIFY(!household.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wines.mdb"));
    QVERIFY(QFile::copy(household, path));
    const db::Database database = db::OpenDatabase(path);
    database.Execute(QStringLiteral("UPDATE tblWein SET Lagerort = '202612160000000000000000000000000000000000042' WHERE WeinID ") + rows);
    const ReportTemplate tpl = LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/Weinalle.rpt"));
    const ReportDocument doc(tpl, LoadRows(database, tpl, QString()));
    QVERIFY2(doc.pageCount() <= most, qPrintable(QStringLiteral("%1 pages").arg(doc.pageCount())));
}

// The address list of a generated household of two thousand addresses with
// a family name of 30 letters, far wider than the others, in some of them,
// which the widths the list has without it print whole: every column keeps
// those widths, within a dot, and the name prints whole in every row. (The
// widths measured without the long name print as many lines, but need not
// hold it: they are no reason to move.)
void TestReportFit::longNameTheLineHoldsPrintsWhole_data()
{
    QTest::addColumn<int>("sharing");   // the addresses that show it
    for (int sharing : {25, 100})
        QTest::addRow("in %d addresses", sharing) << sharing;
}

void TestReportFit::longNameTheLineHoldsPrintsWhole()
{
    QFETCH(int, sharing);
    const QString household = householdOfScale(0.2);
    QVERIFY(!household.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("addresses.mdb"));
    QVERIFY(QFile::copy(household, path));
    const db::Database database = db::OpenDatabase(path);
    const ReportTemplate tpl = LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/AdresDet.rpt"));
    const ReportDocument plain(tpl, LoadRows(database, tpl, QString()));
    const QString name = QStringLiteral("Donaudampfschifffahrtselektriz");
    // Spread evenly: the middle address of each `sharing`th of them.
    const int step = 2000 / sharing;
    database.Execute(QStringLiteral("UPDATE tblAdress SET Nachname = '%1' WHERE "
                                    "(SELECT COUNT(*) FROM tblAdress b WHERE b.AdressID < tblAdress.AdressID) % %2 = %3")
                         .arg(name)
                         .arg(step)
                         .arg(step / 2));
    const ReportDocument doc(tpl, LoadRows(database, tpl, QString()));
    QCOMPARE(doc.pageCount(), plain.pageCount());
    for (int c = 0; c < plain.columnWidths().size(); ++c)
        QVERIFY2(qAbs(doc.columnWidths().at(c) - plain.columnWidths().at(c)) <= 1,
                 qPrintable(QStringLiteral("column %1: %2 dots, %3 without the name").arg(c).arg(doc.columnWidths().at(c))
                                .arg(plain.columnWidths().at(c))));
    int whole = 0;
    const Columns columns(doc);
    for (const CellLine& l : paintedCellLines(doc, columns, doc.pageCount()))
        whole += l.column == 0 && l.text.trimmed() == name;
    QVERIFY2(whole == sharing, qPrintable(QStringLiteral("printed whole in %1 of %2 rows; the column %3 dots wide, %4 without it")
                                              .arg(whole)
                                              .arg(sharing)
                                              .arg(doc.columnWidths().at(0), 0, 'f', 1)
                                              .arg(plain.columnWidths().at(0), 0, 'f', 1)));
}

#include "tst_reportfit.moc"
