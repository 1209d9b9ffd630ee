/*
 * Turns a Decimal into German text, either through a custom pattern or in general form. For a
 * pattern, formatNumberPattern lexes and splits it, picks one section by sign and zero, lets
 * analyse count that section's placeholders, then scales and rounds the absolute value before
 * render walks the same items again to write the digits. Rounding has to come before render, which
 * takes the fraction digits as they are. formatGeneralNumber uses no pattern and builds its text
 * straight from the digits.
 */
#include "platform/vb/NumberPattern.h"

#include "platform/vb/PatternText.h"

namespace vb::detail {

namespace {

struct NumberSection {
    PatternItems items;
    int integerPlaces = 0;
    int integerMinimum = 0;  // places from the first "0" on are always shown
    int fractionPlaces = 0;
    int fractionMinimum = 0; // up to the last "0" after the point
    bool grouping = false;
    bool percent = false;
};

bool isPlaceholder(const PatternItem& p)
{
    return p.isSymbol(u'0') || p.isSymbol(u'#');
}

// For "#,##0.0#" this yields 4 integer places with 1 of them always shown, and 2 fraction places
// with 1 always shown.
NumberSection analyse(const PatternItems& items)
{
    NumberSection s;
    s.items = items;
    bool afterPoint = false;
    int firstZero = -1;
    for (const PatternItem& p : items) {
        if (p.isSymbol(u'.')) {
            afterPoint = true;
        } else if (p.isSymbol(u',') && !afterPoint) {
            s.grouping = true;
        } else if (p.isSymbol(u'%')) {
            s.percent = true;
        } else if (isPlaceholder(p) && afterPoint) {
            ++s.fractionPlaces;
            if (p.isSymbol(u'0'))
                s.fractionMinimum = s.fractionPlaces;
        } else if (isPlaceholder(p)) {
            if (p.isSymbol(u'0') && firstZero < 0)
                firstZero = s.integerPlaces;
            ++s.integerPlaces;
        }
    }
    s.integerMinimum = firstZero < 0 ? 0 : s.integerPlaces - firstZero;
    return s;
}

QString grouped(const QString& digits)
{
    QString out = digits;
    // Inserting from the right keeps the remaining positions valid: "1234567" becomes "1234.567",
    // then "1.234.567".
    for (qsizetype i = out.size() - 3; i > 0; i -= 3)
        out.insert(i, u'.');
    return out;
}

// Digits for the integer placeholder at index: right to left one digit
// each, the leftmost placeholder takes whatever is left over.
QString integerPart(const NumberSection& s, const QString& whole, int index)
{
    const int size = int(whole.size());
    if (s.grouping)
        return index == 0 ? grouped(whole) : QString();
    // With "12345" and three places, index 0 has position 2 and takes "123", then "4" and "5"
    // follow. A number shorter than the pattern gives negative positions, which yield nothing.
    const int position = size - (s.integerPlaces - index);
    if (index == 0)
        return whole.left(qMax(0, position + 1));
    return position >= 0 ? QString(whole.at(position)) : QString();
}

QString render(const NumberSection& s, const Decimal& shown)
{
    const QString whole = shown.integerDigits().rightJustified(s.integerMinimum, u'0');
    QString fraction = shown.fractionDigits(s.fractionPlaces);
    while (fraction.size() > s.fractionMinimum && fraction.endsWith(u'0'))
        fraction.chop(1);

    QString out;
    bool afterPoint = false;
    int integerIndex = 0, fractionIndex = 0;
    for (const PatternItem& p : s.items) {
        if (p.symbol.isNull()) {
            out += p.literal;
        } else if (p.isSymbol(u'.')) {
            // A pattern such as ".00" has no integer placeholder, so the whole digits go out at
            // the point; otherwise they would be lost.
            if (!afterPoint && s.integerPlaces == 0)
                out += whole;
            // "0.##" shows 5 as "5", without a dangling comma.
            if (!afterPoint && !fraction.isEmpty())
                out += u',';
            afterPoint = true;
        } else if (isPlaceholder(p) && afterPoint) {
            if (fractionIndex < fraction.size())
                out += fraction.at(fractionIndex);
            ++fractionIndex;
        } else if (isPlaceholder(p)) {
            out += integerPart(s, whole, integerIndex++);
        } else if (!p.isSymbol(u',')) {
            out += p.symbol;
        }
    }
    return out;
}

} // namespace

QString formatNumberPattern(const Decimal& value, QStringView pattern)
{
    const QList<PatternItems> sections = splitSections(lexPattern(pattern));
    int index = 0;
    bool sign = value.isNegative();
    // An empty section falls back to the first one, where the minus is put in front. A filled
    // negative section brings its own marking, so "0;(0)" shows -5 as "(5)".
    if (value.isNegative() && sections.size() > 1 && !sections.at(1).isEmpty()) {
        index = 1;
        sign = false;
    } else if (value.isZero() && sections.size() > 2 && !sections.at(2).isEmpty()) {
        index = 2;
    }
    const NumberSection section = analyse(sections.at(index));
    Decimal shown = value.abs();
    // Scaling comes before rounding: 0.125 under "0%" becomes 12.5 and then 13.
    if (section.percent)
        shown = shown.shifted(2);
    shown = shown.rounded(section.fractionPlaces, Rounding::HalfAwayFromZero);
    const QString text = render(section, shown);
    // A value that rounds to nothing shows no minus sign.
    return sign && !shown.isZero() ? u'-' + text : text;
}

QString formatGeneralNumber(const Decimal& value)
{
    if (value.isZero())
        return QStringLiteral("0");
    const QString sign = value.isNegative() ? QStringLiteral("-") : QString();
    // The magnitude counts the digits before the point, so 1.5E20 has magnitude 21 and exponent
    // 20.
    const int magnitude = value.magnitude();
    if (magnitude > 19 || magnitude < -3) {
        const QString& digits = value.digits();
        const QString mantissa = digits.size() > 1 ? digits.left(1) + u',' + digits.mid(1) : digits;
        const int exponent = magnitude - 1;
        return sign + mantissa + u'E' + (exponent < 0 ? u'-' : u'+')
            + QString::number(qAbs(exponent)).rightJustified(2, u'0');
    }
    // 12.5 has 3 digits and magnitude 2, hence 1 decimal; 0.05 has 1 digit and magnitude -1, hence
    // 2.
    const int decimals = value.significantDigits() - magnitude;
    QString text = value.integerDigits();
    if (text.isEmpty())
        text = QStringLiteral("0");
    if (decimals > 0)
        text += u',' + value.fractionDigits(decimals);
    return sign + text;
}

} // namespace vb::detail
