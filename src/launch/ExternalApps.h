#pragma once
// The outside programs whose command lines the user keeps under
// ExternalApps, and starting one of them.

#include <QString>
#include <QStringList>

namespace basVelunda {

// Stored command line of an outside program ("" when none is stored).
QString ExternalAppPath(const QString& valueName);

// A command line as program and arguments. The program may be a path with
// blanks, quoted or not: the longest leading part that names an existing
// file is the program, the rest (split at blanks, quotes group) the arguments.
QStringList SplitCommandLine(const QString& commandLine);

// Whether the program names an executable file, by path or on the search path.
bool IsStartableProgram(const QString& program);

// Starts the program stored under the value. Nothing happens when none is
// stored; a line that names no startable program is refused with a warning
// titled with title. Returns whether a program was started.
bool StartExternalApp(const QString& valueName, const QString& title);

} // namespace basVelunda
