/*
 * Tests the drive book form with real clicks and keys, and checks the result both on the form and
 * in the database. Most tests insert drives by SQL, open the form through the fixture, act on its
 * controls and unload it, because a pending edit is stored only when the drive is left. Dialogs,
 * message boxes and file choices are queued before the click that brings them up, and verifyDone()
 * checks them afterwards. The report control is shared by the whole program, so a test that sends
 * a report to a file sets the destination back to the window.
 */
#include "tst_drivebook.h"
#include "RequestsOf.h"

#include "DriveFixture.h"
#include "RefusingDatabase.h"
#include "PageSizes.h"

#include "modules/drivebook/DriveBookRegistration.h"
#include "modules/drivebook/basDriveBook.h"

#include "launch/FormOpeners.h"

#include "services/kit/ActivationCommand.h"
#include "services/kit/RecordCommands.h"
#include "services/kit/FormRegistry.h"
#include "services/records/ModuleForm.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/report/ReportControl.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QDate>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

void showPage(QWidget& form, int page)
{
    // The tab itself is clicked, so the page changes the way it does for a user. A hidden tab has
    // an empty rectangle and cannot be hit, so the tab must be visible.
    QTabBar* tabs = findControl<SSTab>(&form, QStringLiteral("SSTab1"))->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

void printHint(bool shown)
{
    // The setting is a negative one: "0" lets the hint appear and "1" suppresses it. A test that
    // runs a report must choose one, since an unexpected hint would meet no queued handler.
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), shown ? QStringLiteral("0") : QStringLiteral("1"));
}

// A small drive list of the report query, for a report to a file.
void writeTemplate(DriveFixture& fx, const QString& file)
{
    // The name must be the one the form picks for the report being tested, and the file lies in
    // the rpt folder of the test's own program folder. The stream is closed, and so written out,
    // when the function ends.
    QFile out(fx.programFolder() + QStringLiteral("/rpt/") + file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(R"({"title": "Fahrten", "source": "qryDriveBookReport",
                  "columns": [{"caption": "Ziel", "field": "Fahrtziel", "width": 40},
                              {"caption": "KFZ", "field": "KfzZeichen", "width": 20}]})");
}

void reportToFile(const QString& path)
{
    // Settings on the shared control last until they are changed, so they can be made before the
    // form is opened and still hold when its button is clicked.
    report::ReportControl& rep = ReportLaunch::MainControl();
    rep.setDestination(report::ReportControl::ToFile);
    rep.setPrintFileType(report::ReportControl::CommaSeparated);
    rep.setPrintFileName(path);
}

QString receiptsOf(DriveFixture& fx, qint64 drive)
{
    // One entry per receipt in key order, as amount and booked flag: an unbooked receipt of 40
    // reads "40.00:0", a booked one "40.00:1". The comparison with 0 turns a stored -1 into 1. A
    // drive without receipts gives an empty text.
    return fx.value(QStringLiteral("SELECT group_concat(printf('%.2f:%d', Betrag, Gebucht <> 0), ' ') FROM "
                                   "(SELECT * FROM tblDriveBookKosten WHERE FahrtID = %1 ORDER BY KostenID)")
                        .arg(drive))
        .toString();
}

} // namespace

