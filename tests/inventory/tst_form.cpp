/*
 * Drives the pages of the inventory form as a user would and checks the widgets, the stored rows
 * and the report control. Most tests open the form through the fixture and end with Unload.
 * usersPath and the tests built on onForm take the main window's route instead: their steps are
 * queued as a handler for frmInventar, which runs once OpenModuleForm brings the form up. Handlers
 * and answers for further windows are likewise queued before the click that raises them. The
 * report control is shared, so the file name and formula of the last run can be read there after a
 * click.
 */
#include "tst_inventory.h"
#include "ExportWatch.h"
#include "services/export/ExportProgress.h"
#include "RequestsOf.h"

#include "InventoryFixture.h"

#include "modules/inventory/InventoryRegistration.h"

#include "launch/FormOpeners.h"

#include "services/kit/ActivationCommand.h"
#include "services/kit/AmountBox.h"
#include "services/kit/FormRegistry.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/report/ReportControl.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

// Clicks the page's tab. A hidden tab has no rectangle to click, which is why page 0 goes through
// showListPage instead.
void showPage(QWidget& form, int page)
{
    QTabBar* tabs = findControl<SSTab>(&form, QStringLiteral("SSTab1"))->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

// The list page stays hidden in use; shown here to drive it as a user would.
void showListPage(QWidget& form)
{
    Module(&form).SSTab1()->setTabVisible(0, true);
    Module(&form).SSTab1()->setTab(0);
}

// Stores the flag that keeps the print hint away. The tests that start a report call this first,
// as they queue no answer for a further window.
void hidePrintHint()
{
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
}

// The names in the order the form's records have, joined by spaces. It walks a clone, so the
// form's current item stays where it is, and returns early on an empty set, where there is no
// first record to move to.
QString shownNames(QWidget& form)
{
    QStringList shown;
    db::Recordset rs = Module(&form).datPando()->Recordset().Clone();
    if (rs.RecordCount() == 0)
        return QString();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        shown << rs.value(QStringLiteral("Bezeichnung")).toString();
    return shown.join(QLatin1Char(' '));
}

// Runs the chosen list into a CSV file and returns its text. The old file is removed first, so the
// text can only come from this run; if nothing was written the result is empty and the caller's
// contains() check fails. The shared control is set back to the window for later runs.
QString listToFile(InventoryFixture& fx, QWidget& form)
{
    report::ReportControl& rep = ReportLaunch::MainControl();
    const QString out = fx.programFolder() + QStringLiteral("/inventar.csv");
    QFile::remove(out);
    rep.setDestination(report::ReportControl::ToFile);
    rep.setPrintFileType(report::ReportControl::CommaSeparated);
    rep.setPrintFileName(out);
    click(Ctl<QPushButton>(&form, "cmdDruckVorschau"));
    rep.setDestination(report::ReportControl::ToWindow);
    QFile written(out);
    if (!written.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(written.readAll());
}

// A file that cannot be opened reads as empty text, which the callers' content checks then report.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The inventory's templates in the program folder; the preview they open is closed.
void copyTemplates(InventoryFixture& fx)
{
    // QFile::copy refuses to overwrite, so this may run only once for each program folder.
    for (const char* name : {"Inv_Detl.rpt", "InvStOrt.rpt", "InvKateg.rpt", "InvVer.rpt", "InvSchad.rpt",
                             "Garantie.rpt", "Grnti_ab.rpt"})
        QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + QString::fromLatin1(name),
                            fx.programFolder() + QStringLiteral("/rpt/") + QString::fromLatin1(name)));
}

// Has to be called before the click or activation that opens the preview.
void closePreview(InventoryFixture& fx)
{
    fx.dialogs().handleForm(QStringLiteral("frmReportPreview"), [](QWidget& preview) { preview.close(); });
}

// A tool window made in place of the real one; made notes what it found.
void standInTool(const QString& name, std::function<void(const basVelunda::FormRequest&)> made)
{
    StandInWindow(name, std::move(made));
}

