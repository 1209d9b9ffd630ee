/*
 * Drives the travel expenses dialogs as a user would, by typing, clicking and pressing keys, and
 * then checks what reached the database. Each test builds its own TravelFixture, queues a handler
 * for the dialog and an answer for each message box it expects, and only then opens the dialog,
 * because the opening call returns after the dialog has closed. verifyDone follows, and after it
 * come the checks on stored rows, message texts or the returned answer. Amounts appear in the
 * dialogs with a decimal comma and in SQL with a point, so the same value is written differently
 * on the two sides.
 */
#include "tst_travelcost.h"

#include "TravelFixture.h"

#include "travel/basTravelCost.h"
#include "modules/travelcost/frmTravelCostCosts.h"
#include "modules/travelcost/frmTravelCostCurrency.h"
#include "modules/travelcost/frmTravelCostDok.h"
#include "modules/travelcost/frmTravelCostStations.h"
#include "modules/travelcost/frmTravelCostKfz.h"
#include "modules/travelcost/frmTravelCostUserData.h"
#include "travel/frmTravelCostVerpflegungPausch.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Msg.h"
#include "services/records/AmountInput.h"
#include "services/settings/basConstants.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

QLineEdit* box(QWidget& form, const QString& name)
{
    return findControl<QLineEdit>(&form, name);
}

// Reads the text at the moment of the call, so it has to be called again after each step that
// recalculates the label.
QString label(QWidget& form, const char* name)
{
    return findControl<QLabel>(&form, QLatin1String(name))->text();
}

// The receipt dialog on one receipt of a trip, with a home factor and currency.
frmTravelCostCosts::Context receiptContext(TravelFixture& fx, qint64 trip, qint64 receipt, double homeFactor = 1,
                                           const QString& homeCurrency = QStringLiteral("Euro"))
{
    frmTravelCostCosts::Context c;
    c.parentId = trip;
    c.kostenId = receipt;
    // An amount converts to home currency as amount / currency factor * home factor. With the
    // defaults, 100 at a factor of 2 is 50 at home.
    c.homeFactor = homeFactor;
    c.homeCurrency = homeCurrency;
    const qint32 germany = qint32(fx.country(QStringLiteral("Deutschland")));
    // Makes the next receipt of the same trip, with Germany as its currency country. The fixture
    // is captured by reference and must outlive the dialog; trip and country are copied, as they
    // are locals of this function.
    c.newReceipt = [&fx, trip, germany] { return basTravelCost::TravelCostNewCost(fx.db, trip, germany); };
    return c;
}

// The tests unpack this by position as usa, trip and receipt. The three fields have the same type,
// so swapping two of them would still compile and silently mix up the keys.
struct HotelReceipt {
    qint64 country;
    qint64 trip;
    qint64 receipt;
};

// A trip to New York with a hotel receipt of 12.50 at home, paid in US
// dollars at the given factor.
HotelReceipt hotelInNewYork(TravelFixture& fx, double factor)
{
    const qint64 usa = fx.country(QStringLiteral("USA"));
    // The factor is set before the dialog reads it. The receipt holds the home amount, so a factor
    // of 2 shows 12.50 as 25,00, while a factor of 0 allows no conversion.
    fx.exec(QStringLiteral("UPDATE tblLaender SET Faktor = %1 WHERE LandID = %2").arg(factor).arg(usa));
    const qint64 trip = fx.addTrip(QStringLiteral("New York"), QStringLiteral("2024-05-03"), QStringLiteral("2024-05-09"));
    return {usa, trip, fx.addReceipt(trip, QStringLiteral("12.5"), true, QStringLiteral("Hotel"), usa)};
}

} // namespace