// A new drive with its defaults, its destination and vehicle, a receipt
// typed in the receipt dialog and booked into the cash book, a drive list to
// a file, and the drive deleted with its receipts after the question: on the
// form the main window opens.
void TestDriveForm::usersPath()
{
    DriveFixture fx;
    drivebook::RegisterForms();
    // The report in step 6 must run at once, without the print hint coming between.
    printHint(false);
    writeTemplate(fx, QStringLiteral("dblialal.rpt"));
    // The vehicle is registered with its type, so that choosing the plate in step 2 has a type to
    // bring along. The older drive uses the same plate, which puts both drives into the list of
    // step 6.
    fx.exec(QStringLiteral("INSERT INTO tblDriveBookKfz (KfzZeichen, KfzTyp) VALUES ('HH-AB 1', 'Kombi')"));
    fx.addDrive(QStringLiteral("Lübeck"), QStringLiteral("2024-04-22"), QStringLiteral("HH-AB 1"));
    OverviewMain& main = fx.main();
    auto sql = [&](const QString& text) { return fx.value(text).toString(); };

    // The handler is queued here, but runs only when OpenModuleForm shows the form at the end of
    // the test. Everything inside it happens while the form is open.
    fx.dialogs().handleForm(QStringLiteral("frmDriveBook"), [&](QWidget& shown) {
        QWidget& form = shown;
        ModuleForm& module = moduleOf(&form);
        QCOMPARE(module.SSTab1()->Tab(), 1);
        QVERIFY(!module.SSTab1()->isTabVisible(0));
        QCOMPARE(ctl<DBCombo>(&form, "cboFahrtziel")->currentText(), QStringLiteral("Lübeck"));
        // This box lies on another page than the destination; both follow the same drive.
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtKostenKfzZeichen"))->text(), QStringLiteral("HH-AB 1"));

        // 1. A new drive: plate "?", today, the time of day.
        click(ctl<QPushButton>(&form, "sftBtnNew"));
        // The new drive has the highest key. The later steps use this key to read the drive's row
        // by SQL, whatever the form shows.
        const qint64 drive = fx.value(QStringLiteral("SELECT max(FahrtID) FROM tblDriveBook")).toLongLong();
        QCOMPARE(fx.count(QStringLiteral("tblDriveBook")), 2);
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(sql(QStringLiteral("SELECT KfzZeichen || '/' || date(Abreise) || '/' || date(Ankunft) FROM tblDriveBook "
                                    "WHERE FahrtID = %1").arg(drive)),
                 QStringLiteral("?/%1/%1").arg(today));
        // The time is read from the row and not worked out here, so a minute that passes during
        // the test does no harm. Departure and arrival must hold the same five characters.
        const QString time = sql(QStringLiteral("SELECT AbreiseZeit FROM tblDriveBook WHERE FahrtID = %1").arg(drive));
        QCOMPARE(time.length(), 5);
        QCOMPARE(sql(QStringLiteral("SELECT AnkunftZeit FROM tblDriveBook WHERE FahrtID = %1").arg(drive)), time);
        QCOMPARE(module.SSTab1()->Tab(), 1);
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtKostenKfzZeichen"))->text(), QStringLiteral("?"));
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtMediaAbreiseUhrzeit"))->text(), time);

        // 2. Destination typed, vehicle chosen (its type comes along), business.
        typeInto(ctl<DBCombo>(&form, "cboFahrtziel"), QStringLiteral("Kiel"));
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtKostenZiel"))->text(), QStringLiteral("Kiel"));
        chooseItem(ctl<DBCombo>(&form, "cboKfz"), QStringLiteral("HH-AB 1"));
        QCOMPARE(ctl<QLineEdit>(&form, "txtDetailsKfzTyp")->text(), QStringLiteral("Kombi"));
        click(ctl<QRadioButton>(&form, "optDetailsGeschaeftlich_1"));
        typeInto(ctl<QLineEdit>(&form, "txtDetailsKmStandAbreise"), QStringLiteral("12000"));
        // Moving to the other drive and back stores the edits; the SQL below reads the row in the
        // database, not the controls.
        click(ctl<QPushButton>(&form, "sftBtnMovePrev"));
        QCOMPARE(ctl<DBCombo>(&form, "cboFahrtziel")->currentText(), QStringLiteral("Lübeck"));
        click(ctl<QPushButton>(&form, "sftBtnMoveNext"));
        // The chosen option is stored as -1 and the mileage as a floating-point number, hence
        // "12000.0".
        QCOMPARE(sql(QStringLiteral("SELECT Fahrtziel || '/' || KfzZeichen || '/' || KFZTyp || '/' || Geschaeftlich || '/' "
                                    "|| KmStandAbreise FROM tblDriveBook WHERE FahrtID = %1").arg(drive)),
                 QStringLiteral("Kiel/HH-AB 1/Kombi/-1/12000.0"));
        QVERIFY(ctl<QRadioButton>(&form, "optDetailsGeschaeftlich_1")->isChecked());

        // 3. The hidden drive list, shown as on a form that offers it: the
        // date range finds the new drive, "Alle zeigen" all, and the header
        // sorts them both ways.
        module.SSTab1()->setTabVisible(0, true);
        showPage(form, 0);
        const QString todayText = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        typeInto(ctl<QLineEdit>(&form, "txtVon"), todayText);
        // With only the first date filled in, the search must ask for the other one and leave the
        // list alone.
        fx.dialogs().answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(&form, "cmdFindDate"));
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Bitte Datum angeben."));
        typeInto(ctl<QLineEdit>(&form, "txtBis"), todayText);
        click(ctl<QPushButton>(&form, "cmdFindDate"));
        // The older drive left on 2024-04-22, so a range of today alone leaves just the new one.
        QCOMPARE(module.datPando()->Recordset().RecordCount(), 1);
        QVERIFY(!ctl<QCheckBox>(&form, "chkAuswahlAlle")->isChecked());
        QCOMPARE(module.datPando()->Recordset().value(QStringLiteral("FahrtID")).toLongLong(), drive);
        click(ctl<QCheckBox>(&form, "chkAuswahlAlle"));
        QCOMPARE(module.datPando()->Recordset().RecordCount(), 2);
        QVERIFY(ctl<QLineEdit>(&form, "txtVon")->text().isEmpty());
        // The first click on the header puts the Lübeck drive on top, the second the Kiel drive.
        // The order matters for the rest of the test: the new drive must be the current one when
        // the receipt is added.
        clickHeader(ctl<DBGrid>(&form, "dbgrdUebersicht"), 0);
        QCOMPARE(module.datPando()->Recordset().RecordCount(), 2);   // the date pair went with its search
        QCOMPARE(ctl<DBCombo>(&form, "cboFahrtziel")->currentText(), QStringLiteral("Lübeck"));
        clickHeader(ctl<DBGrid>(&form, "dbgrdUebersicht"), 0);
        QCOMPARE(ctl<DBCombo>(&form, "cboFahrtziel")->currentText(), QStringLiteral("Kiel"));
        // A double click on a row leaves the list for the first visible page, with that drive
        // still current.
        doubleClickCell(ctl<DBGrid>(&form, "dbgrdUebersicht"), 0);
        QCOMPARE(module.SSTab1()->Tab(), 1);
        module.SSTab1()->setTabVisible(0, false);

        // 4. A receipt of 40,00 typed in the receipt dialog; the drive's sums follow.
        showPage(form, 2);
        // Queued before cmdKostenNeu is clicked, because the click does not return until the
        // receipt dialog is closed.
        fx.dialogs().handleForm(QStringLiteral("frmDriveBookCosts"), [&](QWidget& dialog) {
            typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtCostsBetrag")), QStringLiteral("40"));
            typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtEmpfaenger")), QStringLiteral("Tankstelle"));
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdCostsZurueck")));
        });
        click(ctl<QPushButton>(&form, "cmdKostenNeu"));
        QCOMPARE(receiptsOf(fx, drive), QStringLiteral("40.00:0"));
        // The drive keeps the sum of its receipts in its own row, and it must be up to date as
        // soon as the dialog closes.
        QCOMPARE(fx.value(QStringLiteral("SELECT tempKosten FROM tblDriveBook WHERE FahrtID = %1").arg(drive)).toDouble(),
                 40.0);

        // 5. Booked into the cash book: a voucher and the receipt marked.
        fx.exec(QStringLiteral("UPDATE tblDriveBookKosten SET KontoID = 1, AusgabenartID = 1 WHERE FahrtID = %1").arg(drive));
        ctl<DataControl>(&form, "datDriveBookCosts")->Requery();   // the receipts read again
        // The voucher dialog belongs to the cash book, whose forms the fixture's constructor has
        // registered. It opens filled from the receipt, so the payee is already there.
        fx.dialogs().handleForm(QStringLiteral("frmFreeBeleg"), [&](QWidget& dialog) {
            QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn"))->text(), QStringLiteral("Tankstelle"));
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdBuchen")));
        });
        click(ctl<QPushButton>(&form, "cmdKostenBuchen"));
        // An expense goes into the cash book with a negative sign: 40.00 on the receipt becomes
        // -40.00 on the voucher.
        QCOMPARE(sql(QStringLiteral("SELECT VonAn || '/' || printf('%.2f', Betrag) FROM tblBeleg")),
                 QStringLiteral("Tankstelle/-40.00"));
        QCOMPARE(receiptsOf(fx, drive), QStringLiteral("40.00:1"));
        // The grid must show the booking without being refreshed by the test.
        QCOMPARE(findControl<DBGrid>(&form, QStringLiteral("grdFahrtKosten"))->model()->index(0, 3).data().toString(), QStringLiteral("Ja"));

        // 6. The drives of the vehicle listed into a file.
        showPage(form, 6);
        chooseItem(ctl<ComboBox>(&form, "cboAuswKfzZeichen"), QStringLiteral("HH-AB 1"));
        const QString out = fx.programFolder() + QStringLiteral("/fahrten.csv");
        reportToFile(out);
        click(ctl<QPushButton>(&form, "cmdDruckvorschau"));
        // Put back at once, before a check below can end the handler early and leave the control
        // writing to a file.
        ReportLaunch::MainControl().setDestination(report::ReportControl::ToWindow);
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString rows = QString::fromUtf8(written.readAll());
        // The template prints only destination and plate, so the two destinations are enough to
        // show that both drives of the vehicle are listed.
        QVERIFY2(rows.contains(QStringLiteral("Kiel")) && rows.contains(QStringLiteral("Lübeck")), qPrintable(rows));

        // 7. The drive deleted as the main window's command does it: one
        // question about its receipt, then drive and receipt are gone.
        showPage(form, 1);
        // A single answer is queued for the drive and its receipt together; a second question
        // would find none.
        fx.dialogs().answerMsgBox(Msg::OK);
        module.datPando()->Delete();
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Diesen Eintrag und 1 Beleg(e) löschen ?"));
        QCOMPARE(fx.count(QStringLiteral("tblDriveBook")), 1);
        QCOMPARE(receiptsOf(fx, drive), QString());
        click(ctl<QPushButton>(&form, "cmdEscape"));
    });
    basVelunda::OpenModuleForm(modules::Area::DriveBook, 1, main);
    fx.dialogs().verifyDone();
}

// In the first two rows the question comes up with three receipts and is answered with OK or
// Cancel. Without receipts the drive goes unasked, which the answer 0 stands for.
void TestDriveForm::deletingADriveAsksFirst_data()
{
    QTest::addColumn<int>("receipts");
    QTest::addColumn<int>("answer");   // 0: not asked
    QTest::addColumn<int>("drivesLeft");
    QTest::addColumn<int>("receiptsLeft");
    QTest::newRow("agreed") << 3 << int(Msg::OK) << 0 << 0;
    QTest::newRow("refused") << 3 << int(Msg::Cancel) << 1 << 3;
    QTest::newRow("no receipts") << 0 << 0 << 0 << 0;
}

