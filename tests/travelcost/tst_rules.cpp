/*
 * Tests the travel cost rules in two ways. Table-driven cases feed single values to the period
 * check, the currency conversion, the number reader and the amount box. The other cases build a
 * TravelFixture, arrange its tables with SQL, call the rule on fx.db and read structs or rows
 * back. Where a message box is expected, its answer is queued before the call that raises it, and
 * the shown texts are compared afterwards. Amounts are compared as text with a decimal comma, so
 * the rounding to two places is tested as well.
 */
#include "tst_travelcost.h"

#include "TravelFixture.h"

#include "travel/basTravelCost.h"
#include "platform/ui/Msg.h"
#include "services/records/AmountInput.h"
#include "services/settings/basConstants.h"

#include <QLineEdit>
#include <QtTest>

using namespace basTravelCost;

// Both ends of the period count as inside: 1 and 31 March hold, 29 February and 1 April do not.
// The box must be on as well, and an empty one counts as off. It is given as true, as -1 or as
// text, since a stored flag may arrive in each of these forms.
void TestTravelRules::alternativePeriod_data()
{
    QTest::addColumn<QVariant>("check");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("end");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("holds");

    const QVariant march1(QDate(2024, 3, 1));
    const QVariant march31(QDate(2024, 3, 31));
    QTest::newRow("first day") << QVariant(true) << march1 << march31 << QDate(2024, 3, 1) << true;
    QTest::newRow("last day") << QVariant(true) << march1 << march31 << QDate(2024, 3, 31) << true;
    QTest::newRow("middle") << QVariant(-1) << march1 << march31 << QDate(2024, 3, 15) << true;
    QTest::newRow("day before") << QVariant(true) << march1 << march31 << QDate(2024, 2, 29) << false;
    QTest::newRow("day after") << QVariant(true) << march1 << march31 << QDate(2024, 4, 1) << false;
    QTest::newRow("box off") << QVariant(false) << march1 << march31 << QDate(2024, 3, 15) << false;
    QTest::newRow("box empty") << QVariant() << march1 << march31 << QDate(2024, 3, 15) << false;
    QTest::newRow("empty end") << QVariant(true) << march1 << QVariant() << QDate(2024, 3, 15) << false;
    // The two empty ends differ: without a start even a day in 1950 holds, while without an end 15
    // March 2024 does not.
    QTest::newRow("empty start") << QVariant(true) << QVariant() << march31 << QDate(1950, 1, 1) << true;
    // The day is compared as its midnight. 1 March 00:00 lies before a start of 1 March 09:30, so
    // the first day drops out, while in the next row 31 March 00:00 is still before an end of
    // 18:00.
    QTest::newRow("start with a time") << QVariant(true) << QVariant(QDateTime(QDate(2024, 3, 1), QTime(9, 30)))
                                       << march31 << QDate(2024, 3, 1) << false;
    QTest::newRow("end with a time") << QVariant(true) << march1
                                     << QVariant(QDateTime(QDate(2024, 3, 31), QTime(18, 0))) << QDate(2024, 3, 31)
                                     << true;
    QTest::newRow("stored as text") << QVariant(QStringLiteral("-1")) << QVariant(QStringLiteral("2024-03-01"))
                                    << QVariant(QStringLiteral("2024-03-31")) << QDate(2024, 3, 31) << true;
}

void TestTravelRules::alternativePeriod()
{
    QFETCH(QVariant, check);
    QFETCH(QVariant, start);
    QFETCH(QVariant, end);
    QFETCH(QDate, today);
    QFETCH(bool, holds);
    QCOMPARE(AlternativePeriodHolds(check, start, end, today), holds);
}

