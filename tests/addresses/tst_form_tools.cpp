/*
 * Drives the address form through real mouse clicks and key strokes and checks the result in its
 * controls, in the database and in the files it writes. Each test builds a fixture, registers the
 * forms, switches the startup reminder off, stores its own data and then hands its steps to
 * onForm. That helper opens the form over an overview window, runs the steps while the form is
 * shown, and closes it again if they left it open. Dialogs are answered from a script held by the
 * fixture, so an answer has to be queued before the click that needs it. Checks placed after
 * onForm see what was stored once the form had closed.
 */
#include "tst_addresses.h"
#include "RequestsOf.h"

#include "AddressFixture.h"
#include "OverviewMain.h"
#include "UiDriver.h"

#include "modules/addresses/AddressesRegistration.h"

#include "launch/FormOpeners.h"

#include "services/kit/ActivationCommand.h"
#include "services/kit/SelectionPage.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/report/ReportControl.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <functional>

namespace {

// The tab is made visible before the click because a hidden tab has a null rectangle in Qt, and
// the click at its centre would miss it. The page changes through the tab bar, as it would for a
// user, and not by setting an index.
void showPage(QWidget& form, int page)
{
    auto* tabs = findControl<SSTab>(&form, QStringLiteral("SSTab1"));
    tabs->setTabVisible(page, true);   // page 0 is hidden from the user
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
}

// Has to run before the form is opened; the tests call it right after registering the forms. The
// value is stored as the text "False", not as a boolean.
void noReminder()
{
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("ReminderAtStartup"), QStringLiteral("False"));
}

// A stand-in for a tool window the form opens by name: it records the
// hand-over values when it is made and closes when shown.
void standInTool(const QString& name, std::function<void(const basVelunda::FormRequest&)> made)
{
    StandInWindow(name, std::move(made));
}

// Lists the surnames in the order the form's recordset holds them, so a comparison checks both the
// selection and the sorting. The walk runs on a clone, which keeps the MoveFirst and MoveNext
// calls off the recordset the form is bound to.
QStringList shownNames(Form& form)
{
    QStringList names;
    db::Recordset rs = module(form).datPando()->Recordset().Clone();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        names << rs.value(QStringLiteral("Nachname")).toString();
    return names;
}

// Opens the address form on the overview as the main window does and runs
// the steps on it; every dialog the steps open must have been scripted.
void onForm(AddressFixture& fx, int page, const std::function<void(Form&)>& steps)
{
    // The overview window is handed to OpenModuleForm by reference and must outlive the form, so
    // it is a local of this helper.
    OverviewMain main(fx.dbPath(), QStringLiteral("VELUNDA - Adressen"), QStringLiteral("qryAdressen"));
    main.datPando->Refresh();
    // The handler is queued before the form is opened because it runs while OpenModuleForm is
    // still at work. The cast to a reference throws std::bad_cast if the window shown under this
    // name is not a Form.
    fx.dialogs().handleForm(QStringLiteral("frmAddress"), [&](QWidget& shown) {
        auto& form = dynamic_cast<Form&>(shown);
        steps(form);
        // Some steps close the form themselves, as the table editor test does, and then there is
        // nothing left to escape from. A failed QCOMPARE inside the steps returns from their
        // lambda only, so control still comes here and the form is closed.
        if (form.isVisible())
            click(ctl(form, "cmdEscape"));
    });
    basVelunda::OpenModuleForm(modules::Area::Adressen, page, main);
    // Comes after the form has closed, when the scripted dialogs should all have been used.
    fx.dialogs().verifyDone();
}

} // namespace

