#pragma once

namespace winecellar {

// Registers the wine cellar's windows by name.
void RegisterForms();

} // namespace winecellar
