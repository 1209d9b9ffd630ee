/*
 * Builds the database that the benchmark reads: schema and saved query first, then accounts, then
 * vouchers. The schema goes through the db layer, while the rows are inserted with prepared
 * statements on the same connection's SQLite handle, inside one transaction opened by the db
 * layer. Accounts are inserted into an empty table, so their keys run from 1 in array order, and
 * the vouchers compute their account numbers from that. The SELECT texts at the end give the
 * measurements the full overview and two key-only forms in the same order.
 */
#include "SampleDatabase.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QElapsedTimer>
#include <QStringList>

#include <sqlite3.h>

#include <random>
#include <stdexcept>

namespace {

const char* const kAccounts[] = {
    "Girokonto Sparkasse", "Haushaltskasse", "Sparbuch", "Kreditkarte", "Tagesgeld",
    "Bausparvertrag", "Depot-Verrechnungskonto", "Urlaubskasse", "Geschäftskonto", "Kfz-Rücklage",
    "Gebührenkonto", "Mietkaution", "Förderkonto Bildung", "Lebensversicherung", "Nebenkosten Wohnung",
    "Bürgschaft Eltern", "Darlehen Küche", "Taschengeld Kinder", "Rücklage Reparaturen", "Spendenkonto",
};

const char* const kTexts[] = {
    "Einkauf Bäckerei Müller", "Stromabschlag Stadtwerke", "Überweisung Miete", "Tankstelle Kraftstoff",
    "Apotheke Zuzahlung", "Gebühren Kontoführung", "Rundfunkbeitrag Quartal", "Kfz-Versicherung Prämie",
    "Wochenmarkt Gemüse", "Buchhandlung Sachbücher", "Friseur Schäfer", "Möbelhaus Regal",
    "Zahnärztin Rechnung", "Gärtnerei Pflanzen", "Schuhgeschäft Größe 42", "Getränkemarkt Leergut",
    "Hausratversicherung", "Müllgebühren Gemeinde", "Fahrkarte Nahverkehr", "Geschenk Großmutter",
};

const char* const kMonths[] = {"Januar", "Februar", "März", "April", "Mai", "Juni",
                               "Juli", "August", "September", "Oktober", "November", "Dezember"};

const char* const kNotes[] = {
    "Beleg liegt im Ordner „Haushalt“, Fach Ä–F; Rückfrage beim Händler wegen Gewährleistung offen.",
    "Teilbetrag bar bezahlt, Rest per Überweisung; Quittung fehlt noch, bitte nachreichen.",
    "Ermäßigung für Schüler berücksichtigt. Nächste Fälligkeit im übernächsten Monat prüfen.",
};

// Throws with the connection's latest message, so it has to run directly after the call it checks.
// A finished insert returns SQLITE_DONE rather than SQLITE_OK, hence the third parameter.
void check(int rc, sqlite3* h, int expected = SQLITE_OK)
{
    if (rc != expected)
        throw std::runtime_error(sqlite3_errmsg(h));
}

void createSchema(const db::Database& database)
{
    const char* const schema[] = {
        "CREATE TABLE tblKonten (KontoID INTEGER PRIMARY KEY AUTOINCREMENT, Konto TEXT(50))",
        "CREATE TABLE tblBeleg (BelegID INTEGER PRIMARY KEY AUTOINCREMENT, KontoID INTEGER, Belegdatum DATE TEXT, "
        "Betrag CURRENCY, Text TEXT(100), Notizen MEMO TEXT, BelegTyp INTEGER)",
        "CREATE INDEX idxBelegBelegdatum ON tblBeleg (Belegdatum)",
        "CREATE INDEX idxBelegKontoID ON tblBeleg (KontoID)",
    };
    for (const char* sql : schema)
        database.Execute(QString::fromUtf8(sql));
    db::QueryDef overview = database.CreateQueryDef(kOverviewQuery, OverviewSql() + QLatin1Char(';'));
    overview.setMainTable(QStringLiteral("tblBeleg"));
}

void insertAccounts(sqlite3* h)
{
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(h, "INSERT INTO tblKonten (Konto) VALUES (?1)", -1, &st, nullptr), h);
    for (const char* name : kAccounts) {
        // SQLite keeps only the pointer here, which is enough because the names are literals that
        // live as long as the program.
        sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
        check(sqlite3_step(st), h, SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// Vouchers are entered roughly in date order, some of them weeks late.
void insertVouchers(sqlite3* h, qint64 count)
{
    // The fixed seed makes repeated runs with the same standard library and count write the same
    // rows, so their figures can be compared.
    std::mt19937 rng(20261212);
    std::uniform_int_distribution<int> late(-45, 10);
    // One draw per voucher decides its text, account, amount, note and type through different
    // remainders.
    std::uniform_int_distribution<int> pick(0, 1999);
    const QDate start(2001, 1, 1);
    const qint64 spanDays = start.daysTo(QDate(2026, 12, 1));
    const int accountCount = int(std::size(kAccounts));

    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(h,
                             "INSERT INTO tblBeleg (KontoID, Belegdatum, Betrag, Text, Notizen, BelegTyp) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                             -1, &st, nullptr),
          h);
    for (qint64 i = 0; i < count; ++i) {
        const int r = pick(rng);
        // The first part spreads the vouchers evenly over the span, and the draw then shifts each
        // by -45 to +10 days. With 200,000 vouchers, number 100,000 starts from day 4732 of 9465.
        // Neighbouring keys can therefore be out of date order, so key order cannot stand in for
        // the overview's sort. A count of zero never gets here, so the division is sound.
        const QDate date = start.addDays(i * spanDays / count + late(rng));
        const QByteArray iso = date.toString(Qt::ISODate).toUtf8();
        const QByteArray text = QByteArray(kTexts[r % std::size(kTexts)]) + ' ' + kMonths[date.month() - 1] + ' '
            + QByteArray::number(date.year());
        // This holds for 20 of the 2000 possible draws, about one voucher in a hundred; the
        // overview's LEFT JOIN keeps such rows with an empty account name. Otherwise the key falls
        // within 1 to 20: a draw of 3 at i = 5 gives 1 + 26 % 20 = 7.
        if (r % 100 == 0)
            sqlite3_bind_null(st, 1);   // a voucher without an account
        else
            sqlite3_bind_int(st, 1, 1 + (r * 7 + int(i)) % accountCount);
        // SQLite must take its own copy, because bindings outlast sqlite3_reset while this byte
        // array ends with the loop pass.
        sqlite3_bind_text(st, 2, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        // Gives amounts from -400.00 to 2099.99 in whole cents; a draw of 10 at i = 0 gives 791.90
        // - 400 = 391.90.
        sqlite3_bind_double(st, 3, double((r * 7919 + i * 31) % 250000) / 100.0 - 400.0);
        sqlite3_bind_text(st, 4, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        // About one voucher in five gets a note. The others need the explicit Null, since
        // sqlite3_reset keeps bindings and the previous note would be written again.
        if (r % 5 == 0)
            sqlite3_bind_text(st, 5, kNotes[r % std::size(kNotes)], -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(st, 5);
        sqlite3_bind_int(st, 6, 1 + r % 4);
        check(sqlite3_step(st), h, SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

} // namespace

QString OverviewSql()
{
    return QStringLiteral(
        "SELECT tblBeleg.BelegID AS BelegID, tblBeleg.Belegdatum AS Belegdatum, tblBeleg.Betrag AS Betrag, "
        "tblBeleg.Text AS Text, tblKonten.Konto AS Konto, tblBeleg.KontoID AS KontoID "
        "FROM tblBeleg LEFT JOIN tblKonten ON tblBeleg.KontoID = tblKonten.KontoID "
        "ORDER BY tblBeleg.Belegdatum");
}

QString OverviewKeysSql()
{
    return QStringLiteral("SELECT tblBeleg.BelegID FROM tblBeleg ORDER BY tblBeleg.Belegdatum");
}

QString OverviewKeysJoinedSql()
{
    return QStringLiteral("SELECT tblBeleg.BelegID FROM tblBeleg LEFT JOIN tblKonten ON "
                          "tblBeleg.KontoID = tblKonten.KontoID ORDER BY tblBeleg.Belegdatum");
}

SampleInfo CreateSampleDatabase(const QString& path, qint64 vouchers)
{
    QElapsedTimer timer;
    timer.start();
    db::Database database = db::CreateDatabase(path);
    createSchema(database);
    sqlite3* h = database.handle();
    // Without a surrounding transaction SQLite would commit after each insert, which is far slower
    // for this many rows.
    database.BeginTrans();
    insertAccounts(h);
    insertVouchers(h, vouchers);
    database.CommitTrans();
    // Leave everything in the main file so the first reader pays no log replay.
    check(sqlite3_wal_checkpoint_v2(h, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr), h);
    database.Close();

    SampleInfo info;
    info.vouchers = vouchers;
    info.accounts = int(std::size(kAccounts));
    // Keys in the new table start at 1 and rise by one per insert, so the last key equals the
    // count.
    info.lastKey = vouchers;
    info.seconds = double(timer.elapsed()) / 1000.0;
    return info;
}