// Header clicks on the address list: the same column twice sorts it
// ascending, then descending; another column sorts ascending; the shown
// selection and its parameter stay applied. An activation forgets the sort.
void TestAddressForm::headerSort()
{
    AddressFixture fx;
    addresses::RegisterForms();
    noReminder();
    // The insertion order differs from both the surname order and the first-name order, so an
    // unsorted list cannot pass by chance.
    fx.addAddress(QStringLiteral("Müller"), QStringLiteral("Vorname"), QStringLiteral("'Zoe'"));
    fx.addAddress(QStringLiteral("Meier"), QStringLiteral("Vorname"), QStringLiteral("'Anna'"));
    fx.addAddress(QStringLiteral("Maas"), QStringLiteral("Vorname"), QStringLiteral("'Karl'"));
    fx.addAddress(QStringLiteral("Berg"), QStringLiteral("Vorname"), QStringLiteral("'Bea'"));
    onForm(fx, 1, [&](Form& form) {
        showPage(form, 0);
        // "M" leaves Müller, Meier and Maas and drops Berg. Because Berg is missing from each
        // expected list below, every comparison also shows that the selection survived the
        // sorting.
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlAlpha")), QStringLiteral("M"));
        clickHeader(findControl<DBGrid>(&form, QStringLiteral("dbgrdUebersicht")), 0);
        QCOMPARE(shownNames(form), (QStringList{"Maas", "Meier", "Müller"}));
        clickHeader(findControl<DBGrid>(&form, QStringLiteral("dbgrdUebersicht")), 0);
        QCOMPARE(shownNames(form), (QStringList{"Müller", "Meier", "Maas"}));
        // After the descending sort the form stands on the first record of the new order, so the
        // surname field shows Müller.
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Müller"));
        clickHeader(findControl<DBGrid>(&form, QStringLiteral("dbgrdUebersicht")), 1);   // first names, ascending
        // Ordered by first name: Anna (Meier), Karl (Maas), Zoe (Müller). A click on another
        // column starts ascending, although the previous sort was descending.
        QCOMPARE(shownNames(form), (QStringList{"Meier", "Maas", "Müller"}));
        form.Activate();
        // Activation returns the list state to its start values: no sort column, and ascending as
        // the direction for the next header click.
        QCOMPARE(listOf(form)->state().sortedBy(), QString());
        QVERIFY(listOf(form)->state().ascending());
    });
}

// Entering the town list fills it anew: a town stored meanwhile appears,
// the shown choice goes, the shown addresses stay those of that town.
void TestAddressForm::townListRefilledOnFocus()
{
    AddressFixture fx;
    addresses::RegisterForms();
    noReminder();
    fx.addAddress(QStringLiteral("Berg"), QStringLiteral("Ort"), QStringLiteral("'Köln'"));
    onForm(fx, 1, [&](Form& form) {
        showPage(form, 0);
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlOrte")), QStringLiteral("Köln"));
        // Stored through the fixture while the form is open, so the form is not told of it. The
        // count of 1 in the next check shows that the town list is still the old one.
        fx.addAddress(QStringLiteral("Zander"), QStringLiteral("Ort"), QStringLiteral("'Aachen'"));
        QCOMPARE(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlOrte"))->count(), 1);
        // Tab out of the neighbouring box moves the focus to the town list the way a user would.
        // This relies on the form's tab order, which the next check confirms before the refill is
        // examined.
        pressKey(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlAlphaCompany")), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlOrte"))));
        QCOMPARE(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlOrte"))->count(), 2);
        // The refill clears the choice in the box but not the selection behind it: the list still
        // shows only Berg, and its first parameter is still Köln.
        QCOMPARE(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlOrte"))->currentIndex(), -1);
        QCOMPARE(shownNames(form), QStringList{QStringLiteral("Berg")});
        QCOMPARE(listOf(form)->state().parameters().value(0).value.toString(), QStringLiteral("Köln"));
    });
}

