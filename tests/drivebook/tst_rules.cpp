/*
 * Checks the drive book's rules directly against a fixture database: the defaults of a new
 * receipt, the vehicle type found for a plate, the cost sums of a drive and the booking of a
 * receipt as a voucher. Each test builds its own fixture, calls one function and then reads the
 * tables back, so both the return value and what was stored are covered. Booking also opens
 * dialogs, whose answers are registered before the call.
 */
#include "tst_drivebook.h"

#include "DriveFixture.h"

#include "modules/drivebook/basDriveBook.h"

#include "travel/basTravelCost.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

void TestDriveRules::newReceiptIsAVehicleExpenseOfToday()
{
    DriveFixture fx;
    const qint64 drive = fx.addDrive(QStringLiteral("Hamburg"), QStringLiteral("2024-05-03"));
    const qint64 swiss = fx.country(QStringLiteral("Schweiz"));
    // The date passed in differs from the date of the drive, so the result shows which of the two
    // is stored.
    const std::optional<qint64> key =
        basDriveBook::DriveBookNewCost(fx.db, drive, qint32(swiss), QDate(2024, 6, 1));
    QVERIFY(key.has_value());
    // Joining with || gives NULL as soon as one column is NULL, so this one comparison also proves
    // that each of these columns was filled. A set flag is stored as -1, an unset one as 0.
    QCOMPARE(fx.value(QStringLiteral("SELECT FahrtID || '|' || LandIDWaehrung || '|' || KfzAusgabe || '|' || "
                                     "date(Datum) || '|' || Betrag || '|' || Absetzbar || '|' || Gebucht "
                                     "FROM tblDriveBookKosten WHERE KostenID = %1").arg(*key))
                 .toString(),
             QStringLiteral("%1|%2|-1|2024-06-01|0|0|0").arg(drive).arg(swiss));
}

// Upper and lower case are treated alike, and a plate that is not found gives an empty text
// instead of an error. In the last row an unescaped quote would make the condition true for the
// registered vehicle and return Kombi.
void TestDriveRules::vehicleTypeOfPlate_data()
{
    QTest::addColumn<QString>("plate");
    QTest::addColumn<QString>("type");
    QTest::newRow("registered") << "HH-AB 1" << "Kombi";
    QTest::newRow("other case") << "hh-ab 1" << "Kombi";
    QTest::newRow("placeholder") << "?" << "";
    QTest::newRow("unknown plate") << "B-XY 2" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("quote in plate") << "HH-AB 1' OR '1'='1" << "";
}

void TestDriveRules::vehicleTypeOfPlate()
{
    QFETCH(QString, plate);
    QFETCH(QString, type);
    DriveFixture fx;
    fx.exec(QStringLiteral("INSERT INTO tblDriveBookKfz (KfzZeichen, KfzTyp) VALUES ('HH-AB 1', 'Kombi')"));
    QCOMPARE(basDriveBook::VehicleTypeOf(fx.db, plate), type);
}

