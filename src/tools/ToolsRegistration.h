#pragma once
// Registers the table editor and the link manager with the form registry.

namespace tools {

void RegisterForms();

} // namespace tools
