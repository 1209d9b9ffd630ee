/*
 * Walks through the form's page 2 from course to dish to recommendation to the matching wines in
 * stock. A test puts wines into a fresh WineFixture database and lets onForm open the form; the
 * steps then click options and dishes and look at the fields. Dialogs are scripted before the
 * click that opens them, and what is read from a dialog that closes goes into locals of the test,
 * to be compared afterwards.
 */
#include "tst_winecellar.h"

#include "TextFit.h"
#include "WineFixture.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/DBList.h"
#include "platform/ui/Msg.h"
#include "platform/ui/Twips.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Keeps the list's order, so an index into the result is also the row to click.
QStringList entries(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The dish is found by its exact text. An unknown one gives row -1 and fails here with its name,
// before clickCell gets a row that does not exist.
void chooseDish(DBList* list, const QString& dish)
{
    const int row = entries(list).indexOf(dish);
    QVERIFY2(row >= 0, qPrintable(dish));
    clickCell(list, row);
}

} // namespace

// A course lists its dishes; a dish shows its recommendation and category;
// the cellar check lists the wines of that category still in stock. A
// second course click empties the recommendation again.
void TestWineAdvisor::courseDishRecommendationWines()
{
    WineFixture fx;
    // The colour is looked up by its name, so the test does not depend on key numbers.
    const QString red = QStringLiteral("(SELECT KategorieID FROM tblWeinKategorie WHERE Kategorie = 'Rotwein')");
    const QString white = QStringLiteral("(SELECT KategorieID FROM tblWeinKategorie WHERE Kategorie = 'Weißwein')");
    fx.addWine(QStringLiteral("Riesling"), QStringLiteral("WeinfarbeID, AnzahlFlaschen"), white + QStringLiteral(", 6"));
    fx.addWine(QStringLiteral("Barolo"), QStringLiteral("WeinfarbeID, AnzahlFlaschen, Lagerort, PreisProFlasche"),
               red + QStringLiteral(", 3, 'Keller', 24.5"));
    // Only one of the three wines may be listed: Riesling has stock but the wrong colour, this one
    // has the right colour but 0 bottles, and Barolo has the colour and 3 bottles.
    fx.addWine(QStringLiteral("Ausgetrunken"), QStringLiteral("WeinfarbeID, AnzahlFlaschen"), red + QStringLiteral(", 0"));
    QStringList shownInDialog;
    fx.onForm(2, [&](QWidget& form) {
        QVERIFY(ctl<QPushButton>(form, "cmdWeinkellerBestandPruefen")->isEnabled());
        click(ctl<QRadioButton>(form, "optWeinZuGang_3"));   // "Fleisch"
        QCOMPARE(entries(ctl<DBList>(form, "lstEssenZuGang")),
                 (QStringList{"Geflügel", "Lammbraten", "Rinderbraten", "Schweinebraten", "Wild"}));
        QVERIFY(!ctl<QPushButton>(form, "cmdWeinkellerBestandPruefen")->isEnabled());
        chooseDish(ctl<DBList>(form, "lstEssenZuGang"), QStringLiteral("Wild"));
        QCOMPARE(ctl<QPlainTextEdit>(form, "txtVelundaVorschlag")->toPlainText(),
                 QStringLiteral("Kräftige, würzige Rotweine: Syrah, Nebbiolo oder ein reifer Bordeaux."));
        QCOMPARE(ctl<QLineEdit>(form, "txtWeinGangKategorie")->text(), QStringLiteral("Rotwein"));
        QVERIFY(ctl<QPushButton>(form, "cmdWeinkellerBestandPruefen")->isEnabled());
        // Set up before the click on the check button below. That click returns only after the
        // handler has closed the dialog, so shownInDialog is filled when it is compared.
        fx.dialogs().handleForm(QStringLiteral("frmWeinEmpfehlung"), [&](QWidget& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Weinkeller - Empfehlung"));
            auto* grid = findControl<DBGrid>(&dialog, QStringLiteral("grdWeinEmpfehlung"));
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                shownInDialog << grid->model()->index(row, 0).data().toString();
            QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtWeinName"))->text(), QStringLiteral("Barolo"));
            QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtLagerort"))->text(), QStringLiteral("Keller"));
            // Only the start is compared: 24.5 is shown with a decimal comma and two places, and
            // what follows the number is left open.
            QVERIFY(findControl<QLineEdit>(&dialog, QStringLiteral("txtPreis"))->text().startsWith(QStringLiteral("24,50")));
            QVERIFY(findControl<QLineEdit>(&dialog, QStringLiteral("txtWeinName"))->isReadOnly());
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
        });
        click(ctl<QPushButton>(form, "cmdWeinkellerBestandPruefen"));
        QCOMPARE(shownInDialog, QStringList{QStringLiteral("Barolo")});

        // This option is checked already. The click must still clear the dish, though Qt sends no
        // toggled signal when the checked state stays the same.
        click(ctl<QRadioButton>(form, "optWeinZuGang_3"));
        QVERIFY(ctl<QPlainTextEdit>(form, "txtVelundaVorschlag")->toPlainText().isEmpty());
        QVERIFY(ctl<QLineEdit>(form, "txtWeinGangKategorie")->text().isEmpty());
        QVERIFY(!ctl<QPushButton>(form, "cmdWeinkellerBestandPruefen")->isEnabled());
        click(ctl<QRadioButton>(form, "optWeinZuGang_0"));   // "Aperitif"
        QCOMPARE(entries(ctl<DBList>(form, "lstEssenZuGang")).size(), 3);
    });
    // Looking through courses and dishes must neither add nor remove recommendations.
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblWeinEmpfehlung")).toInt(), 27);
}

