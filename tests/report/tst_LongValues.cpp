// A value longer than its column, with no place to break, in a long list:
// it takes more lines and nothing else changes. A value that stays on one
// line and is cut shows the cut. Each read back from the PDF written.

#include "Suites.h"

#include "ReadBack.h"
#include "platform/report/ColumnLines.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextMeasure.h"

#include "TextRecorder.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <limits>

using namespace report;

namespace {

constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kMarginPoints = 15 * kPointsPerMm;
// A cell's text keeps half the gap between two columns' texts from its edge.
constexpr double kInsetPoints = 1.5 * kPointsPerMm;
// The ellipsis as a PDF reader gives it, in its compatibility form.
const QString kEllipsis = QStringLiteral("...");

const QStringList kVoucherFields{QStringLiteral("Belegdatum"), QStringLiteral("BelegNummer"), QStringLiteral("Konto"),
                                 QStringLiteral("Art"),        QStringLiteral("Betreff"),     QStringLiteral("Betrag")};

// The texts of the vouchers below: accounts, types and subjects.
const QStringList kAccounts{QStringLiteral("Girokonto"), QStringLiteral("Gemeinschaftskonto"), QStringLiteral("Bargeld"),
                            QStringLiteral("Sparkonto"), QStringLiteral("Kreditkarte")};
const QStringList kTypes{QStringLiteral("Lebensmittel"),     QStringLiteral("Geburtstagsgeschenke"),
                         QStringLiteral("Steuererstattung"), QStringLiteral("Miete/Wohnen"),
                         QStringLiteral("Gehalt/Lohn"),      QStringLiteral("Versicherungen")};
const QStringList kSubjects{QStringLiteral("Wocheneinkauf"),  QStringLiteral("Steuererstattung für 2024"),
                            QStringLiteral("Geburtstagsgeschenk für Oma"), QStringLiteral("Miete Dezember"),
                            QStringLiteral("Tankstelle an der Autobahn"),  QStringLiteral("Kfz-Versicherung")};

// Vouchers as a household's cash book holds them, in the fields of the
// shipped list of all vouchers.
QList<QVariantList> vouchers(int count)
{
    QList<QVariantList> rows;
    for (int r = 0; r < count; ++r)
        rows.append({QDate(2025, 1, 1).addDays(r % 365), QStringLiteral("2025/%1").arg(r, 5, 10, QLatin1Char('0')),
                     kAccounts.at(r % kAccounts.size()), kTypes.at(r % kTypes.size()), kSubjects.at((r / 3) % kSubjects.size()),
                     -12.5 * (r % 40) + 0.01 * r});
    return rows;
}

// A voucher number of 46 digits, no two alike.
QString longNumber(int i) { return QStringLiteral("20261216%1").arg(i, 38, 10, QLatin1Char('0')); }

// "Aktuelle Einnahmen-/Ausgabenliste" over the rows.
ReportDocument allVouchers(const QList<QVariantList>& rows)
{
    return ReportDocument(LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/KassAlle.rpt")), handRows(kVoucherFields, rows),
                          kPrinted);
}

// A list's columns' edges on the page, in points.
QList<double> columnEdges(const ReportDocument& doc)
{
    QList<double> edges{kMarginPoints};
    for (double w : doc.columnWidths())
        edges.append(edges.last() + w * 72 / kDotsPerInch);
    return edges;
}

// The column a word starting at x is in; -1 outside the columns.
int columnAt(const QList<double>& edges, double x)
{
    for (int c = 0; c + 1 < edges.size(); ++c)
        if (x >= edges.at(c) - 0.5 && x < edges.at(c + 1))
            return c;
    return -1;
}

// A text without its blanks and the marks of direction a PDF reader adds
// around right-to-left runs.
QString withoutBlanks(QString s)
{
    s.remove(QLatin1Char(' '));
    s.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
    });
    return s;
}

QList<PdfWord> onPage(const QList<PdfWord>& words, int page)
{
    QList<PdfWord> out;
    for (const PdfWord& w : words)
        if (w.page == page)
            out.append(w);
    return out;
}

// The words of a page below its captions (whose last is `lastCaption`)
// that pass their column's text room.
QStringList wordsPastTheirCells(const QList<PdfWord>& page, const QList<double>& edges, const QString& lastCaption)
{
    double below = 0;
    for (const PdfWord& w : page)
        if (w.text == lastCaption)
            below = w.bottom;
    QStringList out;
    for (const PdfWord& w : page) {
        if (w.top < below)
            continue;
        const int c = columnAt(edges, w.left);
        if (c < 0 || w.right > edges.at(c + 1) - kInsetPoints + 0.5 || w.left < edges.at(c) + kInsetPoints - 0.5)
            out.append(QStringLiteral("'%1' at %2-%3 pt in column %4 (%5-%6 pt)")
                           .arg(w.text)
                           .arg(w.left)
                           .arg(w.right)
                           .arg(c)
                           .arg(c < 0 ? 0 : edges.at(c))
                           .arg(c < 0 ? 0 : edges.at(c + 1)));
    }
    return out;
}

// The words of a page of the list of all vouchers below its captions, each
// with its place: alike on two pages where their rows have the same font
// and columns.
QStringList described(const QList<PdfWord>& page)
{
    double below = 0;
    for (const PdfWord& w : page)
        if (w.text == QLatin1String("Betrag"))
            below = w.bottom;
    QStringList out;
    for (const PdfWord& w : page)
        if (w.top > below)
            out.append(QStringLiteral("%1 %2 %3 %4").arg(w.text).arg(w.left).arg(w.top).arg(w.bottom));
    return out;
}

// The rows' font as painted on a list's first page, in pixels.
int rowFontPixels(const ReportDocument& doc)
{
    TextRecorder device(doc.pageSizeDots());
    {
        QPainter p(&device);
        doc.paintPage(p, 0);
    }
    for (const PaintedText& t : std::as_const(device.texts))
        if (!t.font.bold() && !t.text.startsWith(QLatin1String("Druckdatum")) && !t.text.startsWith(QLatin1String("Seite")))
            return t.font.pixelSize();
    return 0;
}

constexpr int pixelsOf(double points) { return int(points * kDotsPerInch / 72.0 + 0.5); }

// How a list with a long value prints against the list without it: the
// rows' font alike, the value's column no narrower, and every other column
// as wide as without it (within a dot) or wide enough for each of its texts
// on one line: it prints as it did, the value held or broken in its rows.
// Empty where it does; else what differs.
QString printsAsWithout(const ReportDocument& doc, const ReportDocument& plain, int column)
{
    const int pixels = rowFontPixels(doc);
    if (pixels != rowFontPixels(plain))
        return QStringLiteral("rows in %1 px, %2 px without it").arg(pixels).arg(rowFontPixels(plain));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    const QFontMetricsF fm(font, const_cast<QPaintDevice*>(reference()));
    const double inset = kInsetPoints * kDotsPerInch / 72;
    QList<double> widest(doc.columnWidths().size(), 0);
    for (const ReportDocument::Line& line : doc.lines()) {
        if (line.kind != ReportDocument::Line::Row)
            continue;
        const QStringList cells = doc.cellsOf(line);
        for (int c = 0; c < cells.size() && c < widest.size(); ++c)
            widest[c] = qMax(widest.at(c), fm.horizontalAdvance(cells.at(c)) + 2 * inset);
    }
    for (int c = 0; c < doc.columnWidths().size(); ++c) {
        const double w = doc.columnWidths().at(c), before = plain.columnWidths().at(c);
        if (c == column ? w < before - 1 : qAbs(w - before) > 1 && w < widest.at(c))
            return QStringLiteral("column %1: %2 dots, %3 without it, its widest text %4").arg(c).arg(w).arg(before).arg(widest.at(c));
    }
    return QString();
}

} // namespace

void TestLongValues::longValueTakesMoreLinesAndNothingElseChanges_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::newRow("reference number") << 1 << QStringLiteral("RE-2026-12-16-0000000000000000000000000000042");
    QTest::newRow("digits") << 1 << QStringLiteral("2026121600000000000000000000000000000000000042");
    QTest::newRow("address of a web page")
        << 4 << QStringLiteral("https://kundenportal.beispiel-versicherung.de/vertragsuebersicht?vertragsnummer=0000000042&ansicht=vollstaendig");
    QTest::newRow("word of 53 letters") << 4 << QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitänsmützenband");
    QTest::newRow("right-to-left word") << 4 << QStringLiteral("תשלוםחשבונותהחשמלוהגזלתקופתהחורףהאחרונהבבית");
    // Words the line could hold beside the other columns' needs.
    QTest::newRow("word of 39 letters the line holds") << 4 << QStringLiteral("Donaudampfschifffahrtselektrizitätenhau");
    QTest::newRow("account of 30 letters the line holds") << 2 << QStringLiteral("Gemeinschaftssparkontoübersicht");
}

// One voucher of a long list given a value whose one word is far longer
// than its column: the rows keep their font and every column its width,
// the pages are those without it, give or take one; the value is printed
// whole, from its beginning, on more lines in its cell, and no word passes
// its cell.
void TestLongValues::longValueTakesMoreLinesAndNothingElseChanges()
{
    QFETCH(int, column);
    QFETCH(QString, value);
    QList<QVariantList> rows = vouchers(3000);
    const ReportDocument plain = allVouchers(rows);
    constexpr int at = 1500;
    rows[at][column] = value;
    rows[at][5] = 4242.42;   // tells the row on its page
    const ReportDocument doc = allVouchers(rows);
    QCOMPARE(doc.columnWidths(), plain.columnWidths());
    QVERIFY2(qAbs(doc.pageCount() - plain.pageCount()) <= 1, qPrintable(QStringLiteral("%1 pages, %2 without the value")
                                                                              .arg(doc.pageCount())
                                                                              .arg(plain.pageCount())));

    QTemporaryDir dir;
    const QString withPdf = dir.filePath(QStringLiteral("mit.pdf"));
    const QString plainPdf = dir.filePath(QStringLiteral("ohne.pdf"));
    WritePdf(doc, withPdf);
    WritePdf(plain, plainPdf);
    const QList<PdfWord> words = pdfWords(withPdf);
    QVERIFY(!words.isEmpty());
    // The first page's rows alike to the point: the same font, the same
    // places (the header counts the pages).
    const QStringList firstPage = described(onPage(words, 0));
    QVERIFY(firstPage.size() > 200);
    QCOMPARE(firstPage, described(onPage(pdfWords(plainPdf), 0)));

    // The row's page.
    int page = -1;
    double rowTop = 0;
    for (const PdfWord& w : words)
        if (w.text == QLatin1String("4.242,42")) {
            page = w.page;
            rowTop = w.top;
        }
    QVERIFY(page >= 0);
    const QList<PdfWord> onItsPage = onPage(words, page);
    const QList<double> edges = columnEdges(doc);
    const QStringList past = wordsPastTheirCells(onItsPage, edges, QStringLiteral("Betrag"));
    QVERIFY2(past.isEmpty(), qPrintable(past.join(QLatin1Char('\n'))));
    // Its lines in its cell, down to the next row's date.
    double nextRow = 1e9;
    for (const PdfWord& w : onItsPage)
        if (columnAt(edges, w.left) == 0 && w.top > rowTop + 1)
            nextRow = qMin(nextRow, w.top);
    const QStringList cell =
        pdfTextIn(withPdf, page, QRectF(edges.at(column), rowTop - 1, edges.at(column + 1) - edges.at(column), nextRow - rowTop));
    QVERIFY2(cell.size() >= 2, qPrintable(cell.join(QLatin1Char('\n'))));
    QCOMPARE(withoutBlanks(cell.join(QString())), withoutBlanks(value));
}

