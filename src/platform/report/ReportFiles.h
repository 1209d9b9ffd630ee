#pragma once
// Writing a laid-out report into a file. Text files of our own are UTF-8
// with CR LF line ends.

#include "platform/report/ReportDocument.h"

#include <QChar>
#include <QString>

namespace report {

// Each raises AppError 20599 (kErrEngine) with a German text when the file
// cannot be written.

void WritePdf(const ReportDocument& doc, const QString& path);

// Header line of captions, then one line per row. A field holding the
// separator, a quote or a line break is put in quotes, quotes doubled.
void WriteDelimited(const ReportDocument& doc, const QString& path, QChar separator);

// The rows as fixed-width records: each field padded to its column's
// width, a column as wide as its template width or its longest value.
void WriteRecords(const ReportDocument& doc, const QString& path);

// The report as readable text: title, print date, captions, group
// headings, rows and totals, in aligned columns, each as wide as its
// template width or its longest value: no value is cut.
void WritePlainText(const ReportDocument& doc, const QString& path);

// Data Interchange Format: a header tuple of captions, then one tuple per
// row; numbers as numbers, everything else as its shown text.
void WriteDif(const ReportDocument& doc, const QString& path);

// Rich text: title, print date, group headings, rows and totals in a table.
void WriteRtf(const ReportDocument& doc, const QString& path);

// OpenDocument text (.odt) with the same content as the rich text.
void WriteOdt(const ReportDocument& doc, const QString& path);

// A spreadsheet (.xlsx): a bold caption row, then one row per record with
// numbers, amounts and dates as such, in the columns' formats.
void WriteXlsx(const ReportDocument& doc, const QString& path);

// One delimited field as WriteDelimited writes it.
QString DelimitedField(const QString& text, QChar separator);

} // namespace report
