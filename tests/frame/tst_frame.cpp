#include "ProgramDatabase.h"
#include "ProgramRun.h"
#include "RefusingDatabase.h"
#include "TestCase.h"
#include "TestFixture.h"
#include "TextFit.h"

#include "app/FrameSetup.h"
#include "app/basStartup.h"
#include "app/frmMain.h"
#include "frame/FrameHooks.h"
#include "frame/ListBar.h"
#include "frame/ListBarTable.h"
#include "frame/StartPictures.h"
#include "frame/frmCompany.h"
#include "frame/frmMDIMain.h"
#include "frame/frmStartScreens.h"
#include "launch/ModuleSwitches.h"
#include "services/settings/RecentModule.h"
#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/records/ModuleForm.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/settings/basConstants.h"
#include "tools/frmLinkManager.h"

#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString App = QStringLiteral("VELUNDA");

// Reads back what a menu click has stored. Values come as text, so a tick is compared with "True"
// and a module number with "13".
QString stored(const char* section, const char* key)
{
    return settings::GetSetting(App, QString::fromLatin1(section), QString::fromUtf8(key));
}

// A module form as the frame's commands see one: a data control on a
// probe table, tab pages and a title box.
struct FakeForm {
    QWidget form;
    // The three pointers are owned through Qt's parent chain: data and tabs by the form, the title
    // box by its tab page. They are valid as long as the FakeForm lives.
    DataControl* data;
    SSTab* tabs;
    QLineEdit* title;

    FakeForm(const QString& name, const QString& dbPath, int rows)
    {
        // The name picks the module: in commandTable the same fake gives other results as
        // frmLiteratur, frmDriveBook or frmUserData.
        form.setObjectName(name);
        db::Database dbase = db::OpenDatabase(dbPath);
        // The columns after Titel are there for the drive book case, which fills KfzZeichen
        // instead of the title in a new record.
        dbase.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS tblProbe (ProbeID INTEGER PRIMARY KEY "
                                     "AUTOINCREMENT, Titel TEXT, KfzZeichen TEXT, Abreise TEXT, Ankunft TEXT, "
                                     "AbreiseZeit TEXT, AnkunftZeit TEXT);"));
        // Titles follow the record order: three rows are a, b and c, so a test can tell from the
        // title where a move has ended.
        for (int i = 0; i < rows; ++i)
            dbase.Execute(QStringLiteral("INSERT INTO tblProbe (Titel) VALUES ('%1');").arg(QChar(u'a' + i)));
        data = new DataControl(&form);
        data->setObjectName(QStringLiteral("datPando"));
        data->setDatabaseName(dbPath);
        // The fixed order makes Last the row with the highest ProbeID, which the expected titles
        // rely on.
        data->setRecordSource(QStringLiteral("SELECT * FROM tblProbe ORDER BY ProbeID;"));
        tabs = new SSTab(&form);
        tabs->setObjectName(QStringLiteral("SSTab1"));
        // Four pages, 0 to 3, so that a test can start on page 3 and see whether a command changes
        // the page.
        for (int i = 0; i < 4; ++i)
            tabs->addTab(new QWidget(), QString::number(i));
        title = new QLineEdit(tabs->widget(1));
        title->setObjectName(QStringLiteral("txtDefaultFeld"));
        data->bind(title, QStringLiteral("Titel"));
        // Comes last, when the database, the record source and the bound title box are all set.
        data->Refresh();
    }
    QString current() const { return data->Recordset().Fields(QStringLiteral("Titel")).Value().toString(); }
    int count() const { return data->Recordset().RecordCount(); }
};

void runCommand(FakeForm& fake, const QString& word)
{
    // Takes the same command table as the frame's own buttons. The last value is the title that
    // commandTable expects on each message box.
    RecordCommands::Run(frmMDIMain::Commands(), word, {&fake.form, nullptr, QStringLiteral("VELUNDA")});
}

} // namespace

// One test object for the whole frame. The two list bar table tests are written out in the class;
// the others are defined further down, next to the helpers they need.
class TestFrame : public TestCase {
    Q_OBJECT
private slots:
    void listBarTable_data()
    {
        // A page of -2 marks a key that must not be found. A page of -1 with an empty form marks
        // an item that starts a tool, and tool 0 one that opens a module form.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("tool");
        // The misspelt key is the one the table has; correcting it on one side only would make the
        // lookup fail.
        QTest::newRow("contacts typo kept") << "CONTACTSContatcs" << "frmAddress" << 1 << 0;
        QTest::newRow("bare Export") << "Export" << "frmAddress" << 7 << 0;
        QTest::newRow("literature search") << "LITSearch" << "frmLiteratur" << 1 << 0;
        QTest::newRow("literature reports") << "LITReports" << "frmLiteratur" << 7 << 0;
        QTest::newRow("keywords") << "LITKeywords" << "frmLiteratur" << 3 << 0;
        QTest::newRow("wines reports") << "WINESReports" << "frmWines" << 7 << 0;
        QTest::newRow("cash book") << "FINWhenPayWhat" << "frmKasse" << 2 << 0;
        QTest::newRow("personal data") << "USERLogin" << "frmUserData" << 0 << 0;
        QTest::newRow("table editor") << "OPTTables" << "" << -1 << int(frame::Tool::TableEditor);
        QTest::newRow("links") << "OPTLinks" << "" << -1 << int(frame::Tool::LinkManager);
        // The same letters as OPTLinks in lower case: keys are looked up with regard to case, so
        // this finds nothing.
        QTest::newRow("other case") << "optlinks" << "none" << -2 << 0;
    }
    void listBarTable()
    {
        QFETCH(QString, key);
        QFETCH(QString, form);
        QFETCH(int, page);
        QFETCH(int, tool);
        const std::optional<frame::ListItem> item = frame::FindListItem(key);
        // Found and expected to be found must agree; the unknown key then has no item to look at
        // and the test ends.
        QCOMPARE(item.has_value(), page != -2);
        if (!item)
            return;
        QCOMPARE(item->page, page);
        QCOMPARE(int(item->tool), tool);
        // Only the keyword item presses a button of its page.
        QCOMPARE(item->thenPress, key == QLatin1String("LITKeywords") ? QStringLiteral("cmdEditKeywords") : QString());
        // A tool item belongs to no form, so the form is compared only where no tool is given.
        if (tool == 0)
            QCOMPARE(frame::FormOfArea(item->area), form);
    }