void TestTravelDialogs::userDataStoresTypedFields()
{
    TravelFixture fx;
    // The user row is removed so that the dialog has to create it. With the row in place, the
    // count of 1 in the handler would prove nothing.
    fx.exec(QStringLiteral("DELETE FROM tblTravelCostUserData"));
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostUserData"), [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Benutzerdaten"));
        // The missing row is made when the dialog opens.
        QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblTravelCostUserData WHERE UserID = 1")).toInt(), 1);
        typeInto(box(form, QStringLiteral("txtVorname")), QStringLiteral("Jonas"));
        // The apostrophe shows that the name reaches the database intact; pasted unquoted into SQL
        // text it would end the literal early.
        typeInto(box(form, QStringLiteral("txtNachname")), QStringLiteral("O'Neil"));
        typeInto(box(form, QStringLiteral("txtOrt")), QStringLiteral("Bonn"));
        typeInto(box(form, QStringLiteral("txtBlz")), QStringLiteral("37050198"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
    });
    Dialogs::ShowModal(new frmTravelCostUserData());
    fx.dialogs().verifyDone();
    // Joining the columns checks four fields with one query. A field left NULL would turn the
    // whole result into NULL, so a missing value fails the comparison too.
    QCOMPARE(fx.value(QStringLiteral("SELECT Vorname || '|' || Nachname || '|' || Ort || '|' || Bankleitzahl "
                                     "FROM tblTravelCostUserData WHERE UserID = 1"))
                 .toString(),
             QStringLiteral("Jonas|O'Neil|Bonn|37050198"));

    // Reopened, it shows what was stored; Esc closes it and keeps an edit.
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostUserData"), [&](QWidget& form) {
        QCOMPARE(box(form, QStringLiteral("txtOrt"))->text(), QStringLiteral("Bonn"));
        typeInto(box(form, QStringLiteral("txtBank")), QStringLiteral("Sparkasse"));
        // Esc is pressed while the focus is still in the edited box, so the text has to be stored
        // without the focus moving to another control first.
        pressKey(box(form, QStringLiteral("txtBank")), Qt::Key_Escape);
    });
    Dialogs::ShowModal(new frmTravelCostUserData());
    fx.dialogs().verifyDone();
    QCOMPARE(fx.value(QStringLiteral("SELECT Bank FROM tblTravelCostUserData")).toString(), QStringLiteral("Sparkasse"));
    // Opening the dialog a second time must find the existing row and not add another one.
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblTravelCostUserData")).toInt(), 1);
}

// Opens the currency dialog twice and then reads the settings back through
// GetUserCurrencySettings. The second opening depends on what the first one stored: the USA as
// alternative country with a factor of 1.1.
void TestTravelDialogs::currencyDialogStoresCountriesAndPeriod()
{
    TravelFixture fx;
    const qint64 swiss = fx.country(QStringLiteral("Schweiz"));
    const qint64 usa = fx.country(QStringLiteral("USA"));
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostCurrency"), [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Währungseinstellungen"));
        auto* home = findControl<ComboBox>(&form, QStringLiteral("cboHWaehrung"));
        QCOMPARE(home->currentText(), QStringLiteral("Deutschland - Euro"));
        // No alternative country yet: the factor of the list's first row.
        auto* factor = box(form, QStringLiteral("txtFaktor"));
        QCOMPARE(factor->text(), QStringLiteral("1"));

        chooseItem(home, QStringLiteral("Schweiz - Schweizer Franken"));
        click(findControl<QCheckBox>(&form, QStringLiteral("chkAlternativ")));
        findControl<DTPicker>(&form, QStringLiteral("DTPicker1"))->setValue(QDate(2024, 3, 1));
        findControl<DTPicker>(&form, QStringLiteral("DTPicker2"))->setValue(QDate(2024, 3, 31));
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboFWaehrung")), QStringLiteral("USA - US-Dollar"));
        // Choosing the country loads its own factor into the box in place of the 1 shown before.
        QCOMPARE(factor->text(), QStringLiteral("1,08"));
        typeInto(factor, QStringLiteral("1,1x"));   // the letter does not pass
        QCOMPARE(factor->text(), QStringLiteral("1,1"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
    });
    Dialogs::ShowModal(new frmTravelCostCurrency());
    fx.dialogs().verifyDone();
    // The ticked check box is stored as -1. date() cuts off a time part, so that only the days of
    // the period are compared.
    QCOMPARE(fx.value(QStringLiteral("SELECT LandID || '|' || AlternativLandCheck || '|' || AlternativLandID || '|' || "
                                     "date(AlternativLandDatumBeginn) || '|' || date(AlternativLandDatumEnde) "
                                     "FROM tblTravelCostUserData WHERE UserID = 1"))
                 .toString(),
             QStringLiteral("%1|-1|%2|2024-03-01|2024-03-31").arg(swiss).arg(usa));
    // The edited factor belongs to the country and is stored in the country list, not in the
    // user's row.
    QCOMPARE(fx.value(QStringLiteral("SELECT Faktor FROM tblLaender WHERE LandID = %1").arg(usa)).toDouble(), 1.1);

    // A factor of 0 is refused and the stored one stays.
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostCurrency"), [&](QWidget& form) {
        // The box now opens with the factor of the alternative country stored before, no longer
        // with that of the list's first row.
        QCOMPARE(box(form, QStringLiteral("txtFaktor"))->text(), QStringLiteral("1,1"));
        typeInto(box(form, QStringLiteral("txtFaktor")), QStringLiteral("0"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
    });
    // One answer for the refusal of the factor 0. It has to be queued before the dialog opens, as
    // the message appears while the modal call is still running.
    fx.dialogs().answerMsgBox(Msg::OK);
    Dialogs::ShowModal(new frmTravelCostCurrency());
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().texts().last(), frmTravelCostCurrency::FactorRefusedText());
    QCOMPARE(fx.value(QStringLiteral("SELECT Faktor FROM tblLaender WHERE LandID = %1").arg(usa)).toDouble(), 1.1);

    // The settings now name the alternative country inside the period.
    basTravelCost::CurrencySettings settings;
    // The date asked for is the last day of the period, which shows that the end date still counts
    // as inside it.
    basTravelCost::GetUserCurrencySettings(fx.db, settings, QDate(2024, 3, 31));
    // Two countries are at work here: the receipts' currency comes from the alternative country,
    // while home currency and home factor come from Switzerland, chosen as home.
    QCOMPARE(settings.currencyCountryID, qint32(usa));
    QCOMPARE(settings.homeCurrency, QStringLiteral("Schweizer Franken"));
    QCOMPARE(settings.homeFactor, 0.95);
}

