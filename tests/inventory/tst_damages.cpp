/*
 * Drives the damage claims on page 3 of the inventory form with clicks and keys, then compares the
 * widgets with what the claims table holds. Each test builds its own fixture, adds an item and
 * opens the form on that page. Answers to message boxes are queued before the click or key that
 * raises them, in the order the boxes appear. The texts and settings of those boxes are read back
 * from the same dialog recorder afterwards.
 */
#include "tst_inventory.h"

#include "InventoryFixture.h"

#include "services/kit/AmountBox.h"

#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StatusBar.h"
#include "platform/vb/Vb.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace {

// Compared character by character with the box shown, so the old spelling and the space before the
// question mark count.
const QString kQuestion = QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?");

// The titles in key order, joined by a bar, as in "Erster|Zweiter". The inner SELECT fixes the
// order before the titles are joined; an empty table gives NULL, which arrives as empty text.
QString damages(InventoryFixture& fx)
{
    return fx.value(QStringLiteral("SELECT group_concat(VersSchaden, '|') FROM (SELECT VersSchaden FROM "
                                   "tblHaushaltsSchaeden ORDER BY SchadenID)"))
        .toString();
}

// True only if the frames and the option button agree on the list. isVisible() also needs the form
// shown and the page in front, so this is false while another page is open.
bool showsList(QWidget& form)
{
    return Ctl<QGroupBox>(&form, "fraSchadenuebersicht")->isVisible()
           && !Ctl<QGroupBox>(&form, "fraSchadenDetails")->isVisible() && Ctl<QRadioButton>(&form, "optAlleSchaeden_0")->isChecked();
}

// Clicks the middle of the tab as a user would, instead of setting the page in code.
void showDamagePage(QWidget& form, int page)
{
    QTabBar* tabs = findControl<SSTab>(&form, QStringLiteral("SSTab1"))->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

} // namespace