    void listBarGroups()
    {
        // Number of items per group, in the order of the groups: 8 in the first, 3 in the twelfth.
        // A new item needs its group's number raised here.
        const int sizes[] = {8, 6, 6, 7, 6, 7, 7, 6, 7, 8, 7, 3, 7, 6, 7, 6, 7, 6, 7, 8};
        const QList<frame::ListGroup>& groups = frame::ListBarGroups();
        QCOMPARE(groups.size(), 20);
        QCOMPARE(groups[2].caption, QStringLiteral("Briefmarken"));
        QCOMPARE(groups[3].key, QStringLiteral("Picture"));
        QCOMPARE(groups[16].caption, QStringLiteral("Sonstiges"));
        // A set drops duplicates and takes in only items whose group exists. Its size equals the
        // number of items only if each key is unique and no item names an unknown group.
        QSet<QString> keys;
        for (int g = 0; g < groups.size(); ++g) {
            int n = 0;
            for (const frame::ListItem& item : frame::ListBarItems())
                if (item.groupKey == groups[g].key) {
                    ++n;
                    keys.insert(item.key);
                }
            QCOMPARE(n, sizes[g]);
        }
        QCOMPARE(keys.size(), frame::ListBarItems().size());
        frame::ListBar bar;
        QCOMPARE(bar.GroupCount(), 20);
        QCOMPARE(bar.itemText(4), QStringLiteral("CD, Audio, Video"));
        QCOMPARE(bar.GroupList(QStringLiteral("Wines"))->item(2)->text(), QStringLiteral("Welcher Wein ?"));
        // A group removed before the open one leaves that one open.
        QVERIFY(bar.SetOpenGroup(QStringLiteral("Literat")));
        bar.RemoveGroup(0);
        QCOMPARE(bar.OpenGroupKey(), QStringLiteral("Literat"));
        // The bar itself is never shown here, so isVisible would be false for all its children;
        // isVisibleTo asks only about the levels below the bar.
        QVERIFY(bar.GroupList(QStringLiteral("Literat"))->isVisibleTo(&bar));
    }

    void listBarOpensEveryModuleForm();
    void linkButtonsOpenTheLinksOfTheirArea();
    void keywordItemOpensTheKeywordDialog();
    void managerLoadsTheFrameHidden();
    void helpSearchSaysTheHelpFails();
    void logoOpensThePublisherInformation();
    void commandTable_data();
    void commandTable();
    void commandsNeedAFormAndItsData();
    void commandsRefusedByALockedDatabase_data();
    void commandsRefusedByALockedDatabase();
    void menusAndStoredChoices();
    void closeRequestEndsOnTheNextTick();
    void splashHandsOverToTheMainWindow();
    void entryScreen();
    void entryCardOpensItsModule();
    void switchedOffModuleLosesItsGroup();
    void barsKeepTheirSizes();
};

namespace {

// The frame window shown over the started program's main window. The main
// window shows the Today page: a module form opened from the frame finds no
// overview record to bind to.
frmMDIMain* showFrameOverTheTodayPage()
{
    // The error is allowed before the window exists, since it can come up with each form opened
    // later. The frame is the shared instance, so callers hide it, hand it to deleteLater and only
    // then finish the program.
    TestFixture::allowSkippedError(91, QStringLiteral("basVelunda::BindToOverviewRecord"));
    frmMDIMain* frame = frmMDIMainForm.get();
    frame->show();
    return frame;
}

} // namespace

void TestFrame::listBarOpensEveryModuleForm()
{
    TestFixture fx;
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    frmMDIMain* frame = showFrameOverTheTodayPage();
    // Each item must end in one of two ways: its form opens and is closed by a handler, or a
    // message box refuses it because the form is not included.
    int opened = 0, refused = 0;
    for (const frame::ListItem& item : frame::ListBarItems()) {
        if (item.tool != frame::Tool::None)
            continue;
        const QString formName = frame::FormOfArea(item.area);
        if (basVelunda::IsFormIncluded(formName)) {
            // The item is copied into the handler, which runs later, inside the click; the
            // counters are taken by reference so that the totals come back.
            fx.dialogs().handleForm(formName, [&, item](QWidget& form) {
                auto* moduleForm = dynamic_cast<ModuleForm*>(&form);
                QVERIFY(moduleForm);
                // Page 0 is left unchecked, as are forms that have no tabs and so return a null
                // pointer.
                if (item.page > 0 && moduleForm->SSTab1())
                    QCOMPARE(moduleForm->SSTab1()->Tab(), item.page);
                // The keyword item's dialog came first: without titles, the hint.
                if (item.key == QLatin1String("LITKeywords"))
                    QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("frmNoEntryYet"));
                form.close();
                ++opened;
            });
            // Handlers are matched by form name, not by the order they were queued in: this hint
            // comes up before the handler of the literature form runs, although it is queued after
            // it.
            if (item.key == QLatin1String("LITKeywords"))
                fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), [](QWidget& hint) { hint.close(); });
        } else {
            fx.dialogs().answerMsgBox(Msg::OK);
            ++refused;
        }
        // Opens the group directly, without a click on its button, because only the item click is
        // of interest here.
        frame->SetSSListBarGroup(item.groupKey);
        QListWidget* list = frame->SSListBar1->GroupList(item.groupKey);
        int row = 0;
        // The key is in the item's user data; the visible text is a caption and no use for the
        // search.
        while (row < list->count() && list->item(row)->data(Qt::UserRole).toString() != item.key)
            ++row;
        clickCell(list, row);
        // The click returns only after the form has been closed, and by then the status text must
        // be back to its idle wording.
        QCOMPARE(frame->stsStatusBar->Panels(1).Text(), QStringLiteral("Bereit."));
    }
    // Nothing left in the queue means that each expected form and each refusal really came up.
    QCOMPARE(fx.dialogs().pending(), 0);
    // The groups hold 132 items in all, a few of them tools. The lower bound catches a loop that
    // skips most of them and would pass without having tested anything.
    QVERIFY(opened + refused > 100);
    frame->hide();
    frame->deleteLater();
    FinishProgram(main);
}

namespace {

// Clicks the list-bar item of that key, its group opened first.
void clickListItem(frmMDIMain* frame, const QString& key)
{
    // An unknown key fails the check and returns, so the searches below start from an item that
    // exists.
    const std::optional<frame::ListItem> item = frame::FindListItem(key);
    QVERIFY(item);
    int group = 0;
    // The index is searched by key instead of taken from the table, because groups removed from
    // the bar shift the later ones.
    while (group < frame->SSListBar1->GroupCount() && frame->SSListBar1->GroupKey(group) != item->groupKey)
        ++group;
    // A real click on the group button, unlike the direct call in listBarOpensEveryModuleForm, so
    // the way a user takes is covered as well.
    click(frame->SSListBar1->groupButton(group));
    QListWidget* list = frame->SSListBar1->GroupList(item->groupKey);
    int row = 0;
    while (row < list->count() && list->item(row)->data(Qt::UserRole).toString() != key)
        ++row;
    clickCell(list, row);
}

} // namespace

