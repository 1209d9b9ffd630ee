/*
 * Drives the collection forms as a user would, with typed text, clicks and answered message boxes,
 * and compares the database with what should have been stored. Two tests open the form through
 * OpenModuleForm and do their work in a handler queued beforehand; the others call the fixture's
 * openForm and go on with the returned widget. In both cases the answers to a dialog have to be
 * queued before the click that brings it up. Edits are stored by moving to another record or by
 * closing the form, so the SQL checks follow such a step.
 */
#include "tst_collections.h"

#include "CollectionFixture.h"

#include "modules/collections/CollectionsRegistration.h"

#include "launch/FormOpeners.h"

#include "services/kit/ReportLaunch.h"
#include "services/kit/SelectionPage.h"

#include "platform/report/ReportControl.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

using basSammlung::Collection;


namespace {

// Called before the report step of usersPath, which queues no answer for a print hint.
void noPrintHint()
{
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
}

// The list page, tab 0, holds the choice by country and the buttons that export and delete the
// listed records, so steps using those call this first.
void showListPage(QWidget& form)
{
    // The page stays hidden in use; shown here to drive it as a user would.
    Module(&form).SSTab1()->setTabVisible(0, true);
    Module(&form).SSTab1()->setTab(0);
}

} // namespace

// A coin edited, a new coin typed in, a selection by country, a header sort,
// a report into a file, the shown coins exported and deleted: on the form
// the main window opens, with the rows checked after each step.
void TestCollectionForm::usersPath()
{
    CollectionFixture fx;
    collections::RegisterForms();
    noPrintHint();
    // QFile::copy creates no folders, so the rpt folder has to exist before the template is copied
    // into it.
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/Muenz_Alle.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/Muenz_Alle.rpt")));
    const qint64 de = fx.lookup(QStringLiteral("tblLaender"), QStringLiteral("Land"), QStringLiteral("Deutschland"));
    const qint64 at = fx.lookup(QStringLiteral("tblLaender"), QStringLiteral("Land"), QStringLiteral("Österreich"));
    // The key is kept to read this row back in step 1, whatever record the form shows by then.
    const qint64 adler = fx.add(Collection::Muenzen, QStringLiteral("Adler"), QStringLiteral("LandID"), QString::number(de));
    fx.add(Collection::Muenzen, QStringLiteral("Biber"), QStringLiteral("LandID"), QString::number(at));
    // Called after both coins are added, so the overview has them and stands on "Adler", the
    // record the form opens on.
    OverviewMain& main = fx.main(Collection::Muenzen);
    // Reads from the table, so a check sees what was stored and not merely what a field displays.
    auto sql = [&](const QString& text) { return fx.value(text).toString(); };
    const QString exported = fx.programFolder() + QStringLiteral("/muenzen.txt");

    // Only queued here: it runs once OpenModuleForm below shows the form. Its captures are
    // references to this function's locals, which are still alive at that point.
    fx.dialogs().handleForm(QStringLiteral("frmMuenzen"), [&](QWidget& form) {
        ModuleForm& m = Module(&form);
        QCOMPARE(m.SSTab1()->Tab(), 1);
        QCOMPARE(m.txtDefaultFeld()->text(), QStringLiteral("Adler"));
        QCOMPARE(findControl<DBCombo>(&form, QStringLiteral("cboLand"))->currentText(), QStringLiteral("Deutschland"));

        // 1. A catalogue number typed in; moving on stores it.
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtKatalogNr")), QStringLiteral("J 447"));
        // Typed with a German decimal comma. The column holds a number, so it reads back as 12.5,
        // with a point and without the trailing zero.
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtKaufpreis")), QStringLiteral("12,50"));
        click(Ctl<QPushButton>(&form, "sftBtnMoveNext"));
        QCOMPARE(m.txtDefaultFeld()->text(), QStringLiteral("Biber"));
        QCOMPARE(sql(QStringLiteral("SELECT KatalogNr || ' ' || Kaufpreis FROM tblMuenzen WHERE MuenzenID = %1").arg(adler)),
                 QStringLiteral("J 447 12.5"));

        // 2. A new coin, named by typing over "Neueintrag", with its count.
        click(Ctl<QPushButton>(&form, "sftBtnNew"));
        QCOMPARE(m.txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        typeInto(m.txtDefaultFeld(), QStringLiteral("Caesar"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtAnzahl")), QStringLiteral("3"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtNennwert")), QStringLiteral("1 Denar"));
        click(Ctl<QPushButton>(&form, "sftBtnMovePrev"));
        // The row is looked up by its new title, so the check also fails if "Caesar" did not
        // replace "Neueintrag".
        QCOMPARE(sql(QStringLiteral("SELECT Anzahl || ' ' || Nennwert FROM tblMuenzen WHERE Bezeichnung = 'Caesar'")),
                 QStringLiteral("3 1 Denar"));

        // 3. The coins of one country, then all again, sorted by a header.
        showListPage(form);
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlLand")), QStringLiteral("Österreich"));
        // "Caesar" was typed in without a country and "Adler" is German, which leaves "Biber"
        // alone.
        QCOMPARE(Shown(m.datPando(), QStringLiteral("Bezeichnung")), QStringLiteral("Biber"));
        click(findControl<QCheckBox>(&form, QStringLiteral("chkAuswahlAlle")));
        QCOMPARE(Shown(m.datPando(), QStringLiteral("Bezeichnung")), QStringLiteral("Adler,Biber,Caesar"));
        auto* grid = findControl<DBGrid>(&form, QStringLiteral("dbgrdUebersicht"));
        // Two clicks on the same header end in descending order. A single ascending sort would
        // prove nothing, since the titles already stand in that order.
        clickHeader(grid, 0);
        clickHeader(grid, 0);
        QCOMPARE(Shown(m.datPando(), QStringLiteral("Bezeichnung")), QStringLiteral("Caesar,Biber,Adler"));

        // 4. All coins into a file.
        m.SSTab1()->setTab(6);
        report::ReportControl& rep = ReportLaunch::MainControl();
        const QString out = fx.programFolder() + QStringLiteral("/alle.csv");
        // The report control is shared by the whole run, so it is sent to a file for this one
        // click and set back to the window right after it.
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::CommaSeparated);
        rep.setPrintFileName(out);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
        rep.setDestination(report::ReportControl::ToWindow);
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString rows = QString::fromUtf8(written.readAll());
        for (const char* name : {"Adler", "Biber", "Caesar"})
            QVERIFY2(rows.contains(QString::fromUtf8(name)), qPrintable(rows));

        // 5. The German coins exported, then deleted.
        showListPage(form);
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlLand")), QStringLiteral("Deutschland"));
        // Queued before the export button is clicked, because the type window comes up during that
        // click and has to be answered then.
        fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& types) {
            clickCell(findControl<QListWidget>(&types, QStringLiteral("lstTypes")), 12);
            click(findControl<QPushButton>(&types, QStringLiteral("cmdOK")));
        });
        // The export asks for a file name and ends with a message; both answers wait in the queue.
        fx.dialogs().chooseFile(exported).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExportRecordset")));
        // Yes confirms the deletion, OK closes the message that follows it.
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKillRecordset")));
        // Only "Adler" had the German key, so the other two coins must survive. This looks at the
        // whole table, while the next check looks at the form's own rows, which are still limited
        // to Germany and therefore empty.
        QCOMPARE(sql(QStringLiteral("SELECT group_concat(Bezeichnung) FROM tblMuenzen")), QStringLiteral("Biber,Caesar"));
        QCOMPARE(m.datPando()->Recordset().RecordCount(), 0);
        click(Ctl<QPushButton>(&form, "cmdEscape"));
    });
    basVelunda::OpenModuleForm(modules::Area::Muenzen, 1, main);
    // Comes after the form has closed, when everything queued should have been used.
    fx.dialogs().verifyDone();
    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // "Biber" must be missing because the export covers the coins selected on the list page, not
    // the whole table.
    QVERIFY2(text.contains(QStringLiteral("Adler")) && !text.contains(QStringLiteral("Biber")), qPrintable(text));
}

