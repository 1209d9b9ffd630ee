/*
 * Builds the main window's menu bar and its popup menu, and holds the handlers behind them.
 * buildMenus creates everything in one pass, calling buildProgramMenu and buildPopup on the way. A
 * module entry stores its number in iActiveModule and then calls SomethingClicked, which reads on
 * from there. Most tools go through runTool, which clears away the open module forms first, and
 * the option tools can be reached from the menu, the popup and a row of buttons through the same
 * handlers. The view switches change a bar and lay the window out again, or write a setting.
 */
#include "app/frmMain.h"

#include "app/basOpeners.h"
#include "app/basStartup.h"
#include "app/frmAboutBox.h"
#include "app/MainOverviewSource.h"
#include "app/frmSupport.h"
#include "launch/FormOpeners.h"
#include "services/settings/RecentModule.h"
#include "services/settings/basConstants.h"
#include "platform/settings/Settings.h"
#include "services/kit/SoundShell.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"

#include <QMenuBar>

namespace {
// The application name under which the handlers below save their settings. Changing it would make
// them write to another place than before.
const QString App = QStringLiteral("VELUNDA");
} // namespace

// The menu owns the new action; the returned pointer is for the form's member and must not be
// deleted. The object name is set apart from the caption, so the entry can be found whatever its
// text says. An empty shortcut and a null handler are both allowed and simply leave that part out.
QAction* frmMain::addItem(QMenu* menu, const QString& name, const QString& caption, void (frmMain::*handler)(),
                          const QKeySequence& shortcut)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    // triggered carries the check mark as a bool, but these handlers take no argument and Qt drops
    // it. A checkable entry's handler therefore asks its action for the state.
    if (handler)
        connect(item, &QAction::triggered, this, handler);
    return item;
}

// Caption and object name come from the module's descriptor, so a module is described in one place
// and not again here. The area is captured by value and turned into its number only on a click.
void frmMain::addModuleItem(QMenu* menu, modules::Area area)
{
    const modules::ModuleDescriptor& d = modules::Describe(area);
    QAction* item = menu->addAction(QString::fromUtf8(d.menuCaption));
    item->setObjectName(QString::fromLatin1(d.menuItem));
    connect(item, &QAction::triggered, this, [this, area] {
        // The number is stored before the call, so code that looks at iActiveModule during
        // SomethingClicked already finds the new module.
        iActiveModule = modules::Number(area);
        SomethingClicked(iActiveModule);
    });
}

