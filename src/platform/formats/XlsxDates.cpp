/*
 * Writes a date cell either as text or as a true workbook date, depending on the day.
 */
#include "platform/formats/XlsxDates.h"

#include <QString>

namespace formats {

lxw_error WriteWorkbookDate(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, QDate date, QTime time,
                            lxw_format* format)
{
    // 28.02.1900 is still written as text, without the caller's format; 01.03.1900 is the first
    // true date, day number 61.
    if (date < kFirstWorkbookDay) {
        const QString text = date.toString(QStringLiteral("dd.MM.yyyy"))
                             + (time == QTime(0, 0) ? QString() : time.toString(QStringLiteral(" HH:mm:ss")));
        return Xlsx().worksheet_write_string(sheet, row, column, text.toUtf8().constData(), nullptr);
    }
    lxw_datetime when = {date.year(), date.month(), date.day(), time.hour(), time.minute(), double(time.second())};
    return Xlsx().worksheet_write_datetime(sheet, row, column, &when, format);
}

} // namespace formats