// Back from the picture viewer, what was typed and not yet stored is still
// in the fields, the free-text suggestions read again; moving on stores it.
void TestCollectionForm::activationKeepsEdits()
{
    CollectionFixture fx;
    collections::RegisterForms();
    // Has to be in place before cmdShow is clicked, which opens the viewer by this name. Nothing
    // is recorded when it is made, as only its closing matters here.
    StandInTool(QStringLiteral("frmLeadEdit"), [] {});
    fx.add(Collection::Briefmarken, QStringLiteral("Adler"), QStringLiteral("PfadZumBild, Serie, Farbe"),
           QStringLiteral("'/bilder/adler.jpg', 'Tiere', 'rot'"));
    // Has no colour yet, so "rot" is the only stored one and the suggestions start with a single
    // entry.
    fx.add(Collection::Briefmarken, QStringLiteral("Biber"));
    fx.dialogs().handleForm(QStringLiteral("frmBriefmarken"), [&](QWidget& form) {
        // Modal as the program shows it, so the viewer's closing activates it again.
        form.hide();
        // Qt applies a changed modality only when a window is shown again, which is why the form
        // is hidden before and shown after it.
        form.setWindowModality(Qt::ApplicationModal);
        form.show();
        auto* number = findControl<QLineEdit>(&form, QStringLiteral("txtKatalogNr"));
        auto* colour = findControl<DBCombo>(&form, QStringLiteral("cboFarbe"));
        QCOMPARE(colour->count(), 1);
        typeInto(number, QStringLiteral("Mi 12"));
        // The box shows the record's "rot"; it is emptied so that "blau" is all it holds.
        colour->setEditText(QString());
        typeInto(colour, QStringLiteral("blau"));
        // Changes the table behind the form's back. The stored colours are now "rot" and "gruen",
        // so a count of 2 after the viewer closes can only come from reading them again; "blau" is
        // not stored yet and does not count.
        fx.exec(QStringLiteral("UPDATE tblBriefmarken SET Farbe = 'gruen' WHERE Bezeichnung = 'Biber'"));
        // Closing the viewer is what hands activation back to the form.
        fx.dialogs().handleForm(QStringLiteral("frmLeadEdit"), [](QWidget& viewer) { viewer.close(); });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdShow")));
        QCOMPARE(number->text(), QStringLiteral("Mi 12"));
        QCOMPARE(colour->currentText(), QStringLiteral("blau"));
        QCOMPARE(colour->count(), 2);   // the suggestions read again
        click(Ctl<QPushButton>(&form, "sftBtnMoveNext"));
        click(Ctl<QPushButton>(&form, "cmdEscape"));
    });
    basVelunda::OpenModuleForm(modules::Area::Briefmarken, 1, fx.main(Collection::Briefmarken));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.value(QStringLiteral("SELECT KatalogNr || ' ' || Farbe FROM tblBriefmarken WHERE Bezeichnung = 'Adler'"))
                 .toString(),
             QStringLiteral("Mi 12 blau"));
}

