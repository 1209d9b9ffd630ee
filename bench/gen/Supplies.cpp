// Supplies in cellar and pantry and the suppliers they come from; the wine
// merchants among the suppliers carry their main region and winery.

#include "Household.h"
#include "Insert.h"
#include "People.h"
#include "Sql.h"
#include "Texts.h"

#include <cmath>

namespace {

// One kind of article with the lookup names it is filed under and the price range, low to high,
// from which each purchase draws its own price.
struct Good {
    const char* name;
    const char* category;
    const char* container;
    double low;
    double high;
};

// Category and container must be spelled exactly as in tblVorratKategorie and tblVorratGebinde.
// insertSupplies resolves them through KeyOf, which throws on an unknown name and so undoes all
// supplies of the run.
const Good kGoods[] = {
    {"Mehl Type 405", "Lebensmittel", "Packung", 0.59, 1.89}, {"Zucker", "Lebensmittel", "Packung", 0.69, 1.49},
    {"Spaghetti", "Lebensmittel", "Packung", 0.49, 2.49}, {"Reis Basmati", "Lebensmittel", "Beutel", 1.29, 3.99},
    {"Haferflocken", "Lebensmittel", "Packung", 0.49, 1.99}, {"Kaffee gemahlen", "Lebensmittel", "Packung", 3.99, 9.99},
    {"Mineralwasser still", "Getränke", "Kiste", 3.49, 7.99}, {"Apfelsaft naturtrüb", "Getränke", "Flasche", 0.99, 2.79},
    {"Bier Pils", "Getränke", "Kiste", 10.99, 18.99}, {"Tomaten gehackt", "Konserven", "Dose", 0.39, 1.49},
    {"Kidneybohnen", "Konserven", "Dose", 0.49, 1.29}, {"Thunfisch in Öl", "Konserven", "Dose", 0.99, 2.99},
    {"Erbsen und Möhren", "Konserven", "Glas", 0.79, 1.99}, {"Rahmspinat", "Tiefkühlkost", "Packung", 0.99, 2.49},
    {"Pizza Margherita", "Tiefkühlkost", "Stück", 1.49, 3.99}, {"Fischstäbchen", "Tiefkühlkost", "Packung", 1.79, 3.49},
    {"Zahnpasta", "Drogerie und Hygiene", "Stück", 0.55, 3.95}, {"Duschgel", "Drogerie und Hygiene", "Flasche", 0.65, 4.49},
    {"Toilettenpapier", "Haushaltsbedarf", "Packung", 2.49, 6.99}, {"Küchenrolle", "Haushaltsbedarf", "Packung", 1.49, 3.99},
    {"Spülmittel", "Reinigungsmittel", "Flasche", 0.59, 2.49}, {"Waschpulver", "Reinigungsmittel", "Packung", 3.99, 16.99},
    {"Glasreiniger", "Reinigungsmittel", "Flasche", 0.79, 2.99}, {"Druckerpapier A4", "Büromaterial", "Packung", 2.99, 7.99},
    {"Batterien AA", "Haushaltsbedarf", "Packung", 1.99, 8.99}, {"Katzenstreu", "Tierbedarf", "Beutel", 3.49, 12.99},
    {"Trockenfutter Hund", "Tierbedarf", "Beutel", 4.99, 39.99}, {"Kerzen weiß", "Haushaltsbedarf", "Packung", 1.99, 7.99},
};

const char* const kSupplierKinds[] = {"Großmarkt", "Hofladen", "Getränkehandel", "Drogerie", "Versand",
                                      "Reformhaus", "Bürobedarf", "Zoohandlung"};
const char* const kWineRegions[] = {"Mosel", "Pfalz", "Rheingau", "Baden", "Franken", "Bordeaux", "Toskana", "Rioja",
                                    "Wachau", "Piemont"};
const char* const kStores[] = {"Keller", "Vorratskammer", "Küche", "Garage", "Speisekammer", "Tiefkühltruhe"};
const char* const kShelves[] = {"Regal 1", "Regal 2", "oben links", "unten", "Kiste 3", "Fach Ä"};

// Writes the suppliers whose keys insertSupplies later reads back. The calls on ins follow the
// column list by position, so a new column needs its value at the same place in the chain.
void insertSuppliers(const Household& home, Rng& rng)
{
    Insert ins(home.h, "tblVorratBezugsquelle",
               {"Bezugsquelle", "Ansprechpartner", "Adresse", "TelefonBuero", "TelefonMobil", "Email", "Telefax",
                "Internet", "HauptRegion", "HauptWeingut"});
    const qint64 n = home.count(150);
    for (qint64 i = 0; i < n; ++i) {
        // Taken from the index, not from the generator: rows 0, 3, 6 and so on are wine merchants,
        // the others get a kind from kSupplierKinds.
        const bool wine = i % 3 == 0;
        const Place& place = RandomPlace(rng);
        const QString family = QString::fromUtf8(rng.pick(kSurnames));
        const QString name = wine ? QStringLiteral("Weinhandel %1").arg(family)
                                  : QString::fromUtf8(rng.pick(kSupplierKinds)) + QLatin1Char(' ') + family;
        // The name is cut to 50 characters. PersonName(rng) is an argument and therefore runs
        // before Sometimes decides, so its draws are used up even when the contact stays Null.
        // Switching to the lambda form of Sometimes would shift the random values that follow.
        ins.text(name.left(50)).text(Sometimes(rng, 70, PersonName(rng)));
        const QString street = StreetLine(rng);
        // Adresse is a single field of two lines: the street, then postcode and town of the same
        // place that the phone numbers are made for.
        ins.text(QStringLiteral("%1\n%2 %3").arg(street, QString::fromUtf8(place.plz), QString::fromUtf8(place.ort)));
        ins.text(Phone(rng, place)).text(Sometimes(rng, 40, Mobile(rng)));
        ins.text(Sometimes(rng, 70, MailAddress(QStringLiteral("bestellung"), QStringLiteral("example.de"))));
        ins.text(Sometimes(rng, 20, Phone(rng, place)));
        ins.text(Sometimes(rng, 50, QStringLiteral("https://www.example.de/%1").arg(i + 1)));
        ins.text(wine ? QString::fromUtf8(rng.pick(kWineRegions)) : QString());
        // A wine merchant has a region in every row but a winery in only about 60 percent. For
        // other suppliers && stops before rng.chance, so those rows draw nothing here.
        ins.text(wine && rng.chance(60) ? QStringLiteral("Weingut %1").arg(QString::fromUtf8(rng.pick(kSurnames))) : QString());
        ins.run();
    }
}

// Needs the suppliers in the table already, since their keys are read once at the start and then
// drawn at random for each supply. Categories and containers are resolved by name instead, because
// the article fixes them.
void insertSupplies(const Household& home, Rng& rng)
{
    const QHash<QString, qint64> categories =
        KeysByName(home.h, QStringLiteral("SELECT Kategorie, KategorieID FROM tblVorratKategorie"));
    const QHash<QString, qint64> containers =
        KeysByName(home.h, QStringLiteral("SELECT Gebinde, GebindeID FROM tblVorratGebinde"));
    const QList<qint64> suppliers = AllKeys(home.h, "tblVorratBezugsquelle", "BezugsquelleID");
    Insert ins(home.h, "tblVorrat",
               {"Bezeichnung", "Menge", "Mindestvorratbestand", "ArtikelNr", "EKDatum", "EKPreis",
                "GeplanterEntnahmeTermin", "GebindeID", "BestellNr", "Verwendung", "Zahlungsbedingungen",
                "GeplanteLagerungsdauer", "Lagerort1", "Lagerort2", "VerbrauchProWoche", "Zeitwert", "BezugsquelleID",
                "BezugsquelleAlternativeID", "LieferzeitInWochen", "VKPreis", "GleichLagernWie", "VKDatum",
                "WarnvorlaufzeitInTagen", "Notizen", "KategorieID", "Beschreibung", "Ratgeber", "PfadZumBild",
                "PfadZurWav", "Gewicht"});
    const qint64 n = home.count(2000);
    for (qint64 i = 0; i < n; ++i) {
        const Good& g = rng.pick(kGoods);
        const QDate bought = rng.date(QDate(2023, 1, 1), kLastDay);
        const double price = rng.cents(g.low, g.high);
        // Kept in a variable because the current value further down depends on it; 0 is possible
        // and stands for an article that has run out. The minimum stock is drawn separately, so
        // the amount may lie below it.
        const int amount = rng.range(0, 24);
        ins.text(g.name);
        ins.number(amount).number(rng.range(0, 6));
        ins.text(Sometimes(rng, 60, QStringLiteral("%1").arg(rng.range(100000, 9999999))));
        ins.date(bought).number(price);
        // The planned removal lies 7 to 400 days after the purchase, which can be later than
        // kLastDay. The days are drawn only when the 30 percent chance hits; otherwise a null date
        // is passed.
        ins.date(rng.chance(30) ? bought.addDays(rng.range(7, 400)) : QDate());
        ins.integer(KeyOf(containers, g.container));
        ins.text(Sometimes(rng, 20, QStringLiteral("B-%1").arg(rng.range(1000, 99999))));
        ins.text(Sometimes(rng, 30, QStringLiteral("Küche und Haushalt")));
        ins.text(Sometimes(rng, 15, QStringLiteral("14 Tage netto")));
        ins.text(Sometimes(rng, 40, QStringLiteral("%1 Monate").arg(rng.range(1, 24))));
        ins.text(QString::fromUtf8(rng.pick(kStores))).text(Sometimes(rng, 40, QString::fromUtf8(rng.pick(kShelves))));
        ins.text(Sometimes(rng, 50, QStringLiteral("%1").arg(rng.range(1, 5))));
        // Zeitwert is 90 percent of price times amount, rounded to cents: 2.49 * 10 * 90 is 2241,
        // divided by 100 gives 22.41. Multiplying by 90 and not by 0.9 lets round() work on whole
        // cents.
        ins.number(std::round(price * amount * 90.0) / 100.0);
        // About one supply in twenty has no main supplier. The alternative below is drawn
        // independently, so it can repeat the main supplier or stand alone.
        if (rng.chance(5))
            ins.null();
        else
            ins.integer(rng.any(suppliers));
        if (rng.chance(30))
            ins.integer(rng.any(suppliers));
        else
            ins.null();
        // In column order: a delivery time of 0 to 6 weeks, a sale price of 0, no GleichLagernWie
        // and no sale date, so no supply counts as sold.
        ins.number(rng.range(0, 6)).number(0).text(QString()).date(QDate());
        // Without a lead time the column holds 0, not Null; otherwise it is 3 to 30 days.
        ins.integer(rng.chance(40) ? rng.range(3, 30) : 0);
        ins.text(MaybeRemark(rng, 8)).integer(KeyOf(categories, g.category));
        ins.text(Sometimes(rng, 20, QStringLiteral("Kühl und trocken lagern, nach dem Öffnen rasch verbrauchen.")));
        ins.text(Sometimes(rng, 5, QStringLiteral("Tipp: Ältere Packungen nach vorne räumen („first in, first out“).")));
        ins.text(Sometimes(rng, 4, FilePath(rng, "Bilder/Vorrat", "jpg")));
        // PfadZurWav stays Null. The weights that follow run from 0.25 to 2.0 in steps of 0.25: i
        // = 0, 3, 6, 9 give 0.25, 1.0, 1.75, 0.5.
        ins.null();
        // Every third supply has its weight noted, without drawing from the
        // generator, so the other values stay as they were.
        if (i % 3 == 0)
            ins.number(0.25 * double(1 + i % 8));
        else
            ins.null();
        ins.run();
    }
}

} // namespace

// Suppliers are committed before the supplies begin, so a failure in the second part leaves the
// suppliers in place. Both parts draw from one generator with a fixed seed: an extra draw among
// the suppliers changes every random value after it, in the supplies too.
void FillSupplies(const Household& home)
{
    Rng rng(1005);
    Transaction suppliers(home.h);
    insertSuppliers(home, rng);
    suppliers.commit();
    Transaction supplies(home.h);
    insertSupplies(home, rng);
    supplies.commit();
}
