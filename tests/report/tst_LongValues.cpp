// A value longer than its column, with no place to break, in a long list:
// it takes more lines and nothing else changes. A value that stays on one
// line and is cut shows the cut. Each read back from the PDF written.

#include "Suites.h"

#include "ReadBack.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"

#include <QTemporaryDir>
#include <QTest>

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

// Vouchers as a household's cash book holds them, in the fields of the
// shipped list of all vouchers.
QList<QVariantList> vouchers(int count)
{
    const QStringList accounts{QStringLiteral("Girokonto"), QStringLiteral("Gemeinschaftskonto"), QStringLiteral("Bargeld"),
                               QStringLiteral("Sparkonto"), QStringLiteral("Kreditkarte")};
    const QStringList types{QStringLiteral("Lebensmittel"),     QStringLiteral("Geburtstagsgeschenke"),
                            QStringLiteral("Steuererstattung"), QStringLiteral("Miete/Wohnen"),
                            QStringLiteral("Gehalt/Lohn"),      QStringLiteral("Versicherungen")};
    const QStringList subjects{QStringLiteral("Wocheneinkauf"),  QStringLiteral("Steuererstattung für 2024"),
                               QStringLiteral("Geburtstagsgeschenk für Oma"), QStringLiteral("Miete Dezember"),
                               QStringLiteral("Tankstelle an der Autobahn"),  QStringLiteral("Kfz-Versicherung")};
    QList<QVariantList> rows;
    for (int r = 0; r < count; ++r)
        rows.append({QDate(2025, 1, 1).addDays(r % 365), QStringLiteral("2025/%1").arg(r, 5, 10, QLatin1Char('0')),
                     accounts.at(r % accounts.size()), types.at(r % types.size()), subjects.at((r / 3) % subjects.size()),
                     -12.5 * (r % 40) + 0.01 * r});
    return rows;
}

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
    auto described = [](const QList<PdfWord>& page) {
        double below = 0;
        for (const PdfWord& w : page)
            if (w.text == QLatin1String("Betrag"))
                below = w.bottom;
        QStringList out;
        for (const PdfWord& w : page)
            if (w.top > below)
                out.append(QStringLiteral("%1 %2 %3 %4").arg(w.text).arg(w.left).arg(w.top).arg(w.bottom));
        return out;
    };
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
                            << QList<QVariantList>{{category}, {QStringLiteral("Miete")}} << category << 40;
    QTest::newRow("bar label, right to left")
        << QByteArray(R"({"title": "Grafik", "source": "q", "chart": {"type": "bar", "category": "Art", "aggregate": "count"}})")
        << QStringList{QStringLiteral("Art")} << QList<QVariantList>{{hebrew}, {QStringLiteral("Miete")}} << hebrew << 30;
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
    QString shown;
    for (const QString& line : std::as_const(lines))
        if (withoutBlanks(line).contains(kEllipsis) && withoutBlanks(text).startsWith(withoutBlanks(line).left(4)))
            shown = withoutBlanks(line);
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
