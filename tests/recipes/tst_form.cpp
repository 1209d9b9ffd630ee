/*
 * Drives the recipe form by simulated typing and clicks, and compares what the form shows with
 * what the tables hold. Each test builds its own RecipeFixture, inserts its rows and passes its
 * steps to onForm, which opens the form on a page and closes it after the last step. A query
 * inside the steps therefore sees what is stored up to that moment, and one after onForm also sees
 * what closing stored. Answers to dialogs are queued before the click that opens them, because
 * that click does not return until they are closed.
 */
#include "tst_recipes.h"

#include "RecipeFixture.h"

#include "services/kit/SelectionPage.h"
#include "services/dialogs/frmNoEntryYet.h"

#include "platform/report/ReportControl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Msg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace recipeform;

namespace {

// Exports the records the form shows at the moment of the call, so the caller sets the filter
// first. Row 12 of the type list decides the format; the tests read the result back as plain text.
void exportShown(RecipeFixture& fx, QWidget& form, const QString& file)
{
    fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& types) {
        clickCell(findControl<QListWidget>(&types, QStringLiteral("lstTypes")), 12);
        click(findControl<QPushButton>(&types, QStringLiteral("cmdOK")));
    });
    // Queued in the order the dialogs appear: the type list above, then the file chooser, then a
    // message box.
    fx.dialogs().chooseFile(file).answerMsgBox(Msg::OK);
    click(findControl<QPushButton>(&form, QStringLiteral("cmdExportRecordset")));
}

