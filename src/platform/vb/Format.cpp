/*
 * Formats a value as German text. Null and empty text give an empty string, and an empty format
 * gives the plain text. Otherwise the format is resolved to a named entry or a custom pattern, and
 * its kind decides whether the value is read as a number or as a date before the pattern helpers
 * render it. A value that cannot be read that way falls back to its plain text.
 */
#include "platform/vb/Vb.h"

#include "platform/vb/DatePattern.h"
#include "platform/vb/DateSerial.h"
#include "platform/vb/NumberPattern.h"
#include "platform/vb/TextInput.h"
#include "platform/vb/Variant.h"

#include <array>

namespace vb {

namespace {

using namespace detail;

enum class FormatKind { NumberPattern, GeneralNumber, DatePattern, GeneralDate, Choice };

struct NamedFormat {
    QStringView name;
    FormatKind kind;
    QStringView pattern; // for Choice: the text for values other than 0
    QStringView zeroText = {};
};

// "Medium Date" is the day, the abbreviated month and the four-digit year:
// "01. Feb 2004".
constexpr std::array kNamedFormats{
    NamedFormat{u"General Number", FormatKind::GeneralNumber, {}},
    NamedFormat{u"Currency", FormatKind::NumberPattern, u"#,##0.00 €"},
    NamedFormat{u"Fixed", FormatKind::NumberPattern, u"0.00"},
    NamedFormat{u"Standard", FormatKind::NumberPattern, u"#,##0.00"},
    NamedFormat{u"Percent", FormatKind::NumberPattern, u"0.00%"},
    NamedFormat{u"General Date", FormatKind::GeneralDate, {}},
    NamedFormat{u"Long Date", FormatKind::DatePattern, u"dddd, d. MMMM yyyy"},
    NamedFormat{u"Medium Date", FormatKind::DatePattern, u"dd. MMM yyyy"},
    NamedFormat{u"Short Date", FormatKind::DatePattern, u"dd.MM.yyyy"},
    NamedFormat{u"Long Time", FormatKind::DatePattern, u"HH:mm:ss"},
    NamedFormat{u"Medium Time", FormatKind::DatePattern, u"HH:mm"},
    NamedFormat{u"Short Time", FormatKind::DatePattern, u"HH:mm"},
    NamedFormat{u"Yes/No", FormatKind::Choice, u"Ja", u"Nein"},
    NamedFormat{u"True/False", FormatKind::Choice, u"Wahr", u"Falsch"},
    NamedFormat{u"On/Off", FormatKind::Choice, u"Ein", u"Aus"},
};

NamedFormat resolve(const QString& format)
{
    // Names go first, because "Standard" also holds letters that would pass for a date pattern.
    for (const NamedFormat& named : kNamedFormats)
        if (format.compare(named.name, Qt::CaseInsensitive) == 0)
            return named;
    // The pattern is a view into the caller's string, so format must outlive the result.
    return {u"", isDatePattern(format) ? FormatKind::DatePattern : FormatKind::NumberPattern, format};
}

// Dates for date formats: date values, date text, and numbers as day numbers.
std::optional<QDateTime> dateForFormat(const QVariant& value)
{
    if (const auto date = dateTimeOf(value))
        return date;
    // Text is tried as a date before it is tried as a number, so text readable as both is taken as
    // a date.
    if (isTextValue(value))
        if (const auto date = parseDateText(value.toString()))
            return date;
    // 1.5 becomes noon on 31.12.1899. A number outside the day range, such as 5000000, gives
    // nothing, and Format then shows it as a plain number.
    if (const auto number = numberOf(value, DoubleDigits::Shortest))
        return fromSerial(number->toDouble());
    return std::nullopt;
}

// The value with no format: numbers as they are, dates as "General Date".
QString plainText(const QVariant& value)
{
    // Text is returned untouched, even when it looks like a number or a date.
    if (isTextValue(value))
        return value.toString();
    // Settled ahead of the number reading, so a Boolean with no format shows as a word.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    if (const auto date = dateTimeOf(value))
        return formatGeneralDate(*date);
    // Display digits make the sum of 0.1 and 0.2 come out as 0.3.
    if (const auto number = numberOf(value, DoubleDigits::Display))
        return formatGeneralNumber(*number);
    return value.toString();
}

} // namespace

QString Format(const QVariant& value, const QString& format)
{
    if (value.isNull() || (isTextValue(value) && value.toString().isEmpty()))
        return QString();
    if (format.isEmpty())
        return plainText(value);
    // Values a format cannot read (text that is no number, say) stay as they are.
    const NamedFormat f = resolve(format);
    switch (f.kind) {
    case FormatKind::NumberPattern:
    case FormatKind::GeneralNumber:
    case FormatKind::Choice:
        if (const auto number = numberOf(value, DoubleDigits::Display)) {
            // Any number other than zero takes the first text: under "Yes/No", -1 and 0.5 both
            // give "Ja" and only 0 gives "Nein".
            if (f.kind == FormatKind::Choice)
                return (number->isZero() ? f.zeroText : f.pattern).toString();
            return f.kind == FormatKind::GeneralNumber ? formatGeneralNumber(*number)
                                                      : formatNumberPattern(*number, f.pattern);
        }
        break;
    case FormatKind::DatePattern:
    case FormatKind::GeneralDate:
        if (const auto date = dateForFormat(value))
            return f.kind == FormatKind::GeneralDate ? formatGeneralDate(*date) : formatDatePattern(*date, f.pattern);
        break;
    }
    return plainText(value);
}

} // namespace vb
