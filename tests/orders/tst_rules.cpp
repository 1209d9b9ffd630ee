/*
 * Tests how the fields of the order form treat typing and being left, and which orders count as
 * due. The first test checks the rule table by name; the next two type into the real form,
 * bringing the field's tab page to the front first, and end by reloading the controls from their
 * records so the typed text is discarded. The due-date test needs no form: it stores one order and
 * asks two database views about it.
 */
#include "tst_orders.h"

#include "OrdersFixture.h"
#include "UiDriver.h"

#include "modules/orders/basAuktionen.h"

#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Vb.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

using basAuktionen::InputRule;

// Lets the enum be a column of a test table, which stores its values by meta type. It has to stand
// outside any namespace.
Q_DECLARE_METATYPE(basAuktionen::InputRule)

namespace {

// Brings the page holding widget to the front (page 0 too, which the user
// reaches only by its keys).
void showPageOf(QWidget& form, QWidget* widget)
{
    // The page is found by ancestry, so a field nested in a frame counts too. It is made visible
    // before it becomes current; if no page holds the widget, nothing changes.
    SSTab* tabs = module(form).SSTab1();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(widget)) {
            tabs->setTabVisible(i, true);
            tabs->setCurrentIndex(i);
            return;
        }
    }
}

// One way to read the text of line edits, notes and combo boxes; other widgets give an empty
// string.
QString textOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return QString();
}

} // namespace

void TestOrderRules::ruleOfEachField_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<InputRule>("rule");
    // The expected rules are written out here instead of being read from FieldRules(), so a change
    // to that table shows up as a failing row named after the control.
    const std::pair<const char*, InputRule> rows[] = {
        {"txtDefaultFeld", InputRule::MoveOn},      {"txtVorgangsnummer", InputRule::MoveOn},
        {"txtBetrag", InputRule::Amount},           {"cboZahlungsbedingungen", InputRule::None},
        {"cboZahlungsmethode", InputRule::None},    {"txtAdresse", InputRule::MoveOn},
        {"txtAnsprechpartner", InputRule::MoveOn},  {"txtTelefon", InputRule::MoveOn},
        {"txtMobilTelefon", InputRule::MoveOn},     {"txtTelefax", InputRule::MoveOn},
        {"txtEmail", InputRule::MoveOn},            {"txtProdukte", InputRule::None},
        {"txtBemerkungen", InputRule::None},        {"txtHomepage", InputRule::MoveOn},
        {"txtAnbieter", InputRule::MoveOn},         {"txtUmsatz", InputRule::Number},
        {"txtBilanzvolumen", InputRule::Number},    {"Text5", InputRule::MoveOn},
        {"Text11", InputRule::MoveOn},              {"Text13", InputRule::MoveOn},
        {"Text12", InputRule::None},                {"txtAuswahlVon", InputRule::Date},
        {"txtAuswahlBis", InputRule::Date},         {"txtAuswahlLieferterminVon", InputRule::Date},
        {"txtAuswahlLieferterminBis", InputRule::Date}, {"cboTyp", InputRule::None},
        {"DTPicker3", InputRule::None},             {"txtName2", InputRule::None},
    };
    for (const auto& [control, rule] : rows)
        QTest::newRow(control) << QString::fromLatin1(control) << rule;
}

void TestOrderRules::ruleOfEachField()
{
    QFETCH(QString, control);
    QFETCH(InputRule, rule);
    // The temporary byte array lives until the call has returned, so the pointer into it stays
    // valid that long.
    QCOMPARE(basAuktionen::RuleOf(control.toLatin1().constData()), rule);
}

// Every control of the rule table, typed into on the real form: "1a2,5"
// loses its letter under the number, amount and date rules; Enter moves on
// under the move-on, number and amount rules, does nothing under the date
// rule and starts a new line in the notes.
void TestOrderRules::typingByRule()
{
    // One order and one provider, so that the fields of both have a record behind them.
    OrdersFixture fx;
    fx.addOrder(QStringLiteral("Rasenmäher"));
    fx.addProvider(QStringLiteral("Gartenwelt"));
    fx.onForm(1, [&](QWidget& form) {
        // All fields are worked through in one form, so each message carries the control's name to
        // tell which one failed.
        for (const basAuktionen::FieldRule& r : basAuktionen::FieldRules()) {
            const QString name = QString::fromLatin1(r.control);
            QWidget* w = findControl<QWidget>(&form, name);
            if (r.rule == InputRule::None && qobject_cast<QComboBox*>(w))
                continue;   // a list's own typing
            showPageOf(form, w);
            typeInto(w, QStringLiteral("1a2,5"));
            // With the letter dropped "1a2,5" becomes "12,5". Unfiltered text ends in "a2,5" and
            // so cannot pass for it. Only the end is compared, so text already in front of it does
            // no harm.
            const bool filtered = r.rule == InputRule::Number || r.rule == InputRule::Amount || r.rule == InputRule::Date;
            const QString typed = textOf(w);
            QVERIFY2(typed.endsWith(filtered ? QStringLiteral("12,5") : QStringLiteral("1a2,5")),
                     qPrintable(name + QStringLiteral(": ") + typed));
            pressKey(w, Qt::Key_Return);
            // Lets pending focus changes happen before the focus is looked at.
            QApplication::processEvents();
            // Combo boxes without a rule were skipped above, so what arrives here is a notes
            // field: Enter adds a line and the cursor stays.
            if (r.rule == InputRule::None) {
                QVERIFY2(textOf(w).contains(QLatin1Char('\n')), qPrintable(name));
                QCOMPARE(QApplication::focusWidget(), w);
            } else if (r.rule == InputRule::Date) {
                QCOMPARE(textOf(w), typed);
                QCOMPARE(QApplication::focusWidget(), w);
            } else {
                QVERIFY2(QApplication::focusWidget() != w, qPrintable(name));
                QVERIFY2(!textOf(w).contains(QLatin1Char('\n')), qPrintable(name));
            }
        }
        module(form).datPando()->UpdateControls();   // nothing of this is kept
        // The provider fields hang on their own data control, so they are reset separately from
        // the order fields.
        ctl<DataControl>(form, "datAnbieter")->UpdateControls();
    });
}

