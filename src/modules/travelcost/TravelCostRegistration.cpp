#include "modules/travelcost/TravelCostRegistration.h"

#include "modules/travelcost/frmTravelCost.h"
#include "modules/travelcost/frmTravelCostCurrency.h"
#include "modules/travelcost/frmTravelCostUserData.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace travelcost {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::TravelCost),
                             [](OverviewSource& overview) -> QWidget* { return new frmTravelCost(overview); });
    // The trip's picture and video archives are registered with the media
    // forms (frmTravelCostBildArchiv, frmTravelCostVideoArchiv).
    basVelunda::RegisterForm(QStringLiteral("frmTravelCostUserData"),
                             [](OverviewSource&) -> QWidget* { return new frmTravelCostUserData(); });
    basVelunda::RegisterForm(QStringLiteral("frmTravelCostCurrency"),
                             [](OverviewSource&) -> QWidget* { return new frmTravelCostCurrency(); });
}

} // namespace travelcost

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_travelcost()
{
    travelcost::RegisterForms();
}
