#include "app/FormRegistrations.h"

#include "app/FrameSetup.h"
#include "app/basStartup.h"
#include "game/GameRegistration.h"

#include "exchange/ExchangeHooks.h"
#include "exchange/ExchangeRegistration.h"
#include "media/MediaForms.h"
#include "modules/addresses/AddressesRegistration.h"
#include "modules/cashbook/CashbookRegistration.h"
#include "modules/collections/CollectionsRegistration.h"
#include "modules/depot/DepotRegistration.h"
#include "modules/drivebook/DriveBookRegistration.h"
#include "modules/insurance/InsuranceRegistration.h"
#include "modules/inventory/InventoryRegistration.h"
#include "modules/literature/LiteratureRegistration.h"
#include "modules/pictures/PicturesRegistration.h"
#include "modules/recipes/RecipesRegistration.h"
#include "modules/travelcost/TravelCostRegistration.h"
#include "modules/medialibrary/MediaLibraryRegistration.h"
#include "modules/orders/OrdersRegistration.h"
#include "modules/supplies/SuppliesRegistration.h"
#include "modules/trips/TripsRegistration.h"
#include "modules/userdata/UserDataRegistration.h"
#include "modules/winecellar/WineCellarRegistration.h"
#include "services/FormRegistry.h"
#include "services/ModuleCatalogue.h"
#include "tools/ToolsRegistration.h"

namespace basStartup {

void RegisterForms()
{
    // Module forms: each module registers its own windows.
    addresses::RegisterForms();
    cashbook::RegisterForms();
    collections::RegisterForms();
    drivebook::RegisterForms();
    inventory::RegisterForms();
    insurance::RegisterForms();
    literature::RegisterForms();
    medialibrary::RegisterForms();
    orders::RegisterForms();
    pictures::RegisterForms();
    recipes::RegisterForms();
    supplies::RegisterForms();
    userdata::RegisterForms();
    winecellar::RegisterForms();

    // Tool windows.
    depot::RegisterForms();
    tools::RegisterForms();
    travelcost::RegisterForms();
    trips::RegisterForms();
    exchange::RegisterForms();
    exchange::SetProgramHooks({&basStartup::ProgramFolder, &basStartup::EndProgram});
    game::RegisterForms(&basStartup::ProgramFolder);
    SetUpFrame();

    // The picture viewer and the thumbnail browser.
    media::RegisterForms();
}

} // namespace basStartup
