// The picture archive: prints, slides, scans and digital pictures of twenty
// years and some older ones. Entries keep the list texts themselves.

#include "Household.h"
#include "Insert.h"
#include "Sql.h"
#include "Texts.h"

namespace {

// Occasion and sight are drawn separately and joined in the title, so any pairing can occur, such
// as "Radtour – Sylt 2015".
const char* const kOccasions[] = {"Urlaub", "Ausflug", "Wanderung", "Hochzeit", "Geburtstag", "Weihnachten",
                                  "Ostern", "Einschulung", "Sommerfest", "Besuch", "Radtour", "Wochenende"};
const char* const kSights[] = {"Gardasee", "Bodensee", "Müritz", "Königssee", "Köln", "Dresden", "Lübeck",
                               "Rügen", "Sylt", "Görlitz", "Würzburg", "Zugspitze", "Schwäbische Alb", "Wien",
                               "Südtirol", "Côte d'Azur", "Ærø", "Föhr"};
const char* const kContents[] = {
    "Familie am Strand bei Sonnenuntergang", "Oma Gudrun mit Enkeln im Garten", "Blick über die Altstadt",
    "Kinder beim Drachensteigen", "Festtafel mit Gänsebraten", "Gruppenfoto vor der Kirche",
    "Wanderer auf dem Gipfel, Nebel im Tal", "Schneemann vor dem Haus", "Hund Bello im Laub",
    "Segelboot auf dem See", "Geburtstagstorte mit 40 Kerzen", "Marktplatz bei Nacht",
};
// Used only for the older prints; the other pictures that are not digital take a type from the
// database list.
const char* const kOldTypes[] = {"Papierabzug", "Dia", "Negativ"};
const char* const kPhotographers[] = {"Jürgen Weiß", "Sabine Weiß", "Lena Weiß", "Opa Günter", "Tante Ännchen",
                                      "Seán O'Brien", "Fotostudio Licht & Schatten"};

} // namespace

// Writes the whole archive in one transaction, drawing row by row from a generator of its own. The
// four optional list columns and the rest hold texts, not keys, so the lists are read first.
void FillPictures(const Household& home)
{
    // A fixed seed of its own keeps these rows the same when another area changes its draws.
    Rng rng(1007);
    // The sort order matters: a draw gives a position in the list, and without ORDER BY SQLite
    // promises no order. Rng::any also needs each list to hold at least one entry.
    const QList<QByteArray> categories = TextColumn(home.h, QStringLiteral("SELECT BildArchivKategorie FROM tblBildArchivKategorie ORDER BY 1"));
    const QList<QByteArray> groups = TextColumn(home.h, QStringLiteral("SELECT BildArchivGruppe FROM tblBildArchivGruppe ORDER BY 1"));
    const QList<QByteArray> places = TextColumn(home.h, QStringLiteral("SELECT BildArchivOrt FROM tblBildArchivOrt ORDER BY 1"));
    const QList<QByteArray> types = TextColumn(home.h, QStringLiteral("SELECT BildTyp FROM tblBildArchivTyp ORDER BY 1"));
    const QList<QByteArray> sources = TextColumn(home.h, QStringLiteral("SELECT BildQuelle FROM tblBildArchivQuelle ORDER BY 1"));
    Transaction t(home.h);
    // Values are bound by position, so the calls in the loop must follow this column order, with
    // one value or null for each of the 13 columns.
    Insert ins(home.h, "tblBildArchiv",
               {"Titel", "Inhalt", "Aufnahmedatum", "Produzent", "Kategorie", "Gruppe", "Aufbewahrungsort", "Typ",
                "Quelle", "Notizen", "PfadZumDigitalenBild", "PfadZurWav", "PfadZumBild"});
    const qint64 n = home.count(50000);
    const qint64 span = kFirstDay.daysTo(kLastDay);
    for (qint64 i = 0; i < n; ++i) {
        // Most pictures in date order; one in ten is an older print scanned later.
        const bool old = rng.chance(10);
        // Multiplying before dividing keeps the integer result from falling to zero. With a span
        // of 7300 days and 50000 rows, row 25000 lands on day 3650. The last row stays just short
        // of kLastDay.
        const QDate taken = old ? rng.date(QDate(1950, 1, 1), QDate(2006, 12, 31)) : kFirstDay.addDays(i * span / n);
        const QByteArray occasion = rng.pick(kOccasions);
        const QByteArray sight = rng.pick(kSights);
        ins.text(occasion + " – " + sight + ' ' + QByteArray::number(taken.year()));
        ins.text(rng.chance(90) ? QByteArray(rng.pick(kContents)) : QByteArray());
        // Three in 100 have no date in the column, although the title and the file path still use
        // its year.
        ins.date(rng.chance(97) ? taken : QDate());
        ins.text(rng.pick(kPhotographers));
        ins.text(rng.chance(95) ? rng.any(categories) : QByteArray());
        ins.text(rng.chance(80) ? rng.any(groups) : QByteArray());
        // An old print is never digital, and && then skips the second draw. About 72 in 100
        // pictures end up digital.
        const bool digital = !old && rng.chance(80);
        const QByteArray type = digital ? QByteArray("Digitalbild") : old ? QByteArray(rng.pick(kOldTypes)) : rng.any(types);
        // Chained calls run from left to right in C++17, so the place is drawn before the source.
        ins.text(rng.any(places)).text(type).text(rng.chance(85) ? rng.any(sources) : QByteArray());
        ins.text(MaybeRemark(rng, 4));
        // Year and month folders follow the date taken, padded with zeros; i + 1 keeps the names
        // distinct. Row 123 from July 2015 gives 2015/07/IMG_000124.jpg.
        ins.text(digital ? QStringLiteral("/home/familie/Bilder/%1/%2/IMG_%3.jpg")
                               .arg(taken.year())
                               .arg(taken.month(), 2, 10, QLatin1Char('0'))
                               .arg(i + 1, 6, 10, QLatin1Char('0'))
                         : QString());
        ins.text(Sometimes(rng, 1, [&] { return FilePath(rng, "Sprachnotizen", "wav"); }));
        ins.null();
        ins.run();
    }
    // ins lives until the function returns, which is after the commit, so it is flushed by hand
    // while the transaction is still open.
    ins.flush();
    t.commit();
}
