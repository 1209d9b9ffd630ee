/*
 * Reads reports back as lines of text, so that tests can compare what is shown whatever the output
 * kind. PDF goes through the external pdftotext, RTF through a small scanner, ODT through the
 * content.xml in its archive, and the preview through a paint device that records texts.
 * shownLines() ties these together: it writes the document in the wanted kind and hands the file
 * to the matching reader. If pdftotext or unpacking fails, the result carries a message in place
 * of the text, except in pdfWords(), which returns an empty list.
 */
#include "ReadBack.h"

#include "BoundedChild.h"

#include "TextRecorder.h"
#include "ZipMember.h"
#include "platform/report/ReportFiles.h"

#include <QFile>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtMath>

#include <algorithm>

using namespace report;

QStringList pdfText(const QString& path, bool layout)
{
    QProcess p;
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << path << QStringLiteral("-");
    // The exit code is looked at only after a run that ended in time; pdftotext can end normally
    // and still report an error.
    if (!RunBounded(p, QStringLiteral("pdftotext"), args) || p.exitCode() != 0)
        return {QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError())};
    QStringList out;
    // Form KC splits ligatures, so a single "fi" glyph compares equal to the two letters, and
    // turns no-break spaces into plain ones.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.simplified();
        if (!line.isEmpty())
            out.append(line);
    }
    return out;
}

// Splits the output at the form feeds pdftotext puts between pages. Pages without text are left
// out, so after a blank page the index in the result is lower than the page number.
QList<QStringList> pdfPages(const QString& path)
{
    QProcess p;
    if (!RunBounded(p, QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}) || p.exitCode() != 0)
        return {{QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError())}};
    QList<QStringList> pages;
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    for (const QString& page : text.split(QLatin1Char('\f'))) {
        QStringList lines;
        for (QString line : page.split(QLatin1Char('\n'))) {
            line = line.simplified();
            if (!line.isEmpty())
                lines.append(line);
        }
        if (!lines.isEmpty())
            pages.append(lines);
    }
    return pages;
}

QList<PdfWord> pdfWords(const QString& path)
{
    QProcess p;
    if (!RunBounded(p, QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), path, QStringLiteral("-")}) || p.exitCode() != 0)
        return {};
    QList<PdfWord> words;
    // The first page element raises this to 0, so pages count from 0 as in pdfTextIn().
    int page = -1;
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            // The attributes are fetched before the text, because readElementText() moves the
            // reader on to the closing tag.
            const QXmlStreamAttributes a = xml.attributes();
            PdfWord w{page, a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble(),
                      a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble(), QString()};
            w.text = xml.readElementText().normalized(QString::NormalizationForm_KC);
            words.append(w);
        }
    }
    return words;
}

QStringList pdfTextIn(const QString& path, int page, const QRectF& area)
{
    QProcess p;
    // Pages count from 0 here but from 1 in pdftotext; the same number as first and last page
    // limits the output to one page.
    const QString first = QString::number(page + 1);
    if (!RunBounded(p, QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-f"), first, QStringLiteral("-l"), first, QStringLiteral("-x"), QString::number(qFloor(area.left())),
                     QStringLiteral("-y"), QString::number(qFloor(area.top())), QStringLiteral("-W"), QString::number(qCeil(area.width())),
                     QStringLiteral("-H"), QString::number(qCeil(area.height())), path, QStringLiteral("-")})
        || p.exitCode() != 0)
        return {QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError())};
    QStringList out;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).split(QLatin1Char('\n')))
        if (!line.simplified().isEmpty() && line != QLatin1String("\f"))
            out.append(line.simplified());
    return out;
}

// Builds report rows by hand, without a database. Values in each row have to follow the order of
// fields; nothing checks that here.
report::ReportRows handRows(const QStringList& fields, const QList<QVariantList>& rows)
{
    report::ReportRows r;
    r.fields = fields;
    r.rows = rows;
    return r;
}

QString zipMember(const QString& path, const QString& member)
{
    const QByteArray content = ZipMember(path, member);
    // A null array means the member could not be read, while an empty member is a valid, empty
    // text.
    return content.isNull() ? QStringLiteral("unzip failed") : QString::fromUtf8(content);
}