// The form as the main window opens it on page; closed after steps unless they closed it.
void onForm(InventoryFixture& fx, int page, const std::function<void(QWidget&)>& steps)
{
    // The handler is queued before the form is opened, and verifyDone at the end covers it along
    // with whatever the steps queued. It refers to steps by reference, which holds because it has
    // run by the time this function returns.
    inventory::RegisterForms();
    OverviewMain& main = fx.main();
    fx.dialogs().handleForm(QStringLiteral("frmInventar"), [&](QWidget& form) {
        steps(form);
        // A form that its steps have already closed must not be clicked again.
        if (form.isVisible())
            click(Ctl<QPushButton>(&form, "cmdEscape"));
    });
    basVelunda::OpenModuleForm(modules::Area::Inventar, page, main);
    fx.dialogs().verifyDone();
}

// The key of a seeded location, or 0 if no location has that name. The name is read as UTF-8.
qint64 locationId(InventoryFixture& fx, const char* name)
{
    return fx.lookupId(QStringLiteral("tblHaushaltStandort"), QStringLiteral("HaushaltStandortID"),
                       QStringLiteral("HaushaltStandort"), QString::fromUtf8(name));
}

} // namespace

// A new item typed in with its proof, edited, chosen by location, sorted,
// exported, listed to a file and deleted with the shown set: on the form
// the main window opens.
void TestInventoryForm::usersPath()
{
    InventoryFixture fx;
    inventory::RegisterForms();
    hidePrintHint();
    // One template is enough, since step 5 runs the location list only.
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/InvStOrt.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/InvStOrt.rpt")));
    const qint64 cellar = locationId(fx, "Keller");
    fx.addItem(QStringLiteral("Waschmaschine"), QStringLiteral("StandortID"), QString::number(cellar));
    fx.addItem(QStringLiteral("Schrank"), QStringLiteral("StandortID"), QString::number(locationId(fx, "Wohnzimmer")));
    OverviewMain& main = fx.main();
    auto sql = [&](const QString& text) { return fx.value(text).toString(); };
    const QString exported = fx.programFolder() + QStringLiteral("/keller.txt");

    fx.dialogs().handleForm(QStringLiteral("frmInventar"), [&](QWidget& form) {
        QCOMPARE(Module(&form).SSTab1()->Tab(), 1);
        // Schrank comes first although it was added second: the overview is ordered by name.
        QCOMPARE(Module(&form).txtDefaultFeld()->text(), QStringLiteral("Schrank"));

        // 1. A new item, titled by typing over "Neueintrag", with its location, price and proof.
        click(Ctl<QPushButton>(&form, "sftBtnNew"));
        QCOMPARE(Module(&form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        // The new item is already in the table before a title is typed, so the highest key is its
        // own.
        const qint64 item = fx.value(QStringLiteral("SELECT max(HaushaltID) FROM tblHaushalt")).toLongLong();
        typeInto(Module(&form).txtDefaultFeld(), QStringLiteral("Fernseher"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboStandort")), QStringLiteral("Keller"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboKategorie")), QStringLiteral("Unterhaltungselektronik"));
        typeInto(Ctl<AmountBox>(&form, "txtEKPreis"), QStringLiteral("899,90"));
        showPage(form, 2);
        typeInto(Ctl<QLineEdit>(&form, "txtEinkaufsrechnung"), QStringLiteral("R-17"));
        click(Ctl<QRadioButton>(&form, "optArchiviertAls_1"));
        // There is no save button in this path; moving to the next item is what stores the entries
        // of both pages.
        click(Ctl<QPushButton>(&form, "sftBtnMoveNext"));
        QCOMPARE(Module(&form).txtDefaultFeld()->text(), QStringLiteral("Schrank"));
        // The texts chosen and typed arrive as stored values: Keller as its key, "899,90" as
        // 899.90 and the second proof option as 1.
        QCOMPARE(sql(QStringLiteral("SELECT Bezeichnung || '/' || StandortID || '/' || printf('%.2f', EKPreis) || '/' "
                                    "|| ArchiviertAls || '/' || RechnungsNummer FROM tblHaushalt WHERE HaushaltID = %1")
                         .arg(item)),
                 QStringLiteral("Fernseher/%1/899.90/1/R-17").arg(cellar));

        // 2. Edited: back on it, its type typed in, stored by moving on.
        click(Ctl<QPushButton>(&form, "sftBtnMovePrev"));
        QCOMPARE(Module(&form).txtDefaultFeld()->text(), QStringLiteral("Fernseher"));
        // Now set from the stored 1, not left over from the click, as another item was shown in
        // between.
        QVERIFY(Ctl<QRadioButton>(&form, "optArchiviertAls_1")->isChecked());
        showPage(form, 1);
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtTyp")), QStringLiteral("OLED 55"));
        click(Ctl<QPushButton>(&form, "sftBtnMoveNext"));
        // Again stored by moving on alone.
        QCOMPARE(sql(QStringLiteral("SELECT TypModell FROM tblHaushalt WHERE HaushaltID = %1").arg(item)),
                 QStringLiteral("OLED 55"));

        // 3. The items in the cellar, sorted by name the other way round.
        showListPage(form);
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlStandort")), QStringLiteral("Keller"));
        // Schrank is in another room and drops out; the two cellar items stand in name order.
        QCOMPARE(shownNames(form), QStringLiteral("Fernseher Waschmaschine"));
        auto* grid = findControl<DBGrid>(&form, QStringLiteral("dbgrdUebersicht"));
        // Two clicks on the same header: the second one turns the order round, which is what the
        // next comparison sees.
        clickHeader(grid, 0);
        clickHeader(grid, 0);
        QCOMPARE(shownNames(form), QStringLiteral("Waschmaschine Fernseher"));

        // 4. The shown items exported as text.
        fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& dialog) {
            clickCell(findControl<QListWidget>(&dialog, QStringLiteral("lstTypes")), 12);   // text
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdOK")));
        });
        // The export asks for the type first, then for the file, and ends with a box to confirm;
        // all three are prepared before the button is pressed.
        fx.dialogs().chooseFile(exported).answerMsgBox(Msg::OK);
        {
            // The form stays through a close while the items are written.
            const ExportWatch watch(&form, basVelunda::ExportProgress::SetFinishingStarts);
            click(findControl<QPushButton>(&form, QStringLiteral("cmdExportRecordset")));
            CheckExportHeld(watch, &form, true);
        }
        const QString text = fileText(exported);
        // The export follows the selection: both cellar items are in the file and Schrank, which
        // is not shown, is absent.
        QVERIFY2(text.contains(QStringLiteral("Fernseher")) && text.contains(QStringLiteral("Waschmaschine"))
                     && !text.contains(QStringLiteral("Schrank")),
                 qPrintable(text));

        // 5. The location list restricted to the cellar, written to a file.
        showPage(form, 6);
        click(form.findChild<QRadioButton*>(QStringLiteral("optListeNummer_1")));
        // The location box is usable only while its own list is chosen.
        QVERIFY(Ctl<DBCombo>(&form, "cboStandortListe")->isEnabled());
        chooseItem(Ctl<DBCombo>(&form, "cboStandortListe"), QStringLiteral("Keller"));
        // Picking a location unticks the box for all locations, so the restriction takes effect.
        QVERIFY(!Ctl<QCheckBox>(&form, "chkStandortAlle")->isChecked());
        const QString rows = listToFile(fx, form);
        QVERIFY2(rows.contains(QStringLiteral("Fernseher")) && !rows.contains(QStringLiteral("Schrank")), qPrintable(rows));

        // 6. The shown items deleted: the cellar's items go, the others stay.
        showListPage(form);
        // Yes to the question, then OK to the box that follows the deletion.
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKillRecordset")));
        // Only what the selection showed is gone. The location chosen in step 3 still applied
        // here, although two other pages were visited in between.
        QCOMPARE(sql(QStringLiteral("SELECT group_concat(Bezeichnung) FROM tblHaushalt")), QStringLiteral("Schrank"));
        click(Ctl<QPushButton>(&form, "cmdEscape"));
    });
    // The steps above run inside this call, so it comes after everything they need has been set
    // up.
    basVelunda::OpenModuleForm(modules::Area::Inventar, 1, main);
    fx.dialogs().verifyDone();
}

