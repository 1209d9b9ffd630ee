// The securities depot: the banks keeping it, a list of companies and the
// positions bought and sold over twenty years.

#include "Household.h"
#include "Insert.h"
#include "People.h"
#include "Sql.h"
#include "Texts.h"

#include <cmath>

namespace {

const char* const kBanks[] = {"Bankhaus Köhler & Co.", "Sparkasse Lindenthal", "Direktbank Nordstern",
                              "Privatbank O'Connor", "Volksbank Bärenfels eG", "Raiffeisenbank Übersee",
                              "Genossenschaftsbank Süd", "Handelsbank Düsseldorf", "Onlinebroker Weiß AG",
                              "Bausparkasse Löwe", "Stadtsparkasse Görlitz", "Hanseatische Depotbank"};
const char* const kCompanyStems[] = {"Rheintal", "Nordsee", "Alpen", "Hansa", "Schwarzwald", "Elbe", "Main",
                                     "Bodensee", "Harz", "Spree", "Weser", "Isar", "Mosel", "Eifel", "Lausitz"};
const char* const kCompanyTrades[] = {"Energie", "Chemie", "Maschinenbau", "Logistik", "Pharma", "Immobilien",
                                      "Brauerei", "Textil", "Software", "Stahl", "Versorgung", "Medien", "Handel"};
const char* const kCompanyForms[] = {"AG", "SE", "KGaA", "AG & Co. KGaA", "Holding AG"};
const char* const kFunds[] = {"Weltaktienfonds", "Europa Rentenfonds", "Nachhaltigkeitsfonds „Grüne Zukunft“",
                              "Dividendenstrategie Global", "Schwellenländer ETF", "Immobilienfonds Deutschland",
                              "Mischfonds Ausgewogen", "Technologie-ETF"};

// Stem and trade are drawn into locals first, so both draws are done before the form's. A name
// looks like "Rheintal-Energie AG". The 15 stems, 13 trades and 5 forms give 975 names, and
// nothing here keeps two rows from sharing one.
QString companyName(Rng& rng)
{
    const QString stem = QString::fromUtf8(rng.pick(kCompanyStems));
    const QString trade = QString::fromUtf8(rng.pick(kCompanyTrades));
    return stem + QLatin1Char('-') + trade + QLatin1Char(' ') + QString::fromUtf8(rng.pick(kCompanyForms));
}

// Writes one row per bank whatever the scale, as home.count() is not asked. The rows reach the
// table at the latest when ins goes out of scope, which is what lets insertPositions() read their
// keys.
void insertManagers(const Household& home, Rng& rng)
{
    Insert ins(home.h, "tblDepotVerwalter",
               {"Depotverwalter", "Ansprechpartner", "TelefonBuero", "TelefonMobil", "Telefax", "Email", "Internet",
                "WAPServer", "Vertretung", "VertretungTelefon", "Adresse1"});
    for (const char* bank : kBanks) {
        const Place& place = RandomPlace(rng);
        // In a chain the object is evaluated before the arguments, so the draws run from left to
        // right. Mobile(rng) is itself an argument and makes its draws before Sometimes() is
        // entered, whether or not the number is kept.
        ins.text(bank).text(PersonName(rng)).text(Phone(rng, place)).text(Sometimes(rng, 40, Mobile(rng)));
        ins.text(Sometimes(rng, 50, Phone(rng, place)));
        ins.text(MailAddress(QStringLiteral("depot"), QStringLiteral("example.de")));
        // The closing null() stands for WAPServer; run() throws unless every column has been given
        // a value.
        ins.text(QStringLiteral("https://www.example.de/bank/%1").arg(rng.range(1, 999))).null();
        ins.text(Sometimes(rng, 50, PersonName(rng))).text(Sometimes(rng, 40, Phone(rng, place)));
        const QString street = StreetLine(rng);
        ins.text(QStringLiteral("%1\n%2 %3").arg(street, QString::fromUtf8(place.plz), QString::fromUtf8(place.ort)));
        ins.run();
    }
}

void insertCompanies(const Household& home, Rng& rng)
{
    // Companies point only at keys found here, so tblBranche has to be filled beforehand.
    const QList<qint64> industries = AllKeys(home.h, "tblBranche", "BranchenID");
    Insert ins(home.h, "tblDepotUnternehmen",
               {"Unternehmen", "BranchenID", "Umsatz", "Bilanzvolumen", "Bilanzstichtag", "LetzteDividende", "KGV",
                "JahresHauptversammlung", "Produkte", "UnternehmensWebseite", "Bemerkungen"});
    for (qint64 i = 0, n = home.count(300); i < n; ++i) {
        ins.text(companyName(rng)).integer(rng.any(industries));
        ins.number(rng.cents(5e6, 9e9)).number(rng.cents(1e7, 2e10));
        ins.date(QDate(rng.range(2015, 2025), 12, 31)).number(rng.cents(0, 6.5));
        // A draw of 173 becomes 17.3 and is stored as the text "17,3", with one decimal and a
        // decimal comma.
        ins.text(Sometimes(rng, 70, [&] { return QString::number(rng.range(40, 350) / 10.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); }));
        // A default QDate is invalid, and Insert::date() turns it into Null.
        ins.date(rng.chance(60) ? rng.date(QDate(2025, 4, 1), QDate(2026, 7, 31)) : QDate());
        ins.text(Sometimes(rng, 60, QStringLiteral("Anlagen, Dienstleistungen, Ersatzteile")));
        ins.text(Sometimes(rng, 60, [&] { return QStringLiteral("https://www.example.com/ir/%1").arg(rng.range(1, 9999)); }));
        ins.text(MaybeRemark(rng, 15));
        ins.run();
    }
}

void insertPositions(const Household& home, Rng& rng)
{
    const QList<qint64> kinds = AllKeys(home.h, "tblDepotWertpapierArt", "WertpapierartID");
    const QList<qint64> exchanges = AllKeys(home.h, "tblDepotBoersenArt", "BoersenArtID");
    // These are the rows of insertManagers(), which has to run first on the same connection.
    const QList<qint64> managers = AllKeys(home.h, "tblDepotVerwalter", "DepotverwalterID");
    const QHash<QString, qint64> countries = KeysByName(home.h, QStringLiteral("SELECT Land, LandID FROM tblLaender"));
    const QList<qint64> germanCountries = {KeyOf(countries, "Deutschland"), KeyOf(countries, "USA"),
                                           KeyOf(countries, "Schweiz"), KeyOf(countries, "Großbritannien")};
    Insert ins(home.h, "tblDepot",
               {"Titel", "WertpapierartID", "KaufboerseID", "WKN", "Anzahl", "KaufDatum", "KaufPreis", "AktuellerKurs",
                "KursboerseID", "WaehrungLandID", "52WHoch", "52WTief", "Jahreshoch", "Jahrestief", "Kursdatum",
                "Kurszeit", "Faelligkeitsdatum", "DatumLetzterKurs", "LetzterKurs", "Verkaufsdatum", "Verkaufspreis",
                "Kauflimit", "Verkauflimit", "DepotNr", "DepotverwalterID", "ImDepot", "Verkauft", "OnlineKursabfrage",
                "PfadZumBild", "PfadZurWav"});
    const qint64 n = home.count(2000);
    const qint64 span = kFirstDay.daysTo(kLastDay);
    for (qint64 i = 0; i < n; ++i) {
        const bool fund = rng.chance(30);
        // Spreads the purchases evenly in date order. At full scale span is 7304 days, so row 1000
        // of 2000 falls on day 3652, 2016-12-31. The product comes before the division, since i /
        // n alone would be 0 in integers; i stays below n, so the last day is never passed.
        const QDate bought = kFirstDay.addDays(i * span / n);
        const double price = rng.cents(3, 450);
        // The current price is 0.4 to 2.0 times the purchase price, rounded to cents: 100.00 with
        // a draw of 85 gives 125.00.
        const double current = std::round(price * (0.4 + rng.range(0, 160) / 100.0) * 100.0) / 100.0;
        // The sale date below is drawn from 30 days after the purchase up to kLastDay. Asking for
        // more than 90 days keeps that range from being empty for the latest purchases. The chance
        // is not drawn at all for those rows.
        const bool sold = bought.daysTo(kLastDay) > 90 && rng.chance(35);
        const QDate quoted = rng.date(QDate(2026, 11, 1), QDate(2026, 12, 30));
        ins.text(fund ? QString::fromUtf8(rng.pick(kFunds)) : companyName(rng));
        // Funds take the third or fourth key of the list, so tblDepotWertpapierArt needs at least
        // four rows.
        ins.integer(fund ? kinds.at(rng.chance(50) ? 2 : 3) : rng.any(kinds)).integer(rng.any(exchanges));
        // Six characters from 0-9 and A-Z. The remainder is below 2^30 and so below 36^6, which
        // means it never needs more than six digits in base 36; smaller values are padded, 35 to
        // "00000Z".
        ins.text(QStringLiteral("%1").arg(rng.next() % 0x40000000ULL, 6, 36, QLatin1Char('0')).right(6).toUpper());
        ins.number(rng.chance(20) ? rng.range(1, 5000) / 7.0 : double(rng.range(1, 500)));
        ins.date(bought).number(price).number(current).integer(rng.any(exchanges)).integer(rng.any(germanCountries));
        // Highs and lows all derive from the current price, so the 52-week range encloses the
        // year's range and that one the price: 200.00 gives 250.00 and 160.00, then 230.00 and
        // 170.00.
        ins.number(std::round(current * 1.25 * 100.0) / 100.0).number(std::round(current * 0.8 * 100.0) / 100.0);
        ins.number(std::round(current * 1.15 * 100.0) / 100.0).number(std::round(current * 0.85 * 100.0) / 100.0);
        ins.date(quoted).text(QStringLiteral("%1:%2").arg(rng.range(9, 17)).arg(rng.range(0, 59), 2, 10, QLatin1Char('0')));
        ins.date(rng.chance(10) ? rng.date(QDate(2027, 1, 1), QDate(2040, 12, 31)) : QDate());
        ins.date(quoted.addDays(-1)).number(std::round(current * 0.99 * 100.0) / 100.0);
        ins.date(sold ? rng.date(bought.addDays(30), kLastDay) : QDate());
        // Date, price and both flags of a sale follow the same sold value. The null() branches
        // here and at the limits keep the column count right.
        if (sold)
            ins.number(std::round(price * (0.5 + rng.range(0, 150) / 100.0) * 100.0) / 100.0);
        else
            ins.null();
        if (rng.chance(10))
            ins.number(std::round(current * 0.9 * 100.0) / 100.0);
        else
            ins.null();
        if (rng.chance(15))
            ins.number(std::round(current * 1.3 * 100.0) / 100.0);
        else
            ins.null();
        ins.text(QStringLiteral("%1-%2").arg(rng.range(1000, 1003)).arg(rng.range(1, 3)));
        ins.integer(rng.any(managers)).yesNo(!sold).yesNo(sold);
        ins.text(Sometimes(rng, 30, [&] { return QStringLiteral("https://kurse.example.com/?wkn=%1").arg(i + 1); }));
        ins.null().null();
        ins.run();
    }
}

} // namespace

// The positions need the manager keys, so the lists go first. Each helper's Insert is destroyed
// when the helper returns, which writes its remaining rows before the commit that follows.
void FillDepot(const Household& home)
{
    Rng rng(1011);
    Transaction lists(home.h);
    insertManagers(home, rng);
    insertCompanies(home, rng);
    lists.commit();
    Transaction positions(home.h);
    insertPositions(home, rng);
    positions.commit();
}
