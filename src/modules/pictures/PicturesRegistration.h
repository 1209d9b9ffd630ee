#pragma once

namespace pictures {

// Registers the picture archive's window by name.
void RegisterForms();

} // namespace pictures
