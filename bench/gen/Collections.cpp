// The three collections: stamps, coins and other collected objects, with
// the catalogues they are listed in.

#include "Household.h"
#include "Insert.h"
#include "People.h"
#include "Sql.h"
#include "Texts.h"

#include <cmath>

namespace {

const char* const kStampSeries[] = {"Sehenswürdigkeiten", "Frauen der deutschen Geschichte", "Burgen und Schlösser",
                                    "Blumen", "Industrie und Technik", "Für die Jugend", "Wohlfahrtsmarken",
                                    "Europa", "Weihnachten", "Tag der Briefmarke", "Unfallverhütung"};
const char* const kStampMotifs[] = {"Kölner Dom", "Brandenburger Tor", "Schloss Neuschwanstein", "Edelweiß",
                                    "Dampflokomotive", "Käthe Kollwitz", "Loreley", "Wattenmeer", "Zugspitze",
                                    "Heinrich Heine", "Annette von Droste-Hülshoff", "Bärlauch", "Wartburg"};
const char* const kStampStates[] = {"postfrisch", "gestempelt", "ungebraucht mit Falz", "Ersttagsstempel", "Eckrand"};
const char* const kColours[] = {"rot", "blau", "grün", "mehrfarbig", "braun", "violett", "orange", "schwarz"};
// Face values for stamps issued before 2002; kFaceValues serves the later ones.
const char* const kOldFaceValues[] = {"10 Pf", "20 Pf", "50 Pf", "60 Pf", "80 Pf", "100 Pf", "1 DM", "3 DM"};
const char* const kFaceValues[] = {"0,45 €", "0,55 €", "0,58 €", "0,80 €", "0,85 €", "0,95 €", "1,10 €", "1,45 €"};

// Keeps name, face value and minting years together, so that a coin drawn from the table is
// consistent in itself.
struct Coin {
    const char* name;
    const char* faceValue;
    int from;   // years it was minted
    int to;
};

// Both years count, and from must not be later than to, as they are passed to rng.range as its
// limits. A range such as 1951 to 1974 can yield either end.
const Coin kCoins[] = {
    {"2 Euro Gedenkmünze", "2 Euro", 2006, 2026}, {"5 DM Silberadler", "5 DM", 1951, 1974},
    {"10 Euro Silbermünze", "10 Euro", 2002, 2026}, {"1 DM Kursmünze", "1 DM", 1950, 2001},
    {"20 Euro Goldmünze", "20 Euro", 2010, 2026}, {"50 Pfennig Bank deutscher Länder", "50 Pfennig", 1949, 1950},
    {"5 Mark Gedenkmünze", "5 Mark", 1952, 1986}, {"1 Unze Maple Leaf", "50 Dollar", 1979, 2026},
    {"2 Franken Helvetia", "2 Franken", 1874, 2026}, {"1 Schilling", "1 Schilling", 1959, 2001},
    {"5 Mark Kaiserreich", "5 Mark", 1874, 1915},
};
const char* const kCoinSeries[] = {"Bundesländer", "Deutsche Einheit", "Grimms Märchen", "Nationalparks",
                                   "Rettung der Natur", "Olympische Spiele 1972", "Luftfahrt"};
const char* const kCoinFaces[] = {"Bundesadler", "Eichenzweig", "Brandenburger Tor", "Holstentor Lübeck",
                                  "Dresdner Zwinger", "Kölner Dom", "Rotkäppchen", "Sterne der Europäischen Union"};
// Pairs an object with its collection, so that a pocket watch does not end up among the mineral
// specimens.
struct Collected {
    const char* collection;
    const char* object;
};

const Collected kCollected[] = {
    {"Sammeltassen", "Tasse mit Goldrand"}, {"Sammeltassen", "Mokkatasse „Zwiebelmuster“"},
    {"Modellautos 1:43", "Käfer Cabrio"}, {"Modellautos 1:43", "Feuerwehr Magirus"},
    {"Taschenuhren", "Silberne Savonette"}, {"Taschenuhren", "Sprungdeckeluhr um 1900"},
    {"Mineralien", "Amethyst-Druse"}, {"Mineralien", "Bergkristall aus dem Harz"},
    {"Zinnfiguren", "Zinnsoldat Grenadier"}, {"Ansichtskarten", "Karte „Gruß aus Rüdesheim“"},
    {"Kaffeemühlen", "Wandkaffeemühle"}, {"Puppen", "Porzellanpuppe"}, {"Bierdeckel", "Bierdeckel Brauerei zum Löwen"},
    {"Spielzeugeisenbahn Spur H0", "Lokomotive BR 01"}, {"Schneekugeln", "Schneekugel „Wien“"},
};

// Keys shared by the three insert functions, read once in FillCollections.
struct Places {
    QList<qint64> stores;
    QList<qint64> countries;
    // The country for most objects and the currency country of every row written here.
    qint64 germany = 0;
};

// The names have to be added before the keys are read. The result covers the whole table, so
// catalogues that were there already are used as well.
QList<qint64> addCatalogues(const Household& home, const char* table, std::initializer_list<const char*> names)
{
    AddMissing(home.h, table, "Katalog", names);
    return AllKeys(home.h, table, "KatalogID");
}

// Germany's real share is somewhat above 75 percent, because the list of countries contains it too
// and the remaining draws can hit it again.
qint64 country(Rng& rng, const Places& p)
{
    return rng.chance(75) ? p.germany : rng.any(p.countries);
}

// The catalogues are added first, and the keys of the other lookup tables are read before the
// loop. Each stamp then draws from these lists without a query of its own.
void insertStamps(const Household& home, Rng& rng, const Places& p)
{
    const QList<qint64> catalogues = addCatalogues(home, "tblBriefmarkenKatalog",
                                                   {"Briefmarkenkatalog Deutschland", "Spezialkatalog Berlin",
                                                    "Europa-Katalog West", "Übersee-Katalog", "Ganzsachen-Katalog"});
    const QList<qint64> categories = AllKeys(home.h, "tblBriefmarkenKategorie", "KategorieID");
    const QList<qint64> albums = AllKeys(home.h, "tblBriefmarkenAlbum", "AlbumID");
    const QList<qint64> formats = AllKeys(home.h, "tblBriefmarkenFormat", "FormatID");
    Insert ins(home.h, "tblBriefmarken",
               {"Bezeichnung", "KatalogNr", "Auflage", "KatalogID", "Serie", "Motiv", "Wasserzeichen", "KategorieID",
                "Bezugsquelle", "Zustand", "Farbe", "Papier", "DatiertAuf", "LandID", "WaehrungLandID", "Kaufpreis",
                "Verkaufspreis", "Katalogwert", "Nennwert", "Fehler", "AlbumID", "FormatID", "AufbewahrungsortID",
                "Anzahl", "gestempelt", "vorhanden", "gesucht", "zumVerkauf", "verkauft", "zumTausch", "Bemerkung",
                "PfadZumBild", "PfadZurWav"});
    // The count is fetched once, at the start of the loop. It is also the number of stamps added,
    // since each turn writes one row.
    for (qint64 i = 0, n = home.count(10000); i < n; ++i) {
        const QString series = QString::fromUtf8(rng.pick(kStampSeries));
        const QString motif = QString::fromUtf8(rng.pick(kStampMotifs));
        // Serves as the date of the stamp and decides further down between pfennig or mark and
        // euro face values.
        const QDate issued = rng.date(QDate(1949, 1, 1), kLastDay);
        const bool used = rng.chance(45);
        // A wanted stamp is not in the collection yet. The flag therefore controls three columns
        // besides its own draw: the number is 0, vorhanden is off and gesucht is on.
        const bool wanted = rng.chance(8);
        // Series and motif together can exceed 50 characters: "Frauen der deutschen Geschichte –
        // Annette von Droste-Hülshoff" has 61 and loses its end. Both parts are stored in full in
        // their own columns.
        ins.text(QStringLiteral("%1 – %2").arg(series, motif).left(50)).text(QStringLiteral("Nr. %1").arg(rng.range(1, 3900)));
        // Sometimes receives a function here instead of a finished text, so the number is drawn
        // only when Sometimes calls it. Replacing it by a plain text would change the sequence of
        // random numbers.
        ins.text(Sometimes(rng, 40, [&] { return QStringLiteral("%1 Mio.").arg(rng.range(1, 80)); }));
        ins.integer(rng.any(catalogues)).text(series).text(motif);
        ins.text(Sometimes(rng, 20, QStringLiteral("Kreuze"))).integer(rng.any(categories));
        ins.text(Sometimes(rng, 60, QStringLiteral("Tauschbörse")));
        ins.text(used ? QStringLiteral("gestempelt") : QString::fromUtf8(rng.pick(kStampStates)));
        ins.text(rng.pick(kColours)).text(Sometimes(rng, 30, QStringLiteral("gestrichen")));
        ins.date(issued).integer(country(rng, p)).integer(p.germany);
        // Purchase price, selling price and catalogue value. The first and the last are drawn
        // independently, so a stamp may have cost more than its catalogue value; the selling price
        // is 0 throughout.
        ins.number(rng.cents(0, 25)).number(0.0).number(rng.cents(0.2, 180));
        // The euro came as cash in 2002, so a stamp dated 2001 gets a value such as "80 Pf" and
        // one dated 2002 a value such as "0,55 €".
        ins.text(issued.year() >= 2002 ? rng.pick(kFaceValues) : rng.pick(kOldFaceValues));
        ins.text(Sometimes(rng, 2, QStringLiteral("Zähnung verschoben")));
        ins.integer(rng.any(albums)).integer(rng.any(formats)).integer(rng.any(p.stores));
        ins.integer(wanted ? 0 : rng.range(1, 4)).yesNo(used).yesNo(!wanted).yesNo(wanted);
        ins.yesNo(rng.chance(5)).yesNo(rng.chance(2)).yesNo(rng.chance(6));
        ins.text(MaybeRemark(rng, 5)).text(Sometimes(rng, 5, [&] { return FilePath(rng, "Bilder/Briefmarken", "jpg"); })).null();
        ins.run();
    }
}

// Built like insertStamps, but year, title and face value all come from one entry of kCoins.
void insertCoins(const Household& home, Rng& rng, const Places& p)
{
    const QList<qint64> catalogues = addCatalogues(home, "tblMuenzenKatalog",
                                                   {"Münzkatalog Deutschland", "Euro-Münzkatalog", "Weltmünzkatalog",
                                                    "Katalog der Gedenkprägungen"});
    const QList<qint64> categories = AllKeys(home.h, "tblMuenzenKategorie", "KategorieID");
    const QList<qint64> materials = AllKeys(home.h, "tblMuenzenMaterial", "MaterialID");
    const QList<qint64> grades = AllKeys(home.h, "tblMuenzenAbnutzung", "AbnutzungID");
    const QList<qint64> keeping = AllKeys(home.h, "tblMuenzenLagerung", "LagerungID");
    Insert ins(home.h, "tblMuenzen",
               {"Bezeichnung", "KatalogNr", "Auflage", "KatalogID", "Serie", "MotivVorderseite", "MotivRueckseite",
                "KategorieID", "Bezugsquelle", "MaterialID", "AbnutzungID", "DatiertAuf", "LandID", "WaehrungLandID",
                "Kaufpreis", "Verkaufspreis", "Katalogwert", "Nennwert", "LagerungID", "AufbewahrungsortID", "Anzahl",
                "Gewicht", "Bemerkung", "poliert", "gesucht", "verkauft", "praegefrisch", "zumVerkauf", "zumTausch",
                "PfadZumBild", "PfadZurWav"});
    for (qint64 i = 0, n = home.count(10000); i < n; ++i) {
        const Coin& coin = rng.pick(kCoins);
        const QString name = QString::fromUtf8(coin.name);
        // Only the year means something; 1 January completes it to a date for the column
        // DatiertAuf.
        const QDate dated(rng.range(coin.from, coin.to), 1, 1);
        const bool wanted = rng.chance(6);
        // The year in the title is the one in the date, for example "5 DM Silberadler 1965". Even
        // the longest coin name stays well below 50 characters with it, so nothing is cut.
        ins.text(QStringLiteral("%1 %2").arg(name).arg(dated.year())).text(QStringLiteral("KM# %1").arg(rng.range(1, 999)));
        // The drawn number stands for thousands and the zeros are plain text: 250 becomes
        // "250.000".
        ins.text(Sometimes(rng, 50, [&] { return QStringLiteral("%1.000").arg(rng.range(5, 9000)); }));
        ins.integer(rng.any(catalogues)).text(Sometimes(rng, 50, QString::fromUtf8(rng.pick(kCoinSeries))));
        // The front is always filled, the back in about 70 percent of the rows. Both come from the
        // same list and may show the same picture.
        ins.text(rng.pick(kCoinFaces)).text(Sometimes(rng, 70, QString::fromUtf8(rng.pick(kCoinFaces))));
        ins.integer(rng.any(categories)).text(Sometimes(rng, 60, QStringLiteral("Münzhandlung Weiß")));
        ins.integer(rng.any(materials)).integer(rng.any(grades)).date(dated);
        // The country varies from coin to coin, while the currency country stays Germany, even for
        // a coin in dollars or francs.
        ins.integer(country(rng, p)).integer(p.germany);
        ins.number(rng.cents(0, 900)).number(0.0).number(rng.cents(0.5, 1500));
        ins.text(coin.faceValue).integer(rng.any(keeping)).integer(rng.any(p.stores));
        // A wanted coin has the number 0. The weight is drawn in tenths, from 1.5 to 40.0, so 187
        // becomes 18.7; dividing by 10 instead of 10.0 would drop the decimal.
        ins.integer(wanted ? 0 : rng.range(1, 10)).number(rng.range(15, 400) / 10.0).text(MaybeRemark(rng, 5));
        // In the order of the columns: poliert, gesucht, verkauft, praegefrisch, zumVerkauf,
        // zumTausch. This differs from the stamps, which also have a column vorhanden.
        ins.yesNo(rng.chance(10)).yesNo(wanted).yesNo(rng.chance(2)).yesNo(rng.chance(20)).yesNo(rng.chance(4)).yesNo(rng.chance(4));
        ins.text(Sometimes(rng, 5, [&] { return FilePath(rng, "Bilder/Muenzen", "jpg"); })).null();
        ins.run();
    }
}

// Most columns of a row follow from a few values drawn at the start: one date, one price and the
// two flags for a planned purchase and a planned sale.
void insertObjects(const Household& home, Rng& rng, const Places& p)
{
    const QList<qint64> catalogues = addCatalogues(home, "tblSammlungsKatalog",
                                                   {"Sammlerkatalog Porzellan", "Modellauto-Katalog", "Uhrenkatalog",
                                                    "Auktionskatalog Herbst"});
    const QList<qint64> categories = AllKeys(home.h, "tblSammlungenKategorie", "KategorieID");
    const QList<qint64> kinds = AllKeys(home.h, "tblSammlungsart", "SammlungsartID");
    const QList<qint64> sources = AllKeys(home.h, "tblSammlungenBeschaffungsquelle", "BeschaffungsquelleID");
    // The column names go into the statement as written, so MininmalerVKPreis must keep this
    // spelling for as long as the table has it.
    Insert ins(home.h, "tblSammlung",
               {"Sammlungsbezeichnung", "Sammlungsobjekt", "KategorieID", "KatalogID", "SammlungsartID",
                "GeplanterKaufDatum", "ErhaltenDatum", "Kaufpreis", "Anzahl", "WaehrungLandID", "GeplantesVKDatum",
                "GeplanterVKPreis", "MininmalerVKPreis", "GeplanterVKOrt", "Marktwert", "AufbewahrungsortID",
                "VerliehenAn", "Verleihdatum", "Notizen", "LandID", "BeschaffungsInformation", "verkaufGeplant",
                "GeplanterKauf", "BeschaffungsquelleID", "Interessent", "PfadZumBild", "PfadZurWav"});
    for (qint64 i = 0, n = home.count(10000); i < n; ++i) {
        // The base for all other dates of the row: planned purchase, planned sale and lending are
        // counted from this day.
        const QDate got = rng.date(kFirstDay, kLastDay);
        const bool planned = rng.chance(5);
        const bool sale = rng.chance(8);
        // Planned selling price, lowest price and market value are derived from this price, so
        // they stay in proportion to it.
        const double price = rng.cents(1, 950);
        const Collected& c = rng.pick(kCollected);
        ins.text(c.collection).text(c.object);
        ins.integer(rng.any(categories)).integer(rng.any(catalogues)).integer(rng.any(kinds));
        // Exactly one of the two dates is set. A planned purchase lies 10 to 200 days after the
        // drawn day and has no date of receipt; otherwise the drawn day is the date of receipt.
        ins.date(planned ? got.addDays(rng.range(10, 200)) : QDate()).date(planned ? QDate() : got);
        ins.number(price).integer(rng.range(1, 6)).integer(p.germany);
        // For an object bought at 40, a planned sale asks 60 and accepts no less than 40. Without
        // a sale the date is empty and both prices are 0.
        ins.date(sale ? got.addYears(rng.range(1, 5)) : QDate()).number(sale ? price * 1.5 : 0.0).number(sale ? price : 0.0);
        // The market value is a fifth above the price, rounded to whole cents: 19.99 gives 23.988
        // and is stored as 23.99.
        ins.text(sale ? QStringLiteral("Flohmarkt") : QString()).number(std::round(price * 1.2 * 100.0) / 100.0);
        ins.integer(rng.any(p.stores));
        // Borrower and lending date depend on the same draw, so neither appears without the other.
        const bool lent = rng.chance(2);
        ins.text(lent ? PersonName(rng) : QString()).date(lent ? got.addDays(rng.range(30, 300)) : QDate());
        ins.text(MaybeRemark(rng, 8)).integer(country(rng, p));
        ins.text(Sometimes(rng, 10, QStringLiteral("Auf dem Flohmarkt in Köln-Nippes entdeckt.")));
        ins.yesNo(sale).yesNo(planned).integer(rng.any(sources));
        // A possible buyer is drawn only for objects on sale, for about half of them. For the
        // others the check stops at sale and takes no random number.
        ins.text(sale && rng.chance(50) ? PersonName(rng) : QString());
        ins.text(Sometimes(rng, 6, [&] { return FilePath(rng, "Bilder/Sammlung", "jpg"); })).null();
        ins.run();
    }
}

} // namespace

// The lookup tables must be filled before this runs. Stamps, coins and objects share one
// generator, so their order is part of the result: swapping two steps changes the data of both.
void FillCollections(const Household& home)
{
    Rng rng(1016);
    Places p;
    p.stores = AllKeys(home.h, "tblAufbewahrungsortAllgemein", "AufbewahrungsortID");
    // The entry named "?" is left out, so no object is given an unknown country.
    p.countries = Keys(home.h, QStringLiteral("SELECT LandID FROM tblLaender WHERE Land <> '?' ORDER BY LandID"));
    // Found by its German name, which must be spelled like this in tblLaender.
    p.germany = Scalar(home.h, QStringLiteral("SELECT LandID FROM tblLaender WHERE Land = 'Deutschland'"));
    // Opened before insertStamps, so that the catalogues added there are committed together with
    // the stamps that refer to them. The coins and the objects are handled in the same way.
    Transaction stamps(home.h);
    insertStamps(home, rng, p);
    stamps.commit();
    Transaction coins(home.h);
    insertCoins(home, rng, p);
    coins.commit();
    Transaction objects(home.h);
    insertObjects(home, rng, p);
    objects.commit();
}
