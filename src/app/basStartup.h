#pragma once

#include <QString>

namespace basStartup {

// The start procedure. Returns false when the program is to end at once
// (for example because another instance already runs).
bool Main();

// The program folder: the folder of the executable, or the folder a test sets.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

} // namespace basStartup
