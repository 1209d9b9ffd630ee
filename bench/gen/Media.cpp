// The media library: CDs, videos, DVDs, other data carriers and books, the
// tracks, chapters and files on them, and who borrowed what.

#include "Household.h"
#include "Insert.h"
#include "People.h"
#include "Sql.h"
#include "Texts.h"

#include <vector>

namespace {

// The numbers are stored in EintragTypNummer and also index the category lists in
// bindKindColumns(), so reordering them breaks both.
enum Kind { Cd = 0, Video = 1, Dvd = 2, Carrier = 3, Book = 4 };

// insertMedia() joins a start, a space, an end and an addition, as in "Lieder aus Wien Vol. 2".
// insertLendings() uses the first two parts alone.
const char* const kTitleStarts[] = {
    "Sommer in", "Nachtfahrt nach", "Lieder aus", "Erinnerungen an", "Die Straßen von", "Ein Abend in",
    "Grüße aus", "Zurück nach", "Geschichten aus", "Der Wind über", "Träume von", "Licht über",
    "Das Geheimnis von", "Die Kinder von", "Winter in", "Heimweh nach", "Tanz in", "Regen über",
};
const char* const kTitleEnds[] = {
    "Köln", "Lübeck", "Görlitz", "Übersee", "Bärenfels", "Rügen", "Tübingen", "Wien", "Zürich", "Salzburg",
    "Düsseldorf", "Mönchengladbach", "Sankt Peter-Ording", "Füssen", "Würzburg", "Triest", "Lissabon", "Kraków",
    "Dublin", "O'Hare", "Lindau", "Bozen", "Passau", "Jütland",
};
// The additions bring their own leading space. Repeating the empty string makes plain titles more
// frequent, with 4 of the 13 entries.
const char* const kTitleAdditions[] = {"", "", "", "", " (Remastered)", " – Live", " Vol. 2", " Vol. 3",
                                      " – Best of", " (Deluxe Edition)", " – Hörspiel", " Teil 1", " Teil 2"};
const char* const kTrackWords[] = {
    "Abendrot", "Morgengrauen", "Sehnsucht", "Frühling", "Schwerelos", "Herzklopfen", "Nordwind", "Glück",
    "Fernweh", "Übermut", "Mondschein", "Sternschnuppe", "Wellengang", "Löwenzahn", "Gänseblümchen",
    "Kopfüber", "Heimkehr", "Straßenbahn", "Großstadt", "Märchenwald", "Wolkenbruch", "Zugvögel", "Sonnenuhr",
};
const char* const kTrackAdditions[] = {"", "", "", " (Live)", " (Remix)", " – Teil 2", " (Instrumental)",
                                       " (Radio-Version)", " op. 27", " in Es-Dur", " (feat. Chloé D'Angelo)"};
const char* const kBands[] = {"Die Lärmschützen", "Kapelle Übermut", "Anna Wöhler Quartett", "Nordlicht",
                              "Die Großstadtkinder", "Jazz-Trio Köhler", "Kammerorchester Görlitz",
                              "Seán O'Riordan & Band", "Los Hermanos Peña", "Chor St. Ägidien"};
const char* const kComposers[] = {"Ludwig van Beethoven", "Johann Sebastian Bach", "Wolfgang Amadeus Mozart",
                                  "Franz Schubert", "Robert Schumann", "Antonín Dvořák", "Frédéric Chopin"};
// Inventory.cpp has an array of the same name; the unnamed namespace keeps the two apart when
// linking.
const char* const kShops[] = {"Plattenladen Weiß", "Kaufhaus Krämer", "Versandhaus Süd", "Flohmarkt",
                              "Buchhandlung Böhm", "Geschenk", "Elektromarkt am Ring"};
const char* const kStyles[] = {"Pop", "Rock", "Jazz", "Klassik", "Schlager", "Chanson", "Folk", "Elektronisch"};
const char* const kRatings[] = {"★★★★★", "★★★★", "★★★", "★★", "★"};
const char* const kFileFormats[] = {"mp3", "flac", "jpg", "pdf", "docx", "iso", "zip"};

// What insertTracks() needs from a stored medium, kept in memory so that the rows need not be read
// back. The artist is converted to UTF-8 once per medium rather than once per track.
struct Medium {
    qint64 id;
    int kind;
    QByteArray artist;
    QByteArray style;
    int weight;   // relative number of tracks
};

// Keys of the lookup tables, read once in FillMedia(). The categories are split by kind, while the
// storage places are one list shared by the five kinds.
struct Lists {
    QList<qint64> cdCategories, videoCategories, dvdCategories, carrierCategories, bookCategories;
    QList<qint64> places, carrierTypes, bookFormats;
};

// Splits the numbers 1 to 30 into bands of 12, 3, 7, 3 and 5, in the order of Kind.
int pickKind(Rng& rng)
{
    const int r = rng.range(1, 30);
    return r <= 12 ? Cd : r <= 15 ? Video : r <= 22 ? Dvd : r <= 25 ? Carrier : Book;
}

// The result is a share, not a track count: insertTracks() scales the weights to its own total.
// Books get 0 and so no tracks.
int trackWeight(Rng& rng, int kind)
{
    switch (kind) {
    case Cd: return rng.range(8, 28);
    case Video: return rng.range(1, 9);
    case Dvd: return rng.range(4, 20);
    case Carrier: return rng.range(5, 45);
    default: return 0;
    }
}

// The one category and storage column of the medium's kind is set, the others stay Null.
void bindKindColumns(Insert& ins, Rng& rng, const Lists& lists, int kind)
{
    // Has to follow the order of Kind and of the category columns in insertMedia(). Dvd, at index
    // 2, fills the MC columns.
    const QList<qint64>* categories[] = {&lists.cdCategories, &lists.videoCategories, &lists.dvdCategories,
                                         &lists.carrierCategories, &lists.bookCategories};
    for (int k = 0; k < 5; ++k) {
        // For kind 2 this gives Null, Null, a category, Null, Null. The draw is made only for the
        // matching column and now and then leaves that one Null as well.
        if (k == kind && !rng.chance(3))
            ins.integer(rng.any(*categories[k]));
        else
            ins.null();
    }
    for (int k = 0; k < 5; ++k) {
        if (k == kind && !rng.chance(5))
            ins.integer(rng.any(lists.places));
        else
            ins.null();
    }
    if (kind == Carrier)
        ins.integer(rng.any(lists.carrierTypes));
    else
        ins.null();
    if (kind == Book)
        ins.integer(rng.any(lists.bookFormats));
    else
        ins.null();
}

// Minutes are not turned into hours, and seconds are padded: 95 and 7 give 95:07.
QString playingTime(Rng& rng, int minMinutes, int maxMinutes)
{
    return QStringLiteral("%1:%2").arg(rng.range(minMinutes, maxMinutes)).arg(rng.range(0, 59), 2, 10, QLatin1Char('0'));
}

// Stores the media and returns them in the order of insertion for insertTracks(). Of the 27 values
// in a row, bindKindColumns() supplies the twelve from CDKategorieID to FormatID, so a change
// there has to be matched in the column list.
std::vector<Medium> insertMedia(const Household& home, Rng& rng, const Lists& lists)
{
    Insert ins(home.h, "tblCDAV",
               {"EintragTypNummer", "Titel", "Titel2", "VerlagInterpretDarsteller", "AutorKomponistHerstellerRegie",
                "Notizen", "CDKategorieID", "VideoKategorieID", "MCKategorieID", "MediaKategorieID", "BuchKategorieID",
                "AufbewahrungsortIDCD", "AufbewahrungsortIDVideo", "AufbewahrungsortIDMC", "AufbewahrungsortIDMedia",
                "AufbewahrungsortIDBuch", "MediaTypID", "FormatID", "ISBNNummer", "Preis", "GekauftBei",
                "Erscheinungsdatum", "Kaufdatum", "Spieldauer1", "Spieldauer2", "PfadZumBild", "PfadZurWav"});
    const qint64 n = home.count(30000);
    std::vector<Medium> media;
    media.reserve(size_t(n));
    for (qint64 i = 0; i < n; ++i) {
        const int kind = pickKind(rng);
        const QString start = QString::fromUtf8(rng.pick(kTitleStarts));
        const QString middle = QString::fromUtf8(rng.pick(kTitleEnds));
        const QString title = start + QLatin1Char(' ') + middle + QString::fromUtf8(rng.pick(kTitleAdditions));
        const QString artist = kind == Book || rng.chance(40) ? PersonName(rng) : QString::fromUtf8(rng.pick(kBands));
        const QDate released = rng.date(QDate(1960, 1, 1), kLastDay);
        ins.integer(kind).text(title);
        ins.text(Sometimes(rng, 25, [&] { return QStringLiteral("Folge %1").arg(rng.range(1, 12)); }));
        ins.text(artist);
        ins.text(Sometimes(rng, 60, [&] { return kind == Cd && rng.chance(30) ? QString::fromUtf8(rng.pick(kComposers)) : PersonName(rng); }));
        ins.text(MaybeRemark(rng, 8));
        bindKindColumns(ins, rng, lists, kind);
        ins.text(kind == Book ? QStringLiteral("978-3-%1-%2-%3").arg(rng.range(10, 99)).arg(rng.range(10000, 99999)).arg(rng.range(0, 9))
                              : QString());
        ins.number(rng.chance(10) ? 0.0 : rng.cents(2.99, 49.99));
        ins.text(Sometimes(rng, 70, QString::fromUtf8(rng.pick(kShops))));
        ins.date(rng.chance(80) ? released : QDate());
        // Starting at the later of release date and kFirstDay keeps a purchase from preceding the
        // release, even when the release column of the row was left empty.
        ins.date(rng.chance(70) ? rng.date(qMax(released, kFirstDay), kLastDay) : QDate());
        const bool timed = kind != Carrier && kind != Book;
        ins.text(timed ? playingTime(rng, 35, 140) : QString());
        ins.text(timed && rng.chance(10) ? playingTime(rng, 35, 80) : QString());
        ins.text(Sometimes(rng, 10, [&] { return FilePath(rng, "Bilder/Cover", "jpg"); }));
        ins.null();
        const QByteArray style = kind == Cd ? QByteArray(rng.pick(kStyles)) : QByteArray();
        // A braced list is evaluated from left to right, so the row is inserted and its key
        // returned before the weight is drawn.
        media.push_back({ins.run(), kind, artist.toUtf8(), style, trackWeight(rng, kind)});
    }
    return media;
}

QByteArray trackTitle(Rng& rng, qint64 number)
{
    // Held as a QByteArray so that + joins texts; two plain char pointers cannot be added.
    const QByteArray word = rng.pick(kTrackWords);
    // Track numbers divisible by 7 get a suffix, as in "Nordwind (Live) Nr. 14".
    return word + rng.pick(kTrackAdditions) + (number % 7 == 0 ? QByteArray(" Nr. ") + QByteArray::number(number) : QByteArray());
}

// The tracks are spread over the media by their weights, so that the total is exact.
void insertTracks(const Household& home, Rng& rng, const std::vector<Medium>& media)
{
    Insert ins(home.h, "tblCDAVInhalte",
               {"cdav_id", "EintragTypNummer", "Titel", "Spieldauer", "Untertitel", "HerstellerKomponist", "Interpret",
                "Aufnahme", "Stil", "Bewertung", "Datum", "Dateiname", "Groesse", "Format", "Beschreibung"});
    const qint64 total = home.count(400000);
    qint64 weights = 0;
    for (const Medium& m : media)
        weights += m.weight;
    qint64 before = 0;
    qint64 written = 0;
    for (const Medium& m : media) {
        before += m.weight;
        // A running share, so rounding does not pile up: a total of 10 over weights 1, 1, 1 gives
        // 3, 6 and 10, hence 3, 3 and 4 tracks. At the last medium before equals weights and upTo
        // equals total. The product can outgrow 32 bits, which qint64 allows for. With no media,
        // or just books, weights is 0; the test then avoids dividing by it and no tracks are
        // written.
        const qint64 upTo = weights ? total * before / weights : 0;
        // track restarts at 1 for each medium, while written counts across the media. A weight of
        // 0 leaves upTo unchanged, so the loop does not run.
        for (qint64 track = 1; written < upTo; ++track, ++written) {
            const bool file = m.kind == Carrier;
            // Drawn once so that the file name and the Format column agree, as in Datei_12.mp3 and
            // mp3.
            const QByteArray format = file ? QByteArray(rng.pick(kFileFormats)) : QByteArray();
            ins.integer(m.id).integer(m.kind).text(trackTitle(rng, track));
            if (file) {
                ins.null();
            } else {
                // Seconds start at 10, so no padding is needed: 4 and 37 give 4:37.
                const QByteArray minutes = QByteArray::number(rng.range(1, 9));
                ins.text(minutes + ':' + QByteArray::number(rng.range(10, 59)));
            }
            ins.text(rng.chance(3) ? QByteArray("Bonustitel") : QByteArray());
            ins.null().text(m.artist);
            ins.text(rng.chance(5) ? QByteArray("Live-Mitschnitt") : QByteArray());
            ins.text(m.style);
            ins.text(rng.chance(20) ? QByteArray(rng.pick(kRatings)) : QByteArray());
            ins.null();
            ins.text(file ? QByteArray("Datei_") + QByteArray::number(track) + '.' + format : QByteArray());
            ins.text(file ? QByteArray::number(rng.range(12, 99999)) + " KB" : QByteArray());
            ins.text(format).null();
            ins.run();
        }
    }
}

// Titles are composed anew from the word lists and the kind is drawn apart from them, so a lending
// need not match a row of tblCDAV.
void insertLendings(const Household& home, Rng& rng)
{
    Insert ins(home.h, "tblVerleihDaten",
               {"Titel", "EintragTypNummer", "Datum", "Ausleiher", "Bezeichnung1", "ZurueckDatum", "Mahndatum1",
                "Mahndatum2"});
    const qint64 n = home.count(1500);
    for (qint64 i = 0; i < n; ++i) {
        const QDate lent = rng.date(kFirstDay, kLastDay);
        // A return follows within 60 days of lending, so asking for more than 60 days before
        // kLastDay keeps the return date from passing it.
        const bool back = lent.daysTo(kLastDay) > 60 && rng.chance(85);
        const QString start = QString::fromUtf8(rng.pick(kTitleStarts));
        ins.text(start + QLatin1Char(' ') + QString::fromUtf8(rng.pick(kTitleEnds))).integer(pickKind(rng));
        ins.date(lent).text(PersonName(rng)).text(Sometimes(rng, 20, QStringLiteral("mit Hülle")));
        ins.date(back ? lent.addDays(rng.range(3, 60)) : QDate());
        // Reminders go to loans not yet returned; the second, 60 days after lending, requires the
        // first at 30 days.
        const bool reminded = !back && rng.chance(50);
        ins.date(reminded ? lent.addDays(30) : QDate()).date(reminded && rng.chance(40) ? lent.addDays(60) : QDate());
        ins.run();
    }
}

} // namespace

