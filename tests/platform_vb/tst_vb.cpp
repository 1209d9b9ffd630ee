// German formatting, parsing, conversions and rounding of the vb helpers.

#include "TestCase.h"
#include "platform/vb/BooleanText.h"
#include "platform/vb/Vb.h"

#include <QtTest>

#include <functional>

using vb::Currency;

namespace {

// This is day number 38018 counted from 30 December 1899, which the rows that pass plain numbers
// rely on. Day 1 and month 2 differ, so swapping them shows in the result.
const QDate kDay(2004, 2, 1); // a Sunday
// Month 2, minute 5 and second 9 all differ, so a pattern that takes mm for the wrong part gives
// 02 where 05 is expected. The single digits also show whether zeros are padded.
const QDateTime kNoon(kDay, QTime(12, 5, 9));

QVariant nullDouble()
{
    return QVariant(QMetaType::fromType<double>());
}

// Takes the amount in ten-thousandths, so money(12350) is 1.2350. Going through fromRaw keeps
// rounding from a double out of the test input.
QVariant money(qint64 raw)
{
    return QVariant::fromValue(Currency::fromRaw(raw));
}

// Runs one conversion by name so error and value tables can share rows.
QVariant convert(const QString& function, const QVariant& value)
{
    // Built on the first call and kept for later rows. Whole numbers are widened to qint64 and
    // Currency is reduced to its raw count, so one QVariant column can hold the expected result of
    // each function.
    static const QHash<QString, std::function<QVariant(const QVariant&)>> functions{
        {"CInt", [](const QVariant& v) { return QVariant(qint64(vb::CInt(v))); }},
        {"CLng", [](const QVariant& v) { return QVariant(qint64(vb::CLng(v))); }},
        {"CCur", [](const QVariant& v) { return QVariant(vb::CCur(v).raw()); }},
        {"CDbl", [](const QVariant& v) { return QVariant(vb::CDbl(v)); }},
        {"CDate", [](const QVariant& v) { return QVariant(vb::CDate(v)); }},
        {"CStr", [](const QVariant& v) { return QVariant(vb::CStr(v)); }},
        {"Val", [](const QVariant& v) { return QVariant(vb::Val(v.toString())); }},
    };
    // A name that is not in the table yields an empty std::function, and calling that throws
    // std::bad_function_call. A misspelt row therefore fails instead of passing as a conversion
    // error, since conversionError catches AppError.
    return functions.value(function)(value);
}

} // namespace

// Most tests are a pair: the _data slot fills named rows and the partner fetches them by column
// name, so the names and types in addColumn and QFETCH must agree. conversion and conversionError
// both go through convert(), one comparing results and the other the error raised.
class TestVb : public TestCase {
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void val_data();
    void val();
    void isNumeric_data();
    void isNumeric();
    void isDate_data();
    void isDate();
    void booleanText_data();
    void booleanText();
    void conversion_data();
    void conversion();
    void conversionError_data();
    void conversionError();
    void round_data();
    void round();
    void currencyFromDouble_data();
    void currencyFromDouble();
    void currencyArithmetic();
};

