// The frame's menus, popup menu and tool bar.
#include "frame/frmMDIMain.h"

#include "frame/FrameHooks.h"
#include "frame/ListBar.h"
#include "frame/frmStartScreens.h"

#include "launch/FormOpeners.h"
#include "services/settings/RecentModule.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/records/ModuleForm.h"
#include "services/kit/SoundShell.h"
#include "services/settings/basConstants.h"
#include "services/dialogs/frmDruckHinweis.h"

#include "platform/ErrorTrace.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Twips.h"
#include "platform/vb/BooleanText.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

namespace {

// The settings root has to be the same as in frmMDIMain.cpp, where Form_Load reads back what the
// menu handlers here store.
const QString App = QStringLiteral("VELUNDA");

// Gives null when the hook is not set, and passes on a null from the hook itself. The openers take
// a reference, so callers have to test the result first; openTool() does so for the calls handed
// to it.
OverviewSource* overview()
{
    return frame::hooks().overview ? frame::hooks().overview() : nullptr;
}

// The module items of the program menu: name, caption, list-bar group
// (empty: the open group stays), module, focus to the tab control.
struct ModuleItem {
    const char* name;
    const char* caption;
    const char* group;
    modules::Area area;
    bool focus;
};

// The order here is the order in the program menu. The names become keys of m_items and must be
// unique there, and a group key has to match one of the list bar's groups. An empty group, as for
// mnuAuktionen, leaves the open group alone. Only mnuUserData asks for no focus. The captions are
// UTF-8, and an ampersand marks the access key.
const ModuleItem ModuleItems[] = {
    {"mnuAddress", "Ansprechpartner / Adressen", "Address", modules::Area::Adressen, true},
    {"mnuAuktionen", "Auktionen", "", modules::Area::Auktionen, true},
    {"mnuBildArchiv", "Bildarchiv", "Picture", modules::Area::BildArchiv, true},
    {"mnuBriefmarken", "Briefmarkenverwaltung", "", modules::Area::Briefmarken, true},
    {"mnuCDVideo", "CD's / Videos / DVD's / Bücher / Datenträger", "CDAV", modules::Area::CDVideo, true},
    {"mnuDepot", "Depotverwaltung", "", modules::Area::Depot, true},
    {"mnuDriveBook", "Fahrtenbuch", "DriveBook", modules::Area::DriveBook, true},
    {"mnuMoney", "Haushalts&buch", "Finance", modules::Area::Kasse, true},
    {"mnuHousehold", "&Inventar", "Inventory", modules::Area::Inventar, true},
    {"mnuLiteratur", "Literaturverwaltung", "Literat", modules::Area::Literatur, true},
    {"mnuMuenzen", "Münzenverwaltung", "", modules::Area::Muenzen, true},
    {"mnuUserData", "Persönliche &Daten", "Private", modules::Area::UserData, false},
    {"mnuReise", "Reisearchiv", "Travel", modules::Area::Reise, true},
    {"mnuTravelCost", "Reisekosten", "TravelCost", modules::Area::TravelCost, true},
    {"mnuRecipe", "Re&zepte", "Recipe", modules::Area::Recipe, true},
    {"mnuSammlungen", "Sammlungen", "", modules::Area::Sammlung, true},
    {"mnuInsurance", "&Versicherungen", "Insurance", modules::Area::Insurance, true},
    {"mnuVorrat", "Vorratsverwaltung", "", modules::Area::Vorrat, true},
    {"mnuWines", "&Weinkeller", "Wines", modules::Area::Wines, true},
};

// The tool buttons' pictures, from the style's own set.
QIcon buttonPicture(const char* name)
{
    // A button missing from this table gets the computer icon at the end; that is the case for the
    // external program buttons which buildToolBar() adds in its loop. The names are compared by
    // content, so a renamed button has to be renamed here too.
    static const std::pair<const char*, QStyle::StandardPixmap> pictures[] = {
        {"sftPreView", QStyle::SP_FileDialogContentsView}, {"SoftBttn3", QStyle::SP_DialogDiscardButton},
        {"SoftBttn2", QStyle::SP_FileLinkIcon},           {"SoftBttn4", QStyle::SP_DialogOpenButton},
        {"sftBtnMoveFirst", QStyle::SP_MediaSkipBackward}, {"sftBtnMovePrev", QStyle::SP_MediaSeekBackward},
        {"sftBtnMoveNext", QStyle::SP_MediaSeekForward},   {"sftBtnMoveLast", QStyle::SP_MediaSkipForward},
        {"sftBtnNewEntry", QStyle::SP_FileIcon},           {"sftBtnMoveDel", QStyle::SP_TrashIcon},
        {"sftBtnMoveUpdate", QStyle::SP_DialogSaveButton},
    };
    for (const auto& [button, picture] : pictures)
        if (qstrcmp(button, name) == 0)
            return QApplication::style()->standardIcon(picture);
    return QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
}

// The menu gets an object name but is not entered in m_items, so Item() finds entries, not the
// menus that hold them.
QMenu* menu(QMenuBar* bar, const char* name, const QString& title)
{
    QMenu* m = bar->addMenu(title);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

} // namespace

// Creates a menu entry and registers it under its name for Item(). An empty action is allowed: the
// entry is then a separator, a placeholder, or gets its own connection from the caller, as the
// check items do. Using a name twice would make Item() return the later entry only. The handler
// hangs on triggered, so changing the entry's state from code does not run it.
QAction* frmMDIMain::addItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> action)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    if (action)
        connect(item, &QAction::triggered, this, [action] { action(); });
    m_items.insert(item->objectName(), item);
    return item;
}

