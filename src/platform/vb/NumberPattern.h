#pragma once
// Numbers rendered in German form: "," before the decimals, "." between
// groups of thousands.

#include "platform/vb/Decimal.h"

#include <QString>

namespace vb::detail {

// Custom patterns: "0" digit, "#" optional digit, "." decimal position,
// "," between integer digits for grouping, "%" multiplies by 100, other
// characters, quoted text and backslash escapes appear as written;
// sections "positive;negative;zero". Rounds half away from zero.
QString formatNumberPattern(const Decimal& value, QStringView pattern);

// The number as it is: no grouping, no trailing zeros; exponent form
// ("1,5E+20", "1E-05") beyond 19 integer digits or below 0,0001.
QString formatGeneralNumber(const Decimal& value);

} // namespace vb::detail
