/*
 * Drives the receipt dialog of the drive book as a user would and checks what reaches the receipt
 * table. A test first stores a fuel receipt in Swiss francs through fuelInBasel(), then queues a
 * handler that works on the dialog, and only then calls ShowFor(), which runs that handler.
 * Answers to message boxes are queued in the same way before the call. verifyDone() afterwards
 * checks the queue, and the stored row is read back by SQL, past the dialog.
 */
#include "tst_drivebook.h"

#include "DriveFixture.h"

#include "modules/drivebook/basDriveBook.h"
#include "modules/drivebook/frmDriveBookCosts.h"
#include "travel/basTravelCost.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"
#include "platform/vb/Vb.h"
#include "services/records/AmountInput.h"
#include "services/settings/basConstants.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

QLineEdit* box(QWidget& form, const char* name)
{
    return findControl<QLineEdit>(&form, QLatin1String(name));
}

QString label(QWidget& form, const char* name)
{
    // The label is read at once, so the name must exist on the form.
    return findControl<QLabel>(&form, QLatin1String(name))->text();
}

QPushButton* button(QWidget& form, const char* name)
{
    return findControl<QPushButton>(&form, QLatin1String(name));
}

// The receipt dialog on one receipt of a drive, with a home factor and currency.
frmDriveBookCosts::Context receiptContext(DriveFixture& fx, qint64 drive, qint64 receipt, double homeFactor = 1,
                                          const QString& homeCurrency = QStringLiteral("Euro"))
{
    // The defaults stand for a home currency with factor 1. A test of another home currency passes
    // its factor, and factor 0 with an empty name stands for settings that have no home currency.
    frmDriveBookCosts::Context c;
    c.parentId = drive;
    c.kostenId = receipt;
    c.homeFactor = homeFactor;
    c.homeCurrency = homeCurrency;
    const qint32 germany = qint32(fx.country(QStringLiteral("Deutschland")));
    // Called by the dialog when the user asks for a further receipt. It keeps a reference to the
    // fixture, so the context must not outlive it; the drive and the country are copied.
    c.newReceipt = [&fx, drive, germany] { return basDriveBook::DriveBookNewCost(fx.db, drive, germany); };
    return c;
}

// The tests unpack this by position into swiss, drive and receipt. All three are qint64, so a
// changed order of the fields would still compile and mix up the keys.
struct FuelReceipt {
    qint64 country;
    qint64 drive;
    qint64 receipt;
};

// A drive to Basel with a fuel receipt of 12.50 at home, paid in Swiss
// francs at the given factor.
FuelReceipt fuelInBasel(DriveFixture& fx, double factor)
{
    const qint64 swiss = fx.country(QStringLiteral("Schweiz"));
    // The factor is set in this test's own copy of the database. arg() writes a double with a
    // decimal point whatever the locale, as SQL needs it.
    fx.exec(QStringLiteral("UPDATE tblLaender SET Faktor = %1 WHERE LandID = %2").arg(factor).arg(swiss));
    const qint64 drive = fx.addDrive(QStringLiteral("Basel"), QStringLiteral("2024-05-03"));
    return {swiss, drive, fx.addReceipt(drive, QStringLiteral("12.5"), true, QStringLiteral("Tankstelle"), swiss)};
}

double storedAmount(DriveFixture& fx, qint64 receipt)
{
    return fx.value(QStringLiteral("SELECT Betrag FROM tblDriveBookKosten WHERE KostenID = %1").arg(receipt)).toDouble();
}

} // namespace

