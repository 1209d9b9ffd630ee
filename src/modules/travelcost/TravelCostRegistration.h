#pragma once
// The travel-expense windows in the form registry.

namespace travelcost {

void RegisterForms();

} // namespace travelcost
