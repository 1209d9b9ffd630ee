#pragma once
// Opening a path or address without asking whether it could run as a
// program. Only the guarded open (basVelunda::ShellOpen) and the shell's
// own tests include this header; everything else opens through the guard,
// so no path a record names can start a program around it.

#include <QString>

namespace shell::unguarded {

// A web or mail address ("https:", "mailto:" ...) opens as such; a bare program
// name found on the search path starts that program; anything else is taken
// as a local file or folder and opened with its associated program.
bool ShellOpen(const QString& pathOrUrl);

} // namespace shell::unguarded
