/*
 * Makes the program's windows known by name, in one of two ways chosen at compile time. With
 * VELUNDA_MODULES_ON_FIRST_USE, window names are tied to a library and an entry symbol, and the
 * library is loaded once such a window is asked for; without it, the RegisterForms functions of
 * the linked modules are called directly. Both ways end in SetUpFrame, which also hands
 * NewEntryOnForm to the frame window. The name lists of the first way have to be kept in step with
 * what the libraries register.
 */
#include "app/FormRegistrations.h"

#include "app/FrameSetup.h"
#include "app/basStartup.h"
#include "exchange/ExchangeHooks.h"
#ifndef VELUNDA_MODULES_ON_FIRST_USE
#include "exchange/ExchangeRegistration.h"
#include "game/GameRegistration.h"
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
#include "tools/ToolsRegistration.h"
#endif
#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

#ifdef VELUNDA_MODULES_ON_FIRST_USE
#include "platform/LoadableLibrary.h"
#endif

#include <QWidget>

namespace basStartup {

namespace {

#ifdef VELUNDA_MODULES_ON_FIRST_USE
// Each module library is loaded when one of its windows is first asked for:
// the start maps none of them. The names are those the module registers.
void registerModulesOnFirstUse()
{
    using modules::Area;
    using modules::FormName;
    // The parameter type turns the braced lists below into QStringLists. The module libraries need
    // neither a second name list nor a special call of their entry, so those arguments are left
    // out.
    const auto later = [](const char* library, const char* entry, const QStringList& names) {
        basVelunda::RegisterOnFirstUse(library, entry, names);
    };
    later("addresses", "velunda_register_addresses", {FormName(Area::Adressen), QStringLiteral("frmAdressBildArchiv")});
    // Asking for any one of these three names leads to the cashbook library. NewEntryOnForm uses
    // the same library name, so the two have to change together.
    later("cashbook", "velunda_register_cashbook",
          {FormName(Area::Kasse), QStringLiteral("frmKasseBudget"), QStringLiteral("frmFreeBeleg")});
    later("collections", "velunda_register_collections",
          {FormName(Area::Sammlung), FormName(Area::Muenzen), FormName(Area::Briefmarken)});
    later("drivebook", "velunda_register_drivebook", {FormName(Area::DriveBook)});
    later("inventory", "velunda_register_inventory", {FormName(Area::Inventar)});
    later("insurance", "velunda_register_insurance", {FormName(Area::Insurance)});
    later("literature", "velunda_register_literature", {FormName(Area::Literatur)});
    later("medialibrary", "velunda_register_medialibrary", {FormName(Area::CDVideo)});
    later("orders", "velunda_register_orders", {FormName(Area::Auktionen)});
    later("pictures", "velunda_register_pictures", {FormName(Area::BildArchiv)});
    later("recipes", "velunda_register_recipes", {FormName(Area::Recipe)});
    later("supplies", "velunda_register_supplies", {FormName(Area::Vorrat)});
    later("userdata", "velunda_register_userdata", {FormName(Area::UserData)});
    later("winecellar", "velunda_register_winecellar", {FormName(Area::Wines)});
    // The currency converter is registered by the depot library, so opening it loads depot even if
    // the depot form was never shown.
    later("depot", "velunda_register_depot", {FormName(Area::Depot), QStringLiteral("frmCurrencyConverter")});
    later("travelcost", "velunda_register_travelcost",
          {FormName(Area::TravelCost), QStringLiteral("frmTravelCostUserData"), QStringLiteral("frmTravelCostCurrency")});
    // Both archive names also stand in the second list of the media library below, as does
    // frmAdressBildArchiv of addresses; a renamed archive has to change in both places.
    later("trips", "velunda_register_trips",
          {FormName(Area::Reise), QStringLiteral("frmReiseBildArchiv"), QStringLiteral("frmReiseVideoArchiv")});
}

// The tool windows, the game, the picture viewer and browser and the
// records' picture and video archives: their libraries too are loaded on
// first use. A program that links one of them has it registered at once.
void registerToolsOnFirstUse()
{
    using basVelunda::RegisterOnFirstUse;
    RegisterOnFirstUse("tools", "velunda_register_tools",
                       {QStringLiteral("frmTabellenEditor"), QStringLiteral("frmLinkManager")});
    RegisterOnFirstUse("exchange", "velunda_register_exchange",
                       {QStringLiteral("frmImportDialog"), QStringLiteral("frmVL_EX_Import"),
                        QStringLiteral("frmVelundaUpgrade"), QStringLiteral("frmQuery")},
                       {}, [](QFunctionPointer entry) {
                           // The hooks object lives only for this call of the lambda, so the
                           // pointer is valid only until the entry returns. Its third member stays
                           // empty.
                           const exchange::ProgramHooks hooks{&basStartup::ProgramFolder, &basStartup::EndProgram, {}};
                           // The entry arrives as a plain QFunctionPointer, so the compiler cannot
                           // check the cast: the signature has to match the library's function, or
                           // the call is undefined behaviour.
                           reinterpret_cast<void (*)(const exchange::ProgramHooks*)>(entry)(&hooks);
                       });
    RegisterOnFirstUse("game", "velunda_register_game", {QStringLiteral("frmVLXBricks")}, {},
                       [](QFunctionPointer entry) {
                           // The address of ProgramFolder is passed, not its result, so the folder
                           // is not worked out at registration.
                           reinterpret_cast<void (*)(QString (*)())>(entry)(&basStartup::ProgramFolder);
                       });
    // The archives open from a record of their module form.
    RegisterOnFirstUse("media", "velunda_register_media", {QStringLiteral("frmLeadEdit"), QStringLiteral("frmBrowser")},
                       {QStringLiteral("frmReiseBildArchiv"), QStringLiteral("frmLiteraturBildArchiv"),
                        QStringLiteral("frmAdressBildArchiv"), QStringLiteral("frmTravelCostBildArchiv"),
                        QStringLiteral("frmDriveBookBildArchiv"), QStringLiteral("frmReiseVideoArchiv"),
                        QStringLiteral("frmLiteratutVideoArchiv"), QStringLiteral("frmTravelCostVideoArchiv"),
                        QStringLiteral("frmDriveBookVideoArchiv")});
    // Comes after the four registrations and repeats their library names. A tool library added
    // above has to be added here too, or a program that links it would not have it registered at
    // once.
    for (const char* library : {"tools", "exchange", "game", "media"})
        basVelunda::LoadIfInProcess(library);
}
#endif

} // namespace

void RegisterForms()
{
#ifdef VELUNDA_MODULES_ON_FIRST_USE
    registerModulesOnFirstUse();
#else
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
    depot::RegisterForms();
    travelcost::RegisterForms();
    trips::RegisterForms();
#endif

#ifdef VELUNDA_MODULES_ON_FIRST_USE
    registerToolsOnFirstUse();
#else
    // Tool windows.
    tools::RegisterForms();
    exchange::RegisterForms();
    // The linked build hands over the hooks in a call of its own, where the other build passes
    // them through the library's entry.
    exchange::SetProgramHooks({&basStartup::ProgramFolder, &basStartup::EndProgram});
    game::RegisterForms(&basStartup::ProgramFolder);

    // The picture viewer and the thumbnail browser.
    media::RegisterForms();
#endif
    // Can run before there is a main window: the hooks look up frmMainForm.loaded() each time they
    // are called, and until then the overview is null, the current module 0 and the Today page
    // call does nothing.
    SetUpFrame();
}

bool NewEntryOnForm(QWidget* form)
{
#ifdef VELUNDA_MODULES_ON_FIRST_USE
    // Only the cash book's own form, made by its loaded library, books there.
    if (!form || form->objectName() != QLatin1String("frmKasse"))
        return false;
    using NewEntry = bool (*)(QWidget*);
    // The name test above lets only frmKasse through, so other forms never cause the cashbook
    // library to be loaded here. As with the entries, the cast is unchecked and has to match the
    // library's function.
    return reinterpret_cast<NewEntry>(loadable::Resolve("cashbook", "velunda_cashbook_new_entry"))(form);
#else
    // The module is linked in and needs no loading, so the form is passed on without a name test,
    // null included.
    return cashbook::NewEntryOnForm(form);
#endif
}

} // namespace basStartup
