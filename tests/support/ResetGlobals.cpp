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
    gsPictureFile.clear();
    gsWaveFile.clear();
    giLastErrNumber = 0;
    gsLastErrText.clear();

    gbModulVisible.fill(true);

    gsArchiveQuery.clear();
    gsArchiveParentID.clear();
    gaBrowserFiles.clear();

    gsBrowserCaption.clear();
    gsBrowserTitleLabel.clear();
    gsBrowserTitle.clear();
    gsBrowserSubLabel.clear();
    gsBrowserSubTitle.clear();
    gsMediaTitle.clear();
    gsMediaDate.clear();
    gsMediaDestination.clear();
    for (QVariant* v : {&gvPictureArchiveQuery, &gvPictureKillQuery, &gvMediaParentID, &gvVideoLinkQuery,
                        &gvVideoArchiveQuery, &gvVideoKillQuery, &gvVideoParentID})
        *v = QVariant();
    gvVideoTitleControl = nullptr;
    gvVideoDateControl = nullptr;
    gvVideoDestinationControl = nullptr;
}
