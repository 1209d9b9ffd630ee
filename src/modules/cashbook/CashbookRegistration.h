#pragma once
// The cash book's windows in the form registry.

namespace cashbook {

void RegisterForms();

} // namespace cashbook