// Every link button of the module forms opens the link manager on the links
// of its own area.
void TestFrame::linkButtonsOpenTheLinksOfTheirArea()
{
    TestFixture fx;
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    frmMDIMain* frame = showFrameOverTheTodayPage();
    QMap<QString, int> opened;   // "form button": the area the manager opened on
    // Several items lead to the same form; the first usable one is enough, and the set keeps the
    // form from being opened again.
    QSet<QString> forms;
    for (const frame::ListItem& item : frame::ListBarItems()) {
        const QString formName = frame::FormOfArea(item.area);
        // The keyword item would bring its own dialog over the form. The literature form is still
        // covered, through another of its items.
        if (item.tool != frame::Tool::None || forms.contains(formName) || !basVelunda::IsFormIncluded(formName)
            || item.key == QLatin1String("LITKeywords"))
            continue;
        forms << formName;
        fx.dialogs().handleForm(formName, [&](QWidget& form) {
            SSTab* tabs = dynamic_cast<ModuleForm&>(form).SSTab1();
            // Buttons are found by the word Link in their object name, so a new link button is
            // picked up here and then has to be added to the expected map.
            for (QPushButton* button : form.findChildren<QPushButton*>()) {
                if (!button->objectName().contains(QLatin1String("Link")))
                    continue;
                // A button on a hidden or covered page cannot be clicked, so the page that
                // contains it is made visible and brought to the front first.
                for (int page = 0; page < tabs->count(); ++page) {
                    if (tabs->widget(page)->isAncestorOf(button)) {
                        tabs->setTabVisible(page, true);
                        tabs->setTab(page);
                    }
                }
                // Queued before the click, since the manager is modal: its handler notes the area
                // and closes it, and only then does the click return.
                fx.dialogs().handleForm(QStringLiteral("frmLinkManager"), [&](QWidget& manager) {
                    opened.insert(formName + QLatin1Char(' ') + button->objectName(), static_cast<frmLinkManager&>(manager).ShownArea());
                    manager.close();
                });
                click(button);
            }
            form.close();
        });
        clickListItem(frame, item.key);
    }
    // Areas 1 to 18 belong to one form each, 19 is shared by four forms, and 20 is reached from
    // frmVorrat alone.
    const QMap<QString, int> expected = {
        {"frmAddress cmdLinkMananger", 1},        {"frmWines cmdLinkMananger", 2},
        {"frmInsurance cmdLinkMananger", 3},      {"frmInventar cmdLinkMananger", 4},
        {"frmKasse cmdLinkMananger", 5},          {"frmTravelCost cmdLinkMananger", 6},
        {"frmDriveBook cmdLinkMananger", 7},      {"frmRecipe cmdLinkMananger", 8},
        {"frmCDVideo cmdLinkMananger", 9},        {"frmReise cmdLinkMananger", 10},
        {"frmBildArchiv cmdLinkMananger", 11},    {"frmLiteratur cmdLinkMananger", 12},
        {"frmMuenzen cmdLinkMananger", 13},       {"frmBriefmarken cmdLinkMananger", 14},
        {"frmDepot cmdLinkMananger", 15},         {"frmVorrat cmdLinkMananger", 16},
        {"frmAuktionen cmdLinkMananger", 17},     {"frmSammlung cmdLinkMananger", 18},
        {"frmVorrat cmdRatgeberLinks", 20},
        // "Wirtschaft": the economy links, shared by several areas.
        {"frmDepot cmdLinkManagerWirtschaft", 19}, {"frmAuktionen cmdLinkManagerWirtschaft", 19},
        {"frmVorrat cmdLinkManagerWirtschaft", 19}, {"frmWines cmdLinkManagerWirtschaft", 19},
    };
    // Comparing whole maps reports a wrong area as well as a missing button and one too many.
    QCOMPARE(opened, expected);
    QCOMPARE(fx.dialogs().pending(), 0);
    frame->hide();
    frame->deleteLater();
    FinishProgram(main);
}

void TestFrame::keywordItemOpensTheKeywordDialog()
{
    TestFixture fx;
    QVERIFY(CopyProgramDatabase(fx.dbPath()));
    {
        // The inner block ends the connection before the program starts on the same file.
        db::Database dbase = db::OpenDatabase(fx.dbPath());
        // With at least one title the item opens the keyword dialog; with none it would show the
        // hint frmNoEntryYet, as in listBarOpensEveryModuleForm.
        dbase.Execute(QStringLiteral("INSERT INTO tblLiteratur (Titel) VALUES ('Der Titel');"));
    }
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    // The overview shows the literature, so the form opens on its titles.
    click(main->lblZORUIModulCaption(int(modules::Area::Literatur)));
    // Taken directly, without the allowance for a missing overview record: the overview shows the
    // literature and has a record to bind to.
    frmMDIMain* frame = frmMDIMainForm.get();
    frame->show();
    // The literature form opens on its title page, and its keyword dialog
    // over it; the form is still open when the dialog has closed.
    int literaturePage = -1;
    bool formOpenBehindDialog = false;
    // Runs after the keyword dialog has closed. The recorded order still has the form first,
    // because the form was opened first.
    fx.dialogs().handleForm(QStringLiteral("frmLiteratur"), [&](QWidget& form) {
        QCOMPARE(fx.dialogs().texts(), (QStringList{QStringLiteral("frmLiteratur"), QStringLiteral("frmLitKeywords")}));
        form.close();
    });
    // Looks from inside the dialog for the form behind it, among the top-level windows. Page and
    // visibility are kept in variables, because the form will be closed when the checks run.
    fx.dialogs().handleForm(QStringLiteral("frmLitKeywords"), [&](QWidget& dialog) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmLiteratur") && w->isVisible()) {
                formOpenBehindDialog = true;
                if (auto* moduleForm = dynamic_cast<ModuleForm*>(w))
                    literaturePage = moduleForm->SSTab1()->Tab();
            }
        dialog.close();
    });
    clickListItem(frame, QStringLiteral("LITKeywords"));
    QVERIFY(formOpenBehindDialog);
    // Page 3 is the keyword page that the list bar table gives for this item.
    QCOMPARE(literaturePage, 3);
    // The next literature item opens the form without the dialog.
    fx.dialogs().handleForm(QStringLiteral("frmLiteratur"), [&](QWidget& form) {
        QCOMPARE(dynamic_cast<ModuleForm*>(&form)->SSTab1()->Tab(), 7);
        form.close();
    });
    clickListItem(frame, QStringLiteral("LITReports"));
    // Form, dialog and form again: the second item added one entry, so the button press did not
    // stick to the literature form.
    QCOMPARE(fx.dialogs().texts().size(), 3);
    frame->hide();
    frame->deleteLater();
    FinishProgram(main);
}

