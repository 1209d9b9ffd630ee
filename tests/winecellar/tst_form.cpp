#include "tst_winecellar.h"
#include "RequestsOf.h"

#include "WineFixture.h"

#include "services/kit/ActivationCommand.h"
#include "services/kit/FormRegistry.h"
#include "services/kit/SelectionPage.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Msg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A stand-in for a tool window the form opens by name: it records the
// hand-over values when it is made and closes when shown.
void standInTool(const QString& name, std::function<void(const basVelunda::FormRequest&)> made)
{
    StandInWindow(name, std::move(made));
}

// Gives a subselect for the key of a wine colour, to be put among the values of an INSERT. The
// name is read as UTF-8 because of the ß in "Weißwein", and it goes between the quotes unchanged,
// so it must not contain an apostrophe.
QString category(const char* name)
{
    return QStringLiteral("(SELECT KategorieID FROM tblWeinKategorie WHERE Kategorie = '%1')").arg(QString::fromUtf8(name));
}

} // namespace

// A wine edited, a new one typed in, a selection, header sorts, the shown
// set exported and deleted, and the cellar list into a file: on the form the
// main window opens, with the rows checked after each step.
void TestWineForm::usersPath()
{
    WineFixture fx;
    // The template for the list printed in step 6; the program folder needs it before the preview
    // is clicked.
    fx.copyTemplates({QStringLiteral("Weinalle.rpt")});
    fx.addWine(QStringLiteral("Riesling"), QStringLiteral("Jahrgang, AnzahlFlaschen, WeinfarbeID"),
               QStringLiteral("2019, 6, ") + category("Weißwein"));
    fx.addWine(QStringLiteral("Barolo"), QStringLiteral("Jahrgang, AnzahlFlaschen, WeinfarbeID"),
               QStringLiteral("2015, 3, ") + category("Rotwein"));
    fx.allowSkippedError(3159, QStringLiteral("basVelunda::{anonymous}::overviewFollows"));   // the new wine is not in the overview
    const QString exported = fx.programFolder() + QStringLiteral("/weine.txt");
    const QString listed = fx.programFolder() + QStringLiteral("/liste.csv");
    fx.onForm(1, [&](QWidget& form) {
        QCOMPARE(moduleOf(form).SSTab1()->Tab(), 1);
        // Page 0 starts hidden. That is why showPage makes a tab visible before it clicks: Qt
        // gives a hidden tab an empty rectangle, and there would be nothing to hit.
        QVERIFY(!moduleOf(form).SSTab1()->TabVisible(0));
        QCOMPARE(form.windowTitle(), QStringLiteral("Weinkeller"));
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Riesling"));

        // 1. The storage place typed; moving on stores it.
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtLagerort")), QStringLiteral("Keller"));
        // Leaving the record is what writes it; there is no separate save step. The check below
        // therefore asks the table and not the form.
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Barolo"));
        QCOMPARE(fx.text(QStringLiteral("SELECT Lagerort FROM tblWein WHERE WeinBez1 = 'Riesling'")),
                 QStringLiteral("Keller"));

        // 2. A new wine, named by typing over "Neueintrag".
        click(ctl<QPushButton>(form, "sftBtnNew"));
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        // Typing replaces the proposed name instead of adding to it, since the row is later found
        // as exactly "Chablis".
        typeInto(moduleOf(form).txtDefaultFeld(), QStringLiteral("Chablis"));
        typeInto(ctl<QLineEdit>(form, "txtJahrgang"), QStringLiteral("2020"));
        typeInto(ctl<QLineEdit>(form, "txtAnzahlFlaschen"), QStringLiteral("12"));
        // Typed with a decimal comma, the price has to arrive in the table as the number 14.5.
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtPreis")), QStringLiteral("14,5"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboWeinfarbe")), QStringLiteral("Weißwein"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboLand")), QStringLiteral("Frankreich"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboFlaschenGroesse")), QStringLiteral("0,75 l"));
        // Moving back stores the new wine, just as moving on stored the changed one.
        click(ctl<QPushButton>(form, "sftBtnMovePrev"));
        // Six columns are checked in one comparison. Joining with || gives NULL as soon as one
        // part is NULL, so a single value that was not stored makes the whole text empty. The view
        // supplies the names behind the keys chosen in the three combo boxes.
        QCOMPARE(fx.text(QStringLiteral("SELECT Jahrgang || '/' || AnzahlFlaschen || '/' || PreisProFlasche || '/' || "
                                        "Kategorie || '/' || Land || '/' || FlaschenInhalt FROM qryWeine WHERE "
                                        "WeinBez1 = 'Chablis'")),
                 QStringLiteral("2020/12/14.5/Weißwein/Frankreich/0,75 l"));

        // 3. The white wines, then all again.
        showPage(form, 0);
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlWeinfarbe")), QStringLiteral("Weißwein"));
        QCOMPARE(shownWines(form), (QStringList{"Riesling", "Chablis"}));
        // Choosing a colour has to untick "show all" by itself; ticking it again lifts the
        // selection, and Barolo is back in its old place.
        QVERIFY(!findControl<QCheckBox>(&form, QStringLiteral("chkImmerAlleZeigen"))->isChecked());
        click(findControl<QCheckBox>(&form, QStringLiteral("chkImmerAlleZeigen")));
        QCOMPARE(shownWines(form), (QStringList{"Riesling", "Barolo", "Chablis"}));

        // 4. Sorted by vintage, then the other way round; "Wein" starts ascending again.
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 1);
        // By vintage this is 2015, 2019, 2020; the second click on the same header turns it into
        // 2020, 2019, 2015.
        QCOMPARE(shownWines(form), (QStringList{"Barolo", "Riesling", "Chablis"}));
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 1);
        QCOMPARE(shownWines(form), (QStringList{"Chablis", "Riesling", "Barolo"}));
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
        // The last sort was descending, yet another column begins ascending: Barolo, Chablis,
        // Riesling.
        QCOMPARE(shownWines(form), (QStringList{"Barolo", "Chablis", "Riesling"}));

        // 5. The red wines exported, then deleted.
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlWeinfarbe")), QStringLiteral("Rotwein"));
        QCOMPARE(shownWines(form), QStringList{QStringLiteral("Barolo")});
        // The export asks for a file type, then needs a file name and an OK; all of these are
        // scripted before the button is clicked.
        fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& types) {
            clickCell(findControl<QListWidget>(&types, QStringLiteral("lstTypes")), 12);
            click(findControl<QPushButton>(&types, QStringLiteral("cmdOK")));
        });
        fx.dialogs().chooseFile(exported).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExportRecordset")));
        // Yes confirms the deletion, and OK closes the message that follows.
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKillRecordset")));
        // Only the shown set may go: Barolo is deleted, while the two wines outside the selection
        // stay. The inner query sorts by key so that the joined names come in a fixed order.
        QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(WeinBez1) FROM (SELECT WeinBez1 FROM tblWein ORDER BY WeinID)")),
                 QStringLiteral("Riesling,Chablis"));

        // 6. The whole cellar into a file.
        showPage(form, 7);
        QVERIFY(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_0"))->isChecked());
        // Has to exist before the preview is clicked. It sends the report to the window again when
        // the steps end, so later reports are not written to this file.
        const ReportToFile toFile(listed);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
    });
    const QString exportText = readFile(exported);
    // Riesling must be missing, or the export would have taken the whole cellar and not the
    // selection.
    QVERIFY2(exportText.contains(QStringLiteral("Barolo")) && !exportText.contains(QStringLiteral("Riesling")),
             qPrintable(exportText));
    const QString listText = readFile(listed);
    // The last selection was the red wines, yet the list has to show the white ones: it does not
    // depend on the selection on page 0.
    QVERIFY2(listText.contains(QStringLiteral("Chablis")) && listText.contains(QStringLiteral("Riesling")),
             qPrintable(listText));
}

