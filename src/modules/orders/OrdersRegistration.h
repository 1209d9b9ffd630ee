#pragma once

namespace orders {

// Registers the orders form by name.
void RegisterForms();

} // namespace orders
