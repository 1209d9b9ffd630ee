/*
 * Checks the input, search and selection rules of the recipe form as a user meets them. Keys are
 * sent to its boxes and the visible text is compared; after onForm() returns, SQL reads back what
 * was stored. The search and selection tests switch to the list page and compare the names it
 * shows. Each test fills its own RecipeFixture before opening the form, and the order of inserts
 * matters where names are expected unsorted.
 */
#include "tst_recipes.h"

#include "RecipeFixture.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace recipeform;

// What typing leaves in the persons and hours boxes: persons take "." "/"
// and digits, hours also "," and "-"; Enter moves on from persons and does
// nothing in hours.
void TestRecipeRules::personsAndHoursKeys_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // True if Enter has to take the focus out of the box, false if the focus has to stay.
    QTest::addColumn<bool>("enterMovesOn");
    const auto row = [](const char* name, const char* box, const char* typed, const char* shown, bool moves) {
        QTest::newRow(name) << QString::fromLatin1(box) << QString::fromUtf8(typed) << QString::fromUtf8(shown) << moves;
    };
    row("persons digits", "txtPersonenZahl", "12", "12", true);
    row("persons point and slash", "txtPersonenZahl", "1.5/2", "1.5/2", true);
    // Refused characters are dropped one at a time and the rest goes on: of "2,4-6" the comma and
    // the dash fall out and "246" remains.
    row("persons no comma or dash", "txtPersonenZahl", "2,4-6", "246", true);
    row("persons no letters", "txtPersonenZahl", "vier 4", "4", true);
    row("hours comma", "txtDauer", "1,5", "1,5", false);
    row("hours dash", "txtDauer", "1-2", "1-2", false);
    // Colon, blank and letter fall out, so "3:30 h" ends up as "330". The filter looks at single
    // keys, not at the meaning of the whole text.
    row("hours no colon or letters", "txtDauer", "3:30 h", "330", false);
    row("hours no quotes", "txtDauer", "'2\"", "2", false);
}

// Types one row's text into the named box, presses Enter, and checks text, focus and stored value
// in turn.
void TestRecipeRules::personsAndHoursKeys()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, enterMovesOn);
    RecipeFixture fx;
    fx.addRecipe(QStringLiteral("Eintopf"));
    fx.onForm(2, [&](QWidget& form) {
        auto* edit = findControl<QLineEdit>(&form, box);
        edit->setFocus();
        // Empties the box first, or the typed keys would mix with what the record already holds.
        edit->clear();
        typeInto(edit, typed);
        QCOMPARE(edit->text(), shown);
        pressKey(edit, Qt::Key_Return);
        // Lets a focus change that was only queued take place before the focus is read.
        QCoreApplication::processEvents();
        // Enter must not change the text, whether or not it moves on.
        QCOMPARE(edit->text(), shown);
        QCOMPARE(QApplication::focusWidget() != edit, enterMovesOn);
    });
    // Works without a WHERE clause because the fixture holds a single recipe. The value has to
    // come back exactly as shown, so "1.5/2" is kept as text and not turned into a number.
    QCOMPARE(fx.text(QStringLiteral("SELECT %1 FROM tblRezept")
                         .arg(box == QLatin1String("txtDauer") ? QStringLiteral("Dauer") : QStringLiteral("PersonenZahl"))),
             shown);
}

