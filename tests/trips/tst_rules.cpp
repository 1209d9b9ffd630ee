/*
 * Tests the trip rules without opening a form: duration from two dates, the sum of typed costs,
 * the trip selections and the removal of archive links. The first two are plain calculations
 * driven by data tables. The other two run against a TripFixture database and compare row counts,
 * using new lookup entries or counts taken beforehand so that rows already present do not matter.
 */
#include "tst_trips.h"

#include "TripFixture.h"

#include "modules/trips/basReise.h"

#include <QtTest>

using namespace basReise;

// The duration is a plain difference of dates and may be negative. Over the new year, 30 December
// to 2 January gives 3. One missing date is enough to give no result.
void TestTripRules::duration_data()
{
    QTest::addColumn<QDate>("arrival");
    QTest::addColumn<QDate>("departure");
    QTest::addColumn<int>("days");   // -999: not computed
    QTest::newRow("two weeks") << QDate(2004, 7, 1) << QDate(2004, 7, 15) << 14;
    QTest::newRow("same day") << QDate(2004, 7, 1) << QDate(2004, 7, 1) << 0;
    QTest::newRow("departure before arrival") << QDate(2004, 7, 4) << QDate(2004, 7, 1) << -3;
    QTest::newRow("over the new year") << QDate(2003, 12, 30) << QDate(2004, 1, 2) << 3;
    QTest::newRow("no arrival") << QDate() << QDate(2004, 7, 15) << -999;
    QTest::newRow("no departure") << QDate(2004, 7, 1) << QDate() << -999;
}

void TestTripRules::duration()
{
    QFETCH(QDate, arrival);
    QFETCH(QDate, departure);
    QFETCH(int, days);
    const std::optional<qint64> d = TripDurationDays(arrival, departure);
    if (days == -999)
        QVERIFY(!d);
    else
        QCOMPARE(d.value_or(-999), qint64(days));
}

// Amounts are whole ten-thousandths, so 0,10 + 0,20 is 1000 + 2000 = 3000 with no rounding error.
// The eight items add up to 36,5, hence 365000.
void TestTripRules::costSum_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<qint64>("raw");   // ten-thousandths
    QTest::newRow("fixed point") << QStringList{"0,10", "0,20"} << qint64(3000);
    QTest::newRow("eight items") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8,5"} << qint64(365000);
    // The point groups thousands and the comma starts the decimals: 1234,50 + 0,50 = 1235, stored
    // as 12350000.
    QTest::newRow("currency sign and grouping") << QStringList{"1.234,50 €", "0,50"} << qint64(12350000);
    // A text that is not an amount as a whole counts as nothing; "1-2" does not contribute its
    // leading 1. Only the 5 remains.
    QTest::newRow("empty and no amount add nothing") << QStringList{"", "abc", "1-2", "5"} << qint64(50000);
    QTest::newRow("negative item") << QStringList{"10", "-2,5"} << qint64(75000);
    // One such item is 9,000,000,000,000,000,000 raw, just under the limit of a signed 64-bit
    // number, so the second cannot be added. It is skipped and the sum goes on: the final 1 still
    // adds its 10000.
    QTest::newRow("overflowing item is left out")
        << QStringList{"900000000000000", "900000000000000", "1"} << qint64(9000000000000010000);
    QTest::newRow("nothing") << QStringList{} << qint64(0);
}

void TestTripRules::costSum()
{
    QFETCH(QStringList, texts);
    QFETCH(qint64, raw);
    QCOMPARE(SumTripCosts(texts).raw(), raw);
}

