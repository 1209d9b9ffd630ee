#include "modules/drivebook/DriveBookRegistration.h"

#include "modules/drivebook/frmDriveBook.h"

#include "services/FormRegistry.h"
#include "services/ModuleCatalogue.h"

namespace drivebook {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::DriveBook),
                             [](OverviewSource& overview) -> QWidget* { return new frmDriveBook(overview); });
    // The per-record archives of a drive are not part of this version.
    basVelunda::RegisterNotIncluded(QStringLiteral("frmDriveBookBildArchiv"),
                                    basVelunda::ToolNotIncludedText(QStringLiteral("Bildarchiv")));
    basVelunda::RegisterNotIncluded(QStringLiteral("frmDriveBookVideoArchiv"),
                                    basVelunda::ToolNotIncludedText(QStringLiteral("Videoarchiv")));
}

} // namespace drivebook
