#include "Suites.h"

#include "ReadBack.h"
#include "ReportFixture.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextShapes.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

using namespace report;

namespace {

// The packed streams of a PDF file, as they stand in it.
QList<QByteArray> pdfStreams(const QByteArray& pdf)
{
    QList<QByteArray> streams;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        if (at >= 3 && pdf.mid(at - 3, 3) == "end") {
            at += 7;
            continue;
        }
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        streams.append(pdf.mid(start, end - start));
        at = end + 9;
    }
    return streams;
}

// The text streams of a PDF, unpacked.
QByteArray textStreams(const QByteArray& pdf)
{
    QByteArray page;
    for (const QByteArray& s : pdfStreams(pdf)) {
        const QByteArray open = s.size() >= 2 && quint8(s.at(0)) == 0x78
            ? qUncompress(QByteArray("\x00\x01\x00\x00", 4) + s)   // a size hint; it grows as needed
            : s;
        if (open.contains(" Tj\n"))
            page += open;
    }
    return page;
}

enum class Painted { ByDrawText, Kept, KeptInBatches, ShapedOnAnotherThread, HalfShapedOnAnotherThread };

// A page of texts in a PDF, its streams unpacked: each text drawn three
// times, by drawText or through kept text shapes (in batches: a round's
// texts of one font together, a text cut by its rectangle among them).
// Shaped on another thread: the texts are laid out there, in that thread's
// copy of the painter's fonts, and painted in batches here (half of them:
// every other text is drawn here as in KeptInBatches).
QByteArray pageOfTexts(Painted how, TextShapes& shapes)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        writer.setResolution(kDotsPerInch);
        QPainter p(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(38);
        p.setFont(font);
        struct Cell {
            QRectF r;
            int flags;
            QString text;
        };
        const QList<Cell> cells = {
            {{100, 100, 600, 60}, Qt::AlignTop | Qt::AlignLeft, QStringLiteral("Girokonto")},
            {{100, 200, 600, 60}, Qt::AlignTop | Qt::AlignRight, QStringLiteral("-1.234,56 €")},
            {{100, 300, 300, 400}, Qt::AlignTop | Qt::TextWordWrap, QStringLiteral("Grundsteuer und Müllgebühren für das Haus")},
            {{100, 700, 600, 200}, Qt::AlignTop | Qt::AlignRight | Qt::TextWordWrap, QStringLiteral("Zeile eins\nzweite Zeile")},
            {{100, 900, 600, 60}, Qt::AlignTop, QStringLiteral("Tab\tgetrennt\rund zurück")},
            {{100, 1000, 600, 200}, Qt::AlignCenter, QStringLiteral("Mitte")},
            {{100, 1200, 600, 100}, Qt::AlignBottom | Qt::AlignHCenter | Qt::TextWordWrap, QStringLiteral("unten in der Mitte")},
            {{100, 1300, 600, 60}, Qt::AlignTop | Qt::AlignRight, QStringLiteral("  42 ")},
            // Cut by its rectangle: too wide, too many lines, no room at all.
            {{100, 1400, 120, 60}, Qt::AlignTop, QStringLiteral("Verrechnungskonto")},
            {{100, 1500, 200, 50}, Qt::AlignTop | Qt::TextWordWrap, QStringLiteral("eins zwei drei vier fünf sechs")},
            {{100, 1600, 0, 60}, Qt::AlignTop, QStringLiteral("nichts")},
            {{100, 1700, 600, 60}, Qt::AlignTop, QString()},
            {{100, 1800, 600, 60}, Qt::AlignTop, QStringLiteral("Café Œuvre ½ – „Zitat“ ✓")},
        };
        QFont bold = font;
        bold.setBold(true);
        const bool elsewhere = how == Painted::ShapedOnAnotherThread || how == Painted::HalfShapedOnAnotherThread;
        // The shapes of each round's texts, laid out on another thread; the
        // thread ends after the painter, as the glyphs are of its fonts.
        QList<TextShapes::Shape> shaped;
        std::unique_ptr<QThread> thread;
        QSemaphore laidOut, painted;
        if (elsewhere) {
            // The painter's fonts, each a copy of its own for that thread.
            QFont normalThere = p.font();
            normalThere.setPixelSize(normalThere.pixelSize());
            p.setFont(bold);
            QFont boldThere = p.font();
            boldThere.setPixelSize(boldThere.pixelSize());
            p.setFont(font);
            thread.reset(QThread::create([&] {
                TextShapes there;
                for (int round = 0; round < 3; ++round) {
                    for (const Cell& c : cells)
                        shaped.append(there.shapeOf(normalThere, 0, c.flags, c.r.width(), c.text));
                    shaped.append(there.shapeOf(boldThere, 1, Qt::AlignTop | Qt::AlignRight, 600, QStringLiteral("Summe")));
                }
                laidOut.release();
                painted.acquire();
                shaped.clear();
            }));
            thread->start();
            laidOut.acquire();
        }
        qsizetype next = 0;
        for (int round = 0; round < 3; ++round) {
            std::optional<TextShapes::Batch> batch;
            if (how != Painted::ByDrawText && how != Painted::Kept)
                batch.emplace(shapes, p);
            for (const Cell& c : cells) {
                const QRectF r = c.r.translated(round * 750, 0);
                const bool here = how == Painted::HalfShapedOnAnotherThread && next % 2 == 0;
                if (how == Painted::ByDrawText)
                    p.drawText(r, c.flags, c.text);
                else if (elsewhere && !here)
                    shapes.drawShaped(p, shaped.at(next), r, c.flags, c.text);
                else
                    shapes.draw(p, 0, r, c.flags, c.text);
                ++next;
            }
            // Another font in the same batch.
            p.setFont(bold);
            const QRectF r(100 + round * 750, 2000, 600, 60);
            if (how == Painted::ByDrawText)
                p.drawText(r, Qt::AlignTop | Qt::AlignRight, QStringLiteral("Summe"));
            else if (elsewhere)
                shapes.drawShaped(p, shaped.at(next), r, Qt::AlignTop | Qt::AlignRight, QStringLiteral("Summe"));
            else
                shapes.draw(p, 1, r, Qt::AlignTop | Qt::AlignRight, QStringLiteral("Summe"));
            ++next;
            p.setFont(font);
        }
        p.end();
        if (thread) {
            painted.release();
            thread->wait();
        }
    }
    return textStreams(out.data());
}

