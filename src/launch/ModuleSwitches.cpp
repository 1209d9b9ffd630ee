#include "launch/ModuleSwitches.h"

#include "platform/settings/Settings.h"

#include <QLocale>

namespace basVelunda {

namespace {
const QString App = QStringLiteral("VELUNDA");
const QString Section = QStringLiteral("InternalKeys");
} // namespace

QString SwitchValueName(modules::Area area)
{
    return QStringLiteral("bModul%1Visible").arg(QLatin1String(modules::Describe(area).switchKey));
}

bool ReadBooleanText(const QString& text, bool& value)
{
    const QString t = text.trimmed();
    for (const char* word : {"True", "Wahr"}) {
        if (t.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            value = true;
            return true;
        }
    }
    for (const char* word : {"False", "Falsch"}) {
        if (t.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            value = false;
            return true;
        }
    }
    bool number = false;
    const double d = QLocale::c().toDouble(t, &number);
    if (!number)
        return false;
    value = d != 0;
    return true;
}

void ReadModuleSwitches()
{
    for (const modules::ModuleDescriptor& d : modules::Catalogue()) {
        if (!modules::HasSwitch(d.area))
            continue;
        const QString stored = settings::GetSetting(App, Section, SwitchValueName(d.area), QStringLiteral("-1"));
        ReadBooleanText(stored, modules::SwitchFlag(d.area));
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

} // namespace basVelunda
