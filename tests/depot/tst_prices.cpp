/*
 * Tests the price arithmetic behind the depot boxes and the key rules of the boxes themselves.
 * PositionResult is tested alone first, then through the three change handlers, which return a
 * text for each result box or leave it unset; ConvertedPrice and typing into a real line edit
 * follow. Amounts are entered with a decimal comma and compared as text. PositionResult lets an
 * error out to its caller, whereas the handlers and ConvertedPrice skip it, so those tests must
 * announce the skipped error before the call.
 */
#include "tst_depot.h"

#include "TestFixture.h"

#include "modules/depot/DepotBoxes.h"
#include "modules/depot/basDepot.h"
#include "platform/AppError.h"
#include "platform/vb/Vb.h"

#include <QLineEdit>
#include <QtTest>

using basDepot::ZeroPrice;

namespace {

// Stands for an unset optional in the comparisons, so that no result cannot be confused with an
// amount of 0 or an empty text.
const QString kNone = QStringLiteral("<none>");

QString currency(double value)
{
    return vb::Format(value, QStringLiteral("Currency"));
}

} // namespace

void TestDepotPrices::positionResult_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("purchase");
    QTest::addColumn<bool>("zeroCounts");
    QTest::addColumn<QString>("expected");   // plain text, kNone, or "error <n>"

    QTest::newRow("gain") << "112,5" << "100" << true << "12,5";
    QTest::newRow("loss") << "90" << "100" << true << "-10";
    // The currency sign and the grouping are accepted on input: 1234.50 - 1000 = 234.5. The plain
    // result has neither, and no trailing zero.
    QTest::newRow("formatted texts") << "1.234,50 €" << "1.000,00 €" << true << "234,5";
    QTest::newRow("empty price") << "" << "100" << true << kNone;
    QTest::newRow("empty purchase") << "112,5" << "" << true << kNone;
    QTest::newRow("sale at 0 counts") << "0" << "100" << true << "-100";
    QTest::newRow("0 not given") << "0" << "100" << false << kNone;
    QTest::newRow("0,00 not given") << "0,00 €" << "100" << false << kNone;
    // The flag concerns the price only. A purchase price of 0 is used even when zero prices are
    // not given: 5 - 0 = 5.
    QTest::newRow("purchase 0 still counts") << "5" << "0" << false << "5";
    // Differences in the fourth decimal must survive, as Currency holds four decimals.
    QTest::newRow("four decimals") << "0,0003" << "0,0001" << true << "0,0002";
    QTest::newRow("letters") << "abc" << "100" << true << "error 13";
    QTest::newRow("letters in purchase") << "100" << "x" << true << "error 13";
}

void TestDepotPrices::positionResult()
{
    QFETCH(QString, price);
    QFETCH(QString, purchase);
    QFETCH(bool, zeroCounts);
    QFETCH(QString, expected);
    QString got;
    try {
        const std::optional<vb::Currency> r =
            basDepot::PositionResult(price, purchase, zeroCounts ? ZeroPrice::Counts : ZeroPrice::NotGiven);
        got = r ? basDepot::PlainAmountText(*r) : kNone;
    } catch (const AppError& e) {
        // The error number becomes part of the result text, so rows that fail and rows that
        // succeed share one comparison.
        got = QStringLiteral("error %1").arg(e.number());
    }
    QCOMPARE(got, expected);
}

// What the three price boxes' changes write into the two result boxes.
void TestDepotPrices::resultBoxes()
{
    TestFixture fx;
    // Current price typed: the current result only, in the currency format.
    basDepot::ResultTexts r = basDepot::OnCurrentPriceChanged(QStringLiteral("100"), QStringLiteral("112,5"));
    QCOMPARE(r.current.value_or(kNone), currency(12.5));
    // An unset text means that the box is left as it is, which differs from writing an empty text
    // into it.
    QVERIFY(!r.realised);
    r = basDepot::OnCurrentPriceChanged(QStringLiteral("100"), QStringLiteral("80"));
    QCOMPARE(r.current.value_or(kNone), currency(-20));
    // The expected text comes from the same formatter, so the minus sign is checked separately.
    QVERIFY(r.current->contains(QLatin1Char('-')));

    // No purchase price: nothing changes, whatever is typed.
    r = basDepot::OnCurrentPriceChanged(QString(), QStringLiteral("112,5"));
    QVERIFY(!r.current && !r.realised);
    r = basDepot::OnSalePriceChanged(QString(), QStringLiteral("50"));
    QVERIFY(!r.current && !r.realised);
    r = basDepot::OnPurchasePriceChanged(QString(), QStringLiteral("1"), QStringLiteral("2"));
    QVERIFY(!r.current && !r.realised);

    // A sale at 0 shows the negative purchase price ...
    r = basDepot::OnSalePriceChanged(QStringLiteral("100"), QStringLiteral("0"));
    QCOMPARE(r.realised.value_or(kNone), currency(-100));
    QVERIFY(!r.current);
    // ... but a changed purchase price leaves that result alone.
    r = basDepot::OnPurchasePriceChanged(QStringLiteral("120"), QStringLiteral("130"), QStringLiteral("0"));
    // 130 - 120 = 10. The sale price of 0 is taken as not given on this path, though
    // OnSalePriceChanged above counts the same 0 as a sale.
    QCOMPARE(r.current.value_or(kNone), currency(10));
    QVERIFY(!r.realised);
    r = basDepot::OnPurchasePriceChanged(QStringLiteral("120"), QStringLiteral(""), QStringLiteral("150"));
    QVERIFY(!r.current);
    QCOMPARE(r.realised.value_or(kNone), currency(30));
}

