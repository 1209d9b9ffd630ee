/*
 * Gives a module form the object name of its widget as its name, and holds one global overview
 * pointer, not owned here and null until SetOverview is called.
 */
#include "services/ModuleForm.h"

#include "platform/ui/Form.h"

QString ModuleForm::Name()
{
    return form().Widget()->objectName();
}

namespace basVelunda {

namespace {
OverviewSource* g_overview = nullptr;
}

void SetOverview(OverviewSource* overview)
{
    g_overview = overview;
}

OverviewSource* Overview()
{
    return g_overview;
}

} // namespace basVelunda
