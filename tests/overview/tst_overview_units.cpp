// The overview's pure rules: column widths and formats, conditions, sort
// states and the Today page's arithmetic.
#include "TestCase.h"
#include "overview/ColumnLook.h"
#include "overview/FilterConditions.h"
#include "overview/TodayPage.h"
#include "platform/AppError.h"

#include <QtTest>

using namespace overview;

// The four columns of the Today page.
using Columns = std::array<int, 4>;

// Each slot calls the overview's free functions with fixed input and compares the results, so the
// slots share no state and can run in any order. Qt Test finds a table by name: the slot ending in
// _data fills the rows, and the slot without the suffix then runs once per row. A renamed slot
// needs its _data partner renamed with it.
class tst_overview_units : public TestCase {
    Q_OBJECT
private slots:
    // The expected widths fit the larger of a class width and 140 per caption character.
    // "Erzielter Gew./Verl." has 20 characters, so 2800 beats the 1500 that WB gives a short
    // caption. "Nachname" needs 8 * 140 = 1120 and exceeds KF's 1000, while "Vorname" needs 980
    // and stays at 1000.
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
        // For class DB the width follows the date setting: 2500 for the long form, 2000 for "-",
        // 1200 for the short form or none. "-" also yields an empty number format, but the column
        // stays right-aligned like the other dates.
        QTest::newRow("date long") << "Datum" << "DB" << int(db::dbDate) << "Long Date" << 2500 << true
                                   << "Long Date";
        QTest::newRow("date dash") << "Datum" << "DB" << int(db::dbDate) << "-" << 2000 << true << "";
        QTest::newRow("date short") << "Datum" << "DB" << int(db::dbDate) << "Short Date" << 1200 << true
                                    << "Short Date";
        QTest::newRow("date unset") << "Datum" << "DB" << int(db::dbDate) << "" << 1200 << true << "";
        // The setting changes the format here but not the width, which stays at 2000 instead of
        // DB's 2500.
        QTest::newRow("wide date keeps width") << "Datum" << "MF" << int(db::dbDate) << "Long Date" << 2000 << true
                                               << "Long Date";
        QTest::newRow("long") << "Anzahl" << "KF" << int(db::dbLong) << "" << 1000 << true << "General Number";
        QTest::newRow("yes/no untouched") << "Gebucht" << "KF" << int(db::dbBoolean) << "" << 1000 << false << "";
        // Type 0 stands for a field that was not found: WB still sets the width, but alignment and
        // format stay at their defaults.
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

