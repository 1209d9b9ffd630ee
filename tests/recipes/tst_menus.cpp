/*
 * Tests the menu page of the recipe form and the windows reached from it: the composer frmMenue,
 * the viewer frmMenueDetails and the recipe viewer frmRezeptDetails. Every test opens the form on
 * page 3 and starts from rows it has inserted itself. A window is modal, so its handler is
 * registered before the click that opens it, and the line after that click runs when the window
 * has closed. Handlers are nested the same way when one window opens another. Errors the program
 * handles itself are announced with expectSkippedError before the step that raises them.
 */
#include "tst_recipes.h"

#include "RecipeFixture.h"
#include "TextFit.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Msg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace recipeform;

namespace {

QPushButton* buttonOf(QWidget& form, const char* name)
{
    return findControl<QPushButton>(&form, QString::fromLatin1(name));
}

// Text of the last dialog shown, or empty if there was none. The list also holds the names of
// opened forms, so it is read right after the click whose message is meant.
QString lastText(RecipeFixture& fx)
{
    return fx.dialogs().texts().isEmpty() ? QString() : fx.dialogs().texts().last();
}

} // namespace

// ">" assigns the marked candidate, a second time answers 3022; "<" removes
// and says when the last went or none is left; a filter without candidates
// answers the add.
void TestRecipeMenus::composerAnswers()
{
    RecipeFixture fx;
    const qint64 braten = fx.addRecipe(QStringLiteral("Braten"));
    fx.addRecipe(QStringLiteral("Suppe"));
    // This recipe is marked with -1, the value for true, and the composer does not offer it: the
    // table holds three recipes and the candidate grid shows two.
    fx.addRecipe(QStringLiteral("Vorschlag"), QStringLiteral("IstMenuVorschlag"), QStringLiteral("-1"));
    const qint64 menu = fx.addMenu(QStringLiteral("Fest"), QStringLiteral("Oma"));
    // The menu's recipe keys as one text, read afresh at each call. With no assignment
    // group_concat gives NULL, which becomes an empty string.
    auto assigned = [&] { return fx.text(QStringLiteral("SELECT group_concat(RezeptID) FROM tblMenueRezepte WHERE MenuID = %1").arg(menu)); };
    fx.onForm(3, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmMenue"), [&](QWidget& composer) {
            QCOMPARE(findControl<QLineEdit>(&composer, QStringLiteral("txtMenuename"))->text(), QStringLiteral("Fest"));
            QCOMPARE(findControl<QLineEdit>(&composer, QStringLiteral("txtAutor"))->text(), QStringLiteral("Oma"));
            QCOMPARE(findControl<DBGrid>(&composer, QStringLiteral("grdMenueVorschlag"))->model()->rowCount(), 2);
            // Nothing has been clicked in the grid, so its first row, Braten, is the marked one.
            click(buttonOf(composer, "cmdRezeptZuMenuevorschlag"));
            QCOMPARE(assigned(), QString::number(braten));
            fx.dialogs().answerMsgBox(Msg::OK);
            // 3022 is the database engine's error for a duplicate key. It is raised because the
            // same row is still marked, and the composer turns it into the message checked below.
            fx.expectSkippedError(3022, QStringLiteral("frmMenue::AddRecipeToMenu"));
            click(buttonOf(composer, "cmdRezeptZuMenuevorschlag"));
            QCOMPARE(lastText(fx), QStringLiteral("Dieses Rezept haben Sie bereits zugewiesen."));
            // Still one key; a second row for the same recipe would show as the key twice with a
            // comma.
            QCOMPARE(assigned(), QString::number(braten));
            // The removal itself succeeds, and the message only reports that the menu is now
            // empty.
            fx.dialogs().answerMsgBox(Msg::OK);
            click(buttonOf(composer, "cmdRezeptAbwahl"));
            QCOMPARE(lastText(fx), QStringLiteral("Sie haben das letzte Rezept abgewählt."));
            QCOMPARE(assigned(), QString());
            // Only the assignment went; the recipe is still in its table.
            QCOMPARE(fx.count(QStringLiteral("tblRezept")), 3);
            fx.dialogs().answerMsgBox(Msg::OK);
            click(buttonOf(composer, "cmdRezeptAbwahl"));
            QCOMPARE(lastText(fx), QStringLiteral("Es sind keine Rezepte zugewiesen."));
            // A category no recipe has: nothing to assign.
            chooseItem(findControl<ComboBox>(&composer, QStringLiteral("cboAuswahlGeschmack")), QStringLiteral("Getränk"));
            // The category and the box for all recipes exclude each other, so choosing one unticks
            // the other.
            QVERIFY(!findControl<QCheckBox>(&composer, QStringLiteral("chkAuswahlAlle"))->isChecked());
            fx.dialogs().answerMsgBox(Msg::OK);
            click(buttonOf(composer, "cmdRezeptZuMenuevorschlag"));
            // Compared exactly, including the carriage return before the second sentence.
            QCOMPARE(lastText(fx), QStringLiteral("Es wurden keine Rezepte gefunden. \rKreuzen Sie 'Alle anzeigen' an, "
                                                  "oder geben Sie neue Rezepte ein."));
            // The way back: ticking the box clears the category, so the combo has no entry chosen
            // (-1), and both candidates return.
            click(findControl<QCheckBox>(&composer, QStringLiteral("chkAuswahlAlle")));
            QCOMPARE(findControl<ComboBox>(&composer, QStringLiteral("cboAuswahlGeschmack"))->ListIndex(), -1);
            QCOMPARE(findControl<DBGrid>(&composer, QStringLiteral("grdMenueVorschlag"))->model()->rowCount(), 2);
            click(buttonOf(composer, "cmdExit"));
        });
        click(ctl<QPushButton>(form, "cmdMenueBearbeiten"));
    });
    QCOMPARE(fx.count(QStringLiteral("tblMenueRezepte")), 0);
}

