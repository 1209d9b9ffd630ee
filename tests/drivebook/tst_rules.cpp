#include "tst_drivebook.h"

#include "DriveFixture.h"

#include "modules/drivebook/basDriveBook.h"

#include <QtTest>

void TestDriveRules::newReceiptIsAVehicleExpenseOfToday()
{
    DriveFixture fx;
    const qint64 drive = fx.addDrive(QStringLiteral("Hamburg"), QStringLiteral("2024-05-03"));
    const qint64 swiss = fx.country(QStringLiteral("Schweiz"));
    const std::optional<qint64> key =
        basDriveBook::DriveBookNewCost(fx.db, drive, qint32(swiss), QDate(2024, 6, 1));
    QVERIFY(key.has_value());
    QCOMPARE(fx.value(QStringLiteral("SELECT FahrtID || '|' || LandIDWaehrung || '|' || KfzAusgabe || '|' || "
                                     "date(Datum) || '|' || Betrag || '|' || Absetzbar || '|' || Gebucht "
                                     "FROM tblDriveBookKosten WHERE KostenID = %1").arg(*key))
                 .toString(),
             QStringLiteral("%1|%2|-1|2024-06-01|0|0|0").arg(drive).arg(swiss));
}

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
