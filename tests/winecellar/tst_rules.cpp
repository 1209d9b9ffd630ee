/*
 * Checks the fixed rules of the wine cellar: which template and formula each report choice leads
 * to, that the template names fit the files on disk, and what the entry boxes accept and store.
 * The report tests work on plain values and need neither form nor database. The entry tests open
 * page 1 of the form on a WineFixture, type into a box, leave it and look at its text; two of them
 * also read the stored row after onForm has returned.
 */
#include "tst_winecellar.h"

#include "WineFixture.h"

#include "modules/winecellar/basWeinReports.h"

#include "platform/ui/DBCombo.h"
#include "platform/ui/Msg.h"

#include <QDirIterator>
#include <QLineEdit>

using basWeinReports::Filters;
// Lets Filters be a column of the test data. The macro has to stand outside any namespace and
// ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(basWeinReports::Filters)

// The template and selection formula of every list and choice; a value is
// quoted as a text of the formula.
void TestWineRules::reportMatrix_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");
    // Default filters have every "all" switch on and give an empty formula, except for the estate
    // list, which always filters and then compares with ''.
    const Filters all;
    Filters detail;
    detail.detail = true;
    // Sets all choices at once, so each row using it also shows that a list reads only its own
    // choice and ignores the others.
    Filters narrowed;
    narrowed.allCategories = narrowed.allCountries = narrowed.allRegions = narrowed.allSuppliers = false;
    narrowed.category = QStringLiteral("Rotwein");
    narrowed.country = QStringLiteral("Frankreich");
    narrowed.region = QStringLiteral("Rhône");
    narrowed.estate = QStringLiteral("Domaine de l'Étoile");
    narrowed.mainRegion = QStringLiteral("Mosel");
    narrowed.mainEstate = QStringLiteral("Weingut Berg");
    // The supplier list prefers the region; only with the region emptied does the estate get into
    // the formula.
    Filters estateOnly = narrowed;
    estateOnly.mainRegion.clear();
    // Switches off but nothing chosen: the formula compares with '' and does not fall back to the
    // whole list.
    Filters none;
    none.allCategories = none.allSuppliers = false;
    QTest::newRow("whole cellar") << 0 << all << "Weinalle.rpt" << "";
    QTest::newRow("whole cellar, detail") << 0 << detail << "Wein2.rpt" << "";
    QTest::newRow("categories, all") << 1 << all << "WeinKat.rpt" << "";
    QTest::newRow("categories, one") << 1 << narrowed << "WeinKat.rpt" << "{qryWeine.Kategorie}='Rotwein'";
    QTest::newRow("categories, none chosen") << 1 << none << "WeinKat.rpt" << "{qryWeine.Kategorie}=''";
    QTest::newRow("countries, one") << 2 << narrowed << "WeinLand.rpt" << "{qryWeine.Land}='Frankreich'";
    QTest::newRow("vintages") << 3 << narrowed << "WeinJahr.rpt" << "";
    QTest::newRow("ready to drink") << 4 << narrowed << "WeinReif.rpt" << "";
    QTest::newRow("regions, one") << 5 << narrowed << "WeinGeb.rpt" << "{qryWeine.Anbaugebiet}='Rhône'";
    QTest::newRow("tastes") << 6 << narrowed << "WeinGsch.rpt" << "";
    // The apostrophe is doubled inside the quoted text, as l'Étoile becomes l''Étoile; a single
    // one would end the text early.
    QTest::newRow("estate, quoted") << 7 << narrowed << "WeinGut.rpt" << "{qryWeine.Weingut}='Domaine de l''Étoile'";
    QTest::newRow("estate, none chosen") << 7 << all << "WeinGut.rpt" << "{qryWeine.Weingut}=''";
    QTest::newRow("recommendations") << 8 << narrowed << "WeinGang.rpt" << "";
    QTest::newRow("category chart") << 9 << narrowed << "wein_kat_chart.rpt" << "";
    QTest::newRow("country chart") << 10 << narrowed << "Wein_land_chart.rpt" << "";
    QTest::newRow("suppliers, all") << 11 << all << "WBezug.rpt" << "";
    QTest::newRow("suppliers, region first") << 11 << narrowed << "WBezug.rpt"
                                             << "{qryVorratBezugsquelle.HauptRegion} = 'Mosel'";
    QTest::newRow("suppliers, estate") << 11 << estateOnly << "WBezug.rpt"
                                       << "{qryVorratBezugsquelle.HauptWeingut} = 'Weingut Berg'";
    QTest::newRow("suppliers, nothing chosen") << 11 << none << "WBezug.rpt"
                                               << "{qryVorratBezugsquelle.HauptWeingut} = ''";
}

