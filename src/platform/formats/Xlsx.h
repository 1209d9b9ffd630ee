/*
 * Lists the libxlsxwriter functions used and gives access to them through Xlsx().
 */
#pragma once
// .xlsx workbooks (write).
#include "platform/formats/FormatLibrary.h"

#include <xlsxwriter.h>

// workbook_close writes the file and frees the workbook; lxw_workbook_free only frees it, so a
// workbook gets one or the other.
#define VELUNDA_XLSX(X)                                                                                       \
    X(workbook_new) X(workbook_new_opt) X(workbook_add_worksheet) X(workbook_add_format) X(workbook_close)    \
    X(worksheet_write_string) X(worksheet_write_number) X(worksheet_write_datetime) X(worksheet_write_boolean) \
    X(worksheet_set_column) X(format_set_num_format) X(format_set_bold) X(lxw_strerror) X(lxw_workbook_free)

namespace formats {
VELUNDA_FORMAT_TABLE(XlsxApi, Xlsx, VELUNDA_XLSX)
}