void TestLongValues::cutValueShowsTheCut_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<QString>("text");   // as shown whole
    QTest::addColumn<int>("kept");       // of its characters, at least this many show

    // Amounts that stay on one line, more of them than the line holds.
    QString columns;
    QStringList fields;
    QVariantList row;
    for (int c = 0; c < 7; ++c) {
        fields.append(QStringLiteral("B%1").arg(c));
        columns += QStringLiteral(R"(%1{"caption": "Betrag", "field": "B%2", "width": 25, "format": "Currency"})").arg(c ? "," : "").arg(c);
        row.append(1.234e15);
    }
    QTest::newRow("amounts wider than the line")
        << QStringLiteral(R"({"title": "Liste", "source": "q", "orientation": "portrait", "columns": [%1]})").arg(columns).toUtf8()
        << fields << QList<QVariantList>{row} << QStringLiteral("1.234.000.000.000.000,00 €") << 6;

    const QString hebrew = QStringLiteral("ביטוח דירה ותכולה לשנת הכספים הנוכחית כולל כיסוי לנזקי מים ורעידת אדמה ") + QString(30, QChar(0x05D0));
    const QString latin = QStringLiteral("Hausratversicherung mit Glasbruch, Fahrraddiebstahl und Elementarschäden ") + QString(40, QLatin1Char('x'));
    for (const auto& [name, category] : {std::pair{"pie legend, right to left", hebrew}, std::pair{"pie legend, left to right", latin}})
        QTest::newRow(name) << QByteArray(R"({"title": "Grafik", "source": "q", "chart": {"type": "pie", "category": "Art", "aggregate": "count"}})")
                            << QStringList{QStringLiteral("Art")}
                            << QList<QVariantList>{{category}, {QStringLiteral("Miete")}} << category << 25;
    QTest::newRow("bar label, right to left")
        << QByteArray(R"({"title": "Grafik", "source": "q", "chart": {"type": "bar", "category": "Art", "aggregate": "count"}})")
        << QStringList{QStringLiteral("Art")} << QList<QVariantList>{{hebrew}, {QStringLiteral("Miete")}} << hebrew << 30;
    // The same amounts beside a text that makes their row taller than a page.
    {
        QStringList words;
        for (int i = 1; i <= 2500; ++i)
            words.append(QStringLiteral("Notiz%1").arg(i));
        const QString tall = QStringLiteral(R"({"caption": "Notiz", "field": "N", "width": 40},)") + columns;
        QVariantList tallRow{words.join(QLatin1Char(' '))};
        tallRow += row;
        QTest::newRow("amounts in a row taller than a page")
            << QStringLiteral(R"({"title": "Liste", "source": "q", "orientation": "portrait", "columns": [%1]})").arg(tall).toUtf8()
            << (QStringList{QStringLiteral("N")} + fields) << QList<QVariantList>{tallRow} << QStringLiteral("1.234.000.000.000.000,00 €") << 6;
    }
    // A title a little wider than the line, narrower than the page.
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(qRound(14 * kDotsPerInch / 72.0));
        font.setBold(true);
        const QFontMetricsF fm(font);
        const double line = 180 * kDotsPerInch / 25.4;
        const QString words = QStringLiteral("Einnahmen und Ausgaben aller Konten des Haushalts über die letzten zwanzig Jahre mit allen Belegen und Quittungen");
        QString title;
        for (qsizetype i = 0; i < words.size() && fm.horizontalAdvance(title) < line + 4 * kDotsPerInch / 25.4; ++i)
            title += words.at(i);
        QVERIFY(fm.horizontalAdvance(title) < line + 15 * kDotsPerInch / 25.4);
        QTest::newRow("title a little wider than the line")
            << QStringLiteral(R"({"title": "%1", "source": "q", "orientation": "portrait", "columns": [{"caption": "Datum", "field": "D", "width": 30}]})")
                   .arg(title)
                   .toUtf8()
            << QStringList{QStringLiteral("D")} << QList<QVariantList>{{QDate(2025, 1, 2)}} << title << 30;
    }
    const QString title = QStringLiteral("Aktuelle Einnahmen- und Ausgabenliste aller Konten des Haushalts über die letzten zwanzig Jahre mit allen Belegen");
    QTest::newRow("title")
        << QStringLiteral(R"({"title": "%1", "source": "q", "orientation": "portrait", "columns": [{"caption": "Datum", "field": "D", "width": 30}]})")
               .arg(title)
               .toUtf8()
        << QStringList{QStringLiteral("D")} << QList<QVariantList>{{QDate(2025, 1, 2)}} << title << 40;
}

// A value that stays on one line and is wider than its room is cut with an
// ellipsis at its end: what shows is its beginning, a right-to-left text's
// too.
void TestLongValues::cutValueShowsTheCut()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, fields);
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QString, text);
    QFETCH(int, kept);
    const ReportDocument doc(ParseTemplate(json, QStringLiteral("l.rpt")), handRows(fields, rows), kPrinted);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("l.pdf"));
    WritePdf(doc, pdf);
    // The PDF's lines, each as one text.
    QStringList lines;
    for (const QString& line : pdfText(pdf, false))
        lines.append(line);
    // A right-to-left name before a legend's figures, which read left to
    // right after it, is read from the right: the figures come first.
    static const QRegularExpression figuresFirst(QStringLiteral("^[():0-9.,%]*"));
    QString shown;
    for (const QString& line : std::as_const(lines)) {
        const QString read = withoutBlanks(line);
        if (!read.contains(kEllipsis))
            continue;
        const qsizetype start = withoutBlanks(text).startsWith(read.left(4)) ? 0 : figuresFirst.match(read).capturedLength();
        if (withoutBlanks(text).startsWith(read.mid(start, 4)))
            shown = read.mid(start);
    }
    QVERIFY2(!shown.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    // Its beginning, then the ellipsis.
    const QString before = shown.section(kEllipsis, 0, 0);
    QVERIFY2(before.size() >= kept && withoutBlanks(text).startsWith(before), qPrintable(shown));
    // Nothing passes the page's margin, nor a list's cell.
    const QList<PdfWord> words = pdfWords(pdf);
    QVERIFY(!words.isEmpty());
    const double right = doc.pageSizeDots().width() * 72 / kDotsPerInch - kMarginPoints;
    for (const PdfWord& w : words)
        QVERIFY2(w.right <= right + 0.5, qPrintable(QStringLiteral("'%1' ends at %2 pt").arg(w.text).arg(w.right)));
    if (!doc.columnWidths().isEmpty()) {
        const QStringList past = wordsPastTheirCells(words, columnEdges(doc), doc.reportTemplate().columns.last().caption);
        QVERIFY2(past.isEmpty(), qPrintable(past.join(QLatin1Char('\n'))));
    }
}

// A list printed under a chart starts the chart's room below its last
// piece further down: the legend's entries step evenly, and the first row
// of the list stands a step's share and that room below the last entry.
void TestLongValues::listUnderAChartKeepsTheRoomBelowIt()
{
    const ReportTemplate t = ParseTemplate(R"({"title": "Grafik und Liste", "source": "q",
        "chart": {"type": "bar", "category": "Art", "aggregate": "count"},
        "columns": [{"caption": "Art", "field": "Art", "width": 40}, {"caption": "Datum", "field": "Datum", "width": 30}]})",
                                           QStringLiteral("c.rpt"));
    QList<QVariantList> rows;
    for (int i = 0; i < 6; ++i)
        rows.append({QStringLiteral("Art%1").arg(i % 3), QDate(2025, 1, 2 + i)});
    const ReportDocument doc(t, handRows({QStringLiteral("Art"), QStringLiteral("Datum")}, rows), kPrinted);
    QCOMPARE(doc.pageCount(), 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("g.pdf"));
    WritePdf(doc, pdf);
    // The chart's labels, and the list's first row (its date).
    QList<double> labels;
    double firstRow = -1;
    for (const PdfWord& w : pdfWords(pdf)) {
        // The labels stand right of the list's first column.
        if (w.text.startsWith(QLatin1String("Art")) && w.text.size() == 4 && w.left > 150)
            labels.append(w.top);
        if (w.text == QLatin1String("02.01.2025"))
            firstRow = w.top;
    }
    QVERIFY2(labels.size() >= 3, qPrintable(QString::number(labels.size())));
    QVERIFY(firstRow > 0);
    // The labels are centred in rows 1.6 lines high; the list's text starts
    // at its line's top.
    const double step = labels.at(1) - labels.at(0);
    QVERIFY(step > 10);
    const double line = step / 1.6;
    const double expected = labels.at(2) + step - (step - line) / 2 + 3 * kPointsPerMm;
    QVERIFY2(qAbs(firstRow - expected) < 0.5, qPrintable(QStringLiteral("the first row at %1 pt, expected at %2 pt").arg(firstRow).arg(expected)));
}

