/*
 * Checks that ScrambleText() gives fixed results and can be undone. Mode -1 scrambles by adding
 * the code of the next key character to each character's code page number, taking off 224 when the
 * sum exceeds 255; other modes undo this. Codes below 32 pass unchanged and use up no key
 * character. The function changes its text and key arguments in place, so most tests go through
 * scramble(), which works on copies.
 */
#include "Suites.h"

#include "TestFixture.h"
#include "platform/settings/Settings.h"
#include "services/settings/AnsiCodePage.h"
#include "services/settings/Scrambler.h"

#include <QTest>

using Scrambler::ScrambleText;

namespace {

QString scramble(QString text, const QString& key, qint16 mode)
{
    QString k = key;
    return ScrambleText(text, mode, k);
}

QString fromCodes(std::initializer_list<int> codes)
{
    QString text;
    for (int c : codes)
        text.append(AnsiCodePage::CharOf(c));
    return text;
}

} // namespace

void TestScrambler::roundTripAllCodes()
{
    QString all;
    for (int c = 0; c < 256; ++c)
        all.append(AnsiCodePage::CharOf(c));
    // Each code occurs twice, so it usually meets two different key characters.
    const QString text = all + QStringLiteral("\r\nZeile zwei\r\n") + all;

    QString widestKey; // every key code the scrambler promises to undo
    // 224 is the highest key code that can be undone: 255 + 224 - 224 is still 255, whereas 225
    // would lead to 256, outside the code page.
    for (int c = 224; c >= 32; --c)
        widestKey.append(AnsiCodePage::CharOf(c));

    for (const QString& key : {QString(), widestKey, QStringLiteral("x")}) {
        const QString scrambled = scramble(text, key, -1);
        QCOMPARE(scrambled.size(), text.size());
        QVERIFY(scrambled != text);
        for (qsizetype i = 0; i < text.size(); ++i) {
            // This holds both ways: control characters stay as they are, and no other character
            // turns into one, so line breaks keep their places.
            const bool control = AnsiCodePage::CodeOf(text.at(i)) < 32;
            QCOMPARE(AnsiCodePage::CodeOf(scrambled.at(i)) < 32, control);
            if (control)
                QCOMPARE(scrambled.at(i), text.at(i));
        }
        QCOMPARE(scramble(scrambled, key, 0), text);
    }
}

void TestScrambler::knownValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("scrambled");

    QTest::newRow("built-in key, fixed for good")
        << QStringLiteral("Passwort 1234 Grüße") << QString()
        << fromCodes({153, 206, 147, 187, 216, 228, 229, 148, 129, 158, 82, 117, 166, 149, 181, 224, 129, 109, 133});
    // 255 + 65 = 320 becomes 96, and 200 + 65 = 265 becomes 41.
    QTest::newRow("code plus key code above 255 wraps by 224")
        << fromCodes({255, 200}) << "A" << fromCodes({96, 265 - 224});
    QTest::newRow("key cycles; control characters use no key character")
        << QStringLiteral("aa\r\na\ta") << "AB" << QStringLiteral("¢£\r\n¢\t£");
    QTest::newRow("control characters only") << QStringLiteral("\r\n\t\x01") << "AB"
        << QStringLiteral("\r\n\t\x01");
    // The question mark is 63; plus 65 for A this gives 128, the code of the euro sign.
    QTest::newRow("outside the code page counts as ?") << QStringLiteral("Ω") << "A"
        << QStringLiteral("€");
    QTest::newRow("an emoji, two halves, is one ? and uses one key character")
        << QStringLiteral("a\U0001F600b") << "AB" << fromCodes({162, 129, 163});
    // 255 + 255 - 224 = 286 lies outside the code page, so ÿ stays. The a gives 97 + 255 - 224 =
    // 128.
    QTest::newRow("key code above 224 that leaves the code page: unchanged")
        << QStringLiteral("ÿa") << QStringLiteral("ÿ") << QStringLiteral("ÿ€");
    QTest::newRow("empty") << QString() << "A" << QString();
}

void TestScrambler::knownValues()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, scrambled);

    QCOMPARE(scramble(text, key, -1), scrambled);
    QString back = text;
    // Characters outside the code page are lost when scrambling, so the expected text has a
    // question mark for each of them.
    back.replace(QChar(0x03A9), QLatin1Char('?')).replace(QStringLiteral("\U0001F600"), QStringLiteral("?"));
    // A key with ÿ (255) is left out, because a character it leaves unchanged cannot be told from
    // a shifted one.
    if (!key.contains(QChar(0xFF)))
        QCOMPARE(scramble(scrambled, key, 0), back);
}

void TestScrambler::keyHandling()
{
    TestFixture fx;
    QCOMPARE(Scrambler::BuiltInKey.size(), 70);
    QCOMPARE(Scrambler::BuiltInKey.count(QLatin1Char('-')), 1);
    for (const QChar ch : Scrambler::BuiltInKey)
        QVERIFY(ch.isLetter() || ch == QLatin1Char(' ') || ch == QLatin1Char('-'));
    for (const QChar ch : Scrambler::BuiltInKey)
        QVERIFY(ch.unicode() >= 32 && ch.unicode() <= 119);

    // Text and empty key come back changed in place; any mode but -1 unscrambles.
    QString text = QStringLiteral("Geheim");
    QString key;
    qint16 mode = -1;
    const QString result = ScrambleText(text, mode, key);
    QCOMPARE(text, result);
    QCOMPARE(key, Scrambler::BuiltInKey);
    mode = 7;
    QCOMPARE(ScrambleText(text, mode, key), QStringLiteral("Geheim"));

    // An installation's own key in the settings replaces the default.
    settings::SaveSetting("VELUNDA", "InternalKeys", "ScrambleKey", "Eigener Schluessel");
    QString own;
    text = QStringLiteral("Geheim");
    mode = -1;
    ScrambleText(text, mode, own);
    QCOMPARE(own, QStringLiteral("Eigener Schluessel"));
    // Passing the same key explicitly gives the same text, which shows that the stored key was
    // really used and not just handed back.
    QCOMPARE(text, scramble(QStringLiteral("Geheim"), QStringLiteral("Eigener Schluessel"), -1));
}
