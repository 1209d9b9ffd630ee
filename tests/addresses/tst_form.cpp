/*
 * Drives the address form the way a user does and compares what it shows with the rows in the
 * database. A test builds an AddressFixture, sets switches and rows, refreshes the overview window
 * and queues a handler for "frmAddress"; OpenModuleForm then shows the form and the handler works
 * on it. Answers to message boxes and nested dialogs are queued before the click that raises them,
 * because that click does not return until they are closed. The handler ends with cmdEscape, which
 * closes the form and stores the shown address, so the final database checks come after
 * OpenModuleForm.
 */
#include "tst_addresses.h"

#include "AddressFixture.h"
#include "DbTestHelpers.h"
#include "ExportWatch.h"
#include "OverviewMain.h"
#include "PageSizes.h"
#include "UiDriver.h"

#include "modules/addresses/AddressesRegistration.h"

#include "launch/FormOpeners.h"

#include "services/export/ExportProgress.h"
#include "services/kit/SelectionPage.h"

#include "services/kit/ReportLaunch.h"

#include "platform/report/ReportControl.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimeZone>

namespace {

// Switches pages by a real click in the middle of the tab, so the form reacts as it does to a
// user. The page number is the tab bar's index from 0, and a hidden tab keeps its index: with tab
// 0 hidden, the first visible page is still 1.
void showPage(QWidget& form, int page)
{
    QTabBar* tabs = findControl<SSTab>(&form, QStringLiteral("SSTab1"))->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

// Files dropped on the middle of the tab control, as a file manager drops them.
void dropFiles(QWidget* target, const QStringList& files)
{
    // Both events hold just a pointer to this object, so it has to outlive them; sendEvent
    // delivers synchronously, which makes a local variable enough.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    const QPointF at = QPointF(target->rect().center());
    // The enter event goes first, as in a real drag, where the target decides there whether it
    // takes the data before a drop can follow.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

// Stores a switch in the section the form reads. The tests call it before the form opens, so that
// the value is in place when the form is first activated.
void setting(const char* key, const QString& value)
{
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"), QString::fromLatin1(key), value);
}

} // namespace

// A new address typed in, a first name changed, a task added and deleted, a
// selection by letter, and a report into a file: on the form the main
// window opens, with the rows checked after each step.
void TestAddressForm::usersPath()
{
    // Declared first, so it is destroyed last: the overview window below is gone before the
    // fixture closes the database and resets the globals.
    AddressFixture fx;
    addresses::RegisterForms();
    setting("DoNotShowPrintHintHint", QStringLiteral("1"));
    // Stored as False and not left missing: a missing value turns the reminder on, as
    // reminderAtActivation shows, and the check box is expected to be clear here.
    setting("ReminderAtStartup", QStringLiteral("False"));
    // The report step needs its template below the program folder. QFile::copy creates no folders,
    // so the folder has to be made first.
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/AnsprKom.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/AnsprKom.rpt")));
    // The id is kept because the first name is changed later and its row is then looked up by key.
    const qint64 berg = fx.addAddress(QStringLiteral("Berg"), QStringLiteral("Vorname, Anrede, Titel"),
                                      QStringLiteral("'Jan', 'Herr', 'Dr.'"));
    fx.addAddress(QStringLiteral("Zander"), QStringLiteral("Ort"), QStringLiteral("'Köln'"));
    OverviewMain main(fx.dbPath(), QStringLiteral("VELUNDA - Adressen"), QStringLiteral("qryAdressen"));
    // Loads the rows just inserted into the overview, whose current record the form starts from;
    // Berg is therefore the address shown first.
    main.datPando->Refresh();
    auto sql = [&](const QString& text) { return fx.value(text).toString(); };

    // Queued now, run when OpenModuleForm shows the form; the captured variables stay alive
    // because that call returns after the form has closed.
    fx.dialogs().handleForm(QStringLiteral("frmAddress"), [&](QWidget& shown) {
        auto& form = dynamic_cast<Form&>(shown);
        QCOMPARE(module(form).SSTab1()->Tab(), 1);
        QVERIFY(!module(form).SSTab1()->TabVisible(0));
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Berg"));
        // The stored salutation and title show in their lists.
        QCOMPARE(findControl<DBCombo>(&form, QStringLiteral("cboAnrede"))->currentText(), QStringLiteral("Herr"));
        QCOMPARE(findControl<DBCombo>(&form, QStringLiteral("cboTitel"))->currentText(), QStringLiteral("Dr."));
        QVERIFY(!ctl<QCheckBox>(form, "chkRemindOnStartup")->isChecked());

        // 1. The first name changed; moving on stores it.
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("Text1")), QStringLiteral("Anna"));
        click(ctl(form, "sftBtnMoveNext"));
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Zander"));
        QCOMPARE(sql(QStringLiteral("SELECT Vorname FROM tblAdress WHERE AdressID = %1").arg(berg)),
                 QStringLiteral("Anna"));
        click(ctl(form, "sftBtnMoveNext"));   // past the last: stays there
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Zander"));

        // 2. A new address, named by typing over "Neueintrag".
        click(ctl(form, "sftBtnNew"));
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        typeInto(module(form).txtDefaultFeld(), QStringLiteral("Ärger"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtOrt")), QStringLiteral("Bonn"));
        // Leaving the new record is what stores it, so the town can be read from the table right
        // afterwards.
        click(ctl(form, "sftBtnMovePrev"));
        QCOMPARE(sql(QStringLiteral("SELECT Ort FROM tblAdress WHERE Nachname = 'Ärger'")), QStringLiteral("Bonn"));

        // 3. A task of the shown address, then deleted again.
        click(ctl(form, "sftBtnMoveNext"));
        showPage(form, 3);
        QVERIFY(taskView(form, 1)->isChecked());
        // The id is looked up by the name on the form, so the check does not depend on which
        // address the two moves ended at.
        const QString shownId = sql(QStringLiteral("SELECT AdressID FROM tblAdress WHERE Nachname = '%1'")
                                        .arg(module(form).txtDefaultFeld()->text()));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdNewTask")));
        // Joining the rows into one text checks count, name and owner together: for address 3 it
        // must read "Neueintrag:3", and a second task would add a comma and another pair.
        QCOMPARE(sql(QStringLiteral("SELECT group_concat(TaskName || ':' || AdressID) FROM tblTaetigkeiten")),
                 QStringLiteral("Neueintrag:") + shownId);
        QCOMPARE(ctl<DataControl>(form, "datTasks")->Recordset().RecordCount(), 1);
        // The same click is made twice with different answers: No has to leave the count at 1, Yes
        // has to bring it to 0.
        fx.dialogs().answerMsgBox(Msg::No);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDeleteTask")));
        QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblTaetigkeiten")).toInt(), 1);
        fx.dialogs().answerMsgBox(Msg::Yes);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDeleteTask")));
        QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblTaetigkeiten")).toInt(), 0);

        // 4. The persons beginning with "Ä", written either way.
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlAlpha")), QStringLiteral("Ä"));
        // The chosen letter reaches the list as a query parameter, so both its name and its value
        // are checked before the filtered result.
        QCOMPARE(listOf(form)->state().parameters().value(0).name, QStringLiteral("SelectedParamBuchstabe"));
        QCOMPARE(listOf(form)->state().parameters().value(0).value.toString(), QStringLiteral("Ä"));
        QVERIFY(!findControl<QCheckBox>(&form, QStringLiteral("chkImmerAlleZeigen"))->isChecked());
        // One of the three addresses is left, and the form has already moved to it.
        QCOMPARE(module(form).datPando()->Recordset().RecordCount(), 1);
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Ärger"));

        // 5. The communication list into a file.
        showPage(form, 6);
        click(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_2")));
        // This control is shared by the whole test run, so the destination changed here must be
        // set back after the report; otherwise later reports would go to a file too.
        report::ReportControl& rep = ReportLaunch::MainControl();
        const QString out = fx.programFolder() + QStringLiteral("/adressen.csv");
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::CommaSeparated);
        rep.setPrintFileName(out);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
        rep.setDestination(report::ReportControl::ToWindow);
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString rows = QString::fromUtf8(written.readAll());
        // The form's list still holds Ärger alone, yet the names of all three addresses are
        // expected: this report is not limited to the letter chosen above.
        for (const char* name : {"Berg", "Zander", "Ärger"})
            QVERIFY2(rows.contains(QString::fromUtf8(name)), qPrintable(rows));
        click(ctl(form, "cmdEscape"));
    });
    basVelunda::OpenModuleForm(modules::Area::Adressen, 1, main);
    fx.dialogs().verifyDone();
    // Two inserted and one typed in: neither the deleted task nor the letter selection has cost an
    // address.
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblAdress")).toInt(), 3);
}

// An address typed in and the form closed: a moment later the database file
// alone, copied while the program goes on running, holds it, as a backup of
// that one file does.
void TestAddressForm::storedAddressInFileAlone()
{
    AddressFixture fx;
    addresses::RegisterForms();
    setting("ReminderAtStartup", QStringLiteral("False"));
    fx.addAddress(QStringLiteral("Berg"));
    OverviewMain main(fx.dbPath(), QStringLiteral("VELUNDA - Adressen"), QStringLiteral("qryAdressen"));
    main.datPando->Refresh();
    fx.dialogs().handleForm(QStringLiteral("frmAddress"), [&](QWidget& shown) {
        auto& form = dynamic_cast<Form&>(shown);
        click(ctl(form, "sftBtnNew"));
        typeInto(module(form).txtDefaultFeld(), QStringLiteral("Ärger"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtOrt")), QStringLiteral("Bonn"));
        // Closed while the new address is still the current record, with no move to another one,
        // so closing itself has to store it.
        pressAndRelease(ctl(form, "cmdEscape"));
    });
    basVelunda::OpenModuleForm(modules::Area::Adressen, 1, main);
    fx.dialogs().verifyDone();
    const QString town = QStringLiteral("SELECT Ort FROM tblAdress WHERE Nachname = 'Ärger'");
    // First the row as the open connection sees it, which separates "not stored" from "not yet in
    // the file" if the next check fails.
    QCOMPARE(fx.value(town).toString(), QStringLiteral("Bonn"));
    // The expression is evaluated again on each try, so the file is read afresh until the row has
    // arrived or 60000 ms have passed.
    QTRY_COMPARE_WITH_TIMEOUT(ScalarInCopyOfFile(fx.dbPath(), town).toString(), QStringLiteral("Bonn"), 60000);
}

// Shortly after midnight (00:25 on the 13th in Berlin, 23:25 on the 12th in
// UTC) an empty birthday or anniversary ticked takes the local date, also
// right after an address whose birthday is the day before.
void TestAddressForm::emptyDateTickedAfterMidnight()
{
    AddressFixture fx;
    addresses::RegisterForms();
    // Berlin is one hour ahead of UTC in December, so 23:25 on the 12th is 00:25 on the 13th. A
    // date taken from UTC would be 2026-12-12 and fail the checks below.
    fx.fixClock(QDateTime(QDate(2026, 12, 12), QTime(23, 25), Qt::UTC), "Europe/Berlin");
    fx.addAddress(QStringLiteral("Berg"), QStringLiteral("Geburtstag, Jahrestag"),
                  QStringLiteral("'2000-12-12', '2010-12-12'"));
    // Both dates stay NULL here; the pickers must show that as no value, even though they have
    // just shown Berg's dates.
    const qint64 zander = fx.addAddress(QStringLiteral("Zander"));
    OverviewMain main(fx.dbPath(), QStringLiteral("VELUNDA - Adressen"), QStringLiteral("qryAdressen"));
    main.datPando->Refresh();
    fx.dialogs().handleForm(QStringLiteral("frmAddress"), [&](QWidget& shown) {
        auto& form = dynamic_cast<Form&>(shown);
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Berg"));
        QCOMPARE(findControl<DTPicker>(&form, QStringLiteral("dtpickGeburtstag"))->Value().toDate(),
                 QDate(2000, 12, 12));
        click(ctl(form, "sftBtnMoveNext"));
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Zander"));
        for (const char* name : {"dtpickGeburtstag", "dtpickJahrestag"}) {
            DTPicker* picker = findControl<DTPicker>(&form, QString::fromLatin1(name));
            // An invalid value stands for the empty column. Were Berg's 2000-12-12 left over in
            // the picker, it would show here, before the tick.
            QVERIFY(!picker->Value().isValid());
            // Ticking the box is the sole input; the date has to come from the picker itself.
            click(picker->checkBoxWidget());
            QCOMPARE(picker->Value().toDate(), QDate(2026, 12, 13));
            QCOMPARE(picker->text(), QStringLiteral("13.12.2026"));
        }
        click(ctl(form, "cmdEscape"));
    });
    basVelunda::OpenModuleForm(modules::Area::Adressen, 1, main);
    fx.dialogs().verifyDone();
    // In SQL, joining with a NULL gives NULL, so if one of the two dates had not been stored the
    // result would be an empty text and the comparison would fail.
    QCOMPARE(fx.value(QStringLiteral("SELECT date(Geburtstag) || ' ' || date(Jahrestag) FROM tblAdress "
                                     "WHERE AdressID = %1").arg(zander)).toString(),
             QStringLiteral("2026-12-13 2026-12-13"));
}

// With due tasks and the switch missing: the box is ticked and stored, the
// question asked; Yes shows the due tasks on page 3.
void TestAddressForm::reminderAtActivation()
{
    // ReminderAtStartup is deliberately not set here: the missing value is the case under test.
    AddressFixture fx;
    addresses::RegisterForms();
    const qint64 a = fx.addAddress(QStringLiteral("Berg"));
    // Counted back from the current day, so the tasks are due whenever the test runs.
    const QString past = QDate::currentDate().addDays(-2).toString(Qt::ISODate);
    for (int i = 0; i < 3; ++i)
        fx.addTask(a, QStringLiteral("fällig %1").arg(i), past);
    // addTask stores an empty reminder as NULL, so this fourth task must not be counted: the
    // question says 3, and the due view lists 3.
    fx.addTask(a, QStringLiteral("erledigt"), QString());
    OverviewMain main(fx.dbPath(), QStringLiteral("VELUNDA - Adressen"), QStringLiteral("qryAdressen"));
    main.datPando->Refresh();
    fx.dialogs().handleForm(QStringLiteral("frmAddress"), [&](QWidget& shown) {
        auto& form = dynamic_cast<Form&>(shown);
        // Read with value(), which gives an empty text when there is no such entry, so a missing
        // question shows up as a failed comparison and not as an index error.
        QCOMPARE(fx.dialogs().texts().value(1), QStringLiteral("3 Tätigkeiten sind auf 'Wiedervorlage'. \r"
                                                               "Wollen Sie diese Tätigkeiten jetzt sehen ?"));
        QCOMPARE(module(form).SSTab1()->Tab(), 3);
        QVERIFY(taskView(form, 2)->isChecked());
        QVERIFY(!findControl<QPushButton>(&form, QStringLiteral("cmdNewTask"))->isEnabled());
        QCOMPARE(ctl<DataControl>(form, "datTasks")->Recordset().RecordCount(), 3);
        QVERIFY(ctl<QCheckBox>(form, "chkRemindOnStartup")->isChecked());
        // Ticking the box on screen is not enough: the missing switch must now be stored, so that
        // the next start finds it.
        QCOMPARE(settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                                      QStringLiteral("ReminderAtStartup")),
                 QStringLiteral("True"));
        // Done: only the follow-up date goes.
        fx.dialogs().answerMsgBox(Msg::Yes);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdErledigt")));
        // The task without a date and the one just marked make 2; the row itself stays in the
        // table.
        QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblTaetigkeiten WHERE TaskReminder IS NULL")).toInt(), 2);
        // Switched off: no question at the next activation.
        click(ctl<QCheckBox>(form, "chkRemindOnStartup"));
        // Read while the form is still open: the click stores the switch at once, not the closing.
        QCOMPARE(settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                                      QStringLiteral("ReminderAtStartup")),
                 QStringLiteral("False"));
        // Two tasks are still due at this point, so it is the switch alone that keeps the question
        // away. No answer is queued for one.
        form.Activate();
        click(ctl(form, "cmdEscape"));
    });
    // The question comes while the form is being activated, before its handler runs, so the answer
    // has to be waiting before the form is opened.
    fx.dialogs().answerMsgBox(Msg::Yes);
    basVelunda::OpenModuleForm(modules::Area::Adressen, 1, main);
    fx.dialogs().verifyDone();
    // A fourth entry would mean that the second activation had asked again.
    QCOMPARE(fx.dialogs().shown().size(), 3);   // question, done question, form
}

// In the due view "Als 'Erledigt' markieren" empties only the follow-up
// cell: the address's name stays in its row. Closing the notes editor
// activates the form again, which asks about the due tasks anew and, on No,
// shows the address view.
void TestAddressForm::doneInDueViewAndNotesAskAgain()
{
    AddressFixture fx;
    addresses::RegisterForms();
    const qint64 a = fx.addAddress(QStringLiteral("Berg"));
    const QString past = QDate::currentDate().addDays(-2).toString(Qt::ISODate);
    // Its id is kept, since this task is the one marked as done and given a note below.
    const qint64 first = fx.addTask(a, QStringLiteral("anrufen"), past);
    fx.addTask(a, QStringLiteral("schreiben"), QDate::currentDate().addDays(-1).toString(Qt::ISODate));
    OverviewMain main(fx.dbPath(), QStringLiteral("VELUNDA - Adressen"), QStringLiteral("qryAdressen"));
    main.datPando->Refresh();
    // The count is left open because the question is expected twice: with 2 at opening, and with 1
    // after one task has been marked as done.
    const QString question = QStringLiteral("%1 Tätigkeiten sind auf 'Wiedervorlage'. \r"
                                            "Wollen Sie diese Tätigkeiten jetzt sehen ?");
    fx.dialogs().handleForm(QStringLiteral("frmAddress"), [&](QWidget& shown) {
        auto& form = dynamic_cast<Form&>(shown);
        QVERIFY(taskView(form, 2)->isChecked());
        // The cells are read from the grid's model, so the checks see what the grid shows and not
        // what the table holds. Column 0 is the task's name, 3 the follow-up date and 4 the
        // address's last name.
        QAbstractItemModel* grid = findControl<DBGrid>(&form, QStringLiteral("dbgrdTasks"))->model();
        auto cell = [&](int row, int column) { return grid->index(row, column).data().toString(); };
        QCOMPARE(cell(0, 0), QStringLiteral("anrufen"));
        QCOMPARE(cell(0, 4), QStringLiteral("Berg"));
        // Makes "anrufen" the current row, which is the one that cmdErledigt and later
        // cmdTaskNotes work on.
        clickCell(findControl<DBGrid>(&form, QStringLiteral("dbgrdTasks")), 0, 0);
        fx.dialogs().answerMsgBox(Msg::Yes);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdErledigt")));
        // quote() turns an SQL NULL into the text NULL. That tells an emptied date from an empty
        // string, which would give two quote marks, and from a missing row, which would give an
        // empty text.
        QCOMPARE(fx.value(QStringLiteral("SELECT quote(TaskReminder) FROM tblTaetigkeiten WHERE TaskID = %1")
                              .arg(first)).toString(),
                 QStringLiteral("NULL"));
        // Still listed until the next reload, with its name and no date.
        QCOMPARE(cell(0, 0), QStringLiteral("anrufen"));
        QCOMPARE(cell(0, 3), QString());
        QCOMPARE(cell(0, 4), QStringLiteral("Berg"));
        QCOMPARE(cell(1, 4), QStringLiteral("Berg"));

        // A handler queued from inside another one: the editor opens while the address form is
        // still up, and its handler must be waiting before cmdTaskNotes is clicked.
        fx.dialogs().handleForm(QStringLiteral("frmTaskNotes"), [](QWidget& editor) {
            typeInto(findControl<QPlainTextEdit>(&editor, QStringLiteral("txtNotizen")), QStringLiteral("Notiz"));
            click(findControl<QPushButton>(&editor, QStringLiteral("cmdAccept")));
        });
        // Meant for the question that follows the editor's closing, not for the editor; the click
        // on cmdTaskNotes returns after both have been dealt with.
        fx.dialogs().answerMsgBox(Msg::No);
        click(ctl(form, "cmdTaskNotes"));
        QCOMPARE(fx.dialogs().texts().last(), question.arg(1));
        QVERIFY(taskView(form, 1)->isChecked());
        // The note landed on the first task, so the row stayed current although its date had been
        // removed.
        QCOMPARE(fx.value(QStringLiteral("SELECT TaskNote FROM tblTaetigkeiten WHERE TaskID = %1").arg(first)).toString(),
                 QStringLiteral("Notiz"));
        click(ctl(form, "cmdEscape"));
    });
    fx.dialogs().answerMsgBox(Msg::Yes);
    basVelunda::OpenModuleForm(modules::Area::Adressen, 1, main);
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().texts().value(1), question.arg(2));
}

// One row per text field: the control, the page it lies on and its greatest length. The control's
// name also yields the column read at the end: five names are replaced outright, for the others
// the prefix "txt" is dropped, so "txtPostfach" becomes "Postfach". That dropping comes last, or
// the full names would no longer match. A new row must fit this scheme.
void TestAddressForm::typedLengthAndEnter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("limit");
    QTest::newRow("last name") << "txtDefaultFeld" << 1 << 50;
    QTest::newRow("first name") << "Text1" << 1 << 50;
    QTest::newRow("e-mail") << "txtEmailAdresse" << 1 << 50;
    QTest::newRow("anniversary") << "txtJahrestagEreignis" << 1 << 50;
    QTest::newRow("firm") << "txtAnschrift1" << 2 << 100;
    QTest::newRow("street") << "txtAnschrift2" << 2 << 100;
    QTest::newRow("post-office box") << "txtPostfach" << 2 << 50;
    QTest::newRow("homepage") << "txtHomepage" << 2 << 100;
}

