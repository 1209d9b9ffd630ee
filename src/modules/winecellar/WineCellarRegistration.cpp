#include "modules/winecellar/WineCellarRegistration.h"

#include "modules/winecellar/frmWines.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace winecellar {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Wines),
                             [](OverviewSource& overview) -> QWidget* { return new frmWines(overview); });
}

} // namespace winecellar

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_winecellar()
{
    winecellar::RegisterForms();
}
