/*
 * Turns Qt values into SQL literal text and cuts a statement at its outermost sort by walking
 * lexer tokens. QuoteValue picks a literal form by the variant's stored type and hands the work to
 * the narrower quoting functions, which also settle invalid dates and NaN as NULL. RowsInAnyOrder
 * builds on SplitAtSort and keeps the sort only where a LIMIT depends on it. The functions share
 * no mutable state, so no order of calls is needed.
 */
#include "platform/db/Sql.h"

#include "platform/db/SqlTokens.h"

#include <QTime>

#include <cmath>
#include <limits>

namespace db::sql {

namespace {

// Time-only values sit on day zero of the serial date scale.
const QDate kDayZero(1899, 12, 30);

// Two hex digits per byte, so the bytes 01 AB become X'01ab'.
QString quoteBytes(const QByteArray& bytes)
{
    return QStringLiteral("X'") + QString::fromLatin1(bytes.toHex()) + u'\'';
}

} // namespace

SortedStatement SplitAtSort(const QString& sql)
{
    using namespace tokens;
    const std::vector<Token> all = Lex(sql, Dialect::Database);
    // These point into all, which must stay alive and unchanged while they are used.
    std::vector<const Token*> words;   // blanks and comments left out
    for (const Token& t : all) {
        if (t.kind != Kind::Space && t.kind != Kind::Comment)
            words.push_back(&t);
    }
    SortedStatement out;
    size_t k = 0;
    qsizetype from = 0;
    if (!words.empty() && IsWord(*words[0], "PARAMETERS")) {
        int depth = 0;
        for (k = 1; k < words.size(); ++k) {
            if (IsOp(*words[k], "("))
                ++depth;
            else if (IsOp(*words[k], ")"))
                --depth;
            else if (depth == 0 && IsOp(*words[k], ";"))
                break;
        }
        // Without a closing ";" the clause swallows the whole text, so head stays empty and the
        // loop below does not run.
        from = k < words.size() ? words[k]->end : sql.size();
        out.parameters = sql.left(from);
        ++k;
    }
    qsizetype headEnd = sql.size();
    qsizetype sortAt = -1;
    qsizetype sortEnd = sql.size();
    int depth = 0;
    for (; k < words.size(); ++k) {
        const Token& t = *words[k];
        if (IsOp(t, "(")) {
            ++depth;
        } else if (IsOp(t, ")")) {
            --depth;
        } else if (depth == 0 && IsOp(t, ";")) {
            // The first outer ";" ends the head, or the sort once one was found; text after it is
            // ignored.
            if (sortAt < 0)
                headEnd = t.begin;
            else
                sortEnd = t.begin;
            break;
        } else if (depth == 0 && sortAt < 0 && IsWord(t, "ORDER") && k + 1 < words.size() && IsWord(*words[k + 1], "BY")) {
            // Offsets index the original text: in "SELECT a FROM t ORDER BY a;" the head is the
            // first 16 characters, trailing blank included, and the sort runs from 16 to 26.
            sortAt = headEnd = t.begin;
        } else if (depth == 0 && sortAt >= 0 && IsWord(t, "LIMIT")) {
            // Only a LIMIT after the sort counts; one without an ORDER BY simply stays in the
            // head.
            out.limited = true;
        }
    }
    const QString head = sql.mid(from, headEnd - from);
    // An empty head drops any sort found, but a parameter clause is still returned.
    if (head.trimmed().isEmpty())
        return out;
    out.head = head;
    if (sortAt >= 0)
        out.sort = sql.mid(sortAt, sortEnd - sortAt).trimmed();
    return out;
}

QString RowsInAnyOrder(const QString& sql)
{
    const SortedStatement s = SplitAtSort(sql);
    if (s.head.isEmpty())
        return QString();
    if (s.limited)
        return (s.head.trimmed() + u' ' + s.sort).trimmed();
    return s.head.trimmed();
}

QString QuoteText(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'\'', QLatin1String("''"));
    return u'\'' + escaped + u'\'';
}

QString LikeLiteral(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

QString LikeContains(const QString& text)
{
    return u'%' + LikeLiteral(text) + u'%';
}

QString QuoteDate(const QDate& date)
{
    if (!date.isValid())
        return QStringLiteral("NULL");
    return u'\'' + date.toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
}

QString QuoteDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        return QStringLiteral("NULL");
    const QTime t = dt.time();
    // Milliseconds play no part here and are not written either.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return QuoteDate(dt.date());
    return u'\'' + dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\'';
}

QString QuoteNumber(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NULL");
    // Too large for a double, so SQLite reads this literal as infinity.
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("9e999") : QStringLiteral("-9e999");
    // Negative zero also compares equal and loses its sign here.
    if (value == 0.0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    // Plain digits where they stay readable; the exponent form only at the
    // far ends, where fixed notation would run to hundreds of digits.
    if (magnitude >= 1e-6 && magnitude < 1e15)
        return QString::number(value, 'f', QLocale::FloatingPointShortest);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString QuoteValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::Long:
    case QMetaType::SChar: case QMetaType::Char:
        return QString::number(value.toLongLong());
    case QMetaType::UInt: case QMetaType::UShort: case QMetaType::UChar: case QMetaType::ULong:
    case QMetaType::ULongLong:
        // SQLite integers are signed 64-bit, so 9223372036854775808 and above are written as
        // floating-point literals, at double precision.
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return QuoteNumber(value.toDouble());
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QuoteNumber(value.toDouble());
    case QMetaType::QDate:
        return QuoteDate(value.toDate());
    case QMetaType::QDateTime:
        return QuoteDateTime(value.toDateTime());
    case QMetaType::QTime:
        // 08:30 becomes '1899-12-30 08:30:00', while midnight shortens to '1899-12-30'.
        return value.toTime().isValid() ? QuoteDateTime(QDateTime(kDayZero, value.toTime()))
                                        : QStringLiteral("NULL");
    case QMetaType::QByteArray:
        return quoteBytes(value.toByteArray());
    // Strings land here, as does every type not listed above, through its text conversion.
    default:
        return QuoteText(value.toString());
    }
}

QString QuoteIdentifier(const QString& name)
{
    QString escaped = name;
    escaped.replace(u'"', QLatin1String("\"\""));
    return u'"' + escaped + u'"';
}

} // namespace db::sql
