#include "app/basOpeners.h"

#include "app/frmMain.h"
#include "launch/FormOpeners.h"
#include "launch/ModuleSwitches.h"
#include "services/settings/RecentModule.h"
#include "services/export/Export.h"
#include "services/settings/basConstants.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/vb/Vb.h"
#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/dialogs/frmDruckHinweis.h"
#include "services/dialogs/frmErrors.h"

#include <cmath>

namespace basOpeners {

namespace {
// The main window follows the switches whenever they may have changed.
void applySwitches()
{
    if (frmMain* main = frmMainForm.loaded())
        main->ApplyModuleSwitches();
}
} // namespace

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
        // Only a whole number names a module: rounding "1,5" would open
        // one the user never chose.
        const double number = vb::CDbl(stored);
        recentmodule::number = number == std::trunc(number) ? vb::CInt(stored) : qint16(0);
    } catch (const AppError&) {
        // absent or no number: stays at the Today page
    }
    // A number changed outside the program, or a module switched off since,
    // would leave a blank overview.
    const std::optional<modules::Area> area = modules::AreaOf(recentmodule::number);
    if (!area || !modules::SwitchedOn(*area))
        recentmodule::number = 0;
    main.mnuOpenRecentModul->setChecked(recentmodule::number != 0);
    UnloadModuleForms(main);
    qint16 module = recentmodule::number;
    main.SomethingClicked(module);
}

void UnloadModuleForms(frmMain& main)
{
    // No module form is ever an MDI child, so only the entry count changes.
    main.ShowEntryCount();
}

void OpenPrintHint()
{
    // The menu always shows the hint: that is how the user switches it on again.
    Dialogs::ShowModal(new frmDruckHinweis(), frmMainForm.loaded());
}

void OpenErrorList()
{
    Dialogs::ShowModal(frmErrorsForm.get(), frmMainForm.loaded());
}

void ExportOverviewToText(frmMain& main)
{
    basVelunda::ExportOverviewToText(&main, *main.grdUebersicht, main.datPando->Recordset(), main.datPando->DatabaseName());
}

} // namespace basOpeners
