#pragma once
// Splits a format pattern into its characters: text in double quotes and
// characters after a backslash are literal items; every other character
// is a symbol the number or date formatter interprets.

#include <QList>
#include <QString>

namespace vb::detail {

struct PatternItem {
    QChar symbol;   // null for literal text
    QString literal;
    bool isSymbol(QChar c) const { return !symbol.isNull() && symbol == c; }
};

using PatternItems = QList<PatternItem>;

PatternItems lexPattern(QStringView pattern);
// Sections separated by ";" (positive;negative;zero for numbers).
QList<PatternItems> splitSections(const PatternItems& items);

} // namespace vb::detail