void TestVb::format_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // Named number formats.
    QTest::newRow("currency") << QVariant(1234.5) << "Currency" << "1.234,50 €";
    QTest::newRow("currency negative") << QVariant(-1234.5) << "Currency" << "-1.234,50 €";
    QTest::newRow("currency millions") << QVariant(1234567.891) << "Currency" << "1.234.567,89 €";
    QTest::newRow("currency any case") << QVariant(5) << "currency" << "5,00 €";
    // 12350 raw units are 1.2350, which gives 1,24 at two places. Taking the raw count for the
    // amount would show 12.350,00.
    QTest::newRow("currency of Currency") << money(12350) << "Currency" << "1,24 €";
    QTest::newRow("fixed") << QVariant(1234.5) << "Fixed" << "1234,50";
    QTest::newRow("fixed below one") << QVariant(0.5) << "Fixed" << "0,50";
    QTest::newRow("standard") << QVariant(-1234.5) << "Standard" << "-1.234,50";
    // The value is multiplied by 100 before rounding: 0.125 becomes 12.5 and then 12,50.
    QTest::newRow("percent") << QVariant(0.125) << "Percent" << "12,50%";
    QTest::newRow("general number") << QVariant(1234.5) << "General Number" << "1234,5";
    // The sum is 0.30000000000000004 when printed with 17 digits, so 0,3 comes out only if General
    // Number shows fewer digits than a double can carry.
    QTest::newRow("general number float noise") << QVariant(0.1 + 0.2) << "General Number" << "0,3";
    QTest::newRow("general number large") << QVariant(1.5e20) << "General Number" << "1,5E+20";
    QTest::newRow("general number small") << QVariant(0.00001) << "General Number" << "1E-05";
    // This number lies beyond 2^53, where a double no longer holds each whole number. It keeps its
    // last digits only if 64-bit integers are not formatted through a double.
    QTest::newRow("general number long long") << QVariant(qint64(-1234567890123456789)) << "General Number"
                                              << "-1234567890123456789";
    QTest::newRow("yes") << QVariant(5) << "Yes/No" << "Ja";
    QTest::newRow("no") << QVariant(0) << "Yes/No" << "Nein";
    QTest::newRow("true") << QVariant(true) << "True/False" << "Wahr";
    QTest::newRow("off") << QVariant(false) << "On/Off" << "Aus";
    // The text has to be read as a number first; -1 is not zero and so counts as on.
    QTest::newRow("on from text") << QVariant("-1") << "On/Off" << "Ein";

    // Custom number patterns; display rounds half away from zero.
    QTest::newRow("amount") << QVariant(1234.5) << "#######0.00" << "1234,50";
    QTest::newRow("amount zero") << QVariant(0) << "#######0.00" << "0,00";
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
    // 2,67. The expected 2,68 needs rounding from the decimal digits as written.
    QTest::newRow("amount as written") << QVariant(2.675) << "#######0.00" << "2,68";
    QTest::newRow("amount negative") << QVariant(-2.675) << "#######0.00" << "-2,68";
    // 12.25 is exact in binary and a true tie, so this row tells the two rules apart: half away
    // from zero gives 12,3, half to even would give 12,2.
    QTest::newRow("one decimal") << QVariant(12.25) << "###0.0" << "12,3";
    // The sign has to be decided after rounding. Otherwise -0.04 would show as -0,0.
    QTest::newRow("rounds to zero") << QVariant(-0.04) << "###0.0" << "0,0";
    QTest::newRow("half up") << QVariant(1.005) << "0.00" << "1,01";
    QTest::newRow("half away") << QVariant(2.5) << "0" << "3";
    // One placeholder sets a minimum of digits, not a maximum, so the other five digits are still
    // printed.
    QTest::newRow("overflowing places") << QVariant(123456) << "0" << "123456";
    QTest::newRow("grouping") << QVariant(1234567.5) << "#,##0.00" << "1.234.567,50";
    QTest::newRow("leading zeros") << QVariant(42) << "00000" << "00042";
    // The 0 after the point forces a digit while # shows one only when needed, hence 1,5 and not
    // 1,50.
    QTest::newRow("optional decimals") << QVariant(1.5) << "0.0#" << "1,5";
    // With # before the point a zero integer part prints nothing, leaving the comma in front.
    QTest::newRow("no integer digit") << QVariant(0.5) << "#.00" << ",50";
    // Digits fill the placeholders across the literal: the last three go behind the hyphen and the
    // rest before it.
    QTest::newRow("digits around literal") << QVariant(123456) << "000-000" << "123-456";
    QTest::newRow("percent sign") << QVariant(0.5) << "0%" << "50%";
    // Sections are split by semicolons into positive, negative and zero. The negative section
    // supplies its own marking, so no minus sign is added to (1,50).
    QTest::newRow("negative section") << QVariant(-1.5) << "0.00;(0.00);\"null\"" << "(1,50)";
    QTest::newRow("zero section") << QVariant(0.0) << "0.00;(0.00);\"null\"" << "null";
    QTest::newRow("quoted text") << QVariant(5) << "0 \"Stk.\"" << "5 Stk.";
    // The C++ literal is the pattern \#0. The backslash makes # plain text, and the 0 takes the
    // digit.
    QTest::newRow("escaped placeholder") << QVariant(5) << "\\#0" << "#5";
    QTest::newRow("numeric text") << QVariant("1.234,5") << "0.00" << "1234,50";
    QTest::newRow("other text unchanged") << QVariant("abc") << "0.00" << "abc";
    // True counts as -1 here, not as the 1 that a C++ bool converts to.
    QTest::newRow("boolean as number") << QVariant(true) << "0.00" << "-1,00";
    QTest::newRow("date as day number") << QVariant(QDate(2004, 1, 1)) << "0" << "37987";

    // Null and empty values.
    QTest::newRow("invalid") << QVariant() << "Currency" << "";
    // Null must be caught before the number is read, or this row would show 0,00.
    QTest::newRow("typed null") << nullDouble() << "0.00" << "";
    QTest::newRow("empty text") << QVariant("") << "0" << "";
    QTest::newRow("null no format") << QVariant() << "" << "";

    // No format.
    QTest::newRow("plain number") << QVariant(1234.5) << "" << "1234,5";
    QTest::newRow("plain boolean") << QVariant(false) << "" << "Falsch";
    QTest::newRow("plain date") << QVariant(kDay) << "" << "01.02.2004";
    // Without a format, text passes through as it is; it is not parsed, so the point stays a
    // point.
    QTest::newRow("plain text") << QVariant("1.5") << "" << "1.5";
    // Widened to double, 0.1f is about 0.100000001490116. The expected 0,1 needs the value printed
    // with float precision.
    QTest::newRow("plain float") << QVariant(0.1f) << "" << "0,1";

    // Named date formats.
    QTest::newRow("short date") << QVariant(kDay) << "Short Date" << "01.02.2004";
    QTest::newRow("medium date") << QVariant(kDay) << "Medium Date" << "01. Feb 2004";
    QTest::newRow("long date") << QVariant(kDay) << "Long Date" << "Sonntag, 1. Februar 2004";
    QTest::newRow("general date with time") << QVariant(kNoon) << "General Date" << "01.02.2004 12:05:09";
    // A time of midnight is left out, while the noon row above keeps its time.
    QTest::newRow("general date midnight") << QVariant(QDateTime(kDay, QTime(0, 0))) << "General Date" << "01.02.2004";
    QTest::newRow("general date time only") << QVariant(QTime(12, 30)) << "General Date" << "12:30:00";
    QTest::newRow("short time") << QVariant(kNoon) << "Short Time" << "12:05";
    QTest::newRow("medium time") << QVariant(kNoon) << "Medium Time" << "12:05";
    QTest::newRow("long time") << QVariant(kNoon) << "Long Time" << "12:05:09";
    // 1 January 2004 is day 37987, and 31 days later is 38018, the same day as kDay.
    QTest::newRow("short date of day number") << QVariant(38018) << "Short Date" << "01.02.2004";
    QTest::newRow("short date of text") << QVariant("1.2.04") << "Short Date" << "01.02.2004";
    // Text that is no date comes back unchanged, as other text does with a number pattern.
    QTest::newRow("short date of other text") << QVariant("bald") << "Short Date" << "bald";

    // Custom date patterns: m is the month except next to hours or seconds.
    QTest::newRow("classic month") << QVariant(kNoon) << "dd.mm.yyyy" << "01.02.2004";
    QTest::newRow("qt month") << QVariant(kNoon) << "dd.MM.yyyy" << "01.02.2004";
    QTest::newRow("minute after hour") << QVariant(kNoon) << "hh:mm" << "12:05";
    // No hour comes before mm here, so the pattern has to be looked at ahead, up to ss, to know
    // that minutes are meant.
    QTest::newRow("minute before second") << QVariant(kNoon) << "mm:ss" << "05:09";
    // Both meanings meet in one pattern: the first mm gives month 02, the one after HH gives
    // minute 05.
    QTest::newRow("both") << QVariant(kNoon) << "dd.mm.yy HH:mm:ss" << "01.02.04 12:05:09";
    QTest::newRow("minute letter") << QVariant(kNoon) << "nn" << "05";
    // The slash is a date separator and not a literal, so it comes out as the German point.
    QTest::newRow("short parts") << QVariant(kNoon) << "d/m/yy" << "1.2.04";
    QTest::newRow("names") << QVariant(kNoon) << "ddd, dd. mmm yyyy" << "So, 01. Feb 2004";
    QTest::newRow("long month") << QVariant(kNoon) << "mmmm yyyy" << "Februar 2004";
    // The quoted word contains D, t and m, which must not be taken for date parts.
    QTest::newRow("quoted words") << QVariant(kNoon) << "\"Datum:\" dd.MM.yyyy" << "Datum: 01.02.2004";
    QTest::newRow("three-letter year") << QVariant(kNoon) << "dd.MM.yyy" << "01.02.2004";
}

