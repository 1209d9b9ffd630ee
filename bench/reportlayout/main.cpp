// Lays out every shipped report template over a household file and prints,
// per template, what its layout decided: the rows' font size, the page
// count and the columns' widths. Two builds' outputs compared line by line
// show what a change to the layout changed. With --paint every page of each
// list is painted onto a device that keeps where its texts go, and the
// output tells for each list how many of its cells wrap, column by column,
// the pieces of words broken inside themselves, column by column, the
// words those pieces begin, with the pieces that begin them, and every
// place where two printed lines come closer than 7 pt (one line drawn over
// another), and the lines the rows' texts print (their distinct baselines
// on each page). With --pdf each template is also written as a PDF
// file into the folder given, as the program saves it. With --margins
// every page of each template (lists, records and charts) is painted as the
// preview paints it, and the output tells how far its texts reach past the
// printable area at the left and the right. With --beside each list is
// also laid out in the rows' font and at the columns' widths the same list
// has over the household given there, and the output tells its pages: a
// value put into some rows, broken in its own rows at the layout of the
// list without it. With --lines each list's texts near their columns' widths
// are counted in lines as the columns' fit counts them and laid out as they
// are printed, at widths around the column's, and the output tells how many
// counts differ (linesAgainstLayout).
//
//   report_layout --db <household file> [--paint] [--margins] [--pdf <folder>] [--only <file.rpt>]...
//                 [--beside <household file>] [--lines]

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextMeasure.h"

#include "TextRecorder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QMap>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <limits>

using namespace report;

namespace {

constexpr double kDotsPerPoint = kDotsPerInch / 72.0;
// Two printed lines' baselines closer than this lie over each other.
constexpr double kLeastBaselinePoints = 7;

bool isList(const ReportTemplate& tpl) { return !tpl.columns.isEmpty() && !tpl.chart && !tpl.detail; }

// The texts every row's cells show, per column.
QList<QSet<QString>> cellTexts(const ReportDocument& doc)
{
    QList<QSet<QString>> out(doc.reportTemplate().columns.size());
    for (const ReportDocument::Line& line : doc.lines()) {
        if (line.kind != ReportDocument::Line::Row)
            continue;
        const QStringList cells = doc.cellsOf(line);
        for (int c = 0; c < cells.size() && c < out.size(); ++c)
            out[c].insert(cells.at(c).trimmed());
    }
    return out;
}

// The words every row's cells show, per column: a printed word that is
// none of them is a part of a word broken inside itself.
QList<QSet<QString>> cellWords(const QList<QSet<QString>>& texts)
{
    QList<QSet<QString>> out(texts.size());
    for (int c = 0; c < texts.size(); ++c)
        for (const QString& text : texts.at(c))
            for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
                out[c].insert(word);
                // A word breaks after a hyphen or slash before a letter.
                static const QRegularExpression breaks(QStringLiteral("(?<=[-/])(?=\\p{L})"));
                for (const QString& part : word.split(breaks, Qt::SkipEmptyParts))
                    out[c].insert(part);
            }
    return out;
}

