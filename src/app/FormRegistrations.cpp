#include "app/FormRegistrations.h"

#include "media/MediaForms.h"
#include "modules/addresses/AddressesRegistration.h"
#include "modules/cashbook/CashbookRegistration.h"
#include "modules/depot/DepotRegistration.h"
#include "modules/drivebook/DriveBookRegistration.h"
#include "modules/inventory/InventoryRegistration.h"
#include "modules/insurance/InsuranceRegistration.h"
#include "modules/travelcost/TravelCostRegistration.h"
#include "modules/medialibrary/MediaLibraryRegistration.h"
#include "modules/orders/OrdersRegistration.h"
#include "modules/trips/TripsRegistration.h"
#include "modules/userdata/UserDataRegistration.h"
#include "services/FormRegistry.h"
#include "services/ModuleCatalogue.h"
#include "tools/ToolsRegistration.h"

namespace basStartup {

namespace {

using modules::Area;

// A module whose form this version lacks: choosing it says so.
void moduleNotIncluded(Area area)
{
    basVelunda::RegisterNotIncluded(modules::FormName(area), basVelunda::ModuleNotIncludedText(modules::Caption(area)));
}

void toolNotIncluded(const char* formName, const char* title)
{
    basVelunda::RegisterNotIncluded(QString::fromLatin1(formName),
                                    basVelunda::ToolNotIncludedText(QString::fromUtf8(title)));
}

} // namespace

void RegisterForms()
{
    // Module forms. A module registers its own windows; one not built yet
    // is named in the list below.
    addresses::RegisterForms();
    cashbook::RegisterForms();
    drivebook::RegisterForms();
    inventory::RegisterForms();
    insurance::RegisterForms();
    medialibrary::RegisterForms();
    orders::RegisterForms();
    userdata::RegisterForms();
    for (Area area : {Area::BildArchiv, Area::Briefmarken,
                      Area::Muenzen, Area::Literatur,
                      Area::Recipe, Area::Sammlung,
                      Area::Vorrat, Area::Wines})
        moduleNotIncluded(area);

    // Tool windows.
    depot::RegisterForms();
    tools::RegisterForms();
    travelcost::RegisterForms();
    trips::RegisterForms();
    toolNotIncluded("frmImportDialog", "Import Assistent");
    toolNotIncluded("frmVL_EX_Import", "Datenbank importieren");
    toolNotIncluded("frmVLXBricks", "Pause vom Verwalten");

    // The picture viewer and the thumbnail browser.
    media::RegisterForms();
}

} // namespace basStartup
