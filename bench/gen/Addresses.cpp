// Addresses of relatives, friends and firms, the tasks kept on them and the
// pictures linked to them.

#include "Household.h"
#include "Insert.h"
#include "People.h"
#include "Sql.h"
#include "Texts.h"

namespace {

// One domain is drawn for each address and serves both the mail address and a firm's homepage, so
// the two agree.
const char* const kMailDomains[] = {"example.de", "beispiel.de", "example.com", "post.example.org"};
const char* const kTitles[] = {"Dr.", "Prof.", "Prof. Dr.", "Dipl.-Ing."};
const char* const kAnniversaries[] = {"Hochzeitstag", "Namenstag", "Firmenjubiläum", "Kennenlerntag", "Todestag"};

const char* const kTaskNames[] = {"Anruf", "Brief", "E-Mail", "Besuch", "Termin", "Rückruf", "Angebot",
                                  "Geburtstagskarte", "Einladung", "Reklamation"};
const char* const kTaskTexts[] = {
    "Wegen Termin für Gartenfest nachfragen", "Angebot für Fenstertausch anfordern",
    "Unterlagen für Steuererklärung zurückgeben", "Glückwünsche zum Geburtstag übermitteln",
    "Rechnung vom März reklamieren", "Schlüssel für die Ferienwohnung abholen",
    "Über die Nebenkostenabrechnung sprechen", "Fotos vom Urlaub schicken",
    "Heizungswartung vereinbaren", "Kündigung bestätigen lassen", "Buch „Der Schwarm“ zurückfordern",
};

struct Person {
    bool firm = false;
    QString nachname;
    QString vorname;
    QString anrede;
};

// A single draw from 1 to 100 decides the sort of person: up to 15 a firm, 16 to 19 a family
// without a first name, 20 to 60 a man, from 61 a woman. A draw of 17, say, gives "Familie" and
// leaves vorname empty.
Person makePerson(Rng& rng)
{
    Person p;
    const int r = rng.range(1, 100);
    if (r <= 15) {
        p.firm = true;
        p.nachname = FirmName(rng);
        p.anrede = QStringLiteral("Firma");
    } else if (r <= 19) {
        p.nachname = QString::fromUtf8(rng.pick(kSurnames));
        p.anrede = QStringLiteral("Familie");
    } else {
        const bool male = r <= 60;
        p.nachname = QString::fromUtf8(rng.pick(kSurnames));
        p.vorname = QString::fromUtf8(male ? rng.pick(kMaleNames) : rng.pick(kFemaleNames));
        p.anrede = male ? QStringLiteral("Herr") : QStringLiteral("Frau");
    }
    // This comes after the name is chosen, so it can hit firms and families too. About half of
    // these names become an empty string, the others a null QString.
    if (rng.chance(1))
        p.nachname = rng.chance(50) ? QStringLiteral("") : QString();   // forgotten name
    if (rng.chance(3))
        p.anrede = QString();
    return p;
}

// The calls on ins supply the values in the order of the column list. A value added, dropped or
// moved shifts the ones behind it unless the list changes with it.
void insertAddresses(const Household& home, Rng& rng)
{
    Insert ins(home.h, "tblAdress",
               {"Nachname", "Vorname", "Tel_priv", "Tel_gesch", "Tel_Fax", "Tel_Mobil", "EMailAdresse", "Anrede",
                "Titel", "Geburtstag", "Jahrestag", "JahrestagEreignis", "Notiz", "Anschrift1", "Anschrift2",
                "PLZ_Ort", "Ort", "PLZ_Postfach", "Postfach", "HomepageURL", "Notiz2", "PfadZumBild", "PfadZurWav"});
    const qint64 n = home.count(10000);
    for (qint64 i = 0; i < n; ++i) {
        const Person p = makePerson(rng);
        // The same place goes to Phone and supplies postcode and town, so the parts of a row
        // belong together.
        const Place& place = RandomPlace(rng);
        const QString domain = QString::fromUtf8(rng.pick(kMailDomains));
        ins.text(p.nachname.left(50)).text(p.vorname);
        // Phone runs before Sometimes decides, so it is called even for a number that is then
        // dropped. Firms have 0 percent here and 95 in the next column, the business phone.
        ins.text(Sometimes(rng, p.firm ? 0 : 70, Phone(rng, place)));
        ins.text(Sometimes(rng, p.firm ? 95 : 30, Phone(rng, place)));
        ins.text(Sometimes(rng, p.firm ? 50 : 8, Phone(rng, place)));
        ins.text(Sometimes(rng, p.firm ? 20 : 55, Mobile(rng)));
        ins.text(Sometimes(rng, 60, MailAddress(p.firm ? QStringLiteral("info") : p.vorname + QLatin1Char(' ') + p.nachname, domain)).left(50));
        ins.text(p.anrede);
        ins.text(!p.firm && rng.chance(6) ? QString::fromUtf8(rng.pick(kTitles)) : QString());
        ins.date(!p.firm && rng.chance(70) ? rng.date(QDate(1930, 1, 1), QDate(2018, 12, 31)) : QDate());
        // Drawn once and used twice: date and event are either both filled or both left out.
        const bool anniversary = rng.chance(15);
        ins.date(anniversary ? rng.date(QDate(1965, 1, 1), QDate(2025, 12, 31)) : QDate());
        ins.text(anniversary ? QString::fromUtf8(rng.pick(kAnniversaries)) : QString());
        ins.text(MaybeRemark(rng, 12));
        // A firm repeats its own name as the first address line, with room for 100 characters
        // instead of the 50 in Nachname.
        ins.text(p.firm ? p.nachname.left(100) : Sometimes(rng, 20, FirmName(rng)));
        ins.text(StreetLine(rng));
        ins.text(QString::fromUtf8(place.plz)).text(QString::fromUtf8(place.ort));
        const bool box = rng.chance(p.firm ? 30 : 2);
        ins.text(box ? QString::fromUtf8(place.plz) : QString());
        ins.text(box ? QString::number(rng.range(1000, 99999)) : QString());
        // The firm's family name as its web address: "https://www.koehler.example.de".
        const QString site = MailAddress(p.nachname.section(QLatin1Char(' '), 1, 1), domain).replace(QLatin1Char('@'), QLatin1Char('.'));
        ins.text(p.firm && rng.chance(70) ? QStringLiteral("https://www.") + site : QString());
        ins.text(MaybeRemark(rng, 5));
        ins.text(Sometimes(rng, 10, FilePath(rng, "Bilder/Adressen", "jpg")));
        ins.text(Sometimes(rng, 1, FilePath(rng, "Sprachnotizen", "wav")));
        ins.run();
    }
}

void insertTasks(const Household& home, Rng& rng, const QList<qint64>& addresses)
{
    Insert ins(home.h, "tblTaetigkeiten",
               {"AdressID", "TaskName", "TaskDescription", "TaskDate", "TaskReminder", "TaskNote"});
    const qint64 n = home.count(30000);
    const qint64 span = kFirstDay.daysTo(kLastDay);
    for (qint64 i = 0; i < n; ++i) {
        // Either branch must supply a value, since AdressID is the first column of the row.
        if (rng.chance(5))
            ins.null();   // a task that lost its address
        else
            ins.integer(rng.any(addresses));
        // Spreads the tasks evenly from the first day on. Multiplying before dividing matters:
        // with 7300 days and 10 tasks, task 3 falls on day 2190, while span / n would round down
        // to 0 once there are more tasks than days.
        const QDate day = kFirstDay.addDays(i * span / n);
        ins.text(rng.pick(kTaskNames));
        ins.text(Sometimes(rng, 85, QString::fromUtf8(rng.pick(kTaskTexts))));
        ins.date(day);
        // Recent tasks mostly have a reminder, older ones rarely. It lies 3 to 60 days after the
        // task and may therefore fall behind kLastDay.
        ins.date(rng.chance(day.year() >= 2026 ? 60 : 4) ? day.addDays(rng.range(3, 60)) : QDate());
        ins.text(MaybeRemark(rng, 10));
        ins.run();
    }
}

// Addresses are drawn independently for each row, so one may get several pictures and another
// none.
void insertPictures(const Household& home, Rng& rng, const QList<qint64>& addresses)
{
    Insert ins(home.h, "tblAdressBilder", {"AdressID", "PfadZumBild", "PfadZurWav"});
    const qint64 n = home.count(2000);
    for (qint64 i = 0; i < n; ++i) {
        ins.integer(rng.any(addresses));
        ins.text(FilePath(rng, "Bilder/Adressen", "jpg")).text(Sometimes(rng, 3, FilePath(rng, "Sprachnotizen", "wav")));
        ins.run();
    }
}

} // namespace

// The seed is fixed and one generator runs through all three steps, so an extra draw in
// insertAddresses also changes the tasks and pictures that follow.
void FillAddresses(const Household& home)
{
    Rng rng(1002);
    Transaction addresses(home.h);
    insertAddresses(home, rng);
    addresses.commit();
    // The keys can be read only now, after the addresses are in the table; tasks and pictures both
    // refer to them.
    const QList<qint64> keys = AllKeys(home.h, "tblAdress", "AdressID");
    Transaction tasks(home.h);
    insertTasks(home, rng, keys);
    tasks.commit();
    Transaction pictures(home.h);
    insertPictures(home, rng, keys);
    pictures.commit();
}
