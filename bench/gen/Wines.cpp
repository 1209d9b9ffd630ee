// The wine cellar: wineries and the wines laid down over twenty years.

#include "Household.h"
#include "Insert.h"
#include "People.h"
#include "Sql.h"
#include "Texts.h"

namespace {

// One origin a wine can have. Both texts are used as lookup keys against tblLaender and
// tblAnbauGebiet in insertWines, so they have to be spelled as those tables spell them.
struct Region {
    const char* region;   // nullptr: a country without a listed region
    const char* country;
};

// The draw picks a row, not a country, so a country's number of rows sets its weight: nine of the
// 26 rows are German, one is Chilean. Changing the table therefore shifts the mix of countries.
const Region kRegions[] = {
    {"Mosel", "Deutschland"}, {"Pfalz", "Deutschland"}, {"Rheingau", "Deutschland"}, {"Rheinhessen", "Deutschland"},
    {"Baden", "Deutschland"}, {"Franken", "Deutschland"}, {"Württemberg", "Deutschland"}, {"Ahr", "Deutschland"},
    {"Nahe", "Deutschland"}, {"Wachau", "Österreich"}, {"Bordeaux", "Frankreich"}, {"Burgund", "Frankreich"},
    {"Champagne", "Frankreich"}, {"Elsass", "Frankreich"}, {"Loire", "Frankreich"}, {"Rhône", "Frankreich"},
    {"Piemont", "Italien"}, {"Toskana", "Italien"}, {"Rioja", "Spanien"}, {nullptr, "Chile"},
    {nullptr, "Südafrika"}, {nullptr, "Australien"}, {nullptr, "USA"}, {nullptr, "Portugal"},
    {nullptr, "Argentinien"}, {nullptr, "Neuseeland"},
};

const char* const kVineyards[] = {"Graacher Himmelreich", "Forster Ungeheuer", "Würzburger Stein",
                                  "Rüdesheimer Berg Schlossberg", "Kaiserstuhl Winklerberg", "Brauneberger Juffer",
                                  "Château Belle-Rive", "Domaine de l'Étoile", "Tenuta San Lorenzo",
                                  "Bodega Los Álamos", "Clos Saint-Jacques", "Ürziger Würzgarten", "Hochheimer Hölle"};
const char* const kShops[] = {"Weinmesse", "direkt beim Weingut", "Weinfachhandel", "Supermarkt", "Versand",
                              "Geschenk von Familie D'Angelo", "Weinprobe im Urlaub"};
const char* const kCellarPlaces[] = {"Keller", "Weinklimaschrank", "Vorratsraum", "Garage"};
const char* const kGermanQualities[] = {"Qualitätswein", "Kabinett", "Spätlese", "Auslese", "Landwein"};

// What insertWines needs from the database, read once by FillWines so that the row loop runs no
// lookups of its own. The bottle sizes are kept as text because the wine row stores the text, not
// a key.
struct Lists {
    QHash<QString, qint64> countries;
    QHash<QString, qint64> regions;
    QList<qint64> wineries, reds, whites, courses, tastes;
    QHash<qint64, QString> grapeNames;
    QList<QByteArray> bottles;
};

// The number of wineries follows the household's scale. Three of the four name forms use a surname
// and the fourth a place; the surname is drawn in either case. Nothing filters out repeats, so two
// wineries can share a name.
void insertWineries(const Household& home, Rng& rng)
{
    Insert ins(home.h, "tblWeingut", {"Weingut"});
    for (qint64 i = 0, n = home.count(300); i < n; ++i) {
        const int form = rng.range(1, 4);
        const QString family = QString::fromUtf8(rng.pick(kSurnames));
        ins.text(form == 1   ? QStringLiteral("Weingut %1").arg(family)
                 : form == 2 ? QStringLiteral("Weingut %1 Erben").arg(family)
                 : form == 3 ? QStringLiteral("Château %1").arg(family)
                             : QStringLiteral("Winzergenossenschaft %1").arg(QString::fromUtf8(RandomPlace(rng).ort)));
        ins.run();
    }
}

// Chooses a grade that fits the country of origin. The result may be a null string, which the
// caller has to cope with both in the wine's name and in its quality column.
QString qualityFor(Rng& rng, const Region& r)
{
    const QString country = QString::fromUtf8(r.country);
    if (country == QLatin1String("Deutschland") || country == QLatin1String("Österreich"))
        return QString::fromUtf8(rng.pick(kGermanQualities));
    if (country == QLatin1String("Frankreich"))
        return QStringLiteral("AOC");
    if (country == QLatin1String("Italien"))
        return rng.chance(50) ? QStringLiteral("DOC") : QStringLiteral("DOCG");
    return rng.chance(50) ? QStringLiteral("Qualitätswein") : QString();
}

// Needs filled lists: the wineries must already be in the database and read back. The draws within
// a row depend on one another, so grape, colour and price agree, as do vintage, purchase and
// drink-by date.
void insertWines(const Household& home, Rng& rng, const Lists& lists)
{
    // Values are bound by position: the calls on ins below must follow this column list exactly,
    // one value or null per column, 25 in all. A column added here needs its call at the same
    // place in the loop.
    Insert ins(home.h, "tblWein",
               {"WeinBez1", "WeinBez2", "Einkaufsdatum", "WoGekauft", "PreisProFlasche", "Jahrgang", "zuTrinkenBis",
                "trinkreif", "Lagerort", "Lagerplatz", "AnzahlFlaschen", "FlaschenInhalt", "Qualitaet", "AnbaulandID",
                "AnbaugebietID", "WeingutID", "Notiz", "WeinfarbeID", "TraubeID", "ZuGangID", "WeinartID",
                "PfadZumBildFlasche", "PfadZumBildEtikett", "PfadZumBild", "PfadZurWav"});
    const qint64 n = home.count(5000);
    for (qint64 i = 0; i < n; ++i) {
        const Region& r = rng.pick(kRegions);
        const bool red = rng.chance(45);
        // The grape comes from the list of the chosen colour, so that the colour code written
        // further down normally matches the grape.
        const qint64 grape = red ? rng.any(lists.reds) : rng.any(lists.whites);
        // Bought young, within a few years of the vintage.
        const int vintage = rng.range(2000, 2024);
        // The bounds keep purchases between 2007 and 2026: a 2000 vintage bought three years on
        // would give 2003 and becomes 2007, and a 2024 vintage four years on would give 2028 and
        // becomes 2026.
        const int boughtIn = qBound(2007, vintage + rng.range(1, 4), 2026);
        const QDate bought = rng.date(QDate(boughtIn, 1, 1), QDate(boughtIn, 12, 31));
        const QDate drinkBy(vintage + rng.range(3, 20), 12, 31);
        const QString quality = qualityFor(rng, r);
        // Trimming removes the space left at the end when the wine has no quality, so the name is
        // then the grape alone.
        ins.text((lists.grapeNames.value(grape) + QLatin1Char(' ') + quality).trimmed());
        ins.text(Sometimes(rng, 60, QString::fromUtf8(rng.pick(kVineyards))));
        ins.date(bought).text(Sometimes(rng, 85, QString::fromUtf8(rng.pick(kShops))));
        ins.number(Priced(rng.cents(4.49, red ? 65 : 45), bought.year()));
        // Two in a hundred wines are stored with vintage 0, and a fifth without a drink-by date.
        // Both values stay known here, so the other columns still rest on the real ones.
        ins.integer(rng.chance(2) ? 0 : vintage).date(rng.chance(80) ? drinkBy : QDate());
        // Ready to drink means at most two years before the drink-by year, seen from 2026, and
        // then only in 70 of 100 cases: 2028 can qualify, 2029 can't. It is worked out even if the
        // date itself was left null above.
        ins.yesNo(drinkBy.year() - 2 <= 2026 && rng.chance(70));
        ins.text(rng.pick(kCellarPlaces));
        ins.text(Sometimes(rng, 70, [&] { return QStringLiteral("Regal %1, Fach %2").arg(QChar(QLatin1Char('A' + rng.range(0, 5)))).arg(rng.range(1, 40)); }));
        ins.integer(rng.range(0, 24)).text(rng.chance(75) ? QByteArray("0,75 l") : rng.any(lists.bottles)).text(quality);
        ins.integer(KeyOf(lists.countries, r.country));
        // A country without regions must still bind a null here, or the values after it would slip
        // one column to the left.
        if (r.region)
            ins.integer(KeyOf(lists.regions, r.region));
        else
            ins.null();
        if (rng.chance(90))
            ins.integer(rng.any(lists.wineries));
        else
            ins.null();
        ins.text(MaybeRemark(rng, 10));
        const int colour = rng.range(1, 100);
        // Codes 3, 4 and 5 get 6, 4 and 3 percent of the wines; the other 87 percent are 1 for red
        // and 2 for white. A draw of 8 gives 4, for instance. Grape and price keep following the
        // red or white choice made at the start.
        ins.integer(colour <= 6 ? 3 : colour <= 10 ? 4 : colour <= 13 ? 5 : red ? 1 : 2);
        ins.integer(grape).integer(rng.any(lists.courses)).integer(rng.any(lists.tastes));
        ins.text(Sometimes(rng, 5, [&] { return FilePath(rng, "Bilder/Wein", "jpg"); }));
        ins.text(Sometimes(rng, 5, [&] { return FilePath(rng, "Bilder/Etiketten", "jpg"); }));
        // PfadZumBild and PfadZurWav, the last two columns, stay empty.
        ins.null().null();
        ins.run();
    }
}

} // namespace

