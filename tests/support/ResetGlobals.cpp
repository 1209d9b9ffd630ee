/*
 * Assigns each shared variable its start value, so one test's leftovers can't steer the next; the
 * module visibility flags start as true, not cleared.
 */
#include "ResetGlobals.h"

#include "services/kit/ActivationCommand.h"
#include "services/records/AmountInput.h"
#include "services/settings/RecentModule.h"
#include "services/settings/basConstants.h"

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