// Each entry of a selection list carries its own key: a grape without a
// name does not shift the entries after it, and a key beyond 16 bits still
// selects its wines.
void TestWineForm::selectionListsKeepKeysPerEntry()
{
    WineFixture fx;
    // The grape without a name has no text to show in the list. If names and keys were counted
    // separately, the entries after it would get the key of a neighbour.
    fx.db.Execute(QStringLiteral("INSERT INTO tblTrauben (TraubeID, Traube, Farbe) VALUES (39990, NULL, -1)"));
    // As a signed 16-bit number 40000 would turn into 40000 - 65536 = -25536, and no wine would be
    // found.
    fx.db.Execute(QStringLiteral("INSERT INTO tblTrauben (TraubeID, Traube, Farbe) VALUES (40000, 'Zweigelt', -1)"));
    fx.addWine(QStringLiteral("Pinot"), QStringLiteral("TraubeID"),
               QStringLiteral("(SELECT TraubeID FROM tblTrauben WHERE Traube = 'Spätburgunder')"));
    fx.addWine(QStringLiteral("Blauer Zweigelt"), QStringLiteral("TraubeID"), QStringLiteral("40000"));
    // Hangs on the nameless grape, so a key taken from the wrong entry can show up as this wine in
    // place of "Blauer Zweigelt".
    fx.addWine(QStringLiteral("Ohne Namen"), QStringLiteral("TraubeID"), QStringLiteral("39990"));
    fx.onForm(1, [&](QWidget& form) {
        showPage(form, 0);
        auto* grapes = findControl<ComboBox>(&form, QStringLiteral("cboAuswahlTraube"));
        chooseItem(grapes, QStringLiteral("Zweigelt"));
        QCOMPARE(shownWines(form), QStringList{QStringLiteral("Blauer Zweigelt")});
        // The record on display has to follow the selection too, not just the set of wines.
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Blauer Zweigelt"));
        // A second choice replaces the first. If it narrowed the wines already shown, nothing
        // would be left, as no wine has both grapes.
        chooseItem(grapes, QStringLiteral("Spätburgunder"));
        QCOMPARE(shownWines(form), QStringList{QStringLiteral("Pinot")});
    });
}

