#include "launch/ModuleSwitches.h"

#include "platform/basConstants.h"
#include "platform/settings/Settings.h"
#include "platform/vb/BooleanText.h"


namespace basVelunda {

namespace {
const QString App = QStringLiteral("VELUNDA");
const QString Section = QStringLiteral("InternalKeys");
} // namespace

const std::array<ModuleSwitch, 20>& ModuleSwitches()
{
    using namespace basConstants;
    static const std::array<ModuleSwitch, 20> switches = {{
        {0, "VLToday", &gbModulVLTodayVisible, "mnuVLToday", "Today"},
        {1, "Adress", &gbModulAdressVisible, "mnuAddress", "Ansprechpartner / Adressen"},
        {2, "Auktionen", &gbModulAuktionenVisible, "mnuAuktionen", "Auktionen"},
        {3, "Picture", &gbModulPictureVisible, "mnuBildArchiv", "Bildarchiv"},
        {4, "Briefmarken", &gbModulBriefmarkenVisible, "mnuBriefmarken", "Briefmarkenverwaltung"},
        {5, "CDAV", &gbModulCDAVVisible, "mnuCDVideo", "CD's / Videos / DVD's / Bücher / Datenträger"},
        {6, "Depot", &gbModulDepotVisible, "mnuDepot", "Depotverwaltung"},
        {7, "DriveBook", &gbModulDriveBookVisible, "mnuDriveBook", "Fahrtenbuch"},
        {8, "Finance", &gbModulFinanceVisible, "mnuMoney", "Haushaltsbuch"},
        {9, "Inventory", &gbModulInventoryVisible, "mnuHousehold", "Inventar"},
        {10, "Muenzen", &gbModulMuenzenVisible, "mnuMuenzen", "Münzenverwaltung"},
        {11, "Literat", &gbModulLiteratVisible, "mnuLiteratur", "Literaturverwaltung"},
        {12, "Private", &gbModulPrivateVisible, "mnuUserData", "Persönliche Daten"},
        {13, "Travel", &gbModulTravelVisible, "mnuReise", "Reisearchiv"},
        {14, "TravelCost", &gbModulTravelCostVisible, "mnuTravelCost", "Reisekosten"},
        {15, "Recipe", &gbModulRecipeVisible, "mnuRecipe", "Rezepte"},
        {16, "Sammlungen", &gbModulSammlungenVisible, "mnuSammlungen", "Sammlungen"},
        {17, "Insurance", &gbModulInsuranceVisible, "mnuInsurance", "Versicherungen"},
        {18, "Vorraete", &gbModulVorraeteVisible, "mnuVorrat", "Vorratsverwaltung"},
        {19, "Wines", &gbModulWinesVisible, "mnuWines", "Weinkeller"},
    }};
    return switches;
}

QString SwitchValueName(const ModuleSwitch& moduleSwitch)
{
    return QStringLiteral("bModul%1Visible").arg(QLatin1String(moduleSwitch.key));
}

void ReadModuleSwitches()
{
    for (const ModuleSwitch& s : ModuleSwitches()) {
        const QString stored = settings::GetSetting(App, Section, SwitchValueName(s), QStringLiteral("-1"));
        // Any text that is no Boolean leaves the switch as it is.
        if (const std::optional<bool> on = vb::BooleanFromText(stored))
            *s.flag = *on;
    }
}

void ReloadModuleSwitches()
{
    ReadModuleSwitches();
}

void SaveModuleSwitch(const ModuleSwitch& moduleSwitch, bool on)
{
    settings::SaveSetting(App, Section, SwitchValueName(moduleSwitch), on ? QStringLiteral("-1") : QStringLiteral("0"));
    *moduleSwitch.flag = on;
}

bool ModuleSwitchedOn(int module)
{
    for (const ModuleSwitch& s : ModuleSwitches()) {
        if (s.module == module)
            return *s.flag;
    }
    return true;
}

} // namespace basVelunda
