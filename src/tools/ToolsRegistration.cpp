#include "tools/ToolsRegistration.h"

#include "tools/frmLinkManager.h"
#include "tools/frmTabellenEditor.h"

#include "services/kit/FormRegistry.h"

namespace tools {

void RegisterForms()
{
    using basVelunda::FormRequest;
    using basVelunda::RequestAs;
    basVelunda::RegisterForm(QStringLiteral("frmTabellenEditor"), [](OverviewSource& overview, const FormRequest& r) {
        return new frmTabellenEditor(&overview, RequestAs<basVelunda::TableEditorRequest>(r).key);
    });
    basVelunda::RegisterForm(QStringLiteral("frmLinkManager"), [](OverviewSource& overview, const FormRequest& r) {
        return new frmLinkManager(&overview, RequestAs<basVelunda::LinkManagerRequest>(r).area);
    });
}

} // namespace tools

// The program loads this library when one of its windows is first asked for
// and registers them through this.
extern "C" void velunda_register_tools()
{
    tools::RegisterForms();
}