void TestVb::format()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(vb::Format(value, format), expected);
}

void TestVb::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("stops at letters") << "12abc" << 12.0;
    // Val does not follow German rules: the comma stops it, so 1,5 gives 1, while CDbl reads the
    // comma as the decimal sign.
    QTest::newRow("comma ends") << "1,5" << 1.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("exponent") << "-3.5e2" << -350.0;
    // An e with no digits behind it is dropped, and the number before it still counts.
    QTest::newRow("exponent without digits") << "1e" << 1.0;
    QTest::newRow("blanks inside") << "1 2 3" << 123.0;
    QTest::newRow("blank after sign") << " - 4" << -4.0;
    QTest::newRow("leading point") << "  .5" << 0.5;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    QTest::newRow("hex") << "&H1F" << 31.0;
    // Four hex digits are read as a signed 16-bit number: 65535 - 65536 = -1.
    QTest::newRow("hex 16-bit") << "&HFFFF" << -1.0;
    QTest::newRow("octal") << "&O17" << 15.0;
}

void TestVb::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // QCOMPARE allows doubles a tiny relative difference, but against an expected 0 that margin is
    // nil, so those rows need an exact zero.
    QCOMPARE(vb::Val(text), expected);
}

void TestVb::isNumeric_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");

    QTest::newRow("amount with euro") << QVariant("1.234,50 €") << true;
    QTest::newRow("euro first") << QVariant("€ -5") << true;
    QTest::newRow("negative") << QVariant("-3") << true;
    QTest::newRow("decimal comma") << QVariant("12,5") << true;
    QTest::newRow("blanks") << QVariant(" 7 ") << true;
    QTest::newRow("groups") << QVariant("12.345.678,9") << true;
    QTest::newRow("exponent") << QVariant("1,5E3") << true;
    QTest::newRow("leading comma") << QVariant(",5") << true;
    QTest::newRow("int") << QVariant(5) << true;
    QTest::newRow("double") << QVariant(2.5) << true;
    QTest::newRow("boolean") << QVariant(true) << true;
    QTest::newRow("empty") << QVariant("") << false;
    QTest::newRow("null") << QVariant() << false;
    QTest::newRow("typed null") << nullDouble() << false;
    QTest::newRow("letters") << QVariant("abc") << false;
    QTest::newRow("two commas") << QVariant("1,2,3") << false;
    // The point separates thousands, so it must be followed by groups of three digits. One digit
    // after it makes the text no number, rather than one and a half.
    QTest::newRow("point as decimal") << QVariant("1.5") << false;
    QTest::newRow("short group") << QVariant("1.2345") << false;
    // Once grouping is used, the first group may have at most three digits.
    QTest::newRow("long first group") << QVariant("1234.567") << false;
    QTest::newRow("trailing sign") << QVariant("5-") << false;
    QTest::newRow("two euros") << QVariant("€ 5 €") << false;
    QTest::newRow("date text") << QVariant("01.02.2004") << false;
    // A date value is not numeric here even though CDbl converts one to its day number.
    QTest::newRow("date value") << QVariant(kDay) << false;
}

