#pragma once
// The recipe module's windows, registered by name for the main window.

namespace recipes {

void RegisterForms();

} // namespace recipes