void TestFrame::managerLoadsTheFrameHidden()
{
    TestFixture fx;
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    // Deleting a null pointer does nothing, so this works whether or not an earlier test has left
    // a frame window.
    delete frmMDIMainForm.loaded();   // none left over
    // Opens the module manager from the menu, sets the given boxes and confirms. Boxes not named
    // keep the state they were stored with, so later calls build on earlier ones.
    auto manager = [&](std::initializer_list<std::pair<int, bool>> boxes) {
        // Copying an initializer_list does not copy its elements. They last until the call of
        // manager ends, which is enough because the dialog is handled within the menu choice
        // below.
        fx.dialogs().handleForm(QStringLiteral("frmSnapInManager"), [boxes](QWidget& form) {
            for (const auto& [number, on] : boxes) {
                auto* box = findControl<QCheckBox>(&form, QStringLiteral("chkModul_%1").arg(number));
                // A click toggles the box, so one that already has the wanted state must be left
                // alone.
                if (box->isChecked() != on)
                    click(box);
            }
            click(findControl<QPushButton>(&form, QStringLiteral("cmdOK")));
        });
        chooseMenuItem(main, QStringLiteral("mnuConfiguration"));
    };
    // Every module on, or only the Today page off (it has no group): the
    // frame window is not loaded.
    manager({});
    QVERIFY(!frmMDIMainForm.isLoaded());
    manager({{0, false}});
    QVERIFY(!frmMDIMainForm.isLoaded());
    // Two modules off: the frame window is loaded, not shown, and their
    // groups leave its list bar; the main window drops their menu items.
    manager({{0, true}, {3, false}, {19, false}});
    // Uses loaded() because get() would create the window itself and the check would then say
    // nothing about the manager.
    frmMDIMain* frame = frmMDIMainForm.loaded();
    QVERIFY(frame);
    QVERIFY(!frame->isVisible());
    QCOMPARE(frame->Caption(), QStringLiteral("VELUNDA"));
    // 20 groups less the two switched off. Box 0 is ticked again in the same step and has no group
    // that could come back.
    QCOMPARE(frame->SSListBar1->GroupCount(), 18);
    QVERIFY(!frame->SSListBar1->GroupList(QStringLiteral("Picture")));
    QVERIFY(!frame->SSListBar1->GroupList(QStringLiteral("Wines")));
    QVERIFY(frame->SSListBar1->GroupList(QStringLiteral("Options")));
    QVERIFY(!main->findChild<QAction*>(QStringLiteral("mnuWines"))->isVisible());
    // Applied again, the same window stays and loses nothing more.
    manager({{19, false}});
    // The same pointer shows that the window was kept, and the unchanged 18 that groups already
    // gone are not taken off a second time.
    QCOMPARE(frmMDIMainForm.loaded(), frame);
    QCOMPARE(frame->SSListBar1->GroupCount(), 18);
    QVERIFY(!frame->isVisible());
    FinishProgram(main);
    QVERIFY(!frmMDIMainForm.isLoaded());
    // The switches are stored settings and outlast both windows; left off, they would take groups
    // away from the tests that follow.
    basVelunda::SaveModuleSwitch(modules::Area::BildArchiv, true);
    basVelunda::SaveModuleSwitch(modules::Area::Wines, true);
}

void TestFrame::helpSearchSaysTheHelpFails()
{
    TestFixture fx;
    // Announced before the call that raises it. The same number must later be found in
    // giLastErrNumber, after the user has seen only a general sentence.
    TestFixture::expectSkippedError(453, QStringLiteral("frmMDIMain::searchHelp"));
    // An instance of its own, not the shared one, so the test stops its timer and deletes it
    // directly.
    auto* frame = new frmMDIMain();
    frame->Load();
    frame->show();
    QAction* search = frame->Item(QStringLiteral("mnuHelpSearch"));
    QVERIFY(!search->isVisible());
    search->setVisible(true);   // hidden in the design; shown to be chosen
    fx.dialogs().answerMsgBox(Msg::OK);
    chooseMenuItem(frame, QStringLiteral("mnuHelpSearch"));
    QCOMPARE(fx.dialogs().texts(), QStringList{QStringLiteral("Die Hilfe konnte nicht aufgerufen werden. ")});
    QCOMPARE(fx.dialogs().shown().first().title, QStringLiteral("VELUNDA"));
    QCOMPARE(fx.dialogs().shown().first().icon, int(Msg::Information));
    QCOMPARE(basConstants::giLastErrNumber, 453);
    // Without the stop a tick could still run while the window is being taken down.
    frame->Timer1.stop();
    frame->hide();
    delete frame;
}

