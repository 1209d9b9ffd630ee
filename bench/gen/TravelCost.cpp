// Business trips with their stations and cost receipts, the vehicles used
// and the traveller's own data.

#include "Household.h"
#include "Insert.h"
#include "People.h"
#include "Sql.h"
#include "Texts.h"

#include <iterator>
#include <vector>

namespace {

const char* const kCities[] = {"Hamburg", "München", "Berlin", "Frankfurt am Main", "Stuttgart", "Düsseldorf",
                               "Leipzig", "Nürnberg", "Hannover", "Bremen", "Dresden", "Köln", "Münster",
                               "Saarbrücken", "Würzburg", "Wien", "Zürich", "Paris", "Mailand", "Amsterdam",
                               "Brüssel", "London", "Kopenhagen", "Prag", "Göteborg"};
const char* const kPlates[] = {"K-JW 1234", "K-SW 777", "BN-HB 42", "TÜ-ÄÖ 12", "D-XY 2020", "K-E 4711"};
const char* const kVehicles[] = {"Kombi Diesel", "Kleinwagen", "Elektroauto", "Van", "Mietwagen", "Firmenwagen"};
const char* const kPayees[] = {"Hotel zur Post", "Gasthaus „Zur Krone“", "Tankstelle am Ring", "Deutsche Bahn",
                               "Parkhaus Altstadt", "Taxi-Zentrale", "Restaurant D'Angelo", "Autobahnmaut",
                               "Bistro Übersee", "Copyshop Weiß"};

// What the receipts and stations need to know of a stored trip: its key for ReiseID, and the start
// and nights that bound their dates. A trip of 0 nights begins and ends on the same day.
struct Trip {
    qint64 id;
    QDate start;
    int nights;
};

// Keys of the lookup rows, loaded once by FillTravelCost so that the row loops run no queries.
struct Lists {
    QHash<QString, qint64> destinations;
    // The order matters for transports, kmRates and nightRates, where insertTrips takes the first
    // or last entry by position. AllKeys sorts by key, and these lists must not be empty.
    QList<qint64> kinds, transports, purposes, kmRates, nightRates, foreignCountries;
    QList<qint64> accounts, expenseKinds, expensePurposes;
    // Stays 0 when tblLaender has no such country, because Scalar returns 0 for no row.
    qint64 germany = 0;
};

// Fills the destinations from kCities, the same array the trips pick from, so KeyOf later finds
// each city. It has to be committed before FillTravelCost reads the keys.
void insertListsAndVehicles(const Household& home)
{
    {
        Insert ins(home.h, "tblTravelCostReiseziel", {"Reiseziel"});
        for (const char* city : kCities)
            ins.text(city).run();
    }
    Insert ins(home.h, "tblTravelCostKfz", {"KfzZeichen", "KfzTyp", "KfzBeschreibung"});
    // Plates and vehicles are paired by index and the loop runs over the plates, so kVehicles
    // needs at least as many entries. The purchase years step by three: 2007, 2010, up to 2022 for
    // the sixth.
    for (int i = 0; i < int(std::size(kPlates)); ++i)
        ins.text(kPlates[i]).text(kVehicles[i]).text(QStringLiteral("Fahrzeug %1, gekauft %2").arg(i + 1).arg(2007 + 3 * i)).run();
    // Changes the existing row with UserID 1 and inserts nothing; if that row is absent, the
    // statement succeeds without effect.
    Exec(home.h, "UPDATE tblTravelCostUserData SET Vorname = 'Jürgen', Nachname = 'Weiß', Strasse = 'Lindenstraße 12a', "
                 "PLZ = '50667', Ort = 'Köln', Kommunikation = '0221 4711-0, j.weiss@example.de', IDNummer = 'P-0815', "
                 "Kostenstelle = '4711 Vertrieb Süd', Kontonummer = 'DE02 1234 5678 9012 3456 78', "
                 "Bank = 'Sparkasse Lindenthal', Bankleitzahl = '12345678' WHERE UserID = 1");
}

// Returns the trips in order of their start, each with the key from its insert, for insertChildren
// to attach rows to.
std::vector<Trip> insertTrips(const Household& home, Rng& rng, const Lists& lists)
{
    std::vector<Trip> trips;
    Insert ins(home.h, "tblTravelCostReisen",
               {"Titel", "Abreise", "Ankunft", "AbreiseZeit", "AnkunftZeit", "KmStandAbreise", "KmStandAnkunft",
                "ReiseArtID", "VerkehrsmittelID", "ReisezielID", "ReisezweckID", "KfzZeichen", "Geschaeftlich",
                "Notizen", "Vorschuss", "VerpflegungsPausch", "KmGeldPauschID", "UebernachtPauschID", "LandID",
                "tempKosten", "tempKostenAbsetzbar", "tempKostenNichtAbsetzbar", "PfadZurWav", "Prospekte",
                "Diamagazine", "Bilder", "Videotitel", "ProspekteAufbewahrungsortID", "DiaAufbewahrungsortID",
                "BilderAufbewahrungsortID", "VideoAufbewahrungsortID"});
    const qint64 n = home.count(3000);
    const qint64 span = kFirstDay.daysTo(kLastDay);
    int odometer = 12000;
    for (qint64 i = 0; i < n; ++i) {
        // Integer arithmetic spreads the starts evenly and in ascending order: with a span of 100
        // days and n = 4 they fall on days 0, 25, 50 and 75.
        const QDate start = kFirstDay.addDays(i * span / n);
        const int nights = rng.chance(40) ? 0 : rng.range(1, 5);
        const bool byCar = rng.chance(55);
        // Drawn for trips without a car too, where it goes unused; moving it under byCar would
        // change the random values that follow.
        const int km = rng.range(60, 1400);
        const char* city = rng.pick(kCities);
        ins.text(QStringLiteral("Dienstreise %1").arg(QString::fromUtf8(city)));
        ins.date(start).date(start.addDays(nights));
        // Departure lies between 05:00 and 10:45 and arrival between 15:00 and 22:45, in quarter
        // hours, so even a trip of one day ends after it starts. Hours are padded to two digits
        // here; arrival hours have two anyway.
        ins.text(QStringLiteral("%1:%2").arg(rng.range(5, 10), 2, 10, QLatin1Char('0')).arg(rng.range(0, 3) * 15, 2, 10, QLatin1Char('0')));
        ins.text(QStringLiteral("%1:%2").arg(rng.range(15, 22)).arg(rng.range(0, 3) * 15, 2, 10, QLatin1Char('0')));
        ins.text(byCar ? QString::number(odometer) : QString());
        ins.text(byCar ? QString::number(odometer + km) : QString());
        // Advanced only after both readings are written. The extra 0 to 900 km stand between two
        // trips, so a departure is not below the previous arrival: 12000 plus a trip of 300 and a
        // gap of 50 gives 12350.
        if (byCar)
            odometer += km + rng.range(0, 900);
        // A car trip takes the transport with the lowest key, and below the first kilometre rate;
        // other trips take any transport and the last rate.
        ins.integer(rng.any(lists.kinds)).integer(byCar ? lists.transports.first() : rng.any(lists.transports));
        ins.integer(KeyOf(lists.destinations, city)).integer(rng.any(lists.purposes));
        ins.text(byCar ? QString::fromUtf8(rng.pick(kPlates)) : QStringLiteral("?"));
        ins.yesNo(rng.chance(92)).text(MaybeRemark(rng, 15));
        // The flat meal rate of 14 goes to trips without a night; trips with nights get 0.
        ins.number(rng.chance(20) ? rng.cents(50, 500) : 0.0).number(nights ? 0.0 : 14.0);
        ins.integer(byCar ? lists.kmRates.first() : lists.kmRates.last()).integer(lists.nightRates.first());
        ins.integer(rng.chance(85) ? lists.germany : rng.any(lists.foreignCountries));
        // Four Nulls for the three tempKosten columns and PfadZurWav. After Prospekte come three
        // for the media titles and four for their storage places; the counts must match the column
        // list.
        ins.null().null().null().null();
        ins.text(Sometimes(rng, 5, QStringLiteral("Messekatalog, Hallenplan")));
        ins.null().null().null();
        ins.null().null().null().null();
        // run() performs the insert, and its result is kept as the trip's key.
        trips.push_back({ins.run(), start, nights});
    }
    return trips;
}

// Receipts and stations are spread evenly over the trips, dated within them.
void insertChildren(const Household& home, Rng& rng, const Lists& lists, const std::vector<Trip>& trips)
{
    Insert receipt(home.h, "tblTravelCostKosten",
                   {"ReiseID", "Datum", "Betrag", "LandIDWaehrung", "Empfaenger", "AusgabenartID", "AusgabenzweckID",
                    "KontoID", "Absetzbar", "Gebucht", "Notizen"});
    Insert station(home.h, "tblTravelCostStationen", {"ReiseID", "Datum", "Station", "Zweck"});
    const qint64 receipts = home.count(12000);
    const qint64 stations = home.count(4500);
    for (qint64 i = 0; i < receipts; ++i) {
        // Scales the receipt number to a trip index below trips.size(): with 3000 trips and 12000
        // receipts, 0 to 3 go to trip 0 and 4 to 7 to trip 1. With no trips, at() throws.
        const Trip& trip = trips.at(size_t(i * qint64(trips.size()) / receipts));
        // range(0, nights) keeps the receipt between the first and last day; with 0 nights it
        // falls on the start.
        receipt.integer(trip.id).date(trip.start.addDays(rng.range(0, trip.nights))).number(rng.cents(2.5, 320));
        receipt.integer(rng.chance(90) ? lists.germany : rng.any(lists.foreignCountries));
        receipt.text(QString::fromUtf8(rng.pick(kPayees)));
        receipt.integer(rng.any(lists.expenseKinds)).integer(rng.any(lists.expensePurposes));
        receipt.integer(rng.any(lists.accounts)).yesNo(rng.chance(80)).yesNo(rng.chance(60));
        receipt.text(MaybeRemark(rng, 5)).run();
    }
    for (qint64 i = 0; i < stations; ++i) {
        // The ratio need not be whole: 4500 stations on 3000 trips give two to trip 0, one to trip
        // 1, two to trip 2.
        const Trip& trip = trips.at(size_t(i * qint64(trips.size()) / stations));
        station.integer(trip.id).date(trip.start.addDays(rng.range(0, trip.nights))).text(rng.pick(kCities));
        station.text(Sometimes(rng, 80, QStringLiteral("Besprechung beim Kunden"))).run();
    }
    Insert picture(home.h, "tblParentBildArchivTravelCost", {"ParentID", "PfadZumBild", "PfadZurWav"});
    // Unlike receipts, pictures and videos go to random trips, so a trip may have several or none.
    for (qint64 i = 0, n = home.count(600); i < n; ++i)
        picture.integer(rng.any(trips).id).text(FilePath(rng, "Bilder/Dienstreisen", "jpg")).null().run();
    Insert video(home.h, "tblParentVideoArchivTravelCost", {"ParentID", "PfadZumVideo", "PfadZurWav"});
    for (qint64 i = 0, n = home.count(50); i < n; ++i)
        video.integer(rng.any(trips).id).text(FilePath(rng, "Videos/Messen", "mp4")).null().run();
}

} // namespace