// "Löschen" under the list deletes exactly the shown addresses after its
// question; No deletes nothing. "Exportieren" writes the shown ones.
void TestAddressForm::shownListDeletedAndExported()
{
    AddressFixture fx;
    addresses::RegisterForms();
    noReminder();
    fx.addAddress(QStringLiteral("Berg"), QStringLiteral("Ort"), QStringLiteral("'Köln'"));
    // The one address outside the Köln selection. It must be missing from the export and must
    // survive the deletion.
    fx.addAddress(QStringLiteral("O'Neil"), QStringLiteral("Ort"), QStringLiteral("'Bonn'"));
    fx.addAddress(QStringLiteral("Zander"), QStringLiteral("Ort"), QStringLiteral("'Köln'"));
    const QString out = fx.programFolder() + QStringLiteral("/koeln.txt");
    // Reads the table itself and not the form's recordset, so it shows what was really deleted and
    // not merely what is no longer displayed.
    auto names = [&] { return fx.value(QStringLiteral("SELECT group_concat(Nachname) FROM tblAdress")).toString(); };
    onForm(fx, 1, [&](Form& form) {
        showPage(form, 0);
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlOrte")), QStringLiteral("Köln"));
        QCOMPARE(listOf(form)->state().parameters().value(0).value.toString(), QStringLiteral("Köln"));

        // All three dialogs of the export are queued before its button is clicked: the choice of
        // type, the file name and the closing message. The export comes before the deletion
        // because it needs the two Köln addresses to still be there.
        fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& types) {
            clickCell(findControl<QListWidget>(&types, QStringLiteral("lstTypes")), 12);
            click(findControl<QPushButton>(&types, QStringLiteral("cmdOK")));
        });
        fx.dialogs().chooseFile(out).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExportRecordset")));

        // Each attempt shows two message boxes, the question and then a notice of the outcome, so
        // two answers are queued for each click.
        fx.dialogs().answerMsgBox(Msg::No).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKillRecordset")));
        QCOMPARE(names(), QStringLiteral("Berg,O'Neil,Zander"));
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKillRecordset")));
        QCOMPARE(names(), QStringLiteral("O'Neil"));
        // The selection on Köln still applies after the deletion, so the list is empty even though
        // O'Neil remains in the table.
        QCOMPARE(module(form).datPando()->Recordset().RecordCount(), 0);
    });
    const QStringList texts = fx.dialogs().texts();
    // The question names the number of shown entries, here 2 for Berg and Zander, and not the 3 in
    // the table. Its line breaks are single carriage returns and must match exactly.
    QVERIFY2(texts.contains(QStringLiteral("ACHTUNG:\r\rDieser Löschvorgang betrifft alle in dieser Übersicht aktuell "
                                           "angezeigten 2 Einträge. \rDer Löschvorgang kann nicht mehr rückgängig "
                                           "gemacht werden.\r\rWollen sie die aktuell in der Übersicht angezeigten "
                                           "Datensätze wirklich löschen ?")),
             qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(QStringLiteral("Es werden keine Einträge gelöscht.")));
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    // Only the presence of the names is checked, not the layout of the file. The text is decoded
    // as UTF-8.
    QVERIFY2(text.contains(QStringLiteral("Berg")) && text.contains(QStringLiteral("Zander")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("O'Neil")));
}

// "Internet Links" opens the link manager on the address book's links;
// the form stays open.
void TestAddressForm::linkManagerOpened()
{
    AddressFixture fx;
    addresses::RegisterForms();
    noReminder();
    qint16 area = -1;
    standInTool(QStringLiteral("frmLinkManager"), [&](const basVelunda::FormRequest& r) { area = LinkAreaOf(r); });
    fx.addAddress(QStringLiteral("Berg"));
    onForm(fx, 1, [&](Form& form) {
        showPage(form, 0);
        fx.dialogs().handleForm(QStringLiteral("frmLinkManager"), [](QWidget& manager) { manager.close(); });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdLinkMananger")));
        QCOMPARE(area, qint16(1));
        QVERIFY(form.isVisible());
    });
}

void TestAddressForm::tableEditorThenClosed_data()
{
    // The option is the number at the end of the radio button's name. The key is the exact text
    // the editor must receive, two names separated by one space.
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("key");
    QTest::newRow("salutations") << 0 << "tblAnrede Anrede";
    QTest::newRow("titles") << 1 << "tblTitel Titel";
}

// The table page opens the editor at the chosen table's key; when the
// editor has closed, the address form closes and keeps what was typed.
void TestAddressForm::tableEditorThenClosed()
{
    QFETCH(int, option);
    QFETCH(QString, key);
    AddressFixture fx;
    addresses::RegisterForms();
    noReminder();
    QString handedOver;
    standInTool(QStringLiteral("frmTabellenEditor"), [&](const basVelunda::FormRequest& r) { handedOver = TableEditorKeyOf(r); });
    fx.addAddress(QStringLiteral("Berg"));
    onForm(fx, 1, [&](Form& form) {
        // Typed on the page the form opened with and never saved explicitly. The last check finds
        // "Jan" in the table, so the value was stored on the way out.
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("Text1")), QStringLiteral("Jan"));
        showPage(form, 4);
        click(findControl<QRadioButton>(&form, QStringLiteral("optTabellenVerwaltung_%1").arg(option)));
        fx.dialogs().handleForm(QStringLiteral("frmTabellenEditor"), [](QWidget& editor) { editor.close(); });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdTabellenEditor")));
        // Checked inside the steps because the button's click handler itself closes the form once
        // the editor is gone. onForm then sees a hidden form and does not click cmdEscape.
        QVERIFY(!form.isVisible());
    });
    // Compared after the form has closed; an empty string here would mean that the editor was
    // never opened with a request.
    QCOMPARE(handedOver, key);
    QCOMPARE(fx.value(QStringLiteral("SELECT Vorname FROM tblAdress")).toString(), QStringLiteral("Jan"));
}

