/*
 * Converts values between the program's QVariants and the form kept in the database, and maps
 * declared column types and parameter type names to FieldType and back. ToStorage turns Null and
 * blank input away first and then hands the value to one converter per type; these share numberOf,
 * yesNoOf and dateTimeOf to read loosely typed input, and raise AppError 13 for a wrong kind of
 * value or 6 for one out of range. FromStorage goes the other way and raises no error of its own:
 * a stored value that does not fit its type comes back as it is. Nothing is remembered between
 * calls, so they can come in any order.
 */
#include "platform/db/FieldTypes.h"

#include "platform/AppError.h"
#include "platform/db/StoredValue.h"
#include "platform/vb/BooleanText.h"
#include "platform/vb/Vb.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cfloat>
#include <cmath>
#include <optional>

namespace db {

namespace {

// Time-only values sit on day zero of the serial date scale.
const QDate kDayZero(1899, 12, 30);

// Being noreturn lets a function with a result, such as binaryToStorage, end in this call without
// a return statement.
[[noreturn]] void typeMismatch()
{
    throw AppError(13, QStringLiteral("Typen unverträglich"));
}

[[noreturn]] void overflow()
{
    throw AppError(6, QStringLiteral("Überlauf"));
}

bool isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QChar;
}

bool isBlankText(const QVariant& v)
{
    return isText(v) && v.toString().trimmed().isEmpty();
}

// Bool is left out on purpose of the numbers: it would convert to 1, while true is stored as -1,
// so the converters treat it separately.
bool isWholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isNumber(const QVariant& v)
{
    return isWholeNumber(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Stops at the first character that is not a letter: "TEXT(50)" gives "TEXT" and "LONG INTEGER"
// gives "LONG". An empty text gives an empty word, which matches no known type.
QString firstWord(const QString& upper)
{
    qsizetype n = 0;
    while (n < upper.size() && upper.at(n).isLetter())
        ++n;
    return upper.left(n);
}

// 0 stands for "no usable size": no parentheses, a size of 0 or less, or content that is not one
// whole number, as in "TEXT(10,2)".
int sizeInParentheses(const QString& upper)
{
    const qsizetype open = upper.indexOf(u'(');
    const qsizetype close = upper.indexOf(u')', open + 1);
    if (open < 0 || close < 0)
        return 0;
    bool ok = false;
    const int n = upper.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// Only the first word decides, so "YESNO INTEGER" is a Yes/No and "DATE TEXT" a date; the second
// word is ignored here. An unknown word gives nothing rather than text, so that TypeOfColumn can
// still judge by a value.
std::optional<DeclaredType> knownDeclaration(const QString& declaredType)
{
    const QString upper = declaredType.simplified().toUpper();
    const QString word = firstWord(upper);
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (word == QLatin1String(n))
                return true;
        return false;
    };
    if (is({"TEXT", "VARCHAR", "CHAR", "NVARCHAR", "NCHAR"})) {
        const int size = sizeInParentheses(upper);
        return DeclaredType{dbText, size > 0 ? size : 255};
    }
    if (is({"MEMO"})) return DeclaredType{dbMemo, 0};
    if (is({"DATE", "DATETIME", "TIME", "TIMESTAMP"})) return DeclaredType{dbDate, 0};
    if (is({"CURRENCY", "MONEY"})) return DeclaredType{dbCurrency, 0};
    if (is({"DOUBLE", "REAL", "FLOAT"})) return DeclaredType{dbDouble, 0};
    if (is({"SINGLE"})) return DeclaredType{dbSingle, 0};
    if (is({"LONG", "INT", "BIGINT", "COUNTER", "AUTOINCREMENT"})) return DeclaredType{dbLong, 0};
    // Plain INTEGER columns hold keys and references: 32-bit.
    if (is({"INTEGER"})) return DeclaredType{dbLong, 0};
    if (is({"SHORT", "SMALLINT"})) return DeclaredType{dbInteger, 0};
    if (is({"BYTE", "TINYINT"})) return DeclaredType{dbByte, 0};
    if (is({"YESNO", "BOOLEAN", "BOOL", "BIT"})) return DeclaredType{dbBoolean, 0};
    if (is({"BLOB", "LONGBINARY"})) return DeclaredType{dbLongBinary, 0};
    if (is({"BINARY", "VARBINARY"})) return DeclaredType{dbBinary, 0};
    return std::nullopt;
}

// The whole numbers must be tested first, because isNumber accepts them too and would make them
// Double. Kinds without a test here, a QTime among them, count as text.
DeclaredType typeFromValue(const QVariant& v)
{
    if (isWholeNumber(v))
        return {dbLong, 0};
    if (isNumber(v))
        return {dbDouble, 0};
    if (v.typeId() == QMetaType::QByteArray)
        return {dbLongBinary, 0};
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return {dbDate, 0};
    if (v.typeId() == QMetaType::Bool)
        return {dbBoolean, 0};
    return {dbText, 0};
}

// --- into storage ----------------------------------------------------------

bool matchesWord(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// -1/0 from a Yes/No value, or nothing when the value is not one.
std::optional<int> yesNoOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    // Any number other than 0 counts as Yes, so 1 and 2 both become -1.
    if (isNumber(v))
        return v.toDouble() != 0.0 ? -1 : 0;
    if (!isText(v))
        return std::nullopt;
    const std::optional<bool> b = vb::BooleanFromText(v.toString(), vb::BooleanWords::AnyFormat);
    if (!b)
        return std::nullopt;
    return *b ? -1 : 0;
}

QVariant yesNoToStorage(const QVariant& v)
{
    const auto b = yesNoOf(v);
    if (!b)
        typeMismatch();
    return *b;
}

// Text is checked with IsNumeric before it is converted, so that a word in a number field ends in
// error 13 here. A Bool counts as -1 or 0, as in Visual Basic.
double numberOf(const QVariant& v)
{
    if (isNumber(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    if (isText(v) && !vb::IsNumeric(v))
        typeMismatch();
    return vb::CDbl(v);
}

QVariant wholeToStorage(const QVariant& v, qint64 lowest, qint64 highest)
{
    qint64 n = 0;
    if (isWholeNumber(v)) {
        // An unsigned value above the signed 64-bit range would turn negative in toLongLong:
        // 18446744073709551615 would become -1 and pass the range test below. The cast of highest
        // is sound because each caller passes a positive upper limit.
        if (v.typeId() == QMetaType::ULongLong && v.toULongLong() > quint64(highest))
            overflow();
        n = v.toLongLong();
    } else {
        const double d = numberOf(v);
        if (std::isnan(d))
            typeMismatch();
        const double r = vb::Round(d);
        // The range is tested on the rounded value and before the cast, since casting a double
        // that qint64 cannot hold is undefined. Infinity fails this test too and ends as an
        // overflow.
        if (!(r >= double(lowest) && r <= double(highest)))
            overflow();
        n = qint64(r);
    }
    if (n < lowest || n > highest)
        overflow();
    // The cast loses nothing: the callers' ranges (Byte, Integer, Long) all lie within int.
    return int(n);
}

QVariant currencyToStorage(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    if (isText(v) && !vb::IsNumeric(v))
        typeMismatch();
    return vb::CCur(v).toDouble();
}

// NaN and infinity are refused because neither is a usable stored number; SQLite would even turn a
// NaN into Null without an error.
double finiteNumberOf(const QVariant& v)
{
    const double d = numberOf(v);
    if (std::isnan(d))
        typeMismatch();
    if (std::isinf(d))
        overflow();
    return d;
}

// A float widened to double carries stray digits: 0.1f arrives as 0.100000001490116, is written as
// "0.1" with seven digits and read back as 0.1. The limit is tested first, as the cast to float
// needs a value within its range.
QVariant singleToStorage(const QVariant& v)
{
    const double d = finiteNumberOf(v);
    if (std::fabs(d) > double(FLT_MAX))
        overflow();
    // A number below the smallest single (1.4e-45) is 0 there, as one
    // below the smallest double is 0 in a double.
    if (float(d) == 0.0f)
        return 0.0;
    // Single precision holds seven significant digits; keep no more.
    return QString::number(d, 'g', 7).toDouble();
}

// A time alone is put on day zero, so 14:30 becomes 30.12.1899 14:30 and is stored with that date.
QDateTime dateTimeOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QTime:
        return QDateTime(kDayZero, v.toTime());
    default:
        break;
    }
    if (isText(v)) {
        const QString t = v.toString().trimmed();
        if (vb::IsDate(t))
            return vb::CDate(t);
        // Typed dates with slashes are day first like the dotted ones.
        QString dotted = t;
        dotted.replace(u'/', u'.');
        if (dotted != t && vb::IsDate(dotted))
            return vb::CDate(dotted);
        typeMismatch();
    }
    return vb::CDate(v);
}

// The day of a text that is only a day written "2024-12-24" or
// "24.12.2024", as imports and exports write them; invalid for any other
// text. Read without a local date and time, which would look up the time
// zone for every value.
QDate plainDayOf(const QVariant& v)
{
    if (!isText(v))
        return {};
    const QString t = v.toString().trimmed();
    const auto digits = [&](qsizetype from, qsizetype count) {
        int n = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            // isDigit also accepts the digits of other scripts, for which subtracting '0' would
            // give nonsense; the second test leaves only 0 to 9.
            if (!t.at(i).isDigit() || t.at(i).unicode() > '9')
                return -1;
            n = n * 10 + (t.at(i).unicode() - '0');
        }
        return n;
    };
    // The length is tested first, which keeps every at() here and in digits within the text.
    if (t.size() == 10 && t.at(4) == u'-' && t.at(7) == u'-')
        return QDate(digits(0, 4), digits(5, 2), digits(8, 2));
    if (t.size() == 10 && t.at(2) == u'.' && t.at(5) == u'.')
        return QDate(digits(6, 4), digits(3, 2), digits(0, 2));
    return {};
}

QVariant dateToStorage(const QVariant& v)
{
    // The year test does more than keep the range: for "abcd-12-24" digits gives the year -1,
    // which QDate accepts as a valid year. Such a text goes on to dateTimeOf instead.
    if (const QDate day = plainDayOf(v); day.isValid() && day.year() >= 100)
        return day.toString(QStringLiteral("yyyy-MM-dd"));
    // An invalid QDate or QDateTime means "no date" and is stored as Null, whereas a text that is
    // no date raises error 13 further down. In Qt 6 a variant holding an invalid date is not
    // itself null, so ToStorage lets it through to here.
    if ((v.typeId() == QMetaType::QDate && !v.toDate().isValid())
        || (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid()))
        return QVariant();
    if (v.typeId() == QMetaType::QDate) {
        // A date alone needs no time zone: no local-time look-up per value.
        const int year = v.toDate().year();
        // With at most 9999 the year always has four digits, so that stored dates compare as text
        // in the order of time.
        if (year < 100 || year > 9999)
            overflow();
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    }
    const QDateTime dt = dateTimeOf(v);
    if (!dt.isValid())
        typeMismatch();
    const int year = dt.date().year();
    if (year < 100 || year > 9999)
        overflow();
    const QTime t = dt.time();
    // Fractions of a second are not stored, and do not count as a time: 00:00:00.500 gives the day
    // alone.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant textToStorage(const QVariant& v)
{
    // A variant holding a null QString is not null itself in Qt 6 and gets this far. It is stored
    // as empty text, so that it does not become Null when it is bound.
    if (isText(v))
        return v.toString().isNull() ? QStringLiteral("") : v.toString();
    if (v.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = v.toByteArray();
        return StoredText(bytes.constData(), bytes.size());
    }
    return vb::CStr(v);
}

QVariant binaryToStorage(const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return v;
    if (isText(v))
        return v.toString().toUtf8();
    typeMismatch();
}

// --- out of storage --------------------------------------------------------

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]" (also with "T"), "HH:MM[:SS]".
QVariant dateFromIsoText(const QString& text)
{
    const QString t = text.trimmed();
    QDate date = kDayZero;
    QString timePart;
    // The dash after four characters tells a date from a time alone, which keeps day zero as its
    // date. Whatever cannot be read is returned as the original text, so an odd stored value stays
    // visible.
    if (t.size() >= 10 && t.at(4) == u'-') {
        date = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            return text;
        if (t.size() == 10)
            return date;
        // Position 10 exists here, since texts of exactly ten characters have already returned.
        if (t.at(10) != u' ' && t.at(10) != u'T')
            return text;
        timePart = t.mid(11);
    } else {
        timePart = t;
    }
    QTime time;
    // fromString must match the whole text, so "14:30" fails the first format and is read by the
    // second.
    for (const char* format : {"HH:mm:ss", "HH:mm", "HH:mm:ss.zzz", "H:mm:ss", "H:mm"}) {
        time = QTime::fromString(timePart, QLatin1String(format));
        if (time.isValid())
            break;
    }
    if (!time.isValid())
        return text;
    // Midnight on an ordinary day comes back as a plain date, matching what dateToStorage writes.
    // On day zero it stays a QDateTime, so that a stored "00:00" is still a time.
    if (time == QTime(0, 0) && date != kDayZero)
        return date;
    return QDateTime(date, time);
}

// A whole number kept as a real, such as 5.0, comes back as the int 5, while 5.5 stays a double.
// Whole numbers beyond 32 bits stay 64-bit instead of being cut.
QVariant wholeFromStorage(const QVariant& v)
{
    if (isWholeNumber(v)) {
        const qint64 n = v.toLongLong();
        return n >= INT_MIN && n <= INT_MAX ? QVariant(int(n)) : QVariant(n);
    }
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == std::trunc(d) && d >= INT_MIN && d <= INT_MAX)
            return int(d);
    }
    return v;
}

