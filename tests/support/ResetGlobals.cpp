#include "ResetGlobals.h"

#include "services/ActivationCommand.h"
#include "services/AmountInput.h"
#include "services/RecentModule.h"
#include "services/basConstants.h"

void ResetGlobals()
{
    using namespace basConstants;
    gsDBPath.clear();
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::None);
    recentmodule::number = 0;
    amountinput::textOnEntry.clear();
    giLastErrNumber = 0;
    gsLastErrText.clear();

    gbModulVisible.fill(true);
}