// The character after the limit is refused, Backspace still works, and
// Enter moves to the next field without typing anything.
void TestAddressForm::typedLengthAndEnter()
{
    QFETCH(QString, field);
    QFETCH(int, page);
    QFETCH(int, limit);
    AddressFixture fx;
    addresses::RegisterForms();
    setting("ReminderAtStartup", QStringLiteral("False"));
    fx.addAddress(QStringLiteral("Berg"));
    OverviewMain main(fx.dbPath(), QStringLiteral("VELUNDA - Adressen"), QStringLiteral("qryAdressen"));
    main.datPando->Refresh();
    fx.dialogs().handleForm(QStringLiteral("frmAddress"), [&](QWidget& form) {
        // The field has to lie on the visible page before it can take the focus and the keys.
        showPage(form, page);
        auto* box = findControl<QLineEdit>(&form, field);
        // One character too many: with a limit of 50, 51 are typed, 50 must remain, and Backspace
        // then leaves 49.
        typeInto(box, QString(limit + 1, QLatin1Char('x')));
        QCOMPARE(box->text().size(), limit);
        pressKey(box, Qt::Key_Backspace);
        QCOMPARE(box->text().size(), limit - 1);
        // focusWidget() reports a widget of the active window, so without this the focus check
        // below would say nothing about the Enter key.
        QApplication::setActiveWindow(&form);
        box->setFocus();
        pressKey(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        // The unchanged length shows that Enter typed nothing, and the next check that the focus
        // has left the field.
        QCOMPARE(box->text().size(), limit - 1);
        QVERIFY(QApplication::focusWidget() != box);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
    });
    basVelunda::OpenModuleForm(modules::Area::Adressen, 1, main);
    fx.dialogs().verifyDone();
    // Esc stored the shown address.
    QCOMPARE(fx.value(QStringLiteral("SELECT length(%1) FROM tblAdress")
                          .arg(QString(field)
                                   .replace(QStringLiteral("txtDefaultFeld"), QStringLiteral("Nachname"))
                                   .replace(QStringLiteral("txtEmailAdresse"), QStringLiteral("EMailAdresse"))
                                   .replace(QStringLiteral("txtJahrestagEreignis"), QStringLiteral("JahrestagEreignis"))
                                   .replace(QStringLiteral("Text1"), QStringLiteral("Vorname"))
                                   .replace(QStringLiteral("txtHomepage"), QStringLiteral("HomepageURL"))
                                   .replace(QStringLiteral("txt"), QString())))
                 .toInt(),
             limit - 1);
}

// With no address at all, a key typed into a name field is refused and the
// no-entry hint shown; nothing is stored.
void TestAddressForm::emptyBookRefusesNames()
{
    AddressFixture fx;
    addresses::RegisterForms();
    setting("ReminderAtStartup", QStringLiteral("False"));
    OverviewMain main(fx.dbPath(), QStringLiteral("VELUNDA - Adressen"), QStringLiteral("qryAdressen"));
    main.datPando->Refresh();
    // Announced before the form opens, because the error arises while the form binds to the
    // overview's current record, and an empty overview has none.
    fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // the form opens on an empty overview
    int hints = 0;
    fx.dialogs().handleForm(QStringLiteral("frmAddress"), [&](QWidget& form) {
        for (const char* name : {"txtDefaultFeld", "Text1"}) {
            // Queued anew for each field, since the hint is expected once per typed key and has to
            // be closed before typeInto can return.
            fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), [&](QWidget& hint) {
                ++hints;
                click(findControl<QPushButton>(&hint, QStringLiteral("cmdExit")));
            });
            auto* box = findControl<QLineEdit>(&form, QString::fromLatin1(name));
            // A single character, so that one field brings exactly one hint.
            typeInto(box, QStringLiteral("M"));
            QCOMPARE(box->text(), QString());
        }
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
    });
    basVelunda::OpenModuleForm(modules::Area::Adressen, 1, main);
    fx.dialogs().verifyDone();
    // Counted in the handler and checked here, so that a field which stays empty without showing
    // the hint fails too.
    QCOMPARE(hints, 2);
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblAdress")).toInt(), 0);
}