// Each glyph of a text stream where it lands on the page, in the order
// painted: its font (numbered as they come) and size, place in 1/64 dot,
// glyph. Places and sizes are taken in the page's units: a scale set after
// the page's own (a "cm" inside "q" ... "Q") is applied.
QStringList placedGlyphs(const QByteArray& page)
{
    QStringList placed;
    QHash<QByteArray, int> fonts;
    int font = -1;
    double size = 0;
    double x = 0, y = 0;
    // The scale against the page's units, saved by "q" and restored by "Q";
    // the first "cm" is the page's own.
    double scale = 1;
    QList<double> saved;
    bool pageMatrix = true;
    for (const QByteArray& line : page.split('\n')) {
        const QList<QByteArray> t = line.split(' ');
        if (line.endsWith(" Tm") && t.size() > 2 && t.at(2) == "Tf") {
            font = int(fonts.size());
            font = *fonts.insert(t.at(0), fonts.value(t.at(0), font));
            size = t.at(1).toDouble() * scale;
            x = y = 0;
        } else if (line.endsWith(" Tj") && t.size() == 5 && t.at(2) == "Td") {
            x += t.at(0).toDouble();
            y += t.at(1).toDouble();
            placed.append(QStringLiteral("F%1 %2 %3 %4 %5")
                              .arg(font)
                              .arg(size)
                              .arg(qRound64(x * scale * 64))
                              .arg(qRound64(y * scale * 64))
                              .arg(QString::fromLatin1(t.at(3))));
        } else if (line.endsWith(" cm") && t.size() == 7) {
            if (!pageMatrix)
                scale *= t.at(0).toDouble();
            pageMatrix = false;
        } else {
            for (const QByteArray& op : t) {
                if (op == "q")
                    saved.append(scale);
                else if (op == "Q" && !saved.isEmpty())
                    scale = saved.takeLast();
            }
        }
    }
    return placed;
}