// The lines TextMeasure::lines counts for each column's distinct texts that
// come near its cell, against those the texts are laid out in, in the rows'
// font `font`: at the cell's width and at 16 half-millimetre steps either
// side (at most 3,000 texts a column, in their order). Prints the counts
// and the first texts that differ; returns how many differ.
qint64 linesAgainstLayout(const ReportDocument& doc, const QFont& font, qint64& compared)
{
    const QList<double>& widths = doc.columnWidths();
    const double inset = 1.5 * kDotsPerInch / 25.4;
    const double step = 0.5 * kDotsPerInch / 25.4;
    const QList<QSet<QString>> texts = cellTexts(doc);
    qint64 differ = 0, here = 0;
    QStringList shown;
    for (int c = 0; c < widths.size() && c < texts.size(); ++c) {
        TextMeasure counted(font);
        TextMeasure laidOut(font);
        const double narrowest = widths.at(c) - 2 * inset - 16 * step;
        QStringList near;
        for (const QString& text : texts.at(c))
            if (counted.estimate(text) > 0.9 * narrowest)
                near.append(text);
        std::sort(near.begin(), near.end());
        near = near.mid(0, 3000);
        for (const QString& text : std::as_const(near))
            for (int k = -16; k <= 16; ++k) {
                const double cap = widths.at(c) - 2 * inset + k * step;
                if (cap <= 1)
                    continue;
                ++here;
                const int lines = counted.lines(text, cap);
                const int exact = laidOut.printed(text, cap).lines;
                if (lines != exact) {
                    ++differ;
                    if (shown.size() < 5)
                        shown.append(QStringLiteral("'%1' at %2: %3 counted, %4 laid out").arg(text).arg(cap, 0, 'f', 3).arg(lines).arg(exact));
                }
            }
    }
    std::printf("  lines counted against laid out: %lld, differing %lld%s\n", qlonglong(here), qlonglong(differ),
                shown.isEmpty() ? "" : qPrintable(QStringLiteral(" (") + shown.join(QStringLiteral("; ")) + QLatin1Char(')')));
    compared += here;
    return differ;
}

// Prints the words of the rows that break inside themselves though the
// room left free on the line would hold them in their column (a word
// broken for nothing), per column, in the rows' font of `fontPixels`.
void brokenWithRoomToSpare(const ReportDocument& doc, int fontPixels)
{
    const QList<double>& widths = doc.columnWidths();
    const double inset = 1.5 * kDotsPerInch / 25.4;
    double free = doc.pageSizeDots().width() - 2 * 15 * kDotsPerInch / 25.4;
    for (double w : widths)
        free -= w;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(fontPixels);
    const QFontMetricsF fm(font, const_cast<QPaintDevice*>(reference()));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression breaks(QStringLiteral("(?<=[-/])(?=\\p{L})"));
    QList<qint64> rows(widths.size(), 0);
    QStringList first;
    QHash<QString, bool> known;
    for (const ReportDocument::Line& line : doc.lines()) {
        if (line.kind != ReportDocument::Line::Row)
            continue;
        const QStringList cells = doc.cellsOf(line);
        for (int c = 0; c < cells.size() && c < widths.size(); ++c) {
            const QString key = QString::number(c) + QLatin1Char('|') + cells.at(c);
            auto it = known.find(key);
            if (it == known.end()) {
                bool spared = false;
                const double cap = widths.at(c) - 2 * inset;
                for (const QString& word : cells.at(c).split(blanks, Qt::SkipEmptyParts))
                    for (const QString& part : word.split(breaks, Qt::SkipEmptyParts)) {
                        const double w = fm.horizontalAdvance(part);
                        if (w > cap && w + 2 <= cap + free) {
                            spared = true;
                            if (first.size() < 5)
                                first.append(QStringLiteral("'%1'").arg(part));
                        }
                    }
                it = known.insert(key, spared);
            }
            rows[c] += it.value();
        }
    }
    QStringList out;
    for (int c = 0; c < rows.size(); ++c)
        if (rows.at(c) > 0)
            out.append(QStringLiteral("%1 %2").arg(doc.reportTemplate().columns.at(c).caption).arg(rows.at(c)));
    std::printf("  words broken with %.0f dots of the line free: %s%s\n", free, out.isEmpty() ? "none" : qPrintable(out.join(QStringLiteral(", "))),
                first.isEmpty() ? "" : qPrintable(QStringLiteral(" (first: ") + first.join(QStringLiteral(", ")) + QLatin1Char(')')));
}

