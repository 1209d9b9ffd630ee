// Texts of scripts written right to left, and of scripts whose letters join
// (Arabic): printed inside their room, in the preview and the PDF alike,
// and read in the order they are meant to be read.

#include "Suites.h"

#include "ReadBack.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextMeasure.h"

#include "TextRecorder.h"

#include <QFont>
#include <QMap>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace report;

// Named: the test sources are built as one.
namespace scripts {

constexpr double kDotsPerMm = kDotsPerInch / 25.4;
constexpr double kPointsPerDot = 72.0 / kDotsPerInch;
constexpr double kMarginDots = 15 * kDotsPerMm;

// The font of a list's rows and of a record's texts.
QFont rowFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qRound(9 * kDotsPerInch / 72.0));
    return font;
}

// Arabic words of everyday lengths, and a made-up word that no line holds.
const QStringList kArabicWords{QStringLiteral("هذا"),       QStringLiteral("نص"),        QStringLiteral("عربي"),
                               QStringLiteral("طويل"),      QStringLiteral("لاختبار"),   QStringLiteral("التفاف"),
                               QStringLiteral("الأسطر"),    QStringLiteral("في"),        QStringLiteral("التقارير"),
                               QStringLiteral("المطبوعة"),  QStringLiteral("ويجب"),      QStringLiteral("ألا"),
                               QStringLiteral("يتجاوز"),    QStringLiteral("الهامش"),    QStringLiteral("الأيمن"),
                               QStringLiteral("للصفحة"),    QStringLiteral("مستشفى"),    QStringLiteral("الجامعة"),
                               QStringLiteral("الأمريكية"), QStringLiteral("بيروت"),     QStringLiteral("للأبحاث"),
                               QStringLiteral("الطبية"),    QStringLiteral("والعلمية"),  QStringLiteral("ملعقة"),
                               QStringLiteral("زيت"),       QStringLiteral("زيتون"),     QStringLiteral("سكر"),
                               QStringLiteral("ملح"),       QStringLiteral("فلفل"),      QStringLiteral("أسود")};
const QString kLongArabicWord = QStringLiteral("مستشفىالجامعةالأمريكيةفيبيروتللأبحاثالطبيةوالعلمية");

// `count` of the words above in a fixed order that visits them unevenly
// (lines of many lengths, some ending close to the width).
QString arabicWords(int count, int seed)
{
    QStringList words;
    quint32 x = quint32(seed);
    for (int i = 0; i < count; ++i) {
        x = x * 1103515245u + 12345u;
        words.append(kArabicWords.at(int((x >> 16) % quint32(kArabicWords.size()))));
    }
    return words.join(QLatin1Char(' '));
}

QString lettersOf(QString s)
{
    s.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return c.isSpace() || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
    });
    return s;
}

// A record with one memo: its paragraph printed over the page's whole width.
ReportDocument memoRecord(const QString& note)
{
    return ReportDocument(ParseTemplate(R"({"title": "Notizen", "source": "q", "orientation": "portrait",
        "detail": {"fields": [{"label": "Name", "field": "Name"}], "memos": [{"label": "Notizen", "field": "Notiz"}]}})",
                                        QStringLiteral("n.rpt")),
                          handRows({QStringLiteral("Name"), QStringLiteral("Notiz")}, {{QStringLiteral("Kerstin"), note}}), kPrinted);
}

// A line of printed text where a reader finds it: from its left to its right, in points.
struct Span {
    double top = 0;
    double left = 0, right = 0;
};

// The lines of a page's texts below `below` points, each from its
// leftmost to its rightmost text, top to bottom.
QList<Span> lineSpans(QList<Span> pieces, double below)
{
    std::sort(pieces.begin(), pieces.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
    QList<Span> lines;
    for (const Span& s : std::as_const(pieces)) {
        if (s.top < below)
            continue;
        if (!lines.isEmpty() && qAbs(lines.last().top - s.top) < 3) {
            lines.last().left = qMin(lines.last().left, s.left);
            lines.last().right = qMax(lines.last().right, s.right);
        } else {
            lines.append(s);
        }
    }
    return lines;
}

} // namespace scripts

void TestScripts::printedLinesStayInsideTheirWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("widthMm");
    const QString word = scripts::kLongArabicWord.repeated(2);
    // In 12 mm the first piece of the word, measured as its share of the
    // word, ends 8 dots past its width where it ends in the form a letter
    // takes at a word's end.
    QTest::newRow("word, 12 mm") << word << 12.0;
    QTest::newRow("word, 25 mm") << word << 25.0;
    QTest::newRow("word, 60 mm") << word << 60.0;
    // Lines broken between words: a line is printed without the blank it
    // ends in, which a right-to-left line would show at its left.
    for (const double mm : {25.0, 40.0, 60.0, 90.0})
        QTest::newRow(qPrintable(QStringLiteral("words, %1 mm").arg(mm))) << scripts::arabicWords(120, int(mm)) << mm;
    QTest::newRow("words and a long word, 40 mm") << scripts::arabicWords(10, 3) + QLatin1Char(' ') + word + QLatin1Char(' ') + scripts::arabicWords(10, 4)
                                                  << 40.0;
}

// A wrapped text painted in the lines it was measured in stays inside its
// width: each piece of a word broken inside itself as painted on its own
// line, and each line broken between words.
void TestScripts::printedLinesStayInsideTheirWidth()
{
    QFETCH(QString, text);
    QFETCH(double, widthMm);
    TextMeasure measure(scripts::rowFont());
    const double width = widthMm * scripts::kDotsPerMm;
    const TextMeasure::Printed printed = measure.printed(text, width);
    QVERIFY2(printed.lines > 1, qPrintable(QString::number(printed.lines)));
    QCOMPARE(scripts::lettersOf(printed.text), scripts::lettersOf(text));
    const double left = 100;
    TextRecorder device(QSizeF(2 * left + width, 20000));
    {
        QPainter p(&device);
        p.setFont(scripts::rowFont());
        p.drawText(QRectF(left, 0, width, 20000), Qt::AlignLeft | Qt::AlignTop, printed.text);
    }
    QVERIFY(!device.texts.isEmpty());
    for (const PaintedText& t : std::as_const(device.texts))
        QVERIFY2(t.left >= left - 0.5 && t.right <= left + width + 0.5,
                 qPrintable(QStringLiteral("'%1' at %2 to %3 dots of %4").arg(t.text).arg(t.left - left).arg(t.right - left).arg(width)));
}

void TestScripts::memoParagraphsStayInsideTheMargins_data()
{
    QTest::addColumn<QString>("note");
    // Lines broken between words only: none may end in a blank printed at its left.
    QTest::newRow("words") << scripts::arabicWords(400, 1);
    QTest::newRow("other words") << scripts::arabicWords(400, 2);
    // A word wider than the line: its pieces are printed each on a line of
    // its own, the last letter of each in its form at a word's end.
    QTest::newRow("long word") << scripts::kLongArabicWord.repeated(9);
    QTest::newRow("word of wide letters at its end") << QStringLiteral("بيس").repeated(60);
    QTest::newRow("words and long words") << scripts::arabicWords(7, 5) + QLatin1Char(' ') + scripts::kLongArabicWord.repeated(4) + QLatin1Char(' ')
                                                  + scripts::arabicWords(30, 6) + QLatin1Char(' ') + scripts::kLongArabicWord.repeated(5);
    QTest::newRow("German and Arabic") << QStringLiteral("Rechnung liegt im Ordner „Haushalt“: ") + scripts::arabicWords(60, 7)
                                                  + QStringLiteral(" – bitte bis Ende März bezahlen. ") + scripts::kLongArabicWord.repeated(3);
}

