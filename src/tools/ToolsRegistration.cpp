#include "tools/ToolsRegistration.h"

#include "tools/frmLinkManager.h"
#include "tools/frmTabellenEditor.h"

#include "services/kit/FormRegistry.h"

namespace tools {

void RegisterForms()
{
    using basVelunda::FormRequest;
    basVelunda::RegisterForm(QStringLiteral("frmTabellenEditor"), [](OverviewSource& overview, const FormRequest& r) {
        const auto* request = std::get_if<basVelunda::TableEditorRequest>(&r);
        return new frmTabellenEditor(&overview, request ? request->key : QString());
    });
    basVelunda::RegisterForm(QStringLiteral("frmLinkManager"), [](OverviewSource& overview, const FormRequest& r) {
        const auto* request = std::get_if<basVelunda::LinkManagerRequest>(&r);
        return new frmLinkManager(&overview, request ? request->area : qint16(-1));
    });
}

} // namespace tools

// The program loads this library when one of its windows is first asked for
// and registers them through this.
extern "C" void velunda_register_tools()
{
    tools::RegisterForms();
}
