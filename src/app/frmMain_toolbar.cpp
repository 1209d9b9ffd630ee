/*
 * Builds the toolbar from a table and turns each click into an action by the button's key. A key
 * is looked up among the outside programs first, then among the window's own handlers. Deleting,
 * updating and moving go to MoveCurrentRecord as command words. New entry and print preview
 * instead leave a request for the next activation and open the module form through
 * cmdButton_Click(0), so the request has to be set before that call and withdrawn after it.
 */
#include "app/frmMain.h"

#include "app/ErrTrap.h"
#include "app/Icons.h"
#include "launch/ExternalApps.h"
#include "services/kit/ActivationCommand.h"
#include "services/settings/basConstants.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"

#include <QToolButton>

namespace {
// key becomes the button's name and comes back with ButtonClick, so it must match the comparisons
// there. tip and symbol are UTF-8, and size is in twips.
struct ToolButton {
    const char* key;
    const char* tip;
    const char* symbol;
    int left;
    int size;
    QColor colour;
};

// key must equal the key of a button in buildToolbar; value is the name of the setting, not the
// program's path.
struct OutsideProgram {
    const char* key;
    const char* value;
};

// Each outside-program button starts the program stored under its value.
const OutsideProgram OutsidePrograms[6] = {
    {"sftBtnWordprocessor", "PathToWordprocApp"}, {"sftBtnSpreadsheet", "PathToSpreadsheetApp"},
    {"sftBtnDrawingApp", "PathToGraphApp"},       {"sftBtnBanking", "PathToBankingApp"},
    {"sftBtnOnlineApp", "PathToOnlineApp"},       {"sftBtnScanning", "PathToScannerApp"}};
} // namespace

void frmMain::buildToolbar()
{
    CoolBar = new ToolBar(client);
    CoolBar->setObjectName(QStringLiteral("CoolBar"));
    const QColor record(70, 110, 160), clip(120, 120, 120), outside(60, 140, 90);
    const ToolButton buttons[] = {
        {"sftPreView", "Druckvorschau", "P", 240, 400, record},
        {"SoftBttn9", "Ausschneiden", "X", 720, 400, clip},
        {"SoftBttn8", "Kopieren", "C", 1200, 400, clip},
        {"SoftBttn10", "Einfügen", "V", 1680, 400, clip},
        {"sftBtnNewEntry", "Neuer Eintrag", "+", 2400, 400, record},
        {"sftBtnMoveDel", "Löschen", "–", 2880, 400, record},
        {"sftBtnMoveUpdate", "Übernehmen", "✓", 3360, 400, record},
        {"sftBtnWordprocessor", "Textverarbeitung aufrufen", "T", 4080, 405, outside},
        {"sftBtnSpreadsheet", "Tabellenkalkulation aufrufen", "K", 4590, 405, outside},
        {"sftBtnDrawingApp", "Grafikprogramm aufrufen", "G", 5085, 405, outside},
        {"sftBtnBanking", "Home-Banking Programm aufrufen", "B", 5580, 405, outside},
        {"sftBtnOnlineApp", "Online Programm aufrufen", "O", 6090, 405, outside},
        {"sftBtnScanning", "Scanning Programm aufrufen", "S", 6585, 405, outside},
        {"sftBtnMoveFirst", "Zum ersten Eintrag", "|<", 7200, 400, record},
        {"sftBtnMovePrev", "Zum vorigen Eintrag", "<", 7680, 400, record},
        {"sftBtnMoveNext", "Zum nächsten Eintrag", ">", 8160, 400, record},
        {"sftBtnMoveLast", "Zum letzten Eintrag", ">|", 8640, 400, record},
    };
    // The icon is 8 pixels smaller than its button. At 15 twips to the pixel, a button of 405 is
    // 27 pixels wide and its icon 19.
    for (const ToolButton& b : buttons) {
        QToolButton* button = CoolBar->AddButton(QString::fromLatin1(b.key), QString::fromUtf8(b.tip),
                                                 Icons::ToolIcon(QString::fromUtf8(b.symbol), b.colour, twips(b.size) - 8),
                                                 b.left, b.size);
        // Keeps the horizontal place AddButton chose and changes only the height at which the
        // button sits.
        button->move(button->x(), twips(55));
    }
    // These four are created and then hidden, so they take no clicks while their handlers stay
    // connected.
    for (const char* hidden : {"sftBtnMoveFirst", "sftBtnMovePrev", "sftBtnMoveNext", "sftBtnMoveLast"})
        CoolBar->Buttons(QString::fromLatin1(hidden))->hide();
    CoolBar->setGeometry(0, 0, twips(12000), twips(510));

    connect(CoolBar, &ToolBar::ButtonClick, this, [this](const QString& key) {
        // The return leaves the whole handler, so a key found here never reaches the comparisons
        // below.
        for (const OutsideProgram& p : OutsidePrograms) {
            if (key == QLatin1String(p.key))
                return StartOutsideProgram(QString::fromLatin1(p.value));
        }
        if (key == QLatin1String("sftPreView"))
            sftPreView_Click();
        else if (key == QLatin1String("sftBtnNewEntry"))
            sftBtnNewEntry_Click();
        else if (key == QLatin1String("sftBtnMoveDel"))
            sftBtnMoveDel_Click();
        else if (key == QLatin1String("sftBtnMoveUpdate"))
            sftBtnMoveUpdate_Click();
        else if (key == QLatin1String("sftBtnMoveFirst"))
            sftBtnMoveFirst_Click();
        else if (key == QLatin1String("sftBtnMovePrev"))
            sftBtnMovePrev_Click();
        else if (key == QLatin1String("sftBtnMoveNext"))
            sftBtnMoveNext_Click();
        else if (key == QLatin1String("sftBtnMoveLast"))
            sftBtnMoveLast_Click();
        // the three clipboard buttons have no action
    });
}