// Reads the whole file as UTF-8. A file that cannot be opened gives an empty string, so a missing
// export fails in the caller's contains checks and not here.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// A recipe edited, a new one typed in, a country chosen, the list sorted by
// its header and exported, a list saved from the preview, and the found
// recipe deleted: on the form the main window opens, with the rows checked
// after each step.
void TestRecipeForm::usersPath()
{
    RecipeFixture fx;
    // The report of step 5 is built from a template in the program folder, and the fixture's
    // constructor does not copy the templates.
    fx.copyTemplates();
    // The keys are looked up by the country's text, so the test does not depend on how the
    // countries are numbered. A text that is not found would give 0.
    const qint64 austria = fx.lookup("tblLaender", "LandID", "Land", "Österreich");
    const qint64 france = fx.lookup("tblLaender", "LandID", "Land", "Frankreich");
    // Apfelstrudel comes first both by key and by name, so it is the recipe the form opens on.
    const qint64 strudel = fx.addRecipe(QStringLiteral("Apfelstrudel"), QStringLiteral("HerkunftslandID"),
                                        QString::number(austria));
    fx.addRecipe(QStringLiteral("Zwiebelsuppe"), QStringLiteral("HerkunftslandID"), QString::number(france));
    fx.assign(fx.addMenu(QStringLiteral("Sonntag")), strudel);
    const QString exported = fx.programFolder() + QStringLiteral("/export.txt");
    const QString list = fx.programFolder() + QStringLiteral("/liste.csv");
    report::ReportControl& rep = ReportLaunch::MainControl();
    // The callback writes the previewed report to a file. It refers to the local list and is held
    // by the shared main control, so it has to be taken off again before this test returns.
    rep.setPreview([&](const report::ReportDocument& doc) {
        report::WriteReportFile(doc, report::ReportControl::CommaSeparated, list);
    });
    fx.onForm(1, [&](QWidget& form) {
        QCOMPARE(moduleOf(form).SSTab1()->Tab(), 1);
        QVERIFY(!moduleOf(form).SSTab1()->TabVisible(0));
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Apfelstrudel"));
        QCOMPARE(ctl<QListWidget>(form, "lstMenuesDiesesRezepts")->count(), 1);

        // 1. Persons and hours typed; moving on stores them.
        showPage(form, 2);
        // Both fields belong to the strudel, still the current record; nothing is compared until
        // the move has stored them.
        typeInto(ctl<QLineEdit>(form, "txtPersonenZahl"), QStringLiteral("4"));
        typeInto(ctl<QLineEdit>(form, "txtDauer"), QStringLiteral("1,5"));
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Zwiebelsuppe"));
        // The two columns are joined to compare them in one go. Dauer keeps its decimal comma; had
        // it been turned into a number, the text would read 4/1.5.
        QCOMPARE(fx.text(QStringLiteral("SELECT PersonenZahl || '/' || Dauer FROM tblRezept WHERE RezeptID = %1")
                             .arg(strudel)),
                 QStringLiteral("4/1,5"));

        // 2. A new recipe, named by typing over "Neueintrag", from Austria.
        click(ctl<QPushButton>(form, "sftBtnNew"));
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        // The new record also brings the form back from page 2 to page 1, where the name is typed.
        QCOMPARE(moduleOf(form).SSTab1()->Tab(), 1);
        typeInto(moduleOf(form).txtDefaultFeld(), QStringLiteral("Kaiserschmarrn"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboLand")), QStringLiteral("Österreich"));
        // Leaving the record stores it, as in step 1, and the query then finds it under its typed
        // name and not under the placeholder.
        click(ctl<QPushButton>(form, "sftBtnMovePrev"));
        QCOMPARE(fx.text(QStringLiteral("SELECT HerkunftslandID FROM tblRezept WHERE Rezeptname = 'Kaiserschmarrn'")),
                 QString::number(austria));

        // 3. The Austrian recipes chosen, then sorted by name both ways.
        showListPage(form);
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlLand")), QStringLiteral("Österreich"));
        // Choosing a country takes the tick off the box that shows all recipes, so the two filters
        // never contradict each other here.
        QVERIFY(!ctl<QCheckBox>(form, "chkAuswahlAlle")->isChecked());
        QCOMPARE(shownNames(form), (QStringList{"Apfelstrudel", "Kaiserschmarrn"}));
        // The list already stands in ascending order, so one click would prove nothing. The first
        // click sorts ascending and the second turns the order round, which gives Kaiserschmarrn
        // before Apfelstrudel.
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
        QCOMPARE(shownNames(form), (QStringList{"Kaiserschmarrn", "Apfelstrudel"}));

        // 4. The shown recipes exported.
        exportShown(fx, form, exported);

        // 5. Every recipe listed, saved from the preview.
        showPage(form, 6);
        // Option 0 ignores the country filter set in step 3: the file must contain the French
        // Zwiebelsuppe too, which is checked after the form has closed.
        click(reportOption(form, 0));
        click(ctl<QPushButton>(form, "cmdDruckVorschau"));

        // 6. A free-text search finds the strudel, which is deleted with its menu assignment.
        showListPage(form);
        typeInto(ctl<QLineEdit>(form, "txtFreeSearch"), QStringLiteral("strudel"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdFreeSearch")));
        // The search matches inside the name, not only at its start. The check also guards the
        // next click, which deletes the records shown: exactly one may be left.
        QCOMPARE(shownNames(form), QStringList{QStringLiteral("Apfelstrudel")});
        // Yes answers the question before the deletion, OK the message after it.
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKillRecordset")));
        // The inner query sorts by key because group_concat alone promises no order. Zwiebelsuppe
        // was inserted second and Kaiserschmarrn third, so they remain in that order.
        QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(Rezeptname) FROM (SELECT Rezeptname FROM tblRezept "
                                        "ORDER BY RezeptID)")),
                 QStringLiteral("Zwiebelsuppe,Kaiserschmarrn"));
        QCOMPARE(fx.count(QStringLiteral("tblMenueRezepte")), 0);
        QCOMPARE(fx.count(QStringLiteral("tblMenue")), 1);

        // 7. A shown recipe is edited like any other; closing stores it.
        click(ctl<QCheckBox>(form, "chkAuswahlAlle"));
        // With all recipes shown again and the strudel gone, Zwiebelsuppe is the first record and
        // so the current one.
        showPage(form, 1);
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Zwiebelsuppe"));
        // No move follows. onForm clicks cmdEscape after this step, and the author must be stored
        // by that alone.
        typeInto(ctl<QLineEdit>(form, "txtAutor"), QStringLiteral("Oma"));
    });
    rep.setPreview({});
    QCOMPARE(fx.text(QStringLiteral("SELECT RezeptAutor FROM tblRezept WHERE Rezeptname = 'Zwiebelsuppe'")),
             QStringLiteral("Oma"));
    const QString text = fileText(exported);
    // The export followed the filter of step 3: both Austrian recipes are in it and the French one
    // is not. On failure the file's text is printed.
    QVERIFY2(text.contains(QStringLiteral("Apfelstrudel")) && text.contains(QStringLiteral("Kaiserschmarrn"))
                 && !text.contains(QStringLiteral("Zwiebelsuppe")),
             qPrintable(text));
    const QString rows = fileText(list);
    QVERIFY2(rows.contains(QStringLiteral("Zwiebelsuppe")) && rows.contains(QStringLiteral("Kaiserschmarrn")),
             qPrintable(rows));
}

// Deleting recipes takes their menu assignments along; the menus stay.
void TestRecipeForm::deletedRecipeLeavesNoMenuAssignment()
{
    RecipeFixture fx;
    const qint64 a = fx.addRecipe(QStringLiteral("Gulasch"));
    const qint64 b = fx.addRecipe(QStringLiteral("Knödel"));
    const qint64 menu = fx.addMenu(QStringLiteral("Wirtshaus"));
    // Both recipes share one menu, so a deletion that went by menu instead of by recipe would take
    // the second assignment as well.
    fx.assign(menu, a);
    fx.assign(menu, b);
    fx.onForm(1, [&](QWidget& form) {
        showListPage(form);
        typeInto(ctl<QLineEdit>(form, "txtFreeSearch"), QStringLiteral("Gulasch"));
        // Return in the search field starts the search, the way usersPath does it with the button.
        pressKey(ctl<QLineEdit>(form, "txtFreeSearch"), Qt::Key_Return);
        QCOMPARE(shownNames(form), QStringList{QStringLiteral("Gulasch")});
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKillRecordset")));
    });
    // One key is left, that of Knödel. If both assignments had gone, group_concat would give NULL
    // and the text would be empty.
    QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(RezeptID) FROM tblMenueRezepte")), QString::number(b));
    QCOMPARE(fx.count(QStringLiteral("tblMenue")), 1);
}

// "Übernehmen" stores the notes at once; Esc changes nothing.
void TestRecipeForm::notesStoredOnAccept()
{
    RecipeFixture fx;
    const qint64 id = fx.addRecipe(QStringLiteral("Brot"), QStringLiteral("Notizen"), QStringLiteral("'alt'"));
    fx.onForm(2, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmRezeptNotizen"), [&](QWidget& notes) {
            auto* box = findControl<QPlainTextEdit>(&notes, QStringLiteral("txtNotizen"));
            QCOMPARE(box->toPlainText(), QStringLiteral("alt"));
            // Accept is disabled as long as the text is unchanged.
            QVERIFY(!findControl<QPushButton>(&notes, QStringLiteral("cmdAccept"))->isEnabled());
            typeInto(box, QStringLiteral("x"));
            pressKey(&notes, Qt::Key_Escape);
        });
        click(ctl<QPushButton>(form, "cmdNotizen"));
        QCOMPARE(fx.text(QStringLiteral("SELECT Notizen FROM tblRezept WHERE RezeptID = %1").arg(id)), QStringLiteral("alt"));
        fx.dialogs().handleForm(QStringLiteral("frmRezeptNotizen"), [&](QWidget& notes) {
            auto* box = findControl<QPlainTextEdit>(&notes, QStringLiteral("txtNotizen"));
            // With the old text selected, the typing replaces it; otherwise "alt" would remain in
            // the stored notes.
            box->selectAll();
            typeInto(box, QStringLiteral("Teig"));
            // Return has to start a new line in the box and must not trigger a button. It is
            // stored as \n between the two words.
            pressKey(box, Qt::Key_Return);
            typeInto(box, QStringLiteral("ruhen"));
            click(findControl<QPushButton>(&notes, QStringLiteral("cmdAccept")));
            // Stored before the recipe form moves or closes.
            QCOMPARE(fx.text(QStringLiteral("SELECT Notizen FROM tblRezept WHERE RezeptID = %1").arg(id)),
                     QStringLiteral("Teig\nruhen"));
        });
        click(ctl<QPushButton>(form, "cmdNotizen"));
    });
}

