#pragma once
// The depot's windows in the form registry.

namespace depot {

void RegisterForms();

} // namespace depot