// With no current menu the add answers 3021 and writes nothing.
void TestRecipeMenus::composerWithoutMenuAnswers3021()
{
    RecipeFixture fx;
    fx.addRecipe(QStringLiteral("Braten"));
    fx.addMenu(QStringLiteral("Fest"));
    // Stays pending until the click in the composer; the error comes from the add, not from
    // opening the form or the composer.
    fx.expectSkippedError(3021, QStringLiteral("frmMenue::AddRecipeToMenu"));   // the add with no current menu
    fx.onForm(3, [&](QWidget& form) {
        // The list moved past its last menu: none is current.
        ctl<DataControl>(form, "datMenues")->Recordset().MoveLast();
        // One step beyond the last record leaves the recordset at its end, while the table still
        // holds the menu.
        ctl<DataControl>(form, "datMenues")->Recordset().MoveNext();
        fx.dialogs().handleForm(QStringLiteral("frmMenue"), [&](QWidget& composer) {
            // The composer opens all the same, with an empty name because it has no record to
            // show.
            QCOMPARE(findControl<QLineEdit>(&composer, QStringLiteral("txtMenuename"))->text(), QString());
            fx.dialogs().answerMsgBox(Msg::OK);
            click(buttonOf(composer, "cmdRezeptZuMenuevorschlag"));
            QCOMPARE(lastText(fx), QStringLiteral("Keinen Eintrag gefunden."));
            click(buttonOf(composer, "cmdExit"));
        });
        click(ctl<QPushButton>(form, "cmdMenueBearbeiten"));
    });
    QCOMPARE(fx.count(QStringLiteral("tblMenueRezepte")), 0);
    // Closing the composer must not write its empty name box over the existing menu.
    QCOMPARE(fx.text(QStringLiteral("SELECT Menuname FROM tblMenue")), QStringLiteral("Fest"));
}

// A name typed and the window closed by its close box at once: the name is kept.
void TestRecipeMenus::composerKeepsNameTypedBeforeCloseBox()
{
    RecipeFixture fx;
    fx.addRecipe(QStringLiteral("Braten"));
    // The placeholder name a new menu gets. The composer opens with it focused and selected, so
    // that typing replaces it without another click.
    fx.addMenu(QStringLiteral("Neueintrag"));
    fx.onForm(3, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmMenue"), [&](QWidget& composer) {
            auto* name = findControl<QLineEdit>(&composer, QStringLiteral("txtMenuename"));
            QCOMPARE(QApplication::focusWidget(), name);
            QCOMPARE(name->selectedText(), QStringLiteral("Neueintrag"));
            typeInto(name, QStringLiteral("Ostermenue"));
            // Closed while the cursor is still in the name box: no other control was clicked that
            // could have stored the text first.
            composer.close();
        });
        click(ctl<QPushButton>(form, "cmdMenueBearbeiten"));
        // The list behind the composer shows the new name at once, without the form being
        // reopened.
        QCOMPARE(ctl<DBGrid>(form, "grdMenueListe")->model()->index(0, 0).data().toString(), QStringLiteral("Ostermenue"));
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT Menuname FROM tblMenue")), QStringLiteral("Ostermenue"));
}

