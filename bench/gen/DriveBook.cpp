// The drive book: the household's cars over twenty years, every drive with
// its odometer readings, and the receipts of fuel, parking and repairs.

#include "Household.h"
#include "Insert.h"
#include "People.h"
#include "Sql.h"
#include "Texts.h"

#include <QTime>

#include <cmath>

#include <vector>

namespace {

// The plate is what ties a drive to its car: insertDrives() writes plate and type as text into
// each drive, not a key.
struct Car {
    const char* plate;
    const char* type;
    const char* description;
    int fromYear;   // in use from the start of this year to the end of fromYear + 4
};

// The order matters: two cars for each five-year period, the more used one first. insertDrives()
// computes the index from the year, so a new car must keep the pairs and periods intact.
const Car kCars[] = {
    {"K-JW 1234", "Kombi", "Kombi Diesel, silber", 2007}, {"K-SW 777", "PKW", "Kleinwagen, rot", 2007},
    {"K-JW 2012", "Van", "Familienvan, 7 Sitze", 2012}, {"BN-HB 42", "PKW", "Kleinwagen „Flitzer“", 2012},
    {"K-JW 2017", "Kombi", "Kombi Benzin, blau", 2017}, {"TÜ-ÄÖ 12", "Motorrad", "Motorrad für's Wochenende", 2017},
    {"K-E 4711", "PKW", "Elektroauto, weiß", 2022}, {"K-JW 2022", "Wohnmobil", "Wohnmobil, gemietet und gekauft", 2022},
};

const char* const kInsurers[] = {"Ostsee Kfz-Versicherung", "Rheinland Assekuranz AG", "Direktversicherung Löwe",
                                 "Nordstern Versicherungen", "Hanseatische Versicherung a.G."};
const char* const kTargets[] = {"Büro Köln-Deutz", "Kunde O'Brien, Hamburg", "Baumarkt", "Werkstatt Jäger",
                                "Flughafen Düsseldorf", "Oma Gudrun, Görlitz", "Messe Frankfurt", "Supermarkt",
                                "Kita Sonnenschein", "Ferienhaus an der Müritz", "Zahnärztin Dr. D'Angelo",
                                "Kunde Müller-Lüdenscheidt GmbH, Lüdenscheid", "Sportverein", "Tierarzt"};

// What insertReceipts() needs to know of a drive. The id is the key run() handed out, so the
// drives need not be read back from the table.
struct Drive {
    qint64 id;
    QDate day;
    bool business;
};

void insertLists(const Household& home, Rng& rng)
{
    {
        // The block ends the Insert and thereby writes its rows. Without it the insurers could
        // still be pending when AllKeys() looks for them below.
        Insert ins(home.h, "tblDriveBookVersicherungen", {"KfzVersicherung"});
        for (const char* name : kInsurers)
            ins.text(name).run();
    }
    {
        Insert ins(home.h, "tblDriveBookFahrtziel", {"Fahrtziel"});
        for (const char* target : kTargets)
            ins.text(target).run();
    }
    const QList<qint64> insurers = AllKeys(home.h, "tblDriveBookVersicherungen", "KfzVersicherungID");
    Insert ins(home.h, "tblDriveBookKfz",
               {"KfzZeichen", "SteuerBetrag", "SteuerTermin", "KfzTyp", "VersBetrag", "VersTermin", "KfzBeschreibung",
                "Fahrgestellnr", "Baujahr", "Hubraum", "Tagder1tenZulassung", "Leistung", "VersSchein",
                "VersGesellschaftID", "Inspektion", "Oelwechsel", "OelSorte", "Kraftstoff", "Notizen"});
    for (const Car& car : kCars) {
        ins.text(car.plate).number(rng.cents(0, 480)).date(QDate(2026, rng.range(1, 12), 1)).text(car.type);
        ins.number(rng.cents(180, 1400)).date(QDate(2027, 1, 1)).text(car.description);
        // Three letters and 14 padded digits make the 17 characters of a vehicle identification
        // number; a remainder of 42 gives "WDB00000000000042".
        ins.text(QStringLiteral("WDB%1").arg(rng.next() % 100000000000000ULL, 14, 10, QLatin1Char('0')));
        ins.text(QString::number(car.fromYear - rng.range(0, 2))).text(QStringLiteral("%1 ccm").arg(rng.range(9, 30) * 100));
        // Days stop at 28 so that the date exists in February too.
        ins.date(QDate(car.fromYear, rng.range(1, 12), rng.range(1, 28))).text(QStringLiteral("%1 kW").arg(rng.range(40, 150)));
        ins.text(QStringLiteral("KV-%1").arg(rng.range(100000, 999999))).integer(rng.any(insurers));
        ins.text(QStringLiteral("alle 30.000 km")).text(QStringLiteral("alle 15.000 km")).text(QStringLiteral("5W-30"));
        // The electric car is recognised by its plate alone, so a change of that plate in kCars
        // has to be made here as well.
        ins.text(QString::fromUtf8(car.plate) == QLatin1String("K-E 4711") ? QStringLiteral("Strom") : QStringLiteral("Super E10"));
        ins.text(MaybeRemark(rng, 40)).run();
    }
}

// Writes the drives in date order and returns them in that order, while carrying one odometer
// reading per car from drive to drive.
std::vector<Drive> insertDrives(const Household& home, Rng& rng)
{
    const QList<qint64> kinds = AllKeys(home.h, "tblDriveBookFahrtArt", "FahrtArtID");   // business, private, commute
    const QList<qint64> purposes = AllKeys(home.h, "tblDriveBookFahrtzweck", "FahrtzweckID");
    const QList<qint64> kmRates = AllKeys(home.h, "tblTravelCostKmGeldPausch", "KmGeldPauschID");
    const QList<qint64> nightRates = AllKeys(home.h, "tblTravelCostUebernachtPausch", "UebernachtPauschID");
    Insert ins(home.h, "tblDriveBook",
               {"KfzZeichen", "KFZTyp", "FahrtArtID", "Fahrtziel", "FahrtzweckID", "Abreise", "AbreiseZeit",
                "KmStandAbreise", "Ankunft", "AnkunftZeit", "KmStandAnkunft", "Geschaeftlich", "Notizen",
                "KmGeldPauschID", "UebernachtPauschID", "VerpflegungsPausch", "Vorschuss", "PfadZurWav", "tempKosten",
                "tempKostenAbsetzbar", "tempKostenNichtAbsetzbar"});
    // Indexed like kCars. Each car starts with a reading of its own, and from then on its reading
    // never falls.
    std::vector<double> odometer(std::size(kCars), 0.0);
    for (size_t c = 0; c < std::size(kCars); ++c)
        odometer[c] = rng.range(5, 30000);
    std::vector<Drive> drives;
    const qint64 n = home.count(20000);
    const qint64 span = kFirstDay.daysTo(kLastDay);
    for (qint64 i = 0; i < n; ++i) {
        // Days never go backwards as i grows, which keeps the odometer readings in step with the
        // dates. At full scale this makes between two and three drives a day.
        const QDate day = kFirstDay.addDays(i * span / n);
        // 2007 to 2011 is period 0 and 2022 to 2026 is period 3; qMin keeps later years on the
        // last pair of cars. A drive in 2019 gives 12 / 5 = 2, so it takes car 4 in 70 percent of
        // cases and otherwise car 5.
        const int period = qMin(3, (day.year() - 2007) / 5);
        const size_t car = size_t(period * 2 + (rng.chance(70) ? 0 : 1));
        // One drive in five is on business, the rest commutes and private drives.
        const int r = rng.range(1, 100);
        // An index into kinds, whose order is given above: 1 to 20 is business, 21 to 60 commute,
        // 61 to 100 private. A draw of 45 gives 2. It relies on AllKeys() returning the keys in
        // that order.
        const int kind = r <= 20 ? 0 : r <= 60 ? 2 : 1;
        const bool business = kind == 0;
        const int wholeKm = business ? rng.range(10, 250) : kind == 2 ? rng.range(5, 40) : rng.range(2, 80);
        const double km = wholeKm + rng.range(0, 9) / 10.0;
        const QTime leave(rng.range(6, 19), rng.range(0, 59));
        const int minutes = wholeKm + rng.range(5, 40);
        // A minute per kilometre plus 5 to 40 more, cut off at 23:59, because QTime wraps at
        // midnight and both dates are the same day. Leaving at 19:30 with 290 minutes to go would
        // arrive at 00:20 and is stored as 23:59.
        const QTime arrive = leave.addSecs(qMin(60 * minutes, leave.secsTo(QTime(23, 59))));
        ins.text(kCars[car].plate).text(kCars[car].type).integer(kinds.at(kind));
        ins.text(rng.chance(2) ? QString() : QString::fromUtf8(rng.pick(kTargets)));
        ins.integer(rng.any(purposes));
        ins.date(day).text(leave.toString(QStringLiteral("HH:mm")));
        ins.number(odometer[car]);
        // Readings have one decimal, and rounding after each addition keeps binary fractions from
        // piling up over thousands of drives. The departure reading has to be written before this
        // line, the arrival reading after it.
        odometer[car] = std::round((odometer[car] + km) * 10.0) / 10.0;
        ins.date(day).text(arrive.toString(QStringLiteral("HH:mm")));
        ins.number(odometer[car]).yesNo(business).text(MaybeRemark(rng, 5));
        ins.integer(kmRates.first()).integer(nightRates.first());
        ins.number(business && rng.chance(30) ? 14.0 : 0.0).number(0.0);
        // PfadZurWav and the three cost sums. FillDriveBook() fills the sums later for drives that
        // have receipts.
        ins.null().null().null().null();
        drives.push_back({ins.run(), day, business});
        // The next departure of this car may thus lie up to 5 km above its last arrival, never
        // below it.
        odometer[car] += rng.range(0, 5);   // drives nobody wrote down
    }
    return drives;
}

// Needs at least one drive, which count() guarantees by never returning less than 1.
void insertReceipts(const Household& home, Rng& rng, const std::vector<Drive>& drives)
{
    const QList<qint64> accounts = AllKeys(home.h, "tblKonten", "KontoID");
    const qint64 germany = Scalar(home.h, QStringLiteral("SELECT LandID FROM tblLaender WHERE Land = 'Deutschland'"));
    const QHash<QString, qint64> kinds = KeysByName(home.h, QStringLiteral("SELECT Ausgabenart, AusgabenartID FROM tblAusgabenart"));
    const QHash<QString, qint64> purposes = KeysByName(home.h, QStringLiteral("SELECT Ausgabenzweck, AusgabenzweckID FROM tblAusgabenzweck"));
    // The names must be those in tblAusgabenzweck, as they are looked up there. Index 0 is fuel,
    // which the code below relies on.
    const char* const purposeNames[] = {"Kraftstoff", "Parkgebühren", "Maut", "Reparatur/Wartung"};
    Insert ins(home.h, "tblDriveBookKosten",
               {"FahrtID", "Datum", "Betrag", "LandIDWaehrung", "Absetzbar", "KontoID", "AusgabenartID",
                "AusgabenzweckID", "Kraftstoffmenge", "Oelmenge", "KfzAusgabe", "Empfaenger", "Gebucht", "Notizen"});
    const qint64 n = home.count(8000);
    for (qint64 i = 0; i < n; ++i) {
        // Spreads the receipts evenly over the drives. With 20000 drives and 8000 receipts,
        // receipt 1 goes to drive 2 and the last to drive 19997, so at full scale no drive gets
        // two and most get none.
        const Drive& d = drives.at(size_t(i * qint64(drives.size()) / n));
        const int purpose = rng.chance(70) ? 0 : rng.range(1, 3);
        const bool fuel = purpose == 0;
        ins.integer(d.id).date(d.day).number(Priced(fuel ? rng.cents(25, 80) : rng.cents(1.5, 450), d.day.year()));
        ins.integer(germany).yesNo(d.business).integer(rng.any(accounts)).integer(KeyOf(kinds, "Auto/Fahrtkosten"));
        ins.integer(KeyOf(purposes, purposeNames[purpose]));
        // A text such as "45,07 l", the hundredths padded to two digits. The null QString of other
        // receipts is stored as Null.
        ins.text(fuel ? QStringLiteral("%1,%2 l").arg(rng.range(20, 65)).arg(rng.range(0, 99), 2, 10, QLatin1Char('0')) : QString());
        ins.text(rng.chance(3) ? QStringLiteral("1 l") : QString()).yesNo(true);
        ins.text(fuel ? QStringLiteral("Tankstelle am Ring") : QStringLiteral("Parkhaus Altstadt"));
        ins.yesNo(rng.chance(70)).text(MaybeRemark(rng, 3)).run();
    }
    // Receipts may still be pending in ins at this point. That does no harm, as pictures and
    // videos refer to drives, which are already in the table.
    Insert picture(home.h, "tblParentBildArchivDriveBook", {"ParentID", "PfadZumBild", "PfadZurWav"});
    for (qint64 i = 0, count = home.count(400); i < count; ++i)
        picture.integer(rng.any(drives).id).text(FilePath(rng, "Bilder/Fahrten", "jpg")).null().run();
    Insert video(home.h, "tblParentVideoArchivDriveBook", {"ParentID", "PfadZumVideo", "PfadZurWav"});
    for (qint64 i = 0, count = home.count(30); i < count; ++i)
        video.integer(rng.any(drives).id).text(FilePath(rng, "Videos/Dashcam", "mp4")).null().run();
}

} // namespace

