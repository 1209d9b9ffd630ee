/*
 * Checks the query builder from two sides: its text functions directly, and its window driven by
 * clicks as a user would. The window tests pass a lambda to one helper, which opens the form on
 * the fixture's database, runs the lambda and makes sure the form is closed again. Within a lambda
 * the steps build on each other: tables chosen first, then a field, an operator and a value, and
 * the criteria text grows from one step to the next. Message box answers are lined up before the
 * click that raises the box.
 */
#include "ExchangeFixture.h"
#include "Suites.h"

#include "OverviewMain.h"

#include "exchange/ExchangeRegistration.h"
#include "exchange/QueryBuilder.h"
#include "exchange/frmQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"
#include "services/kit/FormRegistry.h"
#include "services/settings/basConstants.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <functional>
#include <memory>

using namespace exchange;

namespace {

// The window as the registry makes it, shown and activated.
void WithQueryBuilder(ExchangeFixture& fx, const std::function<void(frmQuery&)>& action)
{
    // A global that keeps this path after the helper returns, so each window test sets it anew by
    // coming through here.
    basConstants::gsDBPath = fx.dbPath();
    exchange::RegisterForms();
    OverviewMain main(fx.dbPath(), QStringLiteral("Velunda"));
    QWidget* widget = basVelunda::CreateForm(QStringLiteral("frmQuery"), main);
    // Must stand before the cast, which is unchecked: a null widget ends the helper here, and the
    // action does not run. Only the helper returns; the calling test goes on after it.
    QVERIFY(widget);
    auto* form = static_cast<frmQuery*>(widget);
    form->show();
    form->Activate();
    action(*form);
    // An action may close the window itself; otherwise its own button does it, so closing is
    // tested on both ways. A failed check inside the action leaves only the lambda, so the window
    // is still closed here.
    if (form->isVisible())
        click(form->cmdClose);
    QVERIFY(!form->isVisible());
}

// Gives the first row whose text matches exactly, upper and lower case included, or -1 if there is
// none; tests use -1 to show that a table is not listed.
int Row(const QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == text)
            return i;
    }
    return -1;
}

} // namespace

// Each row holds an input, its bracketed form and its two parts. A name without a dot is all field
// and has an empty table; with two dots the last two parts count, so "db.tblAdress.Nachname" gives
// "tblAdress" and "Nachname".
void TestQueryBuilder::textRules_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("bracketed");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << QStringLiteral("tblAdress") << QStringLiteral("tblAdress") << QString() << QStringLiteral("tblAdress");
    QTest::newRow("blank") << QStringLiteral("Meine Tabelle") << QStringLiteral("[Meine Tabelle]") << QString()
                           << QStringLiteral("Meine Tabelle");
    QTest::newRow("bracketed") << QStringLiteral("[A B]") << QStringLiteral("[A B]") << QString() << QStringLiteral("[A B]");
    QTest::newRow("entry") << QStringLiteral("tblAdress.Nachname") << QStringLiteral("tblAdress.Nachname") << QStringLiteral("tblAdress")
                           << QStringLiteral("Nachname");
    QTest::newRow("two dots") << QStringLiteral("db.tblAdress.Nachname") << QStringLiteral("db.tblAdress.Nachname")
                              << QStringLiteral("tblAdress") << QStringLiteral("Nachname");
}

void TestQueryBuilder::textRules()
{
    QFETCH(QString, input);
    QFETCH(QString, bracketed);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QCOMPARE(BracketName(input), bracketed);
    // Brackets taken off again give the input back, except where it came with its own: "[A B]" has
    // 5 characters, and mid(1, 3) leaves "A B".
    QCOMPARE(UnbracketName(BracketName(input)), input.startsWith(QLatin1Char('[')) ? input.mid(1, input.size() - 2) : input);
    QCOMPARE(SplitQualifiedName(input, 0), table);
    QCOMPARE(SplitQualifiedName(input, 1), field);
}

