/*
 * Lists the FreeXL functions used and gives access to them through Freexl().
 */
#pragma once
// .xls workbooks (read).
#include "platform/formats/FormatLibrary.h"

#include <freexl.h>

// freexl_select_active_worksheet must come before the dimensions or cells of a sheet are read.
#define VELUNDA_FREEXL(X)                                                                                     \
    X(freexl_open) X(freexl_close) X(freexl_get_info) X(freexl_get_worksheet_name)                            \
    X(freexl_select_active_worksheet) X(freexl_worksheet_dimensions) X(freexl_get_cell_value)

namespace formats {
VELUNDA_FORMAT_TABLE(FreexlApi, Freexl, VELUNDA_FREEXL)
}
