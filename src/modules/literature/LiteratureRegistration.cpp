#include "modules/literature/LiteratureRegistration.h"

#include "modules/literature/frmLiteratur.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace literature {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Literatur),
                             [](OverviewSource& overview) -> QWidget* { return new frmLiteratur(overview); });
}

} // namespace literature

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_literature()
{
    literature::RegisterForms();
}
