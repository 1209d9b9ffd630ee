/*
 * Checks the input helpers of basVelunda: amounts, dates, single keys, the formatting of an amount
 * field and the splitting of paths. The amount and date checks work on a field and on
 * amountinput::textOnEntry, a shared text that a refused input falls back to, so each test sets it
 * before the call. Several helpers also change the argument they are given, and the tests compare
 * both the result and the argument.
 */
#include "tst_services_forms.h"

#include "ModuleFixture.h"

#include "services/records/AmountInput.h"
#include "services/records/basVelunda.h"

#include "services/settings/basConstants.h"
#include "platform/ui/Dialogs.h"
#include "platform/vb/Vb.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace basVelunda;

void ServicesFormsTest::checkCurrencyInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    // An empty field becomes a bare 0, without decimals or currency sign.
    QTest::newRow("empty") << "" << "0" << "";
    QTest::newRow("plain") << "12,5" << "12,50 €" << "";
    QTest::newRow("already formatted") << "1.234,50 €" << "1.234,50 €" << "";
    // The refused text is quoted in the message, while the field returns to the 7,00 € set as the
    // text on entry.
    QTest::newRow("letter") << "12a" << "7,00 €" 
                            << "Ungültigen Währungswert eingegeben: 12a\rGeben Sie hier einen Betrag ein, z.B. 12,50.";
}

void ServicesFormsTest::checkCurrencyInput()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    ModuleFixture f;
    QLineEdit field;
    field.setText(typed);
    amountinput::textOnEntry = QStringLiteral("7,00 €");
    if (!message.isEmpty())
        f.dialogs().answerMsgBox(Msg::OK);
    CheckCurrencyInput(&field);
    QCOMPARE(field.text(), shown);
    if (!message.isEmpty()) {
        const ShownDialog box = f.dialogs().shown().first();
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, Msg::Information);
        // The title is the caption of the fixture's main window.
        QCOMPARE(box.title, QStringLiteral("VELUNDA - Testmodul"));
    }
}

void ServicesFormsTest::checkDateInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty") << "" << int(DateCheck::Empty) << false;
    QTest::newRow("date") << "1.2.2004" << int(DateCheck::Valid) << false;
    // It has the form of a date, but February has no 31st day, so it is refused like plain text.
    QTest::newRow("impossible") << "31.02.2004" << int(DateCheck::Invalid) << true;
    QTest::newRow("text") << "morgen" << int(DateCheck::Invalid) << true;
}

void ServicesFormsTest::checkDateInput()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, refused);
    ModuleFixture f;
    QLineEdit field;
    field.setText(typed);
    amountinput::textOnEntry = QStringLiteral("01.01.2004");
    if (refused)
        f.dialogs().answerMsgBox(Msg::OK);
    QCOMPARE(int(CheckDateInput(&field)), answer);
    // A valid date stays as typed: 1.2.2004 is not filled up to 01.02.2004.
    QCOMPARE(field.text(), refused ? amountinput::textOnEntry : typed);
    // The example in the message is today's date, so it is built here and not written into the
    // table.
    if (refused)
        QCOMPARE(Dialogs::NormalizeLineBreaks(f.dialogs().texts().first()),
                 QStringLiteral("Ungültiges Datum eingegeben: %1\nGeben Sie ein Datum z.B. so ein: %2")
                     .arg(typed, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
}

void ServicesFormsTest::checkNumericKey_data()
{
    // Plus (43) and colon (58) lie directly outside the accepted codes comma (44) and nine (57),
    // so they test the borders.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("backspace") << 8 << 8;
    QTest::newRow("comma") << 44 << 44;
    QTest::newRow("minus") << 45 << 45;
    QTest::newRow("slash") << 47 << 47;
    QTest::newRow("nine") << 57 << 57;
    QTest::newRow("plus") << 43 << 0;
    QTest::newRow("colon") << 58 << 0;
    QTest::newRow("enter") << 13 << 0;
    QTest::newRow("letter") << int('a') << 0;
}

void ServicesFormsTest::checkNumericKey()
{
    QFETCH(int, key);
    QFETCH(int, result);
    QCOMPARE(CheckNumericKey(key), result);
    // The key is passed by reference: a refused one is set to 0 in the caller's variable as well.
    QCOMPARE(key, result);
}

void ServicesFormsTest::formatAmountField()
{
    ModuleFixture f;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* amount = new QLineEdit(QStringLiteral("12,5"));
    amount->setObjectName(QStringLiteral("txtBetrag"));
    auto* other = new QLineEdit;
    other->setObjectName(QStringLiteral("txtTage"));
    layout->addWidget(amount);
    layout->addWidget(other);
    window.show();
    // A field has the focus only in an active window, so the test waits for that before it moves
    // the focus.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    amount->setFocus();
    FormatAmountField(amount);
    QCOMPARE(amount->text(), QStringLiteral("12,5"));   // the user is typing in it

    // Once the focus is elsewhere the same call formats the text, without a currency sign.
    other->setFocus();
    FormatAmountField(amount);
    QCOMPARE(amount->text(), QStringLiteral("12,50"));
    amount->setText(QStringLiteral("abc"));
    FormatAmountField(amount);
    // Text that is no number stays as it is, with no message.
    QCOMPARE(amount->text(), QStringLiteral("abc"));
}

void ServicesFormsTest::pathHelpers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("afterDot");
    QTest::newRow("nested") << "C:\\Daten\\Export.mdb" << "C:\\Daten" << "mdb";
    // The backslash goes too: the folder of a file in the root is C: alone.
    QTest::newRow("root") << "C:\\Export.mdb" << "C:" << "mdb";
    // The first dot counts, even one in a folder name, so the rest is b/x.c and not c.
    QTest::newRow("slashes") << "/home/a.b/x.c" << "/home/a.b" << "b/x.c";
    // Without a separator there is no folder, and without a dot the whole text comes back.
    QTest::newRow("bare name") << "Export" << "" << "Export";
}

void ServicesFormsTest::pathHelpers()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, afterDot);
    QCOMPARE(GetFolderPart(path), folder);
    // A copy, because GetTextAfterDot() cuts the text it is given down to its result.
    QString text = path;
    QCOMPARE(GetTextAfterDot(text), afterDot);
    QCOMPARE(text, afterDot);
}
