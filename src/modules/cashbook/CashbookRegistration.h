#pragma once
// The cash book's windows in the form registry, and what the main window
// asks of the cash book's form by name.

class QWidget;

namespace cashbook {

void RegisterForms();

// The main window's new-entry request while form is active: on the cash
// book's form it opens the voucher dialog for a new income and returns
// true; any other form is left to the caller.
bool NewEntryOnForm(QWidget* form);

} // namespace cashbook
