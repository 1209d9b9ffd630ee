/*
 * Pins down the address rules that need no form: the letter head text and its way to the word
 * processor, the check of a homepage address, the reminder switch and the fixed selection lists.
 * Tests that reach the shell, the dialogs or the settings create a TestFixture first, queue the
 * expected message box answers before the call, and afterwards read what was started or shown. The
 * table-driven tests take their cases from the _data function of the same name, where an empty
 * column usually means that nothing is started or said.
 */
#include "tst_addresses.h"

#include "TestFixture.h"

#include "modules/addresses/basAdressen.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Msg.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

using namespace basAdressen;

void TestAddressRules::letterHead_data()
{
    QTest::addColumn<QVariantHash>("address");
    QTest::addColumn<QString>("text");

    const QVariantHash herr{{QStringLiteral("Anrede"), QStringLiteral("Herr")},
                            {QStringLiteral("Vorname"), QStringLiteral("Jörg")},
                            {QStringLiteral("Nachname"), QStringLiteral("Müller")},
                            {QStringLiteral("Anschrift1"), QStringLiteral("Müller GmbH")},
                            {QStringLiteral("Anschrift2"), QStringLiteral("Hauptstraße 5")},
                            {QStringLiteral("PLZ_Ort"), QStringLiteral("30159")},
                            {QStringLiteral("Ort"), QStringLiteral("Hannover")},
                            {QStringLiteral("Postfach"), QStringLiteral("1234")}};
    // The layout has six lines: salutation, name, street from Anschrift2, an empty line, PLZ_Ort
    // with Ort, and another empty line. Anschrift1 and Postfach are filled in the input but must
    // not appear.
    QTest::newRow("no title; firm and box left out")
        << herr << QStringLiteral("Herr\r\nJörg Müller\r\nHauptstraße 5\r\n\r\n30159 Hannover\r\n\r\n");
    // The copy differs from the first case in Titel alone, so the name line is the one line that
    // may change.
    QVariantHash titled = herr;
    titled.insert(QStringLiteral("Titel"), QStringLiteral("Dr."));
    QTest::newRow("title before the first name")
        << titled << QStringLiteral("Herr\r\nDr. Jörg Müller\r\nHauptstraße 5\r\n\r\n30159 Hannover\r\n\r\n");
    // Three kinds of nothing are mixed here: an invalid QVariant, a null QString and a QVariant
    // that has the string type but no value. Postcode and street are missing from the hash
    // altogether.
    QVariantHash nulls{{QStringLiteral("Anrede"), QVariant()},
                       {QStringLiteral("Titel"), QStringLiteral("Prof.")},
                       {QStringLiteral("Vorname"), QString()},
                       {QStringLiteral("Nachname"), QStringLiteral("O'Neil")},
                       {QStringLiteral("Ort"), QVariant(QMetaType(QMetaType::QString))}};
    // The empty first name takes its separating blank with it, giving "Prof. O'Neil" with one
    // blank. The blank between postcode and town is fixed and stays even when both are empty.
    QTest::newRow("empty and Null fields add nothing")
        << nulls << QStringLiteral("\r\nProf. O'Neil\r\n\r\n\r\n \r\n\r\n");
    // An empty hash still yields all the line breaks, so the number of lines does not depend on
    // the data.
    QTest::newRow("no address at all") << QVariantHash() << QStringLiteral("\r\n\r\n\r\n\r\n \r\n\r\n");
}

void TestAddressRules::letterHead()
{
    QFETCH(QVariantHash, address);
    QFETCH(QString, text);
    QCOMPARE(LetterHeadText(address), text);
}

void TestAddressRules::letterHeadOnClipboard_data()
{
    QTest::addColumn<QString>("stored");     // "<none>": no value stored
    QTest::addColumn<QString>("program");    // empty: nothing started
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no word processor") << "<none>" << QString() << QStringList();
    // A setting of blanks counts as no word processor; it must not be started as a program with an
    // empty name.
    QTest::newRow("blanks only") << "   " << QString() << QStringList();
    // Outer blanks are dropped, the first word becomes the program and the rest its arguments.
    QTest::newRow("program with argument") << " /usr/bin/schreiber --neu " << "/usr/bin/schreiber"
                                           << QStringList{QStringLiteral("--neu")};
}

