#include "app/basOpeners.h"

#include "app/frmMain.h"
#include "platform/basConstants.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/vb/Vb.h"
#include "services/frmDruckHinweis.h"
#include "services/frmErrors.h"

namespace basOpeners {

// Not yet provided by the module-launching area: switches stay at their
// start values (all modules on) and the hint and manager show nothing.
void ReadModuleSwitches() {}
void ReloadModuleSwitches() {}
void ShowSnapInHint() {}
void OpenSnapInManager() {}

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
void ConfigureOverview(frmMain&) {}
void ShowTodayPage(frmMain&) {}
void OpenModuleFormPage(frmMain&, int) {}

// Provided by the tool, exchange and game areas.
void OpenTravelCostUserData() {}
void OpenExternalApps() {}
void OpenImportDialog() {}
void OpenLinkManager() {}
void OpenTabellenEditor() {}
void OpenTravelCostCurrency() {}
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

void ClipboardCut() {}
void ClipboardCopy() {}
void ClipboardPaste() {}

void RefreshExternalAppButtons() {}

} // namespace basOpeners