// A document painted to PDF at the report's resolution: the file's bytes.
QByteArray PaintedToPdf(const ReportDocument& doc)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&out);
        writer.setResolution(kDotsPerInch);
        doc.paint(writer);
    }
    return out.data();
}

// A list of vouchers' date, number, account and amount, with their sum.
ReportDocument VoucherList(const QList<QVariantList>& rows)
{
    ReportRows data;
    data.fields = {QStringLiteral("Datum"), QStringLiteral("Nummer"), QStringLiteral("Konto"), QStringLiteral("Betrag")};
    data.rows = rows;
    const ReportTemplate t = ParseTemplate(R"({"title": "Liste", "source": "q", "columns": [
        {"caption": "Datum", "field": "Datum", "width": 22, "format": "Short Date"},
        {"caption": "Beleg-Nr.", "field": "Nummer", "width": 24},
        {"caption": "Konto", "field": "Konto", "width": 30},
        {"caption": "Betrag", "field": "Betrag", "width": 26, "format": "Currency", "align": "right"}],
        "totals": [{"field": "Betrag", "function": "sum", "caption": "Saldo", "format": "Currency"}]})",
                                           QStringLiteral("l.rpt"));
    return ReportDocument(t, data, QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
}

} // namespace

void TestPdfText::keptShapesPaintAsDrawText()
{
    TextShapes unused;
    TextShapes shapes;
    const QByteArray expected = pageOfTexts(Painted::ByDrawText, unused);
    const QByteArray painted = pageOfTexts(Painted::Kept, shapes);
    QVERIFY(expected.contains("Tf"));
    QCOMPARE(painted, expected);
    // A text is kept the second time it comes; the third round used the kept glyphs.
    QVERIFY(shapes.size() >= 8);
    QVERIFY(shapes.reused() >= 8);
}


// Texts painted in a batch: every glyph lands where drawText puts it, in the
// same order, but the texts of one font go to the PDF as one text item.
void TestPdfText::batchedShapesPaintWhereDrawTextPaints()
{
    TextShapes unused;
    TextShapes shapes;
    const QByteArray expected = pageOfTexts(Painted::ByDrawText, unused);
    const QByteArray painted = pageOfTexts(Painted::KeptInBatches, shapes);
    const QStringList glyphs = placedGlyphs(expected);
    QVERIFY(glyphs.size() > 300);
    QCOMPARE(placedGlyphs(painted), glyphs);
    // drawText: a text item per line of a text (17 a round). In batches, a
    // round has one for the texts before the three cut ones, one for each cut
    // one (painted by drawText), one for the text after them and one for the
    // bold total.
    QCOMPARE(expected.count("BT\n"), qsizetype(3 * 17));
    QCOMPARE(painted.count("BT\n"), qsizetype(3 * 6));
}

// Texts laid out on another thread, in that thread's fonts, and painted here
// in batches: every glyph lands where drawText puts it, and the glyphs of one
// face and size go to one text item whichever thread laid them out.
void TestPdfText::shapesFromAnotherThreadPaintWhereDrawTextPaints_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("all there") << int(Painted::ShapedOnAnotherThread);
    QTest::newRow("every other one there") << int(Painted::HalfShapedOnAnotherThread);
}

void TestPdfText::shapesFromAnotherThreadPaintWhereDrawTextPaints()
{
    QFETCH(int, how);
    TextShapes unused;
    TextShapes shapes;
    const QByteArray expected = pageOfTexts(Painted::ByDrawText, unused);
    const QByteArray painted = pageOfTexts(Painted(how), shapes);
    const QStringList glyphs = placedGlyphs(expected);
    QVERIFY(glyphs.size() > 300);
    QCOMPARE(placedGlyphs(painted), glyphs);
    // As many text items as batches painted on one thread make.
    QCOMPARE(painted.count("BT\n"), qsizetype(3 * 6));
}