// The receipts go only with the drive and only after the question; a
// refusal keeps both and tells the main window's command so.
void TestDriveForm::deletingADriveAsksFirst()
{
    QFETCH(int, receipts);
    QFETCH(int, answer);
    QFETCH(int, drivesLeft);
    QFETCH(int, receiptsLeft);
    DriveFixture fx;
    const qint64 drive = fx.addDrive(QStringLiteral("Bremen"), QStringLiteral("2024-06-01"));
    for (int i = 0; i < receipts; ++i)
        fx.addReceipt(drive, QString::number(10 * (i + 1)), true);
    Form* form = fx.openForm();
    if (answer)
        fx.dialogs().answerMsgBox(answer);
    bool cancelled = false;
    try {
        // A refusal arrives as an AppError with number 3426, which the caller of Delete() has to
        // catch. With agreement, or when nothing is asked, the call returns normally.
        moduleOf(form).datPando()->Delete();
    } catch (const AppError& e) {
        QCOMPARE(e.number(), 3426);
        cancelled = true;
    }
    fx.dialogs().verifyDone();
    // Both rows with a question have three receipts, so the number in the text is fixed.
    if (answer)
        QCOMPARE(fx.dialogs().texts().first(), QStringLiteral("Diesen Eintrag und 3 Beleg(e) löschen ?"));
    // The exception, the state read through RecordCommands and the rows left in the tables must
    // tell the same story: refused exactly when the drive is still there.
    QCOMPARE(cancelled, drivesLeft == 1);
    QCOMPARE(RecordCommands::DeleteRefused(moduleOf(form).datPando()), drivesLeft == 1);
    QCOMPARE(fx.count(QStringLiteral("tblDriveBook")), qint64(drivesLeft));
    QCOMPARE(fx.count(QStringLiteral("tblDriveBookKosten")), qint64(receiptsLeft));
    form->Unload();
}

// The drive has receipts of 10 and 20, and the first is the one selected. No leaves both, Yes
// leaves only the 20.
void TestDriveForm::receiptDeletedOnlyAfterYes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("left");
    QTest::newRow("no") << int(Msg::No) << QStringLiteral("10.00:0 20.00:0");
    QTest::newRow("yes") << int(Msg::Yes) << QStringLiteral("20.00:0");
}

// "Löschen" of the cost page asks before a receipt goes; the sums follow.
void TestDriveForm::receiptDeletedOnlyAfterYes()
{
    QFETCH(int, answer);
    QFETCH(QString, left);
    DriveFixture fx;
    const qint64 drive = fx.addDrive(QStringLiteral("Hamm"), QStringLiteral("2024-02-01"));
    fx.addReceipt(drive, QStringLiteral("10"), true);
    fx.addReceipt(drive, QStringLiteral("20"), false);
    Form* form = fx.openForm(2);
    // Row 0 is the receipt of 10. The click makes it the current one, which is the receipt the
    // button acts on.
    clickCell(findControl<DBGrid>(form, QStringLiteral("grdFahrtKosten")), 0);
    fx.dialogs().answerMsgBox(answer);
    click(ctl<QPushButton>(form, "cmdKostenLoeschen"));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().texts().last(), drivetexts::DeleteReceipt());
    QCOMPARE(receiptsOf(fx, drive), left);
    // The sum drops from 30 to 20. The receipt left is not deductible and counts all the same.
    if (answer == Msg::Yes)
        QCOMPARE(fx.value(QStringLiteral("SELECT tempKosten FROM tblDriveBook")).toDouble(), 20.0);
    form->Unload();
}

// The second drive starts with 7.50. OK with the option for no allowance overwrites it with 0.00;
// closing the dialog leaves 7.50.
void TestDriveForm::perDiemOnlyFromOK_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("stored");
    QTest::newRow("none chosen") << true << QStringLiteral("0.00");
    // The amount chosen for the drive before is not taken.
    QTest::newRow("closed") << false << QStringLiteral("7.50");
}

// The per-diem of the first drive is chosen; on the second the dialog is
// either answered or closed.
void TestDriveForm::perDiemOnlyFromOK()
{
    QFETCH(bool, ok);
    QFETCH(QString, stored);
    DriveFixture fx;
    const qint64 germany = fx.country(QStringLiteral("Deutschland"));
    // The rate is given a known value in the database copy, so the amount expected for the first
    // drive does not depend on the shipped list. The settings below make this country the one
    // used, with the alternative country switched off.
    fx.exec(QStringLiteral("UPDATE tblLaender SET VP_14_24 = 24 WHERE LandID = %1").arg(germany));
    fx.exec(QStringLiteral("UPDATE tblTravelCostUserData SET LandID = %1, AlternativLandCheck = 0").arg(germany));
    const qint64 first = fx.addDrive(QStringLiteral("Erste"), QStringLiteral("2024-02-01"));
    const qint64 second = fx.addDrive(QStringLiteral("Zweite"), QStringLiteral("2024-02-02"));
    fx.exec(QStringLiteral("UPDATE tblDriveBook SET VerpflegungsPausch = 7.5 WHERE FahrtID = %1").arg(second));
    Form* form = fx.openForm(2);
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostVerpflegungPausch"), [&](QWidget& dialog) {
        QCOMPARE(dialog.windowTitle(), drivetexts::PerDiemCaption());
        // This option takes the rate set above, so the first drive gets 24.00. That amount is also
        // what a careless second call could carry over to the next drive.
        click(findControl<QRadioButton>(&dialog, QStringLiteral("optSelect_2")));
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdOK")));
    });
    click(ctl<QPushButton>(form, "cmdKostenVerpflegungsPausch"));
    // Moving on stores the first drive and makes the second the one the dialog is opened for.
    click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostVerpflegungPausch"), [&](QWidget& dialog) {
        click(findControl<QRadioButton>(&dialog, QStringLiteral("optSelect_4")));
        if (ok)
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdOK")));
        else
            dialog.close();
    });
    click(ctl<QPushButton>(form, "cmdKostenVerpflegungsPausch"));
    fx.dialogs().verifyDone();
    // Going back stores the second drive, so both rows can be read by SQL while the form is still
    // open.
    click(ctl<QPushButton>(form, "sftBtnMovePrev"));
    auto perDiem = [&](qint64 drive) {
        return fx.value(QStringLiteral("SELECT printf('%.2f', VerpflegungsPausch) FROM tblDriveBook WHERE FahrtID = %1")
                            .arg(drive))
            .toString();
    };
    QCOMPARE(perDiem(first), QStringLiteral("24.00"));
    QCOMPARE(perDiem(second), stored);
    form->Unload();
}