// Looking at items writes nothing: amounts are only shown formatted, empty
// dates and an empty proof kind stay empty.
void TestInventoryForm::viewingNeverRewrites()
{
    InventoryFixture fx;
    // The first item has amounts and no proof kind, the second a proof kind and a date, so each
    // leaves different columns NULL that must not be filled in.
    fx.addItem(QStringLiteral("Erste"), QStringLiteral("EKPreis, Zeitwert, ArchiviertAls"), QStringLiteral("0.1, 0.2, NULL"));
    fx.addItem(QStringLiteral("Zweite"), QStringLiteral("ArchiviertAls, Kaufdatum"), QStringLiteral("2, '2020-02-29'"));
    // quote() keeps NULL apart from 0 and from empty text, so a column that was filled in merely
    // by looking would change this string.
    const QString query = QStringLiteral("SELECT group_concat(quote(EKPreis) || quote(Zeitwert) || quote(ArchiviertAls) "
                                         "|| quote(Kaufdatum) || quote(Garantieende), ';') FROM tblHaushalt");
    const QString before = fx.value(query).toString();
    QWidget* form = fx.openForm(1);
    QCOMPARE(Ctl<AmountBox>(form, "txtEKPreis")->text(), vb::Format(0.1, QStringLiteral("Currency")));
    click(Ctl<QPushButton>(form, "sftBtnMoveNext"));
    QCOMPARE(Module(form).txtDefaultFeld()->text(), QStringLiteral("Zweite"));
    // Next on the last item stays there, just as the second Previous below stays on the first.
    click(Ctl<QPushButton>(form, "sftBtnMoveNext"));
    QCOMPARE(Module(form).txtDefaultFeld()->text(), QStringLiteral("Zweite"));
    click(Ctl<QPushButton>(form, "sftBtnMovePrev"));
    click(Ctl<QPushButton>(form, "sftBtnMovePrev"));
    QCOMPARE(Module(form).txtDefaultFeld()->text(), QStringLiteral("Erste"));
    Module(form).form().Unload();
    // Compared after the unload, since closing the form is another moment at which it could store.
    QCOMPARE(fx.value(query).toString(), before);
}