// Each row names the country to preselect, the caption passed in, what the dialog should show and
// the option to click. The options run from 0 for 6-8 h over 8-14, 14-24 and more than 24 h to 4
// for none.
void TestTravelDialogs::perDiemAnswersBrackets_data()
{
    QTest::addColumn<QString>("country");    // to preselect; empty: one not listed
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");      // the preselected country
    QTest::addColumn<int>("bracket");        // -1: the preselected "6-8 h"
    QTest::addColumn<QString>("answer");

    const QString trip = QStringLiteral("Reisekosten - Verpflegungspauschalen");
    // No option is clicked here, so the answer is the rate of the preselected bracket, formatted
    // with a comma.
    QTest::newRow("preselected 6-8 h") << "Deutschland" << trip << trip << "Deutschland" << -1 << "0,00";
    QTest::newRow("8-14 h") << "Deutschland" << trip << trip << "Deutschland" << 1 << "14,00";
    QTest::newRow("> 24 h") << "Deutschland" << trip << trip << "Deutschland" << 3 << "28,00";
    // The option for none answers "0.00" with a point, unlike the "0,00" of a bracket whose rate
    // is zero. The comparison is on text, so the two must not be interchanged.
    QTest::newRow("keine") << "Deutschland" << trip << trip << "Deutschland" << 4 << "0.00";
    // An empty caption falls back to the dialog's own title, which is why caption and title are
    // separate columns.
    QTest::newRow("empty caption") << "Deutschland" << "" << "Verpflegungspauschalen" << "Deutschland" << 2
                                   << "14,00";
    // For a key without a country the list shows Australien, yet the bracket over 24 h answers
    // "0.00" in the form used for none.
    QTest::newRow("country not listed") << "" << trip << trip << "Australien" << 3 << "0.00";
}

void TestTravelDialogs::perDiemAnswersBrackets()
{
    QFETCH(QString, country);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QFETCH(int, bracket);
    QFETCH(QString, answer);
    TravelFixture fx;
    // 9999 stands for a country that is not in the list, so this row of the test needs that key to
    // stay unused in the database.
    const qint32 id = country.isEmpty() ? 9999 : qint32(fx.country(country));
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostVerpflegungPausch"), [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), title);
        auto* list = findControl<ListBox>(&form, QStringLiteral("lstLaender"));
        // The placeholder entry "?" must not be offered as a country.
        QVERIFY(list->findItems(QStringLiteral("?"), Qt::MatchExactly).isEmpty());
        QCOMPARE(list->Text(), shown);
        QVERIFY(findControl<QRadioButton>(&form, QStringLiteral("optSelect_0"))->isChecked());
        // The amount boxes are locked while a bracket is being chosen; perDiemEditStoresRates
        // unlocks them with cmdEdit.
        QVERIFY(!box(form, QStringLiteral("txtBetrag_0"))->isEnabled());
        if (bracket >= 0)
            click(findControl<QRadioButton>(&form, QStringLiteral("optSelect_%1").arg(bracket)));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdOK")));
    });
    const std::optional<QString> result = frmTravelCostVerpflegungPausch::Choose(id, caption);
    fx.dialogs().verifyDone();
    // Closing the dialog without OK gives an empty optional, so this check has to stand before the
    // result is dereferenced.
    QVERIFY(result);
    QCOMPARE(*result, answer);
}

void TestTravelDialogs::perDiemCloseBoxGivesNoAnswer()
{
    TravelFixture fx;
    // Joins the four rates of the countries into one text, taken before the dialog opens, so that
    // a change to a rate shows up as a difference afterwards.
    const QVariant before = fx.value(QStringLiteral("SELECT group_concat(VP_06_08 || VP_08_14 || VP_14_24 || VP_24_00) "
                                                    "FROM tblLaender"));
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostVerpflegungPausch"), [&](QWidget& form) {
        // A bracket is chosen first, so that the missing answer comes from closing the window and
        // not from having nothing selected.
        click(findControl<QRadioButton>(&form, QStringLiteral("optSelect_3")));
        form.close();
    });
    QVERIFY(!frmTravelCostVerpflegungPausch::Choose(qint32(fx.country(QStringLiteral("Deutschland"))),
                                                    QStringLiteral("Fahrtenbuch")));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(VP_06_08 || VP_08_14 || VP_14_24 || VP_24_00) "
                                     "FROM tblLaender")),
             before);
}