// "Löschen" declined on the list page deletes nothing and keeps what was
// typed into the shown record.
void TestCollectionForm::declinedDeleteKeepsEdits()
{
    CollectionFixture fx;
    fx.add(Collection::Muenzen, QStringLiteral("Adler"));
    fx.add(Collection::Muenzen, QStringLiteral("Biber"));
    // Control returns here with the form open, so the steps follow in plain order without a
    // handler.
    QWidget* form = fx.openForm(Collection::Muenzen);
    auto* number = findControl<QLineEdit>(form, QStringLiteral("txtKatalogNr"));
    typeInto(number, QStringLiteral("J 1"));
    showListPage(*form);
    // No declines the deletion and OK closes the notice that nothing is deleted, which is the
    // second text shown and so has index 1 below.
    fx.dialogs().answerMsgBox(Msg::No).answerMsgBox(Msg::OK);
    click(findControl<QPushButton>(form, QStringLiteral("cmdKillRecordset")));
    QCOMPARE(fx.dialogs().texts().value(1), QStringLiteral("Es werden keine Einträge gelöscht."));
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblMuenzen")).toInt(), 2);
    QCOMPARE(number->text(), QStringLiteral("J 1"));
    // The text in the field alone would not show that the edit is still pending; moving on proves
    // that it can still be stored.
    click(Ctl<QPushButton>(form, "sftBtnMoveNext"));
    QCOMPARE(fx.value(QStringLiteral("SELECT KatalogNr FROM tblMuenzen WHERE Bezeichnung = 'Adler'")).toString(),
             QStringLiteral("J 1"));
}

