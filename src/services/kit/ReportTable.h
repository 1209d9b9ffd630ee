#pragma once
// A module's table of reports: one column of it (a struct per option with
// its caption and template file), the request of one option, the report
// page's entries, and the formula restricting a list to a value.

#include "services/kit/ReportLaunch.h"
#include "services/kit/ReportPage.h"

#include "platform/report/SelectionFormula.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

namespace reporttable {

// One option of a report page: its caption and the template it runs.
struct Report {
    const char* caption;   // the option's text (UTF-8)
    const char* file;      // template below rpt/
};

// The texts of member of every row, in the table's order (UTF-8).
template <class Row, std::size_t N>
QStringList Column(const Row (&rows)[N], const char* Row::*member)
{
    QStringList texts;
    for (const Row& row : rows)
        texts << QString::fromUtf8(row.*member);
    return texts;
}

// The request of the row at index (held to the table): its template, no formula.
template <class Row, std::size_t N>
ReportLaunch::Request Request(const Row (&rows)[N], int index)
{
    ReportLaunch::Request request;
    request.templateFile = QString::fromLatin1(rows[qBound(0, index, int(N) - 1)].file);
    return request;
}

// An entry of the report page per row (rows with a caption), in the
// table's order; request gives the report of the entry's index.
template <class Row, std::size_t N>
QList<reportpage::Entry> Entries(const Row (&rows)[N], const std::function<ReportLaunch::Request(int index)>& request)
{
    QList<reportpage::Entry> entries;
    for (int i = 0; i < int(N); ++i)
        entries.append({rows[i].caption, [request, i](const reportpage::Choice&) { return request(i); }});
    return entries;
}

// The selection formula of a list restricted to one value of a field of
// the report's source: the value goes in quoted, so an apostrophe in it
// cannot end the formula.
inline QString EqualsFormula(const QString& source, const char* field, const QString& value)
{
    return report::FormulaField(source, QString::fromLatin1(field)) + QLatin1Char('=')
           + report::QuoteFormulaText(value);
}

} // namespace reporttable
