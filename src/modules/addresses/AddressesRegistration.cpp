#include "modules/addresses/AddressesRegistration.h"

#include "modules/addresses/frmAddress.h"

#include "services/FormRegistry.h"
#include "services/ModuleCatalogue.h"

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
