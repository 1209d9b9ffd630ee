#pragma once

namespace drivebook {

// Registers the drive book's windows that the program opens by name.
void RegisterForms();

} // namespace drivebook
