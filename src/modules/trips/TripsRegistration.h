#pragma once

namespace trips {

// Registers the trip archive's windows by name.
void RegisterForms();

} // namespace trips
