#pragma once
// Whether a recordset holds rows, asked the one way everywhere.

#include "platform/db/Recordset.h"

namespace db {

// Whether the set holds any row, wherever its cursor stands (before the
// first row, past the last, on a row just deleted); a null or closed set
// holds none. Never raises.
bool HasRows(const Recordset& rs);

} // namespace db
