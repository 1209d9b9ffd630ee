/*
 * Turns a laid-out report into PDF, delimited text, fixed-width records or aligned plain text. The
 * text writers collect finished lines in a list and hand them to saveText at the end, so a target
 * is not touched while its content is still being built. Fixed-width output runs in two passes:
 * Widths first takes in the cells, then fit pads them, so cells written without having been
 * measured could push later columns out of line. The PDF writer instead lets the document paint
 * itself and judges success from the resulting file. Failures end in cannotWrite, which throws.
 */
#include "platform/report/ReportFiles.h"

#include "platform/AppError.h"
#include "platform/vb/Vb.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

namespace report {

namespace {

[[noreturn]] void cannotWrite(const QString& path)
{
    throw AppError(kErrEngine, QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(path));
}

void saveText(const QString& path, const QStringList& lines)
{
    // QSaveFile writes to a temporary file and puts it in place of the target on commit; leaving
    // early through cannotWrite keeps an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        cannotWrite(path);
    QString all;
    for (const QString& l : lines)
        all += l + QStringLiteral("\r\n");
    // The result of write needs no check here: a failed write makes commit return false.
    f.write(all.toUtf8());
    if (!f.commit())
        cannotWrite(path);
}

// Characters a column of the given width in mm holds in the text files.
int charsOf(const Column& c) { return qMax(4, qRound(c.widthMm / 2.5)); }

// A cell on one line: its line breaks as blanks.
QString oneLine(const QString& text)
{
    QString t = text;
    return t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// Padded to the width; a longer text stays whole (the widths are made to
// hold every value, see Widths).
QString fit(const QString& text, int width, Align align)
{
    // Padding counts characters, so line breaks must be blanks first; a break inside the cell
    // would split the record.
    const QString t = oneLine(text);
    return align == Align::Right ? t.rightJustified(width) : t.leftJustified(width);
}

// The characters of each column in a text file: the template's width,
// widened to the longest cell the column holds, so no figure, date or name
// is cut.
class Widths {
public:
    explicit Widths(const QList<Column>& columns)
    {
        for (const Column& c : columns)
            m_chars.append(charsOf(c));
    }
    // Widens columns from index `from` on; those before it keep their width. Surplus cells are
    // ignored and absent ones change nothing. Widths only grow, so the order in which cells are
    // held does not matter.
    void hold(const QStringList& cells, int from = 0)
    {
        for (int c = from; c < m_chars.size() && c < cells.size(); ++c)
            m_chars[c] = qMax(m_chars.at(c), int(oneLine(cells.at(c)).size()));
    }
    // Columns 0 .. before-1 together, with the blanks between them.
    int span(int before) const
    {
        // Widths of 10, 5 and 8 give 10 + 1 + 5 + 1 + 8 = 25 for before = 3; before = 0 gives 0.
        int width = 0;
        for (int c = 0; c < before; ++c)
            width += m_chars.at(c) + (c > 0 ? 1 : 0);
        return width;
    }
    // Widens the last of columns 0 .. before-1 until they hold the label.
    void holdSpanning(const QString& label, int before)
    {
        // A label of 30 characters over a span of 25 adds 5 to the last of these columns, so the
        // span then is exactly 30. The label is measured as oneLine, the form in which fit writes
        // it.
        if (before > 0 && int(oneLine(label).size()) > span(before))
            m_chars[before - 1] += int(oneLine(label).size()) - span(before);
    }
    int at(int column) const { return m_chars.at(column); }

private:
    QList<int> m_chars;
};

// The first cell of a total that holds a value: its label runs on over the
// empty cells before it.
int firstValueOf(const QStringList& cells, int columns)
{
    // Cell 0 is the label, so the search starts at 1. Cells "Summe", "", "", "12,50" in four
    // columns give 3; a label with nothing after it gives 4, the column count. Cells beyond the
    // list's end count as empty.
    int c = 1;
    while (c < columns && cells.value(c).isEmpty())
        ++c;
    return c;
}

// Formats a data row directly by field name, for output that does not go through the document's
// laid-out lines.
QStringList cellsOf(const ReportDocument& doc, int row, const QList<Column>& columns)
{
    QStringList cells;
    for (const Column& c : columns)
        cells.append(FormatValue(doc.rows().value(row, c.field), c.format));
    return cells;
}

} // namespace

QString DelimitedField(const QString& text, QChar separator)
{
    // A field without special characters goes out unchanged. With ';' as separator, the text 3"
    // Rohr becomes "3"" Rohr". The inner quotes are doubled before the outer ones are added, or
    // the outer ones would be doubled too.
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString t = text;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

void WritePdf(const ReportDocument& doc, const QString& path)
{
    {
        // The inner block destroys the writer before the file is looked at, so its size is that of
        // the finished PDF.
        QPdfWriter writer(path);
        // Matches the unit of the document's measures, so the scale that paint derives from the
        // device comes to 1.
        writer.setResolution(kDotsPerInch);
        writer.setTitle(doc.reportTemplate().title);
        writer.setCreator(QStringLiteral("Velunda"));
        // No margins here: the document keeps kMarginMm free by itself, and a device margin would
        // be added to it.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         doc.reportTemplate().landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        doc.paint(writer);
    }
    // paint returns no result, so a missing or empty file is what counts as failure.
    QFile check(path);
    if (!check.exists() || check.size() == 0)
        cannotWrite(path);
}

// A column without a caption is headed by its field name. A report without rows still gives the
// header line.
void WriteDelimited(const ReportDocument& doc, const QString& path, QChar separator)
{
    const QList<Column> columns = ExportColumns(doc.reportTemplate());
    QStringList lines;
    QStringList head;
    for (const Column& c : columns)
        head.append(DelimitedField(c.caption.isEmpty() ? c.field : c.caption, separator));
    lines.append(head.join(separator));
    for (int r = 0; r < doc.rows().rows.size(); ++r) {
        QStringList cells;
        for (const QString& cell : cellsOf(doc, r, columns))
            cells.append(DelimitedField(cell, separator));
        lines.append(cells.join(separator));
    }
    saveText(path, lines);
}

// Writes no header and no blanks between fields: with widths 10 and 8 the second field starts at
// offset 10 in every record. Captions do not widen a column, as they are not written.
void WriteRecords(const ReportDocument& doc, const QString& path)
{
    const QList<Column> columns = ExportColumns(doc.reportTemplate());
    QList<QStringList> records;
    Widths widths(columns);
    // The formatted cells are kept, since no record can be padded until the last row has had its
    // say on the widths.
    for (int r = 0; r < doc.rows().rows.size(); ++r) {
        records.append(cellsOf(doc, r, columns));
        widths.hold(records.last());
    }
    QStringList lines;
    for (const QStringList& cells : std::as_const(records)) {
        QString line;
        for (int c = 0; c < columns.size(); ++c)
            line += fit(cells.at(c), widths.at(c), columns.at(c).align);
        lines.append(line);
    }
    saveText(path, lines);
}

void WritePlainText(const ReportDocument& doc, const QString& path)
{
    const ReportTemplate& tpl = doc.reportTemplate();
    const QList<Column> columns = ExportColumns(tpl);
    QStringList lines;
    lines.append(tpl.title);
    lines.append(QStringLiteral("Druckdatum: ") + vb::Format(doc.printedAt().date(), QStringLiteral("Short Date")));
    lines.append(QString());
    Widths widths(columns);
    // Lays cells out at the measured widths with one blank between columns. Absent cells count as
    // empty, and a row of blanks alone becomes an empty line.
    auto row = [&](const QStringList& cells) {
        QString line;
        for (int c = 0; c < columns.size(); ++c) {
            const bool last = c == columns.size() - 1;
            const QString cell = cells.value(c);
            // A last column that is not right-aligned needs no padding, as blanks at the end are
            // stripped below; a right-aligned one needs it to keep its figures in line.
            line += last && columns.at(c).align != Align::Right ? oneLine(cell) : fit(cell, widths.at(c), columns.at(c).align);
            if (!last)
                line += QLatin1Char(' ');
        }
        return line.trimmed().isEmpty() ? QString() : line.replace(QRegularExpression(QStringLiteral("\\s+$")), QString());
    };
    // A detail report has labelled paragraphs instead of columns, so it is written without any
    // widths and ends here.
    if (tpl.detail) {
        for (const ReportDocument::Line& l : doc.paragraphLines()) {
            if (l.kind == ReportDocument::Line::DetailField)
                lines.append(l.cells.value(0) + QStringLiteral(": ") + l.cells.value(1));
            else if (l.kind == ReportDocument::Line::Memo) {
                // A memo line without a label adds its text alone, with no heading line before it.
                if (!l.cells.value(0).isEmpty())
                    lines.append(QString() + l.cells.value(0) + QLatin1Char(':'));
                lines.append(l.cells.value(1));
            }
        }
        saveText(path, lines);
        return;
    }
    QStringList captions;
    for (const Column& c : columns)
        captions.append(c.caption);
    // Every cell written below widens its column first.
    widths.hold(captions);
    for (const ReportDocument::Line& l : doc.lines()) {
        if (l.kind == ReportDocument::Line::Row) {
            widths.hold(doc.cellsOf(l));
        } else if (l.kind == ReportDocument::Line::Total) {
            // The total's label must not widen the first column by itself, as it may run over the
            // empty cells behind it. So the values from c on are held first, then the label
            // against the whole span before them.
            const int c = firstValueOf(l.cells, int(columns.size()));
            if (c < columns.size()) {
                widths.hold(l.cells, c);
                widths.holdSpanning(l.cells.value(0), c);
            }
        }
    }
    // Without columns in the template the rows are read straight from the data, and have to be
    // measured the same way before the captions are written.
    if (tpl.columns.isEmpty())
        for (int r = 0; r < doc.rows().rows.size(); ++r)
            widths.hold(cellsOf(doc, r, columns));
    lines.append(row(captions));
    for (const ReportDocument::Line& l : doc.lines()) {
        switch (l.kind) {
        case ReportDocument::Line::GroupHeading:
            lines.append(QString());
            // Each group level indents by two blanks, so level 2 starts at the fifth character.
            lines.append(QString(l.level * 2, QLatin1Char(' ')) + l.cells.value(0));
            break;
        case ReportDocument::Line::Row:
            lines.append(row(doc.cellsOf(l)));
            break;
        case ReportDocument::Line::Total: {
            // The label runs on over the empty cells up to the total's value.
            const int c = firstValueOf(l.cells, int(columns.size()));
            // No value follows, so there is nothing to align the label with and it is written
            // unpadded.
            if (c == columns.size()) {
                lines.append(oneLine(l.cells.value(0)));
                break;
            }
            const int width = widths.span(c);
            QStringList rest = l.cells.mid(c);
            QString line = fit(l.cells.value(0), width, Align::Left) + QLatin1Char(' ');
            QStringList cells(c);
            cells += rest;
            // The c empty cells make row begin with span(c) + 1 blanks, just the length of the
            // padded label and its blank. With a span of 25, mid(26) drops them and the value
            // lands in its own column.
            lines.append(line + row(cells).mid(width + 1));
            break;
        }
        case ReportDocument::Line::Blank:
            lines.append(QString());
            break;
        default:
            break;
        }
    }
    if (tpl.columns.isEmpty())
        for (int r = 0; r < doc.rows().rows.size(); ++r)
            lines.append(row(cellsOf(doc, r, columns)));
    saveText(path, lines);
}

} // namespace report