void TestQueryBuilder::connectAndCriteriaParts()
{
    ConnectParts parts;
    // DATABASE and DBQ both fill the database part; here DBQ, the later one, leaves "b".
    SplitConnectString(QStringLiteral("ODBC;DSN=haus;uid=anna;PWD=geheim;DATABASE=a;DBQ=b;Server=s"), parts);
    QCOMPARE(parts.dsn, QStringLiteral("haus"));
    QCOMPARE(parts.uid, QString());   // keys are compared as spelled
    QCOMPARE(parts.pwd, QStringLiteral("geheim"));
    QCOMPARE(parts.database, QStringLiteral("b"));
    QCOMPARE(parts.server, QStringLiteral("s"));
    // Each call takes its part off the front of text, so the order of the calls matters. The comma
    // between the quotes does not divide, and the quotes and the blanks around a part are dropped.
    QString text = QStringLiteral("\"a,b\" , c");
    QCOMPARE(NextCriteriaPart(text, QStringLiteral(",")), QStringLiteral("a,b"));
    QCOMPARE(NextCriteriaPart(text, QStringLiteral(",")), QStringLiteral("c"));
    QCOMPARE(text, QString());
}

// Tables chosen, values listed, criteria added by UND and ODER; a quote in a
// value stays inside its literal, letters for a number are refused.
void TestQueryBuilder::throughWindow()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    // The doubled quote is SQL's spelling of one quote: the stored value is O'Neill.
    fx.database().Execute(QStringLiteral("INSERT INTO tblAnrede (Anrede) VALUES ('O''Neill')"));
    WithQueryBuilder(fx, [&](frmQuery& form) {
        QCOMPARE(form.cboValue->currentText(), QString());
        QVERIFY(Row(form.lstTables, QStringLiteral("tblAnrede")) >= 0);
        // SQLite's own bookkeeping table is not offered to the user.
        QCOMPARE(Row(form.lstTables, QStringLiteral("sqlite_sequence")), -1);
        // Without a table AND does nothing.
        click(form.cmdAnd);
        QCOMPARE(form.txtCriteria->toPlainText(), QString());
        QCOMPARE(form.cboGroupByField->count(), 0);

        clickCell(form.lstTables, Row(form.lstTables, QStringLiteral("tblAnrede")));
        QCOMPARE(form.cboField->currentText(), QStringLiteral("tblAnrede.Anrede"));
        QCOMPARE(form.cboField->count(), 2);
        QCOMPARE(form.cboGroupByField->itemText(0), QStringLiteral("(none)"));
        chooseItem(form.cboField, QStringLiteral("tblAnrede.Anrede"));
        click(form.cmdGetValues);
        QVERIFY(form.cboValue->findText(QStringLiteral("O'Neill")) >= 0);
        form.cboValue->setCurrentIndex(form.cboValue->findText(QStringLiteral("O'Neill")));
        chooseItem(form.cboOperator, QStringLiteral("="));
        click(form.cmdAnd);
        // A text field's value becomes a literal with its quote doubled, so O'Neill is written
        // 'O''Neill'.
        QCOMPARE(form.txtCriteria->toPlainText(), QStringLiteral("tblAnrede.Anrede = 'O''Neill'"));

        chooseItem(form.cboField, QStringLiteral("tblAnrede.AnredeID"));
        chooseItem(form.cboOperator, QStringLiteral(">"));
        typeInto(form.cboValue, QStringLiteral("1; DROP TABLE tblAnrede"));
        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdOr);
        QCOMPARE(fx.dialogs().shown().last().text,
                 QStringLiteral("Der Wert „1; DROP TABLE tblAnrede“ ist keine Zahl; das Feld „tblAnrede.AnredeID“ nimmt nur Zahlen auf."));
        QCOMPARE(fx.dialogs().shown().last().icon, Msg::Exclamation);
        // The refused value leaves the criteria as they were, without a dangling "Or".
        QCOMPARE(form.txtCriteria->toPlainText(), QStringLiteral("tblAnrede.Anrede = 'O''Neill'"));
        typeInto(form.cboValue, QStringLiteral("10"));
        click(form.cmdOr);
        // A number stands without quotes, and the further condition begins on a new line.
        QCOMPARE(form.txtCriteria->toPlainText(), QStringLiteral("tblAnrede.Anrede = 'O''Neill'\n Or tblAnrede.AnredeID > 10"));

        click(form.cmdCopyClipboard);
        QCOMPARE(QApplication::clipboard()->text(), form.txtCriteria->toPlainText());

        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdJoin);
        QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("You Must Have at Least 2 Tables Selected!"));
        clickCell(form.lstTables, Row(form.lstTables, QStringLiteral("tblTitel")));
        // The list of shown dialogs keeps the earlier ones, so the absence of a new message is
        // seen by its unchanged size.
        const int shown = fx.dialogs().shown().size();
        click(form.cmdJoin);
        QCOMPARE(fx.dialogs().shown().size(), shown);

        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdRunQuery);
        QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral(" DEBUG : Query ausfuehren - STOP "));
        QCOMPARE(fx.dialogs().shown().last().icon, Msg::NoIcon);

        click(form.cmdClear);
        QCOMPARE(form.lstTables->selectedItems().size(), 0);
        QCOMPARE(form.txtCriteria->toPlainText(), QString());
    });
    // The table still has rows: the DROP typed as a value was not run.
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")) > 0, true);
}