// A text pasted into the name or the author longer than its field (50
// characters) stops at the field's end in the box, and the box's text is
// stored without a word when the window is closed, by "Zurück" or by its
// close box.
void TestRecipeMenus::composerHoldsPastedTextToItsField_data()
{
    // The column names have to match the variables fetched in the test. box is the control typed
    // into, field the table column it is stored in.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("closeBox");   // else "Zurück"
    // Two boxes times two ways of closing give four rows, since each way of closing could store
    // the text on its own path.
    QTest::newRow("name, Zurück") << "txtMenuename" << "Menuname" << false;
    QTest::newRow("name, close box") << "txtMenuename" << "Menuname" << true;
    QTest::newRow("author, Zurück") << "txtAutor" << "Autor" << false;
    QTest::newRow("author, close box") << "txtAutor" << "Autor" << true;
}

void TestRecipeMenus::composerHoldsPastedTextToItsField()
{
    QFETCH(QString, box);
    QFETCH(QString, field);
    QFETCH(bool, closeBox);
    // The phrase has 77 characters, so four times make 308, cut to 300, six times the field's
    // length.
    const QString pasted =
        QStringLiteral("Festtagsmenü für die ganze Großfamilie – Vorspeise, Hauptgang und Nachtisch; ").repeated(4).left(300);
    RecipeFixture fx;
    fx.addRecipe(QStringLiteral("Braten"));
    fx.addMenu(QStringLiteral("Fest"), QStringLiteral("Oma"));
    fx.onForm(3, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmMenue"), [&](QWidget& composer) {
            auto* edit = findControl<QLineEdit>(&composer, box);
            pasteInto(edit, pasted);
            // The first 50 characters end with "Vorspeise", just before the comma. They include ü,
            // ß and a dash, which take more than one byte each in UTF-8, so a limit counted in
            // bytes would cut earlier and fail here.
            QCOMPARE(edit->text(), pasted.left(50));
            // Both ways leave the cursor in the box, with nothing else edited in between.
            if (closeBox)
                closeWindow(&composer);
            else
                click(buttonOf(composer, "cmdExit"));
        });
        click(ctl<QPushButton>(form, "cmdMenueBearbeiten"));
    });
    // The two windows, and no message.
    QCOMPARE(fx.dialogs().texts(), (QStringList{"frmRecipe", "frmMenue"}));
    // Which of the two columns is read comes from the data row; the stored text must be the one
    // the box showed.
    QCOMPARE(fx.text(QStringLiteral("SELECT %1 FROM tblMenue").arg(field)), pasted.left(50));
}

