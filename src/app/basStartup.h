#pragma once

#include <QString>

#include <functional>

namespace basStartup {

// The start procedure. Returns false when the program is to end at once
// (another instance already runs, or the program database cannot be used).
bool Main();

// The exit code of a start that returned false: 0 when another instance
// runs, 1 when the program database could not be used.
int StartExitCode();

// The whole run of the program after the application object exists: the
// start procedure, the event loop, the release of the main window. Returns
// the process's exit code.
int Run();

// Checks that the program database at gsDBPath is there and can be opened,
// and brings it up to the program's schema (backing it up first); a
// missing, unreadable, newer or damaged one is refused with a message.
// False when the program is to end.
bool UpgradeProgramDatabase();

// The program folder: the folder of the executable, or the folder a test sets.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// The command line after the program name; tests may set their own.
QString CommandLine();
void SetCommandLine(const QString& commandLine);

// Whether the command line asks for the game's menu item.
bool BricksWanted(const QString& commandLine);

// Whether the stored setting asks for the module-manager hint at start.
bool SnapInHintWanted();

// Ends the program at once (the main window's timer calls it once closing
// was asked for). Tests replace it; an empty function restores the default.
void EndProgram();
void SetEndProgram(std::function<void()> end);

} // namespace basStartup
