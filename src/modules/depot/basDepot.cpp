/*
 * Computes the depot's results and converted prices from box texts, without touching a window. The
 * On... functions pick which results to renew and pass through resultText, which formats what
 * PositionResult calculates and turns an error into "no new text". ConvertedPrice and
 * PlainAmountText stand apart from that path.
 */
#include "modules/depot/basDepot.h"

#include "platform/AppError.h"
#include "platform/ErrorTrace.h"

namespace basDepot {

namespace {

std::optional<QString> resultText(const QString& price, const QString& purchase, ZeroPrice zero)
{
    std::optional<QString> text;
    errortrace::Skip(lcUi(), [&] {
        if (const std::optional<vb::Currency> r = PositionResult(price, purchase, zero))
            text = vb::Format(r->toDouble(), QStringLiteral("Currency"));
    }, "depot result");
    return text;
}

} // namespace

std::optional<vb::Currency> PositionResult(const QString& priceText, const QString& purchaseText, ZeroPrice zero)
{
    if (purchaseText.isEmpty() || priceText.isEmpty())
        return std::nullopt;
    const vb::Currency price = vb::CCur(priceText);
    // A price of 0 that does not count returns before the purchase text is read, so a faulty
    // purchase text raises nothing in that case.
    if (zero == ZeroPrice::NotGiven && price.raw() == 0)
        return std::nullopt;
    const vb::Currency purchase = vb::CCur(purchaseText);
    qint64 raw = 0;
    // Raw values are ten-thousandths in 64 bits: 12,5 less 10 is 125000 - 100000 = 25000, or 2,5.
    // Two valid amounts of opposite sign can still exceed the range.
    if (__builtin_sub_overflow(price.raw(), purchase.raw(), &raw))
        throw AppError(6, QStringLiteral("Überlauf"), QStringLiteral("basDepot"));
    return vb::Currency::fromRaw(raw);
}

// Nothing changes while the purchase price is empty (resultText sees to it).
ResultTexts OnCurrentPriceChanged(const QString& purchase, const QString& current)
{
    return {resultText(current, purchase, ZeroPrice::Counts), std::nullopt};
}

ResultTexts OnSalePriceChanged(const QString& purchase, const QString& sale)
{
    return {std::nullopt, resultText(sale, purchase, ZeroPrice::Counts)};
}

ResultTexts OnPurchasePriceChanged(const QString& purchase, const QString& current, const QString& sale)
{
    ResultTexts out;
    if (purchase.isEmpty())
        return out;
    // With a purchase price of 10 and a sale price of 0 the realised result stays as it is,
    // whereas OnSalePriceChanged would give -10.
    out.current = resultText(current, purchase, ZeroPrice::NotGiven);
    out.realised = resultText(sale, purchase, ZeroPrice::NotGiven);
    return out;
}

std::optional<vb::Currency> ConvertedPrice(const QString& factorText, const QString& priceText)
{
    if (!vb::IsNumeric(factorText) || !vb::IsNumeric(priceText))
        return std::nullopt;
    try {
        // The product is formed in double and rounded once, by fromDouble; rounding the factor
        // first would lose its further decimals.
        const double product = vb::CDbl(factorText) * vb::CDbl(priceText);
        return vb::Currency::fromDouble(product);
    } catch (const AppError& e) {
        errortrace::Record(lcUi(), e.number(), e.description(), "price conversion");
        return std::nullopt;
    }
}

QString PlainAmountText(vb::Currency amount)
{
    const qint64 raw = amount.raw();
    // Adding 1 before negating keeps the smallest qint64 from overflowing, as it has no positive
    // counterpart.
    const quint64 magnitude = raw < 0 ? quint64(-(raw + 1)) + 1 : quint64(raw);
    QString text = QString::number(magnitude / 10000);
    // The padding keeps leading zeros: raw 10500 gives 1 and "0500", trimmed to "1,05". A whole
    // amount loses all four digits and then gets no comma.
    QString decimals = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (!decimals.isEmpty())
        text += QLatin1Char(',') + decimals;
    return raw < 0 ? QLatin1Char('-') + text : text;
}

} // namespace basDepot