// The lookup tables have to be filled beforehand. Media come first because the tracks refer to
// their keys, which insertMedia() hands over in rows. One Rng runs through the three steps, so a
// change in the draws of one alters the data of the later ones.
void FillMedia(const Household& home)
{
    Rng rng(1006);
    Lists lists;
    lists.cdCategories = AllKeys(home.h, "tblCDKategorien", "CDKategorienID");
    lists.videoCategories = AllKeys(home.h, "tblVIDEOKategorien", "VideoKategorieID");
    lists.dvdCategories = AllKeys(home.h, "tblMCKategorie", "MCKategorieID");
    lists.carrierCategories = AllKeys(home.h, "tblMEDIAKategorie", "MediaKategorienID");
    lists.bookCategories = AllKeys(home.h, "tblBuchkategorie", "BuchKategorienID");
    lists.places = AllKeys(home.h, "tblCDAVAufbewahrungsort", "CDAVAufbewahrungsortID");
    lists.carrierTypes = AllKeys(home.h, "tblMediaTypen", "MediaTypenID");
    lists.bookFormats = AllKeys(home.h, "tblBuchformat", "BuchFormatID");
    Transaction media(home.h);
    const std::vector<Medium> rows = insertMedia(home, rng, lists);
    media.commit();
    Transaction tracks(home.h);
    insertTracks(home, rng, rows);
    tracks.commit();
    Transaction lendings(home.h);
    insertLendings(home, rng);
    lendings.commit();
}
