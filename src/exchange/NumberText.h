#pragma once
// The shapes of number texts the import tells apart, read with one pass over
// the characters and nothing allocated: every number field of every row
// meets them.

#include <QStringView>

#include <optional>

namespace exchange {

// The number as exports and other programs write it: an optional sign,
// digits with a point before the decimals ("12.50", "1.", ".5"), an
// optional exponent ("1e-3"); no thousands separator, no blank. A line feed
// as the very last character is let through, as a line's end.
bool IsPlainNumber(QStringView text);

// Whether the first digit of the text is a 0 that begins a group before a
// point with a digit after it ("0.125", "-0.500", "€ 00.5"): nobody writes
// a thousand as 0.125. What comes before that first digit (no comma) is
// not looked at; a text with a surrogate of no pair is none.
bool LeadsWithZeroGroup(QStringView text);

// The number of a text IsPlainNumber accepts, when at most 15 digits
// without an exponent make it up; nullopt for any other text. Exact: the
// double nearest to the text, as a full reading gives it.
std::optional<double> ShortPlainNumber(QStringView text);

// The same text as a currency field stores it (rounded to four decimals
// as a whole number of ten-thousandths), when its ten-thousandths stay
// within the 53 bits a double holds exactly; nullopt otherwise.
std::optional<double> ShortPlainCurrency(QStringView text);

// The ten-thousandths of a text IsPlainNumber accepts without an exponent,
// read in its decimal digits (not through a double) and rounded half to
// even, as a Currency field holds an amount ("922337203685477.5807" is
// 9223372036854775807); nullopt for another text or beyond 64 bits.
std::optional<qint64> TenThousandthsOf(const QString& text);

// The whole number of a text of only ASCII digits after an optional sign,
// at most 15 of them; nullopt for any other text.
std::optional<qint64> ShortWholeNumber(QStringView text);

// Whether the text is a day written "YYYY-MM-DD" (ASCII digits) that is a
// valid date of the years 100 to 9999: a date field stores such a text as
// it is.
bool IsIsoDay(QStringView text);

} // namespace exchange
