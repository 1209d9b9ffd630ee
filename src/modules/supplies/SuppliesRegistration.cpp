#include "modules/supplies/SuppliesRegistration.h"

#include "modules/supplies/frmVorrat.h"

#include "services/FormRegistry.h"
#include "services/ModuleCatalogue.h"

namespace supplies {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Vorrat),
                             [](OverviewSource& overview) -> QWidget* { return new frmVorrat(overview); });
}

} // namespace supplies
