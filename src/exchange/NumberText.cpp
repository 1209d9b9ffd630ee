/*
 * Recognises numbers, amounts and dates written as text with a decimal point, and converts those
 * that fit exactly. ShortPlainNumber and ShortPlainCurrency share one scanner, ShortDecimalOf,
 * which cuts the text into whole digits and a count of decimals; TenThousandthsOf checks with
 * IsPlainNumber and then computes in Decimal. An empty optional means the text is not of the form
 * or size that function takes, so a caller must not read it as zero. The functions keep no state
 * and can be called in any order.
 */
#include "exchange/NumberText.h"

#include "platform/vb/Decimal.h"

#include <QDate>

namespace exchange {

namespace {

// ASCII digits alone, unlike QChar::isDigit; the conversions below subtract u'0' and depend on
// this.
bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// A plain number of at most 15 digits from its first non-zero one on,
// without an exponent: its digits as a whole number and how many of them
// follow the point.
struct ShortDecimal {
    bool negative = false;
    qint64 digits = 0;
    int decimals = 0;
};

std::optional<ShortDecimal> ShortDecimalOf(QStringView text)
{
    qsizetype n = text.size();
    // One line feed at the end is tolerated, as in IsPlainNumber; other white space is refused.
    if (n > 0 && text.at(n - 1) == u'\n')
        --n;
    ShortDecimal d;
    qsizetype i = 0;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        d.negative = text.at(i++) == u'-';
    int significant = 0;
    bool anyDigit = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        // A second point falls through to the digit test and is refused there.
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(c))
            return std::nullopt;
        anyDigit = true;
        if (point)
            ++d.decimals;
        // Leading zeros, also those after the point, do not count towards the 15, though the
        // latter still count as decimals: "0.0012" gives digits 12, decimals 4. Zeros at the end
        // do count.
        if (significant > 0 || c != u'0') {
            if (++significant > 15)
                return std::nullopt;
            d.digits = d.digits * 10 + (c.unicode() - u'0');
        }
    }
    // 22 is the last power of ten in the table of ShortPlainNumber, which is indexed by decimals
    // without a further check.
    if (!anyDigit || d.decimals > 22)
        return std::nullopt;
    return d;
}

} // namespace

bool IsPlainNumber(QStringView text)
{
    qsizetype n = text.size();
    if (n > 0 && text.at(n - 1) == u'\n')
        --n;
    qsizetype i = 0;
    const auto digits = [&](qsizetype& at) {
        const qsizetype from = at;
        while (at < n && IsDigit(text.at(at)))
            ++at;
        return at > from;
    };
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    // Digits may be missing on one side of the point but not on both: "5." and ".5" pass, "." does
    // not.
    if (digits(i)) {
        if (i < n && text.at(i) == u'.') {
            ++i;
            digits(i);
        }
    } else {
        if (i >= n || text.at(i) != u'.')
            return false;
        ++i;
        if (!digits(i))
            return false;
    }
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        ++i;
        if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
            ++i;
        if (!digits(i))
            return false;
    }
    return i == n;
}

// True when the first digit or comma belongs to a digit group that starts with 0 and is followed
// by a point and a digit: "x 0.5" and "007.5" pass, "10.5" and ",0.5" do not.
bool LeadsWithZeroGroup(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && !IsDigit(text.at(i)) && text.at(i) != u',')
        ++i;
    if (i >= n || text.at(i) != u'0')
        return false;
    ++i;
    while (i < n && IsDigit(text.at(i)))
        ++i;
    if (!(i + 1 < n && text.at(i) == u'.' && IsDigit(text.at(i + 1))))
        return false;
    // an unpaired surrogate anywhere makes the text no text at all
    for (qsizetype k = 0; k < n; ++k) {
        if (text.at(k).isHighSurrogate() && k + 1 < n && text.at(k + 1).isLowSurrogate())
            ++k;
        else if (text.at(k).isSurrogate())
            return false;
    }
    return true;
}

std::optional<double> ShortPlainNumber(QStringView text)
{
    const std::optional<ShortDecimal> d = ShortDecimalOf(text);
    if (!d)
        return std::nullopt;
    // Both the digits (below 2^53) and the power of ten (up to 10^22) are
    // exact doubles, so one division rounds once, as a full reading does.
    static constexpr double Tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double magnitude = double(d->digits) / Tens[d->decimals];
    // "-0" yields a negative zero here, whereas ShortPlainCurrency negates the integer and yields
    // plain zero.
    return d->negative ? -magnitude : magnitude;
}

std::optional<double> ShortPlainCurrency(QStringView text)
{
    const std::optional<ShortDecimal> d = ShortDecimalOf(text);
    if (!d || d->decimals > 4)
        return std::nullopt;
    qint64 raw = d->digits;
    for (int k = d->decimals; k < 4; ++k) {
        // Checked before each step, so raw stays below 2^53 and converts to double exactly. "12.5"
        // goes from 125 to 125000, then 12.5.
        if (raw >= (qint64(1) << 53) / 10)
            return std::nullopt;
        raw *= 10;
    }
    return double(d->negative ? -raw : raw) / 10000.0;
}

std::optional<qint64> TenThousandthsOf(const QString& text)
{
    if (!IsPlainNumber(text) || text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return std::nullopt;
    QString digits;
    int decimals = 0;
    bool point = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            point = true;
        else if (IsDigit(c)) {
            digits += c;
            decimals += point ? 1 : 0;
        }
    }
    using namespace vb::detail;
    const bool negative = text.trimmed().startsWith(QLatin1Char('-'));
    // A tie goes to the even neighbour: "1.00005" gives 10000, "1.00015" gives 10002.
    return Decimal::fromDigits(negative, digits, decimals).rounded(4, Rounding::HalfEven).shifted(4).toInteger();
}

std::optional<qint64> ShortWholeNumber(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.at(0) == u'+' || text.at(0) == u'-')) {
        negative = text.at(0) == u'-';
        ++i;
    }
    const qsizetype digits = text.size() - i;
    // Leading zeros count here, unlike in ShortDecimalOf; 15 digits cannot overflow qint64. A line
    // feed at the end is refused.
    if (digits < 1 || digits > 15)
        return std::nullopt;
    qint64 n = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text.at(i)))
            return std::nullopt;
        n = n * 10 + (text.at(i).unicode() - u'0');
    }
    return negative ? -n : n;
}

bool IsIsoDay(QStringView text)
{
    if (text.size() != 10 || text.at(4) != u'-' || text.at(7) != u'-')
        return false;
    int parts[3] = {};
    const qsizetype from[3] = {0, 5, 8};
    const qsizetype length[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (qsizetype i = from[p]; i < from[p] + length[p]; ++i) {
            if (!IsDigit(text.at(i)))
                return false;
            parts[p] = parts[p] * 10 + (text.at(i).unicode() - u'0');
        }
    }
    // QDate knows the month lengths and leap years, so "2023-02-29" fails; years before 100 are
    // refused as in EngineDateValue.
    return parts[0] >= 100 && QDate::isValid(parts[0], parts[1], parts[2]);
}

} // namespace exchange
