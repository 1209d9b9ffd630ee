/*
 * Drives the euro converter window and the price conversion dialog as a user does and checks what
 * reaches the database. Each test builds its own DepotFixture, queues a handler for the window and
 * the answers to its message boxes, and only then opens the window. The handler works on the
 * controls while the window is open; afterwards the test reads the recorded dialogs and the stored
 * rows. Where nothing may be written, a snapshot of all tables or a trigger that counts updates is
 * set up beforehand.
 */
#include "tst_depot.h"

#include "DepotFixture.h"

#include "modules/depot/basCurrencyConverter.h"
#include "modules/depot/frmCurrencyConverter.h"
#include "modules/depot/frmDepotCurrency.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

QString text(QWidget& form, const char* name)
{
    return findControl<QLineEdit>(&form, QLatin1String(name))->text();
}

// Counts the writes to the securities, to tell "wrote the same values" from
// "wrote nothing".
void countWrites(DepotFixture& fx)
{
    fx.exec(QStringLiteral("CREATE TABLE tblZaehler (Anzahl INTEGER)"));
    fx.exec(QStringLiteral("INSERT INTO tblZaehler VALUES (0)"));
    // SQLite fires this trigger once for each updated row, also when the new value equals the old
    // one, which a comparison of snapshots would miss. Inserts and deletes are not counted, so
    // securities may still be added.
    fx.exec(QStringLiteral("CREATE TRIGGER trgZaehler AFTER UPDATE ON tblDepot "
                           "BEGIN UPDATE tblZaehler SET Anzahl = Anzahl + 1; END"));
}

int writes(DepotFixture& fx)
{
    return fx.value(QStringLiteral("SELECT Anzahl FROM tblZaehler")).toInt();
}

} // namespace