void TestAddressForm::browserButton_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");     // 0: no question
    QTest::addColumn<QString>("opened"); // empty: nothing opened
    QTest::newRow("typed without scheme") << "www.example.org" << 0 << "http://www.example.org";
    QTest::newRow("https") << "https://example.org/x" << 0 << "https://example.org/x";
    // A scheme with nothing after it counts as a missing address, in capitals too. Even the answer
    // Yes opens nothing.
    QTest::newRow("bare scheme asks") << "HTTP://" << int(Msg::Yes) << "";
    QTest::newRow("empty asks, no") << "" << int(Msg::No) << "";
}

// The browser button stores the typed web address and opens it; a missing
// one is asked about first and nothing is opened.
void TestAddressForm::browserButton()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, opened);
    AddressFixture fx;
    addresses::RegisterForms();
    noReminder();
    fx.addAddress(QStringLiteral("Berg"));
    onForm(fx, 2, [&](Form& form) {
        QLineEdit* homepage = findControl<QLineEdit>(&form, QStringLiteral("txtHomepage"));
        // An empty text cannot be typed, so one character is typed and deleted again. The field
        // has then been edited and is empty, unlike a field that was never touched.
        if (typed.isEmpty()) {
            typeInto(homepage, QStringLiteral("x"));
            pressKey(homepage, Qt::Key_Backspace);
        } else {
            typeInto(homepage, typed);
        }
        // An answer is queued only for rows that expect a question. With 0 nothing is scripted, so
        // a question that appeared anyway would have no answer waiting.
        if (answer)
            fx.dialogs().answerMsgBox(answer);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdLaunchInternetBrowser")));
        QCOMPARE(fx.value(QStringLiteral("SELECT coalesce(HomepageURL, '') FROM tblAdress")).toString(), typed);
    });
    // The number of calls is checked first, so first() is never reached on an empty list.
    QCOMPARE(fx.shell().calls.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(fx.shell().calls.first().target, opened);
}

void TestAddressForm::taskViews_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("names");     // name fields shown
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("newTask"); // the new task's address; "-": no new task offered
    // Counts follow from the three tasks stored by the test: all 3 in the first view, Berg's 2 in
    // the second, and in the last only the 1 dated yesterday. The text "NULL" stands for a new
    // task with no address.
    QTest::newRow("all") << 0 << false << 3 << "NULL";
    QTest::newRow("this address") << 1 << true << 2 << "Berg";
    QTest::newRow("due") << 2 << false << 1 << "-";
}

