#pragma once
// Number, date and text helpers with the program's fixed German locale:
// named and custom formats, lenient parsing of typed input, conversions
// that raise numbered errors, banker's rounding and a fixed-point Currency.

#include "platform/AppError.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace vb {

// The locale every format and parse uses, whatever the machine's.
const QLocale& German();

// Money as 64-bit ten-thousandths, so sums never drift.
class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 tenThousandths) { Currency c; c.m_raw = tenThousandths; return c; }
    static Currency fromDouble(double value);           // rounded half to even to 4 decimals
    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / 10000.0; }

    Currency& operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency& operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    friend Currency operator-(Currency a) { return fromRaw(-a.m_raw); }
    friend Currency operator*(Currency a, qint64 n) { return fromRaw(a.m_raw * n); }
    friend auto operator<=>(Currency, Currency) = default;

private:
    qint64 m_raw = 0;
};

// Format(value, format): named formats "Currency", "Fixed", "Standard",
// "Percent", "General Number", "Short Date", "Medium Date", "Long Date",
// "General Date", "Short Time", "Medium Time", "Long Time", "Yes/No",
// "True/False", "On/Off", or a custom pattern ("#######0.00", "###0.0",
// "dd.MM.yyyy", "hh:mm" ...). Null/empty formats to "".
QString Format(const QVariant& value, const QString& format = QString());

// Leading number of a text, point as decimal separator; stops at the first
// other character; blanks are skipped; "&H" hex accepted. "" -> 0.
double Val(const QString& text);

// German input: "1.234,50 €", "-3", "12,5", " 7 ". Null and "" are not numeric.
bool IsNumeric(const QVariant& value);
// German dates "1.2.2004", "01.02.04", "31.12.2001 12:30", ISO "2004-02-01", QDate/QDateTime.
bool IsDate(const QVariant& value);

// Conversions: error 13 ("Typen unverträglich") for text that is no number or
// date, error 94 ("Unzulässige Verwendung von Null") for Null, error 6
// ("Überlauf") when the value does not fit.
Currency CCur(const QVariant& value);
double CDbl(const QVariant& value);
qint16 CInt(const QVariant& value);   // rounded half to even
qint32 CLng(const QVariant& value);   // rounded half to even
QDateTime CDate(const QVariant& value);
QString CStr(const QVariant& value);  // numbers and dates in German form; Null -> error 94

// Round half to even to the given number of decimals.
double Round(double value, int decimals = 0);

} // namespace vb
