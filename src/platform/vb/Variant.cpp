/*
 * Sorts a QVariant into text, date or number and extracts its value. numberOf is the central path:
 * text goes to parseGermanNumber, dates go through dateTimeOf to a day number, and the numeric
 * types become a Decimal directly. Whatever has no such value yields nullopt, and turning that
 * into an error is left to the caller.
 */
#include "platform/vb/Variant.h"

#include "platform/vb/DateSerial.h"
#include "platform/vb/TextInput.h"
#include "platform/vb/Vb.h"

#include <cmath>

namespace vb::detail {

bool isTextValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return true;
    default:
        return false;
    }
}

bool isDateValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

std::optional<QDateTime> dateTimeOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    QDate date;
    QTime time(0, 0);
    switch (value.typeId()) {
    case QMetaType::QDate:
        date = value.toDate();
        break;
    case QMetaType::QTime:
        date = serialBaseDate();
        time = value.toTime();
        break;
    case QMetaType::QDateTime:
        date = value.toDateTime().date();
        time = value.toDateTime().time();
        break;
    default:
        return std::nullopt;
    }
    // QDateTime would quietly take an invalid time as midnight.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

// The digits argument reaches only values that pass through a double: dates, floats and doubles.
// Integers, Currency and text are converted without one.
std::optional<Decimal> numberOf(const QVariant& value, DoubleDigits digits)
{
    if (value.isNull())
        return std::nullopt;
    if (isTextValue(value))
        return parseGermanNumber(value.toString());
    if (isDateValue(value)) {
        const std::optional<QDateTime> date = dateTimeOf(value);
        return date ? std::optional(Decimal::fromDouble(toSerial(*date), digits)) : std::nullopt;
    }
    // Currency is a user-defined type whose id is no QMetaType constant, so it cannot be a case of
    // the switch below. Shifting by -4 undoes the ten-thousandths: raw 12345 is 1.2345.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return Decimal::fromInteger(value.value<Currency>().raw()).shifted(-4);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Decimal::fromInteger(value.toBool() ? -1 : 0);
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
        return Decimal::fromInteger(value.toLongLong());
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        // Kept apart from the signed types because a large 64-bit unsigned value does not fit a
        // qint64.
        return Decimal::fromUnsigned(value.toULongLong());
    case QMetaType::Float: {
        // A float holds about seven significant digits; more would show
        // its binary noise (0.1f is 0.100000001490116...).
        const float f = value.toFloat();
        if (!std::isfinite(f))
            return std::nullopt;
        const Decimal d = Decimal::fromDouble(f, digits);
        // Seven digits less those before the point are left as decimals: 0.1f has magnitude 0 and
        // keeps 7, 1234.5f has magnitude 4 and keeps 3.
        return d.rounded(7 - d.magnitude(), Rounding::HalfEven);
    }
    case QMetaType::Double: {
        const double d = value.toDouble();
        // Infinity and NaN have no decimal digits, so they count as no number.
        return std::isfinite(d) ? std::optional(Decimal::fromDouble(d, digits)) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace vb::detail