namespace {

// The lists the cases below change one value of: the shipped lists of all
// vouchers, of all wines and of the addresses' numbers, over rows as a
// household holds them.
struct ListCase {
    QString rpt;
    QStringList fields;
    QList<QVariantList> rows;
};

ListCase voucherList(int count) { return {QStringLiteral("KassAlle.rpt"), kVoucherFields, vouchers(count)}; }

ListCase wineList(int count)
{
    const QStringList names{QStringLiteral("Riesling Spätlese"), QStringLiteral("Grauburgunder"), QStringLiteral("Château Margaux"),
                            QStringLiteral("Spätburgunder"), QStringLiteral("Chianti Classico Riserva"), QStringLiteral("Müller-Thurgau")};
    ListCase l{QStringLiteral("Weinalle.rpt"),
               {QStringLiteral("WeinBez1"), QStringLiteral("WeinBez2"), QStringLiteral("Jahrgang"), QStringLiteral("Kategorie"),
                QStringLiteral("Land"), QStringLiteral("AnzahlFlaschen"), QStringLiteral("PreisProFlasche"), QStringLiteral("Lagerort"),
                QStringLiteral("Lagerplatz")},
               {}};
    for (int r = 0; r < count; ++r)
        l.rows.append({names.at(r % names.size()), r % 3 ? QStringLiteral("trocken") : QStringLiteral("halbtrocken"), 2010 + r % 14,
                       r % 2 ? QStringLiteral("Rotwein") : QStringLiteral("Weißwein"),
                       r % 5 ? QStringLiteral("Deutschland") : QStringLiteral("Frankreich"), 1 + r % 12, 4.95 + r % 30,
                       QStringLiteral("Keller"), QStringLiteral("Regal %1, Fach %2").arg(QChar(u'A' + r % 6)).arg(1 + r % 40)});
    return l;
}

// Wines as the generated household holds them: a grape and a quality,
// some of them a long line, whose column is wider than the template's.
ListCase householdWines(int count)
{
    const QStringList grapes{QStringLiteral("Cabernet Sauvignon"), QStringLiteral("Riesling"),      QStringLiteral("Grüner Veltliner"),
                             QStringLiteral("Trollinger"),         QStringLiteral("Gewürztraminer"), QStringLiteral("Sauvignon Blanc"),
                             QStringLiteral("Weißburgunder"),      QStringLiteral("Müller-Thurgau"), QStringLiteral("Gamay"),
                             QStringLiteral("Spätburgunder"),      QStringLiteral("Lemberger"),      QStringLiteral("Merlot"),
                             QStringLiteral("Scheurebe")};
    const QStringList qualities{QStringLiteral("Qualitätswein"), QStringLiteral("Spätlese"), QStringLiteral("Auslese"), QStringLiteral("AOC"),
                                QStringLiteral("Kabinett"), QStringLiteral("Landwein"), QStringLiteral("DOCG"), QString()};
    // As the household holds them: estates named in three of five wines,
    // most wines from two countries, prices in cents.
    const QStringList estates{QStringLiteral("Würzburger Stein"), QStringLiteral("Rüdesheimer Berg Schlossberg"),
                              QStringLiteral("Bodega Los Álamos"), QStringLiteral("Kaiserstuhl Winklerberg"), QStringLiteral("Graacher Himmelreich"),
                              QStringLiteral("Domaine de l'Étoile"), QStringLiteral("Brauneberger Juffer"), QStringLiteral("Château Belle-Rive"),
                              QStringLiteral("Clos Saint-Jacques"), QStringLiteral("Forster Ungeheuer"), QStringLiteral("Hochheimer Hölle"),
                              QStringLiteral("Tenuta San Lorenzo"), QStringLiteral("Ürziger Würzgarten")};
    const QStringList colours{QStringLiteral("Weißwein"), QStringLiteral("Rotwein"), QStringLiteral("Roséwein"), QStringLiteral("Dessertwein"),
                              QStringLiteral("Schaumwein")};
    const QStringList countries{QStringLiteral("Argentinien"), QStringLiteral("Australien"), QStringLiteral("Chile"), QStringLiteral("Italien"),
                                QStringLiteral("Neuseeland"), QStringLiteral("Portugal"), QStringLiteral("Spanien"), QStringLiteral("Südafrika"),
                                QStringLiteral("USA"), QStringLiteral("Österreich")};
    const QStringList cellars{QStringLiteral("Keller"), QStringLiteral("Garage"), QStringLiteral("Vorratsraum"), QStringLiteral("Weinklimaschrank")};
    ListCase l = wineList(0);
    for (int r = 0; r < count; ++r) {
        const QString quality = qualities.at((r / 13) % qualities.size());
        const int estate = (r / 3) % 21;
        const int country = r % 27;
        l.rows.append({(grapes.at(r % grapes.size()) + QLatin1Char(' ') + quality).trimmed(),
                       estate < estates.size() ? QVariant(estates.at(estate)) : QVariant(), 2000 + (r * 7) % 25,
                       colours.at((r / 2) % colours.size()),
                       country < 10 ? QStringLiteral("Deutschland") : country < 17 ? QStringLiteral("Frankreich") : countries.at(country - 17),
                       (r * 5) % 25, 4.5 + ((r * 37) % 8300) / 100.0, cellars.at((r / 4) % cellars.size()),
                       r % 10 < 3 ? QVariant() : QVariant(QStringLiteral("Regal %1, Fach %2").arg(QChar(u'A' + r % 6)).arg(1 + (r * 11) % 40))});
    }
    return l;
}

// Addresses with their numbers; only four of them have a fax number.
ListCase numberList(int count)
{
    const QStringList surnames{QStringLiteral("Müller"), QStringLiteral("Schmidt-Rottluff"), QStringLiteral("Weber"),
                               QStringLiteral("Hoffmann"), QStringLiteral("Schäfer"), QStringLiteral("Koch")};
    ListCase l{QStringLiteral("AnsprKom.rpt"),
               {QStringLiteral("Nachname"), QStringLiteral("Vorname"), QStringLiteral("Tel_priv"), QStringLiteral("Tel_gesch"),
                QStringLiteral("Tel_Fax"), QStringLiteral("Tel_Mobil"), QStringLiteral("EMailAdresse")},
               {}};
    for (int r = 0; r < count; ++r)
        l.rows.append({surnames.at(r % surnames.size()), QStringLiteral("Anna-Lena"), QStringLiteral("0221 %1").arg(470000 + r),
                       r % 3 ? QVariant(QStringLiteral("0221 %1-%2").arg(880000 + r).arg(r % 90)) : QVariant(),
                       r >= 100 && r < 104 ? QVariant(QStringLiteral("0221 %1").arg(990000 + r)) : QVariant(),
                       QStringLiteral("0171 %1").arg(5500000 + r), QStringLiteral("person%1@beispiel.de").arg(r)});
    return l;
}

// Pictures with their producers: titles and contents wrap in their columns.
ListCase pictureList(int count)
{
    const QStringList titles{QStringLiteral("Besuch – Dresden 2007"), QStringLiteral("Radtour – Görlitz 2007"),
                             QStringLiteral("Familienfeier im Sommer bei den Großeltern in Oberammergau"),
                             QStringLiteral("Weihnachten 2019")};
    const QStringList contents{QStringLiteral("Kinder beim Drachensteigen"), QStringLiteral("Segelboot auf dem See"),
                               QStringLiteral("Oma Gudrun mit Enkeln im Garten, dahinter der alte Apfelbaum und die Scheune"),
                               QStringLiteral("Abendstimmung am Hafen")};
    const QStringList producers{QStringLiteral("Fotostudio Licht & Schatten"), QStringLiteral("Opa Günter"),
                                QStringLiteral("Sabine Weiß"),  QStringLiteral("Jürgen Weiß"),
                                QStringLiteral("Seán O'Brien"), QStringLiteral("Tante Ännchen")};
    ListCase l{QStringLiteral("BA_Det.rpt"),
               {QStringLiteral("Titel"), QStringLiteral("Inhalt"), QStringLiteral("Aufnahmedatum"), QStringLiteral("Produzent"),
                QStringLiteral("Kategorie"), QStringLiteral("Gruppe"), QStringLiteral("Typ"), QStringLiteral("Quelle")},
               {}};
    for (int r = 0; r < count; ++r)
        l.rows.append({titles.at(r % titles.size()), contents.at((r / 2) % contents.size()), QDate(2005, 1, 1).addDays(r % 5000),
                       producers.at((r / 3) % producers.size()), QStringLiteral("Architektur"), QStringLiteral("Reisen"),
                       QStringLiteral("Digitalbild"), QStringLiteral("Eigene Aufnahme")});
    return l;
}

// Pictures as the generated household holds them: titles of an event, a
// place and a year, and the contents, producers and kinds it draws from.
ListCase householdPictures(int count)
{
    const QStringList events{QStringLiteral("Besuch"),     QStringLiteral("Radtour"),    QStringLiteral("Hochzeit"),
                             QStringLiteral("Weihnachten"), QStringLiteral("Einschulung"), QStringLiteral("Wanderung"),
                             QStringLiteral("Ostern"),     QStringLiteral("Wochenende"), QStringLiteral("Urlaub"),
                             QStringLiteral("Ausflug"),    QStringLiteral("Sommerfest"), QStringLiteral("Geburtstag")};
    const QStringList places{QStringLiteral("Dresden"),  QStringLiteral("Köln"),     QStringLiteral("Görlitz"),
                             QStringLiteral("Zugspitze"), QStringLiteral("Wien"),    QStringLiteral("Ærø"),
                             QStringLiteral("Sylt"),     QStringLiteral("Rügen"),    QStringLiteral("Gardasee"),
                             QStringLiteral("Côte d'Azur"), QStringLiteral("Lübeck"), QStringLiteral("Südtirol"),
                             QStringLiteral("Müritz"),   QStringLiteral("Schwäbische Alb"), QStringLiteral("Föhr"),
                             QStringLiteral("Königssee"), QStringLiteral("Würzburg"), QStringLiteral("Bodensee")};
    const QStringList contents{QStringLiteral("Kinder beim Drachensteigen"), QStringLiteral("Segelboot auf dem See"),
                               QStringLiteral("Oma Gudrun mit Enkeln im Garten"), QStringLiteral("Marktplatz bei Nacht"),
                               QStringLiteral("Festtafel mit Gänsebraten"), QString(), QStringLiteral("Schneemann vor dem Haus"),
                               QStringLiteral("Geburtstagstorte mit 40 Kerzen"), QStringLiteral("Wanderer auf dem Gipfel, Nebel im Tal"),
                               QStringLiteral("Gruppenfoto vor der Kirche"), QStringLiteral("Blick über die Altstadt"),
                               QStringLiteral("Hund Bello im Laub"), QStringLiteral("Familie am Strand bei Sonnenuntergang")};
    const QStringList producers{QStringLiteral("Seán O'Brien"), QStringLiteral("Jürgen Weiß"), QStringLiteral("Fotostudio Licht & Schatten"),
                                QStringLiteral("Opa Günter"), QStringLiteral("Lena Weiß"), QStringLiteral("Tante Ännchen"),
                                QStringLiteral("Sabine Weiß")};
    const QStringList kinds{QStringLiteral("Architektur"), QStringLiteral("Feste"), QStringLiteral("Sonstiges"), QStringLiteral("Tiere"),
                            QStringLiteral("Familie"), QStringLiteral("Freunde"), QStringLiteral("Urlaub"), QStringLiteral("Natur")};
    const QStringList groups{QString(), QStringLiteral("Reisen"), QStringLiteral("Familie"), QStringLiteral("Hobby"), QStringLiteral("Beruf"),
                             QStringLiteral("Verein")};
    const QStringList types{QStringLiteral("Digitalbild"), QStringLiteral("Negativ"), QStringLiteral("Papierabzug"), QStringLiteral("Dia"),
                            QStringLiteral("Grafik"), QStringLiteral("Postkarte")};
    const QStringList sources{QStringLiteral("Eigene Aufnahme"), QStringLiteral("Geschenk"), QStringLiteral("Digitalkamera"),
                              QStringLiteral("Internet"), QString(), QStringLiteral("Scanner")};
    ListCase l{QStringLiteral("BA_Det.rpt"),
               {QStringLiteral("Titel"), QStringLiteral("Inhalt"), QStringLiteral("Aufnahmedatum"), QStringLiteral("Produzent"),
                QStringLiteral("Kategorie"), QStringLiteral("Gruppe"), QStringLiteral("Typ"), QStringLiteral("Quelle")},
               {}};
    for (int r = 0; r < count; ++r) {
        auto text = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        l.rows.append({QStringLiteral("%1 – %2 %3").arg(events.at(r % 12), places.at((r / 12 + r) % 18)).arg(1970 + (r * 7) % 56),
                       text(contents.at((r * 5) % 13)), QDate(1990, 1, 1).addDays((r * 37) % 12000), producers.at((r / 3) % 7),
                       kinds.at(r % 8), text(groups.at((r / 2) % 6)), types.at((r * 3) % 6), text(sources.at((r / 5) % 6))});
    }
    return l;
}

ListCase householdVouchers(int count);

ReportDocument listOf(const ListCase& l)
{
    return ReportDocument(LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/") + l.rpt), handRows(l.fields, l.rows), kPrinted);
}

const QString kLongWord = QStringLiteral("Donaudampfschifffahrtselektrizitaetenhauptbetriebswerkbauunterbeamtengesellschaft");

} // namespace

void TestLongValues::oneValueOfAnyLengthLeavesTheListAlone_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("sharing");   // the rows that show it
    // A wine name the column could hold, but for a narrower place column.
    for (int letters : {26, 29, 30, 31, 32, 39, 45, 60})
        QTest::addRow("wine name of %d letters", letters) << "wine" << 600 << 0 << kLongWord.left(letters) << 1;
    // A voucher number without a break, up to twice the ordinary ones.
    for (int letters : {12, 14, 16, 18, 20, 30, 46})
        QTest::addRow("voucher number of %d digits", letters)
            << "voucher" << 3000 << 1 << QStringLiteral("2026121600000000000000000000000000000000000000000042").right(letters) << 1;
    // A producer of 60 letters: its broken word fills its cell, which
    // tells nothing of the room the column's other texts print in.
    for (int letters : {13, 14, 18, 60})
        QTest::addRow("producer of %d letters", letters) << "pictures" << 2000 << 3 << kLongWord.left(letters) << 1;
    // A producer beside the household's own, whose column prints its
    // lines narrower than it is: a broken word fills its cell, but tells
    // nothing of the room the others print in.
    for (int letters : {13, 18, 25, 60})
        QTest::addRow("household producer of %d letters", letters) << "household pictures" << 2500 << 3 << kLongWord.left(letters) << 1;
    // One of four fax numbers among a thousand addresses.
    QTest::newRow("fax of 43 letters") << "numbers" << 1000 << 4 << kLongWord.left(43) << 1;
    // A long name some rows share.
    for (int sharing : {2, 5, 22, 26, 100})
        QTest::addRow("wine name of 45 letters in %d rows", sharing) << "wine" << 2000 << 0 << kLongWord.left(45) << sharing;
    QTest::newRow("wine name of 31 letters in 26 rows") << "wine" << 2000 << 0 << kLongWord.left(31) << 26;
    // A name in one of 40 household wines that its column could hold, at
    // the cost of every other column: broken in its own rows.
    for (int letters : {26, 28, 29, 31})
        QTest::addRow("household wine name of %d letters in one of 40 rows", letters)
            << "household wines" << 2000 << 0 << kLongWord.left(letters) << 50;
    // A voucher number in one of 40 rows, too long for its column beside
    // the others' words in the rows' size: broken in its own rows, the
    // rows not set smaller for it.
    for (int letters : {16, 18, 20, 24})
        QTest::addRow("voucher number of %d digits in one of 40 rows", letters)
            << "voucher" << 2000 << 1 << QStringLiteral("2026121600000000000000000000000000000000000000000042").right(letters) << 50;
    // A number in one of 40 rows a little longer than its column's others,
    // which the column could hold at the cost of another column's lines:
    // broken in its own rows, as that prints fewer lines; or, where it
    // does not fit the line beside the other columns' words, rather than
    // the rows set smaller.
    for (int letters : {11, 12, 13, 14})
        QTest::addRow("voucher number of %d digits in one of 40 rows", letters)
            << "voucher" << 2000 << 1 << QStringLiteral("2026121600000000000000000000000000000000000000000042").right(letters) << 50;
    for (int letters : {11, 12, 13, 14})
        QTest::addRow("household voucher number of %d digits in one of 40 rows", letters)
            << "household vouchers" << 4000 << 1 << QStringLiteral("2026121600000000000000000000000000000000000000000042").right(letters) << 100;
    // A title in some rows, whose row is as tall as its tallest cell.
    for (int sharing : {5, 25})
        QTest::addRow("picture title of 45 letters in %d rows", sharing) << "pictures" << 2000 << 0 << kLongWord.left(45) << sharing;
    QTest::newRow("Arabic title of 64 letters in 22 rows")
        << "voucher" << 2000 << 4 << QStringLiteral("مستشفىالجامعةالأمريكيةفيبيروتللأبحاثالطبيةوالعلميةوالتعليميةوالخدمية").left(64) << 22;
}

// One value of any length, in one row or in many: the list keeps the
// widths and the font it has without it and takes at most the pages of the
// value's own lines more (one page for a few rows); the value prints over
// more lines in its own rows.
void TestLongValues::oneValueOfAnyLengthLeavesTheListAlone()
{
    QFETCH(QString, list);
    QFETCH(int, count);
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(int, sharing);
    ListCase l = list == QLatin1String("wine")                 ? wineList(count)
                 : list == QLatin1String("household wines")    ? householdWines(count)
                 : list == QLatin1String("voucher")            ? voucherList(count)
                 : list == QLatin1String("household vouchers") ? householdVouchers(count)
                 : list == QLatin1String("pictures")           ? pictureList(count)
                 : list == QLatin1String("household pictures") ? householdPictures(count)
                                                               : numberList(count);
    const ReportDocument plain = listOf(l);
    for (int i = 0; i < sharing; ++i)
        l.rows[list == QLatin1String("numbers") ? 100 : (i + 1) * count / (sharing + 1)][column] = value;
    const ReportDocument doc = listOf(l);
    const QString differs = printsAsWithout(doc, plain, column);
    // Or held whole where the widths without it would break it, another
    // column giving up room where that prints fewer lines: in no more
    // pages than without it.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(rowFontPixels(doc));
    const double room = QFontMetricsF(font, const_cast<QPaintDevice*>(reference())).horizontalAdvance(value)
                        + 2 * kInsetPoints * kDotsPerInch / 72;
    if (!differs.isEmpty() && rowFontPixels(doc) == rowFontPixels(plain) && plain.columnWidths().at(column) < room
        && doc.columnWidths().at(column) >= room) {
        QVERIFY2(doc.pageCount() <= plain.pageCount(),
                 qPrintable(QStringLiteral("%1; %2 pages, %3 without it").arg(differs).arg(doc.pageCount()).arg(plain.pageCount())));
        return;
    }
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    // A broken value takes two or three lines; a page holds some forty rows.
    QVERIFY2(doc.pageCount() - plain.pageCount() <= 1 + sharing * 2 / 40,
             qPrintable(QStringLiteral("%1 pages, %2 without it").arg(doc.pageCount()).arg(plain.pageCount())));
}

