#pragma once

namespace literature {

// Registers the literature module's windows by name.
void RegisterForms();

} // namespace literature
