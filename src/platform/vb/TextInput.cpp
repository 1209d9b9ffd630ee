/*
 * Reads typed text in three ways. parseGermanNumber steps a Cursor through the text, and
 * parseDateText matches it against fixed forms; both must account for the whole trimmed text and
 * return nullopt otherwise. scanLeadingNumber is lenient instead: it takes what it can from the
 * start, ignores the rest, and reports a value that is too large through a flag rather than by
 * failing.
 */
#include "platform/vb/TextInput.h"

#include "platform/vb/DateSerial.h"

#include <QRegularExpression>

#include <cmath>

namespace vb::detail {

namespace {

// A read position in a text with the few steps the number reader needs.
class Cursor {
public:
    // The cursor keeps a view, not a copy, so the text behind it must outlive the cursor.
    explicit Cursor(QStringView text) : m_text(text) {}
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek(qsizetype ahead = 0) const
    {
        // Past the end this gives a null character, which is no digit and no separator, so callers
        // can look ahead without checking the length.
        return m_pos + ahead < m_text.size() ? m_text.at(m_pos + ahead) : QChar();
    }
    bool take(QChar c)
    {
        if (atEnd() || peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    void skipBlanks()
    {
        while (!atEnd() && peek().isSpace())
            ++m_pos;
    }
    QString takeDigits()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && isAsciiDigit(peek()))
            ++m_pos;
        return m_text.mid(start, m_pos - start).toString();
    }
    qsizetype digitsAhead(qsizetype from) const
    {
        qsizetype n = 0;
        while (isAsciiDigit(peek(from + n)))
            ++n;
        return n;
    }
    // QChar::isDigit would also accept the digits of other scripts.
    static bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// Integer digits with optional "." between groups of three.
std::optional<QString> takeGroupedDigits(Cursor& c)
{
    QString digits = c.takeDigits();
    bool grouped = false;
    while (c.peek() == u'.') {
        // The first point needs one to three digits before it, and each point exactly three after
        // it: "1.234.567" passes, "1234.567" does not. Once a group has been read, digits is
        // longer than three, so the grouped flag switches the length test off.
        if (digits.isEmpty() || c.digitsAhead(1) != 3 || (!grouped && digits.size() > 3))
            return std::nullopt;
        c.take(u'.');
        digits += c.takeDigits();
        grouped = true;
    }
    // May be empty without being an error, which lets the caller accept ",5".
    return digits;
}

// "E", optional sign, digits; nullopt for a malformed exponent.
std::optional<int> takeExponent(Cursor& c)
{
    if (!c.take(u'e') && !c.take(u'E'))
        return 0;
    const bool negative = c.take(u'-');
    if (!negative)
        c.take(u'+');
    const QString digits = c.takeDigits();
    if (digits.isEmpty())
        return std::nullopt;
    // Far beyond any double; keeps the digit strings small.
    const int exponent = digits.size() > 4 ? 9999 : digits.toInt();
    return negative ? -exponent : exponent;
}

// One "€" is allowed, before or after the number.
void takeEuro(Cursor& c, bool& seen)
{
    // The flag is shared by the three calls in parseGermanNumber. A second sign stays unread, and
    // the final atEnd test there then refuses the text.
    if (seen || !c.take(u'€'))
        return;
    seen = true;
    c.skipBlanks();
}

} // namespace

std::optional<Decimal> parseGermanNumber(QStringView text)
{
    Cursor c(text.trimmed());
    bool euro = false;
    // The sign is tried before the minus, after it and behind the number, so "€ -5", "-€ 5" and
    // "-5 €" all read as -5.
    takeEuro(c, euro);
    const bool negative = c.take(u'-');
    if (!negative)
        c.take(u'+');
    c.skipBlanks();
    takeEuro(c, euro);
    const std::optional<QString> whole = takeGroupedDigits(c);
    if (!whole)
        return std::nullopt;
    const QString fraction = c.take(u',') ? c.takeDigits() : QString();
    // One side of the comma may be missing, as in "5," or ",5", but not both.
    if (whole->isEmpty() && fraction.isEmpty())
        return std::nullopt;
    const std::optional<int> exponent = takeExponent(c);
    if (!exponent)
        return std::nullopt;
    c.skipBlanks();
    takeEuro(c, euro);
    if (!c.atEnd())
        return std::nullopt;
    // The digits are joined and the scale places the comma: "1.234,5E2" gives the digits 12345
    // with scale 1 - 2 = -1, which is 123450.
    return Decimal::fromDigits(negative, *whole + fraction, int(fraction.size()) - *exponent);
}

namespace {

int windowedYear(const QString& digits)
{
    const int year = digits.toInt();
    // The number of digits typed decides, not the value: "04" is 2004, while "0004" stays year 4.
    if (digits.size() > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

std::optional<QTime> timeFrom(const QRegularExpressionMatch& m, int first)
{
    // Hour, minute and second are the groups first, first + 1 and first + 2. Without a time part
    // the result is midnight.
    if (!m.hasCaptured(first))
        return QTime(0, 0);
    const QTime time(m.captured(first).toInt(), m.captured(first + 1).toInt(),
                     m.hasCaptured(first + 2) ? m.captured(first + 2).toInt() : 0);
    // The patterns check only the count of digits, so "25:00" gets this far and is refused here.
    return time.isValid() ? std::optional(time) : std::nullopt;
}

std::optional<QDateTime> dateTimeFrom(int year, int month, int day, const QRegularExpressionMatch& m, int timeGroup)
{
    const QDate date(year, month, day);
    const std::optional<QTime> time = timeFrom(m, timeGroup);
    if (!date.isValid() || !time)
        return std::nullopt;
    return QDateTime(date, *time);
}

// Adds three capture groups wherever it is inserted, so the group numbers given to dateTimeFrom
// depend on what stands before it. As a macro it joins with the neighbouring string literals at
// compile time.
#define VB_TIME_PATTERN R"((\d{1,2}):(\d{2})(?::(\d{2}))?)"

} // namespace

std::optional<QDateTime> parseDateText(QStringView text)
{
    // The time sits in an optional group that the literal before the macro opens and the one after
    // it closes.
    static const QRegularExpression german(
        QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{1,2}|\d{4})(?:\s+)" VB_TIME_PATTERN R"()?$)"));
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[T\s]+)" VB_TIME_PATTERN R"()?$)"));
    static const QRegularExpression timeOnly(QStringLiteral("^" VB_TIME_PATTERN "$"));