// Meant to run once: a second call would add all menus again and point the members at the new
// actions. The order of the calls is the order on screen. Handlers that read an action, such as
// mnuToolbar_Click, rely on the members set here.
void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* system = bar->addMenu(QStringLiteral("System"));
    mnuCurrConvert = addItem(system, QStringLiteral("mnuCurrConvert"), QStringLiteral("EURO MDB-Währungskonvertierung"),
                             &frmMain::mnuCurrConvert_Click);
    system->addSeparator();
    mnuVelundaUpgrade = addItem(system, QStringLiteral("mnuVelundaUpgrade"), QStringLiteral("Datenbank importieren"),
                                &frmMain::mnuVelundaUpgrade_Click);
    system->addSeparator();
    mnuHomeVLXBricks = addItem(system, QStringLiteral("mnuHomeVLXBricks"), QStringLiteral("Pause vom Verwalten"),
                               &frmMain::mnuHomeVLXBricks_Click);
    // The entry is created all the same, so the member points to a real action, but it starts
    // hidden and disabled.
    mnuHomeVLXBricks->setVisible(false);
    mnuHomeVLXBricks->setEnabled(false);
    system->addSeparator();
    mnuExit = addItem(system, QStringLiteral("mnuExit"), QStringLiteral("Beenden"), &frmMain::mnuExit_Click);

    QMenu* edit = bar->addMenu(QStringLiteral("Bearbeiten"));
    mnuNewEntry = addItem(edit, QStringLiteral("mnuNewEntry"), QStringLiteral("Neuer Eintrag"), &frmMain::mnuNewEntry_Click,
                          QKeySequence(QStringLiteral("Ctrl+N")));
    edit->addSeparator();
    mnuCut = addItem(edit, QStringLiteral("mnuCut"), QStringLiteral("Ausschneiden"), &frmMain::mnuCut_Click,
                     QKeySequence(QStringLiteral("Ctrl+X")));
    mnuCopy = addItem(edit, QStringLiteral("mnuCopy"), QStringLiteral("Kopieren"), &frmMain::mnuCopy_Click,
                      QKeySequence(QStringLiteral("Ctrl+C")));
    mnuPaste = addItem(edit, QStringLiteral("mnuPaste"), QStringLiteral("Einfügen"), &frmMain::mnuPaste_Click,
                       QKeySequence(QStringLiteral("Ctrl+V")));

    QMenu* view = bar->addMenu(QStringLiteral("Ansicht"));
    mnuToolbar = addItem(view, QStringLiteral("mnuToolbar"), QStringLiteral("Symbolleiste"), &frmMain::mnuToolbar_Click);
    mnuStatusBar = addItem(view, QStringLiteral("mnuStatusBar"), QStringLiteral("Statuszeile"), &frmMain::mnuStatusBar_Click);
    view->addSeparator();
    mnuCallZORPictureEditor = addItem(view, QStringLiteral("mnuCallZORPictureEditor"),
                                      QStringLiteral("Internes Grafikprogramm verwenden"),
                                      &frmMain::mnuCallZORPictureEditor_Click);
    view->addSeparator();
    mnuOpenRecentModul = addItem(view, QStringLiteral("mnuOpenRecentModul"),
                                 QStringLiteral("Letztes Modul beim Start aufrufen"), &frmMain::mnuOpenRecentModul_Click);
    for (QAction* item : {mnuToolbar, mnuStatusBar, mnuCallZORPictureEditor, mnuOpenRecentModul})
        item->setCheckable(true); // Qt inverts the mark before the handler runs
    // setChecked emits toggled and not triggered, so the two marks are set without running the
    // handlers and without a layout pass. The other two checkable entries get no mark here.
    mnuToolbar->setChecked(true);
    mnuStatusBar->setChecked(true);

    buildProgramMenu(bar->addMenu(QStringLiteral("Programm")));

    QMenu* help = bar->addMenu(QStringLiteral("Hilfe"));
    mnuHilfe = addItem(help, QStringLiteral("mnuHilfe"), QStringLiteral("Hilfe"), &frmMain::mnuHilfe_Click,
                       QKeySequence(Qt::Key_F1));
    help->addSeparator();
    mnuSupport = addItem(help, QStringLiteral("mnuSupport"), QStringLiteral("Support"), &frmMain::mnuSupport_Click);
    help->addSeparator();
    mnuAbout = addItem(help, QStringLiteral("mnuAbout"), QStringLiteral("Über ..."), &frmMain::mnuAbout_Click);

    buildPopup();
}

// The module entries follow the order of modules::ProgramMenu, with a line after Today to set it
// apart. The options below them are fixed.
void frmMain::buildProgramMenu(QMenu* menu)
{
    for (modules::Area area : modules::ProgramMenu()) {
        addModuleItem(menu, area);
        if (area == modules::Area::Today)
            menu->addSeparator();
    }
    menu->addSeparator();
    // The six entries of this submenu use the same handlers, in the same order, as the table in
    // cmdOpt_Click. A tool added here has to be added there and in buildPopup as well if it should
    // be reachable from all three.
    QMenu* options = menu->addMenu(QStringLiteral("Optionen"));
    options->setObjectName(QStringLiteral("mnuOpt"));
    mnuTravelCostUserData = addItem(options, QStringLiteral("mnuTravelCostUserData"), QStringLiteral("Benutzerdaten"),
                                    &frmMain::mnuTravelCostUserData_Click);
    mnuExternalApps = addItem(options, QStringLiteral("mnuExternalApps"), QStringLiteral("Fremdprogramme"),
                              &frmMain::mnuExternalApps_Click);
    mnuImport = addItem(options, QStringLiteral("mnuImport"), QStringLiteral("Import Assistent"), &frmMain::mnuImport_Click);
    mnuLinkManager = addItem(options, QStringLiteral("mnuLinkManager"), QStringLiteral("Link Manager"),
                             &frmMain::mnuLinkManager_Click);
    mnuTabelEditor = addItem(options, QStringLiteral("mnuTabelEditor"), QStringLiteral("Tabellen"),
                             &frmMain::mnuTabelEditor_Click);
    mnuTravelCostCurrency = addItem(options, QStringLiteral("mnuTravelCostCurrency"),
                                    QStringLiteral("Währungseinstellungen"), &frmMain::mnuTravelCostCurrency_Click);
    menu->addSeparator();
    mnuPrintHint = addItem(menu, QStringLiteral("mnuPrintHint"), QStringLiteral("Druck Hinweis"), &frmMain::mnuPrintHint_Click);
    menu->addSeparator();
    mnuConfiguration = addItem(menu, QStringLiteral("mnuConfiguration"), QStringLiteral("Module verwalten ..."),
                               &frmMain::mnuConfiguration_Click);
}

