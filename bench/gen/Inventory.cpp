// The household inventory and the damage claims made on it.

#include "Household.h"
#include "Insert.h"
#include "People.h"
#include "Sql.h"
#include "Texts.h"

#include <cmath>

namespace {

// low and high bound the price drawn with rng.cents(). insertItems() then passes that price
// through Priced() with the purchase year, while insertDamages() takes it as drawn.
struct Item {
    const char* name;
    // Looked up by name with KeyOf() among the rows of tblHaushaltKategorie, so the spelling,
    // umlauts included, has to match the names in that table.
    const char* category;
    double low;
    double high;
};

const Item kItems[] = {
    {"Waschmaschine", "Haushaltsgeräte", 349, 1299}, {"Kühlschrank", "Haushaltsgeräte", 299, 1899},
    {"Geschirrspüler", "Haushaltsgeräte", 349, 1100}, {"Kaffeevollautomat", "Haushaltsgeräte", 249, 1499},
    {"Staubsauger", "Haushaltsgeräte", 79, 649}, {"Mikrowelle", "Haushaltsgeräte", 59, 329},
    {"Sofa „Lübeck“ 3-Sitzer", "Möbel", 499, 3200}, {"Esstisch Eiche massiv", "Möbel", 399, 2400},
    {"Kleiderschrank", "Möbel", 249, 2100}, {"Bücherregal", "Möbel", 69, 690}, {"Schreibtisch", "Möbel", 119, 980},
    {"Fernseher 55 Zoll", "Unterhaltungselektronik", 449, 2299}, {"Stereoanlage", "Unterhaltungselektronik", 199, 2800},
    {"Plattenspieler", "Unterhaltungselektronik", 149, 1200}, {"Digitalkamera", "Unterhaltungselektronik", 199, 2400},
    {"Notebook", "Computer", 399, 2600}, {"Tablet", "Computer", 199, 1200}, {"Drucker", "Computer", 79, 499},
    {"Monitor 27 Zoll", "Computer", 149, 899}, {"Ehering Weißgold", "Schmuck", 390, 2900},
    {"Perlenkette", "Schmuck", 150, 3500}, {"Armbanduhr", "Schmuck", 89, 6400},
    {"Ölgemälde „Sonnenuntergang am Meer“", "Kunst", 200, 8500}, {"Bronzefigur", "Kunst", 150, 4200},
    {"Wintermantel", "Kleidung", 120, 790}, {"Lederjacke", "Kleidung", 150, 690},
    {"Akku-Bohrschrauber", "Werkzeug", 69, 390}, {"Kreissäge", "Werkzeug", 99, 640},
    {"Rasenmäher", "Werkzeug", 149, 1900}, {"Hochdruckreiniger", "Werkzeug", 99, 549},
    {"Trekkingrad", "Sportgeräte", 449, 2300}, {"E-Bike", "Sportgeräte", 1499, 4900},
    {"Heimtrainer", "Sportgeräte", 199, 1400}, {"Ski mit Bindung", "Sportgeräte", 249, 990},
    {"Motorroller", "Fahrzeuge", 1290, 4900}, {"Anhänger", "Fahrzeuge", 490, 2400},
};

const char* const kShops[] = {"Elektromarkt am Ring", "Möbelhaus Groß", "Kaufhaus Krämer", "Versandhaus Süd",
                              "Fachhandel Köhler", "Juwelier Weiß", "Baumarkt Jäger", "Fahrradladen O'Neill",
                              "Galerie D'Angelo", "Sporthaus Böhm"};
const char* const kDamages[] = {"Wasserschaden", "Einbruchdiebstahl", "Sturmschaden", "Glasbruch",
                                "Überspannung nach Blitzeinschlag", "Fahrraddiebstahl", "Brandschaden", "Vandalismus"};

// Binds 28 values per row in the order of the column list below. A value added, dropped or moved
// in the loop shifts what lands in the columns after it, unless the list changes with it.
void insertItems(const Household& home, Rng& rng)
{
    const QHash<QString, qint64> categories =
        KeysByName(home.h, QStringLiteral("SELECT HaushaltKategorie, HaushaltKategorieID FROM tblHaushaltKategorie"));
    // Read once before the loop and drawn from for each row. The tables are not filled here, so
    // they need their rows before this runs.
    const QList<qint64> places = AllKeys(home.h, "tblHaushaltStandort", "HaushaltStandortID");
    const QList<qint64> insurers = AllKeys(home.h, "tblVersichGesellschaft", "GeselschaftID");
    Insert ins(home.h, "tblHaushalt",
               {"Bezeichnung", "KategorieID", "StandortID", "TypModell", "Seriennummer", "gekauftBei", "Kaufdatum",
                "EKPreis", "Zeitwert", "Garantieende", "VersicherungID", "VScheinnummerID", "RechnungsNummer",
                "Rechnungsdatum", "OrdnerArchiv", "Verwahrungsort", "ArchiviertAls", "Notizen", "Servicefirma",
                "ServiceKontakt", "ServicePLZ", "ServiceStrasse", "ServiceOrt", "ServiceEmail", "ServiceTelefon",
                "ServiceFax", "PfadZumBild", "PfadZurWav"});
    const qint64 n = home.count(5000);
    for (qint64 i = 0; i < n; ++i) {
        const Item& item = rng.pick(kItems);
        const QDate bought = rng.date(kFirstDay, kLastDay);
        const double price = Priced(rng.cents(item.low, item.high), bought.year());
        const double age = double(bought.daysTo(kLastDay)) / 365.0;
        ins.text(item.name).integer(KeyOf(categories, item.category));
        if (rng.chance(3))
            ins.null();
        else
            ins.integer(rng.any(places));
        // The text is built before Sometimes() is called, so its two draws are used up even when
        // the text is not kept.
        ins.text(Sometimes(rng, 80, QStringLiteral("Modell %1-%2").arg(QChar(QLatin1Char('A' + rng.range(0, 25)))).arg(rng.range(100, 9999))));
        // The remainder has at most 11 digits and is padded to that width: 42 becomes
        // SN00000000042.
        ins.text(Sometimes(rng, 60, QStringLiteral("SN%1").arg(rng.next() % 100000000000ULL, 11, 10, QLatin1Char('0'))));
        ins.text(QString::fromUtf8(rng.pick(kShops)));
        // The current value loses a tenth of the price per year, down to a floor of 5 per cent,
        // and is rounded to cents: 1000.00 becomes 700.00 after three years and stays at 50.00
        // from nine and a half years on.
        ins.date(bought).number(price).number(std::round(price * qMax(0.05, 1.0 - age / 10.0) * 100.0) / 100.0);
        // The length is drawn only if there is a warranty. addYears() turns 29 February into the
        // 28th where the target year has no such day.
        ins.date(rng.chance(70) ? bought.addYears(rng.chance(70) ? 2 : 5) : QDate());
        // One flag steers insurer and policy number, so a row has both or neither.
        const bool insured = rng.chance(60);
        if (insured)
            ins.integer(rng.any(insurers));
        else
            ins.null();
        ins.text(insured ? QStringLiteral("HR-%1").arg(rng.range(100000, 999999)) : QString());
        ins.text(Sometimes(rng, 70, QStringLiteral("RE-%1-%2").arg(bought.year()).arg(rng.range(1, 99999))));
        ins.date(bought);
        ins.text(Sometimes(rng, 50, QStringLiteral("Ordner Inventar %1").arg(bought.year())));
        ins.text(Sometimes(rng, 30, QStringLiteral("Arbeitszimmer, Hängeregister")));
        ins.integer(rng.range(0, 2));
        ins.text(MaybeRemark(rng, 15));
        // One flag for the eight service columns. The place is drawn outside it, and postcode,
        // town and phone numbers use the same place so that they agree.
        const bool service = rng.chance(30);
        const Place& place = RandomPlace(rng);
        ins.text(service ? FirmName(rng).left(50) : QString());
        ins.text(service ? PersonName(rng) : QString());
        ins.text(service ? QString::fromUtf8(place.plz) : QString());
        ins.text(service ? StreetLine(rng) : QString());
        ins.text(service ? QString::fromUtf8(place.ort) : QString());
        ins.text(service ? QStringLiteral("service@example.de") : QString());
        ins.text(service ? Phone(rng, place) : QString());
        // Without service, && stops before the draw, so rows use up different numbers of draws.
        ins.text(service && rng.chance(40) ? Phone(rng, place) : QString());
        ins.text(Sometimes(rng, 8, FilePath(rng, "Bilder/Inventar", "jpg")));
        ins.null();
        ins.run();
    }
}

// Claims are independent of tblHaushalt: the object is drawn from kItems again, so a claim need
// not have a matching inventory row.
void insertDamages(const Household& home, Rng& rng)
{
    const QList<qint64> insurers = AllKeys(home.h, "tblVersichGesellschaft", "GeselschaftID");
    Insert ins(home.h, "tblHaushaltsSchaeden",
               {"VersSchaden", "SchadensDatum", "SchadensMeldung", "Gegenstand", "SchadenUhrzeit", "VersicherungsID",
                "SchadensNummer", "Einkaufspreis", "Zeitwert", "ReparaturKosten", "SchadensNotiz"});
    const qint64 n = home.count(300);
    for (qint64 i = 0; i < n; ++i) {
        const QDate day = rng.date(kFirstDay, kLastDay);
        const Item& item = rng.pick(kItems);
        const double price = rng.cents(item.low, item.high);
        ins.text(QString::fromUtf8(rng.pick(kDamages))).date(day).date(day.addDays(rng.range(0, 21)));
        ins.text(item.name);
        // Both parts are padded to two digits: 7 and 5 give 07:05.
        ins.text(Sometimes(rng, 70, QStringLiteral("%1:%2").arg(rng.range(0, 23), 2, 10, QLatin1Char('0')).arg(rng.range(0, 59), 2, 10, QLatin1Char('0'))));
        ins.integer(rng.any(insurers));
        ins.text(Sometimes(rng, 80, QStringLiteral("S-%1/%2").arg(day.year()).arg(rng.range(1000, 99999))));
        // Purchase price, value at 60 per cent rounded to cents, and a repair cost drawn between 0
        // and the price. A price of 249.99 gives a value of 149.99.
        ins.number(price).number(std::round(price * 0.6 * 100.0) / 100.0).number(rng.cents(0, price));
        ins.text(MaybeRemark(rng, 50));
        ins.run();
    }
}

} // namespace

// Both steps share one Rng with a fixed seed, so one draw more or less in insertItems() also
// changes the damages. The Insert object in insertItems() is destroyed on return, before
// items.commit() runs; the damages follow in a transaction of their own.
void FillInventory(const Household& home)
{
    Rng rng(1004);
    Transaction items(home.h);
    insertItems(home, rng);
    items.commit();
    Transaction damages(home.h);
    insertDamages(home, rng);
    damages.commit();
}
