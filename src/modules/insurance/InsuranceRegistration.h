#pragma once

namespace insurance {

// Registers the insurance module's windows by name.
void RegisterForms();

} // namespace insurance