// "Trauben" on the tables page has no table of the editor: the button shows
// the grapes page and the form stays open; any other table opens the editor
// on its key and closes the form.
void TestWineForm::grapesOptionShowsGrapesPage()
{
    WineFixture fx;
    fx.addWine(QStringLiteral("Riesling"));
    QStringList keys;
    standInTool(QStringLiteral("frmTabellenEditor"), [&](const basVelunda::FormRequest& r) { keys << TableEditorKeyOf(r); });
    fx.onForm(4, [&](QWidget& form) {
        // Needed only by the second click on the editor button; the first one must not open the
        // editor.
        fx.dialogs().handleForm(QStringLiteral("frmTabellenEditor"), [](QWidget& editor) { editor.close(); });
        QVERIFY(findControl<QRadioButton>(&form, QStringLiteral("optTabellenVerwaltung_0"))->isChecked());
        click(findControl<QRadioButton>(&form, QStringLiteral("optTabellenVerwaltung_7")));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdTabellenEditor")));
        QVERIFY(form.isVisible());
        // The click has moved the form from page 4 to the grapes on page 5, so the test has to go
        // back before it tries another table.
        QCOMPARE(moduleOf(form).SSTab1()->Tab(), 5);
        QVERIFY(keys.isEmpty());
        showPage(form, 4);
        click(findControl<QRadioButton>(&form, QStringLiteral("optTabellenVerwaltung_0")));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdTabellenEditor")));
        // The form has closed itself here. onForm clicks cmdEscape only on a visible form, so the
        // steps may end like this.
        QVERIFY(!form.isVisible());
    });
    // Exactly one entry: the click with "Trauben" chosen has opened no editor, and the click with
    // the first option has opened it once.
    QCOMPARE(keys, QStringList{QStringLiteral("tblLaender Land")});
}

