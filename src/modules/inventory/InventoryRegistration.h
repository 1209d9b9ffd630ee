#pragma once

namespace inventory {

// Registers the household inventory's windows by name.
void RegisterForms();

} // namespace inventory