// The form owns the popup as its parent. Its actions are not kept in members, so code that wants
// one has to find it by object name.
void frmMain::buildPopup()
{
    mnuDBPopUp = new QMenu(this);
    mnuDBPopUp->setObjectName(QStringLiteral("mnuDBPopUp"));
    QMenu* m = mnuDBPopUp;
    // Takes any callable, unlike addItem, which accepts only a member function without arguments.
    // The menu pointer is copied into a local so the lambda can capture it. Captions are read as
    // UTF-8 because some hold umlauts; names are plain ASCII.
    auto item = [this, m](const char* name, const char* caption, auto handler) {
        QAction* a = m->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
    };
    item("mnuPOPUP_VLToday", "Today", [this] {
        // Same two steps as in addModuleItem, with the number written out instead of taken from an
        // area.
        iActiveModule = 0;
        SomethingClicked(iActiveModule);
    });
    m->addSeparator();
    item("mnuPOPUP_MoveFirst", "Zum ersten Eintrag", [this] { sftBtnMoveFirst_Click(); });
    item("mnuPOPUP_MovePrevious", "Zum vorigen Eintrag", [this] { sftBtnMovePrev_Click(); });
    item("mnuPOPUP_MoveNext", "Zum nächsten Eintrag", [this] { sftBtnMoveNext_Click(); });
    item("mnuPOPUP_MoveLast", "Zum letzten Eintrag", [this] { sftBtnMoveLast_Click(); });
    m->addSeparator();
    // The popup calls the handlers of the toolbar buttons for moving, adding and deleting, so both
    // ways behave alike.
    item("mnuPOPUP_NewEintry", "Neuer Eintrag", [this] { sftBtnNewEntry_Click(); });
    item("mnuPOPUP_Delete", "Markierten Eintrag löschen", [this] { sftBtnMoveDel_Click(); });
    m->addSeparator();
    item("mnuPOPUP_TravelCostUserData", "Benutzerdaten", [this] { mnuTravelCostUserData_Click(); });
    item("mnuPOPUP_ExternalApps", "Fremdprogramme", [this] { mnuExternalApps_Click(); });
    item("mnuPOPUP_Import", "Import Assistent", [this] { mnuImport_Click(); });
    item("mnuPOPUP_LinkManager", "Link Manager", [this] { mnuLinkManager_Click(); });
    item("mnuPOPUP_TabelEditor", "Tabellenverwaltung", [this] { mnuTabelEditor_Click(); });
    item("mnuPOPUP_TravelCostCurrency", "Währungseinstellungen", [this] { mnuTravelCostCurrency_Click(); });
    m->addSeparator();
    item("mnuPOPUP_ASCII_Export", "ASCII Export", [this] { mnuPOPUP_ASCII_Export_Click(); });
    m->addSeparator();
}

// The module forms are unloaded before the tool opens, so none of them is open over the same data
// when it starts. m_overview must be set by then, as it is dereferenced here. The parameter is a
// plain function pointer: a lambda fits only if it captures nothing.
void frmMain::runTool(void (*open)(OverviewSource&))
{
    basOpeners::UnloadModuleForms(*this);
    open(*m_overview);
}

void frmMain::mnuCurrConvert_Click() { runTool(&basVelunda::OpenCurrencyConverter); }
void frmMain::mnuVelundaUpgrade_Click() { runTool(&basVelunda::OpenDatabaseImport); }
// Goes past runTool, so open module forms stay as they are. The print hint and the module manager
// below do the same.
void frmMain::mnuHomeVLXBricks_Click() { basVelunda::OpenBricksGame(*m_overview); }
void frmMain::mnuTravelCostUserData_Click() { runTool(&basVelunda::OpenTravelCostUserData); }
void frmMain::mnuExternalApps_Click() { runTool(&basVelunda::OpenExternalApps); }
void frmMain::mnuImport_Click() { runTool(&basVelunda::OpenImportDialog); }
void frmMain::mnuTravelCostCurrency_Click() { runTool(&basVelunda::OpenTravelCostCurrency); }
void frmMain::mnuPrintHint_Click() { basOpeners::OpenPrintHint(); }
void frmMain::mnuConfiguration_Click() { basOpeners::OpenSnapInManager(); }
void frmMain::mnuCut_Click() { basVelunda::ClipboardCut(); }
void frmMain::mnuCopy_Click() { basVelunda::ClipboardCopy(); }
void frmMain::mnuPaste_Click() { basVelunda::ClipboardPaste(); }
// Works on the form itself rather than on m_overview, and leaves the module forms open.
void frmMain::mnuPOPUP_ASCII_Export_Click() { basOpeners::ExportOverviewToText(*this); }