// The letter head is on the clipboard whether or not a word processor starts.
void TestAddressRules::letterHeadOnClipboard()
{
    QFETCH(QString, stored);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    TestFixture fx;
    // The marker keeps a setting that was never stored apart from one stored as blanks; both cases
    // have to end without a start.
    if (stored != QLatin1String("<none>"))
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("ExternalApps"),
                              QStringLiteral("PathToWordprocApp"), stored);
    // Old text on the clipboard makes sure that the comparison below sees a fresh copy and not a
    // leftover from an earlier row.
    QGuiApplication::clipboard()->setText(QStringLiteral("alt"));
    const QVariantHash address{{QStringLiteral("Anrede"), QStringLiteral("Frau")},
                               {QStringLiteral("Nachname"), QStringLiteral("Öztürk")},
                               {QStringLiteral("Ort"), QStringLiteral("Köln")}};
    LetterHeadToWordProcessor(address);
    // The expected text comes from LetterHeadText itself; its layout is pinned by the letterHead
    // test, so this line checks only that it arrives unchanged, umlauts included.
    QCOMPARE(QGuiApplication::clipboard()->text(), LetterHeadText(address));
    QCOMPARE(fx.shell().calls.size(), program.isEmpty() ? 0 : 1);
    if (!program.isEmpty()) {
        QCOMPARE(fx.shell().calls.first().kind, ShellCall::Start);
        QCOMPARE(fx.shell().calls.first().target, program);
        QCOMPARE(fx.shell().calls.first().arguments, arguments);
    }
    // Having no word processor is not an error and brings up no message.
    QVERIFY(fx.dialogs().shown().isEmpty());
}

void TestAddressRules::homepageOpened_data()
{
    QTest::addColumn<QVariant>("field");
    QTest::addColumn<bool>("hasAddress");
    QTest::addColumn<int>("answer");       // 0: no question
    QTest::addColumn<QString>("opened");   // empty: nothing opened
    QTest::addColumn<QString>("warning");  // empty: none

    // Shared by the rows that expect no warning.
    const QString asked = QString();
    QTest::newRow("https address") << QVariant(QStringLiteral("https://www.example.org/a?b=1")) << true << 0
                                   << QStringLiteral("https://www.example.org/a?b=1") << asked;
    QTest::newRow("blanks around") << QVariant(QStringLiteral("  http://example.org  ")) << true << 0
                                   << QStringLiteral("http://example.org") << asked;
    QTest::newRow("no scheme gets http") << QVariant(QStringLiteral("www.example.org")) << true << 0
                                         << QStringLiteral("http://www.example.org") << asked;
    QTest::newRow("host with port") << QVariant(QStringLiteral("localhost:8080/start")) << true << 0
                                    << QStringLiteral("http://localhost:8080/start") << asked;
    // A Null field leads to the question, and even the answer Yes starts nothing, since there is
    // no address to open.
    QTest::newRow("Null asks; yes opens nothing") << QVariant() << true << int(Msg::Yes) << QString() << asked;
    QTest::newRow("empty asks; no") << QVariant(QString()) << true << int(Msg::No) << QString() << asked;
    QTest::newRow("bare scheme any case asks") << QVariant(QStringLiteral(" HtTp:// ")) << true << int(Msg::Yes)
                                               << QString() << asked;
    QTest::newRow("no address: yes opens nothing") << QVariant() << false << int(Msg::Yes) << QString() << asked;
    // Only http and https may reach the shell. Another scheme is refused with a message that
    // quotes the address as it was entered.
    QTest::newRow("file scheme refused") << QVariant(QStringLiteral("file:///etc/passwd")) << true << 0 << QString()
                                         << QStringLiteral("„file:///etc/passwd“ ist keine Internet-Adresse "
                                                           "(http:// oder https://) und wird nicht geöffnet.");
    QTest::newRow("script refused") << QVariant(QStringLiteral("javascript:alert(1)")) << true << 0 << QString()
                                    << QStringLiteral("„javascript:alert(1)“ ist keine Internet-Adresse "
                                                      "(http:// oder https://) und wird nicht geöffnet.");
    QTest::newRow("https without host") << QVariant(QStringLiteral("https://")) << true << 0 << QString()
                                        << QStringLiteral("„https://“ ist keine Internet-Adresse "
                                                          "(http:// oder https://) und wird nicht geöffnet.");
}