void TestDepotPrices::unreadablePriceSkipsOnlyItsResult()
{
    TestFixture fx;
    // The expected source is the name of the function that skips the error, so renaming resultText
    // means changing this string too.
    fx.expectSkippedError(13, QStringLiteral("basDepot::{anonymous}::resultText"));
    const basDepot::ResultTexts r =
        basDepot::OnPurchasePriceChanged(QStringLiteral("100"), QStringLiteral("abc"), QStringLiteral("150"));
    QVERIFY(!r.current);
    // The two results are worked out independently: abc spoils the current one, while 150 - 100 =
    // 50 still reaches the other.
    QCOMPARE(r.realised.value_or(kNone), currency(50));
}

void TestDepotPrices::convertedPrice_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("expected");

    QTest::newRow("factor 2") << "2" << "12,5" << "25";
    QTest::newRow("example at 0,5") << "0,5" << "1500" << "750";
    QTest::newRow("factor 0") << "0" << "12" << "0";
    QTest::newRow("negative") << "-1" << "0,5" << "-0,5";
    QTest::newRow("grouped price") << "1" << "1.234,5678" << "1234,5678";
    // 0.00005 lies halfway between 0 and 0.0001. Ties go to the even last digit, here 0, while
    // 0.00015 in the next row goes up to 0.0002.
    QTest::newRow("half to even, down") << "1" << "0,00005" << "0";
    QTest::newRow("half to even, up") << "1" << "0,00015" << "0,0002";
    // Rounding applies to the product: 3 * 0.00005 = 0.00015 gives 0.0002. Rounding the price
    // first would give 0.
    QTest::newRow("half to even, product") << "3" << "0,00005" << "0,0002";
    QTest::newRow("half to even, 2.5 ten-thousandths") << "0,5" << "0,0005" << "0,0002";
    // The factor is not evaluated as a fraction; such a text gives no result, just as an empty one
    // does.
    QTest::newRow("factor with slash") << "2/3" << "12" << kNone;
    QTest::newRow("empty price") << "2" << "" << kNone;
    QTest::newRow("empty factor") << "" << "12" << kNone;
    // The product is 10^18, beyond the Currency limit of about 9.2 * 10^14.
    QTest::newRow("too large") << "1000000000" << "1000000000" << kNone;
}

void TestDepotPrices::convertedPrice()
{
    QFETCH(QString, factor);
    QFETCH(QString, price);
    QFETCH(QString, expected);
    TestFixture fx;
    // Only the overflow is expected as a skipped error, number 6. The other rows without a result
    // return it with no error announced.
    if (QByteArray(QTest::currentDataTag()) == "too large")
        fx.expectSkippedError(6, QStringLiteral("basDepot::ConvertedPrice"));
    const std::optional<vb::Currency> r = basDepot::ConvertedPrice(factor, price);
    QCOMPARE(r ? basDepot::PlainAmountText(*r) : kNone, expected);
}

void TestDepotPrices::boxKeys_data()
{
    QTest::addColumn<QString>("box");
    // The part of "1a:-/,." that the box lets through, in the order typed.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("keepsOldText");

    QTest::newRow("title takes everything") << "txtDefaultFeld" << "1a:-/,." << false;
    QTest::newRow("quantity") << "txtAnzahl" << "1-/,." << false;
    QTest::newRow("purchase price") << "txtKaufpreis" << "1-/,." << true;
    QTest::newRow("result box") << "txtErzielterSaldo" << "1-/,." << true;
    // The time box lets the colon through, which the quantity and price boxes drop; the letter is
    // dropped in all of them.
    QTest::newRow("time") << "txtKurszeit" << "1:-/,." << false;
    QTest::newRow("turnover") << "txtUmsatz" << "1-/,." << true;
    QTest::newRow("dividend is text") << "txtDividende" << "1a:-/,." << false;
    QTest::newRow("manager address") << "txtURL" << "1a:-/,." << false;
}

// Typing "1a:-/,." and Enter into a box with its rules: what stays in the
// box, and Enter moves the focus on without reaching the box.
void TestDepotPrices::boxKeys()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, keepsOldText);
    TestFixture fx;
    const QList<basDepot::BoxRule>& rules = basDepot::DepotBoxRules();
    // The count is fixed, so adding or removing a box rule means changing this number as well.
    QCOMPARE(rules.size(), 35);
    const auto rule = std::find_if(rules.begin(), rules.end(), [&](const basDepot::BoxRule& r) { return r.box == box; });
    // Must come before the rule is used, since a box name not in the list would leave an end
    // iterator.
    QVERIFY(rule != rules.end());
    QCOMPARE(rule->keepsOldText, keepsOldText);

    QWidget page;
    auto* edit = new QLineEdit(&page);
    auto* next = new QLineEdit(&page);
    // Both boxes start at the top left corner of the page; this one is moved down so that they do
    // not overlap.
    next->move(0, 40);
    KeyRules::apply(edit, basDepot::KeyRulesFor(rule->keys));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    typeInto(edit, QStringLiteral("1a:-/,."));
    QCOMPARE(edit->text(), typed);
    pressKey(edit, Qt::Key_Return);
    // The focus may move only after further events are handled, so this check waits and tries
    // again.
    QTRY_VERIFY(next->hasFocus());
    QCOMPARE(edit->text(), typed);
}
