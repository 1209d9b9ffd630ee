#include "modules/pictures/PicturesRegistration.h"

#include "modules/pictures/frmBildArchiv.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace pictures {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::BildArchiv),
                             [](OverviewSource& overview) -> QWidget* { return new frmBildArchiv(overview); });
}

} // namespace pictures

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_pictures()
{
    pictures::RegisterForms();
}
