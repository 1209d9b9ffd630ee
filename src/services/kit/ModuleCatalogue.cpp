/*
 * Answers questions about an area from its catalogue entry and its on/off flag. Caption, FormName
 * and HasSwitch go through Describe; SwitchedOn combines HasSwitch with the flag.
 */
#include "services/kit/ModuleCatalogue.h"

#include "services/settings/basConstants.h"

namespace modules {

std::optional<Area> AreaOf(int number)
{
    // 20 gives Options, 21 gives none.
    if (number < 0 || number >= AreaCount)
        return std::nullopt;
    return Area(number);
}

const ModuleDescriptor& Describe(Area area)
{
    // The area's number is the index, so the catalogue must stay in number order.
    return Catalogue()[std::size_t(Number(area))];
}

QString Caption(Area area)
{
    return QString::fromUtf8(Describe(area).caption);
}

QString FormName(Area area)
{
    return QString::fromLatin1(Describe(area).formName);
}

const std::vector<Area>& ProgramMenu()
{
    // Alphabetical by the items' texts, so "Literaturverwaltung" comes
    // before "Münzenverwaltung"; the Today item leads.
    static const std::vector<Area> menu = {
        Area::Today,      Area::Adressen, Area::Auktionen, Area::BildArchiv, Area::Briefmarken,
        Area::CDVideo,    Area::Depot,    Area::DriveBook, Area::Kasse,      Area::Inventar,
        Area::Literatur,  Area::Muenzen,  Area::UserData,  Area::Reise,      Area::TravelCost,
        Area::Recipe,     Area::Sammlung, Area::Insurance, Area::Vorrat,     Area::Wines,
    };
    return menu;
}

bool HasSwitch(Area area)
{
    return *Describe(area).switchKey != '\0';
}

bool SwitchedOn(Area area)
{
    // The flag is read only for areas with a switch.
    return !HasSwitch(area) || SwitchFlag(area);
}

bool& SwitchFlag(Area area)
{
    // Returned by reference: assigning to the result changes the global flag itself.
    return basConstants::gbModulVisible[std::size_t(Number(area))];
}

} // namespace modules