// A persons or hours box left empty shows and stores "0".
void TestRecipeRules::blankPersonsAndHoursBecomeZero()
{
    RecipeFixture fx;
    // Starts with 4 and 2, so a "0" found later can only come from emptying the boxes.
    fx.addRecipe(QStringLiteral("Eintopf"), QStringLiteral("PersonenZahl, Dauer"), QStringLiteral("'4', '2'"));
    fx.onForm(2, [&](QWidget& form) {
        for (QLineEdit* box : {ctl<QLineEdit>(form, "txtPersonenZahl"), ctl<QLineEdit>(form, "txtDauer")}) {
            box->setFocus();
            box->clear();
            // The "0" is expected once the focus has left the box, so the focus has to move before
            // the text is checked.
            ctl<QLineEdit>(form, "txtRezeptname2")->setFocus();
            QCOMPARE(box->text(), QStringLiteral("0"));
        }
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT PersonenZahl || '/' || Dauer FROM tblRezept")), QStringLiteral("0/0"));
}

// Name and author stop at 50 typed characters; Backspace still works; with
// no recipe at all a key brings the no-entry hint and the box stays empty.
void TestRecipeRules::nameStopsAtFifty()
{
    {
        // The inner block ends the life of this fixture before the second, empty one is set up.
        RecipeFixture fx;
        fx.addRecipe(QStringLiteral("Kurz"));
        fx.onForm(1, [&](QWidget& form) {
            for (QLineEdit* box : {moduleOf(form).txtDefaultFeld(), ctl<QLineEdit>(form, "txtAutor")}) {
                box->clear();
                // Five more than allowed: of 55 keys 50 stay. Backspace then has to work although
                // the box is full, which leaves 49 on screen and in the table.
                typeInto(box, QString(55, QLatin1Char('x')));
                QCOMPARE(box->text().size(), 50);
                pressKey(box, Qt::Key_Backspace);
                QCOMPARE(box->text().size(), 49);
            }
        });
        QCOMPARE(fx.text(QStringLiteral("SELECT length(Rezeptname) || '/' || length(RezeptAutor) FROM tblRezept")),
                 QStringLiteral("49/49"));
    }
    RecipeFixture fx;
    // Announces the error that opening the form on an empty table raises, so that the fixture
    // expects it.
    fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // no recipe to open on
    fx.onForm(1, [&](QWidget& form) {
        // Has to be registered before the key is typed, because the hint comes up in answer to
        // that key and needs something to close it.
        fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), [](QWidget& hint) {
            click(findControl<QPushButton>(&hint, QStringLiteral("cmdExit")));
        });
        typeInto(moduleOf(form).txtDefaultFeld(), QStringLiteral("a"));
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QString());
    });
    // The refused key must not have created a recipe either.
    QCOMPARE(fx.count(QStringLiteral("tblRezept")), 0);
}

// The free text is searched for as typed, in name, author, ingredients and
// notes: wildcards, quotes and SQL in it are characters to find.
void TestRecipeRules::freeSearchHostileText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    const auto row = [](const char* name, const char* text, QStringList names) {
        QTest::newRow(name) << QString::fromUtf8(text) << names;
    };
    row("double quotes", "\"Zitat\"", {"Ein \"Zitat\" hier"});
    row("apostrophe", "O'Brien", {"O'Brien-Torte"});
    // As a LIKE pattern "100%" would also match "100 Roggen"; only the name with a real percent
    // sign may come up.
    row("percent", "100%", {"100% Roggen"});
    // Taken as a wildcard this would bring all seven recipes.
    row("percent alone", "%", {"100% Roggen"});
    row("underscore", "_", {"a_b"});
    // The underscore as a wildcard stands for any one character and would find "axb" as well,
    // which is in the fixture for this reason.
    row("underscore between", "a_b", {"a_b"});
    row("backslash", "\\", {"Pfad\\Brot"});
    // Finding nothing is half of the check; the other half is the count at the end of the test,
    // which needs the table to be still there.
    row("sql", "'; DROP TABLE tblRezept; --", {});
    row("sql in quotes", "\" OR \"\"=\"", {});
    row("case aside", "ROGGEN", {"100% Roggen", "100 Roggen"});
    // The word is not in the name of "axb" but in its ingredients, so the search has to look
    // beyond the name.
    row("in the ingredients", "Hefe", {"axb"});
    row("empty finds all", "", {"Ein \"Zitat\" hier", "O'Brien-Torte", "100% Roggen", "100 Roggen", "a_b", "axb",
                                "Pfad\\Brot"});
}

void TestRecipeRules::freeSearchHostileText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    RecipeFixture fx;
    for (const char* n : {"Ein \"Zitat\" hier", "O'Brien-Torte", "100% Roggen", "100 Roggen", "a_b"})
        fx.addRecipe(QString::fromUtf8(n));
    fx.addRecipe(QStringLiteral("axb"), QStringLiteral("Zutatentext"), QStringLiteral("'500 g Mehl, Hefe'"));
    fx.addRecipe(QStringLiteral("Pfad\\Brot"));
    fx.onForm(1, [&](QWidget& form) {
        showListPage(form);
        typeInto(ctl<QLineEdit>(form, "txtFreeSearch"), text);
        pressKey(ctl<QLineEdit>(form, "txtFreeSearch"), Qt::Key_Return);
        QStringList shown = shownNames(form);
        // Both lists are sorted because this test is about which recipes are found, not about
        // their order.
        shown.sort();
        names.sort();
        QCOMPARE(shown, names);
        // A search unticks "Alle", even an empty one that finds everything.
        QVERIFY(!ctl<QCheckBox>(form, "chkAuswahlAlle")->isChecked());
    });
    QCOMPARE(fx.count(QStringLiteral("tblRezept")), 7);
}