// Three clicks on cmdFill in one window cover the whole course: answered No, answered Yes, and
// refused because the database is already converted. The prices are chosen for whole results at
// the factor 1,95583: 195,583 becomes 100 and 19,5583 becomes 10.
void TestDepotDialogs::converterWindowRunsOnceAndRefusesTheSecondRun()
{
    DepotFixture fx;
    const qint64 id = fx.addSecurity(QStringLiteral("Rheintal-Energie AG"), QStringLiteral("195.583"),
                                     QStringLiteral("19.5583"));
    const QString question = QStringLiteral("Die Konvertierung kann nicht mehr rückgängig gemacht werden. \r"
                                            "Sie sollten ggf. Sicherheitskopie Ihrer Datenbankdatei erstellen.\r\r"
                                            "Möchten Sie die Konvertierung mit dem gewählten Faktor durchführen "
                                            "(1,95583) ?");
    // The handler has to be queued before ShowModal, which returns only after the window has
    // closed. A failing QCOMPARE in here leaves just the handler, and the test function goes on
    // behind ShowModal.
    fx.dialogs().handleForm(QStringLiteral("frmCurrencyConverter"), [&](QWidget& form) {
        auto* cboEuro = findControl<QComboBox>(&form, QStringLiteral("cboEuro"));
        QCOMPARE(cboEuro->count(), 11);
        QCOMPARE(cboEuro->currentText(), QStringLiteral("Deutsche Mark - 1,95583"));
        QCOMPARE(text(form, "txtConvert"), QStringLiteral("1,95583"));
        // The samples are quotients rounded to four decimals: 100 / 1,95583 gives 51,1292, and
        // 1000 / 1936,27 gives the 0,5165 expected below.
        QCOMPARE(text(form, "txt1b"), QStringLiteral("51,1292"));

        chooseItem(cboEuro, QStringLiteral("Italienische Lire - 1936,27"));
        QCOMPARE(text(form, "txtConvert"), QStringLiteral("1936,27"));
        QCOMPARE(text(form, "txt4b"), QStringLiteral("0,5165"));
        // Letters do not pass the factor box; an unreadable factor keeps the samples.
        auto* txtConvert = findControl<QLineEdit>(&form, QStringLiteral("txtConvert"));
        // With the cursor at the end, an x that got through would turn the text into "1936,27x"
        // and fail the comparison.
        txtConvert->setCursorPosition(txtConvert->text().size());
        QTest::keyClicks(txtConvert, QStringLiteral("x"));
        QCOMPARE(txtConvert->text(), QStringLiteral("1936,27"));
        // The Mark has to be chosen again before the clicks, since the expected question names
        // 1,95583 and the expected prices are divided by it.
        chooseItem(cboEuro, QStringLiteral("Deutsche Mark - 1,95583"));

        // No leaves everything as it was.
        click(findControl<QPushButton>(&form, QStringLiteral("cmdFill")));
        QCOMPARE(fx.value(QStringLiteral("SELECT KaufPreis FROM tblDepot WHERE DepotID = %1").arg(id)).toDouble(),
                 195.583);
        // Yes converts.
        click(findControl<QPushButton>(&form, QStringLiteral("cmdFill")));
        QCOMPARE(fx.value(QStringLiteral("SELECT KaufPreis FROM tblDepot WHERE DepotID = %1").arg(id)).toDouble(),
                 100.0);
        QCOMPARE(fx.value(QStringLiteral("SELECT AktuellerKurs FROM tblDepot WHERE DepotID = %1").arg(id)).toDouble(),
                 10.0);
        auto* list = findControl<QListWidget>(&form, QStringLiteral("lstTableList"));
        QVERIFY(!list->findItems(QStringLiteral("tblDepot"), Qt::MatchExactly).isEmpty());
        QCOMPARE(list->currentRow(), 0);
        const QString protocol = findControl<QPlainTextEdit>(&form, QStringLiteral("txtOutput"))->toPlainText();
        // ConvertDatabase hands out its lines with \r\n, but toPlainText returns every line break
        // as a single \n, so the expected text has to use \n.
        QVERIFY(protocol.contains(QStringLiteral("\n-------------> Waehrungsfeld: KaufPreis\n")));
        QVERIFY(protocol.contains(QStringLiteral("Währungsfelder konvertiert.")));

        // A second run is refused and changes nothing.
        click(findControl<QPushButton>(&form, QStringLiteral("cmdFill")));
        QCOMPARE(fx.value(QStringLiteral("SELECT KaufPreis FROM tblDepot WHERE DepotID = %1").arg(id)).toDouble(),
                 100.0);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCancel")));
    });
    // Five answers serve three clicks, in this order: No ends the first click, Yes and OK go with
    // the conversion, and Yes and OK go with the refused run, which asks the same question first.
    fx.dialogs().answerMsgBox(Msg::No);
    fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
    fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
    Dialogs::ShowModal(new frmCurrencyConverter());

    const QList<ShownDialog>& shown = fx.dialogs().shown();
    // The six are the window itself at index 0, then question, question, result, question and
    // refusal.
    QCOMPARE(shown.size(), 6);
    QCOMPARE(shown.at(1).text, question);
    QCOMPARE(shown.at(1).defaultButton, 2);
    QCOMPARE(shown.at(2).text, question);
    QCOMPARE(shown.at(3).text, QStringLiteral(" Währungsfelder wurden konvertiert."));
    QCOMPARE(shown.at(3).icon, 0);
    QCOMPARE(shown.at(4).text, question);
    // Only the start is compared, because the text goes on with the day of the first run.
    QVERIFY2(shown.at(5).text.startsWith(QStringLiteral("Diese Datenbank wurde bereits am ")),
             qPrintable(shown.at(5).text));
    QCOMPARE(shown.at(5).icon, Msg::Exclamation);
}