// Each row names a field, the text typed into it, the message expected and the column's content
// afterwards. In the refused rows that content is what a newly added record already holds: 0 for a
// count, nothing for the weight.
void TestCollectionForm::numberFieldsRefused_data()
{
    QTest::addColumn<Collection>("collection");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");   // "" when it is stored
    QTest::addColumn<QString>("stored");

    // The three refused counts share this ending. The weight has its own, since a fraction such as
    // 2,5 is valid there.
    const QString whole = QStringLiteral("\rGeben Sie im Feld „Anzahl“ eine ganze Zahl ein, z.B. 3.");
    QTest::newRow("coin count as a range") << Collection::Muenzen << "txtAnzahl" << "1-2"
                                           << QStringLiteral("Ungültige Zahl eingegeben: 1-2") + whole << "0";
    QTest::newRow("stamp count with a fraction") << Collection::Briefmarken << "txtAnzahl" << "1,5"
                                                 << QStringLiteral("Ungültige Zahl eingegeben: 1,5") + whole << "0";
    // Consists of digits only, so it is refused for its size and not for its form.
    QTest::newRow("object count too large") << Collection::Sammlung << "txtAnzahl" << "99999999999"
                                            << QStringLiteral("Ungültige Zahl eingegeben: 99999999999") + whole << "0";
    QTest::newRow("coin weight as a fraction") << Collection::Muenzen << "txtGewicht" << "1/2"
                                               << QStringLiteral("Ungültige Zahl eingegeben: 1/2\rGeben Sie im Feld "
                                                                 "„Gewicht“ eine Zahl ein, z.B. 2,5.")
                                               << "";
    // The accepted rows have an empty message, which sends the test down its short path. The comma
    // typed here comes back as a point.
    QTest::newRow("coin weight stored") << Collection::Muenzen << "txtGewicht" << "7,5" << "" << "7.5";
    QTest::newRow("stamp count stored") << Collection::Briefmarken << "txtAnzahl" << "12" << "" << "12";
}

