#pragma once
// Reading numbers and dates out of typed text.

#include "platform/vb/Decimal.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vb::detail {

// German number text: "1.234,50 €", "-3", "12,5", " 7 ", "1,5E3". A "."
// only separates thousands, so it must be followed by exactly three digits
// ("1.5" is refused rather than read as 15).
std::optional<Decimal> parseGermanNumber(QStringView text);

// "1.2.2004", "01.02.04", "31.12.2001 12:30", "2004-02-01", "12:30:15".
// Two-digit years 00-29 are 2000-2029, 30-99 are 1930-1999. A time alone
// lands on day zero of the day numbering.
std::optional<QDateTime> parseDateText(QStringView text);

// The number at the start of a text the way source code writes it: point
// as decimal separator, blanks anywhere ignored, "&H"/"&O" for hex and
// octal. A text without a leading number is 0.
struct LeadingNumber {
    double value = 0.0;
    bool overflow = false;
};
LeadingNumber scanLeadingNumber(QStringView text);

} // namespace vb::detail