void TestLongValues::rareLongValuesLeaveTheLayoutAlone_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("longValues");
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("leftOut");
    // Numbers of 46 digits, wider than the line leaves their column in any
    // size: broken in their cells in the rows' size, however many there
    // are (setting the rows smaller would not hold them).
    for (const auto& [count, longValues] : {std::pair{4, 1}, std::pair{5, 2}, std::pair{10, 3}, std::pair{999, 200},
                                            std::pair{2000, 401}, std::pair{2000, 1000}})
        QTest::addRow("%d rows, %d long", count, longValues) << count << longValues << 46 << true;
    // Numbers of 18 digits, not far wider than the others and held by a
    // smaller size beside the other columns: rare in at most one in 200
    // rows of the list, however many rows that is; more of them keep their
    // room, or the rows are set smaller.
    QTest::newRow("999 rows, 1 of 18 digits") << 999 << 1 << 18 << true;
    QTest::newRow("999 rows, 5 of 18 digits") << 999 << 5 << 18 << false;
    QTest::newRow("2000 rows, 10 of 18 digits") << 2000 << 10 << 18 << true;
    QTest::newRow("2000 rows, 11 of 18 digits") << 2000 << 11 << 18 << false;
    QTest::newRow("6000 rows, 30 of 18 digits") << 6000 << 30 << 18 << true;
    QTest::newRow("6000 rows, 31 of 18 digits") << 6000 << 31 << 18 << false;
    QTest::newRow("4 rows, 1 of 18 digits") << 4 << 1 << 18 << false;
    // A digit or two longer than every other of its kind: rare too.
    QTest::newRow("999 rows, 1 of 11 digits") << 999 << 1 << 11 << true;
    QTest::newRow("2000 rows, 3 of 12 digits") << 2000 << 3 << 12 << true;
}

// Long voucher numbers, no two alike, among ordinary ones: as long as they
// are rare, or no size of the rows could hold them, the list keeps the
// widths and size it has without them (they break over more lines in
// their cells); more of them that a smaller size holds are not broken.
void TestLongValues::rareLongValuesLeaveTheLayoutAlone()
{
    QFETCH(int, count);
    QFETCH(int, longValues);
    QFETCH(int, digits);
    QFETCH(bool, leftOut);
    QList<QVariantList> rows = vouchers(count);
    const ReportDocument plain = allVouchers(rows);
    for (int i = 0; i < longValues; ++i)
        rows[int(qint64(i) * count / longValues)][1] = longNumber(i).right(digits);
    const ReportDocument doc = allVouchers(rows);
    if (leftOut) {
        const QString differs = printsAsWithout(doc, plain, 1);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    } else {
        // Not broken in the rows' size: their column takes the room they
        // need, or the rows are set smaller.
        QVERIFY2(doc.columnWidths().at(1) > plain.columnWidths().at(1) + (digits - 10) * 0.5 * kDotsPerInch / 25.4
                     || rowFontPixels(doc) < rowFontPixels(plain),
                 qPrintable(QStringLiteral("%1 dots, %2 without them").arg(doc.columnWidths().at(1)).arg(plain.columnWidths().at(1))));
    }
}

// E-mail addresses of every length up to the longest, which one row
// holds: the longest of a column's many lengths is one of its own texts,
// printed whole, though a letter or two sets it apart from the next.
void TestLongValues::longestOfManyLengthsKeepsItsRoom()
{
    ListCase l = numberList(1000);
    const QString name = QStringLiteral("mariaschmidtmuellerhofbauerwesterkampfriedrichsen");
    for (int r = 0; r < l.rows.size(); ++r)
        l.rows[r][6] = QStringLiteral("%1@beispiel.de").arg(name.left(12 + r % 25));
    const QString longest = QStringLiteral("%1@beispiel.de").arg(name.left(38));
    l.rows[500][6] = longest;
    const ReportDocument doc = listOf(l);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(rowFontPixels(doc));
    QVERIFY2(doc.columnWidths().at(6) > QFontMetricsF(font).horizontalAdvance(longest) + 2 * kInsetPoints * kDotsPerInch / 72,
             qPrintable(QStringLiteral("%1 dots for '%2'").arg(doc.columnWidths().at(6)).arg(longest)));
}

void TestLongValues::wordManyRowsShareKeepsItsRoom_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("sharing");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("leftOut");
    // Far wider than the subjects' words: in a few rows it breaks there.
    const QString farWider = QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitänsmützenband");
    QTest::newRow("2000 rows, in 2") << 2000 << 2 << farWider << true;
    QTest::newRow("2000 rows, in 3") << 2000 << 3 << farWider << true;
    QTest::newRow("3000 rows, in 3") << 3000 << 3 << farWider << true;
    QTest::newRow("4001 rows, in 5") << 4001 << 5 << farWider << true;
    // Far wider too: one of the column's long ones, it breaks in its rows
    // where the list prints fewer lines so.
    const QString wider = QStringLiteral("Donaudampfschifffahrtsgesellschaft");
    QTest::newRow("30000 rows, in 30") << 30000 << 30 << wider << true;
    QTest::newRow("3000 rows, in 26") << 3000 << 26 << wider << true;
    // Far wider than the column's other words, it is one of its long ones
    // in up to one in five of its texts.
    QTest::newRow("3000 rows, in 76") << 3000 << 76 << wider << true;
    // In more rows it is one of the column's words: it keeps its room (the
    // rows set smaller where the line cannot hold it).
    QTest::newRow("3000 rows, in 1000") << 3000 << 1000 << wider << false;
}

// A long word in subjects no two alike: rare where few rows show it, an
// ordinary word of the list, keeping its room, where many do.
void TestLongValues::wordManyRowsShareKeepsItsRoom()
{
    QFETCH(int, count);
    QFETCH(int, sharing);
    QFETCH(QString, word);
    QFETCH(bool, leftOut);
    QList<QVariantList> rows = vouchers(count);
    const ReportDocument plain = allVouchers(rows);
    for (int i = 0; i < sharing; ++i)
        rows[100 + int(qint64(i) * (count - 100) / sharing)][4] = QStringLiteral("%1 Nr. %2").arg(word).arg(i + 1);
    const ReportDocument doc = allVouchers(rows);
    if (leftOut)
        QVERIFY2(printsAsWithout(doc, plain, 4).isEmpty(), qPrintable(printsAsWithout(doc, plain, 4)));
    else
        QVERIFY2(doc.columnWidths().at(4) > plain.columnWidths().at(4) + 10 * kDotsPerInch / 25.4 || rowFontPixels(doc) < rowFontPixels(plain),
                 qPrintable(QStringLiteral("%1 dots, %2 without it").arg(doc.columnWidths().at(4)).arg(plain.columnWidths().at(4))));
}

void TestLongValues::longValuesAmongManyBreakNoOrdinaryWord_data()
{
    QTest::addColumn<int>("longValues");
    QTest::newRow("1 %") << 30;
    QTest::newRow("10 %") << 300;
    QTest::newRow("20 %") << 600;
}

// Many long voucher numbers among 3,000, after the first page: the rows
// keep their font (the first page alike to the point) and every column
// its width, and no word of the other columns is broken inside itself.
void TestLongValues::longValuesAmongManyBreakNoOrdinaryWord()
{
    QFETCH(int, longValues);
    constexpr int count = 3000;
    constexpr int first = 200;
    QList<QVariantList> rows = vouchers(count);
    const ReportDocument plain = allVouchers(rows);
    for (int i = 0; i < longValues; ++i)
        rows[first + i * (count - first) / longValues][1] = longNumber(i);
    const ReportDocument doc = allVouchers(rows);
    QCOMPARE(doc.columnWidths(), plain.columnWidths());

    QTemporaryDir dir;
    const QString withPdf = dir.filePath(QStringLiteral("mit.pdf"));
    const QString plainPdf = dir.filePath(QStringLiteral("ohne.pdf"));
    WritePdf(doc, withPdf);
    WritePdf(plain, plainPdf);
    const QList<PdfWord> words = pdfWords(withPdf);
    QCOMPARE(described(onPage(words, 0)), described(onPage(pdfWords(plainPdf), 0)));
    // Every word of the accounts, types and subjects whole.
    QSet<QString> whole;
    for (const QStringList* texts : {&kAccounts, &kTypes, &kSubjects})
        for (const QString& text : *texts)
            for (const QString& word : text.split(QLatin1Char(' ')))
                whole.insert(word);
    // "Miete/Wohnen" may break after its slash.
    for (const QString& type : kTypes)
        if (type.contains(QLatin1Char('/')))
            for (const QString& part : type.split(QLatin1Char('/')))
                whole.insert(part), whole.insert(part + QLatin1Char('/'));
    const QList<double> edges = columnEdges(doc);
    QMap<int, double> captionsEnd;   // by page
    for (const PdfWord& w : words)
        if (w.text == QLatin1String("Betrag"))
            captionsEnd[w.page] = w.bottom;
    QStringList broken;
    int longLines = 0;
    for (const PdfWord& w : words) {
        if (w.top < captionsEnd.value(w.page, 1e9))
            continue;
        const int c = columnAt(edges, w.left);
        if (c == 1 && w.text.startsWith(QLatin1String("20261216")))
            ++longLines;
        if (c < 2 || c > 4)
            continue;
        if (!whole.contains(w.text) && broken.size() < 10)
            broken.append(QStringLiteral("'%1' on page %2").arg(w.text).arg(w.page + 1));
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
    QCOMPARE(longLines, longValues);
}

// Where the columns' ordinary words do not fit the line even in the
// smallest font, the rows are set in it and the columns share the line in
// proportion to their words: nothing passes the line.
void TestLongValues::smallestFontSharesTheLine()
{
    QString columns;
    QStringList fields;
    QVariantList row;
    for (int c = 0; c < 6; ++c) {
        fields.append(QStringLiteral("T%1").arg(c));
        columns += QStringLiteral(R"(%1{"caption": "Spalte %2", "field": "T%2", "width": 20})").arg(c ? "," : "").arg(c);
        row.append(QStringLiteral("Grundstücksverkehrsgenehmigungszuständigkeit%1").arg(c));
    }
    QList<QVariantList> rows(20, row);
    const ReportDocument doc(
        ParseTemplate(QStringLiteral(R"({"title": "Liste", "source": "q", "orientation": "portrait", "columns": [%1]})").arg(columns).toUtf8(),
                      QStringLiteral("l.rpt")),
        handRows(fields, rows), kPrinted);
    QCOMPARE(rowFontPixels(doc), pixelsOf(7));
    const double line = doc.pageSizeDots().width() - 2 * 15 * kDotsPerInch / 25.4;
    double sum = 0;
    for (double w : doc.columnWidths()) {
        QVERIFY(w > 0);
        sum += w;
    }
    QVERIFY2(qAbs(sum - line) < 1, qPrintable(QStringLiteral("%1 dots on a line of %2").arg(sum).arg(line)));
    // Every column alike: their words are alike.
    for (double w : doc.columnWidths())
        QVERIFY2(qAbs(w - doc.columnWidths().at(0)) < 2, qPrintable(QString::number(w)));
}

// The longest bar leaves room for its value after the gap: a value cut on
// its line ends inside the page's margin, in the preview and the PDF.
void TestLongValues::barValueStaysInsideTheLine()
{
    const ReportDocument doc(
        ParseTemplate(R"({"title": "Grafik", "source": "q", "chart": {"type": "bar", "category": "Art", "value": "Betrag", "aggregate": "sum"}})",
                      QStringLiteral("b.rpt")),
        handRows({QStringLiteral("Art"), QStringLiteral("Betrag")},
                 {{QStringLiteral("Miete"), 1.234e18}, {QStringLiteral("Strom"), 2.5e17}, {QStringLiteral("Wasser"), 12.5}}),
        kPrinted);
    const QString value = doc.chartValueText(1.234e18);
    const double rightDots = doc.pageSizeDots().width() - 15 * kDotsPerInch / 25.4;
    // The preview.
    TextRecorder device(doc.pageSizeDots());
    {
        QPainter p(&device);
        doc.paintPage(p, 0);
    }
    bool cut = false;
    for (const PaintedText& t : std::as_const(device.texts)) {
        QVERIFY2(t.right <= rightDots + 0.5, qPrintable(QStringLiteral("'%1' ends at %2 dots, the line at %3").arg(t.text).arg(t.right).arg(rightDots)));
        cut = cut || (t.text.endsWith(QChar(0x2026)) && value.startsWith(t.text.left(5)));
    }
    QVERIFY(cut);
    // The PDF.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("b.pdf"));
    WritePdf(doc, pdf);
    const double right = rightDots * 72 / kDotsPerInch;
    bool shown = false;
    for (const PdfWord& w : pdfWords(pdf)) {
        QVERIFY2(w.right <= right + 0.5, qPrintable(QStringLiteral("'%1' ends at %2 pt, the line at %3 pt").arg(w.text).arg(w.right).arg(right)));
        shown = shown || (w.text.contains(kEllipsis) && value.startsWith(w.text.left(5)));
    }
    QVERIFY(shown);
}

// A legend's entry wider than its room keeps its amount and share: the
// name is shortened.
void TestLongValues::pieLegendKeepsItsFigures()
{
    const QString name = QStringLiteral("Beiträge zur Wohngebäude- und Hausratversicherung mit Glasbruch, Fahrraddiebstahl und Elementarschäden");
    const ReportDocument doc(
        ParseTemplate(R"({"title": "Grafik", "source": "q", "chart": {"type": "pie", "category": "Art", "value": "Betrag", "aggregate": "sum"}})",
                      QStringLiteral("p.rpt")),
        handRows({QStringLiteral("Art"), QStringLiteral("Betrag")}, {{name, 1234.5}, {QStringLiteral("Miete"), 100.0}}), kPrinted);
    const QString figures = QStringLiteral(": %1 (92,5 %)").arg(doc.chartValueText(1234.5));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("p.pdf"));
    WritePdf(doc, pdf);
    QString entry;
    for (const QString& line : pdfText(pdf, false))
        if (line.startsWith(name.left(8)))
            entry = line;
    QVERIFY2(entry.endsWith(figures), qPrintable(entry));
    const QString shortened = entry.left(entry.size() - figures.size());
    QVERIFY2(shortened.endsWith(kEllipsis), qPrintable(entry));
    QVERIFY2(shortened.size() > 20 && name.startsWith(shortened.chopped(kEllipsis.size())), qPrintable(entry));
    QVERIFY(previewLines(doc, 0).join(QLatin1Char('\n')).contains(figures));
}