namespace {
// The Today page, the personal data and the options list no records.
bool noRecordModule(int module)
{
    // A number that belongs to no area counts as having no records. The empty case must be tested
    // first, because area is dereferenced right after it.
    const std::optional<modules::Area> area = modules::AreaOf(module);
    return !area || modules::Describe(*area).shows != modules::Shows::Overview;
}
} // namespace

// The form opened by cmdButton_Click(0) is meant to find the request when it is activated.
// Withdrawing it afterwards keeps a later activation from starting another new entry. The count is
// refreshed last, since a record may have been added.
void frmMain::sftBtnNewEntry_Click()
{
    if (noRecordModule(iActiveModule))
        return;
    ErrTrap err; // the request is withdrawn even when the form could not be opened
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::NewRecord);
    err.run([this] { cmdButton_Click(0); });
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::None);
    err.run([this] { ShowEntryCount(); });
}

// Follows the same steps as a new entry, with a different request. No count is refreshed, as a
// preview adds no record.
void frmMain::sftPreView_Click()
{
    if (noRecordModule(iActiveModule))
        return;
    ErrTrap err;
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::PrintPreview);
    err.run([this] { cmdButton_Click(0); });
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::None);
}

void frmMain::sftBtnMoveUpdate_Click() { MoveCurrentRecord(QStringLiteral("Update")); }

// The Delete command itself handles an empty overview and asks the user. The count is refreshed
// whatever the outcome, even if nothing was deleted.
void frmMain::sftBtnMoveDel_Click()
{
    if (noRecordModule(iActiveModule))
        return;
    MoveCurrentRecord(QStringLiteral("Delete"));
    ShowEntryCount();
}

// The word passed is the key under which the command is looked up in the command table, so its
// spelling has to match there.
void frmMain::sftBtnMoveFirst_Click() { MoveCurrentRecord(QStringLiteral("First")); }
void frmMain::sftBtnMovePrev_Click() { MoveCurrentRecord(QStringLiteral("Previous")); }
void frmMain::sftBtnMoveNext_Click() { MoveCurrentRecord(QStringLiteral("Next")); }
void frmMain::sftBtnMoveLast_Click() { MoveCurrentRecord(QStringLiteral("Last")); }

// registryValue names the setting that holds the program, as listed in OutsidePrograms.
void frmMain::StartOutsideProgram(const QString& registryValue)
{
    // A stored line that names no startable program is reported.
    basVelunda::StartExternalApp(registryValue, Caption());
}
