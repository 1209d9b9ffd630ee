/*
 * Checks how SearchAddress puts a shop's address together and how ShopSettings reads a shop from
 * the settings. The addresses come from a table of hosts, paths, suffixes, partners and terms,
 * where an empty expected address means that the host is refused. The settings test looks at the
 * defaults first, then overwrites values of one shop and follows them into the finished address.
 */
#include "tst_literature.h"

#include "LitFixture.h"

#include "modules/literature/basLitWeb.h"

#include "platform/settings/Settings.h"

#include <QtTest>

using namespace basLitWeb;

namespace {

// Writes one value of a shop under the key made of "Shop", its number and the name of the value:
// shop 2 and "Host" give "Shop2Host".
void setting(int shop, const char* key, const QString& value)
{
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("Literatursuche"),
                          QStringLiteral("Shop%1%2").arg(shop).arg(QLatin1String(key)), value);
}

} // namespace

// The term is trimmed and percent-encoded; the address is https on the
// shop's host; a host that is no plain name gives no address.
void TestLitWeb::addresses_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("address");
    const auto row = [](const char* name, const char* host, const char* path, const char* suffix, const char* partner,
                        const char* term, const char* address) {
        QTest::newRow(name) << QString::fromUtf8(host) << QString::fromUtf8(path) << QString::fromUtf8(suffix)
                            << QString::fromUtf8(partner) << QString::fromUtf8(term) << QString::fromUtf8(address);
    };
    // Only the outer spaces are trimmed; the two between "Der" and "Name" stay and become one %20
    // each.
    row("words", "shop.example", "/s?q=", "", "", "  Der  Name der Rose ", "https://shop.example/s?q=Der%20%20Name%20der%20Rose");
    // Unencoded, & would begin a new parameter, # would end the query and + could be read as a
    // space. The suffix is appended as it stands, since its & has to separate.
    row("ampersand and hash", "shop.example", "/s?q=", "&x=1", "", "Tom & Jerry #1+2",
        "https://shop.example/s?q=Tom%20%26%20Jerry%20%231%2B2&x=1");
    // The encoding works on the UTF-8 bytes, so one umlaut becomes two percent groups.
    row("umlauts", "shop.example", "/s?q=", "", "", "Größe", "https://shop.example/s?q=Gr%C3%B6%C3%9Fe");
    row("empty term", "shop.example", "/s?kw=", "&f=1", "", "", "https://shop.example/s?kw=&f=1");
    // The partner replaces its marker in the path and is encoded like the term, so its own &
    // cannot start a parameter.
    row("partner", "shop.example", "/p?tag={Partner}&q=", "", "a b&c", "x", "https://shop.example/p?tag=a%20b%26c&q=x");
    // A missing slash is put between host and path, and a port after the host is allowed.
    row("path without slash", "shop.example:8443", "s?q=", "", "", "x", "https://shop.example:8443/s?q=x");
    row("host with path", "evil.example/x?", "/s?q=", "", "", "x", "");
    // The colon alone does not decide, as the row with the port shows; what follows it must fit as
    // well.
    row("host with scheme", "javascript:alert(1)", "/s?q=", "", "", "x", "");
    row("host with user", "a@b.example", "/s?q=", "", "", "x", "");
    row("empty host", "", "/s?q=", "", "", "x", "");
}

void TestLitWeb::addresses()
{
    QFETCH(QString, host);
    QFETCH(QString, path);
    QFETCH(QString, suffix);
    QFETCH(QString, partner);
    QFETCH(QString, term);
    QFETCH(QString, address);
    // The shop's name is the same for all rows, as it does not appear in an address.
    QCOMPARE(SearchAddress({QStringLiteral("Shop"), host, path, suffix, partner}, term), address);
}

// Each shop's values come from the settings, a missing one from its default.
void TestLitWeb::shopsFromSettings()
{
    LitFixture fx;
    // Shops are numbered from 1 up to and including kShopCount. At this point the test has stored
    // nothing itself, so the loop has to run before the calls of setting() below.
    for (int shop = 1; shop <= kShopCount; ++shop) {
        const Shop s = ShopSettings(shop);
        QVERIFY(!s.name.isEmpty());
        QVERIFY(SearchAddress(s, QStringLiteral("x")).startsWith(QStringLiteral("https://") + s.host + QLatin1Char('/')));
    }
    setting(2, "Host", QStringLiteral("buch.example"));
    setting(2, "Partner", QStringLiteral("P-7"));
    setting(2, "Path", QStringLiteral("/suche?partner={Partner}&begriff="));
    setting(2, "Name", QStringLiteral("Buchladen"));
    const Shop s = ShopSettings(2);
    QCOMPARE(s.name, QStringLiteral("Buchladen"));
    // No suffix was set for shop 2, so the address ending in the term also expects its default
    // suffix to be empty.
    QCOMPARE(SearchAddress(s, QStringLiteral("Faust")), QStringLiteral("https://buch.example/suche?partner=P-7&begriff=Faust"));
    // Number 0 lies before the first shop and gives an empty host, for which SearchAddress builds
    // no address.
    QVERIFY(ShopSettings(0).host.isEmpty());
}