// A new claim is stored at once with its title only; what is typed is saved
// by "Änderungen übernehmen"; "Diesen Löschen" deletes the current claim
// after its question, whatever item is shown.
void TestInventoryDamages::newSaveDelete()
{
    InventoryFixture fx;
    fx.addItem(QStringLiteral("Fernseher"), QStringLiteral("EKPreis"), QStringLiteral("900"));
    const qint64 insurer = fx.addLookup(QStringLiteral("tblVersichGesellschaft"), QStringLiteral("Gesellschaft"),
                                        QStringLiteral("Hausrat AG"));
    QWidget* form = fx.openForm(3);
    QVERIFY(showsList(*form));

    click(Ctl<QPushButton>(form, "cmdNeuerSchaden"));
    QVERIFY(Ctl<QGroupBox>(form, "fraSchadenDetails")->isVisible());
    QVERIFY(Ctl<QRadioButton>(form, "optAlleSchaeden_1")->isChecked());
    QCOMPARE(Ctl<QLineEdit>(form, "txtVersSchaden")->text(), QStringLiteral("Neuer Schaden"));
    // The whole title is selected, so the first key typed replaces it.
    QCOMPARE(Ctl<QLineEdit>(form, "txtVersSchaden")->selectedText(), QStringLiteral("Neuer Schaden"));
    // quote() turns NULL into the word NULL. Without it a single NULL would make the whole joined
    // text NULL and hide which column was empty.
    QCOMPARE(fx.value(QStringLiteral("SELECT quote(VersSchaden) || quote(Gegenstand) || quote(VersicherungsID) || "
                                     "quote(SchadensDatum) || printf('%.2f', ReparaturKosten + Einkaufspreis) "
                                     "FROM tblHaushaltsSchaeden")).toString(),
             QStringLiteral("'Neuer Schaden'NULLNULLNULL0.00"));

    typeInto(Ctl<QLineEdit>(form, "txtVersSchaden"), QStringLiteral("Sturmschaden"));
    typeInto(findControl<QLineEdit>(form, QStringLiteral("txtGegenstand")), QStringLiteral("Dachfenster"));
    typeInto(findControl<QLineEdit>(form, QStringLiteral("txtSchadensUhrzeit")), QStringLiteral("14:30"));
    // Chosen by its text but stored as its key, which is why the comparison below uses the id
    // returned by addLookup.
    chooseItem(findControl<DBCombo>(form, QStringLiteral("cboSchadensVersicherung")), QStringLiteral("Hausrat AG"));
    // Typed with a decimal comma; the column then holds the number 350.25.
    typeInto(findControl<QLineEdit>(form, QStringLiteral("txtReparaturKosten")), QStringLiteral("350,25"));
    click(Ctl<QPushButton>(form, "cmdSchadenUpdate"));
    // Joining with || gives NULL as soon as the title, object, time or insurer is NULL, so a field
    // that was not saved breaks the whole comparison.
    QCOMPARE(fx.value(QStringLiteral("SELECT VersSchaden || '/' || Gegenstand || '/' || SchadenUhrzeit || '/' || "
                                     "VersicherungsID || '/' || printf('%.2f', ReparaturKosten) FROM "
                                     "tblHaushaltsSchaeden")).toString(),
             QStringLiteral("Sturmschaden/Dachfenster/14:30/%1/350.25").arg(insurer));

    // Back to the list and on to a second claim, so that the deletion below has a neighbour to
    // spare.
    click(Ctl<QRadioButton>(form, "optAlleSchaeden_0"));
    click(Ctl<QPushButton>(form, "cmdNeuerSchaden"));
    typeInto(Ctl<QLineEdit>(form, "txtVersSchaden"), QStringLiteral("Glasbruch"));
    click(Ctl<QPushButton>(form, "cmdSchadenUpdate"));
    click(Ctl<QRadioButton>(form, "optAlleSchaeden_0"));
    QVERIFY(showsList(*form));
    QCOMPARE(Ctl<DBGrid>(form, "dbgrdDamages")->model()->rowCount(), 2);
    // Two answers for one click: refusing the question brings a second box that says nothing was
    // deleted.
    fx.dialogs().answerMsgBox(Msg::No).answerMsgBox(Msg::OK);
    click(Ctl<QPushButton>(form, "cmdSchadenLoeschen"));
    QCOMPARE(damages(fx), QStringLiteral("Sturmschaden|Glasbruch"));
    fx.dialogs().answerMsgBox(Msg::Yes);
    click(Ctl<QPushButton>(form, "cmdSchadenLoeschen"));
    // The claim added last was still the current one, so Glasbruch goes and the form moves to the
    // claim that is left.
    QCOMPARE(damages(fx), QStringLiteral("Sturmschaden"));
    QCOMPARE(Ctl<QLineEdit>(form, "txtVersSchaden")->text(), QStringLiteral("Sturmschaden"));
    // The item was never touched by the claims.
    QCOMPARE(fx.value(QStringLiteral("SELECT Bezeichnung || printf('%.2f', EKPreis) FROM tblHaushalt")).toString(),
             QStringLiteral("Fernseher900.00"));
    Module(form).form().Unload();
    fx.dialogs().verifyDone();
}

// One row per answer, with the titles left in the table and the texts of the boxes in the order
// shown. Yes deletes without a further box; No is followed by a notice.
void TestInventoryDamages::deleteQuestionAsAsked_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("yes") << int(Msg::Yes) << "Zweiter" << QStringList{kQuestion};
    QTest::newRow("no") << int(Msg::No) << "Erster|Zweiter"
                        << QStringList{kQuestion, QStringLiteral("Dieser Satz wird nicht gelöscht")};
}