QVariant doubleFromStorage(const QVariant& v)
{
    if (isNumber(v))
        return v.toDouble();
    return v;
}

} // namespace

DeclaredType TypeFromDeclaration(const QString& declaredType)
{
    return knownDeclaration(declaredType).value_or(DeclaredType{dbText, 0});
}

DeclaredType TypeOfColumn(const QString& declaredType, bool isIntegerKey, const QVariant& sample)
{
    if (const auto known = knownDeclaration(declaredType)) {
        // Plain INTEGER is already a Long by its declaration, so this changes only a key declared
        // SHORT or SMALLINT.
        if (isIntegerKey && known->type == dbInteger)
            return {dbLong, 0};
        return *known;
    }
    // The sample counts only when the declaration says nothing; a Null sample leaves text.
    return isNullValue(sample) ? DeclaredType{dbText, 0} : typeFromValue(sample);
}

int FieldSize(FieldType type, int declared)
{
    switch (type) {
    case dbBoolean:
    case dbByte:
        return 1;
    case dbInteger:
        return 2;
    case dbLong:
    case dbSingle:
        return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate:
        return 8;
    case dbText:
        return declared > 0 ? declared : 255;
    default:
        return declared;
    }
}

// The first word is what knownDeclaration reads back, and each type returns as itself. The second
// word steers SQLite's column affinity: "MEMO" or "DATETIME" alone would be numeric, and a memo
// text "007" would be kept as the number 7. Change a name here only together with that list.
QString DeclarationForType(FieldType type, int size)
{
    switch (type) {
    case dbBoolean: return QStringLiteral("YESNO INTEGER");
    case dbByte: return QStringLiteral("BYTE INTEGER");
    case dbInteger: return QStringLiteral("SHORT INTEGER");
    case dbLong: return QStringLiteral("LONG INTEGER");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbSingle: return QStringLiteral("SINGLE");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME TEXT");
    case dbBinary: return QStringLiteral("BINARY BLOB");
    case dbText: return QStringLiteral("TEXT(%1)").arg(size > 0 ? size : 255);
    case dbLongBinary: return QStringLiteral("BLOB");
    case dbMemo: return QStringLiteral("MEMO TEXT");
    }
    return QStringLiteral("TEXT(255)");
}

