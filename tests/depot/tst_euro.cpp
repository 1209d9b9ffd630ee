/*
 * Tests the conversion of a whole database to euro, without its window, together with the texts of
 * the rate list. The tests fill several tables with amounts, take a snapshot, call ConvertDatabase
 * and compare every value with the snapshot. A successful run divides the currency fields and
 * leaves one row in tblEuroUmstellung, and that row makes each later run end as already converted.
 * A run refused for its factor, or stopped by a failing table, has to leave all tables as they
 * were, so that a proper run is still possible.
 */
#include "tst_depot.h"

#include "DepotFixture.h"

#include "modules/depot/basCurrencyConverter.h"
#include "platform/vb/Vb.h"

#include <QtTest>

#include <limits>

using namespace basCurrencyConverter;

namespace {

// Tables the run itself writes to: its record and the engine's counters.
bool writtenByTheRun(const QString& table)
{
    // SQLite treats table names without regard to case, so the comparison does too. Both tables
    // may differ after a run without any amount being wrong, so the value comparison leaves them
    // out.
    return table.compare(QLatin1String("tblEuroUmstellung"), Qt::CaseInsensitive) == 0
           || table.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0;
}

// Amounts in several tables, Nulls among them, and a table whose name
// needs quoting.
void fillAmounts(DepotFixture& fx)
{
    // The two securities give clear quotients at 1.95583: 195.583 becomes 100, 3.9117 becomes 2
    // after rounding to four decimals, and 0.0001 is so small that rounding brings it back to
    // 0.0001.
    fx.addSecurity(QStringLiteral("Rheintal-Energie AG"), QStringLiteral("195.583"), QStringLiteral("100"),
                   QStringLiteral("NULL"), QStringLiteral("12"));
    fx.addSecurity(QStringLiteral("O'Neil Holding AG"), QStringLiteral("0.0001"), QStringLiteral("NULL"),
                   QStringLiteral("3.9117"), QStringLiteral("12"));
    fx.exec(QStringLiteral("INSERT INTO tblDepotUnternehmen (Unternehmen, Umsatz, Bilanzvolumen, LetzteDividende) "
                           "VALUES ('Hansa-Logistik SE', 1500, NULL, 0.5)"));
    // The blanks make the statement fail unless both table and field names are quoted. Menge is no
    // currency field and shows that other numbers in a converted table stay.
    fx.exec(QStringLiteral("CREATE TABLE \"tbl Mit Leerzeichen\" (ID INTEGER PRIMARY KEY, \"Betrag Alt\" CURRENCY, "
                           "Menge DOUBLE)"));
    fx.exec(QStringLiteral("INSERT INTO \"tbl Mit Leerzeichen\" (\"Betrag Alt\", Menge) VALUES (1000, 7.5), (-3, 2)"));
}

} // namespace

void TestEuroConversion::rateListAndStatement()
{
    QCOMPARE(EuroRates().size(), 11);
    QCOMPARE(RateEntryText(EuroRates().at(1)), QStringLiteral("Deutsche Mark - 1,95583"));
    QCOMPARE(RateEntryText(EuroRates().at(8)), QStringLiteral("Österreichische Schilling - 13,7603"));
    QCOMPARE(RateFromEntry(RateEntryText(EuroRates().at(5))), QStringLiteral("1936,27"));
    // A rate below 1 with six decimals: neither the leading zero nor the last digits may get lost
    // on the way through the entry's text.
    QCOMPARE(RateFromEntry(RateEntryText(EuroRates().at(4))), QStringLiteral("0,787564"));
    // Every entry's rate, put into the factor box, reads back as the same number.
    for (const EuroRate& rate : EuroRates())
        QCOMPARE(vb::CDbl(RateFromEntry(RateEntryText(rate))), rate.rate);

    QCOMPARE(FieldType(5), QStringLiteral("dbCurrency"));
    QCOMPARE(FieldType(7), QStringLiteral("dbDouble"));
    QCOMPARE(FieldType(15), QStringLiteral("dbGUID"));
    // A type number without a name gives an empty text, not an error.
    QCOMPARE(FieldType(9), QString());
    // A blank in the table name and a digit at the start of a field name both need the quotes. The
    // factor stays a parameter, so its decimal comma or point never enters the SQL.
    QCOMPARE(ConversionStatement(QStringLiteral("tbl X"), {QStringLiteral("A"), QStringLiteral("52WHoch")}),
             QStringLiteral("UPDATE \"tbl X\" SET \"A\" = EuroQuotient(\"A\", :SelectedParameter), "
                            "\"52WHoch\" = EuroQuotient(\"52WHoch\", :SelectedParameter)"));
}