// Takes the dialog through its two modes: cmdEdit opens the rates for editing, cmdSelect goes back
// to choosing a bracket. Along the way one rate is accepted, one refused and one typed twice, and
// the accepted rate is finally returned as the answer.
void TestTravelDialogs::perDiemEditStoresRates()
{
    TravelFixture fx;
    const qint64 germany = fx.country(QStringLiteral("Deutschland"));
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostVerpflegungPausch"), [&](QWidget& form) {
        auto* list = findControl<ListBox>(&form, QStringLiteral("lstLaender"));
        // Edit mode hides the bracket options and OK and shows cmdSelect, so no answer can be
        // given until the dialog is back in selection mode.
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEdit")));
        QVERIFY(!findControl<QRadioButton>(&form, QStringLiteral("optSelect_1"))->isVisible());
        QVERIFY(!findControl<QPushButton>(&form, QStringLiteral("cmdOK"))->isVisible());
        QVERIFY(findControl<QPushButton>(&form, QStringLiteral("cmdSelect"))->isVisible());
        typeInto(box(form, QStringLiteral("txtBetrag_1")), QStringLiteral("15"));
        // A rate that is no number is refused and the box's text before comes back.
        typeInto(box(form, QStringLiteral("txtBetrag_2")), QStringLiteral("1/2"));
        // Typing into the next box took the focus away from this one, and leaving it formats 15 as
        // 15,00.
        QCOMPARE(box(form, QStringLiteral("txtBetrag_1"))->text(), QStringLiteral("15,00"));
        // Leaving the box refuses the text and puts the focus back into it.
        typeInto(box(form, QStringLiteral("txtBetrag_3")), QStringLiteral("30"));
        QCOMPARE(box(form, QStringLiteral("txtBetrag_2"))->text(), QStringLiteral("14,00"));
        QVERIFY(box(form, QStringLiteral("txtBetrag_2"))->hasFocus());
        // Typed again because the first attempt ended with the focus back in the refused box. That
        // box now holds a valid 14,00 and can be left.
        typeInto(box(form, QStringLiteral("txtBetrag_3")), QStringLiteral("30"));
        // Another country stores the edited rates.
        clickCell(list, 0);
        // The three rates show the three outcomes: 15.00 was accepted, 14.00 survived the refused
        // "1/2", and 30.00 came from the second attempt.
        QCOMPARE(fx.value(QStringLiteral("SELECT printf('%.2f|%.2f|%.2f', VP_08_14, VP_14_24, VP_24_00) "
                                         "FROM tblLaender WHERE LandID = %1").arg(germany))
                     .toString(),
                 QStringLiteral("15.00|14.00|30.00"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdSelect")));
        // Looks up the row of Deutschland by its text, since the list was moved to its first row
        // above. Without a match it clicks row 0, and the check on 15,00 below would then tell.
        clickCell(list, list->findItems(QStringLiteral("Deutschland"), Qt::MatchExactly).value(0)
                            ? list->row(list->findItems(QStringLiteral("Deutschland"), Qt::MatchExactly).value(0))
                            : 0);
        QCOMPARE(box(form, QStringLiteral("txtBetrag_1"))->text(), QStringLiteral("15,00"));
        click(findControl<QRadioButton>(&form, QStringLiteral("optSelect_1")));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdOK")));
    });
    // One answer for the single refusal of "1/2". A second refusal would bring up a message box
    // that has no answer queued.
    fx.dialogs().answerMsgBox(Msg::OK);
    const std::optional<QString> answer = frmTravelCostVerpflegungPausch::Choose(qint32(germany), QString());
    fx.dialogs().verifyDone();
    QVERIFY(fx.dialogs().texts().contains(
        QStringLiteral("Ungültigen Währungswert eingegeben: 1/2\rGeben Sie im Feld „Betrag“ einen Betrag ein, z.B. 12,50.")));
    QCOMPARE(answer.value_or(QString()), QStringLiteral("15,00"));
}