// A long list to PDF has its rows formatted and shaped on a thread of their
// own while the pages are painted: the pages are those painted one by one
// on one thread, and the same cells are noted as not shown whole.
void TestPdfText::listOnTwoThreadsPaintsAsOnOne()
{
    QStringList words;
    for (int i = 1; i <= 700; ++i)
        words.append(QStringLiteral("Notiz%1").arg(i));
    QList<QVariantList> rows;
    for (int r = 0; r < 400; ++r) {
        QString subject = r % 5 ? QStringLiteral("Einkauf %1").arg(r % 17)
                                : QStringLiteral("Grundsteuer und Müllgebühren für das Haus in der Lindenstraße %1").arg(r);
        if (r % 97 == 3)
            subject = QStringLiteral("Kennung:") + QString(120, QLatin1Char('W'));   // wider than the line: broken
        if (r == 250)
            subject = words.join(QLatin1Char(' '));   // taller than a page
        // An amount wider than the line: the amounts are cut.
        const double amount = r % 97 == 5 ? 1e300 : -12.5 * (r % 40) + 0.01 * r;
        rows.append({r < 200 ? QStringLiteral("Girokonto") : QStringLiteral("Bargeld"), QDate(2025, 1 + r % 12, 1 + r % 28),
                     r % 7 ? QVariant(QStringLiteral("2025/%1").arg(r, 5, 10, QLatin1Char('0'))) : QVariant(),
                     r % 11 ? subject : QString(), amount});
    }
    ReportRows data;
    data.fields = {QStringLiteral("Konto"), QStringLiteral("Datum"), QStringLiteral("Nummer"), QStringLiteral("Betreff"),
                   QStringLiteral("Betrag")};
    data.rows = rows;
    const QByteArray json = R"({"title": "Liste", "source": "q",
        "groups": [{"field": "Konto", "heading": "Konto"}],
        "columns": [
        {"caption": "Datum", "field": "Datum", "width": 22, "format": "Short Date"},
        {"caption": "Beleg-Nr.", "field": "Nummer", "width": 24},
        {"caption": "Betreff", "field": "Betreff", "width": 40},
        {"caption": "Betrag", "field": "Betrag", "width": 26, "format": "Currency", "align": "right"}],
        "totals": [{"field": "Betrag", "function": "sum", "caption": "Saldo", "format": "Currency"},
                   {"function": "count", "caption": "Anzahl"}]})";
    const ReportTemplate t = ParseTemplate(json, QStringLiteral("l.rpt"));
    const QDateTime printed(QDate(2026, 3, 9), QTime(10, 0));

    const ReportDocument twoThreads(t, data, printed);
    const QByteArray written = PaintedToPdf(twoThreads);
    const ReportDocument oneThread(t, data, printed);
    const int pages = oneThread.pageCount();
    QVERIFY2(pages >= 8, qPrintable(QString::number(pages)));
    QBuffer paged;
    paged.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&paged);
        writer.setResolution(kDotsPerInch);
        QPainter p(&writer);
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                writer.newPage();
            // As paint() paints a page, at the writer's own resolution.
            p.save();
            p.scale(1, 1);
            oneThread.paintPage(p, i);
            p.restore();
        }
    }
    const QByteArray expected = textStreams(paged.data());
    QVERIFY(expected.contains("Tf "));
    QCOMPARE(textStreams(written), expected);

    auto noted = [](const ReportDocument& doc) {
        QStringList out;
        for (const ReportDocument::CutCell& cut : doc.cutCells())
            out.append(QStringLiteral("%1 %2 %3 %4 %5").arg(int(cut.kind)).arg(cut.page).arg(cut.field, cut.text.left(30)).arg(cut.missingDots));
        return out;
    };
    const QStringList cut = noted(oneThread);
    QVERIFY(cut.size() >= 4);
    QCOMPARE(noted(twoThreads), cut);
}

// A list to PDF: the texts of a page's lines of one font are one text item,
// the header's texts a few.
void TestPdfText::listPageIsFewTextItems()
{
    QList<QVariantList> rows;
    for (int r = 0; r < 40; ++r)
        rows.append({QDate(2025, 1, 1 + r % 28), QStringLiteral("2025/%1").arg(r, 5, 10, QLatin1Char('0')),
                     r % 3 ? QStringLiteral("Girokonto") : QStringLiteral("Bargeld"), -12.5 * r});
    const ReportDocument doc = VoucherList(rows);
    QCOMPARE(doc.pageCount(), 1);
    const QByteArray page = textStreams(PaintedToPdf(doc));
    // Title, the print date with the page number, the captions; the rows;
    // the total in bold.
    QCOMPARE(page.count("BT\n"), qsizetype(5));
    QVERIFY(page.contains(" Tf "));
}

