/*
 * Checks the rules for stored user data: sealing values under a password-derived key, checking
 * passwords, reading key costs, recognising old rows and slowing down after wrong logins. Qt Test
 * runs a function ending in _data first and then calls the test of the same name once per row. The
 * hashing cost and the login delay's failure count and waiter outlive a single test, so the tests
 * that change them also put them back.
 */
#include "tst_userdata.h"

#include "modules/userdata/LoginDelay.h"
#include "modules/userdata/UserCrypto.h"
#include "modules/userdata/basUserData.h"

#include "services/settings/Scrambler.h"

#include <QElapsedTimer>
#include <QTest>

using namespace usercrypto;

namespace {

// A key at the lowest cost, for tests of what is sealed under it.
void makeKey(Key& key, const QString& password, const QByteArray& salt)
{
    // By default QVERIFY returns only from the function it stands in, so a failed derivation is
    // recorded here while the calling test runs on.
    QVERIFY(DeriveKey(password, salt, ParamsText(LowestCost()), key));
}

QString scrambled(QString text)
{
    // Mode and key are dropped after the call, as the rows need only the scrambled text.
    qint16 mode = -1;
    QString key;
    return Scrambler::ScrambleText(text, mode, key);
}

} // namespace

void TestUserDataRules::sealedRoundTrip_data()
{
    QTest::addColumn<QString>("plain");
    // Qt treats a null and an empty QString as equal, so this row passes whichever of the two Open
    // gives back.
    QTest::newRow("empty") << QString();
    QTest::newRow("PIN") << QStringLiteral("0815");
    QTest::newRow("umlauts and signs") << QStringLiteral("Grüße ß € 'x' \"y\" |a|b|");
    QTest::newRow("lines") << QStringLiteral("Zeile 1\r\nZeile 2\n\tEnde");
    QTest::newRow("long") << QString(3000, QLatin1Char('x'));
}

void TestUserDataRules::sealedRoundTrip()
{
    QFETCH(QString, plain);
    Key key;
    makeKey(key, QStringLiteral("geheim"), NewSalt());
    const QByteArray sealed = Seal(key, 7, QStringLiteral("Notizen"), plain);
    QVERIFY(!sealed.isEmpty());
    // Comparing whole optionals keeps "did not open" apart from "opened as empty text", which
    // matters for the empty row.
    QCOMPARE(Open(key, 7, QStringLiteral("Notizen"), sealed), std::optional<QString>(plain));
    // A fresh nonce every time: the same text never seals alike.
    QVERIFY(Seal(key, 7, QStringLiteral("Notizen"), plain) != sealed);
    // Every byte array contains the empty one, so the empty row would fail this check.
    if (!plain.isEmpty())
        QVERIFY(!sealed.contains(plain.toUtf8()));
}

// A value copied to another user, another field, or read with another key,
// or altered by one bit, does not open.
void TestUserDataRules::sealedValueOpensOnlyInItsPlace()
{
    // Both keys share one salt, so they differ only in the first letter of the password.
    const QByteArray salt = NewSalt();
    Key key;
    Key other;
    makeKey(key, QStringLiteral("geheim"), salt);
    makeKey(other, QStringLiteral("Geheim"), salt);
    const QByteArray sealed = Seal(key, 3, QStringLiteral("HandyPIN"), QStringLiteral("1234"));
    // The unchanged case must open first; otherwise the refusals below would prove nothing.
    QVERIFY(Open(key, 3, QStringLiteral("HandyPIN"), sealed));
    QVERIFY(!Open(key, 4, QStringLiteral("HandyPIN"), sealed));
    QVERIFY(!Open(key, 3, QStringLiteral("OnlinePW"), sealed));
    QVERIFY(!Open(other, 3, QStringLiteral("HandyPIN"), sealed));
    QByteArray altered = sealed;
    // Flips the lowest bit of the last byte and keeps the length.
    altered[altered.size() - 1] = char(altered.at(altered.size() - 1) ^ 1);
    QVERIFY(!Open(key, 3, QStringLiteral("HandyPIN"), altered));
    QVERIFY(!Open(key, 3, QStringLiteral("HandyPIN"), QByteArray("1234")));
    Key wiped;
    // Same password and salt as the first key, so the refusal below comes from the wipe.
    makeKey(wiped, QStringLiteral("geheim"), salt);
    wiped.Wipe();
    QVERIFY(!wiped.IsSet());
    QVERIFY(!Open(wiped, 3, QStringLiteral("HandyPIN"), sealed));
}

void TestUserDataRules::verifier_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("fits");
    QTest::newRow("same") << "Sommer24" << "Sommer24" << true;
    QTest::newRow("case differs") << "Sommer24" << "sommer24" << false;
    QTest::newRow("empty password, empty typed") << "" << "" << true;
    QTest::newRow("empty password, text typed") << "" << "x" << false;
    QTest::newRow("umlauts") << "Bär€" << "Bär€" << true;
}

void TestUserDataRules::verifier()
{
    QFETCH(QString, password);
    QFETCH(QString, typed);
    QFETCH(bool, fits);
    SetCost(LowestCost());
    const QByteArray stored = MakeVerifier(password);
    // Restored before the first check that can leave the test early, so a failing row does not
    // pass the low cost on to later tests.
    SetCost(DefaultCost());
    QVERIFY(stored.startsWith("$argon2id$"));
    if (!password.isEmpty())
        QVERIFY(!stored.contains(password.toUtf8()));
    QCOMPARE(CheckVerifier(stored, typed), fits);
    // A missing verifier fits nothing, not even empty typed text, whereas a verifier made from an
    // empty password does accept it.
    QVERIFY(!CheckVerifier(QByteArray(), typed));
}

