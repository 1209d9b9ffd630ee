/*
 * Checks what surrounds the modules: their switches, the module opened at start, the stored paths
 * of outside programs and the opening of forms and dialogs. Most tests store settings, queue
 * handlers or answers on fx.dialogs(), act on the window from StartProgram and then compare
 * settings, windows and recorded dialogs. Queuing comes first because a modal dialog holds up the
 * calling code until it is closed. A second StartProgram on the same fixture plays a restart with
 * the settings kept. Tests that only need an opener use NoMainWindow instead.
 */
#include "ProgramRun.h"
#include "TestCase.h"
#include "TestFixture.h"
#include "app/basStartup.h"
#include "app/frmMain.h"
#include "launch/ExternalApps.h"
#include "launch/FormOpeners.h"
#include "launch/ModuleSwitches.h"
#include "services/settings/RecentModule.h"
#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/records/ModuleForm.h"
#include "launch/frmExternalApps.h"
#include "services/settings/basConstants.h"
#include "platform/instance/Instance.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/ToolBar.h"

#include <QFile>
#include <QToolButton>
#include <QtTest>

namespace {
const QString App = QStringLiteral("VELUNDA");
// Section of the module switches, the start hint and the recent module; the outside program paths
// are kept in the section ExternalApps.
const QString Keys = QStringLiteral("InternalKeys");

void store(const QString& section, const QString& key, const QString& value)
{
    settings::SaveSetting(App, section, key, value);
}

QString stored(const QString& section, const QString& key)
{
    // The default tells a value that was never stored from one stored as empty text.
    return settings::GetSetting(App, section, key, QStringLiteral("<none>"));
}

// What the openers need of a main window when none is running.
class NoMainWindow : public OverviewSource {
public:
    FormLifecycle& MainWindow() override { return window; }
    DataControl* OverviewData() override { return nullptr; }
    StatusBar* stsStatusBar() override { return nullptr; }
    int MediaKind() const override { return 0; }
    void AfterModuleUnload() override {}

    // Held by value, so the reference from MainWindow() is good as long as this object lives.
    Form window;
};

QAction* menuItem(frmMain* main, const char* name)
{
    return findControl<QAction>(main, QLatin1String(name));
}

// Whether a module is offered: its bar entry shows and its menu item is usable.
bool offered(frmMain* main, int module, const char* item)
{
    const bool bar = main->lblZORUIModulCaption(module)->isVisible() && main->imgZORUIModul(module)->isVisible();
    const bool menu = menuItem(main, item)->isVisible() && menuItem(main, item)->isEnabled();
    // A module shown in only one of the two places counts as not offered, so !offered() also holds
    // when just the bar entry or just the menu item is gone. The warning tells these cases apart.
    if (bar != menu)
        qWarning("module %d: bar %d, menu %d", module, bar, menu);
    return bar && menu;
}

// An executable file, in a folder whose name has a blank.
QString makeProgram(const TestFixture& fx, const QString& name, bool executable = true)
{
    const QString folder = fx.programFolder() + QStringLiteral("/Meine Programme");
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n");
    file.close();
    // setPermissions replaces the whole set, so the owner's read and write rights are named again
    // along with the optional execute right.
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        p |= QFile::ExeOwner;
    file.setPermissions(p);
    return file.fileName();
}
} // namespace