// Closing the print hint activates the form again, which refills the lists;
// the plate and group chosen before still make the formula.
void TestDriveForm::reportChoicesSurviveThePrintHint()
{
    DriveFixture fx;
    // This test needs the hint, for closing it is what activates the form again in the middle of a
    // report.
    printHint(true);
    fx.exec(QStringLiteral("INSERT INTO tblDriveBookKfz (KfzZeichen, KfzTyp) VALUES ('HH-AB 1', 'Kombi')"));
    fx.addDrive(QStringLiteral("Kiel"), QStringLiteral("2024-03-01"), QStringLiteral("HH-AB 1"));
    Form* form = fx.openForm(6);
    // The text is needed to choose the entry and the key to build the expected formula. Both are
    // taken from the same list position before anything refills the list.
    const QString kind = findControl<ComboBox>(form, QStringLiteral("cboAuswFahrtart"))->List(1);
    const qint32 key = findControl<ComboBox>(form, QStringLiteral("cboAuswFahrtart"))->ItemData(1);
    // Choosing this kind of list ticks its box for all groups, and the group list can be used only
    // after the box is cleared.
    click(findControl<QRadioButton>(form, QStringLiteral("optFahrtuebersicht_1")));
    QVERIFY(findControl<QCheckBox>(form, QStringLiteral("chkFahrtuebersicht_1"))->isChecked());
    click(findControl<QCheckBox>(form, QStringLiteral("chkFahrtuebersicht_1")));
    QVERIFY(findControl<ComboBox>(form, QStringLiteral("cboAuswFahrtart"))->isEnabled());
    chooseItem(findControl<ComboBox>(form, QStringLiteral("cboAuswFahrtart")), kind);
    chooseItem(ctl<ComboBox>(form, "cboAuswKfzZeichen"), QStringLiteral("HH-AB 1"));
    // One template for the drive list by group and one for the cost report; both must exist before
    // the buttons are clicked.
    writeTemplate(fx, QStringLiteral("dblialar.rpt"));
    writeTemplate(fx, QStringLiteral("dbcobuov.rpt"));
    reportToFile(fx.programFolder() + QStringLiteral("/liste.csv"));
    report::ReportControl& rep = ReportLaunch::MainControl();
    auto closeHint = [&](QWidget& hint) { hint.close(); };

    fx.dialogs().handleForm(QStringLiteral("frmDruckHinweis"), closeHint);
    click(ctl<QPushButton>(form, "cmdDruckvorschau"));
    QVERIFY(rep.ReportFileName().endsWith(QStringLiteral("dblialar.rpt")));
    // The comparison is exact, including the two blanks before the key. The condition on the group
    // comes first, the one on the plate second.
    QCOMPARE(rep.SelectionFormula(),
             QStringLiteral("{qryDriveBookReport.FahrtartID} =  %1 AND {qryDriveBookReport.tblDriveBook.KfzZeichen} = "
                            "'HH-AB 1'")
                 .arg(key));

    // The plate has to be chosen again, since the list is refilled once a report has run. The last
    // part of the test leaves this out and gets the message for a missing plate.
    chooseItem(ctl<ComboBox>(form, "cboAuswKfzZeichen"), QStringLiteral("HH-AB 1"));
    fx.dialogs().handleForm(QStringLiteral("frmDruckHinweis"), closeHint);
    click(ctl<QPushButton>(form, "cmdDruckvorschauKosten"));
    QCOMPARE(rep.SelectionFormula(), QStringLiteral("{qryDriveBookReport.Geschaeftlich} = True  AND "
                                                    "{qryDriveBookReport.tblDriveBookKfz.KfzZeichen} = 'HH-AB 1'"));
    fx.dialogs().verifyDone();

    // Without a plate the report does not run.
    fx.dialogs().handleForm(QStringLiteral("frmDruckHinweis"), closeHint);
    // The hint and the message both come up in this run, so both are queued.
    fx.dialogs().answerMsgBox(Msg::OK);
    click(ctl<QPushButton>(form, "cmdDruckvorschauKosten"));
    QCOMPARE(fx.dialogs().texts().last(), drivetexts::NoPlate());
    fx.dialogs().verifyDone();
    rep.setDestination(report::ReportControl::ToWindow);
    form->Unload();
}

// The reminder page by vehicle type; "Alle zeigen" shows every vehicle again.
void TestDriveForm::remindersByType()
{
    DriveFixture fx;
    fx.exec(QStringLiteral("INSERT INTO tblDriveBookKfz (KfzZeichen, KfzTyp) VALUES ('K-A 1', 'Kombi'), "
                           "('K-B 2', 'Van'), ('K-C 3', 'Kombi')"));
    fx.addDrive(QStringLiteral("Köln"), QStringLiteral("2024-03-01"));
    Form* form = fx.openForm(3);
    // The plates are read from a clone of the recordset, so stepping through it does not move the
    // form's current vehicle. The deletions below depend on which vehicle is current.
    auto plates = [&] {
        QStringList shown;
        db::Recordset rs = ctl<DataControl>(form, "datDriveBookReminderKfz")->Recordset().Clone();
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            shown << rs.value(QStringLiteral("KfzZeichen")).toString();
        return shown.join(QLatin1Char(' '));
    };
    // The "?" entry comes with the program database and stands for a drive without a known
    // vehicle; the other three were inserted above.
    QCOMPARE(plates(), QStringLiteral("? K-A 1 K-B 2 K-C 3"));
    chooseItem(ctl<ComboBox>(form, "cboReminderKfzTyp"), QStringLiteral("Kombi"));
    QCOMPARE(plates(), QStringLiteral("K-A 1 K-C 3"));
    QVERIFY(!ctl<QCheckBox>(form, "chkReminderAlle")->isChecked());
    click(ctl<QCheckBox>(form, "chkReminderAlle"));
    QCOMPARE(plates(), QStringLiteral("? K-A 1 K-B 2 K-C 3"));
    // Showing all vehicles must clear the chosen type as well, or list and choice would contradict
    // each other.
    QCOMPARE(ctl<ComboBox>(form, "cboReminderKfzTyp")->ListIndex(), -1);

    // The placeholder is never deleted; another vehicle after Yes.
    fx.dialogs().answerMsgBox(Msg::OK);
    click(findControl<QPushButton>(form, QStringLiteral("cmdKillKFZ")));
    QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Diesen Eintrag können Sie nicht löschen!"));
    // Row 2, counted from 0, is K-B 2 in the list of four.
    clickCell(ctl<DBGrid>(form, "grdReminder"), 2);
    fx.dialogs().answerMsgBox(Msg::Yes);
    click(findControl<QPushButton>(form, QStringLiteral("cmdKillKFZ")));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.count(QStringLiteral("tblDriveBookKfz WHERE KfzZeichen = 'K-B 2'")), 0);
    QCOMPARE(plates(), QStringLiteral("? K-A 1 K-C 3"));
    form->Unload();
}

// The table editor gets the chosen table's key and closes the form after
// it; the drive's archives are not part of this version and say so.
void TestDriveForm::tablesAndArchives()
{
    DriveFixture fx;
    drivebook::RegisterForms();
    const qint64 drive = fx.addDrive(QStringLiteral("Ulm"), QStringLiteral("2024-01-10"));
    Form* form = fx.openForm(5);
    // The archive buttons open the shown drive's own archives, registered by
    // the media forms (tested there); no message comes between.
    QStringList opened;
    const QStringList archives{QStringLiteral("frmDriveBookBildArchiv"), QStringLiteral("frmDriveBookVideoArchiv")};
    for (const QString& name : archives) {
        QVERIFY(!basVelunda::IsFormRegistered(name));   // no stand-in of the module's own
        basVelunda::RegisterRecordWindow(name, [&opened, name](ModuleForm& parent) {
            opened << name + QLatin1Char(' ') + parent.datPando()->Recordset().value(QStringLiteral("FahrtID")).toString();
        });
    }
    click(ctl<QPushButton>(form, "cmdBildarchiv"));
    click(ctl<QPushButton>(form, "cmdVideoArchiv"));
    for (const QString& name : archives)
        basVelunda::RegisterRecordWindow(name, {});
    QCOMPARE(opened, (QStringList{archives[0] + QLatin1Char(' ') + QString::number(drive),
                                  archives[1] + QLatin1Char(' ') + QString::number(drive)}));
    QVERIFY(fx.dialogs().shown().isEmpty());

    showPage(*form, 4);
    click(ctl<QRadioButton>(form, "optTabellenVerwaltung_12"));
    QString key;
    StandInWindow(QStringLiteral("frmTabellenEditor"),
                  [&key](const basVelunda::FormRequest& request) { key = TableEditorKeyOf(request); });
    fx.dialogs().handleForm(QStringLiteral("frmTabellenEditor"), [](QWidget& editor) { editor.close(); });
    // Closing may delete the form. The pointer turns null in that case, so the last check accepts
    // a deleted form as well as a hidden one, and the test does not unload the form itself.
    QPointer<QWidget> alive(form);
    click(ctl<QPushButton>(form, "cmdTabellenEditor"));
    QCOMPARE(key, QStringLiteral("tblDriveBookKfzTyp KfzTyp DB"));
    QVERIFY(!alive || !alive->isVisible());
}