void frmMain::mnuLinkManager_Click()
{
    // Captures nothing, so it converts to the function pointer runTool expects; the overview comes
    // in as the argument.
    runTool([](OverviewSource& overview) {
        basVelunda::OpenLinkManager(overview);
    });
}

void frmMain::mnuTabelEditor_Click()
{
    runTool([](OverviewSource& overview) {
        basVelunda::OpenTabellenEditor(overview);
    });
}

// Serves the row of option buttons by calling the menu handlers directly, so a button and its menu
// entry cannot drift apart. The index counts from 0.
void frmMain::cmdOpt_Click(int Index)
{
    using Handler = void (frmMain::*)();
    // The position is the button's index: 3 opens the link manager, 5 the currency settings.
    // Reordering the table changes what the buttons do. Its size and the limit in the check below
    // must change together.
    static const Handler handlers[6] = {&frmMain::mnuTravelCostUserData_Click, &frmMain::mnuExternalApps_Click,
                                        &frmMain::mnuImport_Click,             &frmMain::mnuLinkManager_Click,
                                        &frmMain::mnuTabelEditor_Click,        &frmMain::mnuTravelCostCurrency_Click};
    // An index outside 0 to 5 does nothing; without the check it would read past the table.
    if (Index >= 0 && Index < 6)
        (this->*handlers[Index])();
}

// Leaves by unloading the form rather than by ending the application from here.
void frmMain::mnuExit_Click() { Unload(); }

// Names the action by a string that MoveCurrentRecord has to recognise, so the text must stay in
// step with it.
void frmMain::mnuNewEntry_Click() { MoveCurrentRecord(QStringLiteral("NewEntry")); }

void frmMain::mnuToolbar_Click()
{
    // Qt has already switched the mark, so the bar just follows it. Form_Resize has to come
    // second: it asks whether the toolbar is hidden to place the separator and the top line, and
    // would otherwise work with the old state.
    CoolBar->setVisible(mnuToolbar->isChecked());
    Form_Resize();
}

void frmMain::mnuStatusBar_Click()
{
    // The same order matters here, because the bottom line and the grid's height depend on whether
    // the status bar is shown.
    stsStatusBar->setVisible(mnuStatusBar->isChecked());
    Form_Resize();
}

void frmMain::mnuCallZORPictureEditor_Click()
{
    // Saved at once as the text True or False. Code that reads the setting has to compare with
    // these words, not with 1 and 0.
    settings::SaveSetting(App, QStringLiteral("ImagingSettings"), QStringLiteral("CallZORPictureEditor"),
                          mnuCallZORPictureEditor->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmMain::mnuOpenRecentModul_Click()
{
    recentmodule::number = 0;
    settings::SaveSetting(App, QStringLiteral("InternalKeys"), QStringLiteral("Open Recent Modul on AppStart"),
                          QStringLiteral("0"));
}

void frmMain::mnuHilfe_Click()
{
    // A missing page gives no message; only a failed hand-over does.
    const QString page = basStartup::ProgramFolder() + QStringLiteral("/hlp/html/index.html");
    if (basVelunda::ShellOpen(page) == basVelunda::ShellResult::NoAssociation)
        Dialogs::MsgBox(QStringLiteral("Die Hilfe konnte nicht aufgerufen werden. "), Msg::Information, Caption());
}

// The form object lives in frmSupportForm; the call only borrows the pointer, with the main window
// as parent.
void frmMain::mnuSupport_Click() { Dialogs::ShowModal(frmSupportForm.get(), this); }

void frmMain::mnuAbout_Click()
{
    Dialogs::ShowModal(frmAboutBoxForm.get(), this);
    // Comes after the dialog call, so the module switches are read again once it has returned.
    basOpeners::ReloadModuleSwitches();
}