QVariant ToStorage(const QVariant& value, FieldType type)
{
    if (isNullValue(value))
        return QVariant();
    const bool textual = type == dbText || type == dbMemo;
    // This must come before the converters: blank input in a form field means "no value", and for
    // a binary field it would otherwise be stored as bytes.
    if (!textual && isBlankText(value))
        return QVariant();
    switch (type) {
    case dbBoolean: return yesNoToStorage(value);
    case dbByte: return wholeToStorage(value, 0, 255);
    case dbInteger: return wholeToStorage(value, -32768, 32767);
    case dbLong: return wholeToStorage(value, INT_MIN, INT_MAX);
    case dbCurrency: return currencyToStorage(value);
    case dbSingle: return singleToStorage(value);
    case dbDouble: return finiteNumberOf(value);
    case dbDate: return dateToStorage(value);
    case dbText:
    case dbMemo: return textToStorage(value);
    case dbBinary:
    case dbLongBinary: return binaryToStorage(value);
    }
    return value;
}

QVariant FromStorage(const QVariant& stored, FieldType type)
{
    if (isNullValue(stored))
        return QVariant();
    switch (type) {
    case dbBoolean: {
        const auto b = yesNoOf(stored);
        // Any stored number but 0 reads as true, not only -1; a text that is no Yes/No word is
        // returned unchanged.
        return b ? QVariant(*b != 0) : stored;
    }
    case dbByte:
    case dbInteger:
    case dbLong: return wholeFromStorage(stored);
    case dbCurrency:
    case dbSingle:
    case dbDouble: return doubleFromStorage(stored);
    case dbDate: return isText(stored) ? dateFromIsoText(stored.toString()) : stored;
    case dbText:
    case dbMemo:
    case dbBinary:
    case dbLongBinary: return stored;
    }
    return stored;
}