void TestTravelDialogs::receiptShowsAndConvertsAmounts()
{
    TravelFixture fx;
    const qint64 usa = fx.country(QStringLiteral("USA"));
    const qint64 swiss = fx.country(QStringLiteral("Schweiz"));
    // A factor of 2 keeps the sums easy to follow and independent of the shipped rate: 12.50 at
    // home is shown as 25,00 dollars.
    fx.exec(QStringLiteral("UPDATE tblLaender SET Faktor = 2 WHERE LandID = %1").arg(usa));
    const qint64 trip = fx.addTrip(QStringLiteral("New York"), QStringLiteral("2024-05-03"), QStringLiteral("2024-05-09"));
    const qint64 receipt = fx.addReceipt(trip, QStringLiteral("12.5"), true, QStringLiteral("Hotel"), usa);
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostCosts"), [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Reisekosten - erfassen/anzeigen"));
        auto* amount = box(form, QStringLiteral("txtCostsBetrag"));
        QCOMPARE(amount->text(), QStringLiteral("25,00"));
        QCOMPARE(label(form, "lblDMBetrag"), QStringLiteral("12,50"));
        QCOMPARE(label(form, "lblHWaehrung"), QStringLiteral("Euro"));
        QCOMPARE(box(form, QStringLiteral("txtEmpfaenger"))->text(), QStringLiteral("Hotel"));
        QVERIFY(findControl<QRadioButton>(&form, QStringLiteral("optCostsAbsetzbar_1"))->isChecked());

        typeInto(amount, QStringLiteral("100"));
        // The amount keeps its raw form "100", which shows that Enter neither closes the dialog
        // nor formats the box as leaving it does.
        pressKey(amount, Qt::Key_Return);   // Enter does nothing
        QVERIFY(form.isVisible());
        QCOMPARE(amount->text(), QStringLiteral("100"));
        // Typing into the payee box moves the focus out of the amount, and that triggers
        // formatting and conversion: 100 / 2 = 50,00.
        typeInto(box(form, QStringLiteral("txtEmpfaenger")), QStringLiteral("Hotel Plaza"));
        QCOMPARE(amount->text(), QStringLiteral("100,00"));
        QCOMPARE(label(form, "lblDMBetrag"), QStringLiteral("50,00"));
        // Another currency converts the amount typed with its factor.
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboWaehrung")), QStringLiteral("Schweizer Franken"));
        // The typed 100 stays and only the factor changes: 100 / 0.95 = 105.263, shown as 105,26.
        QCOMPARE(label(form, "lblDMBetrag"), QStringLiteral("105,26"));
        click(findControl<QRadioButton>(&form, QStringLiteral("optCostsAbsetzbar_0")));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCostsZurueck")));
    });
    frmTravelCostCosts::ShowFor(receiptContext(fx, trip, receipt));
    fx.dialogs().verifyDone();
    // The home amount is stored rounded to two places, together with the currency country chosen
    // last. Option 0 is stored as Absetzbar 0, not deductible.
    QCOMPARE(fx.value(QStringLiteral("SELECT Betrag || '|' || LandIDWaehrung || '|' || Absetzbar || '|' || Empfaenger "
                                     "FROM tblTravelCostKosten WHERE KostenID = %1").arg(receipt))
                 .toString(),
             QStringLiteral("105.26|%1|0|Hotel Plaza").arg(swiss));

    // The home factor arrives as a number: a former national currency as home.
    const qint64 euro = fx.addReceipt(trip, QStringLiteral("195.58"), false, QStringLiteral("Bahn"),
                                      fx.country(QStringLiteral("Deutschland")));
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostCosts"), [&](QWidget& form) {
        // The stored amount is in home currency, so it is divided by the home factor to show the
        // euros: 195.58 / 1.95583 = 99.9985, rounded to 100,00.
        QCOMPARE(box(form, QStringLiteral("txtCostsBetrag"))->text(), QStringLiteral("100,00"));
        QCOMPARE(label(form, "lblDMBetrag"), QStringLiteral("195,58"));
        QCOMPARE(label(form, "lblHWaehrung"), QStringLiteral("Deutsche Mark"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCostsZurueck")));
    });
    frmTravelCostCosts::ShowFor(receiptContext(fx, trip, euro, 1.95583, QStringLiteral("Deutsche Mark")));
    fx.dialogs().verifyDone();
    // Opening and leaving the receipt without an edit must not shift the stored amount. Converting
    // the rounded display back gives 100 * 1.95583 = 195.583, which again rounds to 195.58.
    QCOMPARE(fx.value(QStringLiteral("SELECT Betrag FROM tblTravelCostKosten WHERE KostenID = %1").arg(euro)).toDouble(),
             195.58);
}

