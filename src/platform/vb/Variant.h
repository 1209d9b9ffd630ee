#pragma once
// What a QVariant stands for when it is formatted or converted.

#include "platform/vb/Decimal.h"

#include <QDateTime>
#include <QVariant>

#include <optional>

namespace vb::detail {

bool isTextValue(const QVariant& value);  // QString, QByteArray, QChar
bool isDateValue(const QVariant& value);  // QDate, QTime, QDateTime

// A date value as date and time; a time alone lands on day zero.
std::optional<QDateTime> dateTimeOf(const QVariant& value);

// The number a value stands for: numeric types, booleans (-1 and 0),
// Currency, dates (as day numbers) and German number text. Null, other
// text and other types have none.
std::optional<Decimal> numberOf(const QVariant& value, DoubleDigits digits);

} // namespace vb::detail