void TestOrderRules::amountLeft_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");      // after leaving; "=" the text on entry
    QTest::addColumn<QString>("message");
    // Built with the format function instead of a fixed text, as the currency format follows the
    // regional settings.
    const QString currency = vb::Format(12.5, QStringLiteral("Currency"));
    QTest::newRow("amount") << "txtBetrag" << "12,5" << currency << "";
    QTest::newRow("amount empty") << "txtBetrag" << "" << "0" << "";
    // The typing filter lets the minus sign through, so "1-2" gets into the box and is refused
    // only on leaving. The old text then comes back.
    QTest::newRow("amount refused") << "txtBetrag" << "1-2" << "=" 
                                    << "Ungültigen Währungswert eingegeben: 1-2\rGeben Sie im Feld „Betrag“ einen Betrag ein, z.B. 12,50.";
    // Same input as the row above, but without the check on leaving it stays as typed and no
    // message appears.
    QTest::newRow("turnover not checked") << "txtUmsatz" << "1-2" << "1-2" << "";
}

// Leaving an amount field checks and formats it; the providers' turnover
// carries the number rule alone.
void TestOrderRules::amountLeft()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    OrdersFixture fx;
    fx.addOrder(QStringLiteral("Rasenmäher"), QStringLiteral("Betrag"), QStringLiteral("7"));
    fx.addProvider(QStringLiteral("Gartenwelt"), QStringLiteral("Umsatz"), QStringLiteral("7"));
    fx.onForm(1, [&](QWidget& form) {
        auto* box = findControl<QLineEdit>(&form, control);
        showPageOf(form, box);
        // Typing nothing just enters the field, so that onEntry holds the text as shown with the
        // focus inside, the one a refused entry goes back to.
        typeInto(box, QString());
        const QString onEntry = box->text();
        if (typed.isEmpty())
            box->clear();
        else
            typeInto(box, typed);
        // The answer must be waiting before Tab is pressed, because the message box opens while
        // the key is being handled.
        if (!message.isEmpty())
            fx.dialogs().answerMsgBox(Msg::OK);
        pressKey(box, Qt::Key_Tab);
        QApplication::processEvents();
        QCOMPARE(box->text(), shown == QLatin1String("=") ? onEntry : shown);
        if (!message.isEmpty()) {
            QVERIFY2(fx.dialogs().texts().contains(message), qPrintable(fx.dialogs().texts().join(QLatin1Char('|'))));
            // A refused amount keeps the cursor in the field, although Tab was pressed.
            QCOMPARE(QApplication::focusWidget(), box);
        }
        module(form).datPando()->UpdateControls();
        ctl<DataControl>(form, "datAnbieter")->UpdateControls();
    });
}

void TestOrderRules::dueOrders_data()
{
    QTest::addColumn<int>("days");   // due in so many days from today; 999: no due date
    QTest::addColumn<bool>("done");
    QTest::addColumn<bool>("due");
    QTest::newRow("overdue") << -3 << false << true;
    QTest::newRow("today") << 0 << false << true;
    // Seven days ahead is the last day that counts and eight the first that does not; there is no
    // lower limit in these rows, as an overdue order counts too.
    QTest::newRow("in a week") << 7 << false << true;
    QTest::newRow("in eight days") << 8 << false << false;
    QTest::newRow("overdue but done") << -3 << true << false;
    QTest::newRow("no due date") << 999 << false << false;
}

// The same orders count as due in the overview's filter, the form's
// "Fällig" and the Today page's list of bids.
void TestOrderRules::dueOrders()
{
    QFETCH(int, days);
    QFETCH(bool, done);
    QFETCH(bool, due);
    OrdersFixture fx;
    // The value goes into the SQL as it stands, so a date carries its own quotes and NULL has
    // none. Days are counted from today, which keeps the rows valid on any date.
    const QString date = days == 999 ? QStringLiteral("NULL")
                                     : QStringLiteral("'%1'").arg(QDate::currentDate().addDays(days).toString(Qt::ISODate));
    fx.addOrder(QStringLiteral("Gebot"), QStringLiteral("Faellig, erledigt"),
                date + (done ? QStringLiteral(", -1") : QStringLiteral(", 0")));
    // The order added above is the only one, so each view must count 1 or 0, and both must agree.
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM qryAuktionen_Faellig")).toInt(), due ? 1 : 0);
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM qryVLToday_Gebot")).toInt(), due ? 1 : 0);
}
