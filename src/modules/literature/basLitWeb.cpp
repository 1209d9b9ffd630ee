/*
 * Turns a shop number and a search term into a web address. ShopSettings reads the shop's five
 * values, each with its default, and SearchAddress checks the host and joins the parts; an empty
 * result tells the caller that the host was refused, and BadHostText then words the message.
 */
#include "modules/literature/basLitWeb.h"

#include "platform/settings/Settings.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace basLitWeb {

namespace {

// Library catalogues that anyone may search, without partner identifiers.
const Shop kDefaults[kShopCount] = {
    {QStringLiteral("Deutsche Nationalbibliothek"), QStringLiteral("portal.dnb.de"),
     QStringLiteral("/opac/simpleSearch?query="), QString(), QString()},
    {QStringLiteral("Open Library"), QStringLiteral("openlibrary.org"), QStringLiteral("/search?q="), QString(),
     QString()},
    {QStringLiteral("WorldCat"), QStringLiteral("search.worldcat.org"), QStringLiteral("/search?q="), QString(),
     QString()},
};

// Shop 2 with key "Host" reads the entry "Shop2Host".
QString setting(int shop, const char* key, const QString& fallback)
{
    return settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("Literatursuche"),
                                QStringLiteral("Shop%1%2").arg(shop).arg(QLatin1String(key)), fallback);
}

// Dotted labels of letters, digits and inner hyphens, with an optional port of up to five digits.
// A slash, "@" or space does not match, so the host part ends where the path begins.
bool plainHost(const QString& host)
{
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*(:[0-9]{1,5})?$"));
    return name.match(host).hasMatch();
}

QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

Shop ShopSettings(int shop)
{
    // Shops count from 1, the defaults from 0. The empty shop returned here has no host, so
    // SearchAddress gives an empty address for it.
    if (shop < 1 || shop > kShopCount)
        return {};
    const Shop& d = kDefaults[shop - 1];
    return {setting(shop, "Name", d.name), setting(shop, "Host", d.host), setting(shop, "Path", d.path),
            setting(shop, "Suffix", d.suffix), setting(shop, "Partner", d.partner)};
}

QString BadHostText(int shop)
{
    return QStringLiteral("Die Adresse der Buchhandlung ist kein gültiger Rechnername: Eintrag \"Shop%1Host\" "
                          "im Abschnitt [Literatursuche] der Datei %2.")
        .arg(shop)
        .arg(QDir::toNativeSeparators(settings::SettingsFile(QStringLiteral("VELUNDA"))));
}

QString SearchAddress(const Shop& shop, const QString& term)
{
    const QString host = shop.host.trimmed();
    if (!plainHost(host))
        return {};
    QString path = shop.path;
    path.replace(QStringLiteral("{Partner}"), encoded(shop.partner.trimmed()));
    // Without the slash the path would run into the host name.
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    // The term is encoded, "Der Prozess" as "Der%20Prozess", but the suffix is added as it stands
    // and may carry further query parts.
    return QStringLiteral("https://") + host + path + encoded(term.trimmed()) + shop.suffix;
}

} // namespace basLitWeb
