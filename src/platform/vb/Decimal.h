#pragma once
// A number as decimal digits and the position of its point. Rounding is
// decided on these digits, so a value typed as 2.675 rounds as written and
// not as its nearest binary double happens to fall.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace vb::detail {

enum class Rounding { HalfEven, HalfAwayFromZero };

// How many digits of a double count: the shortest text that reads back as
// the same double, or the 15 significant digits shown on screen (which
// hides artefacts like 0.1 + 0.2 = 0.30000000000000004).
enum class DoubleDigits { Shortest, Display };

class Decimal {
public:
    Decimal() = default;
    // value = digits * 10^-scale; digits may carry leading zeros.
    static Decimal fromDigits(bool negative, const QString& digits, int scale);
    static Decimal fromInteger(qint64 value);
    static Decimal fromUnsigned(quint64 value);
    static Decimal fromDouble(double value, DoubleDigits digits); // value must be finite

    bool isZero() const { return m_digits.isEmpty(); }
    bool isNegative() const { return m_negative; }
    // Count of digits before the point (zero or negative for values below 1).
    int magnitude() const { return int(m_digits.size()) - m_scale; }
    int significantDigits() const { return int(m_digits.size()); }
    const QString& digits() const { return m_digits; }

    Decimal abs() const;
    Decimal negated() const;
    Decimal shifted(int powerOfTen) const; // multiplied by 10^powerOfTen
    Decimal rounded(int decimals, Rounding mode) const;

    QString integerDigits() const;             // "" when the integer part is 0
    QString fractionDigits(int count) const;   // exactly count digits; round first
    double toDouble() const;                   // +-inf when out of range
    std::optional<qint64> toInteger() const;   // only for values without fraction

private:
    void normalize();

    bool m_negative = false;
    QString m_digits; // no leading or trailing zeros; empty means zero
    int m_scale = 0;
};

} // namespace vb::detail