// The amount paid is worked out from the home amount: 12.50 stored at factor 2 shows as 25,00. The
// amount is the one input left alone here, so the row must still hold 12.5 after the other fields
// were edited and the dialog closed.
void TestDriveDialogs::receiptShowsAndStoresEveryField()
{
    DriveFixture fx;
    const auto [swiss, drive, receipt] = fuelInBasel(fx, 2);
    fx.dialogs().handleForm(QStringLiteral("frmDriveBookCosts"), [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Fahrtenbuch  -  Kosten erfassen / anzeigen"));
        QCOMPARE(box(form, "txtCostsBetrag")->text(), QStringLiteral("25,00"));
        // The amount of an existing receipt opens without a selection; a new receipt selects it,
        // as receiptNewKeepsTheFirstAndCloseBoxStores checks.
        QCOMPARE(box(form, "txtCostsBetrag")->selectedText(), QString());
        QCOMPARE(label(form, "lblDMBetrag"), QStringLiteral("12,50"));
        QCOMPARE(label(form, "lblHWaehrung"), QStringLiteral("Euro"));
        QCOMPARE(box(form, "txtDatum")->text(), QStringLiteral("03.05.2024"));
        QCOMPARE(box(form, "txtEmpfaenger")->text(), QStringLiteral("Tankstelle"));
        QVERIFY(findControl<QRadioButton>(&form, QStringLiteral("optCostsAbsetzbar_1"))->isChecked());
        QVERIFY(findControl<QCheckBox>(&form, QStringLiteral("chkKfzAusgabe"))->isChecked());

        typeInto(box(form, "txtDatum"), QStringLiteral("04.05.2024"));
        click(findControl<QRadioButton>(&form, QStringLiteral("optCostsAbsetzbar_0")));
        typeInto(box(form, "Text1"), QStringLiteral("40 l"));
        typeInto(box(form, "Text2"), QStringLiteral("1 l"));
        click(findControl<QCheckBox>(&form, QStringLiteral("chkKfzAusgabe")));
        typeInto(box(form, "txtEmpfaenger"), QStringLiteral("Tankstelle Nord"));
        typeInto(findControl<QPlainTextEdit>(&form, QStringLiteral("txtNotiz")), QStringLiteral("Autobahn"));
        click(button(form, "cmdCostsZurueck"));
    });
    frmDriveBookCosts::ShowFor(receiptContext(fx, drive, receipt));
    fx.dialogs().verifyDone();
    // All columns are joined into one text, so a single comparison covers the row. A column left
    // NULL would make the whole result NULL and fail the test.
    QCOMPARE(fx.value(QStringLiteral("SELECT date(Datum) || '|' || Betrag || '|' || Absetzbar || '|' || Kraftstoffmenge "
                                     "|| '|' || Oelmenge || '|' || KfzAusgabe || '|' || Empfaenger || '|' || Notizen "
                                     "FROM tblDriveBookKosten WHERE KostenID = %1").arg(receipt))
                 .toString(),
             QStringLiteral("2024-05-04|12.5|0|40 l|1 l|0|Tankstelle Nord|Autobahn"));
}

// Texts another program wrote beyond their fields are shown whole and
// stored again as they were when another field is edited; a text pasted
// into a box stops at its field.
void TestDriveDialogs::receiptKeepsLongerTextsWrittenElsewhere()
{
    DriveFixture fx;
    const auto [swiss, drive, receipt] = fuelInBasel(fx, 2);
    const QString recipient = QStringLiteral("Tankstelle ") + QString(49, QLatin1Char('N'));   // 60
    const QString fuel = QStringLiteral("Liter ") + QString(49, QLatin1Char('9'));             // 55
    // Written by SQL, past the length limit of the boxes. The texts hold no apostrophe, so plain
    // quotes around them are enough.
    fx.exec(QStringLiteral("UPDATE tblDriveBookKosten SET Empfaenger = '%1', Kraftstoffmenge = '%2' WHERE KostenID = %3")
                .arg(recipient, fuel)
                .arg(receipt));
    // The pattern has 9 characters, so 40 repeats give 360, cut to 300. The box takes the first 50
    // of them.
    const QString pasted = QStringLiteral("Öl 0,5 l ").repeated(40).left(300);
    fx.dialogs().handleForm(QStringLiteral("frmDriveBookCosts"), [&](QWidget& form) {
        QCOMPARE(box(form, "txtEmpfaenger")->text(), recipient);
        QCOMPARE(box(form, "Text1")->text(), fuel);
        pasteInto(box(form, "Text2"), pasted);
        // Editing the notes makes the receipt change, so the two long texts go through a store and
        // not just a display.
        typeInto(findControl<QPlainTextEdit>(&form, QStringLiteral("txtNotiz")), QStringLiteral("Autobahn"));
        click(button(form, "cmdCostsZurueck"));
    });
    frmDriveBookCosts::ShowFor(receiptContext(fx, drive, receipt));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.value(QStringLiteral("SELECT Empfaenger || '|' || Kraftstoffmenge || '|' || Oelmenge || '|' || Notizen "
                                     "FROM tblDriveBookKosten WHERE KostenID = %1").arg(receipt))
                 .toString(),
             recipient + QLatin1Char('|') + fuel + QLatin1Char('|') + pasted.left(50) + QStringLiteral("|Autobahn"));
}