// Without any drive a key in a time, mileage or notes field opens the hint
// and types nothing; the play button stays off.
void TestDriveForm::emptyDriveBookAnswersWithTheHint()
{
    DriveFixture fx;
    // Announced before the form is opened, because the error is raised while it opens.
    fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // the form opens on an empty overview
    Form* form = fx.openForm();
    QVERIFY(!ctl<QPushButton>(form, "cmdKlangAbspielen")->isEnabled());
    auto closeHint = [](QWidget& hint) { click(findControl<QPushButton>(&hint, QStringLiteral("cmdExit"))); };
    // One notes field and one mileage field, of different widget types, hence the list of QWidget
    // pointers. A hint is queued for each, as each key press must bring its own.
    for (QWidget* box : std::initializer_list<QWidget*>{ctl<QPlainTextEdit>(form, "txtDetailsNotizen"),
                                                        ctl<QLineEdit>(form, "txtDetailsKmStandAbreise")}) {
        fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), closeHint);
        typeInto(box, QStringLiteral("5"));
    }
    fx.dialogs().verifyDone();
    QVERIFY(ctl<QPlainTextEdit>(form, "txtDetailsNotizen")->toPlainText().isEmpty());
    QVERIFY(ctl<QLineEdit>(form, "txtDetailsKmStandAbreise")->text().isEmpty());
    // Neither the key presses nor the hint may have created a drive.
    QCOMPARE(fx.count(QStringLiteral("tblDriveBook")), 0);
    form->Unload();
}

// "KFZ-Daten" on a drive without a plate starts a new vehicle; once kept, it
// is in every list of the form, and choosing it gives the drive its type.
void TestDriveForm::newVehicleReachesEveryList()
{
    DriveFixture fx;
    const qint64 drive = fx.addDrive(QStringLiteral("Celle"), QStringLiteral("2024-05-02"));
    // There is just one drive, so the statement needs no condition. The plate becomes NULL, which
    // differs from the "?" the fixture puts in by default.
    fx.exec(QStringLiteral("UPDATE tblDriveBook SET KfzZeichen = NULL"));
    Form* form = fx.openForm();
    fx.dialogs().handleForm(QStringLiteral("frmDriveBookKfz"), [&](QWidget& dialog) {
        auto* plate = findControl<QLineEdit>(&dialog, QStringLiteral("txtKfzZeichen"));
        // A new vehicle starts with this text as its plate, and typing replaces it.
        QCOMPARE(plate->text(), QStringLiteral("Neueintrag"));
        typeInto(plate, QStringLiteral("B-X 9"));
        chooseItem(findControl<ComboBox>(&dialog, QStringLiteral("cboKfzTyp")), QStringLiteral("Van"));
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdKfzOK")));
    });
    click(ctl<QPushButton>(form, "cmdDetailsKfzDaten"));
    fx.dialogs().verifyDone();
    // The lists are filled from different sources, so each is looked at separately: the drive's
    // plate, the plate for reports and the reminder page.
    QVERIFY(ctl<DBCombo>(form, "cboKfz")->findText(QStringLiteral("B-X 9")) >= 0);
    QVERIFY(ctl<ComboBox>(form, "cboAuswKfzZeichen")->findText(QStringLiteral("B-X 9")) >= 0);
    // The placeholder and the new vehicle.
    QCOMPARE(ctl<DataControl>(form, "datDriveBookReminderKfz")->Recordset().RecordCount(), 2);
    chooseItem(ctl<DBCombo>(form, "cboKfz"), QStringLiteral("B-X 9"));
    QCOMPARE(ctl<QLineEdit>(form, "txtDetailsKfzTyp")->text(), QStringLiteral("Van"));
    QCOMPARE(findControl<QLineEdit>(form, QStringLiteral("txtMediaKfzZeichen"))->text(), QStringLiteral("B-X 9"));
    // Unloading stores the drive, so the row is read only after it.
    form->Unload();
    QCOMPARE(fx.value(QStringLiteral("SELECT KfzZeichen || '/' || KFZTyp FROM tblDriveBook WHERE FahrtID = %1").arg(drive))
                 .toString(),
             QStringLiteral("B-X 9/Van"));
}

// A date typed as 5.3.2004 reaches the formula as Date (2004,3,5), with the period ahead of the
// plate. No dates leave only the plate. One date alone, or a date that does not exist, stops the
// report with a message.
void TestDriveForm::reportPeriod_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");   // empty: the report runs
    QTest::addColumn<QString>("formula");
    const QString plate = QStringLiteral("{qryDriveBookReport.tblDriveBook.KfzZeichen} = 'HH-AB 1'");
    QTest::newRow("none") << QString() << QString() << QString() << plate;
    QTest::newRow("both") << QStringLiteral("5.3.2004") << QStringLiteral("07.11.2004") << QString()
                          << QStringLiteral("{qryDriveBookReport.Abreise} >= Date (2004,3,5) AND "
                                            "{qryDriveBookReport.Ankunft} <= Date (2004,11,7) AND ")
                                 + plate;
    QTest::newRow("only bis") << QString() << QStringLiteral("07.11.2004") << QStringLiteral("Bitte Datum angeben.")
                              << QString();
    QTest::newRow("no date") << QStringLiteral("32.1.2004") << QStringLiteral("07.11.2004")
                             << QStringLiteral("Ungültiges Datum eingegeben: 32.1.2004") << QString();
}

// The report period of the drive lists: both dates or none.
void TestDriveForm::reportPeriod()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, formula);
    DriveFixture fx;
    printHint(false);
    fx.exec(QStringLiteral("INSERT INTO tblDriveBookKfz (KfzZeichen, KfzTyp) VALUES ('HH-AB 1', 'Kombi')"));
    fx.addDrive(QStringLiteral("Kiel"), QStringLiteral("2004-03-06"), QStringLiteral("HH-AB 1"));
    writeTemplate(fx, QStringLiteral("dblialal.rpt"));
    // The destination is set before the form opens and must still hold when the button is clicked.
    reportToFile(fx.programFolder() + QStringLiteral("/liste.csv"));
    Form* form = fx.openForm(6);
    chooseItem(ctl<ComboBox>(form, "cboAuswKfzZeichen"), QStringLiteral("HH-AB 1"));
    // For rows without a date an empty text is typed, which leaves the box as it was.
    typeInto(ctl<QLineEdit>(form, "txtAuswVon"), from);
    typeInto(ctl<QLineEdit>(form, "txtAuswBis"), to);
    if (!message.isEmpty())
        fx.dialogs().answerMsgBox(Msg::OK);
    click(ctl<QPushButton>(form, "cmdDruckvorschau"));
    fx.dialogs().verifyDone();
    report::ReportControl& rep = ReportLaunch::MainControl();
    if (message.isEmpty()) {
        QCOMPARE(rep.SelectionFormula(), formula);
    } else {
        // Only the beginning is compared, because the message for an invalid date goes on with an
        // example.
        QVERIFY2(fx.dialogs().texts().last().startsWith(message), qPrintable(fx.dialogs().texts().last()));
        // The report was stopped before a template was even chosen, so nothing has been set on the
        // control.
        QVERIFY(rep.ReportFileName().isEmpty());
    }
    rep.setDestination(report::ReportControl::ToWindow);
    form->Unload();
}

// The box starts at 250,00. Left empty it shows 0 and stores 0.00; 12,5 becomes 12,50; zehn is
// refused, so 250,00 is shown and stored.
void TestDriveForm::advanceBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << QStringLiteral("0") << QStringLiteral("0.00") << QString();
    QTest::newRow("decimal") << QStringLiteral("12,5") << QStringLiteral("12,50") << QStringLiteral("12.50") << QString();
    QTest::newRow("letters") << QStringLiteral("zehn") << QStringLiteral("250,00") << QStringLiteral("250.00")
                             << QStringLiteral("Ungültigen Währungswert eingegeben: zehn\rGeben Sie im Feld „Erhaltener Vorschuß“ "
                                              "einen Betrag ein, z.B. 12,50.");
}

