// The cash book: twenty years of vouchers, roughly in date order, and the
// payments planned for the months ahead.

#include "Household.h"
#include "Insert.h"
#include "People.h"
#include "Sql.h"
#include "Texts.h"

#include <QHash>

namespace {

// A pattern for vouchers and planned payments. pickBooking chooses one by weight; the row then
// gets its own amount and date.
struct Booking {
    const char* vonAn;      // empty: a firm name is made up
    const char* betreff;    // "%1" takes month and year
    // Looked up by exact spelling among the names read from the database, so a kind renamed there
    // must be renamed here as well.
    const char* kind;       // name of the income or expense kind
    // The amount is drawn between low and high, both positive, and then passed through Priced with
    // the year. The sign is added when the row is written.
    double low;
    double high;
    // Share in relation to the sum of all weights, not a percentage.
    int weight;
    bool income;
};

// The weights add up to 128, so the supermarket with 30 makes up about 23 percent of the bookings.
// The income rows together have 8, one booking in sixteen. A new row lowers the share of the
// others without further changes.
const Booking kBookings[] = {
    {"Supermarkt am Markt", "Wocheneinkauf", "Lebensmittel", 25, 180, 30, false},
    {"Bäckerei Schröder", "Brötchen und Kuchen", "Lebensmittel", 2.1, 24, 14, false},
    {"Wochenmarkt", "Obst und Gemüse", "Lebensmittel", 4, 45, 8, false},
    {"Bio-Laden Grünkern", "Einkauf", "Lebensmittel", 8, 95, 6, false},
    {"Getränkemarkt Süd", "Getränke, Leergut verrechnet", "Lebensmittel", 6, 60, 5, false},
    {"Hausverwaltung Weiß & Partner", "Miete %1", "Miete/Wohnen", 780, 1250, 1, false},
    {"Stadtwerke", "Abschlag Strom %1", "Nebenkosten/Energie", 45, 120, 1, false},
    {"Stadtwerke", "Abschlag Gas %1", "Nebenkosten/Energie", 50, 210, 1, false},
    {"Hanseatische Versicherung a.G.", "Beitrag Haftpflicht", "Versicherungen", 5, 160, 1, false},
    {"Tankstelle am Ring", "Tanken", "Auto/Fahrtkosten", 35, 95, 7, false},
    {"", "Inspektion und Reparatur", "Auto/Fahrtkosten", 180, 900, 1, false},
    {"Verkehrsverbund", "Monatskarte %1", "Auto/Fahrtkosten", 49, 89, 1, false},
    {"Telefonanbieter", "Mobilfunk %1", "Telefon/Internet", 9.99, 59.99, 2, false},
    {"Modehaus Krämer", "Jacke und Hosen", "Kleidung", 19, 240, 3, false},
    {"Schuhhaus Böhm", "Schuhe Größe 42", "Kleidung", 29, 160, 2, false},
    {"Apotheke am Dom", "Zuzahlung Rezept", "Gesundheit", 5, 60, 4, false},
    {"Zahnarztpraxis Dr. D'Angelo", "Rechnung Zahnreinigung", "Gesundheit", 50, 850, 1, false},
    {"Kino am Wall", "Kinokarten", "Freizeit/Urlaub", 8, 42, 3, false},
    {"Reisebüro Sonnenschein", "Anzahlung Urlaub", "Freizeit/Urlaub", 200, 2500, 1, false},
    {"Hotel zur Post", "Übernachtung", "Übernachtung", 59, 240, 1, false},
    {"Gasthaus „Zur Krone“", "Essen mit Kunden", "Verpflegung/Bewirtung", 25, 190, 1, false},
    {"Deutsche Post", "Briefmarken und Päckchen", "Sonstige Ausgaben", 0.95, 18, 2, false},
    {"Volkshochschule", "Kursgebühr Spanisch", "Bildung", 45, 180, 1, false},
    {"", "Geburtstagsgeschenk", "Geschenke", 10, 120, 2, false},
    {"Kinderhilfswerk e.V.", "Spende", "Spenden", 10, 250, 1, false},
    {"Tierarztpraxis Dr. O'Neill", "Impfung Katze", "Haustiere", 35, 240, 1, false},
    {"Futterhaus", "Katzenfutter", "Haustiere", 8, 60, 2, false},
    {"Kita Sonnenschein", "Betreuung %1", "Kinderbetreuung", 120, 380, 1, false},
    {"Café Müßiggang", "Frühstück", "Restaurant/Café", 9, 65, 4, false},
    {"Drogeriemarkt", "Drogerieartikel", "Drogerie", 3, 55, 5, false},
    {"Möbelhaus Groß", "Regal und Lampe", "Möbel/Einrichtung", 40, 1400, 1, false},
    {"Buchhandlung Weiß", "Bücher", "Bücher/Zeitschriften", 8, 75, 2, false},
    {"Beitragsservice", "Rundfunkbeitrag Quartal", "Rundfunk/Abos", 52.5, 55.08, 1, false},
    {"Gärtnerei Jäger", "Pflanzen und Erde", "Garten", 6, 140, 2, false},
    {"Stadtkasse", "Grundsteuer und Müllgebühren", "Steuern/Gebühren", 60, 420, 1, false},
    {"", "Gehalt %1", "Gehalt/Lohn", 3400, 5600, 2, true},
    {"Sparkasse", "Zinsgutschrift", "Zinsen/Dividenden", 0.5, 400, 1, true},
    {"Familie Öztürk", "Miete Einliegerwohnung %1", "Mieteinnahmen", 450, 780, 1, true},
    {"Familienkasse", "Kindergeld %1", "Kindergeld", 154, 255, 1, true},
    {"Krankenkasse", "Erstattung Brille", "Erstattungen", 5, 600, 1, true},
    {"", "Verkauf Kinderfahrrad", "Verkauf privat", 5, 300, 1, true},
    {"Finanzamt", "Einkommensteuer-Erstattung", "Steuererstattung", 80, 2400, 1, true},
};

const char* const kStorage[] = {"Arbeitszimmer, Regal 2", "Keller, Archivkarton", "Schrank im Flur", "Aktenordner"};

// Draws a number up to the sum of the weights and walks down the table, taking off each weight
// until nothing is left. A draw of 35 leaves 5 after the supermarket (30) and -9 after the bakery
// (14), so the bakery is chosen.
const Booking& pickBooking(Rng& rng)
{
    // Summed up on the first call and kept, as the table does not change.
    static const int total = [] {
        int sum = 0;
        for (const Booking& b : kBookings)
            sum += b.weight;
        return sum;
    }();
    int r = rng.range(1, total);
    for (const Booking& b : kBookings) {
        if ((r -= b.weight) <= 0)
            return b;
    }
    // Not reached, because r is at most the sum that the loop takes off; the function still needs
    // a return value here.
    return kBookings[0];
}

// Keys that FillCashbook reads once, so that no row needs its own query.
struct Lists {
    QList<qint64> accounts;
    QHash<QString, qint64> incomeKinds;
    QHash<QString, qint64> expenseKinds;
};

// Most vouchers go through the current account, some through cash or card.
qint64 pickAccount(Rng& rng, const Lists& lists)
{
    // Gives 55 percent to the first account, 20 to the third and 12 to the fourth; the other 13
    // are spread over the whole list, those three included. The fixed positions need at least four
    // accounts and depend on the order in which AllKeys returns them.
    const int r = rng.range(1, 100);
    if (r <= 55)
        return lists.accounts.at(0);
    if (r <= 75)
        return lists.accounts.at(2);
    if (r <= 87)
        return lists.accounts.at(3);
    return lists.accounts.at(rng.range(0, int(lists.accounts.size()) - 1));
}

// Texts without a placeholder are returned early, since arg would find nothing to replace and warn
// about it.
QString subject(const Booking& b, const QDate& day)
{
    const QString text = QString::fromUtf8(b.betreff);
    if (!text.contains(QLatin1String("%1")))
        return text;
    // Months count from 1 and the array from 0, so March takes kMonths[2].
    return text.arg(QString::fromUtf8(kMonths[day.month() - 1]) + QLatin1Char(' ') + QString::number(day.year()));
}

void insertVouchers(const Household& home, Rng& rng, const Lists& lists)
{
    Insert ins(home.h, "tblBeleg",
               {"BelegTyp", "Betrag", "Belegdatum", "BelegNummer", "VonAn", "Betreff", "KontoID", "EinnahmenartID",
                "AusgabenartID", "Notizen", "OrdnerArchiv", "Verwahrungsort", "PfadZumBild", "PfadZurWav"});
    const qint64 n = home.count(200000);
    const qint64 span = kFirstDay.daysTo(kLastDay);
    // The last number given in each year. A year not seen before starts at 0, so its first voucher
    // gets 1, as in "2024/00001". Counting by year keeps the numbers without gaps even where
    // shifted days mix two years around New Year.
    QHash<int, int> numberInYear;
    for (qint64 i = 0; i < n; ++i) {
        // Entered in date order, now and then a few days late or early.
        QDate day = kFirstDay.addDays(i * span / n + rng.range(-4, 2));
        // The shift can lead out of the period at both ends: the first voucher moved by -3 days is
        // set back to kFirstDay.
        day = qBound(kFirstDay, day, kLastDay);
        const Booking& b = pickBooking(rng);
        const double amount = Priced(rng.cents(b.low, b.high), day.year());
        // Tests the first character, which is the closing zero in an empty string. The pointer
        // itself must not be null.
        const QString vonAn = *b.vonAn ? QString::fromUtf8(b.vonAn) : FirmName(rng);
        // Type 0 is income with a positive amount, type 1 an expense with a negative one.
        ins.integer(b.income ? 0 : 1).number(b.income ? amount : -amount).date(day);
        ins.text(QStringLiteral("%1/%2").arg(day.year()).arg(++numberInYear[day.year()], 5, 10, QLatin1Char('0')));
        ins.text(vonAn.left(50)).text(subject(b, day).left(50));
        if (rng.chance(1))
            ins.null();   // a voucher without an account
        else
            ins.integer(pickAccount(rng, lists));
        // A voucher has at most one kind, and the column of the other sort stays null. Both
        // branches must supply exactly two values, or the notes and everything behind them would
        // slip into wrong columns.
        if (b.income) {
            ins.integer(KeyOf(lists.incomeKinds, b.kind)).null();
        } else {
            ins.null();
            if (rng.chance(2))
                ins.null();   // an expense without a kind
            else
                ins.integer(KeyOf(lists.expenseKinds, b.kind));
        }
        ins.text(MaybeRemark(rng, 6));
        ins.text(Sometimes(rng, 40, QStringLiteral("Belege %1").arg(day.year())));
        ins.text(Sometimes(rng, 25, QString::fromUtf8(rng.pick(kStorage))));
        ins.text(Sometimes(rng, 2, FilePath(rng, "Dokumente/Belege", "jpg")));
        ins.null();
        ins.run();
    }
}

// Uses the same patterns as the vouchers, but each payment gets an account and a kind, and its
// date is drawn freely instead of following the row number.
void insertPlanned(const Household& home, Rng& rng, const Lists& lists)
{
    Insert ins(home.h, "tblZahlungenGeplant",
               {"Empfaenger", "Betreff", "Betrag", "Zahlungstermin", "BelegNummer", "KontoID", "BelegTyp",
                "EinnahmenartID", "AusgabenartID"});
    const qint64 n = home.count(300);
    for (qint64 i = 0; i < n; ++i) {
        const QDate day = rng.date(QDate(2026, 6, 1), QDate(2027, 12, 31));
        const Booking& b = pickBooking(rng);
        const double amount = Priced(rng.cents(b.low, b.high), day.year());
        // The cut applies to the made-up firm name alone; the names in kBookings are all shorter
        // than 50 characters.
        ins.text(*b.vonAn ? QString::fromUtf8(b.vonAn) : FirmName(rng).left(50));
        ins.text(subject(b, day).left(50)).number(b.income ? amount : -amount).date(day);
        // Numbered by row, so the numbers that are kept have gaps between them.
        ins.text(Sometimes(rng, 30, QStringLiteral("P-%1").arg(i + 1)));
        // Account first, then type: the order differs from tblBeleg, so these calls can't be
        // copied from one function to the other.
        ins.integer(pickAccount(rng, lists)).integer(b.income ? 0 : 1);
        if (b.income)
            ins.integer(KeyOf(lists.incomeKinds, b.kind)).null();
        else
            ins.null().integer(KeyOf(lists.expenseKinds, b.kind));
        ins.run();
    }
}

} // namespace

// Accounts and kinds must be in the database beforehand, as both steps take their keys from these
// lists. The shared generator makes the planned payments depend on how many draws the vouchers
// used.
void FillCashbook(const Household& home)
{
    Rng rng(1001);
    Lists lists;
    lists.accounts = AllKeys(home.h, "tblKonten", "KontoID");
    lists.incomeKinds = KeysByName(home.h, QStringLiteral("SELECT Einnahmenart, EinnahmenartID FROM tblEinnahmenart"));
    lists.expenseKinds = KeysByName(home.h, QStringLiteral("SELECT Ausgabenart, AusgabenartID FROM tblAusgabenart"));
    Transaction vouchers(home.h);
    insertVouchers(home, rng, lists);
    vouchers.commit();
    Transaction planned(home.h);
    insertPlanned(home, rng, lists);
    planned.commit();
}