// Works in two rounds, since the wines point at wineries whose keys exist only after the first
// insert.
void FillWines(const Household& home)
{
    // One generator with a fixed seed serves both rounds, so an extra draw while making wineries
    // changes the wines too.
    Rng rng(1009);
    Transaction wineries(home.h);
    insertWineries(home, rng);
    wineries.commit();
    Lists lists;
    lists.countries = KeysByName(home.h, QStringLiteral("SELECT Land, LandID FROM tblLaender"));
    lists.regions = KeysByName(home.h, QStringLiteral("SELECT Anbaugebiet, AnbaugebietID FROM tblAnbauGebiet"));
    // Read after the winery insert; earlier, the new keys would be missing from the list.
    lists.wineries = AllKeys(home.h, "tblWeingut", "WeingutID");
    // The split by Farbe must leave neither list empty, as a wine draws from one or the other. The
    // fixed order keeps a given draw pointing at the same grape.
    lists.reds = Keys(home.h, QStringLiteral("SELECT TraubeID FROM tblTrauben WHERE Farbe <> 0 ORDER BY TraubeID"));
    lists.whites = Keys(home.h, QStringLiteral("SELECT TraubeID FROM tblTrauben WHERE Farbe = 0 ORDER BY TraubeID"));
    lists.courses = AllKeys(home.h, "tblGaenge", "GangID");
    lists.tastes = AllKeys(home.h, "tblWeinart", "WeinartID");
    lists.bottles = TextColumn(home.h, QStringLiteral("SELECT Flaschen FROM tblFlaschen ORDER BY FlaschenID"));
    const QHash<QString, qint64> grapes = KeysByName(home.h, QStringLiteral("SELECT Traube, TraubeID FROM tblTrauben"));
    // Turns the map round: the wine loop holds a grape's key and needs its name.
    for (auto it = grapes.begin(); it != grapes.end(); ++it)
        lists.grapeNames.insert(it.value(), it.key());
    Transaction wines(home.h);
    insertWines(home, rng, lists);
    wines.commit();
}
