#pragma once
// The web search of the literature form: a search address per bookshop,
// made from the shop's settings (section "Literatursuche" of the program's
// settings) and the search term.
//
// Settings of shop n (1 to 3): "Shop<n>Name", "Shop<n>Host", "Shop<n>Path"
// (the part before the term; "{Partner}" in it stands for the partner
// identifier), "Shop<n>Suffix" (after the term), "Shop<n>Partner". A
// missing value takes the shop's default.

#include <QString>

namespace basLitWeb {

inline constexpr int kShopCount = 3;

struct Shop {
    QString name;
    QString host;
    QString path;
    QString suffix;
    QString partner;
};

// Shop 1 to 3 as the settings give it.
Shop ShopSettings(int shop);

// Where a shop's host name that is no plain host name is set: the
// settings file, section and key, as a German sentence for the user.
QString BadHostText(int shop);

// The https address of the search for term at the shop: the term trimmed
// and percent-encoded (UTF-8), as is the partner identifier. Empty when the
// shop's host is no plain host name (nothing is opened then).
QString SearchAddress(const Shop& shop, const QString& term);

} // namespace basLitWeb