// An empty kind selects "Bild/Zeichnung", "2" selects "Sonstiges", "5"
// leaves the options as the item before left them.
void TestInventoryForm::proofKindFollowsTheItem()
{
    InventoryFixture fx;
    // The three items differ only in the stored kind and are visited in this order, because the
    // last expectation depends on what the item before it left behind.
    fx.addItem(QStringLiteral("A"), QStringLiteral("ArchiviertAls"), QStringLiteral("NULL"));
    fx.addItem(QStringLiteral("B"), QStringLiteral("ArchiviertAls"), QStringLiteral("2"));
    fx.addItem(QStringLiteral("C"), QStringLiteral("ArchiviertAls"), QStringLiteral("5"));
    QWidget* form = fx.openForm(2);
    QVERIFY(Ctl<QRadioButton>(form, "optArchiviertAls_0")->isChecked());
    click(Ctl<QPushButton>(form, "sftBtnMoveNext"));
    QVERIFY(Ctl<QRadioButton>(form, "optArchiviertAls_2")->isChecked());
    click(Ctl<QPushButton>(form, "sftBtnMoveNext"));
    QCOMPARE(Module(form).txtDefaultFeld()->text(), QStringLiteral("C"));
    // 5 matches none of the options, so the third one, selected for B, remains.
    QVERIFY(Ctl<QRadioButton>(form, "optArchiviertAls_2")->isChecked());
    // Chosen by the user, the kind is stored with the item.
    click(Ctl<QRadioButton>(form, "optArchiviertAls_1"));
    click(Ctl<QPushButton>(form, "sftBtnMovePrev"));
    // A is still NULL although the first option was shown for it; only C, where the user clicked,
    // has changed, from 5 to 1.
    QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(quote(ArchiviertAls)) FROM tblHaushalt")).toString(),
             QStringLiteral("NULL,2,1"));
    Module(form).form().Unload();
}

// Opened on an empty overview: view, edit and play are off, a key in the
// title brings the no-entry hint and is dropped, closing stores nothing.
void TestInventoryForm::emptyInventory()
{
    InventoryFixture fx;
    // Announced before the form is opened, as loading it without an item is what raises the error.
    fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // no record to bind to
    QWidget* form = fx.openForm();
    for (const char* name : {"cmdZeigeBild", "cmdDruckeBild", "cmdKlangAbspielen"})
        QVERIFY2(!findControl<QPushButton>(form, QString::fromLatin1(name))->isEnabled(), name);
    // Queued before the key, which brings the hint up at once.
    fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), [](QWidget& hint) { hint.close(); });
    QTest::keyClick(Module(form).txtDefaultFeld(), Qt::Key_A);
    QCOMPARE(Module(form).txtDefaultFeld()->text(), QString());
    Module(form).form().Unload();
    fx.dialogs().verifyDone();
    // The dropped key and the unload must not have created an item.
    QCOMPARE(fx.count(QStringLiteral("tblHaushalt")), qint64(0));
}