// A record's memo in Arabic prints inside the page's margins, in the
// preview and the PDF, each line as wide in both; its lines give the
// paragraph whole, none of its letters lost or cut.
void TestScripts::memoParagraphsStayInsideTheMargins()
{
    QFETCH(QString, note);
    const ReportDocument doc = scripts::memoRecord(note);
    QCOMPARE(doc.pageCount(), 1);
    const double right = doc.pageSizeDots().width() - scripts::kMarginDots;
    // The lines laid out give the paragraph again (the text files print it whole).
    QString paragraph;
    for (const ReportDocument::Line& l : doc.paragraphLines())
        if (l.kind == ReportDocument::Line::Memo)
            paragraph += l.cells.value(1);
    QCOMPARE(paragraph, note);
    // The preview: what its painter hands on, before any clipping.
    TextRecorder device(doc.pageSizeDots());
    QList<QList<scripts::Span>> previewPieces(doc.pageCount());
    {
        QPainter p(&device);
        for (int page = 0; page < doc.pageCount(); ++page) {
            device.page = page;
            p.save();
            doc.paintPage(p, page);
            p.restore();
        }
    }
    int lines = 0;
    for (const PaintedText& t : std::as_const(device.texts)) {
        QVERIFY2(t.left >= scripts::kMarginDots - 0.5 && t.right <= right + 0.5,
                 qPrintable(QStringLiteral("page %1: '%2' at %3 to %4 dots, the margins at %5 and %6")
                                .arg(t.page + 1).arg(t.text).arg(t.left).arg(t.right).arg(scripts::kMarginDots).arg(right)));
        if (!t.font.bold())
            previewPieces[t.page].append({t.baseline * scripts::kPointsPerDot, t.left * scripts::kPointsPerDot, t.right * scripts::kPointsPerDot});
    }
    // The PDF, as a reader finds its words.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("n.pdf"));
    WritePdf(doc, pdf);
    const QList<PdfWord> words = pdfWords(pdf);
    QList<QList<scripts::Span>> pdfPieces(doc.pageCount());
    QMap<int, double> labelBottom;
    QString read;
    for (const PdfWord& w : words) {
        QVERIFY2(w.left >= scripts::kMarginDots * scripts::kPointsPerDot - 0.5 && w.right <= right * scripts::kPointsPerDot + 0.5,
                 qPrintable(QStringLiteral("page %1: '%2' at %3 to %4 pt, the margins at %5 and %6 pt")
                                .arg(w.page + 1).arg(w.text).arg(w.left).arg(w.right).arg(scripts::kMarginDots * scripts::kPointsPerDot)
                                .arg(right * scripts::kPointsPerDot)));
        if (w.text == QLatin1String("Notizen") && w.top > 40)
            labelBottom[w.page] = w.bottom;
    }
    for (const PdfWord& w : words)
        if (labelBottom.contains(w.page) && w.top >= labelBottom.value(w.page)) {
            pdfPieces[w.page].append({w.bottom, w.left, w.right});
            read += w.text;
        }
    // A reader gives a right-to-left line's words from the left: the letters
    // are compared, not their order.
    QString readLetters = scripts::lettersOf(read), noteLetters = scripts::lettersOf(note);
    std::sort(readLetters.begin(), readLetters.end());
    std::sort(noteLetters.begin(), noteLetters.end());
    QCOMPARE(readLetters, noteLetters);
    // Each line as wide in the preview as in the PDF.
    for (int page = 0; page < doc.pageCount(); ++page) {
        const QList<scripts::Span> shown = scripts::lineSpans(pdfPieces.at(page), 0);
        QList<scripts::Span> painted = scripts::lineSpans(previewPieces.at(page), 0);
        // The record's own field above the memo.
        painted.erase(std::remove_if(painted.begin(), painted.end(),
                                     [&](const scripts::Span& s) { return labelBottom.contains(page) && s.top < labelBottom.value(page); }),
                      painted.end());
        QCOMPARE(shown.size(), painted.size());
        for (int i = 0; i < shown.size(); ++i)
            QVERIFY2(qAbs(shown.at(i).left - painted.at(i).left) < 0.5 && qAbs(shown.at(i).right - painted.at(i).right) < 0.5,
                     qPrintable(QStringLiteral("page %1, line %2: %3 to %4 pt in the PDF, %5 to %6 pt in the preview")
                                    .arg(page + 1).arg(i + 1).arg(shown.at(i).left).arg(shown.at(i).right)
                                    .arg(painted.at(i).left).arg(painted.at(i).right)));
        lines += int(shown.size());
    }
    QVERIFY2(lines >= 2, qPrintable(QString::number(lines)));
}

void TestScripts::legendNameOfAnotherDirectionKeepsTheFiguresAfterIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("Hebrew") << QStringLiteral("ביטוח") << false;
    QTest::newRow("Hebrew, two words") << QStringLiteral("ביטוח רכב") << false;
    QTest::newRow("Hebrew, shortened") << QStringLiteral("ביטוח דירה ותכולה כולל נזקי מים, רעידת אדמה וגניבה מהרכב ומהבית") << true;
    QTest::newRow("Arabic") << QStringLiteral("تأمين المنزل") << false;
    QTest::newRow("Hebrew after a number") << QStringLiteral("2025 ביטוח") << false;
    QTest::newRow("German") << QStringLiteral("Versicherung") << false;
}