void TestTravelDialogs::receiptRefusedAmountRestoresOwnText()
{
    TravelFixture fx;
    const auto [usa, trip, receipt] = hotelInNewYork(fx, 2);
    // Plants a foreign text in the variable shared by the amount boxes. If the dialog restored a
    // refused amount from there, the box would show 999 and not its own 25,00.
    amountinput::textOnEntry = QStringLiteral("999");
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostCosts"), [&](QWidget& form) {
        auto* amount = box(form, QStringLiteral("txtCostsBetrag"));
        typeInto(amount, QStringLiteral("1/2"));
        // Moving on to the payee box makes the dialog check the amount, which refuses "1/2" and
        // brings back the earlier text.
        typeInto(box(form, QStringLiteral("txtEmpfaenger")), QStringLiteral("Hotel"));
        QCOMPARE(amount->text(), QStringLiteral("25,00"));
        QCOMPARE(label(form, "lblDMBetrag"), QStringLiteral("12,50"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCostsZurueck")));
    });
    fx.dialogs().answerMsgBox(Msg::OK);
    frmTravelCostCosts::ShowFor(receiptContext(fx, trip, receipt));
    fx.dialogs().verifyDone();
    // The first recorded text is not one of the message boxes, so mid(1) skips it. Comparing the
    // whole rest also proves that no second message appeared.
    QCOMPARE(fx.dialogs().texts().mid(1), QStringList{QStringLiteral("Ungültigen Währungswert eingegeben: 1/2\rGeben Sie im Feld „Betrag“ einen "
                                                                       "Betrag ein, z.B. 12,50.")});
    QCOMPARE(fx.value(QStringLiteral("SELECT Betrag FROM tblTravelCostKosten WHERE KostenID = %1").arg(receipt)).toDouble(),
             12.5);
}

// With a factor of 0 the home amount can't be converted in either direction. The dialog reports
// this and keeps the 12.50 it has, so a receipt does not lose its value through a bad rate.
void TestTravelDialogs::receiptZeroFactorKeepsHomeAmount()
{
    TravelFixture fx;
    const auto [usa, trip, receipt] = hotelInNewYork(fx, 0);
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostCosts"), [&](QWidget& form) {
        auto* amount = box(form, QStringLiteral("txtCostsBetrag"));
        // The foreign amount would need the factor 0, so the box stays empty while the home amount
        // beside it is still shown.
        QCOMPARE(amount->text(), QString());
        QCOMPARE(label(form, "lblDMBetrag"), QStringLiteral("12,50"));
        typeInto(amount, QStringLiteral("100"));
        typeInto(box(form, QStringLiteral("txtEmpfaenger")), QStringLiteral("Hotel"));
        // The typed 100 can't be divided by 0, so the label keeps the earlier home amount and does
        // not follow the input.
        QCOMPARE(label(form, "lblDMBetrag"), QStringLiteral("12,50"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCostsZurueck")));
    });
    // Two calculation errors are expected, as the factor is needed both to show the receipt and to
    // convert the 100 typed into it.
    fx.dialogs().answerMsgBox(Msg::OK).answerMsgBox(Msg::OK);
    frmTravelCostCosts::ShowFor(receiptContext(fx, trip, receipt));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().texts().mid(1),
             QStringList({basTravelCost::CalculationErrorText(), basTravelCost::CalculationErrorText()}));
    QCOMPARE(fx.value(QStringLiteral("SELECT Betrag FROM tblTravelCostKosten WHERE KostenID = %1").arg(receipt)).toDouble(),
             12.5);
}

// Follows three receipts through one opening of the dialog: the existing one, a second made by the
// first click on cmdCostsUebernehmen and a third made by the next click. Each click stores the
// current receipt before the new one is shown.
void TestTravelDialogs::receiptNewStartsEmptyAndCloseBoxStores()
{
    TravelFixture fx;
    const auto [usa, trip, receipt] = hotelInNewYork(fx, 2);
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostCosts"), [&](QWidget& form) {
        auto* amount = box(form, QStringLiteral("txtCostsBetrag"));
        typeInto(amount, QStringLiteral("40"));
        // Clicked straight from the amount box, so the typed 40 has to be converted and stored by
        // the click itself: 40 / 2 = 20.
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCostsUebernehmen")));
        // The first receipt kept what was typed; the new one starts from its own amount.
        QCOMPARE(fx.value(QStringLiteral("SELECT Betrag FROM tblTravelCostKosten WHERE KostenID = %1").arg(receipt))
                     .toDouble(),
                 20.0);
        QCOMPARE(amount->text(), QStringLiteral("0,00"));
        // The whole amount is selected, so that typing replaces the 0,00 and does not add to it.
        QCOMPARE(amount->selectedText(), QStringLiteral("0,00"));
        QCOMPARE(label(form, "lblDMBetrag"), QStringLiteral("0,00"));
        // The new receipt starts with the currency that receiptContext gives it and does not take
        // over the dollars of the one before.
        QCOMPARE(findControl<ComboBox>(&form, QStringLiteral("cboWaehrung"))->currentText(), QStringLiteral("Euro"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdCostsUebernehmen")));
        typeInto(box(form, QStringLiteral("txtEmpfaenger")), QStringLiteral("Backstube"));
        form.close();
    });
    frmTravelCostCosts::ShowFor(receiptContext(fx, trip, receipt));
    fx.dialogs().verifyDone();
    // Counts the two added receipts. Both carry the trip's departure date and a zero amount,
    // because nothing was typed into their amount boxes.
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblTravelCostKosten WHERE ReiseID = %1 AND KostenID <> %2 "
                                     "AND date(Datum) = '2024-05-03' AND Betrag = 0")
                          .arg(trip)
                          .arg(receipt))
                 .toInt(),
             2);
    // The highest key is the third receipt. Its payee was typed just before the window was closed,
    // so closing stores the edit as the button does.
    QCOMPARE(fx.value(QStringLiteral("SELECT Empfaenger FROM tblTravelCostKosten WHERE ReiseID = %1 "
                                     "ORDER BY KostenID DESC LIMIT 1").arg(trip))
                 .toString(),
             QStringLiteral("Backstube"));
}

