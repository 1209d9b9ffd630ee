// The document and spreadsheet file types of reports.

#include "platform/report/ReportFiles.h"

#include "platform/AppError.h"
#include "platform/vb/Vb.h"
#include "platform/formats/Xlsx.h"
#include "platform/formats/XlsxDates.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

namespace report {

namespace {

// Does not return, so code after a failed-pointer or failed-open check can rely on the check
// having passed.
[[noreturn]] void cannotWrite(const QString& path)
{
    throw AppError(kErrEngine, QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(path));
}

// Replaces the target only on commit, which also reports an earlier failed write; the bytes go out
// as the caller encoded them.
void save(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        cannotWrite(path);
    f.write(bytes);
    if (!f.commit())
        cannotWrite(path);
}

// Judges by the stored type, not by the look of the value: the text "12" is no number, and neither
// is a Bool. Such values go out as text or in a branch of their own.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

// A DIF value takes a line of its own, so a line break inside the text would shift everything
// after it; breaks become blanks and quotes are doubled.
QString difString(const QString& s)
{
    QString t = s;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// Rich text escapes: braces and backslashes, non-ASCII as \uN?.
QString rtfText(const QString& s)
{
    QString out;
    for (const QChar c : s) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\line ");
        else if (c == QLatin1Char('\r'))
            continue;
        else if (c.unicode() > 127)
            out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
        else
            out += c;
    }
    return out;
}

// Shared by the rich text and the OpenDocument writer, so both show the same date line.
QString printedLine(const ReportDocument& doc)
{
    return QStringLiteral("Druckdatum: ") + vb::Format(doc.printedAt().date(), QStringLiteral("Short Date"));
}

// Excel's number format for one of our column formats.
QString sheetFormat(const QString& format, const QVariant& sample)
{
    // The named formats are tested first, whatever the sample's type. Patterns use the file
    // format's own notation, comma for groups and point for decimals; the spreadsheet program
    // shows them by its locale.
    if (format == QLatin1String("Currency"))
        return QStringLiteral("#,##0.00 \"€\"");
    if (format == QLatin1String("Fixed") || format == QLatin1String("Standard"))
        return QStringLiteral("#,##0.00");
    // The percent sign in the pattern multiplies for display: a stored 0.19 shows as 19.00%.
    if (format == QLatin1String("Percent"))
        return QStringLiteral("0.00%");
    // Stands before the date-and-time test so that a column with a date format such as "Short
    // Date" shows the day alone, even when its values carry a time.
    if (sample.typeId() == QMetaType::QDate || format.contains(QLatin1String("Date")))
        return QStringLiteral("dd.mm.yyyy");
    if (sample.typeId() == QMetaType::QDateTime)
        return QStringLiteral("dd.mm.yyyy hh:mm");
    // A pattern with digit placeholders, such as "0.0", is passed on as it is.
    if (!format.isEmpty() && (format.contains(QLatin1Char('0')) || format.contains(QLatin1Char('#'))))
        return format;
    // Empty means no sheet format fits. WriteXlsx then gives the column a null format, and numbers
    // in a column that does have a format are written as their shown text.
    return {};
}

} // namespace

// Builds the file as a flat list of lines: header topics of three lines each, then data values of
// two lines each. Dropping or adding a single line would misalign all that follows.
void WriteDif(const ReportDocument& doc, const QString& path)
{
    const QList<Column> columns = ExportColumns(doc.reportTemplate());
    const int rows = doc.rows().rows.size();
    QStringList out = {QStringLiteral("TABLE"), QStringLiteral("0,1"), difString(doc.reportTemplate().title),
                       QStringLiteral("VECTORS"), QStringLiteral("0,%1").arg(columns.size()), QStringLiteral("\"\""),
                       QStringLiteral("TUPLES"), QStringLiteral("0,%1").arg(rows + 1), QStringLiteral("\"\""),
                       QStringLiteral("DATA"), QStringLiteral("0,0"), QStringLiteral("\"\"")};
    // Each tuple opens with this pair of lines; the first one holds the captions, with the field
    // name standing in for an empty one.
    out << QStringLiteral("-1,0") << QStringLiteral("BOT");
    for (const Column& c : columns)
        out << QStringLiteral("1,0") << difString(c.caption.isEmpty() ? c.field : c.caption);
    for (int r = 0; r < rows; ++r) {
        out << QStringLiteral("-1,0") << QStringLiteral("BOT");
        for (const Column& c : columns) {
            const QVariant v = doc.rows().value(r, c.field);
            // A number goes out unformatted, with a decimal point whatever the locale and without
            // an exponent, in the fewest digits that give the same value back: 1234.5 stays
            // 1234.5. Everything else becomes a quoted text in the column's format.
            if (isNumber(v))
                out << QStringLiteral("0,") + QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest)
                    << QStringLiteral("V");
            else
                out << QStringLiteral("1,0") << difString(FormatValue(v, c.format));
        }
    }
    out << QStringLiteral("-1,0") << QStringLiteral("EOD");
    save(path, (out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

// Assembles the RTF source as one string: page setup, title, date, then either labelled paragraphs
// or table rows. Text from the report passes through rtfText, since a bare brace or backslash
// would upset the group structure.
void WriteRtf(const ReportDocument& doc, const QString& path)
{
    const ReportTemplate& tpl = doc.reportTemplate();
    const QList<Column> columns = ExportColumns(tpl);
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n");
    // Width and height are given in twips and swapped for landscape; the keyword comes in addition
    // to the swapped sizes.
    if (tpl.landscape)
        rtf += QStringLiteral("\\paperw16838\\paperh11906\\landscape\r\n");
    else
        rtf += QStringLiteral("\\paperw11906\\paperh16838\r\n");
    // The margin of 850 twips is about 15 mm at 56.7 twips to the millimetre, and \fs18 counts
    // half points, so 9 points: the same as kMarginMm and kRowPoints.
    rtf += QStringLiteral("\\margl850\\margr850\\margt850\\margb850\\f0\\fs18\r\n");
    rtf += QStringLiteral("{\\pard\\b\\fs28 %1\\par}\r\n").arg(rtfText(tpl.title));
    rtf += QStringLiteral("{\\pard %1\\par}\r\n{\\pard\\par}\r\n").arg(rtfText(printedLine(doc)));

    // Gives each row its complete definition, so rows still stand on their own when a heading
    // paragraph comes between them.
    auto tableRow = [&](const QStringList& cells, bool bold) {
        QString row = QStringLiteral("\\trowd\\trgaph70");
        int right = 0;
        for (const Column& c : columns) {
            // \cellx wants the right edge of a cell, not its width, so the widths add up: columns
            // of 30 and 20 mm give 1701 and 2835.
            right += qRound(c.widthMm * 56.7);
            row += QStringLiteral("\\cellx%1").arg(right);
        }
        row += QStringLiteral("\r\n");
        for (int c = 0; c < columns.size(); ++c) {
            const QString align = columns.at(c).align == Align::Right ? QStringLiteral("\\qr")
                                  : columns.at(c).align == Align::Center ? QStringLiteral("\\qc") : QStringLiteral("\\ql");
            // All four values go into one arg call, which fills the places in a single pass; with
            // chained calls a cell text containing "%2" would itself be replaced. The blank before
            // the text ends the control word and is not shown.
            row += QStringLiteral("\\pard\\intbl%1%2 %3%4\\cell\r\n")
                       .arg(align, bold ? QStringLiteral("\\b") : QString(), rtfText(cells.value(c)),
                            bold ? QStringLiteral("\\b0") : QString());
        }
        return row + QStringLiteral("\\row\r\n");
    };

    // Detail reports take their paragraphs from paragraphLines and get no table.
    if (tpl.detail) {
        for (const ReportDocument::Line& l : doc.paragraphLines()) {
            if (l.kind == ReportDocument::Line::DetailField)
                rtf += QStringLiteral("{\\pard{\\b %1:} %2\\par}\r\n").arg(rtfText(l.cells.value(0)), rtfText(l.cells.value(1)));
            else if (l.kind == ReportDocument::Line::Memo) {
                if (!l.cells.value(0).isEmpty())
                    rtf += QStringLiteral("{\\pard\\sb120\\b %1\\par}\r\n").arg(rtfText(l.cells.value(0)));
                rtf += QStringLiteral("{\\pard %1\\par}\r\n").arg(rtfText(l.cells.value(1)));
            }
        }
    } else {
        QStringList captions;
        for (const Column& c : columns)
            captions.append(c.caption);
        rtf += tableRow(captions, true);
        for (const ReportDocument::Line& l : doc.lines()) {
            switch (l.kind) {
            case ReportDocument::Line::GroupHeading:
                // The heading is a paragraph outside the table; \b0 ends the bold again, as no
                // group encloses this line.
                rtf += QStringLiteral("\\pard\\sb120\\b %1\\b0\\par\r\n").arg(rtfText(l.cells.value(0)));
                break;
            case ReportDocument::Line::Row:
                rtf += tableRow(doc.cellsOf(l), false);
                break;
            case ReportDocument::Line::Total:
                // The total's cells stay in their own columns, so the label does not run over its
                // empty neighbours as it does in the plain text.
                rtf += tableRow(l.cells, true);
                break;
            default:
                break;
            }
        }
        // Without columns in the template the rows come straight from the data, formatted per
        // column as the laid-out ones are.
        if (tpl.columns.isEmpty())
            for (int r = 0; r < doc.rows().rows.size(); ++r) {
                QStringList cells;
                for (const Column& c : columns)
                    cells.append(FormatValue(doc.rows().value(r, c.field), c.format));
                rtf += tableRow(cells, false);
            }
    }
    rtf += QStringLiteral("}\r\n");
    // Nothing is lost in Latin-1, because rtfText has turned every character above 127 into an
    // escape.
    save(path, rtf.toLatin1());
}

// Builds the content in a QTextDocument through one cursor that moves on with each insertion, then
// lets Qt write it as OpenDocument. The order of the insertions is therefore the order in the
// file.
void WriteOdt(const ReportDocument& doc, const QString& path)
{
    const ReportTemplate& tpl = doc.reportTemplate();
    const QList<Column> columns = ExportColumns(tpl);
    QTextDocument text;
    QTextCursor cur(&text);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat title = bold;
    title.setFontPointSize(14);
    cur.insertText(tpl.title, title);
    cur.insertBlock();
    cur.insertText(printedLine(doc), plain);
    cur.insertBlock();

    if (tpl.detail) {
        for (const ReportDocument::Line& l : doc.paragraphLines()) {
            if (l.kind == ReportDocument::Line::DetailField) {
                // The new paragraph is opened before the text, not after it, so the last field
                // leaves no empty paragraph behind.
                cur.insertBlock();
                cur.insertText(l.cells.value(0) + QStringLiteral(": "), bold);
                cur.insertText(l.cells.value(1), plain);
            } else if (l.kind == ReportDocument::Line::Memo) {
                if (!l.cells.value(0).isEmpty()) {
                    cur.insertBlock();
                    cur.insertText(l.cells.value(0), bold);
                }
                cur.insertBlock();
                cur.insertText(l.cells.value(1), plain);
            }
        }
    } else if (!columns.isEmpty()) {
        // One table: headings and totals are rows of it, headings over all columns.
        QList<std::pair<QStringList, int>> rows;   // cells, 0 row / 1 bold / 2 heading
        // The rows are gathered first because the table is created with its final row count; the
        // number beside each one picks its look in the loop that fills the table.
        QStringList captions;
        for (const Column& c : columns)
            captions.append(c.caption);
        rows.append({captions, 1});
        for (const ReportDocument::Line& l : doc.lines()) {
            if (l.kind == ReportDocument::Line::GroupHeading)
                rows.append({l.cells, 2});
            else if (l.kind == ReportDocument::Line::Row)
                rows.append({doc.cellsOf(l), 0});
            else if (l.kind == ReportDocument::Line::Total)
                rows.append({l.cells, 1});
        }
        if (tpl.columns.isEmpty())
            for (int r = 0; r < doc.rows().rows.size(); ++r) {
                QStringList cells;
                for (const Column& c : columns)
                    cells.append(FormatValue(doc.rows().value(r, c.field), c.format));
                rows.append({cells, 0});
            }
        QTextTableFormat format;
        format.setBorder(0);
        format.setCellPadding(2);
        QList<QTextLength> widths;
        // Converts millimetres to points: a column of 30 mm gets about 85.
        for (const Column& c : columns)
            widths.append(QTextLength(QTextLength::FixedLength, c.widthMm * 72 / 25.4));
        format.setColumnWidthConstraints(widths);
        cur.insertBlock();
        // Has at least the caption row, and the branch is entered with at least one column;
        // insertTable returns null for a table without rows or columns.
        QTextTable* table = cur.insertTable(rows.size(), columns.size(), format);
        for (int r = 0; r < rows.size(); ++r) {
            if (rows.at(r).second == 2) {
                // Once merged, all columns of this row are one cell, so the per-column loop is
                // skipped; it would write into that same cell again and again.
                table->mergeCells(r, 0, 1, columns.size());
                table->cellAt(r, 0).firstCursorPosition().insertText(rows.at(r).first.value(0), bold);
                continue;
            }
            for (int c = 0; c < columns.size(); ++c) {
                QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
                QTextBlockFormat block;
                block.setAlignment(columns.at(c).align == Align::Right ? Qt::AlignRight
                                   : columns.at(c).align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft);
                cell.setBlockFormat(block);
                // A list shorter than the table, as a total may have, leaves the remaining cells
                // empty.
                cell.insertText(rows.at(r).first.value(c), rows.at(r).second == 1 ? bold : plain);
            }
        }
    }
    // The format is named explicitly, so it does not depend on the extension of the path.
    QTextDocumentWriter writer(path, "odf");
    if (!writer.write(&text))
        cannotWrite(path);
}

// Fills a workbook through the xlsx library in the order sheet, column formats, captions, cells.
// It is built under a temporary name, and the target is replaced after the close has succeeded.
void WriteXlsx(const ReportDocument& doc, const QString& path)
{
    const QList<Column> columns = ExportColumns(doc.reportTemplate());
    // The library writes the file in one go on close; write beside it, then move.
    const QString temp = path + QStringLiteral(".part");
    // Clears away what an earlier, interrupted run may have left under this name.
    QFile::remove(temp);
    lxw_workbook* book = formats::Xlsx().workbook_new(QFile::encodeName(temp).constData());
    if (!book)
        cannotWrite(path);
    QString sheetName = doc.reportTemplate().title;
    // These characters are not allowed in sheet names, so each becomes a blank: "Umsatz 1/2024"
    // turns into "Umsatz 1 2024".
    sheetName.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral(" "));
    // A sheet name holds at most 31 characters. Apostrophes at the ends are removed after the cut,
    // since the cut can bring one to the end.
    sheetName = sheetName.trimmed().left(31);
    sheetName.remove(QRegularExpression(QStringLiteral("^'+|'+$")));
    const QByteArray sheetUtf8 = sheetName.toUtf8();
    // An empty title passes null, which lets the library choose its default name.
    lxw_worksheet* sheet = formats::Xlsx().workbook_add_worksheet(book, sheetName.isEmpty() ? nullptr : sheetUtf8.constData());
    if (!sheet)   // a name the format does not allow: the default one
        sheet = formats::Xlsx().workbook_add_worksheet(book, nullptr);
    if (!sheet) {
        // Closing also releases the book, but it may write a file while doing so; the temporary
        // file is therefore removed afterwards.
        formats::Xlsx().workbook_close(book);
        QFile::remove(temp);
        cannotWrite(path);
    }
    lxw_format* head = formats::Xlsx().workbook_add_format(book);
    formats::Xlsx().format_set_bold(head);
    // Runs parallel to the columns, with null where no sheet format applies, so both are read with
    // the same index.
    QList<lxw_format*> formats;
    for (int c = 0; c < columns.size(); ++c) {
        const Column& col = columns.at(c);
        QVariant sample;
        // The first valid value in the column stands for its type. A column without any leaves the
        // sample invalid, and its format name alone decides.
        for (int r = 0; r < doc.rows().rows.size() && !sample.isValid(); ++r)
            sample = doc.rows().value(r, col.field);
        const QString number = sheetFormat(col.format, sample);
        lxw_format* f = nullptr;
        if (!number.isEmpty()) {
            f = formats::Xlsx().workbook_add_format(book);
            formats::Xlsx().format_set_num_format(f, number.toUtf8().constData());
        }
        formats.append(f);
        // Sheet widths count characters, taken here as one for every two millimetres: 30 mm gives
        // 15.
        formats::Xlsx().worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), col.widthMm / 2.0, nullptr);
        formats::Xlsx().worksheet_write_string(sheet, 0, lxw_col_t(c), (col.caption.isEmpty() ? col.field : col.caption).toUtf8().constData(), head);
    }
    for (int r = 0; r < doc.rows().rows.size(); ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            const Column& col = columns.at(c);
            const QVariant v = doc.rows().value(r, col.field);
            // Sheet row 0 holds the captions, so data row r goes into r + 1.
            const lxw_row_t row = lxw_row_t(r + 1);
            // An empty value leaves its cell untouched, instead of showing as a zero or an empty
            // text.
            if (!v.isValid() || v.isNull())
                continue;
            if (v.typeId() == QMetaType::QDate) {
                formats::WriteWorkbookDate(sheet, row, lxw_col_t(c), v.toDate(), QTime(0, 0), formats.at(c));
            } else if (v.typeId() == QMetaType::QDateTime) {
                const QDateTime dt = v.toDateTime();
                // Date and time are handed over separately; a plain date above uses midnight.
                formats::WriteWorkbookDate(sheet, row, lxw_col_t(c), dt.date(), dt.time(), formats.at(c));
            } else if (v.typeId() == QMetaType::Bool) {
                formats::Xlsx().worksheet_write_boolean(sheet, row, lxw_col_t(c), v.toBool(), nullptr);
            } else if (isNumber(v) && (col.format.isEmpty() || formats.at(c))) {
                // Reached when the column has no format at all or one the sheet can show. A number
                // whose format has no counterpart there, such as one shown as a word, falls
                // through to the text below.
                formats::Xlsx().worksheet_write_number(sheet, row, lxw_col_t(c), v.toDouble(), formats.at(c));
            } else {
                formats::Xlsx().worksheet_write_string(sheet, row, lxw_col_t(c), FormatValue(v, col.format).toUtf8().constData(), nullptr);
            }
        }
    }
    // The file is written during this call, so errors of the disk show up here and not at the cell
    // writes before it.
    if (formats::Xlsx().workbook_close(book) != LXW_NO_ERROR) {
        QFile::remove(temp);
        cannotWrite(path);
    }
    // QFile::rename does not overwrite, so an existing target has to go first. This comes after
    // the close, so a workbook that could not be written leaves the earlier file in place.
    QFile::remove(path);
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        cannotWrite(path);
    }
}

} // namespace report
