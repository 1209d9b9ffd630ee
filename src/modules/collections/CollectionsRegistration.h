#pragma once

namespace collections {

// Registers the forms of the stamps, the coins and the general collections by name.
void RegisterForms();

} // namespace collections
