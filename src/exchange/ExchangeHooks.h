#pragma once
// What the exchange windows use of the program above them, handed in by the
// program at start so that this folder needs nothing above the launch layer.

#include <QString>

#include <functional>

namespace exchange {

struct ProgramHooks {
    std::function<QString()> programFolder;   // the folder whose "mdb" holds the update file
    std::function<void()> endProgram;         // the program's own ending
    // Whether a source opened by the import accepts the password given ("" at
    // the first try). Unset: no source asks. None of the readers here can
    // tell a protected file: libmdb opens the older engine's files without
    // taking a password and offers no check of one, and the program's own
    // files have none. A reader that can tell plugs in here.
    std::function<bool(const QString& type, const QString& name, const QString& password)> sourcePassword;
};

void SetProgramHooks(ProgramHooks hooks);
const ProgramHooks& programHooks();

} // namespace exchange
