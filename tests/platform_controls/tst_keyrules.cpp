/*
 * Checks how a table of key rules filters what a user types into a line edit or a combo. The tests
 * put rules on a fresh widget with KeyRules::apply, send keys through typeKeys and compare the
 * text; the Enter tests also look at the focus, at a call counter and at whether the field itself
 * saw Enter. A row of enterAndRecordRules names its rule table by index, so the data slot and the
 * test have to agree on the order of the tables.
 */
#include "tst_controls.h"

#include "LookupDb.h"

#include "platform/ui/DBCombo.h"
#include "platform/ui/KeyRules.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// Lets one string hold a whole run of keys: each character becomes one click. Backspace, Return
// and Delete use their ASCII codes, while 0x01 for Left and 0x02 for Ctrl+A are codes agreed on
// only between this function and the data rows.
void typeKeys(QWidget* widget, const QString& keys)
{
    for (const QChar c : keys) {
        switch (c.unicode()) {
        case '\b': QTest::keyClick(widget, Qt::Key_Backspace); break;
        case '\r': QTest::keyClick(widget, Qt::Key_Return); break;
        case 0x7f: QTest::keyClick(widget, Qt::Key_Delete); break;
        case 0x01: QTest::keyClick(widget, Qt::Key_Left); break;
        case 0x02: QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier); break;
        // Sent as text with Key_unknown, because the characters include the euro sign, which does
        // not fit the char that QTest::keyClick takes.
        default: QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier); break;
        }
    }
}

void tst_controls::keyRuleChars_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("backspace");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    // Codes 44 to 57 are comma, minus, dot, slash and the digits, both ends included. Of the typed
    // text, a (97), x (120), colon (58) and plus (43) fall outside and are dropped.
    QTest::newRow("amounts: 44 to 57") << 44 << 57 << true << "12,5a-/.x:+" << "12,5-/.";
    QTest::newRow("letters, umlauts, blank, euro") << 44 << 57 << true << QString::fromUtf8("äÖ€ 7") << "7";
    QTest::newRow("times: 44 to 58") << 44 << 58 << true << "12:30h;" << "12:30";
    QTest::newRow("46 to 57: no comma or minus") << 46 << 57 << true << ",-1.5/2" << "1.5/2";
    QTest::newRow("Backspace when listed") << 44 << 57 << true << "12\b3" << "13";
    QTest::newRow("Backspace when not listed") << 48 << 57 << false << "12\b3" << "123";
    // Left puts the cursor before the 3 and Delete removes it, so both keys work although the rule
    // lists neither.
    QTest::newRow("arrows and Delete type nothing") << 48 << 57 << false << "123\x01\x7f" << "12";
    // Ctrl+A selects 12 and the 9 replaces it. The literal is split because \x029 would be read as
    // one hex escape.
    QTest::newRow("shortcuts type nothing") << 48 << 57 << false << "12\x02" "9" << "9";
}

void tst_controls::keyRuleChars()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, backspace);
    QFETCH(QString, typed);
    QFETCH(QString, text);

    QLineEdit edit;
    KeyRules::apply(&edit, {KeyRule::Chars{first, last, backspace ? QList<int>{8} : QList<int>{}}});
    typeKeys(&edit, typed);
    QCOMPARE(edit.text(), text);
}

