#include "modules/userdata/UserDataRegistration.h"

#include "modules/userdata/frmUserData.h"

#include "services/FormRegistry.h"
#include "services/ModuleCatalogue.h"

namespace userdata {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::UserData),
                             [](OverviewSource& overview) -> QWidget* { return new frmUserData(overview); });
}

} // namespace userdata
