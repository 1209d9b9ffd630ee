#include "modules/medialibrary/MediaLibraryRegistration.h"

#include "modules/medialibrary/frmCDVideo.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace medialibrary {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::CDVideo),
                             [](OverviewSource& overview) -> QWidget* { return new frmCDVideo(overview); });
}

} // namespace medialibrary

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_medialibrary()
{
    medialibrary::RegisterForms();
}