void TestVb::isNumeric()
{
    QFETCH(QVariant, value);
    QFETCH(bool, expected);
    QCOMPARE(vb::IsNumeric(value), expected);
}

// Stored Booleans: "-" is no Boolean. The format words count only where a
// field takes the texts its Yes/No and On/Off formats show.
void TestVb::booleanText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("anyFormat");

    // A lone minus in the last two columns means that no Boolean is expected. Numbers follow the
    // German rules: 2 and 0,5 are true because they are not zero, while 1.5 is no number and so no
    // Boolean.
    const struct { const char* tag; const char* text; const char* stored; const char* anyFormat; } rows[] = {
        {"True", "True", "1", "1"},
        {"German, blanks and case", " wAHR ", "1", "1"},
        {"False", "FALSE", "0", "0"},
        {"Falsch", "Falsch", "0", "0"},
        {"minus one", "-1", "1", "1"},
        {"one", "1", "1", "1"},
        {"other number", "2", "1", "1"},
        {"zero", "0", "0", "0"},
        {"German zero", "0,0", "0", "0"},
        {"German fraction", "0,5", "1", "1"},
        {"Ja", "ja", "-", "1"},
        {"Nein", "Nein", "-", "0"},
        {"Yes", "Yes", "-", "1"},
        {"No", "no", "-", "0"},
        {"Ein", "Ein", "-", "1"},
        {"Aus", "aus", "-", "0"},
        {"On", "ON", "-", "1"},
        {"Off", "Off", "-", "0"},
        {"empty", "", "-", "-"},
        {"blanks", "  ", "-", "-"},
        {"longer word", "Wahrheit", "-", "-"},
        {"point as decimal", "1.5", "-", "-"},
    };
    for (const auto& r : rows)
        QTest::newRow(r.tag) << QString::fromUtf8(r.text) << QString::fromLatin1(r.stored)
                             << QString::fromLatin1(r.anyFormat);
}

