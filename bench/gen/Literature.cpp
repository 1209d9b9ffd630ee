// The literature list: books, articles and papers with their keywords and
// the pictures and videos linked to them.

#include "Household.h"
#include "Insert.h"
#include "People.h"
#include "Sql.h"
#include "Texts.h"

#include <QSet>

namespace {

// Each pattern has one %1, which insertTitles() replaces with a subject: "Handbuch %1" and
// "Baukunst" give "Handbuch Baukunst". Without the marker, arg() would leave the text as it is and
// print a warning.
const char* const kTitlePatterns[] = {
    "Geschichte der %1", "Handbuch %1", "Einführung in die %1", "Die %1 im Wandel der Zeit", "%1 für Einsteiger",
    "Neue Wege der %1", "Grundlagen der %1", "Über die %1: Aufsätze und Vorträge", "%1 – ein Überblick",
    "Praxisbuch %1", "Mythos %1", "Die %1 und ihre Grenzen",
};
// Serves twice: as the subjects of the titles and, in insertKeywords(), as further keywords.
const char* const kSubjects[] = {
    "Gartenkunst", "Heimatkunde", "Ahnenforschung", "Astronomie", "Fotografie", "Philosophie", "Küchenkräuterkunde",
    "Münzkunde", "Vogelkunde", "Baukunst", "Psychologie", "Wirtschaftsgeschichte", "Mathematik", "Ökologie",
    "Seefahrt", "Weinbereitung", "Musiktheorie", "Kunstgeschichte", "Rechtskunde", "Pädagogik",
};
const char* const kPublishers[] = {"Verlag Müller & Söhne", "Edition Übersee", "Lindenblatt Verlag",
                                   "Hanseatischer Buchverlag", "Verlagshaus Görres", "Akademische Verlagsanstalt",
                                   "O'Reilly-Weiß Fachbuch", "Kleiner Bärenverlag", "Selbstverlag"};
const char* const kJournals[] = {"Zeitschrift für Heimatkunde", "Blätter für Gartenfreunde", "Der Münzsammler",
                                 "Kosmos-Rundschau", "Mitteilungen des Geschichtsvereins", "Süddeutsche Wochenpost"};
const char* const kKeywords[] = {
    "Garten", "Geschichte", "Reisen", "Kochen", "Wein", "Musik", "Kunst", "Technik", "Natur", "Familie",
    "Gesundheit", "Recht", "Steuern", "Finanzen", "Religion", "Philosophie", "Kinder", "Erziehung", "Sprache",
    "Literatur", "Lyrik", "Krimi", "Biografie", "Architektur", "Fotografie", "Astronomie", "Tiere", "Pflanzen",
    "Heimat", "Köln", "Rheinland", "Österreich", "Schweiz", "Übersetzung", "Wörterbuch", "Nachschlagewerk",
    "Mittelalter", "Neuzeit", "20. Jahrhundert", "Weltkrieg", "Wiedervereinigung", "Europa", "Ökologie",
    "Klimawandel", "Energie", "Informatik", "Mathematik", "Physik", "Chemie", "Medizin", "Psychologie",
};

// Words found in both lists, such as Fotografie and Mathematik, get two rows, so tblStichworte
// must not demand unique words.
void insertKeywords(const Household& home)
{
    Insert ins(home.h, "tblStichworte", {"Stichwort"});
    for (const char* word : kKeywords)
        ins.text(word).run();
    for (const char* word : kSubjects)
        ins.text(word).run();
    ins.text("Garten").run();   // entered twice, as the keyword dialog allows
}

void insertTitles(const Household& home, Rng& rng)
{
    const QList<qint64> types = AllKeys(home.h, "tblLiteraturTyp", "TypID");
    const QList<qint64> ratings = AllKeys(home.h, "tblLitBewertung", "BewertungID");
    const QList<qint64> places = AllKeys(home.h, "tblLiteraturOrt", "LitOrtID");
    Insert ins(home.h, "tblLiteratur",
               {"Titel", "Autor", "Herausgeber", "Erschienen", "Verlag", "TypID", "ISBN", "IDNummer", "Jahr", "Seiten",
                "Auflage", "Ausgabe", "Buchpreis", "BewertungID", "AufbewahrungsortID", "Signatur", "Erscheinungsort",
                "Vorhanden", "Notiz", "PfadZumText", "PfadZurWav", "PfadZumBild"});
    const qint64 n = home.count(20000);
    for (qint64 i = 0; i < n; ++i) {
        const QString pattern = QString::fromUtf8(rng.pick(kTitlePatterns));
        const QString subject = QString::fromUtf8(rng.pick(kSubjects));
        // Shared by the journal reference, the odds of an ISBN and the year column, so that these
        // agree within a row.
        const int year = rng.range(1890, 2026);
        ins.text(pattern.arg(subject));
        const QString author = QString::fromUtf8(rng.pick(kSurnames));
        // The surname is drawn in any case, the first name only when the author is kept.
        ins.text(rng.chance(3) ? QString() : author + QStringLiteral(", ") + QString::fromUtf8(rng.chance(50) ? rng.pick(kMaleNames) : rng.pick(kFemaleNames)));
        ins.text(Sometimes(rng, 15, [&] { return PersonName(rng) + QStringLiteral(" (Hrsg.)"); }));
        // left(50) caps the finished text. The longest journal name here gives at most 46
        // characters, so the cut takes effect only once longer names are added.
        ins.text(Sometimes(rng, 25, [&] { return QStringLiteral("in: %1 %2/%3").arg(QString::fromUtf8(rng.pick(kJournals))).arg(rng.range(1, 12)).arg(year); }).left(50));
        ins.text(Sometimes(rng, 85, QString::fromUtf8(rng.pick(kPublishers))));
        ins.integer(rng.any(types));
        // Titles from 1970 on get an ISBN far more often, 70 against 5 for older ones. The last
        // digit is drawn, not calculated from the others.
        ins.text(Sometimes(rng, year >= 1970 ? 70 : 5, [&] { return QStringLiteral("978-3-%1-%2-%3").arg(rng.range(10, 99)).arg(rng.range(10000, 99999)).arg(rng.range(0, 9)); }));
        // Unique per row: i = 0 gives L-00001. The width is a minimum, so the number grows to six
        // digits beyond 99999 titles.
        ins.text(QStringLiteral("L-%1").arg(i + 1, 5, 10, QLatin1Char('0')));
        // Written as text because a few entries span several years, such as 1987-1989.
        ins.text(rng.chance(3) ? QStringLiteral("%1-%2").arg(year).arg(year + rng.range(1, 3)) : QString::number(year));
        // Either a page range or a page count. The first page goes up to 200 and the last starts
        // at 201, so a range cannot run backwards.
        ins.text(rng.chance(20) ? QStringLiteral("%1-%2").arg(rng.range(1, 200)).arg(rng.range(201, 260)) : QString::number(rng.range(48, 1200)));
        ins.text(Sometimes(rng, 30, [&] { return QStringLiteral("%1.").arg(rng.range(2, 14)); }));
        ins.text(Sometimes(rng, 10, QStringLiteral("Sonderausgabe")));
        ins.number(rng.chance(15) ? 0.0 : rng.cents(4.95, 129.0));
        if (rng.chance(40))
            ins.integer(rng.any(ratings));
        else
            ins.null();
        ins.integer(rng.any(places));
        // Starts with the first two letters of the subject: Baukunst with 17 and 3 gives Ba 17/3.
        ins.text(Sometimes(rng, 40, [&] { return QStringLiteral("%1 %2/%3").arg(subject.left(2)).arg(rng.range(1, 999)).arg(rng.range(1, 9)); }));
        ins.text(Sometimes(rng, 80, QString::fromUtf8(RandomPlace(rng).ort)));
        ins.yesNo(rng.chance(85));
        ins.text(MaybeRemark(rng, 10));
        ins.text(Sometimes(rng, 2, [&] { return FilePath(rng, "Dokumente/Literatur", "pdf"); }));
        ins.null();
        ins.text(Sometimes(rng, 3, [&] { return FilePath(rng, "Bilder/Literatur", "jpg"); }));
        ins.run();
    }
}

// Each title gets up to five different keywords; a few get none.
void insertAssignments(const Household& home, Rng& rng)
{
    // Both key lists are read back from the database, so titles and keywords have to be stored
    // first.
    const QList<qint64> titles = AllKeys(home.h, "tblLiteratur", "LitID");
    const QList<qint64> keywords = AllKeys(home.h, "tblStichworte", "StichwortID");
    Insert ins(home.h, "tblStichworteZuLiteratur", {"LitID", "StichwortID"});
    for (const qint64 title : titles) {
        QSet<qint64> given;
        // The number of draws, not of rows: draws of 7, 12 and 7 write two rows, as the repeat is
        // skipped and not replaced.
        const int count = rng.range(0, 5);
        for (int k = 0; k < count; ++k) {
            const qint64 keyword = rng.any(keywords);
            // Compares keys, not words, so a title can still get both rows of a word that is
            // stored twice, such as Garten.
            if (given.contains(keyword))
                continue;
            given.insert(keyword);
            ins.integer(title).integer(keyword).run();
        }
    }
}

// Titles are drawn with repeats, so one may have several pictures or videos and another none.
void insertLinks(const Household& home, Rng& rng)
{
    const QList<qint64> titles = AllKeys(home.h, "tblLiteratur", "LitID");
    {
        // The inner block destroys this Insert before the one for the videos is created.
        Insert ins(home.h, "tblLiteraturBildArchiv", {"LitID", "PfadZumBild", "PfadZurWav"});
        for (qint64 i = 0, n = home.count(1000); i < n; ++i)
            ins.integer(rng.any(titles)).text(FilePath(rng, "Bilder/Literatur", "jpg")).null().run();
    }
    Insert ins(home.h, "tblLiteraturVideoArchiv", {"LitID", "PfadZumVideo", "PfadZurWav"});
    for (qint64 i = 0, n = home.count(100); i < n; ++i)
        ins.integer(rng.any(titles)).text(FilePath(rng, "Videos/Lesungen", "mp4")).null().run();
}

} // namespace

// Keywords and titles are committed first because insertAssignments() and insertLinks() read their
// keys back. insertKeywords() takes no Rng, so a longer kKeywords leaves the titles as they are
// and changes just the keywords drawn for them.
void FillLiterature(const Household& home)
{
    Rng rng(1008);
    Transaction titles(home.h);
    insertKeywords(home);
    insertTitles(home, rng);
    titles.commit();
    Transaction assignments(home.h);
    insertAssignments(home, rng);
    insertLinks(home, rng);
    assignments.commit();
}