QStringList rtfLines(const QByteArray& rtf)
{
    QString text;
    const QString s = QString::fromLatin1(rtf);
    // Brace depth of the font table while inside it, otherwise -1. In "{\rtf1{\fonttbl{\f0
    // Arial;}}" the table opens at depth 2, so the brace closing the font at depth 3 does not end
    // the skipping, but the next one does.
    int skipDepth = -1;
    int depth = 0;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('{')) {
            ++depth;
            if (s.mid(i, 9) == QLatin1String("{\\fonttbl"))
                skipDepth = depth;
            continue;
        }
        if (c == QLatin1Char('}')) {
            if (depth == skipDepth)
                skipDepth = -1;
            --depth;
            continue;
        }
        // Raw line ends in RTF are only layout of the file; breaks in the text come from control
        // words.
        if (skipDepth >= 0 || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        if (c != QLatin1Char('\\')) {
            text += c;
            continue;
        }
        const QChar next = i + 1 < s.size() ? s.at(i + 1) : QChar();
        if (next == QLatin1Char('\\') || next == QLatin1Char('{') || next == QLatin1Char('}')) {
            text += next;
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < s.size() && s.at(j).isLetter())
            ++j;
        const QString word = s.mid(i + 1, j - i - 1);
        int k = j;
        if (k < s.size() && (s.at(k) == QLatin1Char('-') || s.at(k).isDigit()))
            ++k;
        while (k < s.size() && s.at(k).isDigit())
            ++k;
        const QString number = s.mid(j, k - j);
        if (k < s.size() && s.at(k) == QLatin1Char(' '))
            ++k;
        if (word == QLatin1String("u")) {
            // RTF writes this number as signed 16 bits, so higher characters are negative: -3840
            // becomes 61696, which is U+F100.
            text += QChar(ushort(number.toShort()));
            if (k < s.size() && s.at(k) == QLatin1Char('?'))
                ++k;
        } else if (word == QLatin1String("par") || word == QLatin1String("row") || word == QLatin1String("line")) {
            text += QLatin1Char('\n');
        } else if (word == QLatin1String("cell")) {
            text += QLatin1Char(' ');
        }
        // One less than the next position, because the loop adds one.
        i = k - 1;
    }
    QStringList lines;
    for (const QString& l : text.split(QLatin1Char('\n'))) {
        if (!l.simplified().isEmpty())
            lines.append(l.simplified());
    }
    return lines;
}

// A file that cannot be opened gives an empty array, which a caller sees as missing text.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QStringList odtLines(const QString& path)
{
    QString xml = zipMember(path, QStringLiteral("content.xml"));
    // Has to come first: it removes whitespace between tags, and would take away the line breaks
    // made by the next step too.
    xml.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    // A paragraph end breaks the line unless it is the last in a table cell. There the row end
    // does it, which keeps the cells of a row on one line.
    xml.replace(QRegularExpression(QStringLiteral("</text:p>(?!\\s*</table:table-cell>)|</table:table-row>")), QStringLiteral("\n"));
    xml.replace(QRegularExpression(QStringLiteral("</table:table-cell>")), QStringLiteral(" "));
    xml.replace(QRegularExpression(QStringLiteral("<text:s(?: text:c=\"\\d+\")?/>")), QStringLiteral(" "));
    xml.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // Entities are decoded after the tags are gone, and &amp; last, so "&amp;apos;" becomes
    // "&apos;" and not an apostrophe.
    xml.replace(QStringLiteral("&apos;"), QStringLiteral("'")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    QStringList lines;
    for (const QString& l : xml.split(QLatin1Char('\n')))
        if (!l.simplified().isEmpty())
            lines.append(l.simplified());
    return lines;
}

QStringList previewLines(const report::ReportDocument& doc, int page)
{
    TextRecorder device(doc.pageSizeDots());
    {
        // The inner block ends the painter before the recorded texts are read and before the
        // device goes away.
        QPainter p(&device);
        doc.paintPage(p, page);
    }
    // The map keeps its keys sorted, so lines come out from top to bottom. Rounding brings
    // baselines such as 99.8 and 100.2 together on one line.
    QMap<int, QList<PaintedText>> byBaseline;
    for (const PaintedText& text : std::as_const(device.texts))
        byBaseline[qRound(text.baseline)].append(text);
    QStringList lines;
    for (QList<PaintedText>& line : byBaseline) {
        // Texts may be painted in any order, so each line is put in order from left to right.
        std::sort(line.begin(), line.end(), [](const PaintedText& a, const PaintedText& b) { return a.left < b.left; });
        QStringList texts;
        for (const PaintedText& text : std::as_const(line))
            texts.append(text.text);
        lines.append(texts.join(QLatin1Char(' ')).simplified());
    }
    return lines;
}

// The lines of a report's first page as the preview paints them (its texts
// joined line by line), or of the file of that kind read back; blanks collapsed.
QStringList shownLines(const report::ReportDocument& doc, const QString& kind, const QTemporaryDir& dir)
{
    const QString file = dir.filePath(QStringLiteral("liste.") + kind);
    QStringList lines;
    if (kind == QLatin1String("preview")) {
        lines = previewLines(doc, 0);
    } else if (kind == QLatin1String("pdf")) {
        WritePdf(doc, file);
        lines = pdfText(file, true);
    } else if (kind == QLatin1String("txt")) {
        WritePlainText(doc, file);
        // Empty lines stay in for this kind, while the readers for pdf, rtf and odt drop them.
        for (const QString& line : QString::fromUtf8(readFile(file)).split(QStringLiteral("\r\n")))
            lines.append(line.simplified());
    } else if (kind == QLatin1String("rtf")) {
        WriteRtf(doc, file);
        lines = rtfLines(readFile(file));
    } else {
        // Any other kind ends up here and is written and read as ODT.
        WriteOdt(doc, file);
        lines = odtLines(file);
    }
    return lines;
}
