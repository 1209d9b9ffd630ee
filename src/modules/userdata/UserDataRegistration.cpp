#include "modules/userdata/UserDataRegistration.h"

#include "modules/userdata/frmUserData.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace userdata {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::UserData),
                             [](OverviewSource& overview) -> QWidget* { return new frmUserData(overview); });
}

} // namespace userdata

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_userdata()
{
    userdata::RegisterForms();
}
