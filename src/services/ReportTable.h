#pragma once
// One column of a module's table of reports (a struct per option with its
// caption and template file), as the lists its tests and pages read.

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

} // namespace reporttable