void TestVb::booleanText()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(QString, anyFormat);
    // Writes an empty optional as a minus sign, so that "no Boolean" stays distinct from false and
    // a failed row prints readable text.
    const auto shown = [](std::optional<bool> b) { return b ? QString::number(int(*b)) : QStringLiteral("-"); };
    // Called without a word set, the function must refuse words such as Ja and Aus; the next call
    // accepts them through AnyFormat.
    QCOMPARE(shown(vb::BooleanFromText(text)), stored);
    QCOMPARE(shown(vb::BooleanFromText(text, vb::BooleanWords::AnyFormat)), anyFormat);
}

void TestVb::isDate_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");

    QTest::newRow("short") << QVariant("1.2.2004") << true;
    QTest::newRow("two-digit year") << QVariant("01.02.04") << true;
    QTest::newRow("short two-digit year") << QVariant("1.2.04") << true;
    QTest::newRow("with time") << QVariant("31.12.2001 12:30") << true;
    QTest::newRow("blanks") << QVariant(" 1.2.2004 ") << true;
    QTest::newRow("iso") << QVariant("2004-02-01") << true;
    QTest::newRow("iso with time") << QVariant("2004-02-01 12:30:15") << true;
    QTest::newRow("time") << QVariant("12:30") << true;
    // 2000 is divisible by 400 and so is a leap year, although it ends a century.
    QTest::newRow("leap day") << QVariant("29.2.2000") << true;
    QTest::newRow("date value") << QVariant(kDay) << true;
    QTest::newRow("date time value") << QVariant(kNoon) << true;
    QTest::newRow("no such day") << QVariant("31.2.2004") << false;
    QTest::newRow("no leap day") << QVariant("29.2.2001") << false;
    QTest::newRow("no such month") << QVariant("13.13.2004") << false;
    // Years have two or four digits; 204 is refused and not padded or completed.
    QTest::newRow("three-digit year") << QVariant("1.2.204") << false;
    QTest::newRow("no such hour") << QVariant("1.2.2004 25:00") << false;
    QTest::newRow("empty") << QVariant("") << false;
    QTest::newRow("letters") << QVariant("abc") << false;
    // IsDate refuses a day number, although CDate and the Short Date format turn one into a date.
    QTest::newRow("number") << QVariant(38018) << false;
    QTest::newRow("null") << QVariant() << false;
}

void TestVb::isDate()
{
    QFETCH(QVariant, value);
    QFETCH(bool, expected);
    QCOMPARE(vb::IsDate(value), expected);
}

