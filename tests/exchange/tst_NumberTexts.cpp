#include "Suites.h"

#include "exchange/NumberText.h"
#include "exchange/TargetWriter.h"
#include "platform/AppError.h"
#include "platform/db/FieldTypes.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cstring>
#include <limits>

using namespace exchange;

namespace {

// The expressions the scanners stand in for, as the import read with them.
bool PlainByExpression(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    return plain.match(text).hasMatch();
}

bool ZeroGroupByExpression(const QString& text)
{
    static const QRegularExpression zero(QStringLiteral(R"(^[^\d,]*0\d*\.\d)"));
    return zero.match(text).hasMatch();
}

// The same double, the sign of a zero included.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A double as an amount field stores it; NaN where it is too large.
double StoredAmount(double number)
{
    try {
        return db::ToStorage(number, db::dbCurrency).toDouble();
    } catch (const AppError&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

// Why the scanners and short readings differ from the full ones for text,
// or "" when they agree.
QString Disagreement(const QString& text)
{
    if (IsPlainNumber(text) != PlainByExpression(text))
        return QStringLiteral("plain");
    if (LeadsWithZeroGroup(text) != ZeroGroupByExpression(text))
        return QStringLiteral("zero group");
    if (const std::optional<double> number = ShortPlainNumber(text)) {
        bool ok = false;
        const double full = text.toDouble(&ok);
        if (!PlainByExpression(text) || !ok || !SameBits(*number, full))
            return QStringLiteral("number %1 against %2").arg(*number, 0, 'g', 17).arg(full, 0, 'g', 17);
        // a currency field reads the plain number as a double, then rounds it to four decimals
        const std::optional<double> amount = ShortPlainCurrency(text);
        if (amount && !SameBits(*amount, StoredAmount(full)))
            return QStringLiteral("amount %1").arg(*amount, 0, 'g', 17);
    } else if (ShortPlainCurrency(text)) {
        return QStringLiteral("amount without number");
    }
    if (const std::optional<qint64> whole = ShortWholeNumber(text)) {
        bool ok = false;
        if (text.toLongLong(&ok) != *whole || !ok || !PlainByExpression(text))
            return QStringLiteral("whole number");
    }
    return {};
}

// What a field stored of a text before the short ways, or why it refused
// it: a date and a whole number as db::ToStorage reads the text, an
// amount the plain way, as a double rounded to four decimals.
std::optional<QVariant> FullReading(const QString& text, db::FieldType type, QString* why)
{
    try {
        if (type == db::dbCurrency)
            return db::ToStorage(text.toDouble(), type);
        return db::ToStorage(text, type);
    } catch (const AppError& e) {
        *why = type == db::dbDate ? QStringLiteral("„%1“ im Feld „Feld“ ist kein gültiges Datum.").arg(text)
               : e.number() == 6 && text.startsWith(QLatin1Char('-')) ? QStringLiteral("„%1“ liegt außerhalb des Bereichs des Feldes „Feld“.").arg(text)
               : e.number() == 6 ? QStringLiteral("„%1“ ist zu groß für das Feld „Feld“.").arg(text)
                                 : QStringLiteral("„%1“ im Feld „Feld“ ist keine Zahl.").arg(text);
        return std::nullopt;
    }
}

} // namespace

void TestNumberTexts::shapesAsTheExpressions_data()
{
    QTest::addColumn<QString>("text");
    const QStringList texts{
        "", "0", "12", "+12", "-12", "007", "12.", ".5", "-.5", "+.5", ".", "+", "-", "1.2.3", "1.234", "1.234,50", "1,5",
        "0.125", "-0.500", "00.5", "0,5", "0.", "0.0", "-0", "-0.00", "+0.0", "000.5", "0.05", "a0.5", ",0.5", "x0.5", "0a.5",
        "01.5", "0.a", "9.5", "1e5", "1E-5", "1e+05", "-1.5e3", "1e", "1e+", "e5", ".e5", "1.e5", "1.5E", " 12", "12 ",
        "1 234", "12\n", "12\n\n", "\n12", "12\r", "12\t", "€ 0.5", "0.5 €", "€12", "1.234 €", "-€0.5", "--1", "+-1", "0x10",
        "inf", "nan", "Infinity", "1e400", "-1e400", "1e-400", "4.9e-324", "123456789012345", "1234567890123456",
        "-999999999999999", "0.1234567890123456789012", "0.12345678901234567890123", "100000000000000.0",
        "1000000000000000", "0.000000000000000000001", "900719925474.0991", "900719925474.0992", "12.34567",
        QString::fromUtf8("١٢"), QString::fromUtf8("１２"), QString::fromUtf8("0.５"), QString::fromUtf8("1\u00a0234"),
        QString::fromUtf8("0\u00a0.5"), QString::fromUtf8("🍎0.5"), QString::fromUtf8("0.5🍎"), QString(QChar(0xD800)) + "1",
        QStringLiteral("0.5") + QChar(0xDC00)};
    for (qsizetype i = 0; i < texts.size(); ++i)
        QTest::addRow("%lld: %s", qlonglong(i), qPrintable(texts.at(i))) << texts.at(i);
}

// The scanners accept what the expressions matched, and the short
// readings give the very double (or whole number) the full reading gives:
// signs, decimal commas, thousands points, exponents, blanks, line ends,
// the euro sign, digits of other scripts, overflow and underflow.
void TestNumberTexts::shapesAsTheExpressions()
{
    QFETCH(QString, text);
    QCOMPARE(Disagreement(text), QString());
}

// Every text of up to five characters made of digits, points, commas,
// signs, exponents, blanks and the euro sign.
void TestNumberTexts::everyShortTextAsTheExpressions()
{
    const QString alphabet = QStringLiteral("01.,+-e €");
    QString text;
    const std::function<void(int)> every = [&](int left) {
        const QString why = Disagreement(text);
        if (!why.isEmpty())
            QFAIL(qPrintable(QStringLiteral("„%1“: %2").arg(text, why)));
        if (left == 0)
            return;
        for (const QChar c : alphabet) {
            text.append(c);
            every(left - 1);
            text.chop(1);
            if (QTest::currentTestFailed())
                return;
        }
    };
    every(5);
}

// Amounts as exports write them, of every length the short reading takes
// and beyond: the same double as the full reading, and an amount field
// stores the same.
void TestNumberTexts::shortNumbersAsReadInFull()
{
    QRandomGenerator random(20261216);
    const auto digits = [&](int count) {
        QString s;
        for (int i = 0; i < count; ++i)
            s += QChar(u'0' + random.bounded(10));
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const int sign = random.bounded(3);
        QString text = sign == 0 ? QString() : sign == 1 ? QStringLiteral("-") : QStringLiteral("+");
        text += digits(random.bounded(0, 17));
        const int decimals = random.bounded(-1, 9);   // -1: no point
        if (decimals >= 0)
            text += QLatin1Char('.') + digits(decimals);
        const QString why = Disagreement(text);
        if (!why.isEmpty())
            QFAIL(qPrintable(QStringLiteral("„%1“: %2").arg(text, why)));
    }
}

void TestNumberTexts::storedAsBefore_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    const QList<std::pair<db::FieldType, QStringList>> cases{
        {db::dbByte, {"0", "255", "256", "-1", "+7", "007"}},
        {db::dbInteger, {"-32768", "32767", "32768", "123456789012345", "1234567890123456", "-0"}},
        {db::dbLong, {"2147483647", "2147483648", "-2147483648", "-2147483649"}},
        {db::dbCurrency, {"-1234.56", "0.0001", "-0.00", "12.34567", "1.", ".5", "-.5", "900719925474.0991", "900719925474.0992",
                          "123456789012345", "99999999999999.9999", "1234", "-12.5"}},
        {db::dbDate, {"2024-02-29", "2023-02-29", "0100-01-01", "0099-12-31", "2024-13-01", "2024-1-01", "29.02.2024",
                      "2024-02-29 12:30:00", "9999-12-31"}},
    };
    for (const auto& [type, texts] : cases) {
        for (const QString& text : texts)
            QTest::addRow("%d %s", int(type), qPrintable(text)) << int(type) << text;
    }
}

// Whole numbers, plain amounts and ISO days stored by the short ways are
// what the full reading stores, of the same kind; what it refuses, they
// refuse with the same words.
void TestNumberTexts::storedAsBefore()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    const auto fieldType = db::FieldType(type);
    QString expectedWhy, why;
    const std::optional<QVariant> expected = FullReading(text, fieldType, &expectedWhy);
    const std::optional<QVariant> stored = ConvertedValue(text, fieldType, QStringLiteral("Feld"), &why, NumberReading::Plain);
    QCOMPARE(stored.has_value(), expected.has_value());
    QCOMPARE(why, expectedWhy);
    if (!stored)
        return;
    QCOMPARE(stored->typeId(), expected->typeId());
    if (stored->typeId() == QMetaType::Double)
        QVERIFY2(SameBits(stored->toDouble(), expected->toDouble()), qPrintable(QString::number(stored->toDouble(), 'g', 17)));
    else
        QCOMPARE(*stored, *expected);
}
