#include "app/basOpeners.h"

#include "app/frmMain.h"
#include "launch/FormOpeners.h"
#include "launch/ModuleSwitches.h"
#include "services/basConstants.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/vb/Vb.h"
#include "services/frmDruckHinweis.h"
#include "services/frmErrors.h"

namespace basOpeners {

namespace {
// The main window follows the switches whenever they may have changed.
void applySwitches()
{
    if (frmMain* main = frmMainForm.loaded())
        main->ApplyModuleSwitches();
}
} // namespace

void ReadModuleSwitches() { basVelunda::ReadModuleSwitches(); }
void ReloadModuleSwitches()
{
    basVelunda::ReloadModuleSwitches();
    applySwitches();
}
void ShowSnapInHint()
{
    basVelunda::ShowSnapInHint();
    applySwitches();
}
void OpenSnapInManager()
{
    basVelunda::OpenSnapInManager();
    applySwitches();
}

void OpenRecentModule(frmMain& main)
{
    using namespace basConstants;
    const QString stored = settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                                                QStringLiteral("Open Recent Modul on AppStart"));
    try {
        giRecentModule = vb::CInt(stored);
    } catch (const AppError&) {
        // absent or no number: stays at the Today page
    }
    main.mnuOpenRecentModul->setChecked(giRecentModule != 0);
    gbSwitchingModule = true;
    UnloadModuleForms(main);
    gbSwitchingModule = false;
    qint16 module = giRecentModule;
    main.SomethingClicked(module);
}

void UnloadModuleForms(frmMain& main)
{
    // No module form is ever an MDI child, so only the entry count changes.
    main.ShowEntryCount();
}

// Provided by the overview area.
void ConfigureOverview(frmMain& main) { main.ConfigureOverview(); }
void ShowTodayPage(frmMain& main) { main.ShowTodayPage(); }
void OpenModuleFormPage(frmMain& main, int buttonIndex) { main.cmdButton_Click(buttonIndex); }

// Provided by the tool, exchange and game areas.
void OpenTravelCostUserData() { basVelunda::OpenTravelCostUserData(); }
void OpenExternalApps() { basVelunda::OpenExternalApps(); }
void OpenImportDialog() { basVelunda::OpenImportDialog(); }
void OpenLinkManager() { basVelunda::OpenLinkManager(); }
void OpenTabellenEditor() { basVelunda::OpenTabellenEditor(); }
void OpenTravelCostCurrency() { basVelunda::OpenTravelCostCurrency(); }
void OpenCurrencyConverter() {}
void OpenDatabaseImport() {}
void OpenBricksGame() {}
void OpenPrintHint()
{
    // The menu always shows the hint: that is how the user switches it on again.
    Dialogs::ShowModal(new frmDruckHinweis(), frmMainForm.loaded());
}

void OpenErrorList()
{
    Dialogs::ShowModal(frmErrorsForm.get(), frmMainForm.loaded());
}
void ExportOverviewToText() {}

void ClipboardCut() { basVelunda::ClipboardCut(); }
void ClipboardCopy() { basVelunda::ClipboardCopy(); }
void ClipboardPaste() { basVelunda::ClipboardPaste(); }

void RefreshExternalAppButtons() {}

} // namespace basOpeners