void TestVb::conversion_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");

    // Whole numbers round half to even.
    QTest::newRow("CInt 2.5") << "CInt" << QVariant(2.5) << QVariant(qint64(2));
    QTest::newRow("CInt 3.5") << "CInt" << QVariant(3.5) << QVariant(qint64(4));
    QTest::newRow("CInt -2.5") << "CInt" << QVariant(-2.5) << QVariant(qint64(-2));
    QTest::newRow("CInt text") << "CInt" << QVariant("2,5") << QVariant(qint64(2));
    // The point is a thousands separator, so this is 1234 and not 1.234 rounded to 1.
    QTest::newRow("CInt grouped") << "CInt" << QVariant("1.234") << QVariant(qint64(1234));
    QTest::newRow("CInt true") << "CInt" << QVariant(true) << QVariant(qint64(-1));
    QTest::newRow("CInt lowest") << "CInt" << QVariant(-32768) << QVariant(qint64(-32768));
    // Rounding comes before the range check: 32767.4 becomes 32767 and fits. The matching error
    // row, 32767,5, rounds to 32768 and overflows.
    QTest::newRow("CInt below limit") << "CInt" << QVariant(32767.4) << QVariant(qint64(32767));
    // -1234567.5 is a tie, and -1234568 is its even neighbour.
    QTest::newRow("CLng text") << "CLng" << QVariant("-1.234.567,5") << QVariant(qint64(-1234568));
    QTest::newRow("CLng highest") << "CLng" << QVariant(2147483647.0) << QVariant(qint64(2147483647));
    // Currency: ten-thousandths, exact from text, half to even.
    QTest::newRow("CCur text") << "CCur" << QVariant("1.234,50 €") << QVariant(qint64(12345000));
    QTest::newRow("CCur tenth") << "CCur" << QVariant(0.1) << QVariant(qint64(1000));
    QTest::newRow("CCur half even down") << "CCur" << QVariant("1,00005") << QVariant(qint64(10000));
    // 1,00015 is 10001.5 ten-thousandths and goes up to the even 10002, while 1,00005 above is
    // 10000.5 and goes down to 10000. The ties exist only while the text is read as decimal
    // digits, since neither value is exact as a double.
    QTest::newRow("CCur half even up") << "CCur" << QVariant("1,00015") << QVariant(qint64(10002));
    QTest::newRow("CCur true") << "CCur" << QVariant(true) << QVariant(qint64(-10000));
    QTest::newRow("CCur of Currency") << "CCur" << money(-7) << QVariant(qint64(-7));
    QTest::newRow("CDbl text") << "CDbl" << QVariant("1.234,5") << QVariant(1234.5);
    QTest::newRow("CDbl exponent") << "CDbl" << QVariant("1,5E3") << QVariant(1500.0);
    // Day zero is 30 December 1899, so the day after it is 1.
    QTest::newRow("CDbl day") << "CDbl" << QVariant(QDate(1899, 12, 31)) << QVariant(1.0);
    QTest::newRow("CDbl noon of day zero") << "CDbl" << QVariant(QTime(12, 0)) << QVariant(0.5);
    // Before day zero the time of day still counts as a plain fraction behind the whole day: 29
    // December is -1 and 6:00 is .25, giving -1.25. Simply adding the two would give -0.75.
    QTest::newRow("CDbl before day zero") << "CDbl" << QVariant(QDateTime(QDate(1899, 12, 29), QTime(6, 0)))
                                          << QVariant(-1.25);
    QTest::newRow("CDbl Currency") << "CDbl" << money(12345) << QVariant(1.2345);
    QTest::newRow("CStr number") << "CStr" << QVariant(1234.5) << QVariant("1234,5");
    QTest::newRow("CStr date") << "CStr" << QVariant(kDay) << QVariant("01.02.2004");
    QTest::newRow("CStr boolean") << "CStr" << QVariant(true) << QVariant("Wahr");
    // 12345000 raw units are 1234.5000; CStr drops the trailing zeros and adds no grouping.
    QTest::newRow("CStr Currency") << "CStr" << money(12345000) << QVariant("1234,5");
    // Dates: two-digit years 00-29 are this century, 30-99 the last.
    QTest::newRow("CDate 29") << "CDate" << QVariant("1.2.29") << QVariant(QDateTime(QDate(2029, 2, 1), QTime(0, 0)));
    QTest::newRow("CDate 30") << "CDate" << QVariant("1.2.30") << QVariant(QDateTime(QDate(1930, 2, 1), QTime(0, 0)));
    QTest::newRow("CDate time") << "CDate" << QVariant("31.12.2001 12:30") << QVariant(QDateTime(QDate(2001, 12, 31), QTime(12, 30)));
    QTest::newRow("CDate iso") << "CDate" << QVariant("2004-02-01T08:15:30") << QVariant(QDateTime(kDay, QTime(8, 15, 30)));
    // A time without a date is placed on day zero, which fits CDbl giving 0.5 for noon.
    QTest::newRow("CDate time only") << "CDate" << QVariant("12:30") << QVariant(QDateTime(QDate(1899, 12, 30), QTime(12, 30)));
    QTest::newRow("CDate day number") << "CDate" << QVariant(38018.75) << QVariant(QDateTime(kDay, QTime(18, 0)));
    // Reverses the CDbl row for the same moment: the whole part -1 picks the day and the size of
    // the fraction, .25, the time. Rounding down to -2 first would land on 28 December.
    QTest::newRow("CDate negative day number") << "CDate" << QVariant(-1.25) << QVariant(QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
}

