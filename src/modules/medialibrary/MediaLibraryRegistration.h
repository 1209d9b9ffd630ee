#pragma once

namespace medialibrary {

// Registers the media library form by name.
void RegisterForms();

} // namespace medialibrary
