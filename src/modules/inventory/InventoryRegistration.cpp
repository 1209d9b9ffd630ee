#include "modules/inventory/InventoryRegistration.h"

#include "modules/inventory/frmInventar.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace inventory {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Inventar),
                             [](OverviewSource& overview) -> QWidget* { return new frmInventar(overview); });
}

} // namespace inventory

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_inventory()
{
    inventory::RegisterForms();
}
