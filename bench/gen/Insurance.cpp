// Insurers and the household's policies. The insurers also serve the
// inventory and its damage claims.

#include "Household.h"
#include "Insert.h"
#include "People.h"
#include "Sql.h"
#include "Texts.h"

namespace {

// Each name becomes one row whatever the scale, and policies pick their insurer from the resulting
// keys.
const char* const kInsurers[] = {
    "Hanseatische Versicherung a.G.", "Rheinland Assekuranz AG", "Alpenländische Leben", "Nordstern Versicherungen",
    "Bürgerliche Feuerkasse", "Westfälische Provinzial-Gesellschaft", "Süddeutsche Krankenversicherung",
    "Mittelrheinische Rechtsschutz", "Elbe-Weser Versicherungsverein", "Schwäbische Hagelkasse",
    "Fränkische Lebensversicherung", "Ostsee Kfz-Versicherung", "Hessische Brandkasse", "Pfälzer Unfallkasse",
    "Bodensee Assekuranz", "Münsterländer Versicherung", "Niederrheinische Sterbekasse", "Thüringer Hausrat AG",
    "Sächsische Gebäudeversicherung", "Ärzteversorgung Nord", "Bayerische Beamtenversicherung",
    "Allgemeine Reiseschutz AG", "O'Connell & Partner Versicherungsmakler", "Direktversicherung Löwe",
};

const char* const kTariffs[] = {"Basis", "Komfort", "Premium", "Kompakt", "Exklusiv", "Plus 2020", "Top-Schutz"};

} // namespace

void FillInsurance(const Household& home)
{
    Rng rng(1003);
    Transaction t(home.h);
    {
        // The block destroys this Insert and so writes its rows before AllKeys() reads them.
        Insert ins(home.h, "tblVersichGesellschaft", {"Gesellschaft"});
        for (const char* name : kInsurers)
            ins.text(name).run();
    }
    const QList<qint64> insurers = AllKeys(home.h, "tblVersichGesellschaft", "GeselschaftID");
    const QHash<QString, qint64> kinds =
        KeysByName(home.h, QStringLiteral("SELECT Versicherungsart, VersicherungsartID FROM tblVersichArt"));
    // Kinds are drawn from this list and not from the hash, whose iteration order can differ from
    // run to run and would change the rows.
    const QList<qint64> kindKeys = AllKeys(home.h, "tblVersichArt", "VersicherungsartID");
    const qint64 life = KeyOf(kinds, "Lebensversicherung");
    const QList<qint64> modes = AllKeys(home.h, "tblZahlungsweisen", "ZahlungsweisenID");
    const QList<qint64> risks = AllKeys(home.h, "tblStandardrisiko", "StandardrisikoID");
    // The reverse of kinds, from key to name, for the description of a policy.
    const QHash<qint64, QString> kindNames = [&] {
        QHash<qint64, QString> names;
        for (auto it = kinds.begin(); it != kinds.end(); ++it)
            names.insert(it.value(), it.key());
        return names;
    }();

    Insert ins(home.h, "tblVersicherungen",
               {"Beschreibung", "VScheinnummer", "Tarif", "Begin", "Ende", "GesellschaftID", "VersicherungsartID",
                "Notiz", "Summe", "Beitrag", "ZahlungsweiseID", "Abbuchung", "ErsteZahlung", "LetzteZahlung",
                "Versichert", "Standardrisiko1ID", "Standardrisiko2ID", "Standardrisiko3ID", "Standardrisiko4ID",
                "Standardrisiko5ID", "Standardrisiko6ID", "PfadZumBild", "PfadZurWav", "LEBENVersichertePerson",
                "LEBENAktualisierung", "LEBENBeiAblauf", "LEBENBeiTod", "LEBENRueckkaufTermin", "LEBENRueckkaufWert",
                "LEBENRueckkaufSumme", "LEBENUeberschussTermin", "LEBENUeberschussTodesfall",
                "LEBENUeberschussRueckkauf", "LEBENUeberschussAblauf"});
    const qint64 n = home.count(100);
    for (qint64 i = 0; i < n; ++i) {
        const qint64 kind = rng.any(kindKeys);
        const QDate begin = rng.date(QDate(1995, 1, 1), QDate(2026, 6, 30));
        const bool ended = rng.chance(25);
        // Drawn once, so that description, insured family and the life insurance columns name the
        // same person.
        const QString holder = PersonName(rng);
        // Cut to 50 characters, so a long kind may lose part of the holder's name.
        ins.text(QStringLiteral("%1 %2").arg(kindNames.value(kind), holder).left(50));
        // A letter, six digits and the year the policy begins, such as "K-483920/2014".
        ins.text(QStringLiteral("%1-%2/%3").arg(QChar(QLatin1Char('A' + rng.range(0, 25)))).arg(rng.range(100000, 999999)).arg(begin.year()));
        ins.text(Sometimes(rng, 80, QString::fromUtf8(rng.pick(kTariffs))));
        ins.date(begin).date(ended ? begin.addYears(rng.range(1, 12)) : QDate());
        ins.integer(rng.any(insurers)).integer(kind);
        ins.text(MaybeRemark(rng, 30));
        ins.number(rng.chance(30) ? rng.cents(1e6, 1e7) : rng.cents(5000, 150000)).number(rng.cents(4.5, 420));
        ins.integer(rng.any(modes)).yesNo(rng.chance(80));
        // A policy with an end date runs for at least one year, so a last payment one year after
        // the start never lies behind its end.
        ins.date(begin).date(ended ? begin.addYears(1) : QDate(2026, rng.range(1, 12), 1));
        ins.text(Sometimes(rng, 60, QStringLiteral("%1 und Familie").arg(holder)));
        // The first riskCount columns are filled and the rest are Null, six in all. Each risk is
        // drawn independently, so one can appear twice.
        const int riskCount = rng.range(0, 6);
        for (int r = 0; r < 6; ++r) {
            if (r < riskCount)
                ins.integer(rng.any(risks));
            else
                ins.null();
        }
        ins.text(Sometimes(rng, 5, FilePath(rng, "Dokumente/Versicherungen", "pdf")));
        ins.null();
        // Both branches must give exactly eleven values, the LEBEN columns in their order. For
        // other kinds the person and the dates are Null and the amounts 0.
        if (kind == life) {
            ins.text(holder).date(rng.date(QDate(2020, 1, 1), QDate(2026, 6, 30)));
            ins.number(rng.cents(10000, 150000)).number(rng.cents(20000, 300000));
            ins.date(rng.date(QDate(2024, 1, 1), QDate(2026, 12, 31))).number(rng.cents(1000, 60000)).number(rng.cents(1000, 80000));
            ins.date(rng.date(QDate(2024, 1, 1), QDate(2026, 12, 31)));
            ins.number(rng.cents(100, 9000)).number(rng.cents(100, 9000)).number(rng.cents(100, 9000));
        } else {
            ins.null().null().number(0).number(0).null().number(0).number(0).null().number(0).number(0).number(0);
        }
        ins.run();
    }
    // ins lives until the end of the function, so without this its pending rows would be written
    // only after the commit. With 34 columns a batch holds 29 rows: of 100 policies 87 are written
    // by run() and 13 here.
    ins.flush();
    t.commit();
}
