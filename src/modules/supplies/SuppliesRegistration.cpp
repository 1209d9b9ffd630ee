#include "modules/supplies/SuppliesRegistration.h"

#include "modules/supplies/frmVorrat.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace supplies {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Vorrat),
                             [](OverviewSource& overview) -> QWidget* { return new frmVorrat(overview); });
}

} // namespace supplies

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_supplies()
{
    supplies::RegisterForms();
}
