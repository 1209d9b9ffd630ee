#pragma once
// A date in a cell of a workbook, the one way every writer of .xlsx files
// puts it there.
#include "platform/formats/Xlsx.h"

#include <QDate>
#include <QTime>

namespace formats {

// The first day every spreadsheet program reads as the same day: a
// workbook counts days from 1900 with a 29 February 1900 that never was, so
// its day numbers 1 to 59 are the stored day in some readers and the day
// before in those that count from 30 December 1899; numbers below 1 are no
// day at all.
inline const QDate kFirstWorkbookDay(1900, 3, 1);

// Writes a date, with its time of day, into a cell: from kFirstWorkbookDay
// on as the workbook's day number in format, before it as the text the user
// reads ("24.06.1812", "24.06.1812 13:45:00" with a time other than midnight).
lxw_error WriteWorkbookDate(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, QDate date, QTime time,
                            lxw_format* format);

} // namespace formats