// The paths are SQL literals that go into the INSERT as they stand, so a text carries its own
// quotes and NULL does not. A single character is enough to switch a button on; an empty text
// counts like NULL.
void TestInventoryForm::mediaButtonsFollowThePaths_data()
{
    QTest::addColumn<QString>("picture");   // SQL value
    QTest::addColumn<QString>("sound");
    QTest::addColumn<bool>("pictureOn");
    QTest::addColumn<bool>("soundOn");
    QTest::newRow("one character each") << "'x'" << "'y'" << true << true;
    QTest::newRow("empty texts") << "''" << "''" << false << false;
    QTest::newRow("null") << "NULL" << "NULL" << false << false;
    QTest::newRow("picture only") << "'/b/truhe.jpg'" << "NULL" << true << false;
}

// View and edit follow the item's picture path, play its voice path.
void TestInventoryForm::mediaButtonsFollowThePaths()
{
    QFETCH(QString, picture);
    QFETCH(QString, sound);
    QFETCH(bool, pictureOn);
    QFETCH(bool, soundOn);
    InventoryFixture fx;
    // A has both paths, so its buttons start enabled, and the rows without a path show that moving
    // to B switches them off.
    fx.addItem(QStringLiteral("A"), QStringLiteral("PfadZumBild, PfadZurWav"), QStringLiteral("'a', 'a'"));
    fx.addItem(QStringLiteral("B"), QStringLiteral("PfadZumBild, PfadZurWav"), picture + QStringLiteral(", ") + sound);
    QWidget* form = fx.openForm(5);
    click(Ctl<QPushButton>(form, "sftBtnMoveNext"));
    // Makes sure the move has happened before the buttons are judged.
    QCOMPARE(Ctl<QLineEdit>(form, "txtName2")->text(), QStringLiteral("B"));
    for (const char* name : {"cmdZeigeBild", "cmdDruckeBild"})
        QCOMPARE(findControl<QPushButton>(form, QString::fromLatin1(name))->isEnabled(), pictureOn);
    QCOMPARE(findControl<QPushButton>(form, QStringLiteral("cmdKlangAbspielen"))->isEnabled(), soundOn);
    Module(form).form().Unload();
}

// Each row gives the object name of an amount box and the name its error message uses.
void TestInventoryForm::inputRules_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");   // how the refusal names the box
    QTest::newRow("purchase price") << "txtEKPreis" << "Einkaufspreis";
    QTest::newRow("current value") << "txtZeitwert" << "Zeitwert";
}

// An amount takes no letters; pasted text that is no number gets its text
// from before back, an emptied box "0"; a text field stops at 50 characters.
void TestInventoryForm::inputRules()
{
    QFETCH(QString, box);
    QFETCH(QString, caption);
    InventoryFixture fx;
    // Both amounts are 12, so the same expected text serves whichever box the row names.
    fx.addItem(QStringLiteral("Truhe"), QStringLiteral("EKPreis, Zeitwert"), QStringLiteral("12, 12"));
    QWidget* form = fx.openForm();
    auto* amount = findControl<QLineEdit>(form, box);
    // The letter is refused and the digit kept.
    typeInto(amount, QStringLiteral("a7"));
    QCOMPARE(amount->text(), QStringLiteral("7"));
    // Set in code, the text gets past the key filter and is judged only when Tab leaves the box.
    amount->setText(QStringLiteral("abc"));   // pasted
    fx.dialogs().answerMsgBox(Msg::OK);
    QTest::keyClick(amount, Qt::Key_Tab);
    QCOMPARE(fx.dialogs().texts(), QStringList{QStringLiteral("Ungültigen Währungswert eingegeben: abc\rGeben Sie im "
                                                              "Feld „%1“ einen Betrag ein, z.B. 12,50.").arg(caption)});
    // Back to the stored amount in currency format; the "7" typed before was never accepted as the
    // value to return to.
    QCOMPARE(amount->text(), vb::Format(12.0, QStringLiteral("Currency")));
    amount->setFocus();
    amount->clear();
    QTest::keyClick(amount, Qt::Key_Tab);
    // No answer is queued for this step, as an emptied box is filled with "0" without a message.
    QCOMPARE(amount->text(), QStringLiteral("0"));
    auto* type = findControl<QLineEdit>(form, QStringLiteral("txtTyp"));
    typeInto(type, QString(55, QLatin1Char('x')));
    QCOMPARE(type->text().size(), 50);
    Module(form).form().Unload();
    fx.dialogs().verifyDone();
}

