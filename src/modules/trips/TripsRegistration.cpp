#include "modules/trips/TripsRegistration.h"

#include "modules/trips/frmReise.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace trips {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Reise),
                             [](OverviewSource& overview) -> QWidget* { return new frmReise(overview); });
    // The per-record archives of a trip are not part of this version.
    basVelunda::RegisterNotIncluded(QStringLiteral("frmReiseBildArchiv"),
                                    basVelunda::ToolNotIncludedText(QStringLiteral("Bildarchiv")));
    basVelunda::RegisterNotIncluded(QStringLiteral("frmReiseVideoArchiv"),
                                    basVelunda::ToolNotIncludedText(QStringLiteral("Videoarchiv")));
}

} // namespace trips

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_trips()
{
    trips::RegisterForms();
}
