/*
 * Breaks a pattern into symbols and literals, then cuts that list at the ";" symbols. Lexing first
 * is what keeps a quoted or escaped ";" inside its section, since isSymbol is false for literals.
 */
#include "platform/vb/PatternText.h"

namespace vb::detail {

PatternItems lexPattern(QStringView pattern)
{
    PatternItems items;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'"') {
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            // An unclosed quote takes the rest of the pattern as literal text.
            const qsizetype stop = end < 0 ? pattern.size() : end;
            items.append({QChar(), pattern.mid(i + 1, stop - i - 1).toString()});
            i = stop;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            items.append({QChar(), QString(pattern.at(++i))});
        } else {
            items.append({c, QString()});
        }
    }
    return items;
}

QList<PatternItems> splitSections(const PatternItems& items)
{
    // Starting with one section gives callers a first section even for an empty pattern.
    QList<PatternItems> sections(1);
    for (const PatternItem& item : items) {
        if (item.isSymbol(u';'))
            sections.append(PatternItems());
        else
            sections.back().append(item);
    }
    return sections;
}

} // namespace vb::detail