void TestFrame::logoOpensThePublisherInformation()
{
    TestFixture fx;
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    frmEntry* entry = frmEntryForm.get();
    entry->show();
    int shown = 0;
    // Used for both the picture and the text beside it, as both must open the same dialog. The
    // counter rises only when all checks before it have passed.
    auto company = [&](QWidget& form) {
        auto* dialog = dynamic_cast<frmCompany*>(&form);
        QVERIFY(dialog);
        // A tool window without buttons to minimise or maximise, so it can only be closed.
        QVERIFY(dialog->windowFlags().testFlag(Qt::Tool));
        QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        for (QLabel* label : {dialog->lblFirma, dialog->lblSlogan, dialog->lblAdresse, dialog->lblTelefon, dialog->lblFax})
            QVERIFY(!label->text().isEmpty());
        QCOMPARE(dialog->cmdZurueck->text(), QStringLiteral("&Zurück"));
        // Over the main window as the small dialogs are, placed by its size
        // at load (the window frame is not known before it shows).
        const auto place = DialogPlacement::OverMainWindow(main->Width(), main->Height(), dialog->ScaleWidth(),
                                                           dialog->ScaleHeight());
        // The allowed 15 twips are one pixel at 96 dpi, the most that rounding between the two
        // units can shift the window.
        QVERIFY2(std::abs(dialog->Left() - place.first) <= 15, qPrintable(QString::number(dialog->Left())));
        QVERIFY2(std::abs(dialog->Top() - place.second) <= 15, qPrintable(QString::number(dialog->Top())));
        // The hint text under the pictures must be empty while the dialog is open and, as checked
        // at the end, after it has closed.
        QCOMPARE(entry->lblErlauterung->text(), QString());
        click(dialog->cmdZurueck);
        ++shown;
    };
    fx.dialogs().handleForm(QStringLiteral("frmCompany"), company);
    click(entry->imgSponsor);
    // A handler serves one showing, so it is queued again for the second click.
    fx.dialogs().handleForm(QStringLiteral("frmCompany"), company);
    click(entry->lblKestrelText);
    QCOMPARE(shown, 2);
    QVERIFY(entry->isVisible());
    QCOMPARE(entry->lblErlauterung->text(), QString());
    entry->hide();
    // The entry screen is a shared instance; it is unloaded here so that the next test to ask for
    // it gets a fresh one.
    frmEntryForm.unload();
    FinishProgram(main);
}

void TestFrame::commandTable_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pageBefore");
    QTest::addColumn<QString>("words");      // blank separated
    QTest::addColumn<int>("answer");         // to the delete question; 0 none
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("pageAfter");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    const QString declined = QStringLiteral("Dieser Satz wird nicht gelöscht");
    const QString ask = QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?");
    // Three rows a, b, c: Last goes to c and Previous back to b.
    QTest::newRow("moves") << "frmFake" << 3 << 1 << "Last Previous" << 0 << 3 << "b" << 1 << none;
    // Command words are compared with regard to case: "last" is not known, so the position stays
    // on a and no message comes.
    QTest::newRow("other letter case") << "frmFake" << 3 << 1 << "last" << 0 << 3 << "a" << 1 << none;
    // At the first record Previous stays where it is and leaves a as the current title, however
    // often it is given.
    QTest::newRow("previous at the start") << "frmFake" << 3 << 1 << "Previous Previous" << 0 << 3 << "a" << 1 << none;
    QTest::newRow("empty: moves silent") << "frmFake" << 0 << 1 << "First Next Last" << 0 << 0 << "" << 1 << none;
    // Last goes to b, the answer No keeps both rows and brings a second message. The page changes
    // from 3 to 1 even though nothing was deleted.
    QTest::newRow("delete declined on page 3") << "frmFake" << 2 << 3 << "Last Delete" << int(Msg::No) << 2 << "b" << 1
                                               << QStringList{ask, declined};
    // Last goes to b, Yes deletes it, and a is the only row left and the current one. Starting
    // from page 0 the page does not change.
    QTest::newRow("delete on page 0 stays") << "frmFake" << 2 << 0 << "Last Delete" << int(Msg::Yes) << 1 << "a" << 0
                                            << QStringList{ask};
    QTest::newRow("delete without records") << "frmFake" << 0 << 1 << "Delete" << 0 << 0 << "" << 1
                                            << QStringList{"Keinen Eintrag gefunden."};
    QTest::newRow("update without records") << "frmFake" << 0 << 1 << "Update" << 0 << 0 << "" << 1
                                            << QStringList{"Noch keine Eintragungen vorhanden."};
    // One row becomes two, and the form turns from page 0 to page 1. Literature, in the next row,
    // goes to page 2 instead.
    QTest::newRow("new entry") << "frmFake" << 1 << 0 << "NewEntry" << 0 << 2 << "Neueintrag" << 1 << none;
    QTest::newRow("new title of literature") << "frmLiteratur" << 0 << 0 << "NewEntry" << 0 << 1 << "Neueintrag" << 2 << none;
    // The drive book leaves the title empty and marks the new record with a question mark in
    // KfzZeichen, which commandTable checks separately.
    QTest::newRow("drive book") << "frmDriveBook" << 1 << 0 << "NewEntry" << 0 << 2 << "" << 1 << none;
    // Personal data refuses both commands with a pointer to the form's own buttons, so rows,
    // position and page stay as they were.
    QTest::newRow("personal data: no delete") << "frmUserData" << 2 << 1 << "Delete NewEntry" << 0 << 2 << "a" << 1
        << QStringList{"Bitte benutzen Sie zum Löschen von Benutzerdaten die Befehlsschaltfläche auf der ersten Übersicht.",
                       "Um einen neuen Benutzer einzugeben, wählen Sie bitte die Schaltfläche 'Neuer Benutzer' auf dem Formular."};
}

void TestFrame::commandTable()
{
    QFETCH(QString, form);
    QFETCH(int, rows);
    QFETCH(int, pageBefore);
    QFETCH(QString, words);
    QFETCH(int, answer);
    QFETCH(int, rowsAfter);
    QFETCH(QString, current);
    QFETCH(int, pageAfter);
    QFETCH(QStringList, messages);
    TestFixture fx;
    QVERIFY(CopyProgramDatabase(fx.dbPath()));
    FakeForm fake(form, fx.dbPath(), rows);
    fake.tabs->setTab(pageBefore);
    // The answers are queued in the order of the expected messages, before the first command. The
    // delete question is told apart by its first words and gets the row's answer; the others are
    // confirmed with OK.
    for (const QString& message : messages) {
        if (message.startsWith(QStringLiteral("Sind Sie")))
            fx.dialogs().answerMsgBox(answer);
        else
            fx.dialogs().answerMsgBox(Msg::OK);
    }
    for (const QString& word : words.split(QLatin1Char(' ')))
        runCommand(fake, word);
    // The whole list is compared, so a message too many fails as well as a missing one.
    QCOMPARE(fx.dialogs().texts(), messages);
    for (const ShownDialog& shown : fx.dialogs().shown())
        QCOMPARE(shown.title, QStringLiteral("VELUNDA"));
    QCOMPARE(fake.count(), rowsAfter);
    // Without rows there is no current record whose title could be read.
    if (rowsAfter > 0)
        QCOMPARE(fake.current(), current);
    QCOMPARE(fake.tabs->Tab(), pageAfter);
    if (form == QLatin1String("frmDriveBook"))
        QCOMPARE(fake.data->Recordset().Fields(QStringLiteral("KfzZeichen")).Value().toString(), QStringLiteral("?"));
    // The placeholder must be selected, so that typing replaces it at once.
    if (current == QLatin1String("Neueintrag"))
        QCOMPARE(fake.title->selectedText(), QStringLiteral("Neueintrag"));
}