void TestWineRules::reportMatrix()
{
    QFETCH(int, list);
    QFETCH(Filters, filters);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    const ReportLaunch::Request request = basWeinReports::Request(list, filters);
    // Both are compared character by character, so blanks count: the supplier formulas have them
    // around the equals sign, the others do not.
    QCOMPARE(request.templateFile, file);
    QCOMPARE(request.formula, formula);
}

// Every template name is written without trailing blanks and names a file
// of data/rpt exactly, letter case included (the two charts differ in case).
void TestWineRules::templateNamesMatchFilesExactly()
{
    QStringList shipped;
    // Names are taken from a listing of the folder because asking whether a file exists would
    // accept the wrong letter case on a file system that ignores it.
    for (QDirIterator it(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt")); it.hasNext();) {
        it.next();
        shipped << it.fileName();
    }
    const QStringList files = basWeinReports::TemplateFiles();
    // The lists 0 to 11 have one template each and the whole cellar a second one for its detail
    // form, which makes 13. A new template has to be counted here.
    QCOMPARE(files.size(), 13);
    for (const QString& file : files) {
        QCOMPARE(file, file.trimmed());
        QVERIFY2(shipped.contains(file), qPrintable(file));
    }
    QVERIFY(files.contains(QStringLiteral("Wein_land_chart.rpt")));
    QVERIFY(files.contains(QStringLiteral("wein_kat_chart.rpt")));
    QVERIFY(files.contains(QStringLiteral("WBezug.rpt")));
}

// What the entry boxes take at the keyboard: Enter moves on, digits only in
// the vintage (four at most), "." "/" and digits in the count, ",", "-",
// "." "/" and digits in the price, 50 characters in the name.
void TestWineRules::entryKeys_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // The letters are refused, leaving 19987, and the limit of four then drops the 7.
    QTest::newRow("vintage digits") << "txtJahrgang" << "19a98x7" << "1998";
    QTest::newRow("vintage four at most") << "txtJahrgang" << "200345" << "2003";
    // The comma is refused in the count but kept in the price below: "1,2a" becomes 12, while
    // "a12,5x" becomes 12,5.
    QTest::newRow("count") << "txtAnzahlFlaschen" << "1,2a" << "12";
    QTest::newRow("price") << "txtPreis" << "a12,5x" << "12,5";
    QTest::newRow("place fifty") << "txtLagerort" << QString(55, QLatin1Char('k')) << QString(50, QLatin1Char('k'));
    QTest::newRow("name fifty") << "txtDefaultFeld" << QString(60, QLatin1Char('w')) << QString(50, QLatin1Char('w'));
}

void TestWineRules::entryKeys()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    WineFixture fx;
    fx.addWine(QString());
    fx.onForm(1, [&](QWidget& form) {
        auto* edit = findControl<QLineEdit>(&form, box);
        // Emptied first, so that a value already shown does not use up part of the permitted
        // length.
        edit->clear();
        typeInto(edit, typed);
        QCOMPARE(edit->text(), kept);
        pressKey(edit, Qt::Key_Return);
        // Waits for the focus to move, since that may need the event loop to run.
        QTRY_VERIFY(!edit->hasFocus());
        // Only the beginning is compared, which leaves room for the box to complete its text when
        // it is left.
        QVERIFY(edit->text().startsWith(kept));
    });
}

