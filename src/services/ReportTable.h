#pragma once
// A module's table of reports: one column of it (a struct per option with
// its caption and template file), and the formula restricting a list to a value.

#include "platform/report/SelectionFormula.h"

#include <QString>
#include <QStringList>

#include <cstddef>

namespace reporttable {

// The texts of member of every row, in the table's order (UTF-8).
template <class Row, std::size_t N>
QStringList Column(const Row (&rows)[N], const char* Row::*member)
{
    QStringList texts;
    for (const Row& row : rows)
        texts << QString::fromUtf8(row.*member);
    return texts;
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