// After the form was activated again a header click sorts the shown
// selection ascending.
void TestWineForm::headerSortAfterActivation()
{
    WineFixture fx;
    // Starts at a value other than the expected 2, so a tool window that was never made is
    // noticed.
    qint16 area = -1;
    standInTool(QStringLiteral("frmLinkManager"), [&](const basVelunda::FormRequest& r) { area = LinkAreaOf(r); });
    const QString red = category("Rotwein");
    fx.addWine(QStringLiteral("B"), QStringLiteral("WeinfarbeID"), red);
    fx.addWine(QStringLiteral("C"), QStringLiteral("WeinfarbeID"), category("Weißwein"));
    // The wines go in as B, C, A, so the ascending order asked for at the end differs from the
    // order of their keys.
    fx.addWine(QStringLiteral("A"), QStringLiteral("WeinfarbeID"), red);
    fx.onForm(1, [&](QWidget& form) {
        showPage(form, 0);
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlWeinfarbe")), QStringLiteral("Rotwein"));
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
        // The first click sorts A, B and the second turns it round to B, A. C is white and stays
        // out of the selection.
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
        QCOMPARE(shownWines(form), (QStringList{"B", "A"}));
        fx.dialogs().handleForm(QStringLiteral("frmLinkManager"), [](QWidget& tool) { tool.close(); });
        // The tool window comes in front of the form and closes at once, which makes the form
        // active again.
        click(findControl<QPushButton>(&form, QStringLiteral("cmdLinkMananger")));
        QCOMPARE(area, qint16(2));
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
        // C must still be missing: coming back to the form may not lift the selection, and the
        // sort has to work on the two red wines alone.
        QCOMPARE(shownWines(form), (QStringList{"A", "B"}));
    });
}