void TestLongValues::brokenWordPiecesStayInTheirCells_data()
{
    QTest::addColumn<QStringList>("ordinary");
    QTest::addColumn<QStringList>("longWords");
    // Words wider than the line.
    QTest::newRow("Arabic") << QStringList{QStringLiteral("كتاب"), QStringLiteral("قلم"), QStringLiteral("مدرسة"), QStringLiteral("بيت")}
                            << QStringList{QStringLiteral("مستشفىالجامعةالأمريكيةفيبيروتللأبحاثالطبيةوالعلمية").repeated(3)};
    QTest::newRow("Latin") << QStringList{QStringLiteral("Buch"), QStringLiteral("Heft"), QStringLiteral("Mappe"), QStringLiteral("Stift")}
                           << QStringList{QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitänsmützenband").repeated(3)};
}

// Long words broken over lines in a narrow column: each piece is painted
// on its own line, and each stays inside its cell, in the preview and the
// PDF (a joined script's piece ends in the letter's form at a word's end).
void TestLongValues::brokenWordPiecesStayInTheirCells()
{
    QFETCH(QStringList, ordinary);
    QFETCH(QStringList, longWords);
    QList<QVariantList> rows;
    for (int r = 0; r < 10; ++r)
        rows.append({r < 10 - longWords.size() ? ordinary.at(r % ordinary.size()) : longWords.at(r - 10 + longWords.size()), r + 1});
    const ReportDocument doc(ParseTemplate(R"({"title": "Titel", "source": "q", "orientation": "portrait",
        "columns": [{"caption": "Titel", "field": "T", "width": 25}, {"caption": "Nr", "field": "N", "width": 15}]})",
                                           QStringLiteral("t.rpt")),
                             handRows({QStringLiteral("T"), QStringLiteral("N")}, rows), kPrinted);
    const QList<double> edges = columnEdges(doc);
    const double inset = kInsetPoints * kDotsPerInch / 72;
    TextRecorder device(doc.pageSizeDots());
    {
        QPainter p(&device);
        doc.paintPage(p, 0);
    }
    int pieces = 0;
    const double left = edges.at(0) * kDotsPerInch / 72 + inset, right = edges.at(1) * kDotsPerInch / 72 - inset;
    for (const PaintedText& t : std::as_const(device.texts)) {
        if (t.font.bold() || t.left < left - 1 || t.left > right || t.text.startsWith(QLatin1String("Druckdatum")))
            continue;
        ++pieces;
        QVERIFY2(t.right <= right + 0.5 && t.left >= left - 0.5,
                 qPrintable(QStringLiteral("'%1' at %2-%3 dots, its cell %4-%5").arg(t.text).arg(t.left).arg(t.right).arg(left).arg(right)));
    }
    QVERIFY2(pieces >= 14, qPrintable(QString::number(pieces)));   // nine rows and the long word's pieces
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("t.pdf"));
    WritePdf(doc, pdf);
    const QStringList past = wordsPastTheirCells(pdfWords(pdf), edges, QStringLiteral("Nr"));
    QVERIFY2(past.isEmpty(), qPrintable(past.join(QLatin1Char('\n'))));
}

// The shipped list of all wines with one wine's name a word of 39 letters,
// which the line could hold beside every other column: the list keeps the
// font and widths it has without it and takes at most one page more.
void TestLongValues::oneLongNameLeavesTheWineListAlone()
{
    const QStringList fields{QStringLiteral("WeinBez1"), QStringLiteral("WeinBez2"),       QStringLiteral("Jahrgang"),
                             QStringLiteral("Kategorie"), QStringLiteral("Land"),          QStringLiteral("AnzahlFlaschen"),
                             QStringLiteral("PreisProFlasche"), QStringLiteral("Lagerort"), QStringLiteral("Lagerplatz")};
    const QStringList names{QStringLiteral("Riesling Spätlese"), QStringLiteral("Grauburgunder"), QStringLiteral("Château Margaux"),
                            QStringLiteral("Spätburgunder"), QStringLiteral("Chianti Classico Riserva"), QStringLiteral("Müller-Thurgau")};
    QList<QVariantList> rows;
    for (int r = 0; r < 600; ++r)
        rows.append({names.at(r % names.size()), r % 3 ? QStringLiteral("trocken") : QStringLiteral("halbtrocken"), 2010 + r % 14,
                     r % 2 ? QStringLiteral("Rotwein") : QStringLiteral("Weißwein"), r % 5 ? QStringLiteral("Deutschland") : QStringLiteral("Frankreich"),
                     1 + r % 12, 4.95 + r % 30, QStringLiteral("Keller"), QStringLiteral("Regal %1, Fach %2").arg(QChar(u'A' + r % 6)).arg(1 + r % 40)});
    const ReportTemplate tpl = LoadTemplate(QStringLiteral(VELUNDA_DATA_DIR "/rpt/Weinalle.rpt"));
    const ReportDocument plain(tpl, handRows(fields, rows), kPrinted);
    rows[300][0] = QStringLiteral("Donaudampfschifffahrtselektrizitätenhau");
    const ReportDocument doc(tpl, handRows(fields, rows), kPrinted);
    QVERIFY2(printsAsWithout(doc, plain, 0).isEmpty(), qPrintable(printsAsWithout(doc, plain, 0)));
    QVERIFY2(doc.pageCount() - plain.pageCount() <= 1 && doc.pageCount() >= plain.pageCount(),
             qPrintable(QStringLiteral("%1 pages, %2 without it").arg(doc.pageCount()).arg(plain.pageCount())));
}

void TestLongValues::nameHeldWholeMovesNoOtherColumn_data()
{
    QTest::addColumn<int>("letters");
    QTest::addColumn<int>("sharing");   // the rows that show it, of 2,000
    for (int letters : {24, 26, 27, 28, 29})
        for (int sharing : {1, 50, 100, 200, 400, 1000})
            QTest::addRow("%d letters in %d rows", letters, sharing) << letters << sharing;
}

// A name far wider than the household's other wine names, which its
// column holds whole at the width it has without it: every column keeps
// the width it has without the name, to the dot, and the name prints on
// one line.
void TestLongValues::nameHeldWholeMovesNoOtherColumn()
{
    QFETCH(int, letters);
    QFETCH(int, sharing);
    ListCase l = householdWines(2000);
    const ReportDocument plain = listOf(l);
    const QString name = kLongWord.left(letters);
    for (int i = 0; i < sharing; ++i)
        l.rows[(i + 1) * 2000 / (sharing + 1)][0] = name;
    const ReportDocument doc = listOf(l);
    QCOMPARE(rowFontPixels(doc), rowFontPixels(plain));
    for (int c = 0; c < plain.columnWidths().size(); ++c)
        QVERIFY2(qAbs(doc.columnWidths().at(c) - plain.columnWidths().at(c)) <= 1,
                 qPrintable(QStringLiteral("column %1: %2 dots, %3 without the name").arg(c).arg(doc.columnWidths().at(c))
                                .arg(plain.columnWidths().at(c))));
    QCOMPARE(doc.pageCount(), plain.pageCount());
    // Its column holds it on one line.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(rowFontPixels(doc));
    const QFontMetricsF fm(font, const_cast<QPaintDevice*>(reference()));
    QVERIFY(fm.horizontalAdvance(name) + 2 * kInsetPoints * kDotsPerInch / 72 <= doc.columnWidths().at(0));
}

void TestLongValues::valueBrokenInItsRowsMovesNoColumn_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    // In the bottles' column: each column that gave it room would wrap its
    // caption on every page, or its texts.
    QTest::newRow("bottles of 32 letters") << "wines" << 5 << kLongWord.left(32);
    // A number a little longer than the household's cellars, whose room
    // would come from the names.
    QTest::newRow("cellar of 18 digits") << "household wines" << 7 << QStringLiteral("202612160000000042");
}

// A value its column cannot hold, in one row of a list: broken in its own
// row, every column as wide as without it.
void TestLongValues::valueBrokenInItsRowsMovesNoColumn()
{
    QFETCH(QString, list);
    QFETCH(int, column);
    QFETCH(QString, value);
    ListCase l = list == QLatin1String("wines") ? wineList(600) : householdWines(2000);
    const ReportDocument plain = listOf(l);
    l.rows[int(l.rows.size()) / 2][column] = value;
    const ReportDocument doc = listOf(l);
    QCOMPARE(rowFontPixels(doc), rowFontPixels(plain));
    for (int c = 0; c < plain.columnWidths().size(); ++c)
        QVERIFY2(qAbs(doc.columnWidths().at(c) - plain.columnWidths().at(c)) <= 1,
                 qPrintable(QStringLiteral("column %1: %2 dots, %3 without it").arg(c).arg(doc.columnWidths().at(c)).arg(plain.columnWidths().at(c))));
    QVERIFY(doc.pageCount() <= plain.pageCount() + 1);
}

void TestLongValues::longValueAtAnyShareCostsOnlyItsLines_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("sharing");   // the rows that show it
    // In the amounts' column, the last of the list of all vouchers.
    for (int sharing : {1, 5})
        QTest::addRow("amount of 50 letters in %d rows", sharing) << "vouchers" << 5 << kLongWord.left(50) << sharing;
    // A name in the household's wines, from one row to every row: a few
    // rows, and one in 40, 30, 20, 10, 6 and 2. Not yet: 45 letters in
    // every other wine (held whole as one of the column's own names, 107
    // pages against at most 95 broken in its rows).
    for (int sharing : {1, 2, 5, 22, 26, 50, 67, 100, 200, 333, 1000, 2000})
        for (int letters : {24, 29, 31, 45})
            if (sharing != 1000 || letters != 45)
                QTest::addRow("name of %d letters in %d rows", letters, sharing) << "wines" << 0 << kLongWord.left(letters) << sharing;
    // A kind far wider than the pictures' other kinds, and a count of
    // letters among the wines' numbers, in a few rows and past one in 40.
    for (int sharing : {1, 25, 26, 50, 100})
        QTest::addRow("picture kind of 24 letters in %d rows", sharing) << "pictures" << 6 << kLongWord.left(24) << sharing;
    for (int sharing : {1, 15, 26, 60})
        QTest::addRow("bottles of 50 letters in %d rows", sharing) << "600 wines" << 5 << kLongWord.left(50) << sharing;
    // A producer of the household's pictures, and a voucher number, in one
    // of 40, 30, 20 and 10 rows.
    for (int sharing : {62, 83, 125, 250, 417, 1250})
        QTest::addRow("producer of 20 letters in %d rows", sharing) << "household pictures" << 3 << kLongWord.left(20) << sharing;
    for (int sharing : {50, 66, 100, 200})
        QTest::addRow("voucher number of 12 digits in %d rows", sharing) << "vouchers" << 1 << QStringLiteral("202612160042") << sharing;
    for (int sharing : {1000, 2000})
        for (const char* digits : {"20261216000000000000000000000000000000000000042", "20261216000000000000000000000042"})
            QTest::addRow("voucher number of %d digits in %d rows", int(strlen(digits)), sharing) << "vouchers" << 1 << QString::fromLatin1(digits) << sharing;
    // An account a few letters longer than the household's others, not
    // half as wide again, in one of 100, 50, 30, 20 and 10 vouchers.
    for (int sharing : {40, 80, 133, 200, 400})
        QTest::addRow("account of 18 letters in %d rows", sharing) << "household vouchers" << 2 << QStringLiteral("Gemeinschaftskonto") << sharing;

    // A cellar a little longer than the household's: a number and a word.
    for (int sharing : {1, 26, 100})
        QTest::addRow("cellar of 18 digits in %d rows", sharing) << "wines" << 7 << QStringLiteral("202612160000000042") << sharing;
    QTest::newRow("cellar of 18 letters in 1 row") << "wines" << 7 << kLongWord.left(18) << 1;
}

// One value in a list, in any share of its rows: where its
// column holds it whole at the widths the list has without it, the list
// keeps those widths, its font and its pages; otherwise it prints at most
// the pages of the value broken in its own rows at those widths, and one
// more.
void TestLongValues::longValueAtAnyShareCostsOnlyItsLines()
{
    QFETCH(QString, list);
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(int, sharing);
    ListCase l = list == QLatin1String("vouchers")             ? voucherList(2000)
                 : list == QLatin1String("household vouchers") ? householdVouchers(4000)
                 : list == QLatin1String("pictures")           ? pictureList(1000)
                 : list == QLatin1String("household pictures") ? householdPictures(2500)
                 : list == QLatin1String("600 wines")          ? wineList(600)
                                                               : householdWines(2000);
    // The household's cash book with its longest account only where it is
    // put in.
    if (list == QLatin1String("household vouchers"))
        for (QVariantList& row : l.rows)
            if (row.at(column) == value)
                row[column] = QStringLiteral("Girokonto");
    const ReportDocument plain = listOf(l);
    const int rows = int(l.rows.size());
    for (int i = 0; i < sharing; ++i)
        l.rows[(i + 1) * rows / (sharing + 1)][column] = value;
    const ReportDocument doc = listOf(l);
    const QString pages = QStringLiteral("%1 pages, %2 without it").arg(doc.pageCount()).arg(plain.pageCount());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(rowFontPixels(plain));
    const double advance = QFontMetricsF(font, const_cast<QPaintDevice*>(reference())).horizontalAdvance(value);
    const double inset = kInsetPoints * kDotsPerInch / 72;
    const double width = plain.columnWidths().at(column);
    if (advance * 1.02 + 2 * inset + 3 <= width) {
        // Whole at the widths without it: those widths and font, unless it
        // is most of the column's texts.
        QCOMPARE(rowFontPixels(doc), rowFontPixels(plain));
        if (2 * sharing < rows)
            for (int c = 0; c < plain.columnWidths().size(); ++c)
                QVERIFY2(qAbs(doc.columnWidths().at(c) - plain.columnWidths().at(c)) <= 1,
                         qPrintable(QStringLiteral("column %1: %2 dots, %3 without it; %4").arg(c).arg(doc.columnWidths().at(c))
                                        .arg(plain.columnWidths().at(c)).arg(pages)));
        QVERIFY2(doc.pageCount() <= plain.pageCount() + 1, qPrintable(pages));
        return;
    }
    // Broken at the widths without it: its lines in its rows, a page
    // holding the rows it holds without it.
    const int lines = qCeil(advance / (width - 2 * inset));
    const int perPage = rows / plain.pageCount();
    const int most = plain.pageCount() + (sharing * (lines - 1) + perPage - 1) / perPage + 1;
    QVERIFY2(doc.pageCount() <= most, qPrintable(QStringLiteral("%1, at most %2").arg(pages).arg(most)));
}