void FillDriveBook(const Household& home)
{
    Rng rng(1014);
    Transaction lists(home.h);
    insertLists(home, rng);
    lists.commit();
    Transaction drives(home.h);
    const std::vector<Drive> rows = insertDrives(home, rng);
    drives.commit();
    Transaction receipts(home.h);
    // All receipts are in the table once this returns, since its Insert is gone by then; the sums
    // below depend on that. Drives without receipts keep Null. For the others COALESCE puts 0 on
    // the side that has none, so a single receipt of 60.00 on a business drive gives 60, 60 and 0.
    insertReceipts(home, rng, rows);
    // The sums the cost page stores with each drive once its receipts are in.
    Exec(home.h, "UPDATE tblDriveBook SET "
                 "tempKosten = (SELECT ROUND(SUM(c.Betrag), 4) FROM tblDriveBookKosten c "
                 "WHERE c.FahrtID = tblDriveBook.FahrtID), "
                 "tempKostenAbsetzbar = (SELECT ROUND(COALESCE(SUM(c.Betrag), 0), 4) FROM tblDriveBookKosten c "
                 "WHERE c.FahrtID = tblDriveBook.FahrtID AND c.Absetzbar <> 0), "
                 "tempKostenNichtAbsetzbar = (SELECT ROUND(COALESCE(SUM(c.Betrag), 0), 4) FROM tblDriveBookKosten c "
                 "WHERE c.FahrtID = tblDriveBook.FahrtID AND c.Absetzbar = 0) "
                 "WHERE FahrtID IN (SELECT FahrtID FROM tblDriveBookKosten)");
    receipts.commit();
}
