/*
 * Converts QVariant values to fixed types and reports failure by throwing AppError with a number.
 * Most numeric conversions run through numberForConversion, which raises for Null and for
 * non-numbers, then round in decimal and check the range of the target. Working on a Decimal built
 * from the shortest digits keeps binary noise out of the half-to-even decisions. IsNumeric and
 * IsDate ask the same parsers without raising.
 */
#include "platform/vb/Vb.h"

#include "platform/vb/DateSerial.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/TextInput.h"
#include "platform/vb/Variant.h"

#include <cmath>
#include <limits>

namespace vb {

namespace {

using namespace detail;

enum ErrorNumber { Overflow = 6, TypeMismatch = 13, InvalidUseOfNull = 94 };

[[noreturn]] void raise(ErrorNumber number)
{
    switch (number) {
    case Overflow: throw AppError(number, QStringLiteral("Überlauf"));
    case TypeMismatch: throw AppError(number, QStringLiteral("Typen unverträglich"));
    case InvalidUseOfNull: throw AppError(number, QStringLiteral("Unzulässige Verwendung von Null"));
    }
    // Reached only by a value outside the enum; without it the function could return, which
    // [[noreturn]] forbids.
    throw AppError(number, QString());
}

// The exact number for a conversion: Null and non-numbers raise.
Decimal numberForConversion(const QVariant& value)
{
    if (value.isNull())
        raise(InvalidUseOfNull);
    const std::optional<Decimal> number = numberOf(value, DoubleDigits::Shortest);
    if (!number)
        raise(TypeMismatch);
    return *number;
}

qint64 integerInRange(const QVariant& value, qint64 lowest, qint64 highest)
{
    // Rounding comes before the range check: for CInt, 32767.5 rounds to 32768 and overflows,
    // while 32766.5 becomes 32766 and fits. An empty result means the number is too big even for
    // 64 bits.
    const std::optional<qint64> n = numberForConversion(value).rounded(0, Rounding::HalfEven).toInteger();
    if (!n || *n < lowest || *n > highest)
        raise(Overflow);
    return *n;
}

Currency currencyFrom(const Decimal& value)
{
    // Round first, then shift to ten-thousandths: 1.23445 becomes 1.2344 and raw 12344.
    const std::optional<qint64> raw = value.rounded(4, Rounding::HalfEven).shifted(4).toInteger();
    if (!raw)
        raise(Overflow);
    return Currency::fromRaw(*raw);
}

} // namespace

const QLocale& German()
{
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        raise(Overflow);
    return currencyFrom(Decimal::fromDouble(value, DoubleDigits::Shortest));
}

double Val(const QString& text)
{
    const LeadingNumber n = scanLeadingNumber(text);
    if (n.overflow)
        raise(Overflow);
    return n.value;
}

bool IsNumeric(const QVariant& value)
{
    // Dates are excluded explicitly because numberOf would give them a day number.
    return !isDateValue(value) && numberOf(value, DoubleDigits::Shortest).has_value();
}

bool IsDate(const QVariant& value)
{
    if (isTextValue(value))
        return parseDateText(value.toString()).has_value();
    return dateTimeOf(value).has_value();
}

Currency CCur(const QVariant& value)
{
    return currencyFrom(numberForConversion(value));
}

double CDbl(const QVariant& value)
{
    // A double is returned untouched, so infinity and NaN pass through here, whereas
    // numberForConversion would raise TypeMismatch for them.
    if (value.typeId() == QMetaType::Double && !value.isNull())
        return value.toDouble();
    const double d = numberForConversion(value).toDouble();
    // Decimal text such as "1E400" parses but lies beyond a double.
    if (std::isinf(d))
        raise(Overflow);
    return d;
}

qint16 CInt(const QVariant& value)
{
    return qint16(integerInRange(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

qint32 CLng(const QVariant& value)
{
    return qint32(integerInRange(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

QDateTime CDate(const QVariant& value)
{
    if (value.isNull())
        raise(InvalidUseOfNull);
    // Text is read as a date and nothing else, so "12,5" raises TypeMismatch although it is
    // numeric.
    if (isTextValue(value)) {
        const std::optional<QDateTime> date = parseDateText(value.toString());
        if (!date)
            raise(TypeMismatch);
        return *date;
    }
    if (isDateValue(value)) {
        const std::optional<QDateTime> date = dateTimeOf(value);
        if (!date)
            raise(TypeMismatch);
        return *date;
    }
    // Other values are taken as day numbers; one that fromSerial cannot place is an overflow.
    const std::optional<QDateTime> date = fromSerial(numberForConversion(value).toDouble());
    if (!date)
        raise(Overflow);
    return *date;
}

QString CStr(const QVariant& value)
{
    // Checked first because Format turns Null into an empty text instead of raising.
    if (value.isNull())
        raise(InvalidUseOfNull);
    return Format(value);
}

double Round(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    // Rounds the decimal digits, not the binary value: 2.675 is stored slightly below that, yet
    // gives 2.68 for two decimals.
    return Decimal::fromDouble(value, DoubleDigits::Shortest).rounded(decimals, Rounding::HalfEven).toDouble();
}

} // namespace vb