// The advance is checked when it is left: blank becomes 0, a number is
// written with two decimals, anything else is refused and the old text
// comes back; the drive stores what the box then shows.
void TestDriveForm::advanceBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    DriveFixture fx;
    const qint64 drive = fx.addDrive(QStringLiteral("Vorschuss"), QStringLiteral("2024-01-10"));
    fx.exec(QStringLiteral("UPDATE tblDriveBook SET Vorschuss = 250"));
    Form* form = fx.openForm(2);
    QCOMPARE(ctl<QLineEdit>(form, "txtKostenVorschuss")->text(), QStringLiteral("250,00"));
    if (!message.isEmpty())
        fx.dialogs().answerMsgBox(Msg::OK);
    ctl<QLineEdit>(form, "txtKostenVorschuss")->setFocus();
    // The old amount is selected, so that typing replaces it instead of adding to it.
    ctl<QLineEdit>(form, "txtKostenVorschuss")->selectAll();
    // Typing an empty text would press no key and leave the 250,00 standing, so the selection is
    // deleted with Backspace.
    if (typed.isEmpty())
        pressKey(ctl<QLineEdit>(form, "txtKostenVorschuss"), Qt::Key_Backspace);
    else
        typeInto(ctl<QLineEdit>(form, "txtKostenVorschuss"), typed);
    // The check runs when the box loses the focus, which Tab brings about.
    pressKey(ctl<QLineEdit>(form, "txtKostenVorschuss"), Qt::Key_Tab);
    fx.dialogs().verifyDone();
    QCOMPARE(ctl<QLineEdit>(form, "txtKostenVorschuss")->text(), shown);
    if (!message.isEmpty())
        QCOMPARE(fx.dialogs().texts().last(), message);
    form->Unload();
    QCOMPARE(fx.value(QStringLiteral("SELECT printf('%.2f', Vorschuss) FROM tblDriveBook WHERE FahrtID = %1").arg(drive))
                 .toString(),
             stored);
}

// In the second row the drive ends with the plate it began with, but its type changes from
// Oldtimer to Van: choosing a plate takes the type from the register each time. In the third row
// nothing is chosen, so the type written with the drive stays.
void TestDriveForm::plateGivesType_data()
{
    QTest::addColumn<QString>("stored");     // the drive's plate
    QTest::addColumn<QStringList>("chosen"); // plates chosen in turn
    QTest::addColumn<QString>("type");       // the drive's type afterwards
    QTest::newRow("vehicle chosen") << QStringLiteral("?") << QStringList{QStringLiteral("K-A 1")} << QStringLiteral("Kombi");
    QTest::newRow("back to its own") << QStringLiteral("K-B 2")
                                     << QStringList{QStringLiteral("K-A 1"), QStringLiteral("K-B 2")}
                                     << QStringLiteral("Van");
    // A vehicle deleted from the register: its drives keep plate and type.
    QTest::newRow("vehicle gone") << QStringLiteral("K-Z 9") << QStringList() << QStringLiteral("Oldtimer");
}

void TestDriveForm::plateGivesType()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, chosen);
    QFETCH(QString, type);
    DriveFixture fx;
    fx.exec(QStringLiteral("INSERT INTO tblDriveBookKfz (KfzZeichen, KfzTyp) VALUES ('K-A 1', 'Kombi'), ('K-B 2', 'Van')"));
    const qint64 drive = fx.addDrive(QStringLiteral("Bonn"), QStringLiteral("2024-03-01"), stored);
    // A type that neither registered vehicle has, so it shows whether the form wrote a type or
    // left the old one.
    fx.exec(QStringLiteral("UPDATE tblDriveBook SET KFZTyp = 'Oldtimer'"));
    Form* form = fx.openForm();
    for (const QString& plate : chosen)
        chooseItem(ctl<DBCombo>(form, "cboKfz"), plate);
    QCOMPARE(ctl<QLineEdit>(form, "txtDetailsKfzTyp")->text(), type);
    form->Unload();
    QCOMPARE(fx.value(QStringLiteral("SELECT KFZTyp FROM tblDriveBook WHERE FahrtID = %1").arg(drive)).toString(), type);
}

// A drive without receipts: "Beleg" and "Löschen" say there is none,
// "Buchen" does nothing, "Summen" shows three zero sums.
void TestDriveForm::receiptButtonsWithoutReceipt()
{
    DriveFixture fx;
    fx.addDrive(QStringLiteral("Leer"), QStringLiteral("2024-01-10"));
    Form* form = fx.openForm(2);
    for (QPushButton* b : {ctl<QPushButton>(form, "cmdKostenLoeschen"), ctl<QPushButton>(form, "cmdKostenBeleg")}) {
        // Each click gets its own answer, since each button must bring its own message.
        fx.dialogs().answerMsgBox(Msg::OK);
        click(b);
        QCOMPARE(fx.dialogs().shown().last().text, drivetexts::NoReceipt());
    }
    // No answer is queued for this click. The count of three messages at the end, two for the
    // missing receipt and one for the sums, shows that booking stayed silent.
    click(ctl<QPushButton>(form, "cmdKostenBuchen"));
    fx.dialogs().answerMsgBox(Msg::OK);
    click(ctl<QPushButton>(form, "cmdKostenSummen"));
    // The expected text is built from empty totals by the same function the form uses; the check
    // below fixes its heading separately.
    QCOMPARE(fx.dialogs().shown().last().text, basDriveBook::TotalsMessageText({}));
    QVERIFY(fx.dialogs().shown().last().text.startsWith(QStringLiteral("Summe der erfassten Kosten\r\n\r\n")));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().shown().size(), 3);
    QCOMPARE(fx.count(QStringLiteral("tblBeleg")), 0);
    form->Unload();
}

// A bound box takes no more characters than its field holds: 96 typed into
// the 50-character destination store 50. A longer text written by another
// program is shown whole and stays as it is.
void TestDriveForm::destinationTakesTheFieldSize()
{
    DriveFixture fx;
    const qint64 typed = fx.addDrive(QStringLiteral("Kiel"), QStringLiteral("2024-01-10"));
    // Ten characters more than the field holds, written by SQL past the box's limit.
    const QString written(60, QLatin1Char('L'));
    const qint64 longer = fx.addDrive(written, QStringLiteral("2024-01-12"));
    Form* form = fx.openForm();
    QCOMPARE(ctl<DBCombo>(form, "cboFahrtziel")->currentText(), QStringLiteral("Kiel"));
    typeInto(ctl<DBCombo>(form, "cboFahrtziel"), QString(96, QLatin1Char('z')));
    QCOMPARE(ctl<DBCombo>(form, "cboFahrtziel")->currentText(), QString(50, QLatin1Char('z')));
    // Leaving the drive stores the shortened text and shows the long one.
    click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    QCOMPARE(ctl<DBCombo>(form, "cboFahrtziel")->currentText(), written);
    QCOMPARE(fx.value(QStringLiteral("SELECT Fahrtziel FROM tblDriveBook WHERE FahrtID = %1").arg(typed)).toString(),
             QString(50, QLatin1Char('z')));
    // The edit also makes this drive change, so it is stored on unloading, and the 60-character
    // destination has to survive that store.
    typeInto(ctl<QPlainTextEdit>(form, "txtDetailsNotizen"), QString(300, QLatin1Char('n')));   // a memo: no limit
    form->Unload();
    QCOMPARE(fx.value(QStringLiteral("SELECT Fahrtziel FROM tblDriveBook WHERE FahrtID = %1").arg(longer)).toString(),
             written);
    QCOMPARE(fx.value(QStringLiteral("SELECT length(Notizen) FROM tblDriveBook WHERE FahrtID = %1").arg(longer)).toInt(),
             300);
}