// Before any dish the cellar check says no category is chosen.
void TestWineAdvisor::noCategoryChosenYet()
{
    WineFixture fx;
    fx.addWine(QStringLiteral("Riesling"));
    fx.onForm(2, [&](QWidget& form) {
        fx.dialogs().answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdWeinkellerBestandPruefen"));
    });
    QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Keine Kategorie gewählt."));
}

// A dish without a recommendation leaves both displays empty and the check off.
void TestWineAdvisor::dishWithoutRecommendation()
{
    WineFixture fx;
    fx.addWine(QStringLiteral("Riesling"));
    // Course 5 is the one behind option 4. No recommendation is put in for this dish, which sets
    // it apart from "Pilzgerichte" in the same course.
    fx.db.Execute(QStringLiteral("INSERT INTO tblEssen (GangID, Essen) VALUES (5, 'Tofu')"));
    fx.onForm(2, [&](QWidget& form) {
        click(ctl<QRadioButton>(form, "optWeinZuGang_4"));   // "Vegetarisch"
        // A dish with a recommendation comes first: otherwise the empty fields after "Tofu" could
        // just be left over from the course click.
        chooseDish(ctl<DBList>(form, "lstEssenZuGang"), QStringLiteral("Pilzgerichte"));
        QVERIFY(ctl<QPushButton>(form, "cmdWeinkellerBestandPruefen")->isEnabled());
        chooseDish(ctl<DBList>(form, "lstEssenZuGang"), QStringLiteral("Tofu"));
        QVERIFY(ctl<QPlainTextEdit>(form, "txtVelundaVorschlag")->toPlainText().isEmpty());
        QVERIFY(ctl<QLineEdit>(form, "txtWeinGangKategorie")->text().isEmpty());
        QVERIFY(!ctl<QPushButton>(form, "cmdWeinkellerBestandPruefen")->isEnabled());
    });
}

// The recommended wines show their storage place and position whole, the
// longest among them too: the dialog is as wide as they need, and no
// narrower than its usual size.
void TestWineAdvisor::recommendationShowsValuesWhole()
{
    WineFixture fx;
    const QString red = QStringLiteral("(SELECT KategorieID FROM tblWeinKategorie WHERE Kategorie = 'Rotwein')");
    const QString columns = QStringLiteral("WeinfarbeID, AnzahlFlaschen, Lagerort, Lagerplatz, zuTrinkenBis");
    fx.addWine(QStringLiteral("Barolo"), columns, red + QStringLiteral(", 3, 'Keller', 'Regal C, Fach 27', '2031-12-31'"));
    fx.addWine(QStringLiteral("Chianti Classico Riserva"), columns,
               red + QStringLiteral(", 12, 'Weinklimaschrank Esszimmer', 'oberste Reihe, ganz links', '2029-06-30'"));
    QStringList cut;
    QStringList places;
    int width = 0;
    fx.onForm(2, [&](QWidget& form) {
        click(ctl<QRadioButton>(form, "optWeinZuGang_3"));   // "Fleisch"
        chooseDish(ctl<DBList>(form, "lstEssenZuGang"), QStringLiteral("Wild"));
        fx.dialogs().handleForm(QStringLiteral("frmWeinEmpfehlung"), [&](QWidget& dialog) {
            // Each click brings another wine into the fields, so cut texts are looked for once per
            // row.
            for (int row = 0; row < 2; ++row) {
                clickCell(findControl<DBGrid>(&dialog, QStringLiteral("grdWeinEmpfehlung")), row);
                places << findControl<QLineEdit>(&dialog, QStringLiteral("txtLagerplatz"))->text();
                cut << textfit::CutTexts(&dialog);
            }
            // Has to be read while the dialog is still open.
            width = dialog.width();
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
        });
        click(ctl<QPushButton>(form, "cmdWeinkellerBestandPruefen"));
    });
    // The order of the rows in the grid is not tested. After sorting, "Regal C" comes first, as a
    // capital R sorts before a small o.
    places.sort();
    QCOMPARE(places, (QStringList{"Regal C, Fach 27", "oberste Reihe, ganz links"}));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // At 1440 twips to the inch, 8250 twips are 550 pixels at 96 dpi.
    QVERIFY(width >= twips(8250));
}
