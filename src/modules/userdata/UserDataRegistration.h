#pragma once

namespace userdata {

// Registers the personal data store's form.
void RegisterForms();

} // namespace userdata