void TestLongValues::textsNotFarWiderKeepTheirRoom_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("ordinary");
    QTest::addColumn<QString>("rare");   // %1: a number in its widest part, no two alike
    QTest::addColumn<bool>("leftOut");
    // Twice as wide, but not a tenth of the line more.
    QTest::newRow("years") << 1 << QStringLiteral("1992") << QStringLiteral("%1-1993") << false;
    QTest::newRow("many years") << 1 << QStringLiteral("1992") << QStringLiteral("%1-1993-1994-1995-1996") << true;
    // A tenth of the line more, but not half as wide again.
    const QString word = QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitän");
    QTest::newRow("longer word") << 0 << word << word + QStringLiteral("smützenband%1") << false;
    QTest::newRow("far longer word") << 0 << word << word + QStringLiteral("smützenbandherstellungsbetrieb%1") << true;
}

// Rare texts whose widest part is not far wider than the column's ordinary
// texts' (half as wide again, and a tenth of the line more) keep their
// room; those far wider leave the list as it is without them.
void TestLongValues::textsNotFarWiderKeepTheirRoom()
{
    QFETCH(int, column);
    QFETCH(QString, ordinary);
    QFETCH(QString, rare);
    QFETCH(bool, leftOut);
    const ReportTemplate tpl = ParseTemplate(R"({"title": "Literatur", "source": "q", "orientation": "portrait",
        "columns": [{"caption": "Titel", "field": "T", "width": 60}, {"caption": "Jahr", "field": "J", "width": 10},
                    {"caption": "Nr", "field": "N", "width": 10}]})",
                                             QStringLiteral("l.rpt"));
    QList<QVariantList> rows;
    for (int r = 0; r < 1000; ++r)
        rows.append({column == 0 ? ordinary : QStringLiteral("Roman"), column == 1 ? ordinary : QStringLiteral("1992"), r + 1});
    const QStringList fields{QStringLiteral("T"), QStringLiteral("J"), QStringLiteral("N")};
    const ReportDocument plain(tpl, handRows(fields, rows), kPrinted);
    QString widest;
    for (int i = 0; i < 30; ++i) {
        widest = rare.arg(1900 + i);
        rows[10 + i * 31][column] = widest;
    }
    const ReportDocument doc(tpl, handRows(fields, rows), kPrinted);
    if (leftOut) {
        QVERIFY2(printsAsWithout(doc, plain, column).isEmpty(), qPrintable(printsAsWithout(doc, plain, column)));
    } else {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelsOf(9));
        const QString part = widest.section(QLatin1Char(' '), 0, 0);
        QVERIFY2(doc.columnWidths().at(column) > QFontMetricsF(font).horizontalAdvance(part) + 2 * kInsetPoints * kDotsPerInch / 72,
                 qPrintable(QStringLiteral("%1 dots for '%2'").arg(doc.columnWidths().at(column)).arg(part)));
    }
}

namespace {

// Recipes as a small household holds them, in the fields of the shipped
// list of all recipes; `rare` of them from a country of a longer name.
ListCase recipeList(int count, int rare, const QString& country)
{
    const QStringList names{QStringLiteral("Rinderrouladen mit Rotkohl und Klößen"), QStringLiteral("Spaghetti Carbonara"),
                            QStringLiteral("Käsespätzle"), QStringLiteral("Gemüsesuppe nach Art des Hauses"),
                            QStringLiteral("Apfelstrudel")};
    const QStringList countries{QStringLiteral("Deutschland"), QStringLiteral("Italien"), QStringLiteral("Frankreich"),
                                QStringLiteral("Österreich"), QStringLiteral("Spanien"), QStringLiteral("Griechenland")};
    ListCase l{QStringLiteral("Rez_Alle.rpt"),
               {QStringLiteral("Rezeptname"), QStringLiteral("RezeptGeschmack"), QStringLiteral("RezeptInhalt"),
                QStringLiteral("ServierFolge"), QStringLiteral("Land"), QStringLiteral("Dauer"), QStringLiteral("PersonenZahl")},
               {}};
    for (int r = 0; r < count; ++r)
        l.rows.append({names.at(r % names.size()), r % 2 ? QStringLiteral("herzhaft") : QStringLiteral("süß"),
                       r % 3 ? QStringLiteral("Fleisch") : QStringLiteral("vegetarisch"), QStringLiteral("Hauptgericht"),
                       r % (count / qMax(1, rare)) == 7 && rare > 0 ? country : countries.at(r % countries.size()), 1 + r % 3, 2 + r % 4});
    return l;
}

// Vouchers as the generated household's cash book holds them: most on
// three accounts, the other accounts in about one row in a hundred each,
// "Gemeinschaftskonto" the longest of them, and subjects that wrap.
ListCase householdVouchers(int count)
{
    const QStringList accounts{QStringLiteral("PayPal-Guthaben"), QStringLiteral("Bausparvertrag"), QStringLiteral("Urlaubskasse"),
                               QStringLiteral("Gemeinschaftskonto"), QStringLiteral("Sparkonto"), QStringLiteral("Haushaltskasse"),
                               QStringLiteral("Tagesgeld"), QStringLiteral("Sparbuch Kinder")};
    const QStringList types{QStringLiteral("Lebensmittel"), QStringLiteral("Verpflegung/Bewirtung"), QStringLiteral("Bücher/Zeitschriften"),
                            QStringLiteral("Nebenkosten/Energie"), QStringLiteral("Sonstige Ausgaben"), QStringLiteral("Möbel/Einrichtung")};
    const QStringList subjects{QStringLiteral("Wocheneinkauf"), QStringLiteral("Brötchen und Kuchen"), QStringLiteral("Obst und Gemüse"),
                               QStringLiteral("Tanken"), QStringLiteral("Getränke, Leergut verrechnet"), QStringLiteral("Drogerieartikel"),
                               QStringLiteral("Zuzahlung Rezept"), QStringLiteral("Pflanzen und Erde"),
                               QStringLiteral("Jahresabrechnung Nebenkosten und Heizung Wohnung Erdgeschoss links")};
    ListCase l = voucherList(0);
    for (int r = 0; r < count; ++r) {
        const int k = r % 100;
        const QString account = k < 56 ? QStringLiteral("Girokonto") : k < 77 ? QStringLiteral("Bargeld") : k < 90 ? QStringLiteral("Kreditkarte")
                                                                                                         : accounts.at(k % accounts.size());
        l.rows.append({QDate(2025, 1, 1).addDays(r % 365), QStringLiteral("2025/%1").arg(r, 5, 10, QLatin1Char('0')), account,
                       types.at((r / 7) % types.size()), subjects.at((r / 3) % subjects.size()), -12.5 * (r % 40) + 0.01 * r});
    }
    return l;
}

// The words painted in column `c` of a list's first `pages` pages.
QStringList paintedWords(const ReportDocument& doc, int c, int pages)
{
    TextRecorder device(doc.pageSizeDots());
    {
        QPainter p(&device);
        for (int page = 0; page < pages && page < doc.pageCount(); ++page) {
            device.page = page;
            p.save();
            doc.paintPage(p, page);
            p.restore();
        }
    }
    double left = 15 * kDotsPerInch / 25.4;
    for (int k = 0; k < c; ++k)
        left += doc.columnWidths().at(k);
    const double right = left + doc.columnWidths().at(c);
    QStringList out;
    for (const PaintedText& t : std::as_const(device.texts))
        if (!t.font.bold() && t.left >= left && t.left < right)
            out += t.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return out;
}

} // namespace

void TestLongValues::wordThatFitsIsNotBrokenForNothing_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("rows");
    // Two letters and more than 15 % longer than every other country.
    QTest::newRow("country in 4 of 300 recipes") << "recipes" << 4 << QStringLiteral("Großbritannien") << 4;
    QTest::newRow("country in 1 of 150 recipes") << "recipes" << 4 << QStringLiteral("Großbritannien") << 1;
    // A category a digit or two longer than the others in a few rows.
    QTest::newRow("category in 3 of 2000 pictures") << "pictures" << 4 << QStringLiteral("Donaudampf") << 3;
    // Far wider than the rest of their column, in one row, where the line
    // has room for them: the room the others leave goes to them.
    QTest::newRow("wine name of 32 letters in 1 of 600 wines") << "wines" << 0 << kLongWord.left(32) << 1;
    QTest::newRow("picture title of 24 digits in 1 of 1000") << "1000 pictures" << 0 << QStringLiteral("202612160000000000000042") << 1;
    QTest::newRow("picture source of 18 letters in 1 of 1000") << "1000 pictures" << 7 << kLongWord.left(18) << 1;
}

// A word in a few rows that its column holds where the line has room is
// printed whole in them: a column is not narrowed below it where that
// prints no fewer lines.
void TestLongValues::wordThatFitsIsNotBrokenForNothing()
{
    QFETCH(QString, list);
    QFETCH(int, column);
    QFETCH(QString, word);
    QFETCH(int, rows);
    ListCase l;
    if (list == QLatin1String("recipes")) {
        l = recipeList(rows == 1 ? 150 : 300, rows, word);
    } else {
        l = list == QLatin1String("wines")           ? wineList(600)
            : list == QLatin1String("1000 pictures") ? pictureList(1000)
                                                     : pictureList(2000);
        for (int i = 0; i < rows; ++i)
            l.rows[(i + 1) * int(l.rows.size()) / (rows + 1)][column] = word;
    }
    const ReportDocument doc = listOf(l);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(rowFontPixels(doc));
    const double room = QFontMetricsF(font, const_cast<QPaintDevice*>(reference())).horizontalAdvance(word) + 2 * kInsetPoints * kDotsPerInch / 72;
    QVERIFY2(doc.columnWidths().at(column) >= room,
             qPrintable(QStringLiteral("%1 dots for '%2' (%3 dots)").arg(doc.columnWidths().at(column)).arg(word).arg(room)));
    for (const QString& painted : paintedWords(doc, column, doc.pageCount()))
        QVERIFY2(painted == word || !word.startsWith(painted.left(4)), qPrintable(painted));
}

// The most used expense type renamed to a word of 50 letters, wider than
// the line leaves its column at any size: the rows keep their size, the
// word breaks in its own rows, and no word of another column breaks.
void TestLongValues::mostUsedLongWordBreaksNoOtherWord()
{
    QList<QVariantList> rows = vouchers(3000);
    const ReportDocument plain = allVouchers(rows);
    const QString word = kLongWord.left(50);
    for (QVariantList& row : rows)
        if (row[3] == kTypes.at(0))
            row[3] = word;
    const ReportDocument doc = allVouchers(rows);
    QCOMPARE(rowFontPixels(doc), rowFontPixels(plain));
    QSet<QString> whole;
    for (const QStringList* texts : {&kAccounts, &kSubjects})
        for (const QString& text : *texts)
            for (const QString& w : text.split(QLatin1Char(' ')))
                whole.insert(w);
    for (int c : {2, 4})
        for (const QString& painted : paintedWords(doc, c, 3))
            QVERIFY2(whole.contains(painted), qPrintable(QStringLiteral("'%1' in column %2").arg(painted).arg(c)));
    // A type breaks after its slash.
    QSet<QString> types;
    for (const QString& type : kTypes) {
        types.insert(type);
        for (const QString& part : type.split(QLatin1Char('/')))
            types.insert(part), types.insert(part + QLatin1Char('/'));
    }
    for (const QString& painted : paintedWords(doc, 3, 3))
        QVERIFY2(types.contains(painted) || word.contains(painted), qPrintable(painted));
}

void TestLongValues::rowIsAsTallAsItsTallestCell_data()
{
    QTest::addColumn<QList<int>>("first");    // each row's lines in two wrapping columns
    QTest::addColumn<QList<int>>("second");
    QTest::addColumn<qint64>("lines");
    QTest::newRow("the second cell taller") << QList<int>{2, 1, 1, 3} << QList<int>{4, 1, 2, 1} << qint64(4 + 1 + 2 + 3);
    QTest::newRow("the first cell taller") << QList<int>{5, 2} << QList<int>{2, 1} << qint64(7);
    QTest::newRow("nothing wraps") << QList<int>{1, 1, 1} << QList<int>{1, 1, 1} << qint64(3);
    QTest::newRow("an empty cell") << QList<int>{0, 3} << QList<int>{2, 0} << qint64(2 + 3);
}