// The home amount is typed * homeFactor / currencyFactor, rounded to cents, and reopening reverses
// it. 100 at factor 2 gives 50. With home factor 1.95583, 100 gives 195.58, and back 99.998, shown
// as 100,00. 10,5 at factor 4 gives 2.625, stored as 2.63, and 2.63 * 4 reopens as 10,52: the
// cents lost in rounding do not come back.
void TestDriveDialogs::receiptConvertsBothWays_data()
{
    QTest::addColumn<double>("homeFactor");
    QTest::addColumn<double>("currencyFactor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("home");
    QTest::addColumn<QString>("reopened");
    QTest::newRow("factor 2") << 1.0 << 2.0 << "100" << 50.0 << "100,00";
    QTest::newRow("former national home currency") << 1.95583 << 1.0 << "100" << 195.58 << "100,00";
    QTest::newRow("decimals typed") << 1.0 << 4.0 << "10,5" << 2.63 << "10,52";
}

void TestDriveDialogs::receiptConvertsBothWays()
{
    QFETCH(double, homeFactor);
    QFETCH(double, currencyFactor);
    QFETCH(QString, typed);
    QFETCH(double, home);
    QFETCH(QString, reopened);
    DriveFixture fx;
    const auto [swiss, drive, receipt] = fuelInBasel(fx, currencyFactor);
    fx.dialogs().handleForm(QStringLiteral("frmDriveBookCosts"), [&](QWidget& form) {
        typeInto(box(form, "txtCostsBetrag"), typed);
        // Typing into the next box takes the focus off the amount, which is when the amount is
        // converted and the home label follows.
        typeInto(box(form, "txtEmpfaenger"), QStringLiteral("Tankstelle"));
        QCOMPARE(label(form, "lblDMBetrag"), vb::Format(home, QStringLiteral("#######0.00")));
        click(button(form, "cmdCostsZurueck"));
    });
    frmDriveBookCosts::ShowFor(receiptContext(fx, drive, receipt, homeFactor));
    fx.dialogs().verifyDone();
    QCOMPARE(storedAmount(fx, receipt), home);

    // Reopened, the amount paid is worked out again from the stored home amount.
    fx.dialogs().handleForm(QStringLiteral("frmDriveBookCosts"), [&](QWidget& form) {
        QCOMPARE(box(form, "txtCostsBetrag")->text(), reopened);
        click(button(form, "cmdCostsZurueck"));
    });
    frmDriveBookCosts::ShowFor(receiptContext(fx, drive, receipt, homeFactor));
    fx.dialogs().verifyDone();
    // Opening and closing without an edit must leave the home amount alone, even where the amount
    // shown differs from the one first typed.
    QCOMPARE(storedAmount(fx, receipt), home);
}

// An amount such as 1/2 is refused with a message, and the box returns to the text it had. The
// stored home amount stays at 12.5.
void TestDriveDialogs::receiptRefusedAmountRestoresOwnText()
{
    DriveFixture fx;
    const auto [swiss, drive, receipt] = fuelInBasel(fx, 2);
    // A value planted in the shared text. If the dialog restored from there without taking its own
    // text first, 999 would turn up in the amount box.
    amountinput::textOnEntry = QStringLiteral("999");
    fx.dialogs().handleForm(QStringLiteral("frmDriveBookCosts"), [&](QWidget& form) {
        auto* amount = box(form, "txtCostsBetrag");
        // Leaving the date box empties the shared old value; the amount box
        // still gets its own text back.
        typeInto(box(form, "txtDatum"), QStringLiteral("03.05.2024"));
        typeInto(amount, QStringLiteral("1/2"));
        typeInto(box(form, "txtEmpfaenger"), QStringLiteral("Tankstelle"));
        QCOMPARE(amount->text(), QStringLiteral("25,00"));
        QCOMPARE(label(form, "lblDMBetrag"), QStringLiteral("12,50"));
        click(button(form, "cmdCostsZurueck"));
    });
    fx.dialogs().answerMsgBox(Msg::OK);
    frmDriveBookCosts::ShowFor(receiptContext(fx, drive, receipt));
    fx.dialogs().verifyDone();
    // The first recorded text comes before the message, so mid(1) leaves exactly the messages, and
    // a second one would fail the comparison.
    QCOMPARE(fx.dialogs().texts().mid(1), QStringList{QStringLiteral("Ungültigen Währungswert eingegeben: 1/2\rGeben Sie im Feld „Betrag“ einen "
                                                                       "Betrag ein, z.B. 12,50.")});
    QCOMPARE(storedAmount(fx, receipt), 12.5);
}

// A date that does not exist is refused when the box is left: the message names the typed text and
// gives today's date as a pattern. The box shows the stored date again, and that date is what
// closing writes.
void TestDriveDialogs::receiptBadDateKeepsStoredDate()
{
    DriveFixture fx;
    const auto [swiss, drive, receipt] = fuelInBasel(fx, 2);
    fx.dialogs().handleForm(QStringLiteral("frmDriveBookCosts"), [&](QWidget& form) {
        typeInto(box(form, "txtDatum"), QStringLiteral("32.13.2024"));
        typeInto(box(form, "txtEmpfaenger"), QStringLiteral("Tankstelle"));
        QCOMPARE(box(form, "txtDatum")->text(), QStringLiteral("03.05.2024"));
        click(button(form, "cmdCostsZurueck"));
    });
    fx.dialogs().answerMsgBox(Msg::OK);
    frmDriveBookCosts::ShowFor(receiptContext(fx, drive, receipt));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().texts().mid(1),
             QStringList{QStringLiteral("Ungültiges Datum eingegeben: 32.13.2024\rGeben Sie ein Datum z.B. so ein: ")
                         + vb::Format(QDate::currentDate(), QStringLiteral("Short Date"))});
    QCOMPARE(fx.value(QStringLiteral("SELECT date(Datum) FROM tblDriveBookKosten WHERE KostenID = %1").arg(receipt))
                 .toString(),
             QStringLiteral("2024-05-03"));
}

