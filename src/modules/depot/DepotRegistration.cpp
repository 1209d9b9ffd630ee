#include "modules/depot/DepotRegistration.h"

#include "modules/depot/frmCurrencyConverter.h"
#include "modules/depot/frmDepot.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace depot {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Depot),
                             [](OverviewSource& overview) -> QWidget* { return new frmDepot(overview); });
    basVelunda::RegisterForm(QStringLiteral("frmCurrencyConverter"),
                             [](OverviewSource&) -> QWidget* { return new frmCurrencyConverter(); });
}

} // namespace depot

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_depot()
{
    depot::RegisterForms();
}