// A table gone since the list was filled, and names that need quoting.
void TestQueryBuilder::unknownAndQuotedNames()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    // Within the SQL quotes a doubled quote stands for one, so the table is named Alte "Liste" ]x
    // and its field Wert; DROP.
    fx.database().Execute(QStringLiteral("CREATE TABLE \"Alte \"\"Liste\"\" ]x\" (\"Wert; DROP\" TEXT)"));
    fx.database().Execute(QStringLiteral("INSERT INTO \"Alte \"\"Liste\"\" ]x\" VALUES ('eins')"));
    fx.database().Execute(QStringLiteral("CREATE TABLE tblWeg (Name TEXT)"));
    WithQueryBuilder(fx, [&](frmQuery& form) {
        const int odd = Row(form.lstTables, QStringLiteral("Alte \"Liste\" ]x"));
        QVERIFY(odd >= 0);
        clickCell(form.lstTables, odd);
        // Both parts are put in brackets, and the "]" inside the table's name stays single.
        QCOMPARE(form.cboField->currentText(), QStringLiteral("[Alte \"Liste\" ]x].[Wert; DROP]"));
        click(form.cmdGetValues);
        QCOMPARE(form.cboValue->currentText(), QStringLiteral("eins"));
        click(form.cmdAnd);
        QCOMPARE(form.txtCriteria->toPlainText(), QStringLiteral("[Alte \"Liste\" ]x].[Wert; DROP] = 'eins'"));
        clickCell(form.lstTables, odd);

        clickCell(form.lstTables, Row(form.lstTables, QStringLiteral("tblWeg")));
        // Dropped only after it was chosen, so the window still offers a field of a table that is
        // gone.
        fx.database().Execute(QStringLiteral("DROP TABLE tblWeg"));
        // Two answers, as the value list and the criteria button each refuse the missing table.
        fx.dialogs().answerMsgBox(Msg::OK).answerMsgBox(Msg::OK);
        click(form.cmdGetValues);
        QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Die Tabelle „tblWeg“ gibt es in der Datenbank nicht."));
        click(form.cmdAnd);
        QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Die Tabelle „tblWeg“ gibt es in der Datenbank nicht."));
        QCOMPARE(form.txtCriteria->toPlainText(), QStringLiteral("[Alte \"Liste\" ]x].[Wert; DROP] = 'eins'"));
    });
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Alte \"\"Liste\"\" ]x\"")).toInt(), 1);
}

// The values offered for a field are its texts as stored, a U+FEFF before
// one kept; a value of nothing but blanks, U+FEFF among them, is none to
// offer.
void TestQueryBuilder::distinctValuesAsStored()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    fx.database().Execute(QStringLiteral("CREATE TABLE tblWerte (Wert TEXT)"));
    // Six rows leave two values: U+FEFF alone, the blank and NULL drop out, and the two equal
    // "zwei" entries become one.
    fx.database().Execute(QStringLiteral("INSERT INTO tblWerte VALUES (char(65279) || 'eins'), (char(65279)), (' '), "
                                         "('zwei' || char(65279)), (NULL), ('zwei' || char(65279))"));
    QStringList values = DistinctValues(fx.database(), QStringLiteral("tblWerte"), QStringLiteral("Wert"));
    // Sorted so that the test does not depend on the order returned; "z" comes before U+FEFF,
    // which puts "zwei" first.
    values.sort();
    QCOMPARE(values, (QStringList{QStringLiteral("zwei\uFEFF"), QStringLiteral("\uFEFFeins")}));
}
