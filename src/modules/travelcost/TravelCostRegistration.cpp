#include "modules/travelcost/TravelCostRegistration.h"

#include "modules/travelcost/frmTravelCostCurrency.h"
#include "modules/travelcost/frmTravelCostUserData.h"

#include "services/FormRegistry.h"

namespace travelcost {

void RegisterForms()
{
    basVelunda::RegisterForm(QStringLiteral("frmTravelCostUserData"),
                             [](OverviewSource&) -> QWidget* { return new frmTravelCostUserData(); });
    basVelunda::RegisterForm(QStringLiteral("frmTravelCostCurrency"),
                             [](OverviewSource&) -> QWidget* { return new frmTravelCostCurrency(); });
}

} // namespace travelcost
