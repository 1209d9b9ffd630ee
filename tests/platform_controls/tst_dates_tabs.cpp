/*
 * Drives the date picker and the tab control as a user would, with simulated keys, clicks and
 * drops, and checks values, signals and stored records. In the picker a date passes between typed
 * text, the value and a bound field, and an invalid QVariant stands for Null. Typed text is read
 * when Tab or Enter is pressed, on a click elsewhere or when the window closes. Slots that type
 * into the picker create a TestFixture first, whose dialogs object answers message boxes and
 * records their texts. A slot with a _data partner runs once for each row.
 */
#include "tst_controls.h"

#include "LookupDb.h"
#include "TestFixture.h"

#include "platform/ui/Msg.h"
#include "UiDriver.h"

#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/HiddenPageKeys.h"
#include "platform/ui/SSTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

void tst_controls::pickerNullRoundTrip_data()
{
    QTest::addColumn<bool>("withBox");
    QTest::newRow("with check box") << true;
    QTest::newRow("without check box") << false;
}

// Takes the picker from a date to Null and back and counts Change on the way: one for the date,
// one for Null, then two clicks on the box or a single step without it.
void tst_controls::pickerNullRoundTrip()
{
    QFETCH(bool, withBox);
    QWidget form;
    auto* picker = new DTPicker(&form);
    picker->setCheckBox(withBox);
    picker->resize(160, 24);
    form.show();
    // The spy is attached before the first date is set, so that change counts too.
    QSignalSpy change(picker, &DTPicker::Change);

    picker->setValue(QDate(2004, 2, 10));
    QCOMPARE(picker->Value().toDate(), QDate(2004, 2, 10));
    QCOMPARE(picker->text(), QStringLiteral("10.02.2004"));
    QCOMPARE(picker->Day(), 10);

    // An empty variant is Null. Setting it from the bound side still raises Change, and the parts
    // of the date then read 0.
    picker->SetBoundValue(QVariant());
    QVERIFY(!picker->Value().isValid());
    QVERIFY(!picker->BoundValue().isValid());
    QCOMPARE(picker->Year(), 0);
    QCOMPARE(change.count(), 2);
    if (withBox) {
        // Null: the box is off and the last date stays in sight.
        QVERIFY(!picker->checkBoxWidget()->isChecked());
        QCOMPARE(picker->text(), QStringLiteral("10.02.2004"));
        // Ticking the box takes up the date still in sight; the second click makes the value Null
        // again. These are changes 3 and 4.
        QTest::mouseClick(picker->checkBoxWidget(), Qt::LeftButton);
        QCOMPARE(picker->Value().toDate(), QDate(2004, 2, 10));
        QTest::mouseClick(picker->checkBoxWidget(), Qt::LeftButton);
        QVERIFY(!picker->Value().isValid());
        QCOMPARE(change.count(), 4);
    } else {
        // Without a box only the text can show Null, so it must be blank; trimmed lets a field of
        // spaces pass.
        QCOMPARE(picker->text().trimmed(), QString());
        // Stepping from Null has no date to start from and gives today's date rather than the day
        // after it.
        picker->stepUp();
        QCOMPARE(picker->Value().toDate(), QDate::currentDate());
        QCOMPARE(change.count(), 3);
    }
    // A date given while Null is the value again.
    picker->setValue(QDate(2010, 12, 31));
    QCOMPARE(picker->BoundValue().toDate(), QDate(2010, 12, 31));
    QVERIFY(!withBox || picker->checkBoxWidget()->isChecked());
}

