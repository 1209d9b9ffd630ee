#include "modules/orders/OrdersRegistration.h"

#include "modules/orders/frmAuktionen.h"

#include "services/FormRegistry.h"
#include "services/ModuleCatalogue.h"

namespace orders {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Auktionen),
                             [](OverviewSource& overview) -> QWidget* { return new frmAuktionen(overview); });
}

} // namespace orders