// The alternative country replaces the home country only inside its period, so the same settings
// row gives the USA on 31 March and Germany on 1 April. The home currency and its factor stay Euro
// and 1.0 while the alternative applies.
void TestTravelRules::settingsPickTheCurrentCountry()
{
    TravelFixture fx;
    const qint64 germany = fx.country(QStringLiteral("Deutschland"));
    const qint64 usa = fx.country(QStringLiteral("USA"));
    // There is no WHERE, so each row of the settings table gets the period. The check is stored as
    // -1, the database's form of true.
    fx.exec(QStringLiteral("UPDATE tblTravelCostUserData SET AlternativLandCheck = -1, AlternativLandID = %1, "
                           "AlternativLandDatumBeginn = '2024-03-01', AlternativLandDatumEnde = '2024-03-31'")
                .arg(usa));
    CurrencySettings inPeriod;
    GetUserCurrencySettings(fx.db, inPeriod, QDate(2024, 3, 31));
    QCOMPARE(inPeriod.currencyCountryID, qint32(usa));
    QCOMPARE(inPeriod.homeCurrency, QStringLiteral("Euro"));
    QCOMPARE(inPeriod.homeFactor, 1.0);

    CurrencySettings after;
    GetUserCurrencySettings(fx.db, after, QDate(2024, 4, 1));
    QCOMPARE(after.currencyCountryID, qint32(germany));
    // This has to stand before the currency is blanked below, because it proves that complete
    // settings raise no hint.
    QVERIFY(fx.dialogs().shown().isEmpty());

    // A home country whose currency is only blanks brings the hint; the values go on.
    fx.exec(QStringLiteral("UPDATE tblLaender SET Waehrung = '  ' WHERE LandID = %1").arg(germany));
    // The box comes up inside the call, so its answer must be waiting beforehand.
    fx.dialogs().answerMsgBox(Msg::OK);
    GetUserCurrencySettings(fx.db, after, QDate(2024, 4, 1));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().texts(), QStringList{SettingsHintText()});
    QCOMPARE(after.currencyCountryID, qint32(germany));
}

// A missing settings row is added for user 1 and the hint is shown. The new row has no values yet,
// and the caller's struct must come back unchanged instead of being filled with defaults.
void TestTravelRules::missingSettingsRowIsCreatedWithHint()
{
    TravelFixture fx;
    fx.exec(QStringLiteral("DELETE FROM tblTravelCostUserData"));
    fx.dialogs().answerMsgBox(Msg::OK);
    CurrencySettings settings;
    // 7 is a marker: had the call written a country or cleared the field, the compare below would
    // not find it again.
    settings.currencyCountryID = 7;
    GetUserCurrencySettings(fx.db, settings, QDate(2024, 3, 1));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().texts(), QStringList{SettingsHintText()});
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblTravelCostUserData WHERE UserID = 1")).toInt(), 1);
    // Empty fields leave the values as they were.
    QCOMPARE(settings.currencyCountryID, 7);
    QCOMPARE(settings.homeFactor, 0.0);
    QVERIFY(settings.homeCurrency.isEmpty());
}

// The home amount is amount * homeFactor / currencyFactor, rounded to two places, and the way back
// swaps the factors. For 100 at 1.95583 against 1.0 this gives 51.129, so 51,13; back, 51.13 *
// 1.95583 = 100.0016, so 100,00.
void TestTravelRules::conversion_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("currencyFactor");
    QTest::addColumn<double>("homeFactor");
    QTest::addColumn<QString>("home");     // empty: refused
    QTest::addColumn<QString>("back");     // the home amount converted back

    QTest::newRow("factor 1") << "12,50" << 1.0 << 1.0 << "12,50" << "12,50";
    QTest::newRow("mark to euro") << "100" << 1.95583 << 1.0 << "51,13" << "100,00";
    QTest::newRow("euro to mark") << "51,13" << 1.0 << 1.95583 << "100,00" << "51,13";
    QTest::newRow("factor 2") << "25" << 2.0 << 1.0 << "12,50" << "25,00";
    QTest::newRow("large amount") << "123456789,99" << 1.95583 << 1.0 << "63122454,40" << "123456789,99";
    // Shows that the way back starts from the rounded amount: -10 / 1.95583 = -5.1129 becomes
    // -5,11, and -5.11 * 1.95583 = -9.9943 becomes -9,99. A round trip may therefore lose a cent.
    QTest::newRow("negative") << "-10" << 1.95583 << 1.0 << "-5,11" << "-9,99";
    // A factor of 0 is refused in either place, also where it would only multiply and give 0.
    QTest::newRow("currency factor 0") << "100" << 0.0 << 1.0 << "" << "";
    QTest::newRow("home factor 0") << "100" << 1.95583 << 0.0 << "" << "";
}