// A list to PDF: the glyphs of a page's lines are placed in whole units (a
// place with a fraction is written with nine digits and packed with the
// page), in their font as large as the lines' font in the page's units.
void TestPdfText::listGlyphPlacesAreWholeNumbers()
{
    QList<QVariantList> rows;
    for (int r = 0; r < 40; ++r)
        rows.append({QDate(2025, 1, 1 + r % 28), QStringLiteral("Wocheneinkauf %1").arg(r), -12.37 * r});
    ReportRows data;
    data.fields = {QStringLiteral("Datum"), QStringLiteral("Betreff"), QStringLiteral("Betrag")};
    data.rows = rows;
    const ReportTemplate t = ParseTemplate(R"({"title": "Liste", "source": "q", "columns": [
        {"caption": "Datum", "field": "Datum", "width": 22, "format": "Short Date"},
        {"caption": "Betreff", "field": "Betreff", "width": 33},
        {"caption": "Betrag", "field": "Betrag", "width": 26, "format": "Currency", "align": "right"}]})",
                                           QStringLiteral("l.rpt"));
    const ReportDocument doc(t, data, QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    const QByteArray page = textStreams(PaintedToPdf(doc));
    qsizetype places = 0;
    for (const QByteArray& line : page.split('\n')) {
        if (!line.endsWith(" Tj"))
            continue;
        const QList<QByteArray> t = line.split(' ');
        QCOMPARE(t.value(2), QByteArray("Td"));
        QVERIFY2(!t.at(0).contains('.') && !t.at(1).contains('.'), line.constData());
        ++places;
    }
    QVERIFY2(places > 40 * 20, qPrintable(QString::number(places)));
    // The rows' font: 9 points at 300 dots an inch, 38 dots.
    const QStringList glyphs = placedGlyphs(page);
    QVERIFY(!glyphs.isEmpty());
    QCOMPARE(glyphs.last().section(QLatin1Char(' '), 1, 1), QStringLiteral("38"));
}

// A list whose rows leave cells empty: an empty text paints nothing, and the
// page's lines of one font stay one text item (the title, the print date
// with the page number, the captions, the rows, the total in bold).
void TestPdfText::listEmptyCellsKeepOneTextItem()
{
    QList<QVariantList> rows;
    for (int r = 0; r < 40; ++r)
        rows.append({QDate(2025, 1, 1 + r % 28), r % 3 ? QVariant(QStringLiteral("2025/%1").arg(r, 5, 10, QLatin1Char('0'))) : QVariant(),
                     r % 4 ? QStringLiteral("Girokonto") : QString(), -12.5 * r});
    const ReportDocument doc = VoucherList(rows);
    QCOMPARE(doc.pageCount(), 1);
    const QByteArray page = textStreams(PaintedToPdf(doc));
    QCOMPARE(page.count("BT\n"), qsizetype(5));
    // Every row's date and amount is there: 40 rows of ten glyphs a date at least.
    QVERIFY(page.count(" Tj\n") > 40 * 10);
}