// The order of the calls is the order of the titles in the menu bar. Form_Load uses several
// entries through Item() without testing for null, so their names must be created here before the
// window loads.
void frmMDIMain::buildMenus()
{
    buildSystemAndEdit();
    buildViewMenu();
    buildProgramMenu();
    QMenu* window = menu(menuBar(), "mnuWindow", QStringLiteral("&Fenster"));
    // The window list: the frame's child windows.
    connect(window, &QMenu::aboutToShow, this, [this, window] {
        // The list is built anew each time the menu opens. clear() deletes the earlier entries and
        // with them the captured child pointers, so an entry refers to a child that existed when
        // the menu was opened.
        window->clear();
        for (QMdiSubWindow* child : mdiArea->subWindowList())
            window->addAction(child->windowTitle(), this, [this, child] { mdiArea->setActiveSubWindow(child); });
    });
    buildHelpMenu();
    buildPopup();
}

void frmMDIMain::buildSystemAndEdit()
{
    QMenu* system = menu(menuBar(), "mnuFile", QStringLiteral("System"));
    // A developer's item of the design: never shown to the user.
    addItem(system, "mnuDebug", QStringLiteral("DEBUG: frmMain"), [this] { show(); })->setVisible(false);
    addItem(system, "mnuEntryScreenSeparator", QString(), {})->setSeparator(true);
    Item(QStringLiteral("mnuEntryScreenSeparator"))->setVisible(false);
    addItem(system, "mnuZeigeSplash", QStringLiteral("Startbild zeigen"),
            [this] { Dialogs::ShowModal(frmSplashForm.get(), this); })->setVisible(false);
    addItem(system, "mnuZeigeEntry", QStringLiteral("&Zur Einstiegsmaske"), [this] {
        // Module forms go first, then the entry screen appears, and the frame hides last, so a
        // window is on the screen throughout the change.
        if (frame::hooks().unloadModuleForms)
            frame::hooks().unloadModuleForms();
        frmEntryForm->show();
        hide();
    })->setVisible(false);
    QAction* unload = addItem(system, "mnuDEBUGUnload_MDI_Children", QStringLiteral("Unload MDI Children"),
                              [] { if (frame::hooks().unloadModuleForms) frame::hooks().unloadModuleForms(); });
    unload->setVisible(false);
    unload->setEnabled(false);
    system->addSeparator();
    addItem(system, "mnuCurrConvert", QStringLiteral("EURO MDB-Währungskonvertierung"), [] {
        // The module forms are unloaded even when there is no overview source; only the converter
        // then stays away.
        if (frame::hooks().unloadModuleForms)
            frame::hooks().unloadModuleForms();
        if (OverviewSource* o = overview())
            basVelunda::OpenCurrencyConverter(*o);
    });
    system->addSeparator();
    // The source can be dereferenced without a test, because openTool() runs the call only when
    // overview() is not null.
    addItem(system, "mnuVelundaUpgrade", QStringLiteral("Datenbank importieren"),
            [this] { openTool("Options", [] { basVelunda::OpenDatabaseImport(*overview()); }); });
    system->addSeparator()->setVisible(false);
    addItem(system, "mnuMandant", QStringLiteral("Mandantenwechsel"), {})->setVisible(false);
    system->addSeparator()->setVisible(false);
    QAction* bricks = addItem(system, "mnuHomeVLXBricks", QStringLiteral("Pause vom Verwalten"), [] {
        if (OverviewSource* o = overview())
            basVelunda::OpenBricksGame(*o);
    });
    // Disabled as well as hidden: trigger() has no effect on a disabled action, so the entry
    // cannot be reached by way of its popup twin either. Form_Load turns both on when the command
    // line asks for it.
    bricks->setVisible(false);
    bricks->setEnabled(false);
    system->addSeparator();
    // Takes the same way as closing the window, so Form_Unload prepares the end and the timer
    // carries it out.
    addItem(system, "mnuExit", QStringLiteral("Beenden"), [this] { close(); });

    QMenu* edit = menu(menuBar(), "mnuEdit", QStringLiteral("Bearbeiten"));
    // Sends the same command word as the tool button sftBtnNewEntry, so menu and button cannot
    // drift apart in what they do.
    addItem(edit, "mnuNewEntry", QStringLiteral("Neuer Eintrag"), [this] { MoveCurrentRecord(QStringLiteral("NewEntry")); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    edit->addSeparator();
    addItem(edit, "mnuCut", QStringLiteral("Ausschneiden"), [] { basVelunda::ClipboardCut(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    addItem(edit, "mnuCopy", QStringLiteral("Kopieren"), [] { basVelunda::ClipboardCopy(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    addItem(edit, "mnuPaste", QStringLiteral("Einfügen"), [] { basVelunda::ClipboardPaste(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    edit->addSeparator()->setVisible(false);
    QAction* search = addItem(edit, "mnuMetaSearch", QStringLiteral("&Suche"), {});
    search->setShortcut(QKeySequence(Qt::Key_F3));
    search->setVisible(false);
    // While the entry is disabled, its shortcut F3 does nothing.
    search->setEnabled(false);
}

void frmMDIMain::toggleStored(QAction* item, const char* section, const char* key)
{
    // Call this after the mark has changed: it stores the item's present state. Qt switches a
    // checkable action before it emits triggered, so the handlers get the new state. The words
    // written are those storedFlag() reads at the next load.
    settings::SaveSetting(App, QString::fromLatin1(section), QString::fromUtf8(key),
                          item->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmMDIMain::buildViewMenu()
{
    QMenu* view = menu(menuBar(), "mnuView", QStringLiteral("Ansicht"));
    // Makes a checkable entry whose handler gets the new state. The initial setChecked() comes
    // before the connection, and later ones from code do not emit triggered, so only a real
    // trigger runs the handler. The helper captures by reference and is used only within this
    // method, while the connected handler keeps its own copy of apply.
    auto check = [&](const char* name, const QString& caption, bool ticked, std::function<void(bool)> apply) {
        QAction* item = addItem(view, name, caption, {});
        item->setCheckable(true);
        item->setChecked(ticked);
        connect(item, &QAction::triggered, this, [apply](bool now) { apply(now); });
        return item;
    };
    // This mark and the next two act on visibility only and are not stored, so all three parts
    // start out visible in each new window.
    check("mnuToolbar", QStringLiteral("Symbolleiste"), true, [this](bool on) { CoolBar->setVisible(on); });
    check("mnuStatusBar", QStringLiteral("Statuszeile"), true, [this](bool on) { stsStatusBar->setVisible(on); });
    check("mnuOutlookBar", QStringLiteral("Outlook-Leiste"), true, [this](bool on) { picOutlookBar->setVisible(on); });
    check("mnuOutlookSound", QStringLiteral("Klickgeräusche"), false,
          [this](bool) { toggleStored(Item(QStringLiteral("mnuOutlookSound")), "InternalKeys", "OutlookSound"); });
    view->addSeparator();
    check("mnuCallZORPictureEditor", QStringLiteral("Internes Grafikprogramm verwenden"), false, [this](bool) {
        toggleStored(Item(QStringLiteral("mnuCallZORPictureEditor")), "ImagingSettings", "CallZORPictureEditor");
    });
    view->addSeparator();
    // Ticked: the module now shown opens at the next start; unticked: the
    // Today page does.
    check("mnuOpenRecentModul", QStringLiteral("Letztes Modul beim Start aufrufen"), false, [](bool on) {
        // Unticked, or without the hook, the number is 0. If the hook returns 15, then 15 goes
        // into recentmodule::number and "15" into the settings. Form_Load shows the tick only for
        // a number other than 0. The cast requires module numbers to fit 16 bits.
        const int module = on && frame::hooks().currentModule ? frame::hooks().currentModule() : 0;
        recentmodule::number = qint16(module);
        settings::SaveSetting(App, QStringLiteral("InternalKeys"), QStringLiteral("Open Recent Modul on AppStart"),
                              QString::number(module));
    });
}

// Opens a module from the program menu: the open forms go, the list bar turns to the module's
// group, then the form opens at page 0. groupKey must not be null, as its first character is read;
// pass "" to keep the open group. Without an overview source the method stops after the first two
// steps, so the old forms are gone and no new one appears.
void frmMDIMain::openModuleItem(const char* groupKey, int area, bool focus)
{
    UnloadForms();
    if (*groupKey)
        SetSSListBarGroup(QString::fromLatin1(groupKey));
    OverviewSource* o = overview();
    if (!o)
        return;
    // The user data has an opener of its own; the other modules share OpenModuleForm().
    if (modules::Area(area) == modules::Area::UserData)
        basVelunda::OpenUserData(*o);
    else
        basVelunda::OpenModuleForm(modules::Area(area), 0, *o, true);
    if (focus) {
        // The form just opened is looked up as the active modal window. If that is another kind of
        // window, or the form has no tab control, the focus stays where it is.
        if (auto* form = dynamic_cast<ModuleForm*>(QApplication::activeModalWidget()))
            if (SSTab* tabs = form->SSTab1())
                tabs->setFocus();
    }
}

// The common way to the tool windows: unload the forms, turn the list bar, then run the call. The
// test of overview() stands directly before the call, and the calls that dereference *overview()
// rely on it; do not run them by another route without the same test.
void frmMDIMain::openTool(const char* groupKey, std::function<void()> call)
{
    UnloadForms();
    if (*groupKey)
        SetSSListBarGroup(QString::fromLatin1(groupKey));
    if (overview())
        call();
}

void frmMDIMain::buildProgramMenu()
{
    QMenu* program = menu(menuBar(), "mnuProgram", QStringLiteral("&Programm"));
    addItem(program, "mnuVLToday", QStringLiteral("Today"), [this] {
        // The empty key leaves the list-bar group as it is. The Today page does not use the
        // overview source, yet it too is shown only when there is one, since openTool() tests for
        // it.
        openTool("", [] { if (frame::hooks().showTodayPage) frame::hooks().showTodayPage(); });
    });
    program->addSeparator();
    // Each handler captures its row by value. The row holds only pointers to string literals and
    // plain values, so the copy stays valid after the loop.
    for (const ModuleItem& m : ModuleItems)
        addItem(program, m.name, QString::fromUtf8(m.caption),
                [this, m] { openModuleItem(m.group, int(m.area), m.focus); });
    program->addSeparator();
    using namespace basVelunda;
    addItem(program, "mnuTravelCostUserData", QStringLiteral("Benutzerdaten"),
            [this] { openTool("Options", [] { OpenTravelCostUserData(*overview()); }); });
    addItem(program, "mnuExternalApps", QStringLiteral("&Fremdprogramme"),
            [this] { openTool("Options", [] { OpenExternalApps(*overview()); }); });
    addItem(program, "mnuImport", QStringLiteral("Import Assistent"),
            [this] { openTool("Options", [] { OpenImportDialog(*overview()); }); });
    addItem(program, "mnuLinkManager", QStringLiteral("Link Manager"), [this] {
        openTool("Options", [] {
            OpenLinkManager(*overview());
        });
    });
    addItem(program, "mnuTabelEditor", QStringLiteral("Tabe&llen"), [this] {
        openTool("Options", [] {
            OpenTabellenEditor(*overview());
        });
    });
    addItem(program, "mnuTravelCostCurrency", QStringLiteral("Währungseinstellungen"),
            [this] { openTool("Options", [] { OpenTravelCostCurrency(*overview()); }); });
    program->addSeparator();
    addItem(program, "mnuPrintHint", QStringLiteral("Druck Hinweis"),
            [this] { Dialogs::ShowModal(new frmDruckHinweis(), this); });
}

void frmMDIMain::openHelp()
{
    // Only a missing association brings up the message; other results of ShellOpen() pass without
    // one.
    if (basVelunda::ShellOpen(frame::ProgramFolder() + QStringLiteral("/hlp/html/index.html"))
        == basVelunda::ShellResult::NoAssociation)
        Dialogs::MsgBox(QStringLiteral("Die Hilfe konnte nicht aufgerufen werden. "), Msg::Information, Caption());
}

void frmMDIMain::searchHelp()
{
    // The search window of the system's own help program is asked for; this
    // system has no such program, so the call fails as a missing one does.
    errortrace::Record(lcUi(), 453, QStringLiteral("Die Hilfesuche des Systems ist nicht vorhanden."),
                       "mnuHelpSearch");
    Dialogs::MsgBox(QStringLiteral("Die Hilfe konnte nicht aufgerufen werden. "), Msg::Information, Caption());
}

void frmMDIMain::buildHelpMenu()
{
    QMenu* help = menu(menuBar(), "mnuHelp", QStringLiteral("&Hilfe"));
    addItem(help, "mnuHilfe", QStringLiteral("&Hilfe"), [this] { openHelp(); })->setShortcut(QKeySequence(Qt::Key_F1));
    addItem(help, "mnuHelpSearch", QStringLiteral("&Suchen"), [this] { searchHelp(); })->setVisible(false);
    QAction* winHelp = addItem(help, "mnuWinHelp", QStringLiteral("Windows Hilfe"), {});
    winHelp->setVisible(false);
    winHelp->setEnabled(false);
    help->addSeparator();
    addItem(help, "mnuSupport", QStringLiteral("S&upport"),
            [] { if (frame::hooks().showSupport) frame::hooks().showSupport(); });
    help->addSeparator();
    addItem(help, "mnuAbout", QStringLiteral("&Über ..."), [] { if (frame::hooks().showAbout) frame::hooks().showAbout(); });
    addItem(help, "mnuFernoOpenerSeparator", QString(), {})->setSeparator(true);
    QAction* companion = addItem(help, "mnuFernoOpener", QStringLiteral("Ferno Opener bei Programmstart anzeigen"), {});
    companion->setCheckable(true);
    companion->setChecked(true);
    // The new state is stored first and then read back, so the variable follows what the settings
    // hold. Unticking stores "False", which reads back as false; a missing entry counts as "True",
    // and unreadable text leaves the variable unchanged.
    connect(companion, &QAction::triggered, this, [this, companion] {
        toggleStored(companion, "InternalKeys", "Show FernoOpener at Startup");
        frame::gbShowCompanionAtStart =
            vb::BooleanFromText(settings::GetSetting(App, QStringLiteral("InternalKeys"),
                                                     QStringLiteral("Show FernoOpener at Startup"),
                                                     QStringLiteral("True")))
                .value_or(frame::gbShowCompanionAtStart);
    });
    addItem(help, "mnuFernoOpenerLaunch", QStringLiteral("Ferno Opener jetzt zeigen"), {});
    for (const char* name : {"mnuFernoOpenerSeparator", "mnuFernoOpener", "mnuFernoOpenerLaunch"})
        Item(QString::fromLatin1(name))->setVisible(false);
}

void frmMDIMain::buildPopup()
{
    mnuDBPopUp = new QMenu(QStringLiteral("DEBUG Popup Menu"), this);
    mnuDBPopUp->setObjectName(QStringLiteral("mnuDBPopUp"));
    mnuDBPopUp->menuAction()->setVisible(false);   // shown only as the popup
    // A twin has no action of its own but sets off the entry or button it names. The name is
    // looked up at the click, first among the menu entries, then among the buttons:
    // sftBtnMoveFirst is no menu entry, so its button is clicked and sends "First". An unknown
    // name does nothing, and a disabled original does not react. The twin's own name must differ
    // from the original's, as both kinds of entry share m_items.
    auto twin = [this](const char* name, const QString& caption, const QString& of) {
        QAction* item = addItem(mnuDBPopUp, name, caption, [this, of] {
            if (QAction* original = Item(of))
                original->trigger();
            else if (QToolButton* button = Button(of))
                button->click();
        });
        return item;
    };
    addItem(mnuDBPopUp, "mnuPOPUPDebug", QStringLiteral("DEBUG Code"), {})->setVisible(false);
    twin("mnuPOPUP_VLToday", QStringLiteral("Today"), QStringLiteral("mnuVLToday"));
    mnuDBPopUp->addSeparator();
    twin("mnuPOPUP_MoveFirst", QStringLiteral("Zum ersten Eintrag"), QStringLiteral("sftBtnMoveFirst"));
    twin("mnuPOPUP_MovePrevious", QStringLiteral("Zum vorigen Eintrag"), QStringLiteral("sftBtnMovePrev"));
    twin("mnuPOPUP_MoveNext", QStringLiteral("Zum nächsten Eintrag"), QStringLiteral("sftBtnMoveNext"));
    twin("mnuPOPUP_MoveLast", QStringLiteral("Zum letzten Eintrag"), QStringLiteral("sftBtnMoveLast"));
    mnuDBPopUp->addSeparator();
    twin("mnuPOPUP_NewEintry", QStringLiteral("Neuer Eintrag"), QStringLiteral("sftBtnNewEntry"));
    twin("mnuPOPUP_Delete", QStringLiteral("Markierten Eintrag löschen"), QStringLiteral("sftBtnMoveDel"));
    mnuDBPopUp->addSeparator();
    twin("mnuPOPUP_TravelCostUserData", QStringLiteral("Benutzerdaten"), QStringLiteral("mnuTravelCostUserData"));
    twin("mnuPOPUP_ExternalApps", QStringLiteral("Fremdprogramme"), QStringLiteral("mnuExternalApps"));
    twin("mnuPOPUP_Import", QStringLiteral("Import Assistent"), QStringLiteral("mnuImport"));
    twin("mnuPOPUP_LinkManager", QStringLiteral("Link Manager"), QStringLiteral("mnuLinkManager"));
    twin("mnuPOPUP_TabelEditor", QStringLiteral("Tabellenverwaltung"), QStringLiteral("mnuTabelEditor"));
    twin("mnuPOPUP_TravelCostCurrency", QStringLiteral("Währungseinstellungen"), QStringLiteral("mnuTravelCostCurrency"));
    mnuDBPopUp->addSeparator();
    twin("mnuPOPUP_MetaSearch", QStringLiteral("Suche"), QStringLiteral("mnuMetaSearch"))->setVisible(false);
    mnuDBPopUp->addSeparator()->setVisible(false);
    // Form_Load shows and enables only the entry in the System menu; this twin is not touched
    // there.
    QAction* game = twin("mnuPOPUP_HomeVLXBricks", QStringLiteral("Pause vom Verwalten"), QStringLiteral("mnuHomeVLXBricks"));
    game->setVisible(false);
    game->setEnabled(false);
}

// Places a button at a fixed spot on the CoolBar, with left given in twips; there is no layout
// that would move its neighbours. CoolBar must exist already. Unlike in addItem(), the action must
// not be empty, because it is called without a test. The button is registered for Button() in a
// map separate from the menu entries.
void frmMDIMain::addButton(const char* name, int left, const QString& tip, std::function<void()> action)
{
    auto* button = new QToolButton(CoolBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setGeometry(twips(left), twips(45), twips(330), twips(330));
    button->setIcon(buttonPicture(name));
    connect(button, &QToolButton::clicked, this, [action] { action(); });
    m_buttons.insert(button->objectName(), button);
}

void frmMDIMain::startExternal(const char* key)
{
    const QString line = settings::GetSetting(App, QStringLiteral("ExternalApps"), QString::fromLatin1(key));
    // No program has been entered under this key, so the click does nothing.
    if (line.isEmpty())
        return;
    shell::StartProgram(line.trimmed());   // a failure to start stays silent
}

void frmMDIMain::buildToolBar()
{
    CoolBar = new QWidget(this);
    CoolBar->setObjectName(QStringLiteral("CoolBar"));
    CoolBar->setFixedHeight(twips(420));
    NavBand = new QWidget(CoolBar);
    NavBand->setObjectName(QStringLiteral("NavBand"));
    NavBand->setGeometry(0, 0, twips(4500), twips(420));
    // The band is a sibling of the buttons and covers the same area, so it has to lie beneath them
    // or it would hide them and take their clicks.
    NavBand->lower();
    // Makes a click handler for one command word. The word is captured by value because the
    // parameter is gone by the time of the click.
    auto record = [this](const QString& word) { return [this, word] { MoveCurrentRecord(word); }; };
    // Presses the preview button of the modal window in front, found by its object name. Without
    // such a window or button nothing happens.
    addButton("sftPreView", 240, QStringLiteral("Druckvorschau"), [] {
        if (QWidget* form = QApplication::activeModalWidget())
            if (auto* preview = form->findChild<QAbstractButton*>(QStringLiteral("cmdDruckVorschau")))
                preview->click();
    });
    addButton("SoftBttn3", 720, QStringLiteral("Ausschneiden"), [] { basVelunda::ClipboardCut(); });
    addButton("SoftBttn2", 1080, QStringLiteral("Kopieren"), [] { basVelunda::ClipboardCopy(); });
    addButton("SoftBttn4", 1440, QStringLiteral("Einfügen"), [] { basVelunda::ClipboardPaste(); });
    addButton("sftBtnMoveFirst", 1920, QStringLiteral("Zum ersten Eintrag"), record(QStringLiteral("First")));
    addButton("sftBtnMovePrev", 2265, QStringLiteral("Zum vorigen Eintrag"), record(QStringLiteral("Previous")));
    addButton("sftBtnMoveNext", 2625, QStringLiteral("Zum nächsten Eintrag"), record(QStringLiteral("Next")));
    addButton("sftBtnMoveLast", 2970, QStringLiteral("Zum letzten Eintrag"), record(QStringLiteral("Last")));
    addButton("sftBtnNewEntry", 3480, QStringLiteral("Neuer Eintrag"), record(QStringLiteral("NewEntry")));
    addButton("sftBtnMoveDel", 3960, QStringLiteral("Löschen"), record(QStringLiteral("Delete")));
    addButton("sftBtnMoveUpdate", 4320, QStringLiteral("Übernehmen"), record(QStringLiteral("Update")));
    const std::pair<const char*, const char*> programs[] = {
        {"sftBtnWordprocessor", "PathToWordprocApp"}, {"sftBtnSpreadsheet", "PathToSpreadsheetApp"},
        {"sftBtnDrawingApp", "PathToGraphApp"},       {"sftBtnBanking", "PathToBankingApp"},
        {"sftBtnOnlineApp", "PathToOnlineApp"},       {"sftBtnScanning", "PathToScannerApp"},
        {"sftBtnDictionary", "PathToDictionaryApp"}};
    // Matched to programs by position: the loop counts by programs, so a new program needs its tip
    // at the same index.
    const char* tips[] = {"Textverarbeitung aufrufen",     "Tabellenkalkulation aufrufen", "Grafikprogramm aufrufen",
                          "Home-Banking Programm aufrufen", "Online Programm aufrufen",     "Scanning Programm aufrufen",
                          "Vokabeltrainer aufrufen"};
    // Steps of 360 twips with buttons 330 wide leave a gap of 30. The first stands at 4920, the
    // seventh at 4920 + 6 * 360 = 7080.
    int left = 4920;
    for (std::size_t i = 0; i < std::size(programs); ++i, left += 360) {
        // Points to a string literal, so the handler can still use it after the local array is
        // gone.
        const char* key = programs[i].second;
        addButton(programs[i].first, left, QString::fromUtf8(tips[i]), [this, key] { startExternal(key); });
    }
    // Hidden but still registered, so Button() finds it. As it is the last in the row, it leaves
    // no hole.
    Button(QStringLiteral("sftBtnDictionary"))->hide();
}