    // Values are bound, never written into the text; a number field takes a
    // German number given as text and refuses other text.
    void conditions_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("bound");
        QTest::newRow("text, German comparison") << "VonAn" << QVariant("O'Brien") << int(db::dbText)
                                                 << "[VonAn] = :F COLLATE DE" << QVariant("O'Brien");
        // The text is joined from pieces because a plain literal would end at the NUL. The row
        // proves that the characters after it reach the bound value.
        QTest::newRow("text with a NUL") << "VonAn" << QVariant(QString("a") + QChar(0) + "b") << int(db::dbMemo)
                                         << "[VonAn] = :F COLLATE DE" << QVariant(QString("a") + QChar(0) + "b");
        QTest::newRow("number in a text field") << "KatalogNr" << QVariant(12) << int(db::dbText)
                                                << "[KatalogNr] = :F COLLATE DE" << QVariant("12");
        QTest::newRow("long") << "Anzahl" << QVariant(7) << int(db::dbLong) << "[Anzahl] = :F" << QVariant(7);
        QTest::newRow("amount as German text") << "Betrag" << QVariant("1,5") << int(db::dbCurrency)
                                               << "[Betrag] = :F" << QVariant(1.5);
        QTest::newRow("amount as number") << "Betrag" << QVariant(-20.5) << int(db::dbCurrency) << "[Betrag] = :F"
                                          << QVariant(-20.5);
        // True is bound as -1, not 1, so a comparison with stored yes/no values depends on this
        // number.
        QTest::newRow("yes/no") << "Gebucht" << QVariant(true) << int(db::dbBoolean) << "[Gebucht] = :F"
                                << QVariant(-1);
        // An invalid QVariant marks a missing value. It must become IS NULL, since "= NULL"
        // matches no row in SQL, and nothing is bound.
        QTest::newRow("no value") << "VonAn" << QVariant() << int(db::dbText) << "[VonAn] IS NULL" << QVariant();
    }
    void conditions()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(int, type);
        QFETCH(QVariant, bound);
        // The type column holds a plain int, as QFETCH needs the exact column type, so it is cast
        // back here. "F" becomes the parameter name: ":F" in the text, "F" without the colon in
        // the value list.
        const Condition c = ValueCondition(field, value, db::FieldType(type), "F");
        QTEST(c.text, "text");
        if (bound.isValid()) {
            QCOMPARE(c.values.size(), 1);
            QCOMPARE(c.values.first().first, "F");
            QCOMPARE(c.values.first().second, bound);
        } else {
            QVERIFY(c.values.isEmpty());
        }
    }

    // A single space counts as text, not as a missing value, and "12 Stück" must not be cut down
    // to 12. Each value is tried against three number types, and each must throw AppError with
    // number 13.
    void numberFieldRefusesText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("letters") << "abc";
        QTest::newRow("blank") << " ";
        QTest::newRow("number and text") << "12 Stück";
    }
    void numberFieldRefusesText()
    {
        QFETCH(QString, value);
        for (const db::FieldType type : {db::dbCurrency, db::dbLong, db::dbDouble}) {
            try {
                ValueCondition("Betrag", value, type, "F");
                QFAIL(qPrintable("no error for " + value));
            } catch (const AppError& e) {
                QCOMPARE(e.number(), 13);
            }
        }
    }

    void dateRangeAndValueList()
    {
        // The end day is included by binding the day after it with "<": 2002-12-31 becomes
        // 2003-01-01, so a time of day on the last date still matches. The prefix "F" yields the
        // two names FVon and FBis.
        const Condition range = DateRangeCondition("Datum", QDate(2002, 3, 7), QDate(2002, 12, 31), "F");
        QCOMPARE(range.text, "[Datum] >= :FVon AND [Datum] < :FBis");
        QCOMPARE(range.values, (QList<QPair<QString, QVariant>>{{"FVon", "2002-03-07"}, {"FBis", "2003-01-01"}}));
        // The field name begins with a digit, so it is valid SQL only when quoted. ORDER BY 1
        // sorts by the first selected column.
        QCOMPARE(ValueListSql("52WHoch", "qryDepot"), "SELECT DISTINCT \"52WHoch\" FROM \"qryDepot\" ORDER BY 1 COLLATE DE;");
    }

    // A state holds the column index plus one, with a minus sign for descending, which leaves 0
    // free for "unsorted". Column 2 gives 3, then -3, then 3 again; moving to column 4 starts
    // ascending at 5.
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
        QCOMPARE(SortClause("Betrag", -3, db::dbCurrency), "[Betrag] DESC");
        QCOMPARE(SortClause("Belegdatum", 4, db::dbDate), "[Belegdatum]");
        // The collation must stand before DESC, and it is added for text but not for the currency
        // and date fields above.
        QCOMPARE(SortClause("VonAn", -1, db::dbText), "[VonAn] COLLATE DE DESC");
        QCOMPARE(SortClause("VonAn", 0, db::dbText), QString());
    }

    // Width 8400 leaves 7500 for four columns of 1875 after 900 for margins and gaps. Each left
    // edge is the previous one plus 1875 plus a gap of 150, so 240 leads to 2265. The second grid
    // ends at 4895 + 2545 = 7440, which is 150 above the bottom edge at 7590.
    void todayPlaces()
    {
        const TodayPlaces p = TodayPlacesFor(8400, 7590);
        QCOMPARE(p.widths, (std::array<int, 4>{1875, 1875, 1875, 1875}));
        QCOMPARE(p.columnWidths, (std::array<int, 4>{1625, 1625, 1625, 1625}));
        QCOMPARE(p.lefts, (std::array<int, 4>{240, 2265, 4290, 6315}));
        QCOMPARE(p.tasksHeight, 5520);
        QCOMPARE(p.smallGridHeight, 2545);
        QCOMPARE(p.secondButtonTop, 4565);
        QCOMPARE(p.secondGridTop, 4895);
        // Either dimension alone is enough to refuse the arrangement, even when the other is
        // ample.
        QVERIFY(!TodayArranges(4999, 8000));
        QVERIFY(!TodayArranges(8000, 3999));
    }

    // The widths in each row add up to 7500, so room for a wide caption comes from the other
    // columns. With needs of 1800 and 2700, fixing 2700 first leaves 4800 / 3 = 1600, too little
    // for 1800. That column is fixed as well, and the remaining two get 3000 / 2 = 1500.
    void todayColumnsMakeRoomForTheirCaptions_data()
    {
        QTest::addColumn<Columns>("needs");
        QTest::addColumn<Columns>("widths");
        // Needs within the even share change nothing.
        QTest::newRow("all fit") << Columns{1800, 1500, 1875, 0} << Columns{1875, 1875, 1875, 1875};
        // One column needs more: the other three share the rest.
        QTest::newRow("one wider") << Columns{0, 0, 0, 2400} << Columns{1700, 1700, 1700, 2400};
        // The rest is too little for a second column's need: it keeps its need too.
        QTest::newRow("two wider") << Columns{0, 1800, 0, 2700} << Columns{1500, 1800, 1500, 2700};
    }
    void todayColumnsMakeRoomForTheirCaptions()
    {
        // The Columns alias is needed because the comma in std::array<int, 4> would split the
        // macro's arguments.
        QFETCH(Columns, needs);
        QFETCH(Columns, widths);
        const TodayPlaces p = TodayPlacesFor(8400, 7590, needs);
        QCOMPARE(p.widths, widths);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(p.columnWidths[i], widths[i] - 250);
        QCOMPARE(p.lefts[0], 240);
        // Left edges must follow the adjusted widths, not the even share, or a widened column
        // would overlap its neighbour.
        for (int i = 1; i < 4; ++i)
            QCOMPARE(p.lefts[i], p.lefts[i - 1] + widths[i - 1] + 150);
    }
};

// Returns qExec's result, which is 0 when all tests pass, so a caller can use it as an exit code.
int runUnitTests(int argc, char** argv)
{
    tst_overview_units t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_overview_units.moc"
