/*
 * Builds one made-up contact detail per call from the tables in People.h and the caller's Rng.
 * Nothing is kept between calls but the generator's state, so a seed gives the same people only
 * while the calls, and the draws inside them, keep their order. MailAddress draws nothing and only
 * rewrites its input.
 */
#include "People.h"

const Place& RandomPlace(Rng& rng)
{
    return rng.pick(kPlaces);
}

QString PersonName(Rng& rng)
{
    // Toss first, then the given name, then the surname in the next statement: three draws
    // whichever list is used.
    const char* first = rng.chance(50) ? rng.pick(kMaleNames) : rng.pick(kFemaleNames);
    return QString::fromUtf8(first) + QLatin1Char(' ') + QString::fromUtf8(rng.pick(kSurnames));
}

QString FirmName(Rng& rng)
{
    // One draw per statement: the order of operands is not fixed by the language.
    const QString trade = QString::fromUtf8(rng.pick(kTrades));
    const QString name = QString::fromUtf8(rng.pick(kSurnames));
    return trade + QLatin1Char(' ') + name + QLatin1Char(' ') + QString::fromUtf8(rng.pick(kFirmSuffixes));
}

QString StreetLine(Rng& rng)
{
    QString line = QString::fromUtf8(rng.pick(kStreets));
    line += QLatin1Char(' ') + QString::number(rng.range(1, 180));
    // Eight in 100 house numbers get a letter, a to d, as range includes both ends.
    if (rng.chance(8))
        line += QChar(QLatin1Char('a' + rng.range(0, 3)));
    return line;
}

QString Phone(Rng& rng, const Place& place)
{
    return QString::fromUtf8(place.vorwahl) + QLatin1Char(' ') + QString::number(rng.range(200000, 9999999));
}

QString Mobile(Rng& rng)
{
    static const char* const prefixes[] = {"0151", "0160", "0170", "0171", "0172", "0176", "0157", "0163"};
    const QString prefix = QString::fromUtf8(rng.pick(prefixes));
    return prefix + QLatin1Char(' ') + QString::number(rng.range(1000000, 99999999));
}

QString MailAddress(const QString& localPart, const QString& domain)
{
    QString out;
    for (const QChar c : localPart.toLower()) {
        switch (c.unicode()) {
        // The umlauts need their own cases ahead of the default branch, which keeps only the base
        // letter: é becomes e, and ä would become a. "Jürgen O'Brien" gives "juergen.obrien".
        case 0x00E4: out += QStringLiteral("ae"); break;
        case 0x00F6: out += QStringLiteral("oe"); break;
        case 0x00FC: out += QStringLiteral("ue"); break;
        case 0x00DF: out += QStringLiteral("ss"); break;
        case ' ': out += QLatin1Char('.'); break;
        case '\'': break;
        default:
            if (c.isLetterOrNumber() && c.unicode() < 128)
                out += c;
            else if (c == QLatin1Char('-') || c == QLatin1Char('.'))
                out += c;
            else if (c.decompositionTag() == QChar::Canonical)
                out += c.decomposition().at(0);
        }
    }
    return out + QLatin1Char('@') + domain;
}
