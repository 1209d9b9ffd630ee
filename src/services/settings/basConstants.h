#pragma once
// What the whole program shares: the database path and the module switches
// read at start, the last error and the amount format. Windows get what they
// need from their opener's request, never from here. Prefixes: gs text,
// gi 16-bit integer, gb boolean.

#include "platform/ErrorTrace.h"

#include <QString>

#include <array>

namespace basConstants {

inline QString gsDBPath;                 // program folder + "/mdb/vl8.mdb"
inline qint32& giLastErrNumber = errortrace::lastNumber; // the most recent skipped error
inline QString& gsLastErrText = errortrace::lastText;
inline const QString gsAmountFormat = QStringLiteral("#######0.00");

// The module switches gbModul<key>Visible, read from the settings at
// start, one per area by its number (the module catalogue names the keys;
// the options page has none and stays on).
inline std::array<bool, 21> gbModulVisible = [] {
    std::array<bool, 21> on{};
    on.fill(true);
    return on;
}();

} // namespace basConstants