// Runs in three committed steps: lists, trips, children. Each step uses keys from the one before,
// and a failure undoes only the step it happens in.
void FillTravelCost(const Household& home)
{
    Rng rng(1013);
    Transaction lists(home.h);
    insertListsAndVehicles(home);
    lists.commit();
    Lists l;
    l.kinds = AllKeys(home.h, "tblTravelCostReiseArt", "ReiseArtID");
    l.transports = AllKeys(home.h, "tblTravelCostVerkehrsmittel", "VerkehrsmittelID");
    l.destinations = KeysByName(home.h, QStringLiteral("SELECT Reiseziel, ReisezielID FROM tblTravelCostReiseziel"));
    l.purposes = AllKeys(home.h, "tblTravelCostReisezweck", "ReisezweckID");
    l.kmRates = AllKeys(home.h, "tblTravelCostKmGeldPausch", "KmGeldPauschID");
    l.nightRates = AllKeys(home.h, "tblTravelCostUebernachtPausch", "UebernachtPauschID");
    l.germany = Scalar(home.h, QStringLiteral("SELECT LandID FROM tblLaender WHERE Land = 'Deutschland'"));
    // Germany is left out because insertTrips and insertChildren choose it separately, and '?'
    // because it is no country to travel to.
    l.foreignCountries = Keys(home.h, QStringLiteral("SELECT LandID FROM tblLaender WHERE Land NOT IN ('?', 'Deutschland') ORDER BY LandID"));
    l.accounts = AllKeys(home.h, "tblKonten", "KontoID");
    // Names missing from tblAusgabenart just shorten the list without an error; ORDER BY 1 sorts
    // by the key, the first column.
    l.expenseKinds = Keys(home.h, QStringLiteral("SELECT AusgabenartID FROM tblAusgabenart WHERE Ausgabenart IN "
                                                 "('Übernachtung', 'Verpflegung/Bewirtung', 'Auto/Fahrtkosten') ORDER BY 1"));
    l.expensePurposes = AllKeys(home.h, "tblAusgabenzweck", "AusgabenzweckID");
    Transaction trips(home.h);
    const std::vector<Trip> rows = insertTrips(home, rng, l);
    trips.commit();
    Transaction children(home.h);
    insertChildren(home, rng, l, rows);
    children.commit();
}
