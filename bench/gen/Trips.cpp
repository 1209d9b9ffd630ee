// The holiday trip archive with the pictures and videos of each trip.

#include "Household.h"
#include "Insert.h"
#include "People.h"
#include "Sql.h"
#include "Texts.h"

namespace {

struct Destination {
    const char* country;   // as in the trip countries
    const char* place;
};

// The country is looked up with KeyOf in tblReiseland, so one spelled differently there throws and
// undoes all trips.
const Destination kDestinations[] = {
    {"Deutschland", "Rügen"}, {"Deutschland", "Sylt"}, {"Deutschland", "Berchtesgaden"}, {"Deutschland", "Dresden"},
    {"Österreich", "Zell am See"}, {"Österreich", "Wien"}, {"Schweiz", "Zermatt"}, {"Schweiz", "Luzern"},
    {"Italien", "Gardasee"}, {"Italien", "Südtirol"}, {"Italien", "Toskana"}, {"Frankreich", "Côte d'Azur"},
    {"Frankreich", "Bretagne"}, {"Spanien", "Mallorca"}, {"Spanien", "Costa Brava"}, {"Portugal", "Algarve"},
    {"Griechenland", "Kreta"}, {"Türkei", "Antalya"}, {"Kroatien", "Dubrovnik"}, {"Niederlande", "Zeeland"},
    {"Dänemark", "Ærø"}, {"Großbritannien", "Cornwall"}, {"USA", "New York"}, {"Ägypten", "Hurghada"},
    {"Thailand", "Phuket"},
};

const char* const kSources[] = {"Reisebüro", "Internet", "Freunde", "Katalog", "Zeitung", "Messe"};
const char* const kOperators[] = {"Sonnenschein Reisen", "Alpenblick Touristik", "Reiseveranstalter Möwe",
                                  "Fernweh GmbH", "Bus-Reisen Köhler", "selbst organisiert"};
const char* const kLodgings[] = {"Hotel Seeblick ****", "Pension Edelweiß", "Ferienwohnung „Möwennest“",
                                 "Campingplatz am Strand", "Hotel Bellevue ***", "Jugendherberge", "Apartment O'Hara"};
const char* const kSeasons[] = {"Sommerurlaub", "Herbstferien", "Osterurlaub", "Winterurlaub", "Pfingsten",
                                "Kurzurlaub", "Wochenende"};

// Writes the trips in order of their start. Country keys are found by name, since the place
// decides the country; the other lookup keys are drawn at random from lists read once before the
// loop.
void insertTrips(const Household& home, Rng& rng)
{
    const QHash<QString, qint64> countries = KeysByName(home.h, QStringLiteral("SELECT Reiseland, ReiselandID FROM tblReiseland"));
    const QList<qint64> holidays = AllKeys(home.h, "tblUrlaubsart", "UrlaubsartID");
    const QList<qint64> kinds = AllKeys(home.h, "tblReiseArt", "ReiseartID");
    const QList<qint64> services = AllKeys(home.h, "tblHotelLeistung", "HotelLeistungID");
    const QList<qint64> ratings = AllKeys(home.h, "tblReiseBewertungen", "ReiseBewertungID");
    const QList<qint64> places = AllKeys(home.h, "tblReiseDokOrt", "AufbewahrungsortID");
    Insert ins(home.h, "tblReiseziel",
               {"Titel", "Informationsquelle", "Reiseziel", "LandID", "UrlaubsartID", "ReiseartID", "GebuchtBei",
                "GebuchtAm", "Veranstalter", "Versicherung", "Unterkunft", "HotelLeistungenID", "Anreise", "Abreise",
                "Dauer", "Pauschalpreis", "Fahrtkosten", "UnterkunftKosten", "Vergnuegen", "Versicherungen",
                "Ausruestung", "Verpflegung", "Sonstiges", "AnUndAbreise", "ZielLandUmgebung", "UnterkunftVerpflegung",
                "Sonstiges2", "AnUndAbReiseBewertungID", "ZielLandUmgebungBewertungID",
                "UnterkunftVerpflegungBewertungID", "Sonstiges2BewertungID", "GesamtBeurteilungID", "PfadZurWav",
                "Prospekte", "Diamagazine", "Bilder", "Videotitel", "ProspekteAufbewahrungsortID",
                "DiaAufbewahrungsortID", "BilderAufbewahrungsortID", "VideoAufbewahrungsortID"});
    const qint64 n = home.count(1000);
    const qint64 span = kFirstDay.daysTo(kLastDay);
    for (qint64 i = 0; i < n; ++i) {
        const Destination& d = rng.pick(kDestinations);
        // Starts are spread evenly from kFirstDay on: i * span / n stays below span, so with a
        // span above zero each start lies before kLastDay, though the trip itself may end later.
        const QDate start = kFirstDay.addDays(i * span / n);
        const int days = rng.range(2, 21);
        // Decides how the costs are split. A package has one price of 400 to 4800 and 0 for travel
        // and lodging; any other trip has a package price of 0 and separate travel and lodging
        // costs. Food also differs: up to 150 with a package, 50 to 900 without.
        const bool package = rng.chance(40);
        const QString season = QString::fromUtf8(rng.pick(kSeasons));
        // The two texts are filled in together and the year afterwards, as in "Sommerurlaub Sylt
        // 2012". With the present names the title stays well under 50 characters; the cut matters
        // only for longer entries.
        ins.text(QStringLiteral("%1 %2 %3").arg(season, QString::fromUtf8(d.place)).arg(start.year()).left(50));
        ins.text(Sometimes(rng, 80, QString::fromUtf8(rng.pick(kSources))));
        ins.text(d.place).integer(KeyOf(countries, d.country));
        ins.integer(rng.any(holidays)).integer(rng.any(kinds));
        ins.text(Sometimes(rng, 70, QStringLiteral("Reisebüro am Markt")));
        // Booked 10 to 200 days before the start, so the earliest trips carry booking dates before
        // kFirstDay.
        ins.date(start.addDays(-rng.range(10, 200)));
        ins.text(QString::fromUtf8(rng.pick(kOperators))).text(Sometimes(rng, 50, QStringLiteral("Reiserücktritt und Auslandskranken")));
        ins.text(rng.pick(kLodgings)).integer(rng.any(services));
        ins.date(start).date(start.addDays(days)).integer(days);
        ins.number(package ? rng.cents(400, 4800) : 0.0).number(package ? 0.0 : rng.cents(40, 1400));
        ins.number(package ? 0.0 : rng.cents(100, 2600)).number(rng.cents(0, 800)).number(rng.cents(0, 120));
        ins.number(rng.cents(0, 300)).number(package ? rng.cents(0, 150) : rng.cents(50, 900)).number(rng.cents(0, 200));
        // Remarks on the journey, the surroundings and the lodging, each at 40 percent, then
        // Sonstiges2 at 20.
        ins.text(MaybeRemark(rng, 40)).text(MaybeRemark(rng, 40)).text(MaybeRemark(rng, 40)).text(MaybeRemark(rng, 20));
        // Five passes for the five rating columns, the four areas and then the overall one. Each
        // is drawn on its own: the overall rating is not computed from the others, and a rating
        // may be set where its remark is Null.
        for (int r = 0; r < 5; ++r) {
            if (rng.chance(70))
                ins.integer(rng.any(ratings));
            else
                ins.null();
        }
        ins.null();
        ins.text(Sometimes(rng, 30, QStringLiteral("Stadtplan, Hotelprospekt, Fahrplan der Fähre")));
        // Slide magazines appear in 40 percent of trips before 2010 and 5 percent after. The
        // lambda draws the number only when the text is used, so the count of draws varies from
        // row to row.
        ins.text(Sometimes(rng, start.year() < 2010 ? 40 : 5, [&] { return QStringLiteral("Magazin %1").arg(rng.range(1, 80)); }));
        ins.text(Sometimes(rng, 60, [&] { return QStringLiteral("Album %1/%2").arg(start.year()).arg(rng.range(1, 6)); }));
        ins.text(Sometimes(rng, 20, QStringLiteral("Urlaubsvideo, 45 Minuten")));
        // Four passes for the storage places of brochures, slides, pictures and videos, in that
        // order. A place can be set even when the matching title above is Null.
        for (int r = 0; r < 4; ++r) {
            if (rng.chance(40))
                ins.integer(rng.any(places));
            else
                ins.null();
        }
        ins.run();
    }
}

// Reads the trip keys back from the table, so the trips must be inserted first. Pictures and
// videos are given to random trips, and some trips may get none.
void insertArchives(const Household& home, Rng& rng)
{
    const QList<qint64> trips = AllKeys(home.h, "tblReiseziel", "ReiseZielID");
    {
        Insert ins(home.h, "tblReiseBildArchiv", {"ReiseZielID", "PfadZumBild", "PfadZurWav"});
        // count() is called once, in the loop's first part. About 2 percent of the pictures also
        // get a voice note, whose path is drawn only then.
        for (qint64 i = 0, n = home.count(5000); i < n; ++i)
            ins.integer(rng.any(trips)).text(FilePath(rng, "Bilder/Urlaub", "jpg")).text(Sometimes(rng, 2, [&] { return FilePath(rng, "Sprachnotizen", "wav"); })).run();
    }
    Insert ins(home.h, "tblReiseVideoArchiv", {"ReiseZielID", "PfadZumVideo", "PfadZurWav"});
    for (qint64 i = 0, n = home.count(300); i < n; ++i)
        ins.integer(rng.any(trips)).text(FilePath(rng, "Videos/Urlaub", "mp4")).null().run();
}

} // namespace

// Trips are committed before their archives, so a failure among the pictures or videos keeps the
// trips. The fixed seed starts the same sequence on each run, and both steps share it, so changed
// draws in insertTrips also alter the archives.
void FillTrips(const Household& home)
{
    Rng rng(1012);
    Transaction trips(home.h);
    insertTrips(home, rng);
    trips.commit();
    Transaction archives(home.h);
    insertArchives(home, rng);
    archives.commit();
}
