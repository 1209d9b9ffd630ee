/*
 * Holds a number as sign, digit string and scale. The factories strip outer zeros, so equal values
 * share one form and zero is the empty string; rounding, digit output and integer conversion rely
 * on that form. Operations return new values and leave their object unchanged. Doubles come in and
 * go out as decimal text, so the arithmetic between is done on digits alone.
 */
#include "platform/vb/Decimal.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace vb::detail {

Decimal Decimal::fromDigits(bool negative, const QString& digits, int scale)
{
    Decimal d;
    d.m_negative = negative;
    d.m_digits = digits;
    d.m_scale = scale;
    d.normalize();
    return d;
}

Decimal Decimal::fromInteger(qint64 value)
{
    // Through the unsigned type so the most negative value survives.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    return fromDigits(value < 0, QString::number(magnitude), 0);
}

Decimal Decimal::fromUnsigned(quint64 value)
{
    return fromDigits(false, QString::number(value), 0);
}

Decimal Decimal::fromDouble(double value, DoubleDigits digits)
{
    // Precision counts the digits after the point, so 14 plus the one before it makes 15
    // significant digits.
    const int precision = digits == DoubleDigits::Shortest ? int(QLocale::FloatingPointShortest) : 14;
    const QString text = QString::number(std::fabs(value), 'e', precision); // "2.345e+00"
    const qsizetype e = text.indexOf(u'e');
    QString mantissa = text.left(e);
    const qsizetype point = mantissa.indexOf(u'.');
    const int fraction = point < 0 ? 0 : int(mantissa.size() - point - 1);
    if (point >= 0)
        mantissa.remove(point, 1);
    const int exponent = text.mid(e + 1).toInt();
    // "1.5e+03" gives the digits 15 and the scale 1 - 3 = -2, which is 1500.
    return fromDigits(std::signbit(value), mantissa, fraction - exponent);
}

void Decimal::normalize()
{
    qsizetype lead = 0;
    while (lead < m_digits.size() && m_digits.at(lead) == u'0')
        ++lead;
    m_digits.remove(0, lead);
    qsizetype end = m_digits.size();
    while (end > 0 && m_digits.at(end - 1) == u'0')
        --end;
    // Each trailing zero dropped lowers the scale by one to keep the value: "1500" with scale 0
    // becomes "15" with scale -2. Leading zeros carry no value and leave the scale alone.
    m_scale -= int(m_digits.size() - end);
    m_digits.truncate(end);
    if (m_digits.isEmpty()) {
        // Zero has no sign, so -0.004 rounded to two places does not end up as a negative zero.
        m_negative = false;
        m_scale = 0;
    }
}

Decimal Decimal::abs() const
{
    Decimal d = *this;
    d.m_negative = false;
    return d;
}

Decimal Decimal::negated() const
{
    Decimal d = *this;
    d.m_negative = !isZero() && !m_negative;
    return d;
}

Decimal Decimal::shifted(int powerOfTen) const
{
    Decimal d = *this;
    if (!isZero())
        d.m_scale -= powerOfTen;
    return d;
}

namespace {

// "129" -> "130", "999" -> "1000", "" -> "1".
QString incremented(QString digits)
{
    qsizetype i = digits.size() - 1;
    for (; i >= 0 && digits.at(i) == u'9'; --i)
        digits[i] = u'0';
    if (i < 0)
        digits.prepend(u'1');
    else
        digits[i] = QChar(digits.at(i).unicode() + 1);
    return digits;
}

} // namespace

Decimal Decimal::rounded(int decimals, Rounding mode) const
{
    if (m_scale <= decimals)
        return *this;
    const int dropped = m_scale - decimals;
    const int size = int(m_digits.size());
    // 0.004 to one place drops two digits but has only one, so the result is zero. With equal
    // counts the kept part is empty and may still round up: 0.6 to no places becomes 1.
    if (dropped > size) // even the first dropped digit is a leading zero
        return Decimal();
    QString kept = m_digits.left(size - dropped);
    const QStringView rest = QStringView(m_digits).mid(size - dropped);
    // Digits carry no trailing zeros, so a rest longer than "5" is above half.
    bool up = rest.at(0) > u'5' || (rest.at(0) == u'5' && rest.size() > 1);
    // An exact half. 2.5 to no places keeps "2", which is even, so HalfEven gives 2 and
    // HalfAwayFromZero gives 3. An empty kept part counts as even, so 0.5 gives 0 or 1.
    if (rest == u"5") {
        const bool lastOdd = !kept.isEmpty() && (kept.back().digitValue() % 2) == 1;
        up = mode == Rounding::HalfAwayFromZero || lastOdd;
    }
    if (up)
        kept = incremented(kept);
    return fromDigits(m_negative, kept, decimals);
}

QString Decimal::integerDigits() const
{
    if (isZero() || magnitude() <= 0)
        return QString();
    if (m_scale <= 0)
        return m_digits + QString(-m_scale, u'0');
    return m_digits.left(magnitude());
}

QString Decimal::fractionDigits(int count) const
{
    QString fraction;
    // Values below 0.1 need the zeros behind the point put back: 0.05 is "5" with magnitude -1,
    // which gives "05".
    if (!isZero() && m_scale > 0)
        fraction = magnitude() >= 0 ? m_digits.mid(magnitude()) : QString(-magnitude(), u'0') + m_digits;
    // Surplus digits are cut, not rounded: 1.999 with a count of two gives "99".
    fraction.truncate(count);
    return fraction.leftJustified(count, u'0');
}

double Decimal::toDouble() const
{
    if (isZero())
        return 0.0;
    // Read back through the C locale conversion, which rounds correctly.
    const QString text = QStringLiteral("%1%2e%3").arg(m_negative ? QStringLiteral("-") : QString(), m_digits).arg(-m_scale);
    return text.toDouble();
}

std::optional<qint64> Decimal::toInteger() const
{
    // Trailing zeros are already stripped, so a positive scale means a real fraction.
    if (m_scale > 0)
        return std::nullopt;
    // Checked before the digits are written out, so a huge exponent does not build a long string
    // of zeros first.
    if (magnitude() > 19)
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : integerDigits()) {
        const quint64 digit = quint64(c.digitValue());
        if (value > (std::numeric_limits<quint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    // The negative range of qint64 reaches one further than the positive.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (m_negative ? 1 : 0);
    if (value > limit)
        return std::nullopt;
    return m_negative ? qint64(quint64(0) - value) : qint64(value);
}

} // namespace vb::detail
