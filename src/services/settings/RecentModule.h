#pragma once
// The module the program opens again at its next start (the setting "Open
// Recent Modul on AppStart"): read from the settings at start; 0 while the
// main window's menu item "Letztes Modul beim Start aufrufen" is off, and
// while it is on, the module form loaded last.

#include <QtGlobal>

namespace recentmodule {

inline qint16 number = 0;

} // namespace recentmodule