    const QString trimmed = text.trimmed().toString();
    // The three forms use different separators, so at most one can match. A match with an
    // impossible date such as "31.2.2004" ends in nullopt without trying the others.
    if (const auto m = german.match(trimmed); m.hasMatch())
        return dateTimeFrom(windowedYear(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt(), m, 4);
    if (const auto m = iso.match(trimmed); m.hasMatch())
        return dateTimeFrom(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m, 4);
    if (const auto m = timeOnly.match(trimmed); m.hasMatch()) {
        const QDate base = serialBaseDate();
        return dateTimeFrom(base.year(), base.month(), base.day(), m, 1);
    }
    return std::nullopt;
}

#undef VB_TIME_PATTERN

namespace {

bool isValBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// "&H1F", "&O17": up to four digits read as a signed 16-bit value, up to
// eight as a signed 32-bit value ("&HFFFF" is -1).
LeadingNumber scanRadixNumber(QStringView digits, int base)
{
    qsizetype n = 0;
    // The base cuts the digit list, so octal stops at an "8". Blanks end the number here, unlike
    // in decimal text.
    while (n < digits.size() && QStringView(u"0123456789ABCDEF").left(base).contains(digits.at(n).toUpper()))
        ++n;
    if (n == 0)
        return {};
    bool ok = false;
    const quint64 value = digits.left(n).toULongLong(&ok, base);
    if (!ok || value > 0xFFFFFFFFull)
        return {0.0, true};
    // Both tests matter. "&H0FFFF" has five digits and stays 65535, and "&O200000" has six digits
    // but is 65536, too big for 16 bits. Octal gets six digits because 16 bits can need that many
    // (177777).
    if (value <= 0xFFFF && (base == 16 ? n <= 4 : n <= 6))
        return {double(qint16(quint16(value)))};
    return {double(qint32(quint32(value)))};
}

} // namespace

LeadingNumber scanLeadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isValBlank(text.at(i)))
        ++i;
    if (i + 1 < text.size() && text.at(i) == u'&') {
        const QChar radix = text.at(i + 1).toUpper();
        if (radix == u'H' || radix == u'O')
            return scanRadixNumber(text.mid(i + 2), radix == u'H' ? 16 : 8);
    }
    // Gather the characters of the number, dropping blanks; each part is
    // taken only where it may stand.
    QString number;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isValBlank(c))
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
            digits = true;
        } else if ((c == u'-' || c == u'+') && number.isEmpty()) {
            number += c;
        } else if (c == u'.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point is no number and gives 0.
    if (!digits)
        return {};
    // An exponent counts only with at least one digit: "1e" is 1.
    if (i < text.size() && QStringLiteral("eEdD").contains(text.at(i))) {
        QString exponent = QStringLiteral("e");
        qsizetype j = i + 1;
        for (; j < text.size(); ++j) {
            const QChar c = text.at(j);
            if (isValBlank(c))
                continue;
            // A length of 1 means only the "e" is there, so a sign can stand nowhere else.
            if ((c == u'-' || c == u'+') && exponent.size() == 1)
                exponent += c;
            else if (c.isDigit() && c.unicode() < 128)
                exponent += c;
            else
                break;
        }
        if (exponent.back().isDigit())
            number += exponent;
    }
    const double value = number.toDouble();
    return {value, std::isinf(value)};
}

} // namespace vb::detail