// Sends Null both ways between a picker and tblBeleg. Voucher 1 starts with 10.02.2004 and voucher
// 2 without a date; at the end it is the other way round.
void tst_controls::pickerNullThroughBinding()
{
    LookupDb data;
    QWidget form;
    DataControl datPando(&form);
    datPando.setDatabaseName(data.path);
    datPando.setRecordSource(QStringLiteral("tblBeleg"));
    auto* dtpick = new DTPicker(&form);
    dtpick->setCheckBox(true);
    datPando.bind(dtpick, QStringLiteral("Belegdatum"));
    // Refresh puts the first record into the picker bound just before, as the next check shows.
    datPando.Refresh();
    form.show();

    QCOMPARE(dtpick->Value().toDate(), QDate(2004, 2, 10));
    datPando.MoveNext();
    QVERIFY(!dtpick->Value().isValid());
    QVERIFY(!dtpick->checkBoxWidget()->isChecked());
    datPando.MoveFirst();
    QTest::mouseClick(dtpick->checkBoxWidget(), Qt::LeftButton);   // off: no date
    datPando.MoveNext();                                          // stores the first voucher
    QTest::mouseClick(dtpick->checkBoxWidget(), Qt::LeftButton);   // on: the shown date
    // Writes the current record without leaving it. Voucher 2 was Null, so the date in sight was
    // still the 10.02.2004 of voucher 1, and ticking the box made it the value.
    datPando.UpdateRecord();

    // Reads the field through a recordset of its own, so the checks see what is stored and not
    // what the picker shows.
    auto dateOf = [&](int id) {
        return data.db.OpenRecordset(QStringLiteral("SELECT Belegdatum FROM tblBeleg WHERE BelegID = %1").arg(id))
            .value(0);
    };
    QVERIFY(!dateOf(1).isValid());
    QCOMPARE(dateOf(2).toDate(), QDate(2004, 2, 10));
}

void tst_controls::pickerTakesDateTexts()
{
    DTPicker picker;
    picker.setValue(QStringLiteral("1.2.2004"));
    QCOMPARE(picker.Value().toDate(), QDate(2004, 2, 1));
    // The time of day is dropped; only the date counts.
    picker.setValue(QDateTime(QDate(2004, 3, 5), QTime(12, 30)));
    QCOMPARE(picker.Value().toDate(), QDate(2004, 3, 5));
    // setValue raises 13 for a text that is no date and keeps the old value, while SetBoundValue
    // takes the same text without an error and becomes Null.
    QCOMPARE(errorOf([&] { picker.setValue(QStringLiteral("kein Datum")); }), 13);
    QCOMPARE(picker.Value().toDate(), QDate(2004, 3, 5));
    picker.SetBoundValue(QStringLiteral("kein Datum"));
    QVERIFY(!picker.Value().isValid());
}

void tst_controls::pickerReadsTypedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");   // invalid: refused
    // The shown date gives the month and year a shorter text leaves out.
    QTest::newRow("TT.MM.JJJJ") << "24.12.2025" << QDate(2025, 12, 24);
    QTest::newRow("leading zeros") << "05.03.2026" << QDate(2026, 3, 5);
    QTest::newRow("T.M.JJJJ") << "5.3.2026" << QDate(2026, 3, 5);
    // Two-digit years fall into both centuries: 98 becomes 1998, and 26 in the next row becomes
    // 2026.
    QTest::newRow("TT.MM.JJ") << "24.05.98" << QDate(1998, 5, 24);
    QTest::newRow("T.M.JJ") << "5.3.26" << QDate(2026, 3, 5);
    QTest::newRow("TT.MM. shown year") << "24.12." << QDate(2010, 12, 24);
    QTest::newRow("T.M shown year") << "1.2" << QDate(2010, 2, 1);
    QTest::newRow("comma and blanks") << " 24,12,2025 " << QDate(2025, 12, 24);
    QTest::newRow("eight digits") << "24122025" << QDate(2025, 12, 24);
    // Digits alone are split by their number: six as day, month and short year, so 050326 is 05,
    // 03, 26; four as day and month; one as the day.
    QTest::newRow("six digits") << "050326" << QDate(2026, 3, 5);
    QTest::newRow("four digits") << "2412" << QDate(2010, 12, 24);
    QTest::newRow("day alone") << "9" << QDate(2010, 6, 9);
    QTest::newRow("leap day") << "29.02.2024" << QDate(2024, 2, 29);
    // Days past the end of the month are refused, not carried over into March.
    QTest::newRow("no such day") << "31.02.2023" << QDate();
    QTest::newRow("no leap day") << "29.02.2023" << QDate();
    QTest::newRow("month 13") << "1.13.2020" << QDate();
    QTest::newRow("day 32 alone") << "32" << QDate();
    // Five digits fit none of the splits above, so the text is refused instead of guessed at.
    QTest::newRow("five digits") << "24122" << QDate();
    QTest::newRow("three-digit year") << "1.1.202" << QDate();
    QTest::newRow("separators alone") << ".." << QDate();
}

