#pragma once
// The depot's price rules, free of any window: the two results of a
// position shown beside its prices, and the conversion of one price by the
// factor of the day. Texts are box texts in German form ("1.234,50 €",
// "12,5"); an empty text means "not given", which is not the same as 0.

#include "platform/vb/Vb.h"

#include <QString>

#include <optional>

namespace basDepot {

// Whether a price of 0 counts as a price. Typing the current or the sale
// price counts 0 (a sale at 0 is a total loss); a change of the purchase
// price treats 0 in the other two boxes as not given.
enum class ZeroPrice { Counts, NotGiven };

// price - purchase, per unit (the quantity takes no part); nothing when
// either text is empty, or the price is 0 and zero does not count. Raises
// AppError 13 when a given text is not a number, 6 when it is too large.
std::optional<vb::Currency> PositionResult(const QString& priceText, const QString& purchaseText,
                                           ZeroPrice zero = ZeroPrice::Counts);

// The result boxes' new texts (named format "Currency"), each nothing when
// the box keeps what it shows. A text that is not a number skips that
// result; the skip is recorded like every skipped error.
struct ResultTexts {
    std::optional<QString> current;   // "akt.Gewinn/Verlust"
    std::optional<QString> realised;  // "Erzielter Gewinn/Verlust"
};
// The current price changed.
ResultTexts OnCurrentPriceChanged(const QString& purchase, const QString& current);
// The sale price changed.
ResultTexts OnSalePriceChanged(const QString& purchase, const QString& sale);
// The purchase price changed: both results, 0 in the other boxes not counted.
ResultTexts OnPurchasePriceChanged(const QString& purchase, const QString& current, const QString& sale);

// factor x price held to four decimals (a half to the even digit); nothing
// when either text is not a number (empty included) or the product does not
// fit an amount.
std::optional<vb::Currency> ConvertedPrice(const QString& factorText, const QString& priceText);

// An amount as plain number text: no symbol, no grouping, at most four
// decimals, decimal comma ("25", "51,1292", "-0,5").
QString PlainAmountText(vb::Currency amount);

} // namespace basDepot