void TestFrame::commandsNeedAFormAndItsData()
{
    TestFixture fx;
    // A form without a data control cannot be navigated.
    QWidget bare;
    bare.setObjectName(QStringLiteral("frmBare"));
    fx.dialogs().answerMsgBox(Msg::OK);
    // The bare widget has no data control among its children, so the command must stop with a
    // message instead of moving.
    RecordCommands::Run(frmMDIMain::Commands(), QStringLiteral("Next"), {&bare, nullptr, QStringLiteral("VELUNDA")});
    QCOMPARE(fx.dialogs().texts(), QStringList{QStringLiteral("Navigation auf diesem Formular nicht möglich.")});
    // The frame alone: a command shows nothing.
    frmMDIMain* frame = frmMDIMainForm.get();
    for (const char* button : {"sftBtnMoveFirst", "sftBtnMovePrev", "sftBtnMoveNext", "sftBtnMoveLast", "sftBtnMoveDel",
                               "sftBtnNewEntry", "sftBtnMoveUpdate"})
        frame->Button(QString::fromLatin1(button))->click();
    // The one box is the refusal from the bare form above; the frame's seven buttons have added
    // none.
    QCOMPARE(fx.dialogs().shown().size(), 1);
    frame->deleteLater();
}

void TestFrame::commandsRefusedByALockedDatabase_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("edit");         // the title typed over first
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("answer");        // to the delete question; 0 none
    QTest::addColumn<bool>("writeWarning"); // the data control logs the refused store
    QTest::addColumn<QStringList>("messages");
    // The wording comes from the helper that also provokes the error, so the expected text and the
    // simulated refusal cannot drift apart.
    const QString reason = RefusingDatabase::Reason(QStringLiteral("locked"), QString());
    // A refused delete gives two messages: the question, answered with Yes, and then the reason
    // with its own introduction. The other commands show the bare reason.
    QTest::newRow("delete") << "frmFake" << true << "Delete" << int(Msg::Yes) << false
                            << QStringList{QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?"),
                                           QStringLiteral("Der Eintrag konnte nicht gelöscht werden:\r") + reason};
    QTest::newRow("move with an edit") << "frmFake" << true << "Next" << 0 << true << QStringList{reason};
    QTest::newRow("store") << "frmFake" << true << "Update" << 0 << true << QStringList{reason};
    QTest::newRow("new entry with an edit") << "frmFake" << true << "NewEntry" << 0 << true << QStringList{reason};
    QTest::newRow("new entry") << "frmFake" << false << "NewEntry" << 0 << true << QStringList{reason};
    // A new drive is refused with the same message as the other new entries, but without a warning
    // from the data control.
    QTest::newRow("new drive") << "frmDriveBook" << false << "NewEntry" << 0 << false << QStringList{reason};
}

// Another program holds the database: each refused command says once what
// went wrong, only a refused delete speaks of deleting, and nothing is stored.
void TestFrame::commandsRefusedByALockedDatabase()
{
    QFETCH(QString, form);
    QFETCH(bool, edit);
    QFETCH(QString, words);
    QFETCH(int, answer);
    QFETCH(bool, writeWarning);
    QFETCH(QStringList, messages);
    RefusingDatabase refusing;
    TestFixture fx;
    QVERIFY(CopyProgramDatabase(fx.dbPath()));
    FakeForm fake(form, fx.dbPath(), 2);
    fake.tabs->setTab(1);
    // Typing leaves an unsaved change in the title box, which the command then has to store before
    // it can go on.
    if (edit)
        typeInto(fake.title, QStringLiteral("neu"));
    // The lock comes only now, because creating the table, loading the rows and typing need a
    // database that answers.
    refusing.refuse(QStringLiteral("locked"), fx.dbPath());
    // An announced message that does not come fails the test, so this also proves that the refused
    // store was logged.
    if (writeWarning)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Write failed: %1 ")
                                                                  .arg(RefusingDatabase::Error(QStringLiteral("locked")))));
    // Order matters: the delete question takes the first answer, the refusal after it takes the
    // OK.
    if (answer)
        fx.dialogs().answerMsgBox(answer);
    fx.dialogs().answerMsgBox(Msg::OK);
    runCommand(fake, words);
    // Lifted before the checks, which open the database again.
    refusing.allow();
    QCOMPARE(fx.dialogs().texts(), messages);
    QCOMPARE(fx.dialogs().shown().last().icon, Msg::Exclamation);
    // Read over a connection of its own, so that the result is what the file has and not what the
    // form still shows. Both original titles must be there.
    db::Database dbase = db::OpenDatabase(fx.dbPath());
    QCOMPARE(dbase.OpenRecordset(QStringLiteral("SELECT group_concat(Titel, ',') FROM tblProbe ORDER BY ProbeID"))
                 .value(0)
                 .toString(),
             QStringLiteral("a,b"));
}

