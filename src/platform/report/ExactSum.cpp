#include "platform/report/ExactSum.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace report {

namespace {

constexpr int kPlaces = 9;
constexpr qint64 kUnit = 1000000000;   // 10^kPlaces

// Values from 10^18 on are summed as binary numbers: their billionths
// would leave too little room in the sum.
constexpr double kLargestInUnits = 1e18;

__int128 powerOfTen(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The decimal text of units billionths ("-1030704.500000000").
std::string unitsText(__int128 units)
{
    const bool negative = units < 0;
    unsigned __int128 magnitude = negative ? (unsigned __int128)(-(units + 1)) + 1 : (unsigned __int128)units;
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    while (digits.size() <= size_t(kPlaces))
        digits.insert(digits.begin(), '0');
    digits.insert(digits.end() - kPlaces, '.');
    return negative ? "-" + digits : digits;
}

} // namespace

ExactSum::Part ExactSum::of(qint64 value)
{
    Part part;
    part.units = __int128(value) * kUnit;
    return part;
}

ExactSum::Part ExactSum::of(double value)
{
    Part part;
    if (!std::isfinite(value) || std::fabs(value) >= kLargestInUnits) {
        part.inUnits = false;
        part.rest = value;
        return part;
    }
    // Mostly a decimal of a few places: the fewest places whose whole
    // number of units reads back as the value. Far below 2^53 units, that
    // number is the only one that does, and the one the shortest text
    // below gives.
    constexpr double kFewUnits = 1125899906842624.0;   // 2^50
    constexpr double kScales[kPlaces + 1] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    constexpr qint64 kUnitsOf[kPlaces + 1] = {1000000000, 100000000, 10000000, 1000000, 100000, 10000, 1000, 100, 10, 1};
    // Any number of places whose units read back as the value gives the
    // same units: amounts of cents are tried first.
    auto inPlaces = [&](int places) {
        const double scaled = value * kScales[places];
        if (!(std::fabs(scaled) < kFewUnits))
            return false;
        const double whole = std::nearbyint(scaled);
        if (whole / kScales[places] != value)
            return false;
        part.units = __int128(qint64(whole)) * kUnitsOf[places];
        return true;
    };
    if (inPlaces(2))
        return part;
    for (int places = 0; places <= kPlaces; ++places) {
        if (!(std::fabs(value * kScales[places]) < kFewUnits))
            break;
        if (inPlaces(places))
            return part;
    }
    // The shortest text that reads back as the value: its decimal digits
    // as typed (45.5, not the binary 45.49999…).
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const char* end = written.ptr;
    // d.ddddde±xx
    qint64 mantissa = 0;
    int fractionDigits = 0;
    bool afterPoint = false;
    const char* at = text;
    const bool negative = *at == '-';
    if (negative)
        ++at;
    for (; at < end && *at != 'e'; ++at) {
        if (*at == '.') {
            afterPoint = true;
            continue;
        }
        mantissa = mantissa * 10 + (*at - '0');
        if (afterPoint)
            ++fractionDigits;
    }
    int exponent = 0;
    if (at < end) {
        const char* from = at + 1;
        if (from < end && *from == '+')
            ++from;
        std::from_chars(from, end, exponent);
    }
    const int places = fractionDigits - exponent;   // decimal places of the value
    if (places > kPlaces || places < -kPlaces - 18) {
        part.inUnits = false;
        part.rest = value;
        return part;
    }
    part.units = __int128(negative ? -mantissa : mantissa) * powerOfTen(kPlaces - places);
    return part;
}

void ExactSum::add(const Part& part)
{
    if (part.inUnits) {
        m_units += part.units;
        return;
    }
    if (!std::isfinite(part.rest)) {
        m_special += part.rest;
        return;
    }
    addPartial(part.rest);
}

// Adds x to the parts without losing a bit: each part keeps what the sum of
// two could not hold (the sum of the parts stays exact).
void ExactSum::addPartial(double x)
{
    size_t kept = 0;
    for (double y : m_partials) {
        if (std::fabs(x) < std::fabs(y))
            std::swap(x, y);
        const double high = x + y;
        const double low = y - (high - x);
        if (low != 0)
            m_partials[kept++] = low;
        x = high;
    }
    m_partials.resize(kept);
    m_partials.push_back(x);
}

double ExactSum::value() const
{
    if (m_special != 0 || std::isnan(m_special))
        return m_special;
    if (m_partials.empty()) {
        // A decimal read as a number: the double nearest to it.
        const std::string text = unitsText(m_units);
        double result = 0;
        std::from_chars(text.data(), text.data() + text.size(), result);
        return result;
    }
    ExactSum all = *this;
    // The billionths as parts: their whole part split exactly, their fraction rounded.
    const __int128 whole = m_units / kUnit;
    const double wholeHigh = double(whole);
    all.addPartial(wholeHigh);
    all.addPartial(double(whole - __int128(wholeHigh)));
    all.addPartial(double(qint64(m_units % kUnit)) / double(kUnit));
    // The parts summed from the largest, rounded once to the nearest double
    // (a tie to even, told by the part below).
    const std::vector<double>& p = all.m_partials;
    size_t n = p.size();
    double high = p[--n];
    double low = 0;
    while (n > 0) {
        const double x = high;
        const double y = p[--n];
        high = x + y;
        low = y - (high - x);
        if (low != 0)
            break;
    }
    if (n > 0 && ((low < 0 && p[n - 1] < 0) || (low > 0 && p[n - 1] > 0))) {
        const double y = low * 2;
        const double x = high + y;
        if (y == x - high)
            high = x;
    }
    return high;
}

} // namespace report