// A category clears the location and "Alle zeigen"; a category nobody uses
// shows nothing; "Alle zeigen" shows every item again; a header sort after
// a location sorts only that location's items.
void TestInventoryForm::selectionsAndSort()
{
    InventoryFixture fx;
    const qint64 cellar = locationId(fx, "Keller");
    const qint64 furniture = fx.lookupId(QStringLiteral("tblHaushaltKategorie"), QStringLiteral("HaushaltKategorieID"),
                                         QStringLiteral("HaushaltKategorie"), QStringLiteral("Möbel"));
    const QString columns = QStringLiteral("StandortID, KategorieID");
    // Regal has both the location and the category, the other two have one each. Keller therefore
    // gives Bohrmaschine and Regal, and Möbel gives Regal and Sofa; if both choices applied
    // together, only Regal would be left.
    fx.addItem(QStringLiteral("Regal"), columns, QStringLiteral("%1, %2").arg(cellar).arg(furniture));
    fx.addItem(QStringLiteral("Bohrmaschine"), columns, QStringLiteral("%1, NULL").arg(cellar));
    fx.addItem(QStringLiteral("Sofa"), columns, QStringLiteral("NULL, %1").arg(furniture));
    QWidget* form = fx.openForm();
    showListPage(*form);
    auto* location = findControl<ComboBox>(form, QStringLiteral("cboAuswahlStandort"));
    auto* category = findControl<ComboBox>(form, QStringLiteral("cboAuswahlKategorie"));
    auto* all = findControl<QCheckBox>(form, QStringLiteral("chkImmerAlleZeigen"));
    chooseItem(location, QStringLiteral("Keller"));
    QCOMPARE(shownNames(*form), QStringLiteral("Bohrmaschine Regal"));
    clickHeader(findControl<DBGrid>(form, QStringLiteral("dbgrdUebersicht")), 0);
    clickHeader(findControl<DBGrid>(form, QStringLiteral("dbgrdUebersicht")), 0);
    // Sorting must keep the restriction: Sofa, which has no location, does not come back.
    QCOMPARE(shownNames(*form), QStringLiteral("Regal Bohrmaschine"));
    chooseItem(category, QStringLiteral("Möbel"));
    // -1 means that nothing is chosen in the box.
    QCOMPARE(location->currentIndex(), -1);
    QVERIFY(!all->isChecked());
    QCOMPARE(shownNames(*form), QStringLiteral("Regal Sofa"));
    // Schmuck is in the list, but none of the three items uses it.
    chooseItem(category, QStringLiteral("Schmuck"));
    QCOMPARE(shownNames(*form), QString());
    click(all);
    // All three again and in name order, so the reversed order from the header clicks is gone as
    // well.
    QCOMPARE(shownNames(*form), QStringLiteral("Bohrmaschine Regal Sofa"));
    QCOMPARE(category->currentIndex(), -1);
    Module(form).form().Unload();
}

// Each row is one list with what is chosen for it and the template and formula expected. A
// restriction compares a field with a quoted text, so an apostrophe inside the text is doubled:
// Omas' Zimmer becomes 'Omas'' Zimmer'. Ticking "all" after a choice has to empty the formula
// again.
void TestInventoryForm::reportOptions_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("choose");   // entry of the option's list; empty: none
    QTest::addColumn<bool>("tickAll");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");
    QTest::newRow("whole inventory") << 0 << "" << false << "Inv_Detl.rpt" << "";
    QTest::newRow("location, all") << 1 << "" << false << "InvStOrt.rpt" << "";
    QTest::newRow("location chosen") << 1 << "Keller" << false << "InvStOrt.rpt"
                                     << "{qryHaushalt.HaushaltStandort}='Keller'";
    QTest::newRow("location chosen, all ticked again") << 1 << "Keller" << true << "InvStOrt.rpt" << "";
    QTest::newRow("location with an apostrophe") << 1 << "Omas' Zimmer" << false << "InvStOrt.rpt"
                                                 << "{qryHaushalt.HaushaltStandort}='Omas'' Zimmer'";
    QTest::newRow("category chosen") << 2 << "Möbel" << false << "InvKateg.rpt"
                                     << "{qryHaushalt.HaushaltKategorie}='Möbel'";
    QTest::newRow("insurance") << 3 << "" << false << "InvVer.rpt" << "";
    QTest::newRow("damages") << 4 << "" << false << "InvSchad.rpt" << "";
    QTest::newRow("guarantees") << 5 << "" << false << "Garantie.rpt" << "";
}

