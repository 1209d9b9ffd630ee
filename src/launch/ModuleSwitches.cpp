/*
 * Keeps the stored module switches and the catalogue's flags in step and takes switched-off
 * modules out of the list bar. HideSwitchedOffModules goes by the flags alone, so
 * ReadModuleSwitches has to run before it, and the remover has to be handed in first.
 */
#include "launch/ModuleSwitches.h"

#include "platform/ErrorTrace.h"
#include "platform/settings/Settings.h"
#include "platform/vb/BooleanText.h"

namespace basVelunda {

namespace {
const QString App = QStringLiteral("VELUNDA");
const QString Section = QStringLiteral("InternalKeys");

// The static inside the function is built at the first call, so a caller never meets an unbuilt
// std::function.
std::function<void(modules::Area)>& groupRemover()
{
    static std::function<void(modules::Area)> remove;
    return remove;
}
} // namespace

QString SwitchValueName(modules::Area area)
{
    return QStringLiteral("bModul%1Visible").arg(QLatin1String(modules::Describe(area).switchKey));
}

void ReadModuleSwitches()
{
    for (const modules::ModuleDescriptor& d : modules::Catalogue()) {
        if (!modules::HasSwitch(d.area))
            continue;
        const QString stored = settings::GetSetting(App, Section, SwitchValueName(d.area), QStringLiteral("-1"));
        // Any text that is no Boolean leaves the switch as it is.
        if (const std::optional<bool> on = vb::BooleanFromText(stored))
            modules::SwitchFlag(d.area) = *on;
    }
}

void ReloadModuleSwitches()
{
    ReadModuleSwitches();
}

void SaveModuleSwitch(modules::Area area, bool on)
{
    settings::SaveSetting(App, Section, SwitchValueName(area), on ? QStringLiteral("-1") : QStringLiteral("0"));
    modules::SwitchFlag(area) = on;
}

void SetListBarGroupRemover(std::function<void(modules::Area)> remove)
{
    groupRemover() = std::move(remove);
}

void HideSwitchedOffModules()
{
    // Calling an empty std::function throws, so without a remover the list bar stays as it is.
    if (!groupRemover())
        return;
    for (const modules::ModuleDescriptor& d : modules::Catalogue()) {
        if (!modules::HasSwitch(d.area) || modules::SwitchedOn(d.area))
            continue;
        // One Skip per module: a failing removal does not keep the later ones from running.
        errortrace::Skip(lcLaunch(), [&] { groupRemover()(d.area); }, d.switchKey);
    }
}

} // namespace basVelunda
