#pragma once
// Qt's own German texts (file, print and message dialogs, the standard
// buttons Qt draws), loaded from Qt's translations folder.

namespace ui {

// Installs Qt's German translations on the running application once; later
// calls do nothing. False (and a logged warning) when they cannot be found.
bool LoadQtTranslations();

} // namespace ui