void tst_controls::pickerReadsTypedText()
{
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    // The shown date here is 15.06.2010: "24.12." takes its year, "9" its month and year. A
    // refused text gives an invalid QDate, which equals the empty one in the row.
    QCOMPARE(DTPicker::parseTyped(typed, QDate(2010, 6, 15)), expected);
}

void tst_controls::pickerTypedThroughKeys_data()
{
    QTest::addColumn<bool>("withBox");
    QTest::addColumn<bool>("startNull");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("German date") << false << false << "24.12.2025" << QDate(2025, 12, 24);
    QTest::newRow("short German date") << false << false << "5.3.26" << QDate(2026, 3, 5);
    QTest::newRow("digits alone") << false << false << "24122025" << QDate(2025, 12, 24);
    QTest::newRow("into an empty field") << false << true << "24.05.1998" << QDate(1998, 5, 24);
    QTest::newRow("with check box") << true << false << "05.03.2026" << QDate(2026, 3, 5);
    QTest::newRow("ticks the check box") << true << true << "05.03.2026" << QDate(2026, 3, 5);
    // Typing the date that is already set is no change, so this row expects no signal.
    QTest::newRow("same date typed") << false << false << "30.10.26" << QDate(2026, 10, 30);
}

// Typed key by key after tabbing in, then Tab out: the picker holds the
// typed date, says so once, and shows it in full.
void tst_controls::pickerTypedThroughKeys()
{
    QFETCH(bool, withBox);
    QFETCH(bool, startNull);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    TestFixture fx;
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* picker = new DTPicker(&form);
    picker->setCheckBox(withBox);
    // Created after the picker, this field follows it in the tab order, and the Tab below must
    // land here.
    auto* next = new QLineEdit(&form);
    layout->addWidget(picker);
    layout->addWidget(next);
    picker->setValue(startNull ? QVariant() : QVariant(QDate(2026, 10, 30)));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Attached after the start value is set, so only the typing is counted.
    QSignalSpy change(picker, &DTPicker::DataChanged);

    typeInto(picker, typed);
    pressKey(picker, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
    QCOMPARE(picker->Value().toDate(), expected);
    QCOMPARE(picker->text(), expected.toString(QStringLiteral("dd.MM.yyyy")));
    // One signal for a new date or for leaving Null, none for 30.10.2026 typed again. Reading the
    // text at each key would give more.
    QCOMPARE(change.count(), startNull || expected != QDate(2026, 10, 30) ? 1 : 0);
    QVERIFY(!withBox || picker->checkBoxWidget()->isChecked());
    // A valid date must not bring up a message.
    QVERIFY(fx.dialogs().shown().isEmpty());
}

// A date that does not exist is refused in German and the old one stays;
// the field still takes the next date typed.
void tst_controls::pickerRefusesTypedNonsense()
{
    TestFixture fx;
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* picker = new DTPicker(&form);
    auto* next = new QLineEdit(&form);
    layout->addWidget(picker);
    layout->addWidget(next);
    picker->setValue(QDate(2026, 10, 30));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSignalSpy change(picker, &DTPicker::DataChanged);

    // "3.13" leaves out the year, but month 13 is refused whatever year the shown date supplies.
    for (const char* nonsense : {"31.02.2023", "1.1.202", "3.13"}) {
        // The answer must be ready before Tab is pressed, because the message comes up while that
        // key is being handled.
        fx.dialogs().answerMsgBox(Msg::OK);
        typeInto(picker, QString::fromLatin1(nonsense));
        QTest::keyClicks(picker, QStringLiteral("abc"));   // letters are dropped
        pressKey(picker, Qt::Key_Tab);
        QCOMPARE(picker->Value().toDate(), QDate(2026, 10, 30));
        QCOMPARE(picker->text(), QStringLiteral("30.10.2026"));
        // The message quotes the typed text without "abc", which proves that the letters never got
        // into it.
        QCOMPARE(fx.dialogs().texts().last(),
                 QStringLiteral("Ungültiges Datum eingegeben: %1\rGeben Sie hier ein Datum ein, z.B. 24.12.2025.")
                     .arg(QString::fromLatin1(nonsense)));
    }
    // One message for each of the three texts; a refusal reported twice would show here.
    QCOMPARE(fx.dialogs().shown().size(), 3);
    QCOMPARE(change.count(), 0);

    // Backspace mends the typed text; Enter reads it.
    typeInto(picker, QStringLiteral("24.12.20255"));
    // Removes the extra 5, which leaves 24.12.2025 for Enter to read.
    pressKey(picker, Qt::Key_Backspace);
    pressKey(picker, Qt::Key_Return);
    QCOMPARE(picker->Value().toDate(), QDate(2025, 12, 24));
    // The arrow keys still step the part of the date the cursor is in.
    picker->setCurrentSection(QDateTimeEdit::DaySection);
    pressKey(picker, Qt::Key_Up);
    QCOMPARE(picker->Value().toDate(), QDate(2025, 12, 25));
}

// A click elsewhere reads the typed date before the clicked control acts,
// even when that control takes no focus (a flat record button); closing the
// window reads it too.
void tst_controls::pickerReadsTypingBeforeAClick()
{
    TestFixture fx;
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* picker = new DTPicker(&form);
    auto* button = new QPushButton(QStringLiteral("▶"), &form);
    // Without a focus policy the button leaves the focus in the picker, so the typed text cannot
    // be read by way of a lost focus.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(picker);
    layout->addWidget(button);
    picker->setValue(QDate(2026, 10, 30));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QDate seen;
    // Notes the picker's value at the moment the button acts; a date read too late would show up
    // as 30.10.2026.
    QObject::connect(button, &QPushButton::clicked, [&] { seen = picker->Value().toDate(); });

    typeInto(picker, QStringLiteral("24.12.2025"));
    click(button);
    QCOMPARE(seen, QDate(2025, 12, 24));
    QCOMPARE(QApplication::focusWidget(), picker);

    // A refused date drops the click: nothing acts on the old date meanwhile.
    seen = {};
    fx.dialogs().answerMsgBox(Msg::OK);
    typeInto(picker, QStringLiteral("31.02.2023"));
    QTest::mouseClick(button, Qt::LeftButton);
    // Had the click gone through, seen would hold 24.12.2025, the date the picker keeps after the
    // refusal.
    QVERIFY(!seen.isValid());
    QCOMPARE(picker->Value().toDate(), QDate(2025, 12, 24));

    typeInto(picker, QStringLiteral("1.1.2001"));
    // Nothing moves the focus or presses Enter here; closing alone has to read the text.
    form.close();
    QCOMPARE(picker->Value().toDate(), QDate(2001, 1, 1));
}

// Hiding a page must not renumber the others: index, caption, content and tab rectangle still
// belong to the same page afterwards.
void tst_controls::tabStaysStableWithHiddenPages()
{
    SSTab tab;
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget;
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("txt%1").arg(i));
        tab.addTab(page, QStringLiteral("Seite %1").arg(i));
    }
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    QSignalSpy click(&tab, &SSTab::Click);

    tab.setTabVisible(0, false);       // the page in front: the next one comes up
    QCOMPARE(tab.Tab(), 1);
    tab.setTab(3);
    // Page 2 lies before the page in front, so an index that counted only visible pages would slip
    // from 3 here.
    tab.setTabVisible(2, false);
    QCOMPARE(tab.Tab(), 3);
    QCOMPARE(tab.TabCaption(3), QStringLiteral("Seite 3"));
    QCOMPARE(tab.widget(tab.Tab())->findChild<QLineEdit*>()->objectName(), QStringLiteral("txt3"));
    QVERIFY(!tab.TabVisible(2) && tab.TabVisible(3));

    // Controls of a hidden page keep their values.
    auto* hidden = tab.findChild<QLineEdit*>(QStringLiteral("txt2"));
    hidden->setText(QStringLiteral("verdeckt"));
    QCOMPARE(hidden->text(), QStringLiteral("verdeckt"));

    const QRect tab1 = tab.tabBar()->tabRect(1);
    // The tab bar uses the same numbering, so tabRect(1) is page 1 although page 0 is hidden.
    QTest::mouseClick(tab.tabBar(), Qt::LeftButton, Qt::NoModifier, tab1.center());
    QCOMPARE(tab.Tab(), 1);
    tab.setTabCaption(1, QStringLiteral("Stammdaten"));
    tab.setTabEnabled(3, false);
    QCOMPARE(tab.TabCaption(1), QStringLiteral("Stammdaten"));
    QVERIFY(!tab.TabEnabled(3));
    // The four pages are 0 to 3, so 4 is the first index out of range.
    QCOMPARE(errorOf([&] { tab.setTab(4); }), 380);

    QList<int> previous;
    for (const auto& args : click)
        previous << args.at(0).toInt();
    // Click carries the page that was left: 0 when it was hidden, 1 on setTab(3), 3 on the mouse
    // click. Hiding page 2, which was not in front, and the refused setTab(4) add nothing.
    QCOMPARE(previous, (QList<int>{0, 1, 3}));
}