void TestAddressRules::homepageOpened()
{
    QFETCH(QVariant, field);
    QFETCH(bool, hasAddress);
    QFETCH(int, answer);
    QFETCH(QString, opened);
    QFETCH(QString, warning);
    TestFixture fx;
    // Answers have to be queued before OpenHomepage runs, because the message box is answered
    // inside that call.
    if (answer)
        fx.dialogs().answerMsgBox(answer);
    if (!warning.isEmpty())
        fx.dialogs().answerMsgBox(Msg::OK);
    OpenHomepage(field, hasAddress);
    fx.dialogs().verifyDone();
    const QStringList texts = fx.dialogs().texts();
    // Counts the texts expected so far; comparing it with the size of the list at the end catches
    // a message box too many.
    int next = 0;
    if (answer) {
        QCOMPARE(texts.value(next++), QStringLiteral("Sie haben noch keine Internet-Homepage eingetragen. \r"
                                                     "Wollen Sie den Internet-Browser trotzdem aufrufen ?"));
        QCOMPARE(fx.dialogs().shown().first().buttons, int(Msg::YesNo));
    }
    if (!warning.isEmpty())
        QCOMPARE(texts.value(next++), warning);
    QCOMPARE(texts.size(), next);
    QCOMPARE(fx.shell().calls.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(fx.shell().calls.first().target, opened);
}

void TestAddressRules::reminderSwitch_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("on");
    // The switch is on unless the stored text clearly says no: a missing, empty or unreadable
    // value leaves the reminder active.
    QTest::newRow("missing") << QVariant() << true;
    QTest::newRow("True") << QVariant(QStringLiteral("True")) << true;
    QTest::newRow("False") << QVariant(QStringLiteral("False")) << false;
    QTest::newRow("false lower case, blanks") << QVariant(QStringLiteral(" false ")) << false;
    // German truth words and the numbers 0 and -1 are understood as well as True and False.
    QTest::newRow("Falsch") << QVariant(QStringLiteral("Falsch")) << false;
    QTest::newRow("Wahr") << QVariant(QStringLiteral("Wahr")) << true;
    QTest::newRow("0") << QVariant(QStringLiteral("0")) << false;
    QTest::newRow("-1") << QVariant(QStringLiteral("-1")) << true;
    QTest::newRow("empty text") << QVariant(QString()) << true;
    QTest::newRow("no truth value") << QVariant(QStringLiteral("vielleicht")) << true;
}

void TestAddressRules::reminderSwitch()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, on);
    // The form with an argument judges a given value, the one without reads the setting; both must
    // come to the same result.
    QCOMPARE(ReminderSwitchOn(stored), on);
    TestFixture fx;
    // An invalid value stands for a setting that does not exist, so nothing is stored for it. The
    // empty text is stored.
    if (stored.isValid())
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                              QStringLiteral("ReminderAtStartup"), stored.toString());
    QCOMPARE(ReminderSwitchOn(), on);
}

void TestAddressRules::reminderSwitchStored()
{
    TestFixture fx;
    // Reads the raw text behind the switch, with a default that cannot be mistaken for a stored
    // truth value.
    const auto stored = [] {
        return settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                                    QStringLiteral("ReminderAtStartup"), QStringLiteral("<fehlt>"));
    };
    QCOMPARE(stored(), QStringLiteral("<fehlt>"));
    // The switch is on although nothing has been stored yet.
    QVERIFY(ReminderSwitchOn());
    StoreReminderSwitch(false);
    QCOMPARE(stored(), QStringLiteral("False"));
    QVERIFY(!ReminderSwitchOn());
    StoreReminderSwitch(true);
    QCOMPARE(stored(), QStringLiteral("True"));
    QVERIFY(ReminderSwitchOn());
}

void TestAddressRules::reminderQuestion()
{
    QCOMPARE(ReminderQuestion(3), QStringLiteral("3 Tätigkeiten sind auf 'Wiedervorlage'. \r"
                                                 "Wollen Sie diese Tätigkeiten jetzt sehen ?"));
    // Six characters hold the five digits and the blank after them, so the number has no thousands
    // separator.
    QCOMPARE(ReminderQuestion(30000).left(6), QStringLiteral("30000 "));
}

void TestAddressRules::selectionLists()
{
    const QStringList letters = LetterItems();
    // 26 letters, 3 umlauts and 10 digits make 39 entries. Z is at index 25, the umlauts at 26 to
    // 28, the digits run from "1" at index 29 to "0" at the end.
    QCOMPARE(letters.size(), 39);
    QCOMPARE(letters.first(), QStringLiteral("A"));
    QCOMPARE(letters.mid(25, 5), (QStringList{QStringLiteral("Z"), QStringLiteral("Ä"), QStringLiteral("Ö"),
                                              QStringLiteral("Ü"), QStringLiteral("1")}));
    QCOMPARE(letters.last(), QStringLiteral("0"));
    // Entries that equal their own upper case keep the list to one spelling; matching names in
    // either case is the task of the queries.
    for (const QString& l : letters)
        QCOMPARE(l.toUpper(), l);
    const QStringList months = MonthItems();
    QCOMPARE(months.size(), 12);
    QCOMPARE(months.at(2), QStringLiteral("März"));
    // The text starts with a blank and the month is not padded to two digits.
    QCOMPARE(MonthParamText(3), QStringLiteral(" 3"));
    QCOMPARE(MonthParamText(12), QStringLiteral(" 12"));
}
