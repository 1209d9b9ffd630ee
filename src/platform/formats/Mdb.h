/*
 * Lists the mdbtools functions used and gives access to them through Mdb().
 */
#pragma once
// Database files of the older engine (read).
#include "platform/formats/FormatLibrary.h"

#include <mdbtools.h>

// Columns are read with mdb_read_columns and bound before mdb_fetch_row fills the bound buffers.
#define VELUNDA_MDB(X)                                                                                        \
    X(mdb_open) X(mdb_close) X(mdb_set_date_fmt) X(mdb_read_catalog) X(mdb_is_system_table) X(mdb_read_table) \
    X(mdb_read_columns) X(mdb_free_tabledef) X(mdb_bind_column) X(mdb_rewind_table) X(mdb_fetch_row)

namespace formats {
VELUNDA_FORMAT_TABLE(MdbApi, Mdb, VELUNDA_MDB)
}