// "Neues Menü..." stores "Neueintrag" before the composer opens; the
// composer names it and assigns a recipe; "Menü löschen" asks, and Yes
// removes the menu and its assignments but no recipe.
void TestRecipeMenus::newMenuAndDelete()
{
    RecipeFixture fx;
    const qint64 braten = fx.addRecipe(QStringLiteral("Braten"));
    fx.onForm(3, [&](QWidget& form) {
        // There is no menu yet, so there is none to delete.
        QVERIFY(!ctl<QPushButton>(form, "cmdMenueLoeschen")->isEnabled());
        fx.dialogs().handleForm(QStringLiteral("frmMenue"), [&](QWidget& composer) {
            // Asked as soon as the composer is open: the row exists already, and the composer
            // edits it instead of inserting one on closing.
            QCOMPARE(fx.text(QStringLiteral("SELECT Menuname FROM tblMenue")), QStringLiteral("Neueintrag"));
            auto* name = findControl<QLineEdit>(&composer, QStringLiteral("txtMenuename"));
            QCOMPARE(name->selectedText(), QStringLiteral("Neueintrag"));
            typeInto(name, QStringLiteral("Weihnachten"));
            typeInto(findControl<QLineEdit>(&composer, QStringLiteral("txtAutor")), QStringLiteral("Opa"));
            // Braten is the only candidate and therefore marked. The assignment needs the menu's
            // key, which exists because the row was stored first.
            click(buttonOf(composer, "cmdRezeptZuMenuevorschlag"));
            click(buttonOf(composer, "cmdExit"));
        });
        click(ctl<QPushButton>(form, "cmdMenueNeu"));
        QCOMPARE(fx.text(QStringLiteral("SELECT Menuname || '/' || Autor FROM tblMenue")), QStringLiteral("Weihnachten/Opa"));
        QCOMPARE(fx.count(QStringLiteral("tblMenueRezepte"), QStringLiteral("RezeptID = %1").arg(braten)), 1);
        // The form behind has taken up the new menu as its current one, so the buttons that need a
        // menu are enabled.
        QVERIFY(ctl<QPushButton>(form, "cmdMenueLoeschen")->isEnabled() && ctl<QPushButton>(form, "cmdMenueZeigen")->isEnabled());
        // The current recipe's own list of menus is brought up to date too; it shows the final
        // name, not the placeholder.
        QCOMPARE(ctl<QListWidget>(form, "lstMenuesDiesesRezepts")->count(), 1);
        QCOMPARE(ctl<QListWidget>(form, "lstMenuesDiesesRezepts")->item(0)->text(), QStringLiteral("Weihnachten"));

        // No is tried first, on the same menu, so that the later Yes still has a row to remove.
        fx.dialogs().answerMsgBox(Msg::No);
        click(ctl<QPushButton>(form, "cmdMenueLoeschen"));
        QCOMPARE(fx.count(QStringLiteral("tblMenue")), 1);
        fx.dialogs().answerMsgBox(Msg::Yes);
        click(ctl<QPushButton>(form, "cmdMenueLoeschen"));
        QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Soll dieses Menü gelöscht werden ?"));
        QCOMPARE(fx.count(QStringLiteral("tblMenue")), 0);
        // Without this an assignment could stay behind that points to a menu no longer there.
        QCOMPARE(fx.count(QStringLiteral("tblMenueRezepte")), 0);
        // With the last menu gone the button is disabled again, as at the start.
        QVERIFY(!ctl<QPushButton>(form, "cmdMenueLoeschen")->isEnabled());
    });
    QCOMPARE(fx.count(QStringLiteral("tblRezept")), 1);
}

// A menu whose row cannot be deleted keeps its assignments too: both go in
// one transaction or neither does.
void TestRecipeMenus::menuDeleteIsOneTransaction()
{
    RecipeFixture fx;
    const qint64 menu = fx.addMenu(QStringLiteral("Fest"));
    fx.assign(menu, fx.addRecipe(QStringLiteral("Braten")));
    fx.assign(menu, fx.addRecipe(QStringLiteral("Suppe")));
    // The trigger makes each deletion from tblMenue fail. ABORT undoes only the failing statement,
    // so assignments deleted by an earlier statement come back only if the whole transaction is
    // rolled back.
    fx.db.Execute(QStringLiteral("CREATE TRIGGER trgMenueBleibt BEFORE DELETE ON tblMenue "
                                 "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    fx.expectSkippedError(3000, QStringLiteral("basRezept::DeleteMenu"));
    fx.onForm(3, [&](QWidget& form) {
        // Only the question is answered; the failed deletion brings up no further dialog.
        fx.dialogs().answerMsgBox(Msg::Yes);
        click(ctl<QPushButton>(form, "cmdMenueLoeschen"));
    });
    QCOMPARE(fx.count(QStringLiteral("tblMenue")), 1);
    // Two assignments were made and both must still be there.
    QCOMPARE(fx.count(QStringLiteral("tblMenueRezepte"), QStringLiteral("MenuID = %1").arg(menu)), 2);
}

// The viewer lists the menu's recipes; the marked one opens read-only, and
// the hand-over is empty again once it has closed.
void TestRecipeMenus::detailsViewerShowsMarkedRecipe()
{
    RecipeFixture fx;
    const QString columns = QStringLiteral("ServierFolgeID, RezeptAutor");
    const qint64 menu = fx.addMenu(QStringLiteral("Fest"), QStringLiteral("Oma"));
    // The courses 3, 4 and 7 ascend in the order of insertion, while the names do not ascend:
    // sorted by name, Braten would be in row 0 and not in row 1.
    fx.assign(menu, fx.addRecipe(QStringLiteral("Lachs"), columns, QStringLiteral("3, 'Anna'")));
    const qint64 braten = fx.addRecipe(QStringLiteral("Braten"), columns, QStringLiteral("4, 'Bernd'"));
    fx.assign(menu, braten);
    fx.assign(menu, fx.addRecipe(QStringLiteral("Creme"), columns, QStringLiteral("7, 'Clara'")));
    fx.onForm(3, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmMenueDetails"), [&](QWidget& viewer) {
            QCOMPARE(findControl<QLineEdit>(&viewer, QStringLiteral("txtMenuename"))->text(), QStringLiteral("Fest"));
            QCOMPARE(findControl<QLineEdit>(&viewer, QStringLiteral("txtAutor"))->text(), QStringLiteral("Oma"));
            auto* grid = findControl<DBGrid>(&viewer, QStringLiteral("DBGrid1"));
            QCOMPARE(grid->model()->rowCount(), 3);
            QCOMPARE(grid->model()->index(1, 1).data().toString(), QStringLiteral("Braten"));
            QVERIFY(buttonOf(viewer, "cmdRezeptAnzeigen")->isEnabled());
            // The middle row is marked, so that neither the first nor the last row, if taken by
            // default, could pass for it.
            clickCell(grid, 1, 1);
            fx.dialogs().handleForm(QStringLiteral("frmRezeptDetails"), [&](QWidget& details) {
                // While the recipe viewer is open, the label on the recipe form holds the key
                // handed over to it, here that of Braten.
                QCOMPARE(ctl<QLabel>(form, "lblRezeptDetailID")->text(), QString::number(braten));
                QCOMPARE(findControl<QLineEdit>(&details, QStringLiteral("txtRezeptname"))->text(), QStringLiteral("Braten"));
                QCOMPARE(findControl<QLineEdit>(&details, QStringLiteral("txtAutor"))->text(), QStringLiteral("Bernd"));
                // The recipe stores course 4, and the viewer shows the text that belongs to this
                // key.
                QCOMPARE(findControl<QLineEdit>(&details, QStringLiteral("txtServierFolge"))->text(), QStringLiteral("Fleisch"));
                pressKey(&details, Qt::Key_Escape);
            });
            click(buttonOf(viewer, "cmdRezeptAnzeigen"));
            // Checked as soon as the click returns, so the label is emptied by the closing of the
            // recipe viewer and not by that of the menu viewer.
            QCOMPARE(ctl<QLabel>(form, "lblRezeptDetailID")->text(), QString());
            pressKey(&viewer, Qt::Key_Escape);
        });
        click(ctl<QPushButton>(form, "cmdMenueZeigen"));
    });
}

