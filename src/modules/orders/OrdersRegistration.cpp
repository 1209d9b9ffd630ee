#include "modules/orders/OrdersRegistration.h"

#include "modules/orders/frmAuktionen.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace orders {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Auktionen),
                             [](OverviewSource& overview) -> QWidget* { return new frmAuktionen(overview); });
}

} // namespace orders

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_orders()
{
    orders::RegisterForms();
}