// Each lookup list selects its recipes and clears the other choices; a
// header sort keeps the selection; "Alle " brings every recipe back.
void TestRecipeRules::selectionsAndSort()
{
    RecipeFixture fx;
    const QString columns = QStringLiteral("RezeptAnlassID, HerkunftslandID, ServierFolgeID, InhalteID, GeschmackID");
    // Returns the ids in the order of columns above; a swapped argument would look a text up in
    // the wrong table.
    const auto ids = [&](const char* anlass, const char* land, const char* gang, const char* inhalt, const char* kat) {
        return QStringList{QString::number(fx.lookup("tblRezeptAnlass", "RezeptAnlassID", "RezeptAnlass", anlass)),
                           QString::number(fx.lookup("tblLaender", "LandID", "Land", land)),
                           QString::number(fx.lookup("tblGaenge", "GangID", "Gang", gang)),
                           QString::number(fx.lookup("tblRezeptInhalt", "RezeptInhaltID", "RezeptInhalt", inhalt)),
                           QString::number(fx.lookup("tblRezeptGeschmack", "RezeptGeschmackID", "RezeptGeschmack", kat))}
            .join(QStringLiteral(", "));
    };
    fx.addRecipe(QStringLiteral("Tiramisu"), columns, ids("Gäste", "Italien", "Desserts", "süß", "Dessert"));
    fx.addRecipe(QStringLiteral("Bouillabaisse"), columns, ids("Festessen", "Frankreich", "Fisch", "würzig", "Suppe"));
    fx.addRecipe(QStringLiteral("Panna cotta"), columns, ids("Alltag", "Italien", "Desserts", "mild", "Dessert"));
    // Names are given in order of insertion, which the list has to keep as long as no header was
    // clicked.
    const struct { const char* list; const char* entry; QStringList shown; } picks[] = {
        {"cboAuswahlAnlass", "Gäste", {"Tiramisu"}},
        {"cboAuswahlLand", "Italien", {"Tiramisu", "Panna cotta"}},
        {"cboAuswahlServierfolge", "Fisch", {"Bouillabaisse"}},
        {"cboAuswahlInhalte", "mild", {"Panna cotta"}},
        {"cboAuswahlGeschmack", "Dessert", {"Tiramisu", "Panna cotta"}},
    };
    fx.onForm(1, [&](QWidget& form) {
        showListPage(form);
        QVERIFY(ctl<QCheckBox>(form, "chkAuswahlAlle")->isChecked());
        for (const auto& pick : picks) {
            // Leaves something in the search box, so that finding it empty after the choice proves
            // that choosing clears it.
            typeInto(ctl<QLineEdit>(form, "txtFreeSearch"), QStringLiteral("x"));
            chooseItem(findControl<ComboBox>(&form, QString::fromLatin1(pick.list)), QString::fromUtf8(pick.entry));
            QCOMPARE(shownNames(form), pick.shown);
            QVERIFY(!ctl<QCheckBox>(form, "chkAuswahlAlle")->isChecked());
            QCOMPARE(ctl<QLineEdit>(form, "txtFreeSearch")->text(), QString());
            // Compares pointers, not texts. That is enough here, since both loops go over the same
            // array and each entry has its own literal.
            for (const auto& other : picks)
                if (other.list != pick.list)
                    QCOMPARE(findControl<ComboBox>(&form, QString::fromLatin1(other.list))->ListIndex(), -1);
        }
        // Sorts what the last pick left, the two desserts: the first click gives ascending names,
        // the second descending.
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
        QCOMPARE(shownNames(form), (QStringList{"Panna cotta", "Tiramisu"}));
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
        QCOMPARE(shownNames(form), (QStringList{"Tiramisu", "Panna cotta"}));
        // Ticking "Alle" drops the sort as well: the expected order is that of insertion, neither
        // ascending nor descending.
        click(ctl<QCheckBox>(form, "chkAuswahlAlle"));
        QCOMPARE(shownNames(form), (QStringList{"Tiramisu", "Bouillabaisse", "Panna cotta"}));
    });
}
