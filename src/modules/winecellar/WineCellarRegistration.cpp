#include "modules/winecellar/WineCellarRegistration.h"

#include "modules/winecellar/frmWines.h"

#include "services/FormRegistry.h"
#include "services/ModuleCatalogue.h"

namespace winecellar {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Wines),
                             [](OverviewSource& overview) -> QWidget* { return new frmWines(overview); });
}

} // namespace winecellar
