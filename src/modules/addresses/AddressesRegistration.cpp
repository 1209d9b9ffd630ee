#include "modules/addresses/AddressesRegistration.h"

#include "modules/addresses/frmAddress.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace addresses {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Adressen),
                             [](OverviewSource& overview) -> QWidget* { return new frmAddress(overview); });
    // The picture archive of an address is not part of this version.
    basVelunda::RegisterNotIncluded(QStringLiteral("frmAdressBildArchiv"),
                                    basVelunda::ToolNotIncludedText(QStringLiteral("Bildarchiv")));
}

} // namespace addresses

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_addresses()
{
    addresses::RegisterForms();
}