void TestEuroConversion::dividesEveryCurrencyFieldOnce()
{
    DepotFixture fx;
    fillAmounts(fx);
    const DepotFixture::Snapshot before = fx.snapshot();
    const double factor = 1.95583;
    QStringList protocol;
    const RunResult result = ConvertDatabase(fx.db, factor, QStringLiteral("Deutsche Mark"),
                                             [&](const QString& chunk) { protocol << chunk; });
    QCOMPARE(result.outcome, RunResult::Converted);
    QCOMPARE(result.message, QStringLiteral(" Währungsfelder wurden konvertiert."));
    QVERIFY(result.listedTables.contains(QStringLiteral("tblDepot")));
    QVERIFY(result.listedTables.contains(QStringLiteral("tbl Mit Leerzeichen")));
    QVERIFY(!result.listedTables.contains(QStringLiteral("MSysQueries")));
    // The protocol is a list of chunks, and contains looks for a whole element, so this chunk has
    // to match from its leading line break to its end.
    QVERIFY(protocol.contains(QStringLiteral("\r\n-------------> Waehrungsfeld: KaufPreis")));
    QCOMPARE(protocol.last(), QStringLiteral("\r\n===================================\r\nEs wurden %1 "
                                             "Währungsfelder konvertiert.").arg(result.fieldCount));

    const DepotFixture::Snapshot after = fx.snapshot();
    const db::TableDefList tables = fx.db.TableDefs();
    int currencyFields = 0;
    int divided = 0;
    for (int t = 0; t < tables.Count(); ++t) {
        const db::TableDef table = tables[t];
        if (writtenByTheRun(table.Name()))
            continue;
        // The snapshot lists rows in rowid order, so index r means the same row before and after.
        // That holds because a run only updates and never adds or removes rows in these tables.
        const QList<QVariantList>& old = before.value(table.Name());
        const QList<QVariantList>& now = after.value(table.Name());
        QCOMPARE(now.size(), old.size());
        for (int f = 0; f < table.Fields().size(); ++f) {
            const bool money = table.Fields().at(f).Type == db::dbCurrency;
            // The bool adds 0 or 1 per field, before any row is looked at, so currency fields of
            // empty tables count as well. That is how fieldCount is expected to count, too.
            currencyFields += money;
            for (int r = 0; r < old.size(); ++r) {
                const QVariant was = old.at(r).at(f);
                const QVariant is = now.at(r).at(f);
                const QString where = table.Name() + QLatin1Char('.') + table.Fields().at(f).Name;
                if (!money || !was.isValid()) {
                    QVERIFY2(is == was, qPrintable(where));
                    continue;
                }
                // The quotient is rounded the way a currency value is, to four decimals: 1000 /
                // 1.95583 is expected as 511.2919. Comparing with the unrounded quotient would
                // fail.
                QCOMPARE(is.toDouble(), vb::Currency::fromDouble(was.toDouble() / factor).toDouble());
                ++divided;
            }
        }
    }
    QCOMPARE(result.fieldCount, currencyFields);
    // Makes sure the loop compared something: fillAmounts writes two amounts for each security,
    // two for the company and two into the quoted table, which makes eight.
    QVERIFY(divided >= 8);
    // Spot checks: the quantity and the exchange factors stay, Null stays Null.
    QCOMPARE(fx.value(QStringLiteral("SELECT KaufPreis FROM tblDepot WHERE Titel = 'Rheintal-Energie AG'")).toDouble(), 100.0);
    QCOMPARE(fx.value(QStringLiteral("SELECT Anzahl FROM tblDepot WHERE Titel = 'Rheintal-Energie AG'")).toDouble(), 10.0);
    // 0.0001 / 1.95583 is about 0.000051, which rounds up to 0.0001 again, so this small price
    // looks untouched although it was divided.
    QCOMPARE(fx.value(QStringLiteral("SELECT KaufPreis FROM tblDepot WHERE Titel = 'O''Neil Holding AG'")).toDouble(), 0.0001);
    QVERIFY(!fx.value(QStringLiteral("SELECT AktuellerKurs FROM tblDepot WHERE Titel = 'O''Neil Holding AG'")).isValid());
    QCOMPARE(fx.value(QStringLiteral("SELECT \"Betrag Alt\" FROM \"tbl Mit Leerzeichen\" WHERE ID = 1")).toDouble(), 511.2919);
    QCOMPARE(fx.value(QStringLiteral("SELECT Menge FROM \"tbl Mit Leerzeichen\" WHERE ID = 1")).toDouble(), 7.5);
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblEuroUmstellung")).toInt(), 1);
    QCOMPARE(fx.value(QStringLiteral("SELECT Waehrung FROM tblEuroUmstellung")).toString(), QStringLiteral("Deutsche Mark"));
}