// The menu viewer and the recipe viewer it opens, at the sizes they are
// given: every caption, column header and shown value whole, the recipe's
// five lookup boxes wide enough for their captions.
void TestRecipeMenus::menuAndRecipeViewersShowTheirTextsWhole()
{
    RecipeFixture fx;
    const qint64 menu = fx.addMenu(QStringLiteral("Weihnachtsmenü"), QStringLiteral("Großmutter"));
    fx.assign(menu, fx.addRecipe(QStringLiteral("Rinderrouladen"), QStringLiteral("ServierFolgeID, RezeptAutor"),
                                 QStringLiteral("4, 'Bernd'")));
    // Findings from both windows are gathered here and judged at the end, so one run reports all
    // of them instead of stopping at the first.
    QStringList found;
    fx.onForm(3, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmMenueDetails"), [&](QWidget& viewer) {
            // Measured while the window is shown, since the sizes it is given are what counts.
            found << textfit::CutTexts(&viewer) << textfit::Misplaced(&viewer);
            clickCell(findControl<DBGrid>(&viewer, QStringLiteral("DBGrid1")), 0, 1);
            fx.dialogs().handleForm(QStringLiteral("frmRezeptDetails"), [&](QWidget& details) {
                found << textfit::CutTexts(&details) << textfit::Misplaced(&details);
                for (const char* name : {"txtAnlass", "txtLand", "txtServierFolge", "txtInhalt", "txtGeschmack"}) {
                    auto* box = findControl<QLineEdit>(&details, QString::fromLatin1(name));
                    // Measured in the box's own font, with a long caption as the yardstick for all
                    // five boxes. A narrower box adds its name and width in pixels to the
                    // findings.
                    if (box->width() < box->fontMetrics().horizontalAdvance(QStringLiteral("Geschmacksrichtung")))
                        found << QStringLiteral("%1: %2 px wide").arg(QString::fromLatin1(name)).arg(box->width());
                }
                pressKey(&details, Qt::Key_Escape);
            });
            click(buttonOf(viewer, "cmdRezeptAnzeigen"));
            pressKey(&viewer, Qt::Key_Escape);
        });
        click(ctl<QPushButton>(form, "cmdMenueZeigen"));
    });
    // An empty list passes; otherwise the findings are printed one to a line.
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}
