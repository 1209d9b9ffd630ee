#include "modules/drivebook/DriveBookRegistration.h"

#include "modules/drivebook/frmDriveBook.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace drivebook {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::DriveBook),
                             [](OverviewSource& overview) -> QWidget* { return new frmDriveBook(overview); });
    // The drive's picture and video archives are registered with the media
    // forms (frmDriveBookBildArchiv, frmDriveBookVideoArchiv).
}

} // namespace drivebook

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_drivebook()
{
    drivebook::RegisterForms();
}