void TestTravelRules::conversion()
{
    QFETCH(QString, amount);
    QFETCH(double, currencyFactor);
    QFETCH(double, homeFactor);
    QFETCH(QString, home);
    QFETCH(QString, back);
    const std::optional<vb::Currency> h = ToHome(vb::CCur(amount), currencyFactor, homeFactor);
    QCOMPARE(h ? AmountText(*h) : QString(), home);
    // An empty optional must not be dereferenced, so refused rows end here, once the way back has
    // refused the same factors too.
    if (!h) {
        QVERIFY(!FromHome(vb::CCur(amount), currencyFactor, homeFactor));
        return;
    }
    const std::optional<vb::Currency> b = FromHome(*h, currencyFactor, homeFactor);
    QVERIFY(b);
    QCOMPARE(AmountText(*b), back);
}

// A decimal comma in text is read like a point. Empty, null and non-numeric values give nothing
// rather than 0, so a caller can tell a missing factor from a real zero.
void TestTravelRules::readNumber_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("number");   // empty: nothing

    QTest::newRow("double") << QVariant(1.95583) << "1.95583";
    QTest::newRow("german text") << QVariant(QStringLiteral("1,95583")) << "1.95583";
    QTest::newRow("integer") << QVariant(2) << "2";
    QTest::newRow("empty") << QVariant(QString()) << "";
    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << "";
}

void TestTravelRules::readNumber()
{
    QFETCH(QVariant, value);
    QFETCH(QString, number);
    const std::optional<double> n = ReadNumber(value);
    // Ten significant digits print 1.95583 without binary noise and 2.0 as 2. A wrongly returned
    // zero would print as 0 and so differ from the empty string.
    QCOMPARE(n ? QString::number(*n, 'g', 10) : QString(), number);
}

// Accepted input is rewritten with two decimals, so 3,456 becomes 3,46. Refused input is replaced
// by 7,25, the previous text that the test hands in.
void TestTravelRules::amountCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");

    // Empty input is accepted as zero, but shows a bare 0 instead of 0,00.
    QTest::newRow("empty") << "" << "0" << false;
    QTest::newRow("whole") << "12" << "12,00" << false;
    QTest::newRow("decimal comma") << "12,5" << "12,50" << false;
    QTest::newRow("rounded") << "3,456" << "3,46" << false;
    QTest::newRow("negative") << "-4" << "-4,00" << false;
    QTest::newRow("slash") << "1/2" << "7,25" << true;
    QTest::newRow("letters") << "zwölf" << "7,25" << true;
}

// The check is driven on a real box: the shared previous text is not used
// when the caller hands its own.
void TestTravelRules::amountCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    TravelFixture fx;
    // If the check fell back on this shared text, refused rows would show it in place of 7,25.
    amountinput::textOnEntry = QStringLiteral("shared");
    QLineEdit box;
    box.setText(typed);
    if (refused)
        fx.dialogs().answerMsgBox(Msg::OK);
    QCOMPARE(CheckAndRefuseCurrencyTC(&box, QStringLiteral("7,25")), !refused);
    QCOMPARE(box.text(), shown);
    fx.dialogs().verifyDone();
    // The message quotes what was typed, although the box already holds the restored text by then.
    if (refused)
        QCOMPARE(fx.dialogs().texts(), QStringList{QStringLiteral("Ungültigen Währungswert eingegeben: ") + typed
                                                   + QStringLiteral("\rGeben Sie hier einen Betrag ein, z.B. 12,50.")});
}