class tst_launch : public TestCase {
    Q_OBJECT
private slots:
    void switchTextForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        // Where the text decides the result, before is the opposite of after, so a reader that did
        // nothing would fail. The null text here means that nothing is stored at all.
        QTest::newRow("absent reads -1") << QString() << false << true;
        QTest::newRow("True") << "True" << false << true;
        QTest::newRow("true") << "true" << false << true;
        QTest::newRow("Wahr") << "Wahr" << false << true;
        QTest::newRow("-1") << "-1" << false << true;
        QTest::newRow("1") << "1" << false << true;
        QTest::newRow("False") << "False" << true << false;
        QTest::newRow("Falsch") << "Falsch" << true << false;
        QTest::newRow("0") << "0" << true << false;
        // Text that is neither a number nor a known word for true or false leaves the flag as it
        // was. "ja" therefore starts from true and "nein" from false, and neither is translated.
        QTest::newRow("word leaves on") << "ja" << true << true;
        QTest::newRow("word leaves off") << "nein" << false << false;
        // Unlike the null text of the first row this one is stored, and it leaves the flag alone
        // instead of reading as -1.
        QTest::newRow("empty leaves off") << "" << false << false;
    }
    void switchTextForms()
    {
        QFETCH(QString, text);
        QFETCH(bool, before);
        QFETCH(bool, after);
        TestFixture fx;
        // Every one of the twenty switches reads its own value.
        for (const modules::ModuleDescriptor& d : modules::Catalogue()) {
            // The catalogue also lists areas without a switch; both loops pass over them.
            if (!modules::HasSwitch(d.area))
                continue;
            if (!text.isNull())
                store(Keys, basVelunda::SwitchValueName(d.area), text);
            // Set before the read, as ReadModuleSwitches changes only the flags whose text it
            // understands.
            modules::SwitchFlag(d.area) = before;
        }
        basVelunda::ReadModuleSwitches();
        for (const modules::ModuleDescriptor& d : modules::Catalogue()) {
            if (modules::HasSwitch(d.area))
                QVERIFY2(modules::SwitchFlag(d.area) == after, d.switchKey);
        }
    }

    // Switched off in the manager: gone from bar and menu at once and after a
    // restart; the entries below it close up.
    void managerSwitchesModulesOff()
    {
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        QVERIFY(offered(main, 19, "mnuWines"));
        // Taken while wines still shows: entry 20 has to move up to exactly this height once 19 is
        // gone.
        const int wineTop = main->lblZORUIModulCaption(19)->y();
        // The handler waits for the manager that the menu item opens below. It runs while that
        // click is still being carried out, so the checks after the click see the finished change.
        fx.dialogs().handleForm(QStringLiteral("frmSnapInManager"), [](QWidget& form) {
            auto* wines = findControl<QCheckBox>(&form, QStringLiteral("chkModul_19"));
            QVERIFY(wines->isChecked());
            wines->setChecked(false);
            findControl<QPushButton>(&form, QStringLiteral("cmdOK"))->click();
        });
        chooseMenuItem(main, QStringLiteral("mnuConfiguration"));
        QVERIFY(!offered(main, 19, "mnuWines"));
        QVERIFY(offered(main, 8, "mnuMoney"));
        QCOMPARE(main->lblZORUIModulCaption(20)->y(), wineTop);
        // Off is stored as 0 and on as -1, two of the number forms that switchTextForms reads
        // back.
        QCOMPARE(stored(Keys, QStringLiteral("bModulWinesVisible")), QStringLiteral("0"));
        QCOMPARE(stored(Keys, QStringLiteral("bModulFinanceVisible")), QStringLiteral("-1"));
        FinishProgram(main);

        // The flags outlive the main window within this process. Wines is turned on by hand so
        // that only reading the stored 0 at the next start can turn it off again.
        modules::SwitchFlag(modules::Area::Wines) = true;
        main = StartProgram(fx);
        QVERIFY(main);
        QVERIFY(!modules::SwitchedOn(modules::Area::Wines));
        QVERIFY(!offered(main, 19, "mnuWines"));
        QVERIFY(offered(main, 1, "mnuAddress"));
        // Cancel keeps the stored state.
        fx.dialogs().handleForm(QStringLiteral("frmSnapInManager"), [](QWidget& form) {
            QVERIFY(!findControl<QCheckBox>(&form, QStringLiteral("chkModul_19"))->isChecked());
            findControl<QCheckBox>(&form, QStringLiteral("chkModul_19"))->setChecked(true);
            findControl<QPushButton>(&form, QStringLiteral("cmdCancel"))->click();
        });
        chooseMenuItem(main, QStringLiteral("mnuConfiguration"));
        QVERIFY(!offered(main, 19, "mnuWines"));
        FinishProgram(main);
    }

    // The start hint leads to the manager; its check box keeps the hint away.
    void hintOpensTheManager()
    {
        TestFixture fx;
        // Both handlers are queued before the start because both dialogs run inside StartProgram:
        // the button of the hint opens the manager, whose handler must be waiting by then.
        fx.dialogs().handleForm(QStringLiteral("frmSnapInMgrNote"), [](QWidget& form) {
            auto* noMore = findControl<QCheckBox>(&form, QStringLiteral("chkShowNoMore"));
            QVERIFY(!noMore->isChecked());
            noMore->click();
            findControl<QPushButton>(&form, QStringLiteral("cmdCallManager"))->click();
        });
        fx.dialogs().handleForm(QStringLiteral("frmSnapInManager"), [](QWidget& form) {
            findControl<QCheckBox>(&form, QStringLiteral("chkModul_3"))->setChecked(false);
            findControl<QPushButton>(&form, QStringLiteral("cmdOK"))->click();
        });
        frmMain* main = StartProgram(fx, QString(), true);
        QVERIFY(main);
        QVERIFY(!offered(main, 3, "mnuBildArchiv"));
        QCOMPARE(stored(Keys, QStringLiteral("DoNotShowSnapInHint")), QStringLiteral("1"));
        FinishProgram(main);
    }

    // A stored number of no area, or of a switched-off module, starts on the
    // Today page with the item unticked, not on an empty overview.
    void recentModuleAtStart_data()
    {
        // value is the stored text, null for none; winesOff switches module 19 off beforehand;
        // module is the number expected after the start, where 0 is the Today page.
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("winesOff");
        QTest::addColumn<int>("module");
        QTest::newRow("absent") << QString() << false << 0;
        QTest::newRow("8") << "8" << false << 8;
        QTest::newRow("0") << "0" << false << 0;
        // 20 is the highest number accepted; 21 further down is the first one refused.
        QTest::newRow("options, the last area") << "20" << false << 20;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("word") << "frmVLToday" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        // Too large for a 16-bit number. The start has to fall back to 0 without an error box,
        // which the check for shown dialogs confirms.
        QTest::newRow("beyond 16 bits") << "70000" << false << 0;
        QTest::newRow("negative") << "-1" << false << 0;
        QTest::newRow("one past the areas") << "21" << false << 0;
        QTest::newRow("far beyond the areas") << "999" << false << 0;
        // A number with a fraction is refused, not rounded, whether written with comma or point.
        // "3,0" below is whole and opens module 3.
        QTest::newRow("not whole") << "1,5" << false << 0;
        QTest::newRow("not whole, point") << "2.5" << false << 0;
        QTest::newRow("whole with decimals") << "3,0" << false << 3;
        QTest::newRow("blanks around") << " 4 " << false << 4;
        QTest::newRow("switched off") << "19" << true << 0;
        // Only wines is switched off, so 18 still opens: the fallback depends on the switch of the
        // stored module, not on some other one being off.
        QTest::newRow("another one switched off") << "18" << true << 18;
    }
    void recentModuleAtStart()
    {
        QFETCH(QString, value);
        QFETCH(bool, winesOff);
        QFETCH(int, module);
        TestFixture fx;
        if (!value.isNull())
            store(Keys, QStringLiteral("Open Recent Modul on AppStart"), value);
        if (winesOff)
            store(Keys, QStringLiteral("bModulWinesVisible"), QStringLiteral("0"));
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        QCOMPARE(int(main->iActiveModule), module);
        // The window and the recentmodule settings each keep the number, and the two must agree
        // after a fallback too.
        QCOMPARE(int(recentmodule::number), module);
        // The tick follows the module really opened and not the stored text: "999" is stored, yet
        // the item is unticked.
        QCOMPARE(main->mnuOpenRecentModul->isChecked(), module != 0);
        QCOMPARE(main->fraVLToday->isVisible(), module == 0);
        QVERIFY(main->imgZORUIModulFocus(module)->HasPicture());
        QCOMPARE(main->Caption(), "VELUNDA - " + modules::Caption(modules::Area(module)));
        // Loading a module at start must not leave a busy pointer behind.
        QCOMPARE(MousePointer::Current(), MousePointer::Default);
        QVERIFY(fx.dialogs().shown().isEmpty());
        FinishProgram(main);
    }

    // Ticked, the module shown last comes back at the next start; unticked, it does not.
    void recentModuleFollowsTheMenuItem_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("ticked") << true;
        QTest::newRow("not ticked") << false;
    }
    void recentModuleFollowsTheMenuItem()
    {
        QFETCH(bool, ticked);
        TestFixture fx;
        // Start ticked on the cash book, or unticked on the Today page.
        store(Keys, QStringLiteral("Open Recent Modul on AppStart"), ticked ? QStringLiteral("0") : QStringLiteral("8"));
        frmMain* main = StartProgram(fx);
        chooseMenuItem(main, QStringLiteral("mnuOpenRecentModul"));
        QCOMPARE(main->mnuOpenRecentModul->isChecked(), ticked);
        // Chosen after the toggle, so that wines is the module shown last. The next start then
        // gives 19 if ticked and 0 if not.
        chooseMenuItem(main, QStringLiteral("mnuWines"));
        FinishProgram(main);

        main = StartProgram(fx);
        QCOMPARE(int(main->iActiveModule), ticked ? 19 : 0);
        QCOMPARE(main->mnuOpenRecentModul->isChecked(), ticked);
        FinishProgram(main);
    }

    // The dialog fills its boxes from the settings, stores all seven on
    // accept and on close, and passes the hidden dictionary entry through.
    void outsideProgramPathsRoundTrip()
    {
        TestFixture fx;
        const QString grafik = makeProgram(fx, QStringLiteral("grafik prog"));
        store(QStringLiteral("ExternalApps"), QStringLiteral("PathToWordprocApp"), QStringLiteral("/opt/text/write"));
        // The outer blanks and the argument are there to show that the entry is written back
        // unchanged, without trimming.
        store(QStringLiteral("ExternalApps"), QStringLiteral("PathToDictionaryApp"), QStringLiteral("  vokabeln -x "));
        fx.dialogs().handleForm(QStringLiteral("frmExternalApps"), [&](QWidget& w) {
            // The handler is bound to this form's name, which is what the cast relies on; it gives
            // access to the form's own controls.
            auto& form = static_cast<frmExternalApps&>(w);
            QCOMPARE(form.txtExternalWordProcessorPath->text(), QStringLiteral("/opt/text/write"));
            QVERIFY(!form.cmdAccept->isEnabled());
            QVERIFY(form.Frame1->isHidden());
            findControl<QPushButton>(&form, QStringLiteral("cmdOpenCDLGForBanking"))->click(); // cancelled
            // A cancelled file dialog changes no path, so there is still nothing to accept.
            QVERIFY(!form.cmdAccept->isEnabled());
            findControl<QPushButton>(&form, QStringLiteral("cmdOpenCDLGForGrafik"))->click();
            QCOMPARE(form.txtExternalGrafikAppPath->text(), grafik);
            QVERIFY(form.cmdAccept->isEnabled());
            // Accept stores the paths but leaves the form open, and the button stays disabled
            // until the next change.
            form.cmdAccept->click();
            QVERIFY(!form.cmdAccept->isEnabled());
            QCOMPARE(stored(QStringLiteral("ExternalApps"), QStringLiteral("PathToGraphApp")), grafik);
            typeInto(form.txtExternalScannerAppPath, QStringLiteral("scan --farbe"));
            // Typing into the scanner box must also have brought its page to the front.
            QCOMPARE(form.SSTab1->Tab(), 5);
            // The scanner path was typed after the accept, so only storing on close can bring it
            // into the settings checked below.
            form.close();
        });
        // File dialog answers are used up in order: the cancel goes to the banking button and the
        // file to the graphics button. Swapping these lines or the clicks above would break the
        // test.
        fx.dialogs().cancelFileDialog();
        fx.dialogs().chooseFile(grafik);
        NoMainWindow main;
        basVelunda::OpenExternalApps(main);

        const auto& shown = fx.dialogs().shown();
        // Entry 0 is the form itself; entries 1 and 2 are the file dialogs it opened.
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(1).title, QStringLiteral("Wo befindet sich Ihr Home-Banking-Programm ?"));
        QCOMPARE(shown.at(1).filter, QStringLiteral("Home-Banking-Programme(*.exe)|*.exe|Alle Dateien (*.*)|*.*"));
        QCOMPARE(shown.at(2).filter, QStringLiteral("Grafikprogramme  (*.exe)|*.exe|Alle Dateien (*.*)|*.*"));
        QCOMPARE(shown.at(2).flags, 4096);
        const QList<std::pair<const char*, QString>> expected = {
            {"PathToWordprocApp", "/opt/text/write"}, {"PathToSpreadsheetApp", ""}, {"PathToGraphApp", grafik},
            {"PathToBankingApp", ""}, {"PathToOnlineApp", ""}, {"PathToScannerApp", "scan --farbe"},
            {"PathToDictionaryApp", "  vokabeln -x "}};
        for (const auto& [value, text] : expected)
            QCOMPARE(stored(QStringLiteral("ExternalApps"), QLatin1String(value)), text);
    }

    // The Tab key leaves a page for the neighbouring one and brings it to the front.
    void tabKeyCrossesPages_data()
    {
        // Each row puts the focus on a control of one page, presses Tab or its reverse, and names
        // the page and control that must follow.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("newPage");
        QTest::addColumn<QString>("to");
        QTest::newRow("box to own button") << 0 << "txtExternalWordProcessorPath" << false << 0
                                           << "cmdOpenCDLGForTextProcessor";
        QTest::newRow("button to next page") << 0 << "cmdOpenCDLGForTextProcessor" << false << 1
                                             << "txtExternalSpreadSheetPath";
        QTest::newRow("back to previous page") << 3 << "txtExternalBankingAppPath" << true << 2
                                               << "cmdOpenCDLGForGrafik";
    }
    void tabKeyCrossesPages()
    {
        QFETCH(int, page);
        QFETCH(QString, from);
        QFETCH(bool, back);
        QFETCH(int, newPage);
        QFETCH(QString, to);
        TestFixture fx;
        fx.dialogs().handleForm(QStringLiteral("frmExternalApps"), [&](QWidget& w) {
            auto& form = static_cast<frmExternalApps&>(w);
            // Keyboard focus is only reported for the active window, so the test waits for
            // activation before it moves the focus.
            QApplication::setActiveWindow(&form);
            QVERIFY(QTest::qWaitForWindowActive(&form));
            // The page has to be in front first, because a control on a hidden page cannot take
            // the focus.
            form.SSTab1->setTab(page);
            auto* start = findControl<QWidget>(&form, from);
            start->setFocus(Qt::TabFocusReason);
            // Qt reports Shift+Tab as a key of its own, Key_Backtab.
            QTest::keyClick(start, back ? Qt::Key_Backtab : Qt::Key_Tab);
            QCOMPARE(form.SSTab1->Tab(), newPage);
            QCOMPARE(QApplication::focusWidget(), findControl<QWidget>(&form, to));
            form.close();
        });
        NoMainWindow main;
        basVelunda::OpenExternalApps(main);
    }

    void toolbarStartsStoredProgram_data()
    {
        QTest::addColumn<QString>("line");        // %1: the program with blanks in its path
        QTest::addColumn<QStringList>("started"); // program, then arguments; empty: none
        QTest::addColumn<bool>("refused");
        // With nothing stored the click does nothing and shows no message, whereas a stored line
        // of blanks further down is refused with one.
        QTest::newRow("nothing stored") << QString() << QStringList() << false;
        // The outer blanks are dropped, but those within the path must not split it into program
        // and arguments.
        QTest::newRow("path with blanks") << "  %1  " << QStringList{"%1"} << false;
        // The hardest form: the path itself has blanks and no quotes, so the program must be
        // recognised as an existing file before the rest is split. The quoted argument then loses
        // its quotes and stays in one piece.
        QTest::newRow("unquoted, arguments") << "%1 --neu \"mein bild.png\"" << QStringList{"%1", "--neu", "mein bild.png"}
                                             << false;
        QTest::newRow("quoted, arguments") << "\"%1\" -x" << QStringList{"%1", "-x"} << false;
        // A bare name without a folder is accepted if the search path has it.
        QTest::newRow("on the search path") << "sh -c true" << QStringList{"sh", "-c", "true"} << false;
        QTest::newRow("blanks only") << "   " << QStringList() << true;
        QTest::newRow("missing file") << "/gibt/es/nicht.exe" << QStringList() << true;
        // The file exists, but makeProgram gave it no execute right.
        QTest::newRow("not executable") << "%2" << QStringList() << true;
    }
    void toolbarStartsStoredProgram()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, started);
        QFETCH(bool, refused);
        TestFixture fx;
        const QString program = makeProgram(fx, QStringLiteral("grafik prog"));
        const QString document = makeProgram(fx, QStringLiteral("notiz.txt"), false);
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        if (!line.isNull())
            store(QStringLiteral("ExternalApps"), QStringLiteral("PathToGraphApp"),
                  line.replace(QLatin1String("%1"), program).replace(QLatin1String("%2"), document));
        if (refused)
            fx.dialogs().answerMsgBox(Msg::OK);
        main->CoolBar->Buttons(QStringLiteral("sftBtnDrawingApp"))->click();
        QStringList seen;
        // Target and arguments of each recorded call go into one flat list, so a second, unwanted
        // start would show up as extra entries.
        for (const ShellCall& call : fx.shell().calls)
            seen << call.target << call.arguments;
        // The folder is known only at run time, so the placeholder in the expected list is filled
        // in here, as it was in the stored line.
        started.replaceInStrings(QStringLiteral("%1"), program);
        QCOMPARE(seen, started);
        if (refused) {
            QCOMPARE(fx.dialogs().shown().size(), 1);
            QVERIFY(fx.dialogs().shown().at(0).text.startsWith(QStringLiteral("Das Programm kann nicht gestartet werden:")));
            QCOMPARE(fx.dialogs().shown().at(0).icon, int(Msg::Exclamation));
            QCOMPARE(fx.dialogs().shown().at(0).title, main->Caption());
        }
        FinishProgram(main);
    }

    // A registered form opens modally with the hourglass first; the pointer
    // is the default afterwards, also when its factory fails or the window is
    // not part of this version.
    void openerPointer()
    {
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        // Keeps -1 if the handler never runs, so the comparison below also proves that the form
        // was opened.
        int pointer = -1;
        // The object name has to be set: it is all that tells this plain Form from any other when
        // the handler is looked up by name.
        basVelunda::RegisterForm(QStringLiteral("frmKasse"), [](OverviewSource&) {
            auto* form = new Form();
            form->setObjectName(QStringLiteral("frmKasse"));
            return form;
        });
        fx.dialogs().handleForm(QStringLiteral("frmKasse"), [&](QWidget& form) {
            pointer = MousePointer::Current();
            form.close();
        });
        basVelunda::OpenKasse(main->overview());
        QCOMPARE(pointer, MousePointer::Hourglass);
        QCOMPARE(MousePointer::Current(), MousePointer::Default);

        // The return type is spelled out because a lambda that only throws would otherwise be
        // taken to return void.
        basVelunda::RegisterForm(QStringLiteral("frmUserData"),
                                 [](OverviewSource&) -> QWidget* { throw AppError(7, "Nicht genügend Speicher"); });
        // The expected error is named by number and by the function that skips it, so renaming
        // openModal means changing this text too.
        fx.expectSkippedError(7, QStringLiteral("basVelunda::{anonymous}::openModal"));
        fx.dialogs().answerMsgBox(Msg::OK);
        basVelunda::OpenUserData(main->overview());
        // The doubled backslash stands for a backslash and the letter r, as the log writes line
        // breaks in visible form.
        QCOMPARE(fx.dialogs().log().last(),
                 "MsgBox [Critical, OKOnly, Default1] \"VELUNDA - Today\": Die folgende Situation ist aufgetreten: 7\\r"
                 " - Nicht genügend Speicher\\r\\rDie Funktion wurde abgebrochen");
        QCOMPARE(MousePointer::Current(), MousePointer::Default);

        // Registered as missing from this version, and not registered at all.
        basVelunda::RegisterNotIncluded(QStringLiteral("frmProbe"), basVelunda::ToolNotIncludedText("Probe"));
        fx.dialogs().answerMsgBox(Msg::OK).answerMsgBox(Msg::OK);
        basVelunda::OpenForm(QStringLiteral("frmProbe"), main->overview(), true);
        // Has to come before the call that logs the warning. It also makes the warning compulsory:
        // Qt Test fails the test if the message never arrives.
        QTest::ignoreMessage(QtWarningMsg, "No window is registered as frmUnbekannt");
        basVelunda::OpenForm(QStringLiteral("frmUnbekannt"), main->overview(), true);
        // Skips the two entries made above, the frmKasse form and the error box.
        QCOMPARE(fx.dialogs().log().mid(2),
                 (QStringList{"MsgBox [Information, OKOnly, Default1] \"VELUNDA - Today\": Die Funktion \"Probe\" "
                              "ist in dieser Version noch nicht enthalten.",
                              "MsgBox [Information, OKOnly, Default1] \"VELUNDA - Today\": Die Funktion "
                              "\"frmUnbekannt\" ist in dieser Version noch nicht enthalten."}));
        QCOMPARE(MousePointer::Current(), MousePointer::Default);
        FinishProgram(main);
    }

    // A dialog one module offers the others by name: shown modally over the
    // opener; a name nobody registered says so and shows nothing.
    void registeredDialogByName()
    {
        TestFixture fx;
        basVelunda::RegisterDialog(QStringLiteral("frmProbeDialog"), [] {
            auto* dialog = new Form;
            dialog->setObjectName(QStringLiteral("frmProbeDialog"));
            return dialog;
        });
        bool shown = false;
        fx.dialogs().handleForm(QStringLiteral("frmProbeDialog"), [&](QWidget& dialog) {
            shown = true;
            dialog.close();
        });
        // The result says whether a dialog was found and shown; a caller can tell a missing one by
        // false.
        QVERIFY(basVelunda::ShowRegisteredDialog(QStringLiteral("frmProbeDialog"), nullptr));
        QVERIFY(shown);
        // Closes the first half: its handler must be used up before the message box of the second
        // half is queued.
        fx.dialogs().verifyDone();

        fx.dialogs().answerMsgBox(Msg::OK);
        QTest::ignoreMessage(QtWarningMsg, "No dialog is registered as frmUnbekannt");
        QVERIFY(!basVelunda::ShowRegisteredDialog(QStringLiteral("frmUnbekannt"), nullptr));
        QCOMPARE(fx.dialogs().shown().last().text,
                 QStringLiteral("Die Funktion \"frmUnbekannt\" ist in dieser Version noch nicht enthalten."));
        fx.dialogs().verifyDone();
    }
};

// QTEST_MAIN supplies main() with an application object. As the test class is declared in this
// source file and not in a header, its moc file is included right after.
QTEST_MAIN(tst_launch)
#include "tst_launch.moc"