QVariant ConvertParameter(const QVariant& value, FieldType declaredType)
{
    // Parameters take the stored form, so that they compare with stored values.
    return ToStorage(value, declaredType);
}

// The whole name is compared here, not its first word, and some names differ from column
// declarations: "Real" is a Single as a parameter but a Double as a column. A name not listed,
// such as "Text(50)", falls through to the column rules, which find TEXT.
FieldType ParameterTypeFromName(const QString& name)
{
    const QString n = name.trimmed();
    auto is = [&](std::initializer_list<const char*> names) { return matchesWord(n, names); };
    if (is({"DateTime", "Date", "Time"})) return dbDate;
    // A parameter declared Integer holds 32 bits, as in the older query dialect;
    // Short is the 16-bit one.
    if (is({"Long", "Integer", "Int", "Integer4", "Counter"})) return dbLong;
    if (is({"Short", "SmallInt", "Integer2"})) return dbInteger;
    if (is({"Byte", "TinyInt", "Integer1"})) return dbByte;
    if (is({"Text", "Char", "String", "VarChar"})) return dbText;
    if (is({"Memo", "LongText"})) return dbMemo;
    if (is({"Currency", "Money"})) return dbCurrency;
    if (is({"Double", "IEEEDouble", "Float", "Float8", "Number"})) return dbDouble;
    if (is({"Single", "IEEESingle", "Float4", "Real"})) return dbSingle;
    if (is({"Bit", "YesNo", "Boolean", "Logical"})) return dbBoolean;
    if (is({"Binary", "VarBinary"})) return dbBinary;
    if (is({"LongBinary", "Image", "OleObject"})) return dbLongBinary;
    return TypeFromDeclaration(n).type;
}

// ParameterTypeFromName reads each of these names back as the same type. That is why the 16-bit
// type is written "Short": "Integer" would come back as a Long.
QString ParameterTypeName(FieldType type)
{
    switch (type) {
    case dbBoolean: return QStringLiteral("Bit");
    case dbByte: return QStringLiteral("Byte");
    case dbInteger: return QStringLiteral("Short");
    case dbLong: return QStringLiteral("Long");
    case dbCurrency: return QStringLiteral("Currency");
    case dbSingle: return QStringLiteral("Single");
    case dbDouble: return QStringLiteral("Double");
    case dbDate: return QStringLiteral("DateTime");
    case dbBinary: return QStringLiteral("Binary");
    case dbText: return QStringLiteral("Text");
    case dbLongBinary: return QStringLiteral("LongBinary");
    case dbMemo: return QStringLiteral("Memo");
    }
    return QStringLiteral("Text");
}

} // namespace db