// Paints every page and prints the wrapped cells per column, the words
// broken inside themselves per column and the lines drawn over others;
// returns the number of those.
int paintAndCheck(const ReportDocument& doc, int pages, int* fontPixels)
{
    TextRecorder device(doc.pageSizeDots());
    QList<int> overlaps;   // pages
    QString firstOverlap;
    QList<qint64> wrapped(doc.reportTemplate().columns.size(), 0);
    const QList<QSet<QString>> values = cellTexts(doc);
    const QList<QSet<QString>> words = cellWords(values);
    QList<qint64> broken(doc.reportTemplate().columns.size(), 0);
    QStringList firstBroken;
    // The words a piece begins, per column, with the pieces that begin them.
    QList<QMap<QString, qint64>> brokenWords(doc.reportTemplate().columns.size());
    QHash<QString, QStringList> begun;   // by column and piece
    qint64 rowLines = 0;   // the distinct baselines of the rows' texts
    QList<double> edges;
    double x = 15 * kDotsPerInch / 25.4;
    for (double w : doc.columnWidths()) {
        x += w;
        edges.append(x);
    }
    auto columnAt = [&](double left) {
        for (int c = 0; c < edges.size(); ++c)
            if (left < edges.at(c))
                return c;
        return -1;
    };
    QPainter p(&device);
    for (int page = 0; page < pages; ++page) {
        device.page = page;
        device.texts.clear();
        p.save();
        doc.paintPage(p, page);
        p.restore();
        QList<PaintedText>& texts = device.texts;
        if (*fontPixels == 0)
            for (const PaintedText& t : std::as_const(texts))
                if (!t.font.bold()) {
                    *fontPixels = t.font.pixelSize();
                    break;
                }
        std::stable_sort(texts.begin(), texts.end(),
                         [](const PaintedText& a, const PaintedText& b) { return a.baseline < b.baseline; });
        // Distinct baselines, and how close the next one comes.
        double before = -1e9;
        QString beforeText;
        for (const PaintedText& t : std::as_const(texts)) {
            if (t.baseline - before > 0.5 && t.baseline - before < kLeastBaselinePoints * kDotsPerPoint) {
                if (overlaps.isEmpty() || overlaps.last() != page)
                    overlaps.append(page);
                if (firstOverlap.isEmpty())
                    firstOverlap = QStringLiteral("page %1: '%2' at y = %3 pt and '%4' at y = %5 pt")
                                       .arg(page + 1)
                                       .arg(beforeText)
                                       .arg(before / kDotsPerPoint, 0, 'f', 1)
                                       .arg(t.text.trimmed())
                                       .arg(t.baseline / kDotsPerPoint, 0, 'f', 1);
            }
            if (t.baseline - before > 0.5) {
                before = t.baseline;
                beforeText = t.text.trimmed();
            }
        }
        // A wrapped cell: a printed line of a row's font in a column that is
        // no whole value of it, and not the line below another such line.
        QList<double> lastFragment(edges.size(), -1e9);
        QList<double> lastLine(edges.size(), -1e9);
        double lastRowLine = -1e9;
        for (const PaintedText& t : std::as_const(texts)) {
            const int c = columnAt(t.left);
            if (c < 0 || t.font.bold() || t.text.trimmed().startsWith(QLatin1String("Druckdatum")) || t.text.trimmed().startsWith(QLatin1String("Seite ")))
                continue;
            if (t.baseline - lastRowLine > 0.5) {
                ++rowLines;
                lastRowLine = t.baseline;
            }
            if (qAbs(t.baseline - lastLine.at(c)) <= 0.5)
                continue;   // another run of the same line
            const bool whole = values.at(c).contains(t.text.trimmed());
            if (!whole)
                for (const QString& word : t.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    if (!words.at(c).contains(word)) {
                        ++broken[c];
                        const QString key = QString::number(c) + QLatin1Char('|') + word;
                        auto known = begun.find(key);
                        if (known == begun.end()) {
                            QStringList whole;
                            for (const QString& w : words.at(c))
                                if (w.size() > word.size() && w.startsWith(word))
                                    whole.append(w);
                            known = begun.insert(key, whole);
                        }
                        for (const QString& w : std::as_const(known.value()))
                            ++brokenWords[c][w];
                        if (firstBroken.size() < 5)
                            firstBroken.append(QStringLiteral("'%1' (p. %2)").arg(word).arg(page + 1));
                    }
            if (!whole) {
                const double lineStep = t.font.pixelSize() * 1.25;   // a line's height and leading, with room to spare
                if (t.baseline - lastFragment.at(c) > lineStep)
                    ++wrapped[c];
                lastFragment[c] = t.baseline;
            }
            lastLine[c] = t.baseline;
        }
    }
    p.end();
    QStringList wraps;
    for (int c = 0; c < wrapped.size(); ++c)
        if (wrapped.at(c) > 0)
            wraps.append(QStringLiteral("%1 %2").arg(doc.reportTemplate().columns.at(c).caption).arg(wrapped.at(c)));
    std::printf("  printed lines: %lld\n", qlonglong(rowLines));
    std::printf("  wrapped cells: %s\n", wraps.isEmpty() ? "none" : qPrintable(wraps.join(QStringLiteral(", "))));
    QStringList pieces;
    for (int c = 0; c < broken.size(); ++c)
        if (broken.at(c) > 0)
            pieces.append(QStringLiteral("%1 %2").arg(doc.reportTemplate().columns.at(c).caption).arg(broken.at(c)));
    std::printf("  pieces of words broken inside: %s%s\n", pieces.isEmpty() ? "none" : qPrintable(pieces.join(QStringLiteral(", "))),
                firstBroken.isEmpty() ? "" : qPrintable(QStringLiteral(" (first: ") + firstBroken.join(QStringLiteral(", ")) + QLatin1Char(')')));
    // Every word broken inside, by the pieces that begin it (a piece that
    // begins more than one word names each).
    QStringList wordsOut;
    for (int c = 0; c < brokenWords.size(); ++c) {
        QStringList ws;
        for (auto it = brokenWords.at(c).cbegin(); it != brokenWords.at(c).cend(); ++it)
            ws.append(QStringLiteral("%1 %2").arg(it.key()).arg(it.value()));
        if (!ws.isEmpty())
            wordsOut.append(doc.reportTemplate().columns.at(c).caption + QStringLiteral(": ") + ws.join(QStringLiteral(", ")));
    }
    std::printf("  words broken inside: %s\n", wordsOut.isEmpty() ? "none" : qPrintable(wordsOut.join(QStringLiteral("; "))));
    if (!overlaps.isEmpty())
        std::printf("  OVERLAP on %lld pages, first %s\n", qlonglong(overlaps.size()), qPrintable(firstOverlap));
    std::fflush(stdout);
    return int(overlaps.size());
}

// Paints every page as the preview does and prints how far its texts
// reach past the printable area's left and right edges (the margins), as
// painted before any clipping; returns the number of pages where they do.
int textPastTheMargins(const ReportDocument& doc, int pages)
{
    const double margin = 15 * kDotsPerInch / 25.4;
    const double right = doc.pageSizeDots().width() - margin;
    TextRecorder device(doc.pageSizeDots());
    QPainter p(&device);
    int pagesPast = 0;
    double worst = 0;
    QString worstText;
    int worstPage = -1;
    for (int page = 0; page < pages; ++page) {
        device.page = page;
        device.texts.clear();
        p.save();
        doc.paintPage(p, page);
        p.restore();
        double past = 0;
        for (const PaintedText& t : std::as_const(device.texts)) {
            const double beyond = qMax(margin - t.left, t.right - right);
            if (beyond > 0.5 && beyond > past) {
                past = beyond;
                if (past > worst) {
                    worst = past;
                    worstText = t.text.trimmed();
                    worstPage = page;
                }
            }
        }
        pagesPast += past > 0;
    }
    p.end();
    if (pagesPast > 0)
        std::printf("  texts past the margins on %d pages, at most %.1f dots (%.2f mm, p. %d: '%s')\n", pagesPast, worst,
                    worst * 25.4 / kDotsPerInch, worstPage + 1, qPrintable(worstText.left(40)));
    else
        std::printf("  texts past the margins: none\n");
    std::fflush(stdout);
    return pagesPast;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString dbPath;
    bool paint = false;
    bool margins = false;
    QString pdfFolder;
    QStringList only;
    QString besidePath;
    bool lines = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--db") && i + 1 < args.size())
            dbPath = args.at(++i);
        else if (args.at(i) == QLatin1String("--paint"))
            paint = true;
        else if (args.at(i) == QLatin1String("--margins"))
            margins = true;
        else if (args.at(i) == QLatin1String("--pdf") && i + 1 < args.size())
            pdfFolder = args.at(++i);
        else if (args.at(i) == QLatin1String("--only") && i + 1 < args.size())
            only.append(args.at(++i));
        else if (args.at(i) == QLatin1String("--beside") && i + 1 < args.size())
            besidePath = args.at(++i);
        else if (args.at(i) == QLatin1String("--lines"))
            lines = true;
        else {
            std::fprintf(stderr, "usage: report_layout --db <household file> [--paint] [--margins] [--pdf <folder>] [--only <file.rpt>]... [--beside <household file>] [--lines]\n");
            return 2;
        }
    }
    if (dbPath.isEmpty()) {
        std::fprintf(stderr, "usage: report_layout --db <household file> [--paint] [--margins] [--pdf <folder>] [--only <file.rpt>]... [--beside <household file>] [--lines]\n");
        return 2;
    }
    const db::Database database = db::OpenDatabase(dbPath);
    // --beside: the same household without the value, each list of this one
    // also laid out in the font and at the widths of that one's.
    std::optional<db::Database> beside;
    if (!besidePath.isEmpty())
        beside.emplace(db::OpenDatabase(besidePath));
    const QDir folder(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt"));
    const QStringList files = folder.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name);
    int overlapping = 0;
    qint64 differing = 0, compared = 0;
    for (const QString& file : files) {
        if (!only.isEmpty() && !only.contains(file))
            continue;
        try {
            const ReportTemplate tpl = LoadTemplate(folder.filePath(file));
            ReportRows rows = LoadRows(database, tpl, QString());
            const qsizetype rowCount = rows.rows.size();
            const ReportDocument doc(tpl, std::move(rows), QDateTime(QDate(2026, 12, 15), QTime(12, 0)));
            const int pages = doc.pageCount();
            int fontPixels = 0;
            QStringList widths;
            for (double w : doc.columnWidths())
                widths.append(QString::number(w, 'f', 3));
            std::printf("%s: rows %lld, pages %d, widths [%s]\n", qPrintable(file), qlonglong(rowCount), pages,
                        qPrintable(widths.join(QLatin1Char(' '))));
            if (isList(tpl) && rowCount > 0) {
                if (paint) {
                    overlapping += paintAndCheck(doc, pages, &fontPixels) > 0;
                    brokenWithRoomToSpare(doc, fontPixels);
                } else {
                    TextRecorder device(doc.pageSizeDots());
                    QPainter p(&device);
                    doc.paintPage(p, 0);
                    for (const PaintedText& t : std::as_const(device.texts))
                        if (!t.font.bold()) {
                            fontPixels = t.font.pixelSize();
                            if (lines)
                                differing += linesAgainstLayout(doc, t.font, compared);
                            break;
                        }
                }
                std::printf("  font %.1f pt\n", fontPixels / kDotsPerPoint);
            }
            if (beside && isList(tpl) && rowCount > 0) {
                const ReportDocument without(tpl, LoadRows(*beside, tpl, QString()), QDateTime(QDate(2026, 12, 15), QTime(12, 0)));
                ReportDocument at(tpl, LoadRows(database, tpl, QString()), QDateTime(QDate(2026, 12, 15), QTime(12, 0)));
                at.layOutAs(without);
                std::printf("  at the layout beside: pages %d\n", at.pageCount());
            }
            if (margins && rowCount > 0)
                textPastTheMargins(doc, pages);
            if (!pdfFolder.isEmpty())
                WritePdf(doc, QDir(pdfFolder).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf")));
            std::fflush(stdout);
        } catch (const AppError& e) {
            std::printf("%s: %s\n", qPrintable(file), qPrintable(e.description()));
        }
    }
    if (paint)
        std::printf("lists with lines drawn over others: %d\n", overlapping);
    if (lines)
        std::printf("lines counted against laid out: %lld, differing %lld\n", qlonglong(compared), qlonglong(differing));
    return overlapping > 0 || differing > 0 ? 1 : 0;
}
