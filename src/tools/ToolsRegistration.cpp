#include "tools/ToolsRegistration.h"

#include "tools/frmLinkManager.h"
#include "tools/frmTabellenEditor.h"

#include "services/kit/FormRegistry.h"

namespace tools {

void RegisterForms()
{
    basVelunda::RegisterForm(QStringLiteral("frmTabellenEditor"),
                             [](OverviewSource& overview) { return new frmTabellenEditor(&overview); });
    basVelunda::RegisterForm(QStringLiteral("frmLinkManager"),
                             [](OverviewSource& overview) { return new frmLinkManager(&overview); });
}

} // namespace tools

// The program loads this library when one of its windows is first asked for
// and registers them through this.
extern "C" void velunda_register_tools()
{
    tools::RegisterForms();
}