// With no recipe at all the notes editor says so instead of dropping the
// text without a word.
void TestRecipeForm::notesWithoutRecipeSaySo()
{
    RecipeFixture fx;
    // Announced before onForm, because the error already arises while the form opens on an empty
    // table.
    fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // no recipe to open on
    fx.onForm(2, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmRezeptNotizen"), [&](QWidget& notes) {
            typeInto(findControl<QPlainTextEdit>(&notes, QStringLiteral("txtNotizen")), QStringLiteral("Notiz"));
            // Registered from inside the running handler: the hint opens on top of the notes
            // editor when Accept is clicked. The editor stays open behind it and needs its own
            // Esc.
            fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), [](QWidget& hint) {
                click(findControl<QPushButton>(&hint, QStringLiteral("cmdExit")));
            });
            click(findControl<QPushButton>(&notes, QStringLiteral("cmdAccept")));
            pressKey(&notes, Qt::Key_Escape);
        });
        click(ctl<QPushButton>(form, "cmdNotizen"));
    });
    // Accepting the text must not create a recipe to hold it either.
    QCOMPARE(fx.count(QStringLiteral("tblRezept")), 0);
}

// The pages carry their captions and controls as the user sees them.
void TestRecipeForm::pageControlsAndTexts()
{
    RecipeFixture fx;
    // The picture path is an empty text, not NULL, and the picture buttons must be disabled for it
    // all the same.
    fx.addRecipe(QStringLiteral("Suppe"), QStringLiteral("PfadZumBild"), QStringLiteral("''"));
    fx.onForm(1, [&](QWidget& form) {
        const QStringList tabs{"Meine Rezepte", "Stammdaten", "Rezept", "Menüverwaltung", "Tabellen", "Multimedia",
                               "Auswertungen"};
        // Compared by index, which includes page 0: a hidden tab keeps its caption and its place,
        // so the page numbers used in these tests stay valid.
        for (int i = 0; i < tabs.size(); ++i)
            QCOMPARE(moduleOf(form).SSTab1()->tabText(i), tabs[i]);
        QCOMPARE(form.windowTitle(), QStringLiteral("Rezepte"));
        for (const char* name : {"cmdZeigeBild", "cmdDruckeBild", "cmdKlangAbspielen"})
            QVERIFY2(!findControl<QPushButton>(&form, QString::fromLatin1(name))->isEnabled(), name);
        // The & marks the letter that works with Alt, here the i, and is part of the caption.
        QCOMPARE(findControl<QPushButton>(&form, QStringLiteral("cmdDruckeBild"))->text(),
                 QStringLiteral("B&ild bearbeiten..."));
        QCOMPARE(findControl<QGroupBox>(&form, QStringLiteral("fraMultiRezepte"))->title(), QStringLiteral("Rezepte"));
        QVERIFY(ctl<QPushButton>(form, "cmdMenueNeu")->isEnabled());
        // The test adds no menu, so there is nothing to show, edit or delete; only the button for
        // a new one is usable.
        QVERIFY(!ctl<QPushButton>(form, "cmdMenueZeigen")->isEnabled()
                && !ctl<QPushButton>(form, "cmdMenueBearbeiten")->isEnabled()
                && !ctl<QPushButton>(form, "cmdMenueLoeschen")->isEnabled());
        showPage(form, 3);
        QCOMPARE(QApplication::focusWidget(), ctl<QPushButton>(form, "cmdMenueNeu"));
        // The options are numbered 0 to 10, and reportOption builds the control's name from the
        // number.
        for (int i = 0; i < 11; ++i)
            QVERIFY(reportOption(form, i));
        QVERIFY(reportOption(form, 0)->isChecked());
        // While option 0 is chosen, the controls that narrow a report are disabled. ctl is used
        // without a type because the list mixes a check box with combo boxes.
        for (const char* name : {"chkSpeisefolgenAlle", "cboSpeisefolgen", "cboAnlassListe"})
            QVERIFY2(!ctl(form, name)->isEnabled(), name);
    });
}