// Deleting one claim asks the form's own question, with Yes as its default
// button and the main window's caption; No keeps the claim and says so.
void TestInventoryDamages::deleteQuestionAsAsked()
{
    QFETCH(int, answer);
    QFETCH(QString, left);
    QFETCH(QStringList, shown);
    InventoryFixture fx;
    fx.addItem(QStringLiteral("Fernseher"));
    fx.addDamage(QStringLiteral("Erster"));
    fx.addDamage(QStringLiteral("Zweiter"));
    QWidget* form = fx.openForm(3);
    // The form opens on the first claim, so it is "Erster" that Yes removes, leaving "Zweiter".
    QCOMPARE(Ctl<QLineEdit>(form, "txtVersSchaden")->text(), QStringLiteral("Erster"));
    fx.dialogs().answerMsgBox(answer);
    // Only No raises the second box, so only then is a second answer queued.
    if (answer == Msg::No)
        fx.dialogs().answerMsgBox(Msg::OK);
    click(Ctl<QPushButton>(form, "cmdSchadenLoeschen"));
    fx.dialogs().verifyDone();
    QCOMPARE(damages(fx), left);
    QCOMPARE(fx.dialogs().texts(), shown);
    const ShownDialog& question = fx.dialogs().shown().first();
    QCOMPARE(question.icon, int(Msg::Question));
    QCOMPARE(question.buttons, int(Msg::YesNo));
    // Buttons are counted from 1: here 1 is Yes, while deleteAll expects 2 for No.
    QCOMPARE(question.defaultButton, 1);
    QCOMPARE(question.title, QStringLiteral("VELUNDA - Inventar"));
    // Skips the question itself. For Yes nothing remains to check, for No the one notice.
    for (const ShownDialog& d : fx.dialogs().shown().mid(1))
        QCOMPARE(d.icon, int(Msg::Information));
    Module(form).form().Unload();
}

// "Alle Löschen" asks with No as its default and, confirmed, empties the
// claims whichever item is shown; refused, it keeps them all.
void TestInventoryDamages::deleteAll()
{
    InventoryFixture fx;
    fx.addItem(QStringLiteral("Fernseher"));
    fx.addDamage(QStringLiteral("Erster"));
    fx.addDamage(QStringLiteral("Zweiter"));
    QWidget* form = fx.openForm(3);
    // First round: refused, with a notice to answer after the question.
    fx.dialogs().answerMsgBox(Msg::No).answerMsgBox(Msg::OK);
    click(Ctl<QPushButton>(form, "cmdKillSchadenRecordset"));
    QCOMPARE(damages(fx), QStringLiteral("Erster|Zweiter"));
    QCOMPARE(fx.dialogs().shown().first().defaultButton, 2);
    // Second round: confirmed, followed by a box that reports how many claims went.
    fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
    click(Ctl<QPushButton>(form, "cmdKillSchadenRecordset"));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.count(QStringLiteral("tblHaushaltsSchaeden")), qint64(0));
    QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Es wurden 2 Einträge gelöscht."));
    QCOMPARE(Ctl<DBGrid>(form, "dbgrdDamages")->model()->rowCount(), 0);
    // The item's own table must not shrink with the claims.
    QCOMPARE(fx.count(QStringLiteral("tblHaushalt")), qint64(1));
    Module(form).form().Unload();
}

// Without claims "Diesen Löschen" and "Änderungen übernehmen" answer
// "Keinen Eintrag gefunden."; "Neuer Schaden" still works.
void TestInventoryDamages::emptyListAnswers()
{
    InventoryFixture fx;
    fx.addItem(QStringLiteral("Fernseher"));
    QWidget* form = fx.openForm(3);
    // One answer for each of the two clicks, since both buttons reply with a box.
    fx.dialogs().answerMsgBox(Msg::OK).answerMsgBox(Msg::OK);
    click(Ctl<QPushButton>(form, "cmdSchadenLoeschen"));
    click(Ctl<QPushButton>(form, "cmdSchadenUpdate"));
    QCOMPARE(fx.dialogs().texts(),
             (QStringList{QStringLiteral("Keinen Eintrag gefunden."), QStringLiteral("Keinen Eintrag gefunden.")}));
    QCOMPARE(fx.dialogs().shown().first().title, QStringLiteral("VELUNDA - Inventar"));
    click(Ctl<QPushButton>(form, "cmdNeuerSchaden"));
    QCOMPARE(damages(fx), QStringLiteral("Neuer Schaden"));
    Module(form).form().Unload();
    fx.dialogs().verifyDone();
}