void tst_controls::filesDroppedOnTab_data()
{
    QTest::addColumn<bool>("onControl");
    QTest::addColumn<bool>("withFiles");
    QTest::newRow("files on a text field of a page") << true << true;
    QTest::newRow("files on the tab control") << false << true;
    QTest::newRow("plain text is no file") << true << false;
}

void tst_controls::filesDroppedOnTab()
{
    QFETCH(bool, onControl);
    QFETCH(bool, withFiles);
    SSTab tab;
    auto* page = new QWidget;
    auto* edit = new QLineEdit(page);
    tab.addTab(page, QStringLiteral("Seite 0"));
    tab.show();
    QSignalSpy dropped(&tab, &SSTab::OLEDragDrop);

    QMimeData mime;
    if (withFiles)
        mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/bilder/a.jpg")),
                      QUrl::fromLocalFile(QStringLiteral("/bilder/b c.png")), QUrl(QStringLiteral("http://x/y"))});
    else
        mime.setText(QStringLiteral("/bilder/a.jpg"));
    // The casts give both branches the common type the conditional operator needs.
    QWidget* target = onControl ? static_cast<QWidget*>(edit) : static_cast<QWidget*>(&tab);
    const QPoint at = target->rect().center();
    // A drop follows an enter event, so both are sent, straight to the target. On the text field
    // the files must still be reported by the tab control around it.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);

    if (withFiles) {
        QCOMPARE(dropped.count(), 1);
        // Only local files are passed on, as plain paths with the blank kept; the http address is
        // left out.
        QCOMPARE(dropped.at(0).at(0).toStringList(), (QStringList{"/bilder/a.jpg", "/bilder/b c.png"}));
        // A text field takes dropped text by itself, so it must stay empty here to show that the
        // files did not end up in it.
        QCOMPARE(edit->text(), QString());
    } else {
        QVERIFY(dropped.isEmpty());
    }
}