// The count takes "." and "/" at the keyboard, but a text that is no whole
// number is refused when the box is left, and the stored count comes back.
void TestWineRules::countRefusesNonWholeNumbers()
{
    WineFixture fx;
    fx.addWine(QStringLiteral("Riesling"), QStringLiteral("AnzahlFlaschen"), QStringLiteral("6"));
    fx.onForm(1, [&](QWidget& form) {
        typeInto(ctl<QLineEdit>(form, "txtAnzahlFlaschen"), QStringLiteral("3/4"));
        QCOMPARE(ctl<QLineEdit>(form, "txtAnzahlFlaschen")->text(), QStringLiteral("3/4"));
        // Queued before the Tab key, because leaving the box is what brings up the message.
        fx.dialogs().answerMsgBox(Msg::OK);
        pressKey(ctl<QLineEdit>(form, "txtAnzahlFlaschen"), Qt::Key_Tab);
        QCOMPARE(ctl<QLineEdit>(form, "txtAnzahlFlaschen")->text(), QStringLiteral("6"));
        // The same "." that is allowed at the keyboard here groups thousands: "1.000" is a whole
        // number and is stored as 1000. No reply is queued, as no message is expected.
        typeInto(ctl<QLineEdit>(form, "txtAnzahlFlaschen"), QStringLiteral("1.000"));
        pressKey(ctl<QLineEdit>(form, "txtAnzahlFlaschen"), Qt::Key_Tab);
    });
    // Exactly one message in the list also proves that "1.000" was taken without complaint.
    QCOMPARE(fx.dialogs().texts().filter(QStringLiteral("Anzahl")),
             QStringList{QStringLiteral("Ungültige Anzahl Flaschen eingegeben: 3/4")});
    QCOMPARE(fx.value(QStringLiteral("SELECT AnzahlFlaschen FROM tblWein")).toInt(), 1000);
}

// A new wine starts with vintage and count 0; an emptied vintage or count
// is stored as 0.
void TestWineRules::emptyVintageAndCountBecomeZero()
{
    WineFixture fx;
    fx.allowSkippedError(3159, QStringLiteral("basVelunda::{anonymous}::overviewFollows"));   // the new wine is not in the overview
    fx.addWine(QStringLiteral("Riesling"), QStringLiteral("Jahrgang, AnzahlFlaschen"), QStringLiteral("2019, 6"));
    fx.onForm(1, [&](QWidget& form) {
        // The box must be empty when Tab leaves it, for it is on leaving that the 0 appears.
        for (QLineEdit* box : {ctl<QLineEdit>(form, "txtJahrgang"), ctl<QLineEdit>(form, "txtAnzahlFlaschen")}) {
            typeInto(box, QString());
            box->clear();
            pressKey(box, Qt::Key_Tab);
            QCOMPARE(box->text(), QStringLiteral("0"));
        }
        click(ctl<QPushButton>(form, "sftBtnNew"));
        QCOMPARE(ctl<QLineEdit>(form, "txtJahrgang")->text(), QStringLiteral("0"));
        typeInto(moduleOf(form).txtDefaultFeld(), QStringLiteral("Neuer"));
        // Moving away stores the new wine, so the query below finds two rows.
        click(ctl<QPushButton>(form, "sftBtnMovePrev"));
    });
    // A NULL in either column would make its entry disappear from group_concat, so "0/0,0/0"
    // proves that real zeros were stored for both wines.
    QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(Jahrgang || '/' || AnzahlFlaschen, ',') FROM "
                                    "(SELECT * FROM tblWein ORDER BY WeinID)")),
             QStringLiteral("0/0,0/0"));
}
