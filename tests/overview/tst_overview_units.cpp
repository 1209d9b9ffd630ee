// The overview's pure rules: column widths and formats, conditions, sort
// states and the Today page's arithmetic.
#include "TestCase.h"
#include "overview/ColumnLook.h"
#include "overview/FilterConditions.h"
#include "overview/TodayPage.h"

#include <QtTest>

using namespace overview;

class tst_overview_units : public TestCase {
    Q_OBJECT
private slots:
    void columnLook_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("widthClass");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("format");
        QTest::newRow("caption wider than class") << "Erzielter Gew./Verl." << "WB" << int(db::dbCurrency) << ""
                                                  << 2800 << true << "Currency";
        QTest::newRow("KF 8 characters") << "Nachname" << "KF" << int(db::dbText) << "" << 1120 << false << "";
        QTest::newRow("KF 7 characters") << "Vorname" << "KF" << int(db::dbText) << "" << 1000 << false << "";
        QTest::newRow("unknown class") << "X" << "ZZ" << 0 << "" << 2000 << false << "";
        QTest::newRow("date long") << "Datum" << "DB" << int(db::dbDate) << "Long Date" << 2500 << true
                                   << "Long Date";
        QTest::newRow("date dash") << "Datum" << "DB" << int(db::dbDate) << "-" << 2000 << true << "";
        QTest::newRow("date short") << "Datum" << "DB" << int(db::dbDate) << "Short Date" << 1200 << true
                                    << "Short Date";
        QTest::newRow("date unset") << "Datum" << "DB" << int(db::dbDate) << "" << 1200 << true << "";
        QTest::newRow("wide date keeps width") << "Datum" << "MF" << int(db::dbDate) << "Long Date" << 2000 << true
                                               << "Long Date";
        QTest::newRow("long") << "Anzahl" << "KF" << int(db::dbLong) << "" << 1000 << true << "General Number";
        QTest::newRow("yes/no untouched") << "Gebucht" << "KF" << int(db::dbBoolean) << "" << 1000 << false << "";
        QTest::newRow("missing field") << "Betrag" << "WB" << 0 << "" << 1500 << false << "";
    }
    void columnLook()
    {
        QFETCH(QString, caption);
        QFETCH(QString, widthClass);
        QFETCH(int, type);
        QFETCH(QString, setting);
        const ColumnLook look = LookFor(caption, widthClass, type, setting);
        QTEST(look.width, "width");
        QTEST(look.rightAligned, "right");
        QTEST(look.numberFormat, "format");
    }

    void conditions()
    {
        QCOMPARE(ValueCondition("VonAn", QStringLiteral("O'Brien"), db::dbText), "[VonAn] = 'O''Brien'");
        QCOMPARE(ValueCondition("Anzahl", 7, db::dbLong), "[Anzahl] = 7");
        QCOMPARE(ValueCondition("Betrag", QStringLiteral("12.5"), db::dbCurrency), "[Betrag] = 12.5");
        QCOMPARE(ValueCondition("KatalogNr", 12, db::dbText), "[KatalogNr] = '12'");
        QCOMPARE(DateRangeCondition("Datum", QDate(2002, 3, 7), QDate(2002, 12, 31)),
                 "[Datum] >= '2002-03-07' AND [Datum] < '2003-01-01'");
        QCOMPARE(ValueListSql("52WHoch", "qryDepot"), "SELECT DISTINCT \"52WHoch\" FROM \"qryDepot\" ORDER BY 1 COLLATE DE;");
    }

    void sortStates()
    {
        // Column 2 three times, then column 4.
        qint16 s = 0;
        QList<qint16> seen;
        for (int column : {2, 2, 2, 4}) {
            s = NextSortState(s, column);
            seen << s;
        }
        QCOMPARE(seen, (QList<qint16>{3, -3, 3, 5}));
        QCOMPARE(SortClause("Betrag", -3), "[Betrag] DESC");
    }

    void todayPlaces()
    {
        const TodayPlaces p = TodayPlacesFor(8400, 7590);
        QCOMPARE(p.gridWidth, 1875);
        QCOMPARE(p.columnWidth, 1625);
        QCOMPARE(p.lefts, (std::array<int, 4>{240, 2265, 4290, 6315}));
        QCOMPARE(p.tasksHeight, 5520);
        QCOMPARE(p.smallGridHeight, 2545);
        QCOMPARE(p.secondButtonTop, 4565);
        QCOMPARE(p.secondGridTop, 4895);
        QVERIFY(!TodayArranges(4999, 8000));
        QVERIFY(!TodayArranges(8000, 3999));
    }
};

int runUnitTests(int argc, char** argv)
{
    tst_overview_units t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_overview_units.moc"