void tst_controls::accessKeysOfAHiddenPage_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("clicked");   // object names, blank separated
    QTest::addColumn<QString>("typed");     // what the field holds afterwards
    const int alt = Qt::AltModifier;
    QTest::newRow("tick box of the hidden page") << int(Qt::Key_A) << alt << "chkAlle" << "";
    QTest::newRow("button of the hidden page") << int(Qt::Key_E) << alt << "cmdExport" << "";
    QTest::newRow("with Shift") << int(Qt::Key_E) << int(Qt::AltModifier | Qt::ShiftModifier) << "cmdExport" << "";
    // Both "&Kopie" on the hidden page and "&Kopieren" on the shown one answer to Alt+K; only the
    // shown button may act.
    QTest::newRow("a shown control's key comes first") << int(Qt::Key_K) << alt << "cmdKopieren" << "";
    QTest::newRow("disabled control") << int(Qt::Key_D) << alt << "" << "";
    QTest::newRow("no control's key") << int(Qt::Key_Q) << alt << "" << "";
    QTest::newRow("digit") << int(Qt::Key_7) << alt << "" << "";
    QTest::newRow("without Alt the letter is typed") << int(Qt::Key_A) << 0 << "" << "a";
}

// The access keys of a hidden page work its controls from the page in
// front; a control in view keeps its own; an Alt key never types.
void tst_controls::accessKeysOfAHiddenPage()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, clicked);
    QFETCH(QString, typed);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tab = new SSTab;
    layout->addWidget(tab);
    QStringList seen;
    // Names a button, places it on its page and notes its name in seen on each click. It returns
    // the button so that calls such as setEnabled can follow directly.
    const auto control = [&](QAbstractButton* button, const char* name, QWidget* page) {
        button->setObjectName(QString::fromLatin1(name));
        button->setParent(page);
        QObject::connect(button, &QAbstractButton::clicked, &window, [&seen, button] { seen << button->objectName(); });
        return button;
    };
    auto* list = new QWidget;
    auto* all = control(new QCheckBox(QStringLiteral("&Alle zeigen")), "chkAlle", list);
    // setChecked does not emit clicked, so seen is still empty when the key is pressed.
    all->setChecked(true);
    control(new QPushButton(QStringLiteral("&Exportieren")), "cmdExport", list);
    control(new QPushButton(QStringLiteral("&Drucken")), "cmdDrucken", list)->setEnabled(false);
    control(new QPushButton(QStringLiteral("&Kopie")), "cmdKopie", list);
    auto* fields = new QWidget;
    auto* field = new QLineEdit(fields);
    // Moved down so that it does not cover the text field at the top of the page.
    control(new QPushButton(QStringLiteral("&Kopieren")), "cmdKopieren", fields)->move(0, 40);
    tab->addTab(list, QStringLiteral("Übersicht"));
    tab->addTab(fields, QStringLiteral("Stammdaten"));
    tab->setTabVisible(0, false);
    // Page 0 is already hidden at this point; its access keys are to go on working.
    hiddenpagekeys::Keep(tab, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The key goes to the text field on the page in front, as it would while someone is typing
    // there.
    pressKey(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // A shown button's own access key clicks it a moment later, as a
    // click animates.
    QTest::qWait(250);
    QCOMPARE(seen.join(QLatin1Char(' ')), clicked);
    QCOMPARE(field->text(), typed);
    // The box starts ticked, so it must be off only in the row that clicks it.
    QCOMPARE(all->isChecked(), clicked != QLatin1String("chkAlle"));
    // Working a hidden control neither changes the page in front nor brings its own page back into
    // view.
    QCOMPARE(tab->Tab(), 1);
    QVERIFY(!tab->TabVisible(0));
}