// Two pictures dropped on the form join the shown address's archive; on an
// empty book nothing is asked or stored.
void TestAddressForm::droppedPicturesJoinTheArchive()
{
    AddressFixture fx;
    addresses::RegisterForms();
    setting("ReminderAtStartup", QStringLiteral("False"));
    QStringList files;
    for (const char* name : {"a.png", "b.png"}) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        files << fx.programFolder() + QLatin1Char('/') + QString::fromLatin1(name);
        // The pictures must exist as real image files before the drop, since the drop carries just
        // their paths.
        QVERIFY(image.save(files.last(), "PNG"));
    }
    const qint64 berg = fx.addAddress(QStringLiteral("Berg"));
    OverviewMain main(fx.dbPath(), QStringLiteral("VELUNDA - Adressen"), QStringLiteral("qryAdressen"));
    main.datPando->Refresh();
    fx.dialogs().handleForm(QStringLiteral("frmAddress"), [&](QWidget& form) {
        // The answers are used in this order: Yes to the first box, OK to the second. One Yes
        // covers both files of the drop.
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        dropFiles(findControl<SSTab>(&form, QStringLiteral("SSTab1")), files);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
    });
    basVelunda::OpenModuleForm(modules::Area::Adressen, 1, main);
    fx.dialogs().verifyDone();
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblAdressBilder WHERE AdressID = %1").arg(berg)).toInt(), 2);

    // The book emptied: the drop shows the no-entry hint only.
    fx.db.Execute(QStringLiteral("DELETE FROM tblAdress"));
    // The rows were deleted directly in the database; without the refresh the overview would still
    // offer Berg and the form would not open on an empty book.
    main.datPando->Refresh();
    fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // the form opens on an empty overview
    fx.dialogs().handleForm(QStringLiteral("frmAddress"), [&](QWidget& form) {
        // No message box answer is queued this time: the hint is the one dialog expected from the
        // drop.
        fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), [](QWidget& hint) {
            click(findControl<QPushButton>(&hint, QStringLiteral("cmdExit")));
        });
        dropFiles(findControl<SSTab>(&form, QStringLiteral("SSTab1")), files);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
    });
    basVelunda::OpenModuleForm(modules::Area::Adressen, 1, main);
    fx.dialogs().verifyDone();
    // Counts the whole table: the two pictures stored before went with their address, and the
    // second drop added none.
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblAdressBilder")).toInt(), 0);
}