// A drive without arrival date shows today's date in the picker, and the
// arrival stays empty when the drive is stored.
void TestDriveForm::emptyDateOffersToday()
{
    DriveFixture fx;
    fx.addDrive(QStringLiteral("Voll"), QStringLiteral("2024-01-10"));
    const qint64 open = fx.addDrive(QStringLiteral("Offen"), QStringLiteral("2024-01-12"));
    // Only the second drive loses its arrival; the first is there to show the picker on a real
    // date before it meets an empty one.
    fx.exec(QStringLiteral("UPDATE tblDriveBook SET Ankunft = NULL WHERE FahrtID = %1").arg(open));
    Form* form = fx.openForm();
    QCOMPARE(ctl<DTPicker>(form, "DTPicker1")->date(), QDate(2024, 1, 10));
    click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    QCOMPARE(ctl<DBCombo>(form, "cboFahrtziel")->currentText(), QStringLiteral("Offen"));
    // Value() tells that there is no date, while date() returns the day the picker displays. Code
    // that stores the drive must go by the first, or today's date would slip into the row.
    QVERIFY(!ctl<DTPicker>(form, "DTPicker1")->Value().isValid());
    QCOMPARE(ctl<DTPicker>(form, "DTPicker1")->date(), QDate::currentDate());
    // A change in another field forces a store, and this is the moment the date shown could be
    // written by mistake.
    typeInto(ctl<QPlainTextEdit>(form, "txtDetailsNotizen"), QStringLiteral("x"));
    form->Unload();
    QVERIFY(fx.value(QStringLiteral("SELECT Ankunft FROM tblDriveBook WHERE FahrtID = %1").arg(open)).isNull());
    QCOMPARE(fx.value(QStringLiteral("SELECT Notizen FROM tblDriveBook WHERE FahrtID = %1").arg(open)).toString(),
             QStringLiteral("x"));
}

// Action 1 adds a drive, so there are two afterwards. Action 2 adds none and ends in the message
// for the missing plate.
void TestDriveForm::pendingToolbarRequest_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("drives");
    QTest::addColumn<QString>("message");
    QTest::newRow("new entry") << 1 << 2 << QString();
    // The refill on opening has cleared the plate: the report asks for one.
    QTest::newRow("print preview") << 2 << 1 << drivetexts::NoPlate();
}

// The main window's toolbar asks for a new drive or a print preview: done
// once when the form opens.
void TestDriveForm::pendingToolbarRequest()
{
    QFETCH(int, action);
    QFETCH(int, drives);
    QFETCH(QString, message);
    DriveFixture fx;
    // The print preview row must reach the check of the plate without a hint in between.
    printHint(false);
    fx.addDrive(QStringLiteral("Rostock"), QStringLiteral("2024-01-10"));
    // Left before the form exists and picked up by the activation that openForm() runs. The answer
    // to the message has to be queued by then as well.
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction(action));
    if (!message.isEmpty())
        fx.dialogs().answerMsgBox(Msg::OK);
    Form* form = fx.openForm();
    fx.dialogs().verifyDone();
    // The request is used up; if it stayed, the next activation would carry it out again.
    QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None);
    QCOMPARE(fx.count(QStringLiteral("tblDriveBook")), qint64(drives));
    if (!message.isEmpty())
        QCOMPARE(fx.dialogs().texts().last(), message);
    else
        QCOMPARE(findControl<QLineEdit>(form, QStringLiteral("txtKostenKfzZeichen"))->text(), QStringLiteral("?"));
    // Neither request may move the form away from the page it was opened on.
    QCOMPARE(moduleOf(form).SSTab1()->Tab(), 1);
    form->Unload();
}

// A voice comment taken from a file is stored with the drive and turns the
// play button on; the next drive, without one, turns it off.
void TestDriveForm::voiceCommentFromFile()
{
    DriveFixture fx;
    const qint64 drive = fx.addDrive(QStringLiteral("Mit Ton"), QStringLiteral("2024-01-10"));
    fx.addDrive(QStringLiteral("Ohne Ton"), QStringLiteral("2024-01-11"));
    Form* form = fx.openForm(5);
    QVERIFY(!ctl<QPushButton>(form, "cmdKlangAbspielen")->isEnabled());
    const QString wave = fx.programFolder() + QStringLiteral("/kommentar.wav");
    QFile file(wave);
    // An empty file is enough, because the test never plays it: the form stores the path, not the
    // sound.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Answers the file dialog that the click below opens.
    fx.dialogs().chooseFile(wave);
    click(ctl<QPushButton>(form, "cmdKlangVonPlatte"));
    fx.dialogs().verifyDone();
    QVERIFY(ctl<QPushButton>(form, "cmdKlangAbspielen")->isEnabled());
    QCOMPARE(fx.value(QStringLiteral("SELECT PfadZurWav FROM tblDriveBook WHERE FahrtID = %1").arg(drive)).toString(), wave);
    // The button follows the drive shown, so it goes off here and must come on again on the way
    // back.
    click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    QVERIFY(!ctl<QPushButton>(form, "cmdKlangAbspielen")->isEnabled());
    click(ctl<QPushButton>(form, "sftBtnMovePrev"));
    QVERIFY(ctl<QPushButton>(form, "cmdKlangAbspielen")->isEnabled());
    form->Unload();
}

// The mileage and overnight allowances list and show their amounts in the
// amount format; choosing one stores its key with the drive.
void TestDriveForm::allowancesShownAsAmounts()
{
    DriveFixture fx;
    const qint64 drive = fx.addDrive(QStringLiteral("Essen"), QStringLiteral("2024-01-10"));
    // The drive is given the key of the 0.3 rate, looked up by amount, so the test does not depend
    // on how the shipped rates are numbered.
    fx.exec(QStringLiteral("UPDATE tblDriveBook SET KmGeldPauschID = (SELECT KmGeldPauschID FROM "
                           "tblTravelCostKmGeldPausch WHERE KmGeldPausch = 0.3)"));
    Form* form = fx.openForm(2);
    QCOMPARE(ctl<DBCombo>(form, "cboKostenKmGeldPausch")->currentText(), QStringLiteral("0,30"));
    // Entries are chosen by the text shown, so an amount listed in another format would not be
    // found.
    chooseItem(ctl<DBCombo>(form, "cboKostenUebernachtPausch"), QStringLiteral("20,00"));
    chooseItem(ctl<DBCombo>(form, "cboKostenKmGeldPausch"), QStringLiteral("0,20"));
    form->Unload();
    // The drive holds only keys; the joins lead back to the amounts, 0.2 and 20. If a key were
    // missing, the inner joins would return no row and the comparison would fail.
    QCOMPARE(fx.value(QStringLiteral("SELECT k.KmGeldPausch || '/' || u.UebernachtPausch FROM tblDriveBook d "
                                     "JOIN tblTravelCostKmGeldPausch k ON k.KmGeldPauschID = d.KmGeldPauschID "
                                     "JOIN tblTravelCostUebernachtPausch u ON u.UebernachtPauschID = d.UebernachtPauschID "
                                     "WHERE FahrtID = %1").arg(drive)).toString(),
             QStringLiteral("0.2/20"));
}

// Pictures dropped on the tab control join the shown drive after the
// question; answered No, none is added.
void TestDriveForm::droppedPicturesJoinTheDrive()
{
    DriveFixture fx;
    fx.addDrive(QStringLiteral("Trier"), QStringLiteral("2024-01-10"));
    const qint64 second = fx.addDrive(QStringLiteral("Worms"), QStringLiteral("2024-01-11"));
    Form* form = fx.openForm(5);
    // The second drive is shown, so pictures that landed on the first one by mistake would be
    // noticed.
    click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    const QStringList files{fx.programFolder() + QStringLiteral("/a.png"), fx.programFolder() + QStringLiteral("/b.png")};
    for (const QString& f : files) {
        // Real pictures, if tiny ones, since the files are to be taken into the archive.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(f));
    }
    // The events are sent straight to the tab control, the entering one first, as a drag does it.
    // sendEvent returns only after the event was handled, so the local data lives long enough.
    auto drop = [&] {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& f : files)
            urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        QWidget* target = moduleOf(form).SSTab1();
        const QPointF at = QPointF(target->rect().center());
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
    };
    // Used as the table text of count(), which takes the condition along with the name.
    const QString pictures = QStringLiteral("tblParentBildArchivDriveBook WHERE ParentID = %1").arg(second);
    // Two boxes come for each drop: the question, then a message that is confirmed with OK. The
    // answers are used in the order in which they are queued.
    fx.dialogs().answerMsgBox(Msg::No);
    fx.dialogs().answerMsgBox(Msg::OK);
    drop();
    QCOMPARE(fx.count(pictures), 0);
    fx.dialogs().answerMsgBox(Msg::Yes);
    fx.dialogs().answerMsgBox(Msg::OK);
    drop();
    fx.dialogs().verifyDone();
    QVERIFY(fx.dialogs().texts().join(QLatin1Char('|')).contains(
        QStringLiteral("Sollen diese Bilder dem markierten Eintrag zugefügt werden?")));
    // The first drop added nothing, so the two pictures both come from the second.
    QCOMPARE(fx.count(pictures), 2);
    form->Unload();
}

