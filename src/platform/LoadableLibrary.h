#pragma once
// Libraries of the program that are loaded when first needed, not at start:
// those linking sound output (with its network and codec libraries) and the
// file-format libraries of import and export. Each is a file lib<name>.so in
// the program folder (in a build, the build's program folder also serves
// programs that run elsewhere, such as the tests).

#include <QFunctionPointer>
#include <QString>

namespace loadable {

// The function `symbol` of the library `name` (e.g. "velunda_sound"),
// loading the library on the first call; it stays loaded. AppError 48 with
// a German text when the library or the function is not found.
QFunctionPointer Resolve(const char* name, const char* symbol);

// Whether the library is in the process already (a program linking it);
// nothing is loaded.
bool IsInProcess(const char* name);

// The path of the helper program `name` in the program folder (or the
// build's); empty when there is none.
QString ProgramFile(const char* name);

} // namespace loadable
