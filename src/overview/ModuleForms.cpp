/*
 * Keeps the functions that open module forms and the budget dialog, so callers need only a module
 * number and not the form classes. Registering a module again replaces its function.
 */
#include "overview/ModuleForms.h"

#include <map>

namespace overview {

namespace {
// Built on first use, so a registration made during static initialisation elsewhere still finds a
// constructed map.
std::map<int, OpenModuleForm>& Registry()
{
    static std::map<int, OpenModuleForm> registry;
    return registry;
}
} // namespace

void RegisterModuleForm(int module, OpenModuleForm open)
{
    Registry()[module] = std::move(open);
}

void UnregisterModuleForm(int module)
{
    Registry().erase(module);
}

bool HasModuleForm(int module)
{
    // find adds no entry for an unknown module, as operator[] would; an empty function counts as
    // not registered.
    const auto it = Registry().find(module);
    return it != Registry().end() && it->second;
}

bool OpenModuleFormOn(int module, int page)
{
    if (!HasModuleForm(module))
        return false;
    // A copy: the form may register again while it is open.
    const OpenModuleForm open = Registry()[module];
    open(page);
    return true;
}

} // namespace overview

namespace overview {

namespace {
std::function<void()>& BudgetDialog()
{
    static std::function<void()> open;
    return open;
}
} // namespace

void RegisterBudgetDialog(std::function<void()> open)
{
    BudgetDialog() = std::move(open);
}

bool OpenBudgetDialog()
{
    if (!BudgetDialog())
        return false;
    const std::function<void()> open = BudgetDialog();
    open();
    return true;
}

} // namespace overview