void TestEuroConversion::secondRunRefused()
{
    DepotFixture fx;
    fillAmounts(fx);
    QCOMPARE(ConvertDatabase(fx.db, 1.95583, QStringLiteral("Deutsche Mark")).outcome, RunResult::Converted);
    const DepotFixture::Snapshot once = fx.snapshot();
    // Another factor than before, so a run that was let through would halve every amount and show
    // in the snapshot.
    const RunResult again = ConvertDatabase(fx.db, 2.0);
    QCOMPARE(again.outcome, RunResult::AlreadyConverted);
    QVERIFY2(again.message.startsWith(QStringLiteral("Diese Datenbank wurde bereits am ")), qPrintable(again.message));
    // The message names the factor and currency of the first run, read from its record, not the
    // 2.0 of the refused call.
    QVERIFY(again.message.contains(QStringLiteral("mit dem Faktor 1,95583 (Deutsche Mark) in Euro umgerechnet.")));
    QCOMPARE(fx.snapshot(), once);
    // Also after reopening the file: the record is in the database, not in memory.
    fx.db.Close();
    // The new connection goes into the fixture's own member, because the fixture's snapshot helper
    // has to read from it afterwards.
    fx.db = db::OpenDatabase(fx.dbPath());
    QCOMPARE(ConvertDatabase(fx.db, 2.0).outcome, RunResult::AlreadyConverted);
    QCOMPARE(fx.snapshot(), once);
}

void TestEuroConversion::factorRefused_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("0") << 0.0;
    QTest::newRow("negative") << -1.95583;
    // Every comparison with NaN is false, so a test for factor <= 0 alone would let it through.
    // Infinity is positive and would turn every amount into 0.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
}

void TestEuroConversion::factorRefused()
{
    QFETCH(double, factor);
    DepotFixture fx;
    fillAmounts(fx);
    const DepotFixture::Snapshot before = fx.snapshot();
    const RunResult result = ConvertDatabase(fx.db, factor);
    QCOMPARE(result.outcome, RunResult::FactorRefused);
    QCOMPARE(result.message, RefusedFactorText());
    QCOMPARE(fx.snapshot(), before);
    // Refused runs leave no record: a proper run still works.
    QCOMPARE(ConvertDatabase(fx.db, 2.0).outcome, RunResult::Converted);
}

void TestEuroConversion::failingTableLeavesDatabaseUnchanged()
{
    DepotFixture fx;
    fillAmounts(fx);
    // A table after tblDepot in the walk that the engine refuses to change.
    fx.exec(QStringLiteral("CREATE TABLE tblZZGesperrt (ID INTEGER PRIMARY KEY, Betrag CURRENCY)"));
    // The trigger fires per updated row, so without this row the update would succeed and nothing
    // would fail.
    fx.exec(QStringLiteral("INSERT INTO tblZZGesperrt (Betrag) VALUES (10)"));
    // ABORT takes back only the failing statement. The amounts already divided in earlier tables
    // come back only if the run undoes them itself, which the snapshot comparison checks.
    fx.exec(QStringLiteral("CREATE TRIGGER trgGesperrt BEFORE UPDATE ON tblZZGesperrt "
                           "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END"));
    const DepotFixture::Snapshot before = fx.snapshot();
    fx.expectSkippedError(3146, QStringLiteral("basCurrencyConverter::ConvertDatabase"));
    const RunResult result = ConvertDatabase(fx.db, 1.95583);
    QCOMPARE(result.outcome, RunResult::TableFailed);
    QCOMPARE(result.failedTable, QStringLiteral("tblZZGesperrt"));
    QVERIFY2(result.message.contains(QStringLiteral("\"tblZZGesperrt\"")), qPrintable(result.message));
    // The German reason, never the database's own words.
    QVERIFY2(result.message.contains(QStringLiteral("ODBC-Aufruf fehlgeschlagen.")), qPrintable(result.message));
    QVERIFY(!result.message.contains(QStringLiteral("refused by trigger")));
    QVERIFY(result.message.contains(QStringLiteral("es wurde kein Betrag geändert")));
    QCOMPARE(fx.snapshot(), before);
    // A record left behind by the failed run would make the next one end as already converted, and
    // the amounts could no longer be converted.
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblEuroUmstellung")).toInt(), 0);

    // With the obstacle gone, the run converts as usual.
    fx.exec(QStringLiteral("DROP TRIGGER trgGesperrt"));
    QCOMPARE(ConvertDatabase(fx.db, 2.0).outcome, RunResult::Converted);
    QCOMPARE(fx.value(QStringLiteral("SELECT Betrag FROM tblZZGesperrt")).toDouble(), 5.0);
}
