#pragma once
// Registers the data-exchange windows with the form registry.

namespace exchange {

void RegisterForms();

} // namespace exchange