void TestTripRules::selections()
{
    TripFixture fx;
    const qint64 italien = fx.addLookup(QStringLiteral("tblReiseland"), QStringLiteral("Reiseland"), QStringLiteral("Italien-Test"));
    const qint64 baden = fx.addLookup(QStringLiteral("tblUrlaubsart"), QStringLiteral("Urlaubsart"), QStringLiteral("Badeurlaub-Test"));
    const qint64 flug = fx.addLookup(QStringLiteral("tblReiseArt"), QStringLiteral("Reiseart"), QStringLiteral("Flugreise-Test"));
    // The fixture may already hold trips, so the two selections without a value are checked
    // against the counts from before.
    const qint64 before = fx.value(QStringLiteral("SELECT count(*) FROM tblReiseziel")).toLongLong();
    const qint64 notBookedBefore = fx.value(QStringLiteral("SELECT count(*) FROM tblReiseziel WHERE GebuchtAm IS NULL")).toLongLong();
    // Rom is the only new trip with a booking date, so the unbooked selection must grow by two and
    // the full one by three. The doubled quote is SQL for the name O'Neil.
    fx.addTrip(QStringLiteral("Rom"), QStringLiteral("LandID, UrlaubsartID, Informationsquelle, GebuchtAm"),
               QStringLiteral("%1, %2, 'O''Neil', '2004-01-10'").arg(italien).arg(baden));
    fx.addTrip(QStringLiteral("Florenz"), QStringLiteral("LandID, ReiseartID, Informationsquelle"),
               QStringLiteral("%1, %2, 'Katalog'").arg(italien).arg(flug));
    fx.addTrip(QStringLiteral("Ohne alles"));

    struct Case {
        TripSelection selection;
        qint64 rows;
    };
    const QList<Case> cases{
        {SelectionFor(ByCountry, italien), 2},
        {SelectionFor(ByHolidayType, baden), 1},
        {SelectionFor(ByTripType, flug), 1},
        // The typed name is a bound value: its quote neither breaks nor widens the query.
        {SelectionFor(BySource, QStringLiteral("O'Neil")), 1},
        {SelectionFor(BySource, QStringLiteral("x' OR '1'='1")), 0},
        {SelectionFor(NotBooked), notBookedBefore + 2},
        {SelectionFor(AllTrips), before + 3},
    };
    for (const Case& c : cases) {
        // The selection is opened and walked to its end, so the query really runs with its bound
        // value and is not just compared as text.
        db::Recordset rs = OpenSelection(fx.db, c.selection);
        qint64 n = 0;
        for (; !rs.IsEOF(); rs.MoveNext())
            ++n;
        QVERIFY2(n == c.rows, qPrintable(c.selection.query + QStringLiteral(": %1").arg(n)));
    }
}

void TestTripRules::deletingLinksLeavesOtherTrips()
{
    TripFixture fx;
    const qint64 rom = fx.addTrip(QStringLiteral("Rom"));
    const qint64 wien = fx.addTrip(QStringLiteral("Wien"));
    // Rom appears twice to get two links per table, so removing only the first match would be
    // noticed; Wien gets one as the control.
    for (qint64 trip : {rom, rom, wien}) {
        fx.exec(QStringLiteral("INSERT INTO tblReiseBildArchiv (ReiseZielID, PfadZumBild) VALUES (%1, '/b.jpg')").arg(trip));
        fx.exec(QStringLiteral("INSERT INTO tblReiseVideoArchiv (ReiseZielID, PfadZumVideo) VALUES (%1, '/v.avi')").arg(trip));
    }
    const auto links = [&](const char* table, qint64 trip) {
        return fx.value(QStringLiteral("SELECT count(*) FROM %1 WHERE ReiseZielID = %2").arg(QLatin1String(table)).arg(trip))
            .toLongLong();
    };
    // Inside a transaction that is rolled back, the links come back: they go with the trip or not at all.
    fx.db.BeginTrans();
    // The function has to work inside the caller's transaction: a commit of its own would make the
    // links impossible to bring back with the Rollback below.
    DeleteArchiveLinks(fx.db, rom);
    QCOMPARE(links("tblReiseBildArchiv", rom), 0);
    QCOMPARE(links("tblReiseVideoArchiv", rom), 0);
    fx.db.Rollback();
    QCOMPARE(links("tblReiseBildArchiv", rom), 2);
    QCOMPARE(links("tblReiseVideoArchiv", rom), 2);

    // The same call without a surrounding transaction takes effect at once and leaves Wien's links
    // alone.
    DeleteArchiveLinks(fx.db, rom);
    QCOMPARE(links("tblReiseBildArchiv", rom), 0);
    QCOMPARE(links("tblReiseVideoArchiv", rom), 0);
    QCOMPARE(links("tblReiseBildArchiv", wien), 1);
    QCOMPARE(links("tblReiseVideoArchiv", wien), 1);
    // Only the links are removed here; deleting the trip itself is left to the caller.
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblReiseziel WHERE ReiseZielID = %1").arg(rom)).toLongLong(), 1);
}