void tst_controls::typedLengthLimit()
{
    QLineEdit edit;
    KeyRules::apply(&edit, {KeyRule::EnterAsTab, KeyRule::MaxTyped{5}});
    typeKeys(&edit, QStringLiteral("abcdefg"));
    QCOMPARE(edit.text(), QStringLiteral("abcde"));
    // Backspace leaves four characters, x makes five again and y is refused.
    typeKeys(&edit, QStringLiteral("\bxy"));
    QCOMPARE(edit.text(), QStringLiteral("abcdx"));
    // The whole text counts, also when it is selected.
    edit.selectAll();
    typeKeys(&edit, QStringLiteral("z"));
    QCOMPARE(edit.text(), QStringLiteral("abcdx"));
    // Drops the selection, so that Delete takes only the a and not the whole text.
    edit.setCursorPosition(0);
    typeKeys(&edit, QStringLiteral("\x7f"));
    QCOMPARE(edit.text(), QStringLiteral("bcdx"));

    // Pasted text and text set by code are not cut.
    QApplication::clipboard()->setText(QStringLiteral("123456789"));
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("bcdx123456789"));
    edit.setText(QString(60, QLatin1Char('x')));
    QCOMPARE(edit.text().size(), 60);

    // The same rule on a combo the user types into.
    LookupDb data;
    DBCombo combo;
    combo.setRowSource(data.db.OpenRecordset(QStringLiteral("tblKonto")));
    combo.setListField(QStringLiteral("Konto"));
    KeyRules::apply(&combo, {KeyRule::MaxTyped{3}});
    typeKeys(&combo, QStringLiteral("Sparbuch"));
    QCOMPARE(combo.Text(), QStringLiteral("Spa"));
    // An empty table takes the place of the earlier one, so a fourth character is accepted.
    KeyRules::apply(&combo, {});
    typeKeys(&combo, QStringLiteral("r"));
    QCOMPARE(combo.Text(), QStringLiteral("Spar"));
}

void tst_controls::enterAndRecordRules_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<bool>("hasRecords");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("focusMoves");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("calls");
    QTest::addColumn<bool>("enterReachesField");

    // The values index the list named tables in enterAndRecordRules and must keep its order.
    enum { EnterThenRecord, RecordThenEnter, DropEnter, OnEnter, OnEnterKeepKey };
    QTest::newRow("Enter moves on") << int(EnterThenRecord) << true << "\r" << true << "" << 0 << false;
    // EnterAsTab stands first and uses up the key, so the record rule is not asked and calls stays
    // 0; the next row swaps the two and gets 1.
    QTest::newRow("Enter moves on before the record check") << int(EnterThenRecord) << false << "\r" << true << ""
                                                            << 0 << false;
    QTest::newRow("record check before Enter") << int(RecordThenEnter) << false << "\r" << false << "" << 1 << false;
    QTest::newRow("typing without a record") << int(EnterThenRecord) << false << "a" << false << "" << 1 << false;
    QTest::newRow("typing with a record") << int(EnterThenRecord) << true << "a" << false << "a" << 0 << false;
    QTest::newRow("Enter dropped") << int(DropEnter) << true << "\r" << false << "" << 0 << false;
    QTest::newRow("Enter runs an action") << int(OnEnter) << true << "\r" << false << "" << 1 << false;
    QTest::newRow("Enter runs an action and stays") << int(OnEnterKeepKey) << true << "\r" << false << "" << 1 << true;
}

void tst_controls::enterAndRecordRules()
{
    QFETCH(int, table);
    QFETCH(bool, hasRecords);
    QFETCH(QString, key);
    QFETCH(bool, focusMoves);
    QFETCH(QString, text);
    QFETCH(int, calls);
    QFETCH(bool, enterReachesField);

    LookupDb data;
    const db::Recordset accounts = data.db.OpenRecordset(
        hasRecords ? QStringLiteral("tblKonto") : QStringLiteral("SELECT * FROM tblKonto WHERE KontoID = 0"));
    int called = 0;
    const KeyRule::NeedsRecord needsRecord{[&] { return accounts; }, [&] { ++called; }};
    const KeyRule::OnEnter onEnter{[&] { ++called; }};
    const QList<QList<KeyRule::Rule>> tables = {
        {KeyRule::EnterAsTab, needsRecord},
        {needsRecord, KeyRule::EnterAsTab},
        {KeyRule::DropEnter},
        {onEnter},
        {KeyRule::OnEnter{[&] { ++called; }, true}},
    };

    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    layout->addWidget(first);
    layout->addWidget(second);
    KeyRules::apply(first, tables[table]);
    // Emitted by the line edit when Enter gets as far as the widget, which tells a swallowed key
    // from one passed on.
    QSignalSpy returnPressed(first, &QLineEdit::returnPressed);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    first->setFocus();

    typeKeys(first, key);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), focusMoves ? second : first);
    QCOMPARE(first->text(), text);
    QCOMPARE(called, calls);
    QCOMPARE(!returnPressed.isEmpty(), enterReachesField);
}