// A period that begins and ends today still counts, so both ends are included. A period without an
// end does not count, even though it began long ago, and the home country is used. Without a home
// country there is no currency, and the hint comes.
void TestDriveForm::currencySettingsOfANewReceipt_data()
{
    QTest::addColumn<QString>("settings");   // SET clause of the settings row
    QTest::addColumn<bool>("alternative");   // the new receipt is in the alternative country
    QTest::addColumn<bool>("warned");
    const QString today = QStringLiteral("'%1'").arg(QDate::currentDate().toString(Qt::ISODate));
    QTest::newRow("home country") << QStringLiteral("AlternativLandCheck = 0") << false << false;
    QTest::newRow("period of today") << QStringLiteral("AlternativLandCheck = -1, AlternativLandDatumBeginn = %1, "
                                                       "AlternativLandDatumEnde = %1").arg(today)
                                     << true << false;
    QTest::newRow("no end date") << QStringLiteral("AlternativLandCheck = -1, AlternativLandDatumBeginn = '2000-01-01', "
                                                   "AlternativLandDatumEnde = NULL")
                                 << false << false;
    QTest::newRow("no home currency") << QStringLiteral("AlternativLandCheck = 0, LandID = NULL") << false << true;
}

// The currency country of a new receipt follows the settings row and its
// alternative period; settings without a home currency bring the critical
// hint at every activation of the form.
void TestDriveForm::currencySettingsOfANewReceipt()
{
    QFETCH(QString, settings);
    QFETCH(bool, alternative);
    QFETCH(bool, warned);
    DriveFixture fx;
    const qint64 home = fx.country(QStringLiteral("Deutschland"));
    const qint64 other = fx.country(QStringLiteral("Schweiz"));
    // A country not found would give key 0, and the comparison at the end could then pass for the
    // wrong reason.
    QVERIFY(home && other);
    // Both countries are set first and the row's own settings after them, because one row empties
    // the home country again.
    fx.exec(QStringLiteral("UPDATE tblTravelCostUserData SET LandID = %1, AlternativLandID = %2").arg(home).arg(other));
    fx.exec(QStringLiteral("UPDATE tblTravelCostUserData SET ") + settings);
    const qint64 drive = fx.addDrive(QStringLiteral("Basel"), QStringLiteral("2024-01-10"));
    // Queued before the form is opened, since the hint comes during the activation inside
    // openForm().
    if (warned)
        fx.dialogs().answerMsgBox(Msg::OK);
    Form* form = fx.openForm(2);
    fx.dialogs().verifyDone();
    if (warned) {
        QCOMPARE(fx.dialogs().shown().last().text, basTravelCost::SettingsHintText());
        QCOMPARE(fx.dialogs().shown().last().icon, int(Msg::Critical));
        // Without a home currency no receipt is tried, so the test ends here, and the form still
        // has to be unloaded.
        form->Unload();
        return;
    }
    QVERIFY(fx.dialogs().shown().isEmpty());
    // The dialog is closed without typing anything, so the country in the row is the one the new
    // receipt was given.
    fx.dialogs().handleForm(QStringLiteral("frmDriveBookCosts"), [](QWidget& dialog) {
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdCostsZurueck")));
    });
    click(ctl<QPushButton>(form, "cmdKostenNeu"));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.value(QStringLiteral("SELECT LandIDWaehrung FROM tblDriveBookKosten WHERE FahrtID = %1").arg(drive))
                 .toLongLong(),
             alternative ? other : home);
    form->Unload();
}

// A receipt button on a drive whose changes the database refuses: the
// receipt dialog stays shut, the box says why once, and the typed advance
// stays until it can be stored.
void TestDriveForm::refusedDriveOpensNoReceipt()
{
    // Declared before the fixture, so it is in place when the database is opened and is destroyed
    // only after the fixture has closed it.
    RefusingDatabase refusing;
    DriveFixture fx;
    const qint64 drive = fx.addDrive(QStringLiteral("Hamm"), QStringLiteral("2024-02-01"));
    fx.addReceipt(drive, QStringLiteral("10"), true);
    Form* form = fx.openForm(2);
    clickCell(findControl<DBGrid>(form, QStringLiteral("grdFahrtKosten")), 0);
    ctl<QLineEdit>(form, "txtKostenVorschuss")->setFocus();
    ctl<QLineEdit>(form, "txtKostenVorschuss")->selectAll();
    typeInto(ctl<QLineEdit>(form, "txtKostenVorschuss"), QStringLiteral("75"));
    // Leaving the box makes 75,00 a valid change that is not yet stored, which is what the receipt
    // button will have to store first.
    pressKey(ctl<QLineEdit>(form, "txtKostenVorschuss"), Qt::Key_Tab);
    QCOMPARE(ctl<QLineEdit>(form, "txtKostenVorschuss")->text(), QStringLiteral("75,00"));
    // Refusal begins only now, so the form could load and the advance could be typed as usual.
    refusing.refuse(QStringLiteral("read-only"), fx.dbPath());
    // Three things are expected of one refused store: a warning in the log, a skipped error and a
    // message box. Each is announced before the click.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Write failed: 3027 ")));
    fx.expectSkippedError(3426, QStringLiteral("shownrecord::Store"));
    fx.dialogs().answerMsgBox(Msg::OK);
    click(ctl<QPushButton>(form, "cmdKostenBeleg"));
    fx.dialogs().verifyDone();
    // The whole list is compared, so a receipt dialog or a second message would fail here.
    QCOMPARE(fx.dialogs().texts(),
             QStringList{QStringLiteral("Die folgende Situation ist aufgetreten: 3027 - Aktualisieren nicht möglich. "
                                        "Datenbank oder Objekt ist schreibgeschützt.\rDie Funktion wurde abgebrochen")});
    QCOMPARE(ctl<QLineEdit>(form, "txtKostenVorschuss")->text(), QStringLiteral("75,00"));
    // Writing is allowed again before the form unloads, because unloading stores the pending
    // advance. The 75.00 read below shows that the refused change was kept and not dropped.
    refusing.allow();
    form->Unload();
    QCOMPARE(fx.value(QStringLiteral("SELECT printf('%.2f', Vorschuss) FROM tblDriveBook WHERE FahrtID = %1").arg(drive))
                 .toString(),
             QStringLiteral("75.00"));
}

// The size the form opens with holds on every page and after the activation
// a closing dialog brings; every page's content fits it.
void TestDriveForm::sizeHoldsOnEveryPage()
{
    DriveFixture fx;
    // A long destination, so that a control which grows with its text would push the form beyond
    // its size.
    fx.addDrive(QStringLiteral("Versicherungsgesellschaft Musterstadt"), QStringLiteral("2024-01-10"));
    Form* form = fx.openForm(1);
    // Returns a list of what did not fit, so an empty list means success, and a failure prints
    // each entry on its own line.
    const QStringList found = pagesizes::PagesAndActivation(form, *form);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    form->Unload();
}
