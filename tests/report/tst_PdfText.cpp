#include "Suites.h"

#include "ReportFixture.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextShapes.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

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

// A page of texts in a PDF, its streams unpacked: each text drawn three
// times, by drawText or through kept text shapes.
QByteArray pageOfTexts(bool kept, TextShapes& shapes)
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
        for (int round = 0; round < 3; ++round) {
            for (const Cell& c : cells) {
                const QRectF r = c.r.translated(round * 750, 0);
                if (kept)
                    shapes.draw(p, 0, r, c.flags, c.text);
                else
                    p.drawText(r, c.flags, c.text);
            }
        }
    }
    QByteArray page;
    for (const QByteArray& s : pdfStreams(out.data())) {
        const QByteArray open = s.size() >= 2 && quint8(s.at(0)) == 0x78
            ? qUncompress(QByteArray("\x00\x01\x00\x00", 4) + s)   // a size hint; it grows as needed
            : s;
        if (open.contains(" Tj\n"))
            page += open;
    }
    return page;
}

} // namespace

void TestPdfText::keptShapesPaintAsDrawText()
{
    TextShapes unused;
    TextShapes shapes;
    const QByteArray expected = pageOfTexts(false, unused);
    const QByteArray painted = pageOfTexts(true, shapes);
    QVERIFY(expected.contains("Tf"));
    QCOMPARE(painted, expected);
    // A text is kept the second time it comes; the third round used the kept glyphs.
    QVERIFY(shapes.size() >= 8);
    QVERIFY(shapes.reused() >= 8);
}