// "Exportieren" of the export page writes the whole address table, not only
// the shown selection, holding the form while it writes; a cancelled format
// dialog writes nothing.
void TestAddressForm::wholeTableExported()
{
    AddressFixture fx;
    addresses::RegisterForms();
    setting("ReminderAtStartup", QStringLiteral("False"));
    fx.addAddress(QStringLiteral("Berg"));
    // The apostrophe is the delimiter of SQL text, so this name checks that such a value comes
    // through the export intact.
    fx.addAddress(QStringLiteral("O'Neil"));
    OverviewMain main(fx.dbPath(), QStringLiteral("VELUNDA - Adressen"), QStringLiteral("qryAdressen"));
    main.datPando->Refresh();
    const QString out = fx.programFolder() + QStringLiteral("/adressen.txt");
    // Declared outside the handlers because it is filled while the format dialog is open and
    // compared after the form has closed.
    QString formatCaption;
    fx.dialogs().handleForm(QStringLiteral("frmAddress"), [&](QWidget& form) {
        showPage(form, 7);
        // Cancelled: nothing written, no file asked for; the target hint
        // still comes.
        fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& types) {
            click(findControl<QPushButton>(&types, QStringLiteral("cmdCancel")));
        });
        // Needed although the format dialog is cancelled, as the hint about the target appears in
        // that case too.
        fx.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExport")));
        QVERIFY(!QFile::exists(out));
        // As text into a file.
        fx.dialogs().handleForm(QStringLiteral("frmDataType"), [&](QWidget& types) {
            formatCaption = types.windowTitle();
            clickCell(findControl<QListWidget>(&types, QStringLiteral("lstTypes")), 12);
            click(findControl<QPushButton>(&types, QStringLiteral("cmdOK")));
        });
        // The hint is confirmed first, then the file dialog gets its name; the cancelled run above
        // needed no file name because it does not get that far.
        fx.dialogs().answerMsgBox(Msg::OK).chooseFile(out);
        {
            // The form stays through a close while the table is written.
            const ExportWatch watch(&form, basVelunda::ExportProgress::SetFinishingStarts);
            // The watch is set up before the click, so it is in place when the writing starts. Its
            // block ends before cmdEscape, so the form can then close normally.
            click(findControl<QPushButton>(&form, QStringLiteral("cmdExport")));
            CheckExportHeld(watch, &form, true);
        }
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
    });
    basVelunda::OpenModuleForm(modules::Area::Adressen, 1, main);
    fx.dialogs().verifyDone();
    // The title names the table and not the query behind the overview, which shows what is being
    // exported.
    QCOMPARE(formatCaption, QStringLiteral("Velunda Export tblAdress"));
    // Two clicks, two hints: one from the cancelled run and one from the run that wrote the file.
    QCOMPARE(fx.dialogs().texts().count(QStringLiteral("Geben Sie jetzt das Ziel dieses Exportlaufes an.")), 2);
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    QVERIFY2(text.contains(QStringLiteral("Berg")) && text.contains(QStringLiteral("O'Neil")), qPrintable(text));
}