// Taking over a receipt stores it and starts another in the same dialog. 40 typed at factor 2 is
// stored as 20 on the first receipt, while the second begins at 0,00 with today's date, as a
// vehicle expense and not deductible. Closing by the window's box must store just as the button
// does.
void TestDriveDialogs::receiptNewKeepsTheFirstAndCloseBoxStores()
{
    DriveFixture fx;
    const auto [swiss, drive, receipt] = fuelInBasel(fx, 2);
    fx.dialogs().handleForm(QStringLiteral("frmDriveBookCosts"), [&](QWidget& form) {
        auto* amount = box(form, "txtCostsBetrag");
        typeInto(amount, QStringLiteral("40"));
        click(button(form, "cmdCostsUebernehmen"));
        // The first receipt kept what was typed; the new one starts from its own amount.
        QCOMPARE(storedAmount(fx, receipt), 20.0);
        QCOMPARE(amount->text(), QStringLiteral("0,00"));
        // The new amount is selected whole, so the first key typed replaces it.
        QCOMPARE(amount->selectedText(), QStringLiteral("0,00"));
        QCOMPARE(label(form, "lblDMBetrag"), QStringLiteral("0,00"));
        QCOMPARE(box(form, "txtDatum")->text(), vb::Format(QDate::currentDate(), QStringLiteral("Short Date")));
        QVERIFY(findControl<QCheckBox>(&form, QStringLiteral("chkKfzAusgabe"))->isChecked());
        QVERIFY(findControl<QRadioButton>(&form, QStringLiteral("optCostsAbsetzbar_0"))->isChecked());
        typeInto(box(form, "txtEmpfaenger"), QStringLiteral("Parkhaus"));
        form.close();
    });
    frmDriveBookCosts::ShowFor(receiptContext(fx, drive, receipt));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblDriveBookKosten WHERE FahrtID = %1").arg(drive)).toInt(), 2);
    // The highest key is the receipt made last. The dialog stores a ticked vehicle expense as -1,
    // whereas the fixture's own rows hold 1, so code reading the column should test for nonzero.
    QCOMPARE(fx.value(QStringLiteral("SELECT Empfaenger || '|' || KfzAusgabe || '|' || Betrag FROM tblDriveBookKosten "
                                     "WHERE FahrtID = %1 ORDER BY KostenID DESC LIMIT 1").arg(drive))
                 .toString(),
             QStringLiteral("Parkhaus|-1|0"));
}

// With home factor 0 no amount can be worked out, so the box shows 0,00 although 12.5 is stored.
void TestDriveDialogs::receiptWithoutHomeCurrencyWarns()
{
    DriveFixture fx;
    const auto [swiss, drive, receipt] = fuelInBasel(fx, 2);
    fx.dialogs().handleForm(QStringLiteral("frmDriveBookCosts"), [&](QWidget& form) {
        QCOMPARE(box(form, "txtCostsBetrag")->text(), QStringLiteral("0,00"));
        click(button(form, "cmdCostsZurueck"));
    });
    // Three boxes in this order: the hint about the missing currency, the failed conversion on
    // opening and the failed conversion on leaving the amount.
    fx.dialogs().answerMsgBox(Msg::OK).answerMsgBox(Msg::OK).answerMsgBox(Msg::OK);
    frmDriveBookCosts::ShowFor(receiptContext(fx, drive, receipt, 0, QString()));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().texts().mid(1),
             QStringList({frmDriveBookCosts::NoHomeCurrencyText(), basTravelCost::CalculationErrorText(),
                          basTravelCost::CalculationErrorText()}));
    // Leaving the amount box converts again and fails again; the stored home
    // amount is not touched by the failed conversions.
    QCOMPARE(storedAmount(fx, receipt), 12.5);
}