// A cell's value is measured once however often it comes, and noted each
// time it is cut (amounts stay on one line: more of them than the line
// holds are cut); a text that clearly fits is not noted.
void TestPdfText::repeatedCutTextNotedEachTime()
{
    QStringList fields;
    QString columns;
    QVariantList row;
    for (int c = 0; c < 9; ++c) {
        fields.append(QStringLiteral("F%1").arg(c));
        columns += QStringLiteral(R"(%1{"caption": "Spalte", "field": "F%2", "width": 20%3})")
                       .arg(c ? "," : "")
                       .arg(c)
                       .arg(c == 1 ? "" : R"(, "format": "Currency")");
        row.append(c == 1 ? QVariant(QStringLiteral("kurz")) : QVariant(1.234e15 + c));
    }
    ReportRows data;
    data.fields = fields;
    data.rows = QList<QVariantList>{row, row, row};
    const ReportTemplate t = ParseTemplate(QStringLiteral(R"({"title": "Liste", "source": "q", "columns": [%1]})").arg(columns).toUtf8(),
                                           QStringLiteral("c.rpt"));
    const ReportDocument doc(t, data, QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    PaintedToPdf(doc);
    int f0 = 0;
    for (const ReportDocument::CutCell& cut : doc.cutCells()) {
        QVERIFY(cut.field != QLatin1String("F1"));
        if (cut.field == QLatin1String("F0")) {
            ++f0;
            QCOMPARE(cut.kind, ReportDocument::CutCell::Cut);
            QVERIFY(cut.missingDots > 0);
        }
    }
    QCOMPARE(f0, 3);
}

void TestPdfText::rowsSetSmallerDownToSevenPoints_data()
{
    QTest::addColumn<QString>("word");    // nine columns' word
    QTest::addColumn<QString>("tenth");   // the tenth column's
    QTest::addColumn<int>("dots");        // the rows' font as painted: 7.5 points are 31 dots, 7 points 29
    QTest::addColumn<bool>("broken");   // the words broken inside, none cut
    // Nine words of ten characters and one of 8 to 12: more than a portrait
    // line holds at 7.5 points, and within it at 7.
    const QString word = QStringLiteral("Geldbörsen");
    for (const char* tenth : {"Sparbuch", "Geldkarte", "Hausschuhe", "Urlaubsgeld", "Gartenschere"})
        QTest::addRow("fits at 7 points, tenth word of %d characters", int(QString::fromUtf8(tenth).size()))
            << word << QString::fromUtf8(tenth) << 29 << false;
    // Narrower words fit at 7.5 points and go no smaller.
    QTest::newRow("fits at 7.5 points") << QStringLiteral("Haushalter") << QStringLiteral("Hausrat") << 31 << false;
    // Wider words stay at 7 points, where they are broken onto further lines.
    QTest::newRow("wider than the line at 7 points") << QStringLiteral("Badewannen") << QStringLiteral("Badewannen") << 29 << true;
}

// Where the columns' words do not fit a line side by side, the rows are set
// half a point smaller at a time, down to 7 points and no further: a word
// wider still is broken inside there, nothing of it cut.
void TestPdfText::rowsSetSmallerDownToSevenPoints()
{
    QFETCH(QString, word);
    QFETCH(QString, tenth);
    QFETCH(int, dots);
    QFETCH(bool, broken);
    QStringList fields;
    QString columns;
    QVariantList row;
    for (int c = 0; c < 10; ++c) {
        fields.append(QStringLiteral("F%1").arg(c));
        columns += QStringLiteral(R"(%1{"caption": "%2", "field": "F%3", "width": 18})").arg(c ? "," : "").arg(QChar(u'A' + c)).arg(c);
        row.append(c < 9 ? word : tenth);
    }
    ReportRows data;
    data.fields = fields;
    data.rows = QList<QVariantList>{row};
    const ReportTemplate t = ParseTemplate(
        QStringLiteral(R"({"title": "Liste", "source": "q", "orientation": "portrait", "columns": [%1]})").arg(columns).toUtf8(),
        QStringLiteral("w.rpt"));
    const ReportDocument doc(t, data, QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    const QByteArray pdf = PaintedToPdf(doc);
    const QStringList glyphs = placedGlyphs(textStreams(pdf));
    QVERIFY(!glyphs.isEmpty());
    // The row's glyphs come last.
    QCOMPARE(glyphs.last().section(QLatin1Char(' '), 1, 1).toInt(), dots);
    QStringList cuts;
    for (const ReportDocument::CutCell& c : doc.cutCells())
        cuts.append(c.field + QLatin1Char(' ') + c.text);
    QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
    // The row as a PDF reader reads it: its words whole, or broken.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    const QStringList lines = pdfText(path, false);
    const QString text = lines.join(QLatin1Char(' '));
    QVERIFY2(text.split(QLatin1Char(' ')).contains(word) != broken, qPrintable(text));
}
