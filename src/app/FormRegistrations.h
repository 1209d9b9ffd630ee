#pragma once
// The one place where the program's windows are registered by name. Run at
// start, before the main window opens.

class QWidget;

namespace basStartup {

void RegisterForms();

// The main window's "new entry" on a module form: the cash book books in its
// own dialog (true); any other form is left to the caller (false).
bool NewEntryOnForm(QWidget* form);

} // namespace basStartup
