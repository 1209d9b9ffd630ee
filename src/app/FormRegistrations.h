#pragma once
// The one place where the program's windows are registered by name. Run at
// start, before the main window opens.

namespace basStartup {

void RegisterForms();

} // namespace basStartup