void TestDriveRules::totalsOfADrive()
{
    DriveFixture fx;
    const qint64 drive = fx.addDrive(QStringLiteral("Basel"), QStringLiteral("2024-05-03"));
    const qint64 other = fx.addDrive(QStringLiteral("Bern"), QStringLiteral("2024-06-03"));
    fx.addReceipt(drive, QStringLiteral("12.5"), true);
    fx.addReceipt(drive, QStringLiteral("7.25"), true);
    fx.addReceipt(drive, QStringLiteral("30"), false);
    fx.addReceipt(other, QStringLiteral("99"), true);
    // Stale sums of an earlier run are replaced.
    fx.exec(QStringLiteral("UPDATE tblDriveBook SET tempKosten = 1000, tempKostenAbsetzbar = 1000"));

    const basTravelCost::TripTotals totals = basDriveBook::CalculateCosts(fx.db, drive);
    // 12.5 + 7.25 = 19.75 is deductible, and with the 30 that is not the total is 49.75. The 99
    // belongs to the other drive and must not appear.
    QCOMPARE(totals.all, vb::CCur(QStringLiteral("49,75")));
    QCOMPARE(totals.deductible, vb::CCur(QStringLiteral("19,75")));
    QCOMPARE(totals.notDeductible, vb::CCur(QStringLiteral("30")));
    QCOMPARE(fx.value(QStringLiteral("SELECT tempKosten FROM tblDriveBook WHERE FahrtID = %1").arg(drive)).toDouble(),
             49.75);
    // The other drive keeps its stale 1000, which shows that the update touches just the drive
    // asked for.
    QCOMPARE(fx.value(QStringLiteral("SELECT tempKosten FROM tblDriveBook WHERE FahrtID = %1").arg(other)).toDouble(),
             1000.0);
    QCOMPARE(basDriveBook::TotalsMessageText(totals),
             QStringLiteral("Summe der erfassten Kosten\r\n\r\nGesamtkosten            49,75 \r\n"
                            "Absetzbar                   19,75 \r\nNicht absetzbar          30,00 \r\n"));

    // A drive without receipts has sums of 0.
    const basTravelCost::TripTotals none = basDriveBook::CalculateCosts(fx.db, other + 1);
    // A default Currency is zero, and the id used here is neither of the two drives added above.
    QCOMPARE(none.all, vb::Currency());
}

void TestDriveRules::bookingIntoTheCashBook()
{
    DriveFixture fx;
    const qint64 drive = fx.addDrive(QStringLiteral("Basel"), QStringLiteral("2024-05-03"));
    const qint64 receipt = fx.addReceipt(drive, QStringLiteral("45.5"), true, QStringLiteral("Tankstelle"));
    fx.exec(QStringLiteral("UPDATE tblDriveBookKosten SET KontoID = 1, AusgabenartID = 1 WHERE KostenID = %1").arg(receipt));
    // Both helpers query again on each call, so they show the state after the latest booking
    // attempt.
    const auto booked = [&] {
        return fx.value(QStringLiteral("SELECT Gebucht FROM tblDriveBookKosten WHERE KostenID = %1").arg(receipt)).toInt();
    };
    const auto vouchers = [&] { return fx.value(QStringLiteral("SELECT count(*) FROM tblBeleg")).toInt(); };
    const int before = vouchers();

    // Closed without booking: nothing is written, the receipt stays unbooked.
    fx.dialogs().handleForm(QStringLiteral("frmFreeBeleg"), [&](QWidget& dialog) {
        QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn"))->text(), QStringLiteral("Tankstelle"));
        dialog.close();
    });
    // False means not booked. verifyDone then makes sure the form really was opened, as otherwise
    // the unchanged counts would prove nothing.
    QVERIFY(!basTravelCost::BookReceipt(fx.db, QStringLiteral("qryDriveBookCosts"), receipt, nullptr));
    fx.dialogs().verifyDone();
    QCOMPARE(booked(), 0);
    QCOMPARE(vouchers(), before);

    fx.dialogs().handleForm(QStringLiteral("frmFreeBeleg"), [&](QWidget& dialog) {
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdBuchen")));
    });
    QVERIFY(basTravelCost::BookReceipt(fx.db, QStringLiteral("qryDriveBookCosts"), receipt, nullptr));
    fx.dialogs().verifyDone();
    QVERIFY(booked() != 0);
    QCOMPARE(vouchers(), before + 1);
    // The newest voucher has the highest rowid. A receipt of 45.5 is money spent, so it is booked
    // as -45.50; printf fixes the two decimals for the comparison.
    QCOMPARE(fx.value(QStringLiteral("SELECT VonAn || '/' || printf('%.2f', Betrag) FROM tblBeleg ORDER BY rowid DESC "
                                     "LIMIT 1")).toString(),
             QStringLiteral("Tankstelle/-45.50"));

    // Booked once, it is booked again only after the question; No books nothing.
    fx.dialogs().answerMsgBox(Msg::No);
    QVERIFY(!basTravelCost::BookReceipt(fx.db, QStringLiteral("qryDriveBookCosts"), receipt, nullptr));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().shown().last().text, basTravelCost::BookAgainText());
    // Still one voucher more than at the start, so the refused second booking added none.
    QCOMPARE(vouchers(), before + 1);
}
