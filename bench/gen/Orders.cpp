// Orders, enquiries and auctions with the providers they went to.

#include "Household.h"
#include "Insert.h"
#include "People.h"
#include "Sql.h"
#include "Texts.h"

namespace {

// Used for the products of the providers and for the names of the orders. The two are drawn apart,
// so an ordered article need not be its provider's product.
const char* const kGoods[] = {
    "Gartenstühle (4 Stück)", "Ersatzakku für Bohrmaschine", "Kinderfahrrad 20 Zoll", "Briefmarkenalbum",
    "Kaffeemaschine", "Wanderschuhe Größe 44", "Winterreifen", "Druckerpatronen", "Bettwäsche „Sternenhimmel“",
    "Laptop-Tasche", "Gartenschlauch 25 m", "Münze 5 DM 1952", "Schallplatte (Erstpressung)", "Heizkörperthermostate",
    "Weinregal für 48 Flaschen", "Kinderwagen gebraucht", "Faltpavillon", "Fenster-Angebot Erdgeschoss",
};
const char* const kPayments[] = {"Überweisung", "Lastschrift", "Kreditkarte", "Nachnahme", "Rechnung", "bar"};
const char* const kTerms[] = {"sofort", "14 Tage netto", "30 Tage, 2 % Skonto", "Vorkasse"};

void insertProviders(const Household& home, Rng& rng)
{
    const QList<qint64> industries = AllKeys(home.h, "tblBranche", "BranchenID");
    Insert ins(home.h, "tblAuktionsAnbieter",
               {"Anbieter", "BrancheID", "Umsatz", "Bilanzvolumen", "Produkt", "Produktpalette", "UnternehmensWebseite",
                "Bemerkungen"});
    for (qint64 i = 0, n = home.count(400); i < n; ++i) {
        // Cut to 50 characters, as insertItems() does with the service firms.
        ins.text(FirmName(rng).left(50));
        if (rng.chance(80))
            ins.integer(rng.any(industries));
        else
            ins.null();
        ins.number(rng.chance(30) ? rng.cents(1e5, 5e8) : 0.0).number(0.0);
        ins.text(Sometimes(rng, 50, QString::fromUtf8(rng.pick(kGoods)))).text(Sometimes(rng, 30, QStringLiteral("Haushalt, Garten, Freizeit")));
        ins.text(Sometimes(rng, 60, [&] { return QStringLiteral("https://shop.example.de/%1").arg(rng.range(1, 99999)); }));
        ins.text(MaybeRemark(rng, 10)).run();
    }
}

// Reads the provider keys back from the database, so it has to run after insertProviders(). The
// loop binds 25 values per row in the order of the column list.
void insertOrders(const Household& home, Rng& rng)
{
    const QList<qint64> types = AllKeys(home.h, "tblAuktionsTyp", "TypID");
    const QList<qint64> states = AllKeys(home.h, "tblAuktionsStatus", "StatusID");
    const QList<qint64> categories = AllKeys(home.h, "tblAuktionsKategorie", "KategorieID");
    const QList<qint64> providers = AllKeys(home.h, "tblAuktionsAnbieter", "AnbieterID");
    Insert ins(home.h, "tblAuktionen",
               {"Bezeichnung", "TypID", "StatusID", "KategorieID", "AnbieterID", "Vorgangsnummer", "Datum", "ZielTermin",
                "Faellig", "ErhaltenAm", "Betrag", "Zahlungsbedingungen", "Zahlungsmethode", "erledigt", "Adresse",
                "Ansprechpartner", "TelefonBuero", "TelefonMobil", "Telefax", "Email", "Internet", "Produkte",
                "Bemerkungen", "PfadZumBild", "PfadZurWav"});
    const qint64 n = home.count(5000);
    const qint64 span = kFirstDay.daysTo(kLastDay);
    for (qint64 i = 0; i < n; ++i) {
        // Spreads the orders evenly and in date order from kFirstDay: 4 orders over 1000 days fall
        // on days 0, 250, 500 and 750. The multiplication has to come first, as i / n is 0 in
        // whole numbers and would put them all on the first day.
        const QDate day = kFirstDay.addDays(i * span / n);
        // Orders from the last 60 days stay open. Done ones arrive at most 20 days after ordering,
        // so the receipt cannot pass kLastDay.
        const bool done = day.daysTo(kLastDay) > 60 && rng.chance(90);
        const Place& place = RandomPlace(rng);
        ins.text(rng.pick(kGoods)).integer(rng.any(types));
        // A done order takes the next to last key of the list, index 3 of five. This needs at
        // least two states and relies on the order in which AllKeys() delivers them.
        ins.integer(done ? states.at(int(states.size()) - 2) : rng.any(states)).integer(rng.any(categories));
        if (rng.chance(95))
            ins.integer(rng.any(providers));
        else
            ins.null();
        // The counter runs on across the years and is padded to six digits: i = 41 in 2019 gives
        // V-2019-000042.
        ins.text(QStringLiteral("V-%1-%2").arg(day.year()).arg(i + 1, 6, 10, QLatin1Char('0')));
        ins.date(day).date(rng.chance(60) ? day.addDays(rng.range(3, 30)) : QDate());
        ins.date(rng.chance(50) ? day.addDays(rng.range(7, 45)) : QDate());
        ins.date(done ? day.addDays(rng.range(1, 20)) : QDate());
        ins.number(Priced(rng.cents(1.99, 1800), day.year()));
        ins.text(Sometimes(rng, 50, QString::fromUtf8(rng.pick(kTerms)))).text(Sometimes(rng, 80, QString::fromUtf8(rng.pick(kPayments))));
        ins.yesNo(done);
        // Two lines, the street and then postcode and town. The phone numbers below use the same
        // place, so they fit the address.
        ins.text(Sometimes(rng, 40, [&] { return StreetLine(rng) + QLatin1Char('\n') + QString::fromUtf8(place.plz) + QLatin1Char(' ') + QString::fromUtf8(place.ort); }));
        ins.text(Sometimes(rng, 40, [&] { return PersonName(rng); }));
        ins.text(Sometimes(rng, 40, [&] { return Phone(rng, place); })).text(Sometimes(rng, 10, [&] { return Mobile(rng); }));
        ins.text(Sometimes(rng, 10, [&] { return Phone(rng, place); }));
        ins.text(Sometimes(rng, 50, QStringLiteral("bestellung@example.de")));
        ins.text(Sometimes(rng, 30, QStringLiteral("https://shop.example.de")));
        ins.text(Sometimes(rng, 20, QStringLiteral("1 × Artikel, Versand inkl.")));
        ins.text(MaybeRemark(rng, 10));
        ins.text(Sometimes(rng, 3, [&] { return FilePath(rng, "Bilder/Bestellungen", "jpg"); }));
        ins.null().run();
    }
}

} // namespace

// The providers are committed before the orders begin, since insertOrders() picks from their keys.
// The shared Rng means that a change in the draws for the providers alters the orders too.
void FillOrders(const Household& home)
{
    Rng rng(1015);
    Transaction providers(home.h);
    insertProviders(home, rng);
    providers.commit();
    Transaction orders(home.h);
    insertOrders(home, rng);
    orders.commit();
}