void TestFrame::menusAndStoredChoices()
{
    TestFixture fx;
    // Frame set-up, command line and recent module number are put in place before the shared
    // window is first asked for.
    basStartup::SetUpFrame();
    basStartup::SetCommandLine(QStringLiteral("x vlxbricks"));
    recentmodule::number = 0;
    frmMDIMain* frame = frmMDIMainForm.get();
    QCOMPARE(frame->Caption(), QStringLiteral("VELUNDA"));
    // None of the developer's items is shown.
    for (QAction* action : frame->findChildren<QAction*>()) {
        // The developer's items are recognised by their captions, and the object name is printed
        // if one of them is visible.
        if (action->text().contains(QLatin1String("DEBUG")) || action->text().contains(QLatin1String("Unload MDI")))
            QVERIFY2(!action->isVisible(), qPrintable(action->objectName()));
    }
    QVERIFY(frame->Item(QStringLiteral("mnuHomeVLXBricks"))->isVisible());
    QVERIFY(!frame->Item(QStringLiteral("mnuPOPUP_HomeVLXBricks"))->isVisible());
    QVERIFY(!frame->Item(QStringLiteral("mnuZeigeEntry"))->isVisible());
    QVERIFY(!frame->Item(QStringLiteral("mnuOutlookSound"))->isChecked());
    QVERIFY(frame::gbShowCompanionAtStart);

    frame->show();
    // Ticks the sound item, which the group clicks further down depend on.
    chooseMenuItem(frame, QStringLiteral("mnuOutlookSound"));
    QCOMPARE(stored("InternalKeys", "OutlookSound"), QStringLiteral("True"));
    chooseMenuItem(frame, QStringLiteral("mnuCallZORPictureEditor"));
    QCOMPARE(stored("ImagingSettings", "CallZORPictureEditor"), QStringLiteral("True"));
    // Ticked, the module now shown is stored; unticked, the Today page.
    frame::Hooks hooks = frame::hooks();
    // Two copies: one is changed for the test, the other puts the former hooks back afterwards.
    const frame::Hooks saved = hooks;
    // Stands in for the main window's current module, so the stored number is known to be 13.
    hooks.currentModule = [] { return 13; };
    frame::SetHooks(hooks);
    chooseMenuItem(frame, QStringLiteral("mnuOpenRecentModul"));
    QCOMPARE(stored("InternalKeys", "Open Recent Modul on AppStart"), QStringLiteral("13"));
    QCOMPARE(recentmodule::number, qint16(13));
    // The second choice takes the tick away and writes 0, both to the settings and to the number
    // in memory.
    chooseMenuItem(frame, QStringLiteral("mnuOpenRecentModul"));
    QCOMPARE(stored("InternalKeys", "Open Recent Modul on AppStart"), QStringLiteral("0"));
    QCOMPARE(recentmodule::number, qint16(0));
    frame::SetHooks(saved);
    // The bars follow their items and are not stored.
    chooseMenuItem(frame, QStringLiteral("mnuToolbar"));
    QVERIFY(!frame->CoolBar->isVisible());
    // Group clicks sound only when another group opens and sounds are on.
    frame->SetSSListBarGroup(QStringLiteral("Wines"));
    frame->SetSSListBarGroup(QStringLiteral("Wines"));
    QCOMPARE(fx.sound().calls.size(), 1);
    QVERIFY(fx.sound().calls.first().path.endsWith(QStringLiteral("/wav/whoosh.wav")));
    // Wines is the last of the 20 groups, hence index 19; the first one, index 0, is Address.
    click(frame->SSListBar1->groupButton(19));   // the open group: silent
    QCOMPARE(fx.sound().calls.size(), 1);
    click(frame->SSListBar1->groupButton(0));
    QCOMPARE(frame->SSListBar1->OpenGroupKey(), QStringLiteral("Address"));
    QCOMPARE(fx.sound().calls.size(), 2);
    // Closing only marks the window and leaves the end to its timer. The timer is stopped right
    // after the check, before a tick can end the program.
    frame->close();   // the close request needs no answer
    QVERIFY(frame->Closing());
    frame->Timer1.stop();
    frame->hide();
    frame->deleteLater();

    // The next load reads the stored marks back; the bars are shown again.
    frmMDIMain* again = new frmMDIMain();
    again->Load();
    QVERIFY(again->Item(QStringLiteral("mnuOutlookSound"))->isChecked());
    QVERIFY(again->Item(QStringLiteral("mnuCallZORPictureEditor"))->isChecked());
    QVERIFY(again->Item(QStringLiteral("mnuToolbar"))->isChecked());
    delete again;
    // The command line is program-wide, so the word added for this test is taken out again.
    basStartup::SetCommandLine(QString());
}

void TestFrame::closeRequestEndsOnTheNextTick()
{
    TestFixture fx;
    int ended = 0;
    frame::Hooks hooks = frame::hooks();
    const frame::Hooks saved = hooks;
    // Counts instead of ending the program, which would end the test run too.
    hooks.endProgram = [&] { ++ended; };
    frame::SetHooks(hooks);
    auto* frame = new frmMDIMain();
    frame->Load();
    frame->close();
    frame->close();   // a second request re-arms the timer
    QCOMPARE(frame->Timer1.interval(), 100);
    // No events have been processed since the close requests, so the timer cannot have fired yet.
    QCOMPARE(ended, 0);
    // Lets events run until the tick has come, for at most two seconds although the interval is a
    // tenth of one, to leave room for a busy machine.
    QTRY_COMPARE_WITH_TIMEOUT(ended, 1, 2000);
    QVERIFY(!frame->stsStatusBar->Panels(3).Text().isEmpty());
    frame->Timer1.stop();
    // The hook refers to the local counter, so the former hooks must be back before the function
    // ends.
    frame::SetHooks(saved);
    delete frame;
}

namespace {

// Stand-ins for the main window and the program's end.
struct StartScreenHooks {
    QWidget main;
    int ended = 0;
    // Taken while the members are initialised, before the constructor's body sets the
    // replacements, so it still has the former hooks.
    frame::Hooks saved = frame::hooks();
    StartScreenHooks()
    {
        main.setObjectName(QStringLiteral("frmMain"));
        // Starts from the saved hooks, so that only the main window and the program's end are
        // replaced.
        frame::Hooks hooks = saved;
        // Both hooks keep a pointer to this object; the destructor puts the old ones back before
        // the widget and the counter are gone.
        hooks.mainWindow = [this] { return &main; };
        hooks.endProgram = [this] { ++ended; };
        frame::SetHooks(hooks);
    }
    ~StartScreenHooks() { frame::SetHooks(saved); }
};

} // namespace

void TestFrame::splashHandsOverToTheMainWindow()
{
    TestFixture fx;
    StartScreenHooks hooks;
    frmSplash* splash = frmSplashForm.get();
    // The design size in twips; at 15 twips to the pixel this is 400 by 257 pixels.
    QCOMPARE(splash->size(), QSize(twips(6000), twips(3855)));
    QCOMPARE(splash->lblFormTitleShaddow->text(), QStringLiteral("[dummy]"));
    // Loading alone must not start the countdown; it begins only once the splash is shown.
    QVERIFY(!splash->Timer1.isActive());
    splash->show();
    QTRY_VERIFY(splash->Timer1.isActive());
    click(splash->imgSplash);   // the picture area does not close it
    QVERIFY(splash->isVisible());
    // Waits for the splash to close by its own timer, with no key or click that closes it.
    QTRY_VERIFY_WITH_TIMEOUT(hooks.main.isVisible(), 3500);
    QVERIFY(!splash->isVisible());
    // A second showing: Enter closes it at once, Escape ends the program.
    hooks.main.hide();
    splash->show();
    // Checked right after the key without waiting, so the splash timer cannot be what closed it.
    pressKey(splash, Qt::Key_Return);
    QVERIFY(hooks.main.isVisible());
    QVERIFY(!splash->isVisible());
    splash->show();
    pressKey(splash, Qt::Key_Escape);
    QCOMPARE(hooks.ended, 1);
    // The replaced hook only counts, so the test puts the splash away itself.
    splash->hide();
    frmSplashForm.unload();
}