// Each call adds a row of its own, even for the same trip and country. The receipt starts with
// amount 0, the given country and the trip's departure date, or today's date when the trip has
// none.
void TestTravelRules::newReceiptTakesDepartureAndCountry()
{
    TravelFixture fx;
    const qint64 trip = fx.addTrip(QStringLiteral("Messe Hannover"), QStringLiteral("2024-05-03"),
                                   QStringLiteral("2024-05-05"));
    const qint64 usa = fx.country(QStringLiteral("USA"));
    const std::optional<qint64> first = TravelCostNewCost(fx.db, trip, qint32(usa));
    const std::optional<qint64> second = TravelCostNewCost(fx.db, trip, qint32(usa));
    // Both optionals are tested first, as the && stops before an empty one is dereferenced.
    QVERIFY(first && second && *first != *second);
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblTravelCostKosten WHERE ReiseID = %1 AND "
                                     "date(Datum) = '2024-05-03' AND LandIDWaehrung = %2 AND Betrag = 0")
                          .arg(trip)
                          .arg(usa))
                 .toInt(),
             2);
    const qint64 undated = fx.addTrip(QStringLiteral("Ohne Datum"), QString(), QString());
    const std::optional<qint64> third = TravelCostNewCost(fx.db, undated, qint32(usa));
    QVERIFY(third);
    QCOMPARE(fx.value(QStringLiteral("SELECT date(Datum) FROM tblTravelCostKosten WHERE KostenID = %1").arg(*third))
                 .toString(),
             QDate::currentDate().toString(Qt::ISODate));
}

void TestTravelRules::totalsOfATrip()
{
    TravelFixture fx;
    // tempKosten starts at 999, so the 110.85 read back later must have been written by
    // CalculateCosts.
    const qint64 trip = fx.addTrip(QStringLiteral("Messe"), QStringLiteral("2024-05-03"), QStringLiteral("2024-05-05"),
                                   true, QStringLiteral("tempKosten"), QStringLiteral("999"));
    const qint64 other = fx.addTrip(QStringLiteral("Andere"), QStringLiteral("2024-06-03"), QString());
    // The flag marks a receipt as deductible. The sums are 100 for true and 10.5 + 0.35 = 10.85
    // for false, together 110.85; the 7 of the other trip must not slip in.
    fx.addReceipt(trip, QStringLiteral("100"), true);
    fx.addReceipt(trip, QStringLiteral("10.5"), false);
    fx.addReceipt(trip, QStringLiteral("0.35"), false);
    fx.addReceipt(other, QStringLiteral("7"), true);

    const TripTotals totals = CalculateCosts(fx.db, trip);
    QCOMPARE(AmountText(totals.all), QStringLiteral("110,85"));
    QCOMPARE(AmountText(totals.deductible), QStringLiteral("100,00"));
    QCOMPARE(AmountText(totals.notDeductible), QStringLiteral("10,85"));
    QCOMPARE(fx.value(QStringLiteral("SELECT tempKosten FROM tblTravelCostReisen WHERE ReiseID = %1").arg(trip)).toDouble(),
             110.85);
    QCOMPARE(TotalsMessageText(totals),
             QStringLiteral("Summe der erfassten Reisekosten\r\n\r\n"
                            "Gesamtkosten            110,85 \r\n"
                            "Absetzbar                   100,00 \r\n"
                            "Nicht absetzbar          10,85 \r\n"));

    // A trip without receipts sums to 0 in every line.
    const qint64 empty = fx.addTrip(QStringLiteral("Leer"), QString(), QString());
    const TripTotals none = CalculateCosts(fx.db, empty);
    QCOMPARE(TotalsMessageText(none), QStringLiteral("Summe der erfassten Reisekosten\r\n\r\n"
                                                     "Gesamtkosten            0,00 \r\n"
                                                     "Absetzbar                   0,00 \r\n"
                                                     "Nicht absetzbar          0,00 \r\n"));
    // The other trip's sums are left alone.
    QVERIFY(fx.value(QStringLiteral("SELECT tempKosten FROM tblTravelCostReisen WHERE ReiseID = %1").arg(other)).isNull());
}