// The chosen list runs its template with the formula of its restriction;
// every list without one runs with an empty formula.
void TestInventoryForm::reportOptions()
{
    QFETCH(int, option);
    QFETCH(QString, choose);
    QFETCH(bool, tickAll);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    InventoryFixture fx;
    hidePrintHint();
    copyTemplates(fx);
    // Added before the form is opened, so that its location box can offer it.
    fx.addLookup(QStringLiteral("tblHaushaltStandort"), QStringLiteral("HaushaltStandort"), QStringLiteral("Omas' Zimmer"));
    fx.addItem(QStringLiteral("Truhe"));
    QWidget* form = fx.openForm(6);
    auto* options = form->findChild<QRadioButton*>(QStringLiteral("optListeNummer_%1").arg(option));
    click(options);
    // Each list has its own controls, enabled only while that list is chosen: 1 for locations, 2
    // for categories, 5 for guarantees.
    QCOMPARE(Ctl<DBCombo>(form, "cboStandortListe")->isEnabled(), option == 1);
    QCOMPARE(Ctl<QCheckBox>(form, "chkKategorienAlle")->isEnabled(), option == 2);
    QCOMPARE(Ctl<QCheckBox>(form, "chkGarantieAbgelaufen")->isEnabled(), option == 5);
    if (!choose.isEmpty()) {
        // Entries are chosen only in rows for options 1 and 2, so everything other than 1 can be
        // taken as the category list.
        auto* list = Ctl<DBCombo>(form, option == 1 ? "cboStandortListe" : "cboKategorienListe");
        auto* all = Ctl<QCheckBox>(form, option == 1 ? "chkStandortAlle" : "chkKategorienAlle");
        chooseItem(list, choose);
        QVERIFY(!all->isChecked());
        if (tickAll) {
            click(all);
            // Ticking "all" also clears the chosen entry, which is why no formula remains.
            QCOMPARE(list->currentText(), QString());
        }
    }
    closePreview(fx);
    click(Ctl<QPushButton>(form, "cmdDruckVorschau"));
    report::ReportControl& rep = ReportLaunch::MainControl();
    // Only the file name is compared, since the folder belongs to the fixture.
    QCOMPARE(QFileInfo(rep.ReportFileName()).fileName(), file);
    QCOMPARE(rep.SelectionFormula(), formula);
    Module(form).form().Unload();
}

// "Abgelaufene Garantie" keeps its tick while another list is chosen.
void TestInventoryForm::expiredTickSurvives()
{
    InventoryFixture fx;
    hidePrintHint();
    copyTemplates(fx);
    fx.addItem(QStringLiteral("Truhe"));
    QWidget* form = fx.openForm(6);
    click(form->findChild<QRadioButton*>(QStringLiteral("optListeNummer_5")));
    click(Ctl<QCheckBox>(form, "chkGarantieAbgelaufen"));
    // Choosing another list disables the tick box but must not clear it.
    click(form->findChild<QRadioButton*>(QStringLiteral("optListeNummer_1")));
    QVERIFY(!Ctl<QCheckBox>(form, "chkGarantieAbgelaufen")->isEnabled());
    QVERIFY(Ctl<QCheckBox>(form, "chkGarantieAbgelaufen")->isChecked());
    click(form->findChild<QRadioButton*>(QStringLiteral("optListeNummer_5")));
    closePreview(fx);
    click(Ctl<QPushButton>(form, "cmdDruckVorschau"));
    // The tick picks the template: Grnti_ab.rpt with it, Garantie.rpt without, as the last row of
    // reportOptions shows.
    QCOMPARE(QFileInfo(ReportLaunch::MainControl().ReportFileName()).fileName(), QStringLiteral("Grnti_ab.rpt"));
    Module(form).form().Unload();
}