// The size the form opens with holds on every page and after the activation
// a closing dialog brings; every page's content fits it.
void TestAddressForm::sizeHoldsOnEveryPage()
{
    AddressFixture fx;
    addresses::RegisterForms();
    setting("ReminderAtStartup", QStringLiteral("False"));
    // The long name and town are there to strain the layout: short values could hide a page that
    // grows with its content.
    fx.addAddress(QStringLiteral("Versicherungsgesellschaft Musterstadt"), QStringLiteral("Ort"),
                  QStringLiteral("'Garmisch-Partenkirchen-Untergrainau'"));
    OverviewMain main(fx.dbPath(), QStringLiteral("VELUNDA - Adressen"), QStringLiteral("qryAdressen"));
    main.datPando->Refresh();
    fx.dialogs().handleForm(QStringLiteral("frmAddress"), [&](QWidget& shown) {
        auto& form = dynamic_cast<Form&>(shown);
        // Gives one text per deviation found, so an empty list means success; joined by line
        // breaks, the texts become the failure message.
        const QStringList found = pagesizes::PagesAndActivation(&form, form);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        click(ctl(form, "cmdEscape"));
    });
    basVelunda::OpenModuleForm(modules::Area::Adressen, 1, main);
    fx.dialogs().verifyDone();
}
