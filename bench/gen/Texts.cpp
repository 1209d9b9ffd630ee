/*
 * Draws optional texts and file paths from the caller's generator and scales amounts by year; a
 * null QString stands for Null, distinct from an empty text.
 */
#include "Texts.h"

#include <cmath>

QString MaybeRemark(Rng& rng, int percent)
{
    // One draw decides all three outcomes: with percent 15, 1 to 15 give a remark, 16 and 17 an
    // empty text, 18 to 100 Null.
    const int r = rng.range(1, 100);
    if (r <= percent)
        return QString::fromUtf8(rng.pick(kRemarks));
    if (r <= percent + 2)
        return QStringLiteral("");
    return QString();
}

QString Sometimes(Rng& rng, int percent, const QString& text)
{
    return rng.chance(percent) ? text : QString();
}

QString FilePath(Rng& rng, const char* folder, const char* extension)
{
    return QStringLiteral("/home/familie/%1/%2/IMG_%3.%4")
        .arg(QString::fromUtf8(folder))
        .arg(rng.range(2007, 2026))
        .arg(rng.range(1, 9999), 4, 10, QLatin1Char('0'))
        .arg(QString::fromUtf8(extension));
}

double Priced(double amount, int year)
{
    // The rise is linear on 2007, not compounded: 100 in 2017 becomes 100 * 1.2 = 120.00.
    return std::round(amount * (1.0 + 0.02 * (year - 2007)) * 100.0) / 100.0;
}