void TestTravelDialogs::vehiclesProtectPlaceholderAndRefuseDuplicates()
{
    TravelFixture fx;
    fx.exec(QStringLiteral("INSERT INTO tblTravelCostKfz (KfzZeichen, KfzTyp) VALUES ('K-AB 123', 'Kombi')"));
    // The second "Neu" runs into the unique key. The error has to be announced beforehand, with
    // its number and the method it is skipped in.
    fx.expectSkippedError(3022, QStringLiteral("frmTravelCostKfz::cmdKfzNeu_Click"));   // the second "Neu"
    const auto count = [&](const QString& plate) {
        return fx.value(QStringLiteral("SELECT count(*) FROM tblTravelCostKfz WHERE KfzZeichen = '%1'").arg(plate))
            .toInt();
    };
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostKfz"), [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Reisekosten - KFZ-Daten"));
        auto* grid = findControl<DBGrid>(&form, QStringLiteral("grdKfz"));
        // One row is the vehicle inserted above, the other the placeholder "?" that the database
        // comes with.
        QCOMPARE(grid->model()->rowCount(), 2);
        // The placeholder "?" sorts first: neither changed nor deleted.
        clickCell(grid, 0);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKfzEdit")));
        QVERIFY(!grid->AllowUpdate());
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKfzLoeschen")));
        QCOMPARE(count(QStringLiteral("?")), 1);
        // Another vehicle can be edited; moving to another row ends that.
        clickCell(grid, 1);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKfzEdit")));
        QVERIFY(grid->AllowUpdate());
        clickCell(grid, 0);
        QVERIFY(!grid->AllowUpdate());
        // "Neu" twice without renaming: one row "Neu" and the duplicate message.
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKfzNeu")));
        QCOMPARE(count(QStringLiteral("Neu")), 1);
        // A new vehicle can be edited at once, so that "Neu" can be overwritten with the real
        // plate.
        QVERIFY(grid->AllowUpdate());
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKfzNeu")));
        QCOMPARE(count(QStringLiteral("Neu")), 1);
        // No keeps the vehicle, Yes deletes it.
        clickCell(grid, 1);
        // The rows are now "?", "K-AB 123" and "Neu", so row 1 is still the vehicle inserted at
        // the start.
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKfzLoeschen")));
        QCOMPARE(count(QStringLiteral("K-AB 123")), 1);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKfzLoeschen")));
        QCOMPARE(count(QStringLiteral("K-AB 123")), 0);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKfzOK")));
    });
    // The answers follow the order of the steps: placeholder not changeable, placeholder not
    // deletable, duplicate "Neu", No to the first delete question, OK to the notice that nothing
    // was deleted, Yes to the second question. An added or moved click needs its answer at the
    // matching place here.
    fx.dialogs()
        .answerMsgBox(Msg::OK)
        .answerMsgBox(Msg::OK)
        .answerMsgBox(Msg::OK)
        .answerMsgBox(Msg::No)
        .answerMsgBox(Msg::OK)
        .answerMsgBox(Msg::Yes);
    Dialogs::ShowModal(new frmTravelCostKfz());
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().texts().mid(1),
             QStringList({frmTravelCostKfz::NotChangeableText(), frmTravelCostKfz::NotDeletableText(),
                          frmTravelCostKfz::DuplicateText(QStringLiteral("Neu")), frmTravelCostKfz::DeleteQuestionText(),
                          frmTravelCostKfz::NotDeletedText(), frmTravelCostKfz::DeleteQuestionText()}));
}