// The factor is checked only after the question has been answered. Zero then gets a refusal
// message, while "1/2", which the box lets through although it is no number, ends without any
// further message.
void TestDepotDialogs::converterWindowRefusesFactorZero()
{
    DepotFixture fx;
    const qint64 id = fx.addSecurity(QStringLiteral("Elbe-Stahl AG"), QStringLiteral("10"), QStringLiteral("20"));
    // Taken before the window opens and compared at the end, so that a changed amount or a
    // left-over conversion record in any table would show.
    const DepotFixture::Snapshot before = fx.snapshot();
    fx.dialogs().handleForm(QStringLiteral("frmCurrencyConverter"), [&](QWidget& form) {
        // Each sample fails on its own and keeps its text.
        fx.allowSkippedError(6, QStringLiteral("frmCurrencyConverter::txtConvert_Change"));
        fx.allowSkippedError(13, QStringLiteral("frmCurrencyConverter::txtConvert_Change"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtConvert")), QStringLiteral("0"));
        // The sample still holds the quotient for the factor the window opened with, since
        // dividing by the typed 0 gave no new text.
        QCOMPARE(text(form, "txt1b"), QStringLiteral("51,1292"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdFill")));
        // An unreadable factor: asked, then nothing at all.
        fx.expectSkippedError(13, QStringLiteral("frmCurrencyConverter::cmdFill_Click"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtConvert")), QStringLiteral("1/2"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdFill")));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCancel")));
    });
    fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
    fx.dialogs().answerMsgBox(Msg::Yes);
    Dialogs::ShowModal(new frmCurrencyConverter());
    QCOMPARE(fx.dialogs().shown().at(2).text, basCurrencyConverter::RefusedFactorText());
    // Window, question, refusal and second question make four; a fifth entry would mean that the
    // unreadable factor brought up a message.
    QCOMPARE(fx.dialogs().shown().size(), 4);
    QCOMPARE(fx.snapshot(), before);
    QCOMPARE(fx.value(QStringLiteral("SELECT KaufPreis FROM tblDepot WHERE DepotID = %1").arg(id)).toDouble(), 10.0);
}

// Sized by the user as small as the window manager lets it (no smaller
// than the window says it may be), the converter still shows its choice,
// its example and its buttons whole.
void TestDepotDialogs::converterWindowKeepsItsUpperPartWhole()
{
    DepotFixture fx;
    fx.dialogs().handleForm(QStringLiteral("frmCurrencyConverter"), [&](QWidget& form) {
        // A rectangle of the smallest allowed size at the window's origin. Each control's position
        // is translated by mapTo into window coordinates, because a control inside a frame reports
        // its position relative to that frame.
        const QRect least(QPoint(), form.minimumSize());
        for (const char* name : {"cboEuro", "txtConvert", "fraBeispiel", "txt4b", "chkProtokoll", "imgLOGO", "cmdFill",
                                 "cmdCancel"}) {
            const QWidget* control = findControl<QWidget>(&form, QLatin1String(name));
            QVERIFY2(least.contains(QRect(control->mapTo(&form, QPoint()), control->size())), name);
        }
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCancel")));
    });
    Dialogs::ShowModal(new frmCurrencyConverter());
}

// A result is the typed price times the factor, and a box left empty keeps the stored price. The
// first security is there only to show that the conversion writes to the row of the given key
// alone.
void TestDepotDialogs::priceConversionStoresProducts()
{
    DepotFixture fx;
    const qint64 other = fx.addSecurity(QStringLiteral("Nordsee-Chemie AG"), QStringLiteral("7"), QStringLiteral("8"));
    const qint64 id = fx.addSecurity(QStringLiteral("O'Neil Holding AG"), QStringLiteral("10"), QStringLiteral("20"),
                                     QStringLiteral("30"));
    fx.dialogs().handleForm(QStringLiteral("frmDepotCurrency"), [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Depotverwaltung - Währungsberechnung"));
        QCOMPARE(text(form, "txtDefaultFeld"), QStringLiteral("O'Neil Holding AG"));
        QCOMPARE(text(form, "txtConvert"), QStringLiteral("1"));
        QCOMPARE(text(form, "txtExample"), QStringLiteral("1500"));
        QCOMPARE(text(form, "txtExample1"), QString());
        // Before anything is typed, the result box shows the stored price of 10, not a product.
        QCOMPARE(text(form, "txtKaufpreis1"), QStringLiteral("10"));
        QCOMPARE(form.focusWidget(), findControl<QLineEdit>(&form, QStringLiteral("txtConvert")));

        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtConvert")), QStringLiteral("2"));
        // The example is 1500 times the factor: 3000 at 2, and 750 at 0,5 further down.
        QCOMPARE(text(form, "txtExample1"), QStringLiteral("3000"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtKaufpreis")), QStringLiteral("12,5"));
        QCOMPARE(text(form, "txtKaufpreis1"), QStringLiteral("25"));
        // Typed and deleted again: the last result stays.
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtJahrestief")), QStringLiteral("3"));
        pressKey(findControl<QLineEdit>(&form, QStringLiteral("txtJahrestief")), Qt::Key_Backspace);
        QCOMPARE(text(form, "txtJahrestief1"), QStringLiteral("6"));
        // Letters are dropped.
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtAktuellerKurs")), QStringLiteral("a"));
        QCOMPARE(text(form, "txtAktuellerKurs"), QString());
        // The factor 0,5 halves the example.
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtConvert")), QStringLiteral("0,5"));
        QCOMPARE(text(form, "txtExample1"), QStringLiteral("750"));
        // A new factor recomputes the prices still typed, 12,5 times 0,5 being 6,25. Jahrestief,
        // whose box is empty again, keeps the 6 computed with the old factor, and that 6 is what
        // gets stored.
        QCOMPARE(text(form, "txtKaufpreis1"), QStringLiteral("6,25"));
        // Enter presses "Zurück".
        pressKey(findControl<QLineEdit>(&form, QStringLiteral("txtConvert")), Qt::Key_Return);
    });
    // ShowFor returns true here because prices were stored; the tests below get false when nothing
    // was written.
    QVERIFY(frmDepotCurrency::ShowFor(id));
    const QString row = QStringLiteral("SELECT %1 FROM tblDepot WHERE DepotID = %2");
    QCOMPARE(fx.value(row.arg("KaufPreis").arg(id)).toDouble(), 6.25);
    QCOMPARE(fx.value(row.arg("Jahrestief").arg(id)).toDouble(), 6.0);
    // No price was ever accepted in this box, as the typed letter was dropped, so the stored 20
    // stays. The sale price of 30 was not touched at all.
    QCOMPARE(fx.value(row.arg("AktuellerKurs").arg(id)).toDouble(), 20.0);
    QCOMPARE(fx.value(row.arg("Verkaufspreis").arg(id)).toDouble(), 30.0);
    QCOMPARE(fx.value(row.arg("Titel").arg(id)).toString(), QStringLiteral("O'Neil Holding AG"));
    QCOMPARE(fx.value(row.arg("KaufPreis").arg(other)).toDouble(), 7.0);
}

void TestDepotDialogs::priceConversionWithUnknownKeyWritesNothing()
{
    DepotFixture fx;
    fx.addSecurity(QStringLiteral("Nordsee-Chemie AG"), QStringLiteral("7"), QStringLiteral("8"));
    // Has to come before the snapshot, since it creates a table that would otherwise appear only
    // in the later one.
    countWrites(fx);
    const DepotFixture::Snapshot before = fx.snapshot();
    // The text key would match every row if it were pasted into the statement, and 0.6 would
    // become 1 if it were rounded to a whole number. Neither may find a security, just like an
    // unknown number or a missing key.
    for (const QVariant& key : {QVariant(999999), QVariant(), QVariant(QStringLiteral("1 OR 1=1")), QVariant(0.6)}) {
        fx.dialogs().handleForm(QStringLiteral("frmDepotCurrency"), [](QWidget&) {});
        fx.dialogs().answerMsgBox(Msg::OK);
        QVERIFY(!frmDepotCurrency::ShowFor(key));
        QCOMPARE(fx.dialogs().shown().last().text, frmDepotCurrency::NotFoundText());
    }
    QCOMPARE(writes(fx), 0);
    QCOMPARE(fx.snapshot(), before);
}

void TestDepotDialogs::priceConversionClosedUnchangedWritesNothing()
{
    DepotFixture fx;
    // The four decimals would show a price that was written back from a shorter, rounded display
    // text.
    const qint64 id = fx.addSecurity(QStringLiteral("Alpen-Pharma AG"), QStringLiteral("12.3456"), QStringLiteral("NULL"));
    countWrites(fx);
    // Closed by its close box right after opening.
    fx.dialogs().handleForm(QStringLiteral("frmDepotCurrency"), [](QWidget& form) { form.close(); });
    QVERIFY(!frmDepotCurrency::ShowFor(id));
    // A factor typed with no price: only the example changes.
    fx.dialogs().handleForm(QStringLiteral("frmDepotCurrency"), [](QWidget& form) {
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtConvert")), QStringLiteral("3"));
        // 1500 times 3. The example alone is no reason to store anything, so even the accept
        // button makes ShowFor return false.
        QCOMPARE(text(form, "txtExample1"), QStringLiteral("4500"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdAccept")));
    });
    QVERIFY(!frmDepotCurrency::ShowFor(id));
    QCOMPARE(writes(fx), 0);
    QCOMPARE(fx.value(QStringLiteral("SELECT KaufPreis FROM tblDepot WHERE DepotID = %1").arg(id)).toDouble(), 12.3456);
    // An invalid QVariant stands for Null: the missing price has not turned into 0.
    QVERIFY(!fx.value(QStringLiteral("SELECT AktuellerKurs FROM tblDepot WHERE DepotID = %1").arg(id)).isValid());
}