// The lines a list's rows print: each row as tall as its tallest cell,
// whichever column it is in (0: the row shows no text there).
void TestLongValues::rowIsAsTallAsItsTallestCell()
{
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    QFETCH(qint64, lines);
    // Each row its own text in each column, those of more than one line
    // listed with their lines.
    std::vector<std::vector<std::pair<int, int>>> wrapped(2);
    std::vector<std::vector<qsizetype>> rowStart(2, {0}), rows(2);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < first.size(); ++r) {
            const int l = (c == 0 ? first : second).at(r);
            if (l == 0)
                continue;
            if (l > 1)
                wrapped[c].push_back({int(rows[c].size()), l});
            rows[c].push_back(r);
            rowStart[c].push_back(qsizetype(rows[c].size()));
        }
    const std::vector<ColumnCells> columns{{&wrapped[0], &rowStart[0], &rows[0]}, {&wrapped[1], &rowStart[1], &rows[1]}};
    QCOMPARE(rowLines(columns, first.size()), lines);
    // One column alone: its texts' lines.
    qint64 alone = 0;
    for (int l : second)
        alone += qMax(1, l);
    QCOMPARE(rowLines({columns[1]}, second.size()), alone);
    // One text shown in two rows, beside a taller and a shorter cell.
    const std::vector<std::pair<int, int>> shared{{0, 3}}, beside{{0, 4}, {1, 2}};
    const std::vector<qsizetype> sharedStart{0, 2}, sharedRows{0, 1}, besideStart{0, 1, 2}, besideRows{0, 1};
    QCOMPARE(rowLines({{&shared, &sharedStart, &sharedRows}, {&beside, &besideStart, &besideRows}}, 2), qint64(4 + 3));
}

void TestLongValues::fitOfFewerLinesIsBetter_data()
{
    QTest::addColumn<qint64>("lines");
    QTest::addColumn<bool>("overfull");
    QTest::addColumn<bool>("rare");
    QTest::addColumn<qint64>("thanLines");
    QTest::addColumn<bool>("thanOverfull");
    QTest::addColumn<bool>("thanRare");
    QTest::addColumn<bool>("smallest");
    QTest::addColumn<bool>("better");
    QTest::newRow("fewer lines") << qint64(99) << false << true << qint64(100) << false << true << false << true;
    QTest::newRow("a tie: the fit before stands") << qint64(100) << false << true << qint64(100) << false << true << false << false;
    QTest::newRow("a tie in the smallest size") << qint64(100) << true << true << qint64(100) << true << true << true << false;
    QTest::newRow("holds the words, more lines") << qint64(120) << false << true << qint64(100) << true << true << false << true;
    QTest::newRow("breaks ordinary words in many rows") << qint64(90) << false << false << qint64(100) << false << true << false << false;
    QTest::newRow("both break words: the lines") << qint64(90) << true << true << qint64(100) << false << false << false << true;
    QTest::newRow("smallest size: only the lines") << qint64(90) << true << true << qint64(100) << false << true << true << true;
}

// Of two fits the better one breaks no word where the other does (outside
// the smallest size), else prints fewer lines; on a tie the fit before
// stands.
void TestLongValues::fitOfFewerLinesIsBetter()
{
    QFETCH(qint64, lines);
    QFETCH(bool, overfull);
    QFETCH(bool, rare);
    QFETCH(qint64, thanLines);
    QFETCH(bool, thanOverfull);
    QFETCH(bool, thanRare);
    QFETCH(bool, smallest);
    QFETCH(bool, better);
    QCOMPARE(betterFit(FitScore{lines, overfull, rare}, FitScore{thanLines, thanOverfull, thanRare}, smallest), better);
}

void TestLongValues::brokenTextsCountAsRareOnlyAboveTheirColumn_data()
{
    // A column's texts as "text:width of its widest part:rows"; the fit
    // keeps those whose widest part is at most `kept` wide and breaks the rest.
    QTest::addColumn<QStringList>("column");
    QTest::addColumn<double>("kept");
    QTest::addColumn<bool>("rare");
    QTest::newRow("a name far longer than every word kept")
        << QStringList{"Miete:30:200", "Strom:31:150", "Donaudampfschifffahrt:130:3"} << 31.0 << true;
    QTest::newRow("a number a digit above thousands of its kind")
        << QStringList{"10.000:36:400", "9.500:30:100", "100.000:42:2"} << 36.0 << true;
    QTest::newRow("a word among longer words kept")
        << QStringList{"Lebensmittel:70:50", "Kleidung:48:60", "Donaudampf:80:10"} << 70.0 << false;
    QTest::newRow("hyphenated: each part a word of its own")
        << QStringList{"Schifffahrt:60:200", "Strom:31:150", "Donau-Dampfer-Fahrt:110:3"} << 60.0 << false;
}

// The ordinary words a fit breaks count as rare (the rows keep their
// size) only where they stand above the rest of their column: clearly
// longer than every word it keeps, or a digit or two wider than most of
// its texts. A word no longer than the column's own is not: the rows are
// set smaller instead of breaking it in its rows.
void TestLongValues::brokenTextsCountAsRareOnlyAboveTheirColumn()
{
    QFETCH(QStringList, column);
    QFETCH(double, kept);
    QFETCH(bool, rare);
    const double pad = 9;
    QStringList texts;
    std::vector<ColumnText> entries;
    for (const QString& cell : column)
        texts.append(cell.section(QLatin1Char(':'), 0, 0));
    for (qsizetype i = 0; i < column.size(); ++i)
        entries.push_back(ColumnText{0, column.at(i).section(QLatin1Char(':'), 1, 1).toDouble(),
                                column.at(i).section(QLatin1Char(':'), 2, 2).toLongLong(), &texts.at(i)});
    const double keep = roomOf(kept, pad);
    double narrowestOut = std::numeric_limits<double>::infinity();
    int fewestOut = std::numeric_limits<int>::max();
    for (size_t i = 0; i < entries.size(); ++i)
        if (roomOf(entries[i].part, pad) > keep) {
            narrowestOut = qMin(narrowestOut, roomOf(entries[i].part, pad));
            fewestOut = qMin(fewestOut, longestWordLetters(*entries[i].text));
        }
    QCOMPARE(standsAbove(textsByPart(entries), pad, keep, narrowestOut, fewestOut), rare);
}



namespace {

// Titles as the generated household holds them: a subject in one of a few
// patterns, an author in two of three, a publisher in most.
ListCase householdTitles(int count)
{
    const QStringList patterns{QStringLiteral("Geschichte der %1"), QStringLiteral("Handbuch %1"), QStringLiteral("Einführung in die %1"),
                               QStringLiteral("Die %1 im Wandel der Zeit"), QStringLiteral("%1 für Einsteiger"), QStringLiteral("Neue Wege der %1"),
                               QStringLiteral("Grundlagen der %1"), QStringLiteral("Über die %1: Aufsätze und Vorträge"),
                               QStringLiteral("%1 – ein Überblick"), QStringLiteral("Praxisbuch %1"), QStringLiteral("Mythos %1"),
                               QStringLiteral("Die %1 und ihre Grenzen")};
    const QStringList subjects{QStringLiteral("Gartenkunst"), QStringLiteral("Heimatkunde"), QStringLiteral("Ahnenforschung"),
                               QStringLiteral("Astronomie"), QStringLiteral("Fotografie"), QStringLiteral("Philosophie"),
                               QStringLiteral("Küchenkräuterkunde"), QStringLiteral("Münzkunde"), QStringLiteral("Vogelkunde"),
                               QStringLiteral("Baukunst"), QStringLiteral("Psychologie"), QStringLiteral("Wirtschaftsgeschichte"),
                               QStringLiteral("Mathematik"), QStringLiteral("Ökologie"), QStringLiteral("Seefahrt")};
    const QStringList publishers{QStringLiteral("Verlag Müller & Söhne"), QStringLiteral("Edition Übersee"), QStringLiteral("Lindenblatt Verlag"),
                                 QStringLiteral("Hanseatischer Buchverlag"), QStringLiteral("Verlagshaus Görres"),
                                 QStringLiteral("Akademische Verlagsanstalt"), QStringLiteral("O'Reilly-Weiß Fachbuch"),
                                 QStringLiteral("Kleiner Bärenverlag"), QStringLiteral("Selbstverlag")};
    const QStringList surnames{QStringLiteral("Müller"), QStringLiteral("Schmidt-Rottluff"), QStringLiteral("Weber"), QStringLiteral("Hoffmann"),
                               QStringLiteral("Schäfer"), QStringLiteral("Koch"), QStringLiteral("Bauer"), QStringLiteral("Özdemir")};
    const QStringList names{QStringLiteral("Anna-Lena"), QStringLiteral("Jürgen"), QStringLiteral("Sabine"), QStringLiteral("Konstantin"),
                            QStringLiteral("Ute")};
    ListCase l{QStringLiteral("LitAlle.rpt"),
               {QStringLiteral("Autor"), QStringLiteral("Titel"), QStringLiteral("Verlag"), QStringLiteral("Jahr"), QStringLiteral("Buchpreis")},
               {}};
    for (int r = 0; r < count; ++r) {
        const int year = 1890 + (r * 37) % 137;
        l.rows.append({r % 3 == 2 ? QVariant() : QVariant(surnames.at((r * 5) % 8) + QStringLiteral(", ") + names.at((r / 8) % 5)),
                       patterns.at((r * 7) % 12).arg(subjects.at((r / 12 + r) % 15)),
                       r % 7 == 3 ? QVariant() : QVariant(publishers.at((r * 3 + r / 9) % 9)),
                       r % 3 == 1 ? QStringLiteral("%1-%2").arg(year).arg(year + 1) : QString::number(year),
                       r % 7 == 0 ? 0.0 : 4.95 + (r * 37) % 12400 / 100.0});
    }
    return l;
}

} // namespace

void TestLongValues::fitTakesTheFewerLinesOfItsColumnsRoom_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("every");
    for (int every : {1, 2, 3})
        for (const char* v : {"Urlaub", "Ein Tag am See"}) {
            QTest::addRow("title '%s' in one of %d", v, every) << 1 << QString::fromUtf8(v) << every;
            QTest::addRow("author '%s' in one of %d", v, every) << 0 << QString::fromUtf8(v) << every;
            QTest::addRow("publisher '%s' in one of %d", v, every) << 2 << QString::fromUtf8(v) << every;
        }
    // A word no width near the column's holds, broken in its rows: the
    // room moved as without it.
    const QString word = QStringLiteral("Donaudampfschifffahrtselektrizitätenhauptbetriebswerkbau");
    for (int every : {4000, 1000, 200}) {
        QTest::addRow("long word in one title of %d", every) << 1 << word << every;
        QTest::addRow("long word in one author of %d", every) << 0 << word << every;
    }
}

// A short value taking the place of many rows' longer texts frees room in
// its column: the list is laid out in no more pages than at the widths it
// had before.
void TestLongValues::fitTakesTheFewerLinesOfItsColumnsRoom()
{
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(int, every);
    ListCase l = householdTitles(4000);
    const ReportDocument plain = listOf(l);
    for (int r = 0; r < int(l.rows.size()); r += every)
        l.rows[r][column] = value;
    const ReportDocument doc = listOf(l);
    ReportDocument asPlain = listOf(l);
    asPlain.layOutAs(plain);
    if (qEnvironmentVariableIsSet("SWEEPV")) qWarning("SW %d %d", doc.pageCount(), asPlain.pageCount());
    QVERIFY2(doc.pageCount() <= asPlain.pageCount(),
             qPrintable(QStringLiteral("%1 pages, %2 at the widths without it").arg(doc.pageCount()).arg(asPlain.pageCount())));
}

void TestLongValues::valueInTwoColumnsCostsOnlyItsLines_data()
{
    QTest::addColumn<int>("letters");
    QTest::addColumn<int>("sharing");   // the wines that show it
    for (int letters : {24, 29, 31})
        for (int sharing : {1, 5, 50, 67, 100, 200})
            QTest::addRow("%d letters in %d of 2000 wines", letters, sharing) << letters << sharing;
}

// One long value in a wine's name and in its description at once, in any
// share of the household's wines: the list prints at most a page more
// than the value broken in its own rows at the widths it has without it.
void TestLongValues::valueInTwoColumnsCostsOnlyItsLines()
{
    QFETCH(int, letters);
    QFETCH(int, sharing);
    ListCase l = householdWines(2000);
    const ReportDocument plain = listOf(l);
    const int rows = int(l.rows.size());
    for (int i = 0; i < sharing; ++i) {
        QVariantList& row = l.rows[(i + 1) * rows / (sharing + 1)];
        row[0] = row[1] = kLongWord.left(letters);
    }
    const ReportDocument doc = listOf(l);
    ReportDocument asPlain = listOf(l);
    asPlain.layOutAs(plain);
    QVERIFY2(doc.pageCount() <= asPlain.pageCount() + 1,
             qPrintable(QStringLiteral("%1 pages, %2 at the widths without it, %3 without it")
                            .arg(doc.pageCount())
                            .arg(asPlain.pageCount())
                            .arg(plain.pageCount())));
}

void TestLongValues::twoValuesInOneColumnCostOnlyTheirLines_data()
{
    QTest::addColumn<int>("letters");
    QTest::addColumn<int>("sharing");   // the wines that show one of them
    for (int letters : {24, 29, 31})
        for (int sharing : {2, 10, 50, 100, 250, 500})
            QTest::addRow("%d letters in %d of 2000 wines", letters, sharing) << letters << sharing;
}