// The time takes digits, ".", "/" and ":"; a title stops at 50 characters
// but takes Backspace; an amount that is no number gets its text back.
void TestInventoryDamages::inputRules()
{
    InventoryFixture fx;
    fx.addItem(QStringLiteral("Fernseher"));
    // The stored 12 is the amount the box has to return to after the bad input further down.
    fx.addDamage(QStringLiteral("Erster"), QStringLiteral("Zeitwert"), QStringLiteral("12"));
    QWidget* form = fx.openForm(3);
    // The details have to be in front before their boxes can be typed into.
    click(Ctl<QRadioButton>(form, "optAlleSchaeden_1"));
    auto* time = findControl<QLineEdit>(form, QStringLiteral("txtSchadensUhrzeit"));
    // The two letters are dropped key by key and the rest is kept, so "14a.3b0" becomes "14.30".
    typeInto(time, QStringLiteral("14a.3b0"));
    QCOMPARE(time->text(), QStringLiteral("14.30"));
    // Of 55 characters the first 50 are taken. The full field still has to accept Backspace, which
    // leaves 49.
    typeInto(Ctl<QLineEdit>(form, "txtVersSchaden"), QString(55, QLatin1Char('x')));
    QCOMPARE(Ctl<QLineEdit>(form, "txtVersSchaden")->text().size(), 50);
    QTest::keyClick(Ctl<QLineEdit>(form, "txtVersSchaden"), Qt::Key_Backspace);
    QCOMPARE(Ctl<QLineEdit>(form, "txtVersSchaden")->text().size(), 49);

    auto* value = findControl<QLineEdit>(form, QStringLiteral("txtSchadensZeitwert"));
    typeInto(value, QStringLiteral("a7"));
    QCOMPARE(value->text(), QStringLiteral("7"));
    // setText goes past the key filter, so the bad text is met only when the box is left with Tab.
    value->setText(QStringLiteral("abc"));   // pasted
    fx.dialogs().answerMsgBox(Msg::OK);
    QTest::keyClick(value, Qt::Key_Tab);
    QCOMPARE(fx.dialogs().texts(), QStringList{QStringLiteral("Ungültigen Währungswert eingegeben: abc\rGeben Sie im "
                                                              "Feld „Zeitwert“ einen Betrag ein, z.B. 12,50.")});
    // The text that returns is the stored 12 formatted as currency, not the "7" typed in between.
    QCOMPARE(value->text(), vb::Format(12.0, QStringLiteral("Currency")));
    value->setFocus();
    value->clear();
    QTest::keyClick(value, Qt::Key_Tab);
    // An emptied box turns into "0" without a message; the only answer queued was used up by
    // "abc".
    QCOMPARE(value->text(), QStringLiteral("0"));
    Module(form).form().Unload();
    fx.dialogs().verifyDone();
}

// Page 3 always opens on the list; the two options switch the frames and
// never the claim shown; "&Schadensübersicht ..." leads there from page 0.
void TestInventoryDamages::pageOpensOnTheList()
{
    InventoryFixture fx;
    fx.addItem(QStringLiteral("Fernseher"));
    fx.addDamage(QStringLiteral("Erster"));
    fx.addDamage(QStringLiteral("Zweiter"));
    QWidget* form = fx.openForm(3);
    QVERIFY(showsList(*form));
    // Rows count from 0, so this is the second claim. The details field follows the selection
    // although the list is still in front.
    clickCell(Ctl<DBGrid>(form, "dbgrdDamages"), 1);
    QCOMPARE(Ctl<QLineEdit>(form, "txtVersSchaden")->text(), QStringLiteral("Zweiter"));
    doubleClickCell(Ctl<DBGrid>(form, "dbgrdDamages"), 1);
    QVERIFY(Ctl<QGroupBox>(form, "fraSchadenDetails")->isVisible());
    QCOMPARE(Ctl<QLineEdit>(form, "txtVersSchaden")->text(), QStringLiteral("Zweiter"));
    click(Ctl<QRadioButton>(form, "optAlleSchaeden_0"));
    // Leaves the details chosen, so the list found after the page change below can only come from
    // entering the page again.
    click(Ctl<QRadioButton>(form, "optAlleSchaeden_1"));
    QCOMPARE(Ctl<QLineEdit>(form, "txtVersSchaden")->text(), QStringLiteral("Zweiter"));
    showDamagePage(*form, 1);
    showDamagePage(*form, 3);
    QVERIFY(showsList(*form));
    // Details once more, so that the button on page 0 has something to switch back.
    click(Ctl<QRadioButton>(form, "optAlleSchaeden_1"));
    // Page 0 is made visible first, as its button could not be clicked on a hidden page.
    Module(form).SSTab1()->setTabVisible(0, true);
    Module(form).SSTab1()->setTab(0);
    click(Ctl<QPushButton>(form, "cmdSchadensuebersicht"));
    QCOMPARE(Module(form).SSTab1()->Tab(), 3);
    QVERIFY(showsList(*form));
    QCOMPARE(Ctl<DBGrid>(form, "dbgrdDamages")->model()->rowCount(), 2);
    Module(form).form().Unload();
}

