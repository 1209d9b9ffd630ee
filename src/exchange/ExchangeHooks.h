#pragma once
// What the exchange windows use of the program above them, handed in by the
// program at start so that this folder needs nothing above the launch layer.

#include <QString>

#include <functional>

namespace exchange {

struct ProgramHooks {
    std::function<QString()> programFolder;   // the folder whose "mdb" holds the update file
    std::function<void()> endProgram;         // the program's own ending
};

void SetProgramHooks(ProgramHooks hooks);
const ProgramHooks& programHooks();

} // namespace exchange