void TestUserDataRules::keyFollowsPasswordAndSalt()
{
    const QByteArray salt = NewSalt();
    QCOMPARE(salt.size(), 16);
    QVERIFY(NewSalt() != salt);
    Key a, b, c;
    makeKey(a, QStringLiteral("geheim"), salt);
    makeKey(b, QStringLiteral("geheim"), salt);
    makeKey(c, QStringLiteral("geheim"), NewSalt());
    const QByteArray sealed = Seal(a, 1, QStringLiteral("Sonstiges"), QStringLiteral("x"));
    // Equal keys are shown by their effect: b opens what a sealed, while c, with the same password
    // but another salt, does not.
    QVERIFY(Open(b, 1, QStringLiteral("Sonstiges"), sealed));
    QVERIFY(!Open(c, 1, QStringLiteral("Sonstiges"), sealed));
    // A salt or a cost that cannot be used gives no key.
    Key none;
    // Five bytes instead of the 16 that NewSalt gives.
    QVERIFY(!DeriveKey(QStringLiteral("geheim"), QByteArray(5, 'x'), ParamsText(LowestCost()), none));
    QVERIFY(!DeriveKey(QStringLiteral("geheim"), salt, QStringLiteral("scrypt;ops=1;mem=1"), none));
    // One key object goes through both refused calls, so this shows that neither of them set it.
    QVERIFY(!none.IsSet());
}

void TestUserDataRules::storedCostRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("usable");
    QTest::newRow("written by us") << ParamsText(DefaultCost()) << true;
    QTest::newRow("lowest") << ParamsText(LowestCost()) << true;
    QTest::newRow("empty") << QString() << false;
    // The refused rows from here on each spoil one part: the algorithm name, then the size of ops,
    // then its being a number.
    QTest::newRow("other algorithm") << "argon2i13;ops=3;mem=8192" << false;
    QTest::newRow("below the lowest cost") << "argon2id13;ops=0;mem=8192" << false;
    QTest::newRow("not a number") << "argon2id13;ops=x;mem=8192" << false;
}

void TestUserDataRules::storedCostRead()
{
    QFETCH(QString, text);
    QFETCH(bool, usable);
    const std::optional<KdfCost> cost = ParseParams(text);
    // Returns on a mismatch, so the cost read below holds a value. Usable text must also come back
    // from ParamsText unchanged.
    QCOMPARE(cost.has_value(), usable);
    if (usable)
        QCOMPARE(ParamsText(*cost), text);
}

void TestUserDataRules::oldRowRecognised_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("match");
    using M = basUserData::LegacyMatch;
    // The rows probe the first character of the stored text: '1' (code 49) and 'y' (121) still
    // count as readable, while their neighbours '0' (48) and 'z' (122) do not, even when the typed
    // text is identical.
    QTest::newRow("readable, right") << "Anna1" << "Anna1" << int(M::Readable);
    QTest::newRow("readable, case differs") << "Anna1" << "anna1" << int(M::Wrong);
    QTest::newRow("readable from '1'") << "1abc" << "1abc" << int(M::Readable);
    QTest::newRow("readable from 'y'") << "yes" << "yes" << int(M::Readable);
    QTest::newRow("'0' is not readable") << "0abc" << "0abc" << int(M::Wrong);
    QTest::newRow("'z' is not readable") << "zebra" << "zebra" << int(M::Wrong);
    // An empty stored password matches empty input as Scrambled, not as Readable.
    QTest::newRow("no password, nothing typed") << "" << "" << int(M::Scrambled);
    QTest::newRow("no password, text typed") << "" << "a" << int(M::Wrong);
    // The scrambler's output of this text begins above code 121.
    QTest::newRow("scrambled, right") << scrambled(QStringLiteral("zz")) << "zz" << int(M::Scrambled);
}

void TestUserDataRules::oldRowRecognised()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(int, match);
    QCOMPARE(int(basUserData::CheckLegacyPassword(stored, typed)), match);
}

void TestUserDataRules::delayGrows()
{
    QList<int> waits;
    // Records each wait instead of pausing, so the test does not spend the half minute these waits
    // add up to.
    logindelay::SetWaiter([&](int ms) { waits << ms; });
    // Clears failures left by earlier tests, since the first wait depends on the count.
    logindelay::Succeeded();
    for (int i = 0; i < 7; ++i)
        logindelay::Failed();
    QCOMPARE(logindelay::Failures(), 7);
    logindelay::Succeeded();
    logindelay::Failed();
    // The waiter refers to the local list, so it is removed before that list goes out of scope.
    logindelay::SetWaiter(nullptr);
    logindelay::Succeeded();
    // The wait doubles from 500 to 8000 at the fifth failure and stays there for the sixth and
    // seventh, though the count goes on. The last 500 is the failure after a success.
    QCOMPARE(waits, (QList<int>{500, 1000, 2000, 4000, 8000, 8000, 8000, 500}));
}

// The real pause: the first wrong answer waits half a second.
void TestUserDataRules::realDelayWaits()
{
    // Without a waiter of its own, the delay really pauses.
    logindelay::SetWaiter(nullptr);
    logindelay::Succeeded();
    QElapsedTimer clock;
    clock.start();
    logindelay::Failed();
    const qint64 took = clock.elapsed();
    logindelay::Succeeded();
    // Allows 10 ms for timer inaccuracy and sets no upper limit, so a slow machine does not fail
    // the test.
    QVERIFY2(took >= 490, qPrintable(QString::number(took)));
}