// A claim typed into and then left by closing the form keeps what was typed.
void TestInventoryDamages::typedClaimStoredOnClosing()
{
    InventoryFixture fx;
    fx.addItem(QStringLiteral("Fernseher"));
    fx.addDamage(QStringLiteral("Erster"));
    QWidget* form = fx.openForm(3);
    click(Ctl<QRadioButton>(form, "optAlleSchaeden_1"));
    typeInto(findControl<QLineEdit>(form, QStringLiteral("txtGegenstand")), QStringLiteral("Vase"));
    // Closed without "Änderungen übernehmen", so the unload itself has to store the text.
    Module(form).form().Unload();
    QCOMPARE(fx.value(QStringLiteral("SELECT Gegenstand FROM tblHaushaltsSchaeden")).toString(), QStringLiteral("Vase"));
}

// "Neuer Schaden" lets the window's events run between its steps: the
// window closed (close box or Alt+F4) meanwhile stays until the new claim is
// shown, the main window's status bar saying why until then, and closes
// normally afterwards.
void TestInventoryDamages::closedWhileAddingStays()
{
    InventoryFixture fx;
    fx.addItem(QStringLiteral("Fernseher"), QStringLiteral("EKPreis"), QStringLiteral("900"));
    // A QPointer, because closing may delete the form; it then reads as null instead of dangling.
    QPointer<QWidget> form = fx.openForm(3);
    bool closedMeanwhile = false;
    bool stayed = false;
    QString said;
    QTimer meanwhile;
    meanwhile.setSingleShot(true);
    // An interval of 0 makes the timer due as soon as events are processed, which happens inside
    // the click's handler.
    meanwhile.setInterval(0);
    // The findings go into locals and are checked after the click. A QVERIFY in here would return
    // from the lambda only and let the test run on.
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        closedMeanwhile = true;
        closeWindow(form);
        stayed = form && form->isVisible();
        said = fx.main().statusBar->currentMessage();
    });
    // Due from the press on: it comes with the first events the click's handler runs.
    QObject::connect(Ctl<QPushButton>(form, "cmdNeuerSchaden"), &QPushButton::pressed, &meanwhile,
                     [&] { meanwhile.start(); });
    click(Ctl<QPushButton>(form, "cmdNeuerSchaden"));
    // Checked first: had the timer not fired in time, the values below would tell nothing about
    // closing.
    QVERIFY(closedMeanwhile);
    QVERIFY(stayed);
    QCOMPARE(said, QStringLiteral("Die Arbeit läuft noch; das Fenster kann geschlossen werden, wenn sie beendet ist."));
    // By the time the click returns, the message has been taken away again.
    QCOMPARE(fx.main().statusBar->currentMessage(), QString());
    QVERIFY(form && form->isVisible());
    QCOMPARE(Ctl<QLineEdit>(form, "txtVersSchaden")->text(), QStringLiteral("Neuer Schaden"));
    QCOMPARE(damages(fx), QStringLiteral("Neuer Schaden"));
    closeWindow(form);
    // Either outcome of a normal close will do, deleted or just hidden.
    QVERIFY(!form || !form->isVisible());
    fx.dialogs().verifyDone();
}
