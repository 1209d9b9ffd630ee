#pragma once

namespace addresses {

// Registers the address book's windows by name.
void RegisterForms();

} // namespace addresses