// The toolbar's new entry makes one item, its preview starts one report;
// a later activation does nothing again.
void TestInventoryForm::pendingActions()
{
    InventoryFixture fx;
    hidePrintHint();
    fx.addItem(QStringLiteral("Truhe"));
    // Requested before the form exists; openForm runs the activation that carries it out and sets
    // the request back to None.
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::NewRecord);
    QWidget* form = fx.openForm();
    QCOMPARE(Module(form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
    QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None);
    Module(form).form().RunPendingActivation();
    // The item added above and the one new entry make 2; a request carried out twice would give 3.
    QCOMPARE(fx.count(QStringLiteral("tblHaushalt")), qint64(2));
    Module(form).form().Unload();

    // The first half prints nothing, so the templates are copied only now.
    copyTemplates(fx);
    closePreview(fx);
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::PrintPreview);
    form = fx.openForm();
    // openForm has already run the activation once. This second run must not open another preview,
    // for which no handler is queued.
    Module(form).form().RunPendingActivation();
    fx.dialogs().verifyDone();
    // The preview is the only window recorded over the whole test, so the first half raised none.
    QCOMPARE(fx.dialogs().shown().size(), 1);
    QCOMPARE(QFileInfo(ReportLaunch::MainControl().ReportFileName()).fileName(), QStringLiteral("Inv_Detl.rpt"));
    Module(form).form().Unload();
}

// "Internet Links" opens the link manager on the inventory's links; the
// form stays open.
void TestInventoryForm::linkManagerOpened()
{
    InventoryFixture fx;
    // Stays at -1 if the link manager is never made, so the comparison below fails then too.
    qint16 area = -1;
    standInTool(QStringLiteral("frmLinkManager"), [&](const basVelunda::FormRequest& r) { area = LinkAreaOf(r); });
    fx.addItem(QStringLiteral("Truhe"));
    onForm(fx, 1, [&](QWidget& form) {
        showListPage(form);
        fx.dialogs().handleForm(QStringLiteral("frmLinkManager"), [](QWidget& manager) { manager.close(); });
        click(Ctl<QPushButton>(&form, "cmdLinkMananger"));
        QCOMPARE(area, qint16(4));
        QVERIFY(form.isVisible());
    });
}

// The key handed to the editor is the table name and its text field, separated by a space.
void TestInventoryForm::tableEditorThenClosed_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("key");
    QTest::newRow("locations") << 0 << "tblHaushaltStandort HaushaltStandort";
    QTest::newRow("categories") << 1 << "tblHaushaltKategorie HaushaltKategorie";
    QTest::newRow("insurers") << 2 << "tblVersichGesellschaft Gesellschaft";
}

// The table page opens the editor at the chosen table's key; when the
// editor has closed, the inventory form closes and keeps what was typed.
void TestInventoryForm::tableEditorThenClosed()
{
    QFETCH(int, option);
    QFETCH(QString, key);
    InventoryFixture fx;
    QString handedOver;
    standInTool(QStringLiteral("frmTabellenEditor"), [&](const basVelunda::FormRequest& r) { handedOver = TableEditorKeyOf(r); });
    fx.addItem(QStringLiteral("Truhe"));
    onForm(fx, 1, [&](QWidget& form) {
        // Typed but not stored by any move to another item, so the value can reach the table only
        // when the form closes.
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtSeriennummer")), QStringLiteral("SN-1"));
        showPage(form, 4);
        click(findControl<QRadioButton>(&form, QStringLiteral("optTabellenVerwaltung_%1").arg(option)));
        fx.dialogs().handleForm(QStringLiteral("frmTabellenEditor"), [](QWidget& editor) { editor.close(); });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdTabellenEditor")));
        // The form is gone by now, so onForm leaves out its own click on cmdEscape.
        QVERIFY(!form.isVisible());
    });
    QCOMPARE(handedOver, key);
    QCOMPARE(fx.value(QStringLiteral("SELECT Seriennummer FROM tblHaushalt")).toString(), QStringLiteral("SN-1"));
}