// Only the chosen list's filters are open; a chosen value unticks its
// "Alle"; the estate list selects an estate with an apostrophe exactly.
void TestWineForm::reportFilters()
{
    WineFixture fx;
    fx.copyTemplates({QStringLiteral("WeinGut.rpt"), QStringLiteral("WeinKat.rpt")});
    // In SQL a doubled apostrophe stands for one, so the estate is stored as "Domaine de
    // l'Étoile", the spelling chosen in the combo box further down.
    fx.db.Execute(QStringLiteral("INSERT INTO tblWeingut (Weingut) VALUES ('Domaine de l''Étoile'), ('Gut Berg')"));
    fx.addWine(QStringLiteral("Étoile Rouge"), QStringLiteral("WeingutID, WeinfarbeID"),
               QStringLiteral("(SELECT WeingutID FROM tblWeingut WHERE Weingut LIKE 'Domaine%'), ") + category("Rotwein"));
    // The wine of another estate shows whether the filter leaves anything out.
    fx.addWine(QStringLiteral("Berg Weiß"), QStringLiteral("WeingutID"),
               QStringLiteral("(SELECT WeingutID FROM tblWeingut WHERE Weingut = 'Gut Berg')"));
    const QString out = fx.programFolder() + QStringLiteral("/gut.csv");
    fx.onForm(7, [&](QWidget& form) {
        // The first list covers the whole cellar and has nothing to filter: its "Alle" is ticked
        // and locked, the estate box is closed, and the detail options are open.
        QVERIFY(ctl<QCheckBox>(form, "chkWeinsortenlisteAlle")->isChecked()
                && !ctl<QCheckBox>(form, "chkWeinsortenlisteAlle")->isEnabled());
        QVERIFY(!ctl<DBCombo>(form, "cboWeingutListe")->isEnabled());
        QVERIFY(ctl<QRadioButton>(form, "optWeinListeDetail_0")->isEnabled());
        // The second list turns this round: the box for the kind of wine opens and the detail
        // options close.
        click(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_1")));
        QVERIFY(ctl<DBCombo>(form, "cboWeinsortenListe")->isEnabled()
                && !ctl<QRadioButton>(form, "optWeinListeDetail_0")->isEnabled());
        chooseItem(ctl<DBCombo>(form, "cboWeinsortenListe"), QStringLiteral("Rotwein"));
        QVERIFY(!ctl<QCheckBox>(form, "chkWeinsortenlisteAlle")->isChecked());
        // Box and tick exclude each other in both directions: a chosen value removes the tick, and
        // setting the tick empties the box.
        click(ctl<QCheckBox>(form, "chkWeinsortenlisteAlle"));
        QVERIFY(ctl<DBCombo>(form, "cboWeinsortenListe")->currentText().isEmpty());
        click(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_11")));
        // Changing the list has to close the filter of the one before as well as open its own.
        QVERIFY(!ctl<DBCombo>(form, "cboWeinsortenListe")->isEnabled()
                && ctl<QCheckBox>(form, "chkBezugListe")->isEnabled());
        click(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_7")));
        // The apostrophe has to survive the way into the report's filter; if it ended the text
        // there, the estate's wine would not be found.
        chooseItem(ctl<DBCombo>(form, "cboWeingutListe"), QStringLiteral("Domaine de l'Étoile"));
        const ReportToFile toFile(out);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
    });
    const QString text = readFile(out);
    // Both halves are needed: the first shows that the estate was found, the second that the other
    // estate was left out.
    QVERIFY2(text.contains(QStringLiteral("Étoile Rouge")) && !text.contains(QStringLiteral("Berg Weiß")),
             qPrintable(text));
}

// The bottle's buttons follow the picture of the kind chosen; the map's and
// the voice's their own paths.
void TestWineForm::bottleOrLabelPicture()
{
    WineFixture fx;
    // The first wine has a bottle picture and a sound but neither label nor map. The test creates
    // no such files, so the buttons have to go by the paths in the record.
    fx.addWine(QStringLiteral("Mit Flasche"), QStringLiteral("PfadZumBildFlasche, PfadZurWav"),
               QStringLiteral("'f.png', 'k.wav'"));
    // The second wine has a path for the map, but neither bottle picture nor sound.
    fx.addWine(QStringLiteral("Mit Karte"), QStringLiteral("PfadZumBild, PfadZumBildEtikett"),
               QStringLiteral("'m.png', ''"));
    fx.onForm(6, [&](QWidget& form) {
        auto* show = findControl<QPushButton>(&form, QStringLiteral("cmdZeigeBild"));
        auto* edit = findControl<QPushButton>(&form, QStringLiteral("cmdDruckeBild"));
        auto* map = findControl<QPushButton>(&form, QStringLiteral("cmdLandkarteZeigen"));
        auto* play = findControl<QPushButton>(&form, QStringLiteral("cmdKlangAbspielen"));
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtMultimediaTitel"))->text(),
                 QStringLiteral("Mit Flasche"));
        QVERIFY(show->isEnabled() && edit->isEnabled() && !map->isEnabled() && play->isEnabled());
        // Switches to the label, for which this wine has no path, so showing and editing are both
        // closed without a change of record.
        click(ctl<QRadioButton>(form, "optFlascheOderEtikett_1"));
        QVERIFY(!show->isEnabled() && !edit->isEnabled());
        // With the new record the buttons are set afresh: the map opens and the sound closes. The
        // choice of the label belongs to the form and not to the wine, so it stays.
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QVERIFY(!show->isEnabled() && map->isEnabled() && !play->isEnabled());
        QVERIFY(ctl<QRadioButton>(form, "optFlascheOderEtikett_1")->isChecked());
        // Back to the bottle: this wine has no picture of that kind either.
        click(ctl<QRadioButton>(form, "optFlascheOderEtikett_0"));
        QVERIFY(!show->isEnabled());
        QCOMPARE(findControl<QPushButton>(&form, QStringLiteral("Command5"))->text(),
                 QStringLiteral("Landkarte vom Scanner einscannen..."));
    });
}

// The suppliers are the supplies' ones; main region and estate are typed
// or picked; deleting every shown supplier warns that the supplies lose
// them too.
void TestWineForm::suppliersShared()
{
    WineFixture fx;
    fx.addWine(QStringLiteral("Riesling"));
    // Put straight into the table of the supplies; the wine form has to show the row without any
    // copying.
    fx.db.Execute(QStringLiteral("INSERT INTO tblVorratBezugsquelle (Bezugsquelle, HauptRegion) VALUES "
                                 "('Weinhaus Berg', 'Mosel')"));
    fx.onForm(3, [&](QWidget& form) {
        QCOMPARE(ctl<QLineEdit>(form, "txtBezugsquelle")->text(), QStringLiteral("Weinhaus Berg"));
        click(ctl<QPushButton>(form, "cmdBezugsquelleNeu"));
        // The proposed name is selected, so the first key typed replaces it.
        QCOMPARE(ctl<QLineEdit>(form, "txtBezugsquelle")->selectedText(), QStringLiteral("Neue Bezugsquelle"));
        typeInto(ctl<QLineEdit>(form, "txtBezugsquelle"), QStringLiteral("Hofgut"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboBezugHauptRegion")), QStringLiteral("Mosel"));
        // The region was picked from the list, while this estate is typed in; both ways have to be
        // stored.
        typeInto(findControl<DBCombo>(&form, QStringLiteral("cboBezugHauptWeingut")), QStringLiteral("Gut Ost"));
        // Going to another row of the grid stores the new supplier, which is why the table is
        // asked only after this click.
        clickCell(ctl<DBGrid>(form, "dbgrdBezugsquellen"), 0);
        QCOMPARE(fx.text(QStringLiteral("SELECT HauptRegion || '/' || HauptWeingut FROM tblVorratBezugsquelle "
                                        "WHERE Bezugsquelle = 'Hofgut'")),
                 QStringLiteral("Mosel/Gut Ost"));
        // No calls the deletion off, so both suppliers must still be there at the end.
        fx.dialogs().answerMsgBox(Msg::No);
        click(ctl<QPushButton>(form, "cmdKillBezugRecordset"));
    });
    // The text is compared character by character, with its two spaces and both carriage returns,
    // so a change to the message has to be made here too.
    QCOMPARE(fx.dialogs().texts().last(),
             QStringLiteral("Achtung: Das Löschen von Bezugsquellen hier in der Weinkellerverwaltung betrifft auch "
                            "dieselben  Einträge in der Vorratsverwaltung.\r\rWollen Sie den Löschvorgang wirklich "
                            "aufrufen ?"));
    // The two are "Weinhaus Berg" and the newly typed "Hofgut".
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblVorratBezugsquelle")).toInt(), 2);
}

// Opened for a preview, the form previews the whole cellar at once, once.
void TestWineForm::pendingPreview()
{
    WineFixture fx;
    fx.copyTemplates({QStringLiteral("Weinalle.rpt")});
    fx.addWine(QStringLiteral("Riesling"));
    const QString out = fx.programFolder() + QStringLiteral("/alle.csv");
    // Made before the form opens, because the preview runs during the opening and not on a click.
    // Declared after fx, it is destroyed first and resets the report control before the fixture
    // cleans up.
    const ReportToFile toFile(out);
    // The request has to be placed before onForm, since the form takes it up when it is activated.
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::PrintPreview);
    // By the time the steps run, the request is already used up, so a later activation finds
    // nothing to preview. The steps click nothing; the file can only come from the opening.
    fx.onForm(1, [&](QWidget&) { QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None); });
    QVERIFY2(readFile(out).contains(QStringLiteral("Riesling")), qPrintable(readFile(out)));
}
