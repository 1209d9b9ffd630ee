/*
 * Derives each value from next(), which advances m_state once per call, so the seed and the order
 * of calls decide the results.
 */
#include "Rng.h"

#include <cmath>

quint64 Rng::next()
{
    // splitmix64: small, fast and good enough for sample data.
    quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int Rng::range(int low, int high)
{
    // Returns without a draw, so a range of one value leaves the sequence where it was.
    if (high <= low)
        return low;
    // The added 1 makes high reachable: 1 to 6 gives a span of 6.
    const quint64 span = quint64(high - low) + 1;
    return low + int(next() % span);
}

double Rng::cents(double low, double high)
{
    // Counts in whole cents, so 1.50 to 1.52 has exactly three outcomes.
    const qint64 from = qint64(std::llround(low * 100));
    const qint64 to = qint64(std::llround(high * 100));
    const qint64 span = to - from + 1;
    return double(from + qint64(next() % quint64(span > 0 ? span : 1))) / 100.0;
}

QDate Rng::date(const QDate& from, const QDate& to)
{
    return from.addDays(qint64(next() % quint64(from.daysTo(to) + 1)));
}
