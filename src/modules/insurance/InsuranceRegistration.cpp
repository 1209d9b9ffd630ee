#include "modules/insurance/InsuranceRegistration.h"

#include "modules/insurance/frmInsurance.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace insurance {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Insurance),
                             [](OverviewSource& overview) -> QWidget* { return new frmInsurance(overview); });
}

} // namespace insurance

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_insurance()
{
    insurance::RegisterForms();
}