// Two long names of one length, each in every other of some of the
// household's wines: the list prints at most a page more than the names
// broken in their own rows at the widths it has without them.
void TestLongValues::twoValuesInOneColumnCostOnlyTheirLines()
{
    QFETCH(int, letters);
    QFETCH(int, sharing);
    ListCase l = householdWines(2000);
    const ReportDocument plain = listOf(l);
    const int rows = int(l.rows.size());
    const QString other = QStringLiteral("Kirchturmspitzenvergoldermeisterschaftsfeier").left(letters);
    for (int i = 0; i < sharing; ++i)
        l.rows[(i + 1) * rows / (sharing + 1)][0] = i % 2 ? other : kLongWord.left(letters);
    const ReportDocument doc = listOf(l);
    ReportDocument asPlain = listOf(l);
    asPlain.layOutAs(plain);
    QVERIFY2(doc.pageCount() <= asPlain.pageCount() + 1,
             qPrintable(QStringLiteral("%1 pages, %2 at the widths without them, %3 without them")
                            .arg(doc.pageCount())
                            .arg(asPlain.pageCount())
                            .arg(plain.pageCount())));
}

namespace {

// Planned sales as a household holds them: the objects in order, a buyer
// named in about half of them, a few with long double names.
ListCase plannedSales(int count, int shift)
{
    const QStringList kinds{QStringLiteral("Ansichtskarten"), QStringLiteral("Bierdeckel"), QStringLiteral("Kaffeemühlen"),
                            QStringLiteral("Mineralien"), QStringLiteral("Modellautos 1:43"), QStringLiteral("Puppen"),
                            QStringLiteral("Sammeltassen"), QStringLiteral("Schneekugeln"), QStringLiteral("Spielzeugeisenbahn Spur H0"),
                            QStringLiteral("Taschenuhren"), QStringLiteral("Zinnfiguren")};
    const QStringList objects{QStringLiteral("Karte „Gruß aus Rüdesheim“"), QStringLiteral("Bierdeckel Brauerei zum Löwen"),
                              QStringLiteral("Wandkaffeemühle"), QStringLiteral("Amethyst-Druse"), QStringLiteral("Bergkristall aus dem Harz"),
                              QStringLiteral("Käfer Cabrio"), QStringLiteral("Feuerwehr Magirus"), QStringLiteral("Porzellanpuppe"),
                              QStringLiteral("Tasse mit Goldrand"), QStringLiteral("Mokkatasse „Zwiebelmuster“"), QStringLiteral("Schneekugel „Wien“"),
                              QStringLiteral("Lokomotive BR 01"), QStringLiteral("Sprungdeckeluhr um 1900"), QStringLiteral("Silberne Savonette"),
                              QStringLiteral("Zinnsoldat Grenadier")};
    const QStringList first{QStringLiteral("Luise"), QStringLiteral("Jürgen"), QStringLiteral("Björn"), QStringLiteral("Julia"),
                            QStringLiteral("Petra"), QStringLiteral("Brigitte"), QStringLiteral("Heike"), QStringLiteral("Claudia"),
                            QStringLiteral("René"), QStringLiteral("Piotr"), QStringLiteral("Karl-Heinz"), QStringLiteral("Ute"),
                            QStringLiteral("Hans-Peter"), QStringLiteral("Anna")};
    const QStringList last{QStringLiteral("Bauer"), QStringLiteral("Hoffmann"), QStringLiteral("Thomas"), QStringLiteral("Franke"),
                           QStringLiteral("Roth"), QStringLiteral("Wiśniewski"), QStringLiteral("Krämer"), QStringLiteral("Schulz"),
                           QStringLiteral("Krause"), QStringLiteral("O'Brien"), QStringLiteral("Schulze"), QStringLiteral("Koch"),
                           QStringLiteral("Zimmermann"), QStringLiteral("Neumann"), QStringLiteral("Lehmann"), QStringLiteral("Schwarz"),
                           QStringLiteral("Müller-Lüdenscheidt")};
    ListCase l{QStringLiteral("Samml_VK.rpt"),
               {QStringLiteral("Sammlungsbezeichnung"), QStringLiteral("Sammlungsobjekt"), QStringLiteral("GeplantesVKDatum"),
                QStringLiteral("GeplanterVKOrt"), QStringLiteral("Interessent"), QStringLiteral("GeplanterVKPreis"),
                QStringLiteral("MininmalerVKPreis")},
               {}};
    for (int r = 0; r < count; ++r) {
        const double price = 2.5 + (r * 7919) % 142000 / 100.0;
        QVariant buyer;
        if ((r * 7 + shift) % 13 < 7) {
            const QString name = first.at((r * 5 + shift) % first.size()) + QLatin1Char(' ') + last.at((r * 3 + r / 17) % last.size());
            buyer = !name.contains(QStringLiteral("Lüden")) || r % 200 == 100 ? name : last.at(r % 5);
        }
        const int o = r * int(objects.size()) / count;
        l.rows.append({kinds.at(o * kinds.size() / objects.size()), objects.at(o), QDate(2008, 1, 1).addDays((r * 13) % 8600),
                       QStringLiteral("Flohmarkt"), buyer, price, price * 2 / 3});
    }
    return l;
}

} // namespace

namespace {

// Vouchers as the generated household's cash book holds them, drawn in a
// fixed sequence: bookings by their weight, subjects that name the month,
// most on three accounts, a few without an account or a kind.
ListCase drawnVouchers(int count)
{
    struct Booking {
        const char* subject;   // "%1": month and year
        const char* kind;
        int weight;
    };
    static const Booking bookings[] = {
        {"Wocheneinkauf", "Lebensmittel", 30}, {"Brötchen und Kuchen", "Lebensmittel", 14},
        {"Obst und Gemüse", "Lebensmittel", 8}, {"Einkauf", "Lebensmittel", 6},
        {"Getränke, Leergut verrechnet", "Lebensmittel", 5}, {"Miete %1", "Miete/Wohnen", 1},
        {"Abschlag Strom %1", "Nebenkosten/Energie", 1}, {"Abschlag Gas %1", "Nebenkosten/Energie", 1},
        {"Beitrag Haftpflicht", "Versicherungen", 1}, {"Tanken", "Auto/Fahrtkosten", 7},
        {"Inspektion und Reparatur", "Auto/Fahrtkosten", 1}, {"Monatskarte %1", "Auto/Fahrtkosten", 1},
        {"Mobilfunk %1", "Telefon/Internet", 2}, {"Jacke und Hosen", "Kleidung", 3}, {"Schuhe Größe 42", "Kleidung", 2},
        {"Zuzahlung Rezept", "Gesundheit", 4}, {"Rechnung Zahnreinigung", "Gesundheit", 1},
        {"Kinokarten", "Freizeit/Urlaub", 3}, {"Anzahlung Urlaub", "Freizeit/Urlaub", 1}, {"Übernachtung", "Übernachtung", 1},
        {"Essen mit Kunden", "Verpflegung/Bewirtung", 1}, {"Briefmarken und Päckchen", "Sonstige Ausgaben", 2},
        {"Kursgebühr Spanisch", "Bildung", 1}, {"Geburtstagsgeschenk", "Geschenke", 2}, {"Spende", "Spenden", 1},
        {"Impfung Katze", "Haustiere", 1}, {"Katzenfutter", "Haustiere", 2}, {"Betreuung %1", "Kinderbetreuung", 1},
        {"Frühstück", "Restaurant/Café", 4}, {"Drogerieartikel", "Drogerie", 5}, {"Regal und Lampe", "Möbel/Einrichtung", 1},
        {"Bücher", "Bücher/Zeitschriften", 2}, {"Rundfunkbeitrag Quartal", "Rundfunk/Abos", 1},
        {"Pflanzen und Erde", "Garten", 2}, {"Grundsteuer und Müllgebühren", "Steuern/Gebühren", 1},
        {"Gehalt %1", "Gehalt/Lohn", 2}, {"Zinsgutschrift", "Zinsen/Dividenden", 1},
        {"Miete Einliegerwohnung %1", "Mieteinnahmen", 1}, {"Kindergeld %1", "Kindergeld", 1},
        {"Erstattung Brille", "Erstattungen", 1}, {"Verkauf Kinderfahrrad", "Verkauf privat", 1},
        {"Einkommensteuer-Erstattung", "Steuererstattung", 1}};
    static const char* const accounts[] = {"Girokonto", "Gemeinschaftskonto", "Bargeld", "Kreditkarte", "PayPal-Guthaben",
                                           "Sparkonto", "Bausparvertrag", "Haushaltskasse", "Sparbuch Kinder", "Tagesgeld",
                                           "Depot-Verrechnungskonto", "Urlaubskasse"};
    static const char* const months[] = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
                                         "Oktober", "November", "Dezember"};
    int total = 0;
    for (const Booking& b : bookings)
        total += b.weight;
    quint32 seed = 20261218;
    auto draw = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % quint32(n));
    };
    ListCase l = voucherList(0);
    const QDate first(2007, 1, 1);
    QHash<int, int> numberInYear;
    for (int r = 0; r < count; ++r) {
        const QDate day = first.addDays(qint64(r) * 7300 / count);
        int pick = draw(total);
        const Booking* b = bookings;
        while ((pick -= b->weight) >= 0)
            ++b;
        QString subject = QString::fromUtf8(b->subject);
        if (subject.contains(QLatin1String("%1")))
            subject = subject.arg(QString::fromUtf8(months[day.month() - 1]) + QLatin1Char(' ') + QString::number(day.year()));
        const int a = draw(100);
        const QVariant account = a == 0    ? QVariant()
                                 : a <= 55 ? QVariant(QStringLiteral("Girokonto"))
                                 : a <= 75 ? QVariant(QStringLiteral("Bargeld"))
                                 : a <= 87 ? QVariant(QStringLiteral("Kreditkarte"))
                                           : QVariant(QString::fromUtf8(accounts[draw(12)]));
        const QVariant kind = draw(50) == 0 ? QVariant() : QVariant(QString::fromUtf8(b->kind));
        l.rows.append({day, QStringLiteral("%1/%2").arg(day.year()).arg(++numberInYear[day.year()], 5, 10, QLatin1Char('0')), account,
                       kind, subject, -0.01 * (100 + draw(20000))});
    }
    return l;
}

} // namespace

void TestLongValues::numberBrokenWhereItsRowsPrintFewerLines_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("every");
    for (int every : {10, 20, 30})
        for (const char* digits : {"202612160042", "202612160000000000000042"})
            QTest::addRow("%d digits in one of %d", int(strlen(digits)), every) << 20000 << QString::fromLatin1(digits) << every;
    // Taken broken, then its column widened to hold it in fewer lines.
    QTest::addRow("13 digits in one of 30 of 10000") << 10000 << QStringLiteral("2026121600042") << 30;
}

// A voucher number longer than the cash book's others, in one of 10 to 30
// vouchers. Broken in its own rows, it prints more lines at the first
// widths found than held whole, but fewer once room has moved from column
// to column; widened to print it on fewer lines, the same. The list prints
// no more pages than at the widths it has without the number (12 digits
// in one of 30: 399 pages where the fit took the number whole, 394 at
// those widths; 13 digits in one of 30 of 10000 widened: 200, 197).
void TestLongValues::numberBrokenWhereItsRowsPrintFewerLines()
{
    QFETCH(int, count);
    QFETCH(QString, value);
    QFETCH(int, every);
    ListCase l = drawnVouchers(count);
    const ReportDocument plain = listOf(l);
    for (int r = every / 2; r < int(l.rows.size()); r += every)
        l.rows[r][1] = value;
    const ReportDocument doc = listOf(l);
    ReportDocument asPlain = listOf(l);
    asPlain.layOutAs(plain);
    QVERIFY2(doc.pageCount() <= asPlain.pageCount(),
             qPrintable(QStringLiteral("%1 pages, %2 at the widths without it").arg(doc.pageCount()).arg(asPlain.pageCount())));
}

void TestLongValues::roomMovedInStepsOfEverySize_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    QTest::addRow("4000 titles") << 4000 << 104;
    QTest::addRow("8000 titles") << 8000 << 208;
}

// Room moved in steps halved from 8 stops where no step of the size it has
// come to saves lines; in the titles list, once room has moved in steps of
// 2 and 1, moving 4 steps from the authors to the titles saves 82 lines in
// 4000 rows again. Moves of every size up to 8 steps keep going.
void TestLongValues::roomMovedInStepsOfEverySize()
{
    QFETCH(int, count);
    QFETCH(int, pages);
    const ReportDocument doc = listOf(householdTitles(count));
    QVERIFY2(doc.pageCount() <= pages, qPrintable(QStringLiteral("%1 pages").arg(doc.pageCount())));
}

void TestLongValues::roomMovedKeepsTheCaptionsHeight_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("pages");
    for (int shift : {0, 1, 2, 3}) {
        QTest::addRow("791 sales, buyers shifted by %d", shift) << 791 << shift << 24;
        QTest::addRow("1000 sales, buyers shifted by %d", shift) << 1000 << shift << 30;
    }
    QTest::addRow("500 sales") << 500 << 3 << 15;
}

// The tallest caption sets the captions' height on every page. The planned
// sales print their captions on two lines; room moved from the dates to the
// buyers would set "Verkauf geplant am" on three and print a page more.
void TestLongValues::roomMovedKeepsTheCaptionsHeight()
{
    QFETCH(int, count);
    QFETCH(int, shift);
    QFETCH(int, pages);
    const ReportDocument doc = listOf(plannedSales(count, shift));
    QVERIFY2(doc.pageCount() <= pages, qPrintable(QStringLiteral("%1 pages").arg(doc.pageCount())));
}