// Each view shows its tasks, its name fields and its buttons; a new task
// belongs to the shown address except in the all-tasks view.
void TestAddressForm::taskViews()
{
    QFETCH(int, view);
    QFETCH(bool, names);
    QFETCH(int, listed);
    QFETCH(QString, newTask);
    AddressFixture fx;
    addresses::RegisterForms();
    noReminder();
    const qint64 berg = fx.addAddress(QStringLiteral("Berg"));
    fx.addTask(berg, QStringLiteral("fällig"), QDate::currentDate().addDays(-1).toString(Qt::ISODate));
    fx.addTask(berg, QStringLiteral("erledigt"), QString());
    // An empty QVariant stores a task that belongs to no address. It is counted in the view of all
    // tasks but not in Berg's.
    fx.addTask(QVariant(), QStringLiteral("ohne"), QString());
    onForm(fx, 3, [&](Form& form) {
        click(taskView(form, view));
        QCOMPARE(ctl<DataControl>(form, "datTasks")->Recordset().RecordCount(), listed);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 findControl<QLineEdit>(&form, QStringLiteral("txtTasksAddressFirstName")),
                 findControl<QLineEdit>(&form, QStringLiteral("txtTasksAddressLastName")),
                 findControl<QLabel>(&form, QStringLiteral("lblTasksAddressFirstName")),
                 findControl<QLabel>(&form, QStringLiteral("lblTasksAddressLastName"))})
            QCOMPARE(w->isVisible(), names);
        // New and delete go together: both are enabled, or both disabled in the view of due tasks.
        for (const char* name : {"cmdNewTask", "cmdDeleteTask"})
            QCOMPARE(findControl<QPushButton>(&form, QString::fromLatin1(name))->isEnabled(),
                     newTask != QLatin1String("-"));
        QVERIFY(findControl<QPushButton>(&form, QStringLiteral("cmdErledigt"))->isEnabled()
                && ctl(form, "cmdTaskNotes")->isEnabled()
                && findControl<QPushButton>(&form, QStringLiteral("cmdKillTasksRecordset"))->isEnabled());
        QVERIFY(!findControl<QPushButton>(&form, QStringLiteral("cmdExportTasksRecordset"))->isEnabled());
        // Leaves the steps only; onForm still closes the form. The view of due tasks offers no new
        // task, so the rest does not apply to it.
        if (newTask == QLatin1String("-"))
            return;
        click(findControl<QPushButton>(&form, QStringLiteral("cmdNewTask")));
        QCOMPARE(ctl<DataControl>(form, "datTasks")->Recordset().RecordCount(), listed + 1);
        // The left join keeps a task without an address, and coalesce turns its missing surname
        // into the text "NULL" that the data row expects. An inner join would return no row for
        // it.
        QCOMPARE(fx.value(QStringLiteral("SELECT coalesce(a.Nachname, 'NULL') FROM tblTaetigkeiten t "
                                         "LEFT JOIN tblAdress a ON a.AdressID = t.AdressID WHERE t.TaskName = 'Neueintrag'"))
                     .toString(),
                 newTask);
    });
}

void TestAddressForm::tasksOfViewDeleted_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("left");   // task names after Yes
    // Four tasks are stored: "fällig" and "später" for Berg, "fremd" for Zander and "ohne" for
    // nobody. Berg's view therefore removes two, and the due view removes "fällig" and "fremd",
    // the two with a past date, whichever address they belong to.
    QTest::newRow("this address") << 1 << 2 << "fremd,ohne";
    QTest::newRow("all") << 0 << 4 << "";
    QTest::newRow("due") << 2 << 2 << "später,ohne";
}

// "Löschen" of the task page deletes every task of the chosen view after
// its question with their number; No deletes nothing.
void TestAddressForm::tasksOfViewDeleted()
{
    QFETCH(int, view);
    QFETCH(int, shown);
    QFETCH(QString, left);
    AddressFixture fx;
    addresses::RegisterForms();
    noReminder();
    const qint64 berg = fx.addAddress(QStringLiteral("Berg"));
    const qint64 other = fx.addAddress(QStringLiteral("Zander"));
    const QString past = QDate::currentDate().addDays(-3).toString(Qt::ISODate);
    const QString later = QDate::currentDate().addDays(30).toString(Qt::ISODate);
    fx.addTask(berg, QStringLiteral("fällig"), past);
    fx.addTask(berg, QStringLiteral("später"), later);
    fx.addTask(other, QStringLiteral("fremd"), past);
    fx.addTask(QVariant(), QStringLiteral("ohne"), QString());
    // The inner query orders by TaskID so that the names come in the order they were stored. With
    // no tasks left group_concat yields NULL, which coalesce turns into the empty text of the
    // "all" row.
    auto names = [&] {
        return fx.value(QStringLiteral("SELECT coalesce(group_concat(TaskName), '') FROM "
                                       "(SELECT TaskName FROM tblTaetigkeiten ORDER BY TaskID)"))
            .toString();
    };
    onForm(fx, 3, [&](Form& form) {
        // The view of one address depends on the record shown, so the test first makes sure that
        // it is Berg and not Zander.
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Berg"));
        click(taskView(form, view));
        QCOMPARE(ctl<DataControl>(form, "datTasks")->Recordset().RecordCount(), shown);
        fx.dialogs().answerMsgBox(Msg::No).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKillTasksRecordset")));
        QCOMPARE(names(), QStringLiteral("fällig,später,fremd,ohne"));
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKillTasksRecordset")));
        QCOMPARE(names(), left);
        QCOMPARE(ctl<DataControl>(form, "datTasks")->Recordset().RecordCount(), 0);
        // The chosen view stays selected after the deletion; the count of 0 before it is that
        // view's own, since other tasks may remain.
        QVERIFY(taskView(form, view)->isChecked());
    });
    // The four message boxes fill entries 1 to 4 of the log: question, refusal notice, question,
    // result. Entry 0 is taken before the first of them, so a further dialog in the steps would
    // shift these positions.
    QVERIFY(fx.dialogs().texts().value(1).contains(
        QStringLiteral("angezeigten %1 Einträge. ").arg(shown)));
    QCOMPARE(fx.dialogs().texts().value(4), QStringLiteral("Es wurden %1 Einträge gelöscht.").arg(shown));
}