void TestTravelDialogs::stationsNewDeleteAndQuestions()
{
    TravelFixture fx;
    const qint64 trip = fx.addTrip(QStringLiteral("Messe Hannover"), QStringLiteral("2024-05-03"),
                                   QStringLiteral("2024-05-05"));
    // Joins the dates of the trip's stations. Without a station group_concat gives NULL, which
    // turns into an empty string, so one comparison covers both number and dates.
    const auto stations = [&] {
        return fx.value(QStringLiteral("SELECT group_concat(date(Datum)) FROM tblTravelCostStationen WHERE ReiseID = %1")
                            .arg(trip))
            .toString();
    };
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostStations"), [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Reisekosten - Stationen"));
        QCOMPARE(box(form, QStringLiteral("txtStationenTitel"))->text(), QStringLiteral("Messe Hannover"));
        QCOMPARE(box(form, QStringLiteral("txtStationenVon"))->text(), QStringLiteral("03.05.2024"));
        auto* grid = findControl<DBGrid>(&form, QStringLiteral("grdStationen"));
        QVERIFY(!grid->AllowUpdate());
        // Deleting with no station only brings up a message, which uses the first of the queued
        // answers.
        click(findControl<QPushButton>(&form, QStringLiteral("cmdStationenLoeschen")));   // nothing to delete
        click(findControl<QPushButton>(&form, QStringLiteral("cmdStationenNeu")));
        QVERIFY(grid->AllowUpdate());
        // The new station is dated on the trip's departure, and the grid is opened for editing
        // with it.
        QCOMPARE(stations(), QStringLiteral("2024-05-03"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdStationenLoeschen")));   // No
        QCOMPARE(stations(), QStringLiteral("2024-05-03"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdStationenLoeschen")));   // Yes
        QCOMPARE(stations(), QString());
        click(findControl<QPushButton>(&form, QStringLiteral("cmdStationenOK")));
    });
    // Four answers for three clicks on delete: OK for the empty list, No and then OK for the
    // notice that follows it, and Yes for the last attempt.
    fx.dialogs().answerMsgBox(Msg::OK).answerMsgBox(Msg::No).answerMsgBox(Msg::OK).answerMsgBox(Msg::Yes);
    Dialogs::ShowModal(new frmTravelCostStations(trip));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().texts().mid(1),
             QStringList({frmTravelCostStations::NoEntryText(), frmTravelCostStations::DeleteQuestionText(),
                          frmTravelCostStations::NotDeletedText(), frmTravelCostStations::DeleteQuestionText()}));
}

void TestTravelDialogs::documentationStoredOnEsc()
{
    TravelFixture fx;
    fx.exec(QStringLiteral("INSERT INTO tblReiseDokOrt (Aufbewahrungsort) VALUES ('Regal Flur'), ('Keller')"));
    // The first trip has no pictures text, so its box must start empty. The second brings its own
    // text, which would reveal a dialog that shows the wrong trip.
    const qint64 first = fx.addTrip(QStringLiteral("Messe Hannover"), QStringLiteral("2024-05-03"), QString());
    const qint64 second = fx.addTrip(QStringLiteral("Urlaub Wien"), QStringLiteral("2024-07-01"), QString(), false,
                                     QStringLiteral("Bilder"), QStringLiteral("'Album Wien'"));
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostDok"), [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Reisekosten"));
        auto* pictures = findControl<QPlainTextEdit>(&form, QStringLiteral("Text2"));
        QVERIFY(pictures->toPlainText().isEmpty());
        typeInto(pictures, QStringLiteral("Album 7"));
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("DBCombo2")), QStringLiteral("Keller"));
        // Esc is pressed with the text box still in edit, and both the text and the place chosen
        // in the combo box have to be stored.
        pressKey(pictures, Qt::Key_Escape);
    });
    Dialogs::ShowModal(new frmTravelCostDok(first));
    fx.dialogs().verifyDone();
    // The join yields a row only if the key of the storage place was stored with the trip. The
    // text of the combo box alone would not be enough.
    QCOMPARE(fx.value(QStringLiteral("SELECT d.Aufbewahrungsort || '|' || r.Bilder FROM tblTravelCostReisen r "
                                     "JOIN tblReiseDokOrt d ON d.AufbewahrungsortID = r.BilderAufbewahrungsortID "
                                     "WHERE r.ReiseID = %1").arg(first))
                 .toString(),
             QStringLiteral("Keller|Album 7"));

    // Another trip shows its own documentation.
    fx.dialogs().handleForm(QStringLiteral("frmTravelCostDok"), [&](QWidget& form) {
        QCOMPARE(findControl<QPlainTextEdit>(&form, QStringLiteral("Text2"))->toPlainText(), QStringLiteral("Album Wien"));
        // No storage place was set for this trip, so nothing is selected, even though the first
        // trip was given one just before.
        QCOMPARE(findControl<ComboBox>(&form, QStringLiteral("DBCombo2"))->ListIndex(), -1);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
    });
    Dialogs::ShowModal(new frmTravelCostDok(second));
    fx.dialogs().verifyDone();
}