void TestVb::conversion()
{
    QFETCH(QString, function);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    QCOMPARE(convert(function, value), expected);
}

void TestVb::conversionError_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("number");

    QTest::newRow("CDbl Null") << "CDbl" << QVariant() << 94;
    QTest::newRow("CCur typed Null") << "CCur" << nullDouble() << 94;
    QTest::newRow("CDate Null") << "CDate" << QVariant() << 94;
    QTest::newRow("CStr Null") << "CStr" << QVariant() << 94;
    QTest::newRow("CDbl letters") << "CDbl" << QVariant("abc") << 13;
    // Empty text is a type mismatch and not Null, though Format shows both as empty.
    QTest::newRow("CDbl empty") << "CDbl" << QVariant("") << 13;
    QTest::newRow("CDbl date text") << "CDbl" << QVariant("01.02.2004") << 13;
    QTest::newRow("CInt point as decimal") << "CInt" << QVariant("1.5") << 13;
    QTest::newRow("CDate no such day") << "CDate" << QVariant("31.2.2004") << 13;
    // QTime(25, 0) builds an invalid time. The value is present but unusable, so error 13 is
    // expected and not 94.
    QTest::newRow("CDate invalid time") << "CDate" << QVariant(QTime(25, 0)) << 13;
    QTest::newRow("CInt too large") << "CInt" << QVariant(32768) << 6;
    QTest::newRow("CInt too small") << "CInt" << QVariant(-32769) << 6;
    QTest::newRow("CInt rounds over") << "CInt" << QVariant("32767,5") << 6;
    // A date is converted through its day number, and 38018 is above the limit of 32767. That
    // makes it an overflow and not a type mismatch.
    QTest::newRow("CInt date") << "CInt" << QVariant(kDay) << 6;
    QTest::newRow("CLng too large") << "CLng" << QVariant(2147483648.0) << 6;
    // In ten-thousandths this is 1e19, above the 64-bit limit of about 9.2e18.
    QTest::newRow("CCur too large") << "CCur" << QVariant(1e15) << 6;
    QTest::newRow("CDbl too large") << "CDbl" << QVariant("1E400") << 6;
    QTest::newRow("CDate far day number") << "CDate" << QVariant(1e10) << 6;
    // Val returns 0 for text without a number, but a number too large for a double still raises an
    // error.
    QTest::newRow("Val too large") << "Val" << QVariant("1e400") << 6;
}