// The notes of a task: "Übernehmen" after a change stores them in that task
// and makes the button's caption bold; "&Zurück" stores nothing. With no
// task the no-entry hint answers.
void TestAddressForm::taskNotes()
{
    AddressFixture fx;
    addresses::RegisterForms();
    noReminder();
    const qint64 berg = fx.addAddress(QStringLiteral("Berg"));
    const qint64 empty = fx.addAddress(QStringLiteral("Zander"));
    const qint64 task = fx.addTask(berg, QStringLiteral("anrufen"), QString());
    // Asks for the note by the task's id on each call, so it shows the stored state at that moment
    // and not the editor's text.
    auto note = [&] { return fx.value(QStringLiteral("SELECT TaskNote FROM tblTaetigkeiten WHERE TaskID = %1").arg(task)); };
    onForm(fx, 3, [&](Form& form) {
        QVERIFY(!ctl(form, "cmdTaskNotes")->font().bold());
        fx.dialogs().handleForm(QStringLiteral("frmTaskNotes"), [](QWidget& editor) {
            auto* text = findControl<QPlainTextEdit>(&editor, QStringLiteral("txtNotizen"));
            QVERIFY(text->toPlainText().isEmpty());
            typeInto(text, QStringLiteral("Anruf ab 9"));
            click(findControl<QPushButton>(&editor, QStringLiteral("cmdAccept")));
        });
        click(ctl(form, "cmdTaskNotes"));
        QCOMPARE(note().toString(), QStringLiteral("Anruf ab 9"));
        QVERIFY(ctl(form, "cmdTaskNotes")->font().bold());

        fx.dialogs().handleForm(QStringLiteral("frmTaskNotes"), [](QWidget& editor) {
            auto* text = findControl<QPlainTextEdit>(&editor, QStringLiteral("txtNotizen"));
            // The second opening must load the stored note, which shows that the editor reads it
            // back from the task.
            QCOMPARE(text->toPlainText(), QStringLiteral("Anruf ab 9"));
            typeInto(text, QStringLiteral("verworfen"));
            click(findControl<QPushButton>(&editor, QStringLiteral("cmdCancel")));
        });
        click(ctl(form, "cmdTaskNotes"));
        QCOMPARE(note().toString(), QStringLiteral("Anruf ab 9"));

        click(ctl(form, "sftBtnMoveNext"));   // an address without tasks
        // Moving to Zander, who has no tasks, must also reset the bold caption left from Berg's
        // task.
        QVERIFY(!ctl(form, "cmdTaskNotes")->font().bold());
        fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), [](QWidget& hint) {
            click(findControl<QPushButton>(&hint, QStringLiteral("cmdExit")));
        });
        click(ctl(form, "cmdTaskNotes"));
    });
    // The button must not create a task in order to have somewhere to put a note.
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblTaetigkeiten WHERE AdressID = %1").arg(empty)).toInt(), 0);
}

void TestAddressForm::tasksEditedInGrid_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::newRow("description") << 1 << "wegen Vertrag" << "TaskDescription" << "wegen Vertrag";
    // Dates are typed as day, month, year and read back in ISO form: 24.12.2026 becomes
    // 2026-12-24. The field column holds an SQL expression, and date() drops any time part before
    // the comparison.
    QTest::newRow("date") << 2 << "24.12.2026" << "date(TaskDate)" << "2026-12-24";
    QTest::newRow("follow-up") << 3 << "02.01.2027" << "date(TaskReminder)" << "2027-01-02";
}

