#pragma once

namespace supplies {

// Registers the supplies' windows by name.
void RegisterForms();

} // namespace supplies