void TestVb::conversionError()
{
    // Error numbers used in conversionError_data need an entry here. A missing one gives an empty
    // text, which then fails against a description that is not empty.
    static const QHash<int, QString> descriptions{
        {6, "Überlauf"}, {13, "Typen unverträglich"}, {94, "Unzulässige Verwendung von Null"}};
    QFETCH(QString, function);
    QFETCH(QVariant, value);
    QFETCH(int, number);
    try {
        convert(function, value);
        // Reached only when convert returned normally. QFAIL records the failure and leaves the
        // function, so a conversion that wrongly succeeds cannot pass unnoticed.
        QFAIL("no error raised");
    } catch (const AppError& e) {
        QCOMPARE(e.number(), number);
        QCOMPARE(e.description(), descriptions.value(number));
    }
}

void TestVb::round_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");

    QTest::newRow("0.5") << 0.5 << 0 << 0.0;
    QTest::newRow("1.5") << 1.5 << 0 << 2.0;
    QTest::newRow("2.5") << 2.5 << 0 << 2.0;
    QTest::newRow("-2.5") << -2.5 << 0 << -2.0;
    QTest::newRow("below half") << 2.4999 << 0 << 2.0;
    // The stored double lies slightly above 2.345, so binary rounding would give 2.35. Taken as
    // written it is a tie, and half to even gives 2.34.
    QTest::newRow("2.345 as written") << 2.345 << 2 << 2.34;
    // Here the stored double lies slightly below the tie, yet the even digit 8 is expected, so
    // 2.67 would show that the binary value was rounded.
    QTest::newRow("2.675 as written") << 2.675 << 2 << 2.68;
    // Format shows the same number as 1,01 because it rounds ties away from zero; Round goes to
    // the even 1.00.
    QTest::newRow("1.005 as written") << 1.005 << 2 << 1.0;
    QTest::newRow("0.125") << 0.125 << 2 << 0.12;
    QTest::newRow("-0.125") << -0.125 << 2 << -0.12;
    QTest::newRow("above half") << 1234.5678 << 2 << 1234.57;
    QTest::newRow("already short") << 0.25 << 4 << 0.25;
    // Scaled by 100 this is 1e22, too large for a 64-bit integer, so large values must come back
    // without passing through one.
    QTest::newRow("large") << 1e20 << 2 << 1e20;
}

void TestVb::round()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    QCOMPARE(vb::Round(value, decimals), expected);
}

void TestVb::currencyFromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");

    QTest::newRow("cents") << 1234.56 << qint64(12345600);
    QTest::newRow("fifth decimal up") << 1.23456 << qint64(12346);
    QTest::newRow("half to even down") << 0.00005 << qint64(0);
    // 0.00015 is 1.5 raw units and goes up to 2, while 0.00005 above is 0.5 and goes down to 0.
    QTest::newRow("half to even up") << 0.00015 << qint64(2);
    // The tie rule is the same below zero: -2.5 raw units go to the even -2.
    QTest::newRow("negative half") << -0.00025 << qint64(-2);
}

void TestVb::currencyFromDouble()
{
    QFETCH(double, value);
    QFETCH(qint64, raw);
    QCOMPARE(Currency::fromDouble(value).raw(), raw);
}

void TestVb::currencyArithmetic()
{
    // Ten times 0.10 is exactly 1.00, which summing doubles misses.
    Currency sum;
    // Each step adds exactly 1000 raw units, so the sum ends at 10000. It relies on a
    // default-constructed Currency starting at zero.
    for (int i = 0; i < 10; ++i)
        sum += Currency::fromDouble(0.1);
    QCOMPARE(sum, Currency::fromDouble(1.0));
    QCOMPARE((sum - Currency::fromDouble(0.25)).raw(), qint64(7500));
    // The sign is applied before the product: -10000 times 3 is -30000. Multiplying by a plain
    // count leaves the scale of ten-thousandths as it is.
    QCOMPARE((-sum * 3).raw(), qint64(-30000));
    QVERIFY(Currency::fromDouble(0.1) < Currency::fromDouble(0.2));
    QCOMPARE(Currency::fromRaw(12345).toDouble(), 1.2345);
}

// Runs the tests with a QCoreApplication, so no display or window system is needed.
QTEST_GUILESS_MAIN(TestVb)
#include "tst_vb.moc"
