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
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        cannotWrite(path);
    QString all;
    for (const QString& l : lines)
        all += l + QStringLiteral("\r\n");
    f.write(all.toUtf8());
    if (!f.commit())
        cannotWrite(path);
}

// Characters a column of the given width in mm holds in the text files.
int charsOf(const Column& c) { return qMax(4, qRound(c.widthMm / 2.5)); }

QString fit(const QString& text, int width, Align align)
{
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (t.size() > width)
        t = t.left(width);
    return align == Align::Right ? t.rightJustified(width) : t.leftJustified(width);
}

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
        QPdfWriter writer(path);
        writer.setResolution(kDotsPerInch);
        writer.setTitle(doc.reportTemplate().title);
        writer.setCreator(QStringLiteral("Velunda"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         doc.reportTemplate().landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        doc.paint(writer);
    }
    QFile check(path);
    if (!check.exists() || check.size() == 0)
        cannotWrite(path);
}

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

void WriteRecords(const ReportDocument& doc, const QString& path)
{
    const QList<Column> columns = ExportColumns(doc.reportTemplate());
    QStringList lines;
    for (int r = 0; r < doc.rows().rows.size(); ++r) {
        const QStringList cells = cellsOf(doc, r, columns);
        QString line;
        for (int c = 0; c < columns.size(); ++c)
            line += fit(cells.at(c), charsOf(columns.at(c)), columns.at(c).align);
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
    auto row = [&](const QStringList& cells) {
        QString line;
        for (int c = 0; c < columns.size(); ++c) {
            const bool last = c == columns.size() - 1;
            const QString cell = cells.value(c);
            line += last && columns.at(c).align != Align::Right ? cell : fit(cell, charsOf(columns.at(c)), columns.at(c).align);
            if (!last)
                line += QLatin1Char(' ');
        }
        return line.trimmed().isEmpty() ? QString() : line.replace(QRegularExpression(QStringLiteral("\\s+$")), QString());
    };
    if (tpl.detail) {
        for (const ReportDocument::Line& l : doc.paragraphLines()) {
            if (l.kind == ReportDocument::Line::DetailField)
                lines.append(l.cells.value(0) + QStringLiteral(": ") + l.cells.value(1));
            else if (l.kind == ReportDocument::Line::Memo) {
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
    lines.append(row(captions));
    for (const ReportDocument::Line& l : doc.lines()) {
        switch (l.kind) {
        case ReportDocument::Line::GroupHeading:
            lines.append(QString());
            lines.append(QString(l.level * 2, QLatin1Char(' ')) + l.cells.value(0));
            break;
        case ReportDocument::Line::Row:
            lines.append(row(doc.cellsOf(l)));
            break;
        case ReportDocument::Line::Total: {
            // The label runs on over the empty cells up to the total's value.
            int c = 1;
            int width = charsOf(columns.value(0));
            while (c < columns.size() && l.cells.value(c).isEmpty())
                width += 1 + charsOf(columns.at(c++));
            if (c == columns.size()) {
                lines.append(l.cells.value(0));
                break;
            }
            QStringList rest = l.cells.mid(c);
            QString line = fit(l.cells.value(0), width, Align::Left) + QLatin1Char(' ');
            QStringList cells(c);
            cells += rest;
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