// A pie's legend entry reads left to right, its name first and then its
// figures, ": amount (share %)", whichever way its name reads: a name in a
// script written right to left keeps its own direction and does not take
// the figures after it into it (drawn right to left as a whole, an entry
// read "(% 0,0) 106.695,47 :…ביטוח").
void TestScripts::legendNameOfAnotherDirectionKeepsTheFiguresAfterIt()
{
    QFETCH(QString, name);
    QFETCH(bool, shortened);
    const ReportDocument doc(
        ParseTemplate(R"({"title": "Grafik", "source": "q", "chart": {"type": "pie", "category": "Art", "value": "Betrag", "aggregate": "sum"}})",
                      QStringLiteral("p.rpt")),
        handRows({QStringLiteral("Art"), QStringLiteral("Betrag")}, {{QStringLiteral("Miete"), 1.0e8}, {name, 106695.47}}), kPrinted);
    const QString amount = doc.chartValueText(106695.47);
    const QString figures = QStringLiteral("%1 (0,1 %)").arg(amount);
    const double legendLeft = scripts::kMarginDots + 88 * scripts::kDotsPerMm;
    const auto isRightToLeft = [](const QString& text) {
        for (const QChar c : text)
            if (c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
                return true;
        return false;
    };
    // The preview: the entry's runs from the left give its name, then its figures.
    TextRecorder device(doc.pageSizeDots());
    {
        QPainter p(&device);
        doc.paintPage(p, 0);
    }
    double baseline = -1;
    for (const PaintedText& t : std::as_const(device.texts))
        if (t.left >= legendLeft && t.text.contains(amount))
            baseline = t.baseline;
    QVERIFY2(baseline >= 0, "the amount is painted in no run of its own or of the name");
    QList<PaintedText> runs;
    for (const PaintedText& t : std::as_const(device.texts))
        if (t.left >= legendLeft && qAbs(t.baseline - baseline) < 1)
            runs.append(t);
    std::sort(runs.begin(), runs.end(), [](const PaintedText& a, const PaintedText& b) { return a.left < b.left; });
    for (const PaintedText& t : std::as_const(runs))
        QVERIFY2(t.right <= doc.pageSizeDots().width() - scripts::kMarginDots + 0.5,
                 qPrintable(QStringLiteral("'%1' ends at %2 dots").arg(t.text).arg(t.right)));
    // The name (its letters, however they are ordered inside it), then the
    // figures, left to right.
    QString entry;
    for (const PaintedText& t : std::as_const(runs))
        entry += t.text;
    entry.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    entry = entry.simplified();
    QVERIFY2(entry.endsWith(QStringLiteral(": ") + figures), qPrintable(entry));
    const QString name1 = entry.chopped(figures.size() + 2);
    const QString described = entry;
    const auto sortedLetters = [](const QString& s) {
        QString letters = scripts::lettersOf(s);
        std::sort(letters.begin(), letters.end());
        return letters;
    };
    const QString ellipsis(QChar(0x2026));
    if (shortened) {
        QVERIFY2(name1.contains(ellipsis) && name1.size() > 5 && name1.size() < name.size(), qPrintable(described));
    } else {
        QCOMPARE(sortedLetters(name1), sortedLetters(name));
    }
    // The PDF: the words a reader finds on the entry's line, from the left,
    // are the name's, then the amount and the share, none of the name's
    // letters after them.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("p.pdf"));
    WritePdf(doc, pdf);
    const QList<PdfWord> all = pdfWords(pdf);
    double top = -1;
    for (const PdfWord& w : all)
        if (w.left >= legendLeft * scripts::kPointsPerDot && w.text.contains(amount))
            top = w.top;
    QVERIFY2(top >= 0, qPrintable(QStringLiteral("no word '%1' in the legend").arg(amount)));
    QList<PdfWord> words;
    for (const PdfWord& w : all)
        if (w.left >= legendLeft * scripts::kPointsPerDot && qAbs(w.top - top) < 2)
            words.append(w);
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
    QStringList read;
    for (const PdfWord& w : std::as_const(words))
        read.append(w.text);
    qsizetype at = 0;
    while (at < words.size() && !words.at(at).text.contains(amount))
        ++at;
    QVERIFY2(at > 0 && at < words.size(), qPrintable(read.join(QLatin1Char(' '))));
    QCOMPARE(read.mid(at).join(QLatin1Char(' ')), figures);
    QVERIFY2(read.at(at - 1).endsWith(QLatin1Char(':')), qPrintable(read.join(QLatin1Char(' '))));
    if (isRightToLeft(name)) {
        bool named = false;
        for (qsizetype i = 0; i < at; ++i)
            named = named || isRightToLeft(read.at(i));
        QVERIFY2(named, qPrintable(read.join(QLatin1Char(' '))));
    }
}