void TestFrame::entryScreen()
{
    TestFixture fx;
    StartScreenHooks hooks;
    frmEntry* entry = frmEntryForm.get();
    entry->show();
    QCOMPARE(entry->lblErlauterung->text(), QStringLiteral("Willkomen bei VELUNDA"));
    QCOMPARE(entry->imgSetzkasten->pixmap().size(), QSize(678, 480));
    // The two variants of the entry picture must differ, or the argument would have no effect.
    QVERIFY(frame::EntryPicture(true).toImage() != frame::EntryPicture(false).toImage());
    QVERIFY(entry->lblKestrelText->isVisible());
    // Moves the mouse to the middle of the named picture and returns the text shown then, so that
    // each check is one line.
    auto hover = [&](const char* name) {
        QWidget* spot = findControl(entry, QString::fromLatin1(name));
        QTest::mouseMove(spot, spot->rect().center());
        return entry->lblErlauterung->text();
    };
    // The first hover is repeated until the text appears, because the freshly shown window may not
    // take mouse moves at once.
    QTRY_COMPARE(hover("imgKasse"), QStringLiteral("Haushaltsbuch"));
    QCOMPARE(hover("imgCDVideo"), QStringLiteral("CD's/Videos/DVD's/Bücher/Datenträger"));
    QCOMPARE(hover("imgBeenden"), QStringLiteral("Programm beenden"));
    QCOMPARE(hover("imgSponsor"), QStringLiteral("Firmeninformationen"));
    // A spot of the large picture with no card on it: the text of the last card must go away
    // again.
    QTest::mouseMove(entry->imgSetzkasten, QPoint(twips(9500), twips(3000)));
    QTRY_COMPARE(entry->lblErlauterung->text(), QString());
    // Escape does nothing; Enter starts the main window.
    pressKey(entry, Qt::Key_Escape);
    QVERIFY(entry->isVisible());
    pressKey(entry->cmdStart, Qt::Key_Return);
    QVERIFY(hooks.main.isVisible());
    QVERIFY(!entry->isVisible());
    // The loading text is set on the way to the main window and remains in the hidden entry
    // screen, which is why showing it again finds it.
    QCOMPARE(entry->lblErlauterung->text(), QStringLiteral("VELUNDA Datenbank wird geladen ..."));
    // Shown again it keeps its text; the exit key ends the program.
    entry->show();
    QCOMPARE(entry->lblErlauterung->text(), QStringLiteral("VELUNDA Datenbank wird geladen ..."));
    click(entry->imgBeenden);
    QCOMPARE(hooks.ended, 1);
    QCOMPARE(entry->lblErlauterung->text(), QStringLiteral("VELUNDA wird   beendet ..."));
    entry->hide();
    frmEntryForm.unload();
}

void TestFrame::entryCardOpensItsModule()
{
    TestFixture fx;
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    frmEntry* entry = frmEntryForm.get();
    entry->show();
    bool shown = false;
    fx.dialogs().handleForm(QStringLiteral("frmKasse"), [&](QWidget& form) {
        // Checked from inside the form, while it is open: the loading text must be set before the
        // form comes up.
        QCOMPARE(entry->lblErlauterung->text(), QStringLiteral("VELUNDA Datenbank wird geladen ..."));
        shown = true;
        form.close();
    });
    click(findControl(entry, QStringLiteral("imgKasse")));
    QVERIFY(shown);
    // The form was unloaded when it closed: the entry screen stays.
    QVERIFY(entry->isVisible());
    QCOMPARE(entry->lblErlauterung->text(), QStringLiteral("VELUNDA Datenbank wird geladen ..."));
    entry->hide();
    frmEntryForm.unload();
    FinishProgram(main);
}

void TestFrame::switchedOffModuleLosesItsGroup()
{
    TestFixture fx;
    // Stored before the window is created, as the window drops the groups of switched off modules
    // by itself when it comes up.
    basVelunda::SaveModuleSwitch(modules::Area::Wines, false);
    auto* frame = new frmMDIMain();
    frame->show();
    // 20 groups less one. The check waits, since the group may go only after the window has been
    // shown.
    QTRY_COMPARE(frame->SSListBar1->GroupCount(), 19);
    QVERIFY(!frame->SSListBar1->GroupList(QStringLiteral("Wines")));
    QVERIFY(frame->SSListBar1->GroupList(QStringLiteral("Options")));
    basVelunda::SaveModuleSwitch(modules::Area::Wines, true);
    frame->Timer1.stop();
    frame->hide();
    delete frame;
}

// The list bar is 50 twips lower than its panel whatever the window's
// height; the clock is not cut.
void TestFrame::barsKeepTheirSizes()
{
    TestFixture fx;
    auto* frame = new frmMDIMain();
    frame->Load();
    // A maximised window would not take the heights set below.
    frame->setWindowState(Qt::WindowNoState);
    frame->show();
    for (int height : {twips(10980), twips(7000), twips(12000)}) {
        frame->resize(twips(15285), height);
        // Waits for the layout, which follows the new window size only when events are processed.
        // The difference must be the same at all three heights.
        QTRY_COMPARE(frame->SSListBar1->height(), frame->picOutlookBar->height() - twips(50));
        // The widths are fixed: 1815 twips for the list bar and 4500 for the navigation band,
        // whatever the height.
        QCOMPARE(frame->SSListBar1->width(), twips(1815));
        QCOMPARE(frame->NavBand->width(), twips(4500));
    }
    // No caption of the list bar is cut, whichever group is open.
    frame->resize(twips(15285), twips(10980));
    for (const frame::ListGroup& group : frame::ListBarGroups()) {
        frame->SetSSListBarGroup(group.key);
        // Lets the newly opened group be laid out before its captions are measured.
        QCoreApplication::processEvents();
        const QStringList cut = textfit::CutTexts(frame->SSListBar1);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }
    QLabel* clock = frame->stsStatusBar->Panels(3).label();
    QVERIFY(!clock->text().isEmpty());
    // The label must be at least as wide as its present text in its own font; the check below adds
    // a minimum of 1440 twips, which is one inch.
    QVERIFY(clock->width() >= clock->fontMetrics().horizontalAdvance(clock->text()));
    QVERIFY(clock->width() >= twips(1440));
    frame->Timer1.stop();
    frame->hide();
    delete frame;
}

// Creates the QApplication that widgets need and then runs the slots. The moc file is included at
// the end because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