// A number its field cannot hold is refused with a German message naming
// the field before anything of the record is written: a move stays on the
// record with the text; closing drops the text with the message, keeps the
// stored number and stores the record's other edits.
void TestCollectionForm::numberFieldsRefused()
{
    QFETCH(Collection, collection);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    CollectionFixture fx;
    const qint64 first = fx.add(collection, QStringLiteral("Adler"));
    fx.add(collection, QStringLiteral("Biber"));
    QWidget* form = fx.openForm(collection);
    auto* field = findControl<QLineEdit>(form, box);
    // A second field, filled with valid text, shows whether the rest of the record is written.
    // Objects use txtObjekt for it, coins and stamps the catalogue number.
    auto* other = findControl<QLineEdit>(form, collection == Collection::Sammlung ? QStringLiteral("txtObjekt")
                                                                                   : QStringLiteral("txtKatalogNr"));
    typeInto(other, QStringLiteral("neu"));
    typeInto(field, typed);
    // The column is the box name without its first three letters: "txtAnzahl" gives "Anzahl".
    const QString column = box.mid(3);
    // Joins the tested column and the second one into one string, with nulls as empty text. A
    // count of 0 beside the stored "neu" reads "0|neu".
    const QString read = QStringLiteral("SELECT COALESCE(%1, '') || '|' || COALESCE(%2, '') FROM %3 WHERE rowid = %4")
                             .arg(column, collection == Collection::Sammlung ? QStringLiteral("Sammlungsobjekt")
                                                                              : QStringLiteral("KatalogNr"),
                                  TableOf(collection))
                             .arg(first);
    if (message.isEmpty()) {
        click(Ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(fx.value(read).toString(), stored + QStringLiteral("|neu"));
        return;
    }
    // One OK for the refused move and one for the message on closing.
    fx.dialogs().answerMsgBox(Msg::OK).answerMsgBox(Msg::OK);
    // The refused move raises this error inside the program, so it is announced before the click.
    fx.expectSkippedError(3426, QStringLiteral("basVelunda::MoveNextRecord"));   // the refused move
    click(Ctl<QPushButton>(form, "sftBtnMoveNext"));
    QCOMPARE(fx.dialogs().shown().value(0).text, message);
    QCOMPARE(Module(form).txtDefaultFeld()->text(), QStringLiteral("Adler"));
    QCOMPARE(field->text(), typed);
    // Nothing after the bar: the valid "neu" was not written either, so a refused move stores no
    // part of the record.
    QCOMPARE(fx.value(read).toString(), stored + QStringLiteral("|"));
    // Closing does not refuse as the move did: it gives up the typed number, keeps the stored one
    // and writes the rest.
    click(Ctl<QPushButton>(form, "cmdEscape"));
    QCOMPARE(fx.dialogs().texts().value(1), message + QStringLiteral("\rDer gespeicherte Wert bleibt erhalten."));
    QCOMPARE(fx.dialogs().texts().size(), 2);
    QVERIFY(!form->isVisible());
    // Compared with the check after the move, only the second column has changed, for example from
    // "0|" to "0|neu".
    QCOMPARE(fx.value(read).toString(), stored + QStringLiteral("|neu"));
}

// The column is listed beside the box because the box name does not settle it: DTPicker1 belongs
// to GeplanterKaufDatum on objects but to DatiertAuf on coins and stamps.
void TestCollectionForm::datesStoredInTheirColumns_data()
{
    QTest::addColumn<Collection>("collection");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column");

    QTest::newRow("purchase planned") << Collection::Sammlung << "DTPicker1" << "GeplanterKaufDatum";
    QTest::newRow("received") << Collection::Sammlung << "DTPicker2" << "ErhaltenDatum";
    QTest::newRow("sale planned") << Collection::Sammlung << "DTPicker3" << "GeplantesVKDatum";
    QTest::newRow("lent") << Collection::Sammlung << "DTPicker4" << "Verleihdatum";
    QTest::newRow("coin dated") << Collection::Muenzen << "DTPicker1" << "DatiertAuf";
    QTest::newRow("stamp dated") << Collection::Briefmarken << "DTPicker1" << "DatiertAuf";
}

// A date typed into a date box goes into that box's own column when the
// record is stored; the record's other dates stay empty.
void TestCollectionForm::datesStoredInTheirColumns()
{
    QFETCH(Collection, collection);
    QFETCH(QString, box);
    QFETCH(QString, column);
    CollectionFixture fx;
    const qint64 first = fx.add(collection, QStringLiteral("Adler"));
    fx.add(collection, QStringLiteral("Biber"));
    // All date columns under test for the collection, not just the expected one, so that a date
    // landing in the wrong column is noticed.
    const QStringList dates =
        collection == Collection::Sammlung
            ? QStringList{"GeplanterKaufDatum", "ErhaltenDatum", "GeplantesVKDatum", "Verleihdatum"}
            : QStringList{"DatiertAuf"};
    QStringList read;
    // SQLite's date() reduces the stored value to year, month and day, and a null becomes "-", so
    // each column leaves a visible place in the result.
    for (const QString& date : dates)
        read << QStringLiteral("COALESCE(date(%1), '-')").arg(date);
    const QString stored = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = %3")
                               .arg(read.join(QStringLiteral(" || '|' || ")), TableOf(collection))
                               .arg(first);
    QWidget* form = fx.openForm(collection);
    QCOMPARE(Module(form).txtDefaultFeld()->text(), QStringLiteral("Adler"));
    auto* picker = findControl<DTPicker>(form, box);
    // A new record has no date, so one found later must come from the typing below.
    QVERIFY(!picker->Value().isValid());
    // Typed as a German user types it, on the box's own page.
    SSTab* tabs = Module(form).SSTab1();
    // Looks for the page that contains the picker at whatever depth and clicks its tab, unless
    // that page is already in front.
    for (int page = 0; page < tabs->count(); ++page)
        if (tabs->widget(page)->isAncestorOf(picker) && tabs->Tab() != page)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(page).center());
    typeInto(picker, QStringLiteral("24.12.25"));
    click(Ctl<QPushButton>(form, "sftBtnMoveNext"));
    QCOMPARE(Module(form).txtDefaultFeld()->text(), QStringLiteral("Biber"));
    // Starts with "-" for each column and puts the date in one place. For DTPicker2 on an object
    // this gives "-|2025-12-24|-|-".
    QStringList expected(dates.size(), QStringLiteral("-"));
    expected[dates.indexOf(column)] = QStringLiteral("2025-12-24");
    QCOMPARE(fx.value(stored).toString(), expected.join(QLatin1Char('|')));
    // Going back loads the record again, so the picker has to show the stored date, with the
    // two-digit year 25 taken as 2025.
    click(Ctl<QPushButton>(form, "sftBtnMovePrev"));
    QCOMPARE(picker->Value().toDate(), QDate(2025, 12, 24));
}
