#pragma once
// Dates and times rendered in German form.

#include <QDateTime>
#include <QString>

namespace vb::detail {

// True when the pattern holds date or time letters (d, m, y, h, n, s)
// outside quotes, so it formats a date rather than a number.
bool isDatePattern(QStringView pattern);

// Letters: d dd ddd dddd (day, weekday), M MM MMM MMMM (month), yy yyyy,
// h hh H HH (24-hour), n nn (minute), s ss; lower-case m and mm are the
// minute after an hour or before a second and the month elsewhere; "/" is
// the date separator ".". Other characters appear as written.
QString formatDatePattern(const QDateTime& value, QStringView pattern);

// Date alone at midnight, time alone on day zero, otherwise both.
QString formatGeneralDate(const QDateTime& value);

} // namespace vb::detail
