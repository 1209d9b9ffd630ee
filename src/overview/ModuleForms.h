#pragma once
// Which window opens a module's records. Each module registers a function
// that loads its form on the overview's current record, selects a tab page
// and shows the form modally (returning when it has closed). The overview's
// tab buttons, its double click and the Today page's buttons open forms only
// through here, so a module without a registered form simply opens nothing.

#include <functional>

namespace overview {

// page: the tab page to show (1 = the first visible one); 0 keeps the form's
// own start page.
using OpenModuleForm = std::function<void(int page)>;

void RegisterModuleForm(int module, OpenModuleForm open);
void UnregisterModuleForm(int module);
bool HasModuleForm(int module);
// Opens the module's form on the page; false when none is registered.
bool OpenModuleFormOn(int module, int page);

} // namespace overview

namespace overview {

// The cash book's budget dialog, opened by the overview's special button in
// its plain view (no exceedance message).
void RegisterBudgetDialog(std::function<void()> open);
bool OpenBudgetDialog();

} // namespace overview
