#include "modules/medialibrary/MediaLibraryRegistration.h"

#include "modules/medialibrary/frmCDVideo.h"

#include "services/FormRegistry.h"
#include "services/ModuleCatalogue.h"

namespace medialibrary {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::CDVideo),
                             [](OverviewSource& overview) -> QWidget* { return new frmCDVideo(overview); });
}

} // namespace medialibrary
