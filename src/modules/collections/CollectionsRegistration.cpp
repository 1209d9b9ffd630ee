#include "modules/collections/CollectionsRegistration.h"

#include "modules/collections/frmCollection.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

namespace collections {

void RegisterForms()
{
    using basSammlung::Collection;
    for (Collection c : {Collection::Sammlung, Collection::Muenzen, Collection::Briefmarken}) {
        basVelunda::RegisterForm(modules::FormName(basSammlung::IdentityOf(c).area),
                                 [c](OverviewSource& overview) -> QWidget* { return new frmCollection(c, overview); });
    }
}

} // namespace collections

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_collections()
{
    collections::RegisterForms();
}