// Cells of the task grid are edited in place and stored; the address's name
// column is not editable there.
void TestAddressForm::tasksEditedInGrid()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    AddressFixture fx;
    addresses::RegisterForms();
    noReminder();
    const qint64 berg = fx.addAddress(QStringLiteral("Berg"));
    fx.addTask(berg, QStringLiteral("anrufen"), QString());
    onForm(fx, 3, [&](Form& form) {
        DBGrid* grid = findControl<DBGrid>(&form, QStringLiteral("dbgrdTasks"));
        doubleClickCell(grid, 0, column);
        // Qt creates the in-place editor as a child of the grid's viewport, and only while a cell
        // is being edited. If the double click did not start editing, the check below ends the
        // steps.
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's item delegates commit on Return through a queued call, so pending events must run
        // before the database is read.
        QCoreApplication::processEvents();
        // No WHERE is needed, because the test stores a single task.
        QCOMPARE(fx.value(QStringLiteral("SELECT %1 FROM tblTaetigkeiten").arg(field)).toString(), stored);
        QVERIFY(grid->Columns()[4].Locked());
    });
}

// The toolbar's requests: a new entry makes "Neueintrag" at once, ready to
// be typed over; a print preview runs the first report once. Both are
// cleared.
void TestAddressForm::pendingActions()
{
    AddressFixture fx;
    addresses::RegisterForms();
    noReminder();
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
    // QFile::copy does not create folders, so the target folder must exist first.
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/AdresDet.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/AdresDet.rpt")));
    fx.addAddress(QStringLiteral("Berg"), QStringLiteral("Anschrift2, PLZ_Ort, Ort"),
                  QStringLiteral("'Hauptstraße 5', '30159', 'Hannover'"));

    // The request has to be set before the form opens, since the form takes it on its activation.
    // The form is opened on page 3, yet the request must bring page 1 to the front.
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::NewRecord);
    onForm(fx, 3, [&](Form& form) {
        QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None);
        QCOMPARE(module(form).SSTab1()->Tab(), 1);
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        // The whole placeholder is selected, so the first key typed replaces it. The table
        // afterwards holds Zander and no "Neueintrag".
        QCOMPARE(module(form).txtDefaultFeld()->selectedText(), QStringLiteral("Neueintrag"));
        typeInto(module(form).txtDefaultFeld(), QStringLiteral("Zander"));
    });
    QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(Nachname) FROM tblAdress")).toString(),
             QStringLiteral("Berg,Zander"));

    // MainControl returns a reference to a control that outlives this test's forms, so what is set
    // here also applies to the report started by the form. The old formula is set on purpose: the
    // preview must clear it.
    report::ReportControl& rep = ReportLaunch::MainControl();
    const QString out = fx.programFolder() + QStringLiteral("/vorschau.csv");
    rep.setSelectionFormula(QStringLiteral("alt"));
    rep.setDestination(report::ReportControl::ToFile);
    rep.setPrintFileType(report::ReportControl::CommaSeparated);
    rep.setPrintFileName(out);
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::PrintPreview);
    onForm(fx, 1, [&](Form& form) {
        QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None);
        QVERIFY(rep.ReportFileName().endsWith(QStringLiteral("/rpt/AdresDet.rpt")));
        QCOMPARE(rep.SelectionFormula(), QString());
        // remove() succeeds only if the file exists, so this proves that the report ran and also
        // clears the way for the next check. If the second activation ran the report again, the
        // file would be back when it is looked for at the end.
        QVERIFY(QFile::remove(out));
        form.Activate();   // the request is taken once
    });
    // Puts the destination back to the window, because the control is not local to this test.
    rep.setDestination(report::ReportControl::ToWindow);
    QVERIFY(!QFile::exists(out));
}

// "Bildarchiv ..." says that the archive is not part of this version; with
// no address at all the no-entry hint answers instead.
void TestAddressForm::pictureArchiveButton()
{
    AddressFixture fx;
    addresses::RegisterForms();
    noReminder();
    fx.addAddress(QStringLiteral("Berg"));
    onForm(fx, 5, [&](Form& form) {
        fx.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdBildarchiv")));
    });
    QCOMPARE(fx.dialogs().texts().value(1),
             QStringLiteral("Die Funktion \"Bildarchiv\" ist in dieser Version noch nicht enthalten."));

    // The form of the first part has closed by now, so the deletion takes effect before the second
    // overview is opened and the form starts with no record at all.
    fx.db.Execute(QStringLiteral("DELETE FROM tblAdress"));
    fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // the form opens on an empty overview
    onForm(fx, 5, [&](Form& form) {
        fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), [](QWidget& hint) {
            click(findControl<QPushButton>(&hint, QStringLiteral("cmdExit")));
        });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdBildarchiv")));
    });
}
