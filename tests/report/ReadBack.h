#pragma once
// Reading a report back as its reader meets it: the texts of a page as the
// preview paints them, of a PDF as a PDF reader extracts them, of the text,
// rich text and OpenDocument files; and rows made by hand.

#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The print date of the tests' reports.
inline const QDateTime kPrinted(QDate(2026, 3, 9), QTime(10, 0));

// The text pdftotext reads from a PDF, page by page, blanks collapsed and
// empty lines left out.
QStringList pdfText(const QString& path, bool layout);
// The text of each page of a PDF, as pdfText gives it.
QList<QStringList> pdfPages(const QString& path);
// A word of a PDF where a PDF reader places it (pdftotext -bbox-layout), in
// points from the page's top left.
struct PdfWord {
    int page = 0;   // from 0
    double left = 0, top = 0, right = 0, bottom = 0;
    QString text;
};
QList<PdfWord> pdfWords(const QString& path);
// The text a PDF reader reads in an area of a page (0-based), in points,
// as the page lays it out: its lines from the top, a hyphen that ends one
// kept, a right-to-left run in its own order.
QStringList pdfTextIn(const QString& path, int page, const QRectF& area);
// Rows made by hand, for layouts the fixture database does not need to hold.
report::ReportRows handRows(const QStringList& fields, const QList<QVariantList>& rows);
// One member of a zip file (.xlsx, .odt), read with unzip.
QString zipMember(const QString& path, const QString& member);
// The text of an RTF document: groups of the header dropped, control words
// turned into line and cell breaks, \uN? into its character.
QStringList rtfLines(const QByteArray& rtf);
QByteArray readFile(const QString& path);
// The text of an OpenDocument text file: paragraphs and table rows on lines
// of their own, a row's cells apart by a blank, the markup dropped.
QStringList odtLines(const QString& path);
// The lines of a page (0-based) as the preview paints them: its texts
// joined line by line, blanks collapsed.
QStringList previewLines(const report::ReportDocument& doc, int page);
// The lines of a report's first page as the preview paints them, or of the
// file of that kind ("pdf", "txt", "rtf", "odt") read back; blanks collapsed.
QStringList shownLines(const report::ReportDocument& doc, const QString& kind, const QTemporaryDir& dir);
