// "+" in every module form that has it, opened from the main window's
// overview as the user opens it: filtered by a value, a record double-clicked.
// The form then shows the new record, whatever the overview holds, and what
// the user types goes there.
#include "ProgramDatabase.h"
#include "ProgramRun.h"
#include "TestCase.h"
#include "TestFixture.h"
#include "UiDriver.h"

#include "app/frmMain.h"
#include "services/records/ModuleForm.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SSTab.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// Two records get the first name and one gets the second, so a filter on the first has something
// to leave out. The third name exists only once it has been typed, which makes the new record
// countable.
const QString kOld = QStringLiteral("Anhänger");
const QString kOther = QStringLiteral("Bohrmaschine");
const QString kTyped = QStringLiteral("Zeltplane");

// Reads through a connection of its own, so it sees what has reached the database file and not
// what a form still holds. No row gives a null string, which equals none of the counts expected
// below.
QString valueOf(const QString& dbPath, const QString& sql)
{
    db::Database d = db::OpenDatabase(dbPath);
    db::Recordset rs = d.OpenRecordset(sql, db::dbOpenSnapshot);
    const QString value = rs.IsEOF() ? QString() : rs.value(0).toString();
    rs.Close();
    d.Close();
    return value;
}

} // namespace

class TestNewRecord : public TestCase {
    Q_OBJECT
private slots:
    void plusShowsTheNewRecord_data();
    void plusShowsTheNewRecord();
};

void TestNewRecord::plusShowsTheNewRecord_data()
{
    // A row leads from the module bar through the overview's filter to the box typed into. Column
    // and caption are separate because they can differ: the collections store Sammlungsbezeichnung
    // but offer "Bezeichnung" as the filter.
    QTest::addColumn<int>("module");      // number in the module bar
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");   // the one the filter and the typing use
    QTest::addColumn<QString>("caption"); // of the filter field
    QTest::addColumn<QString>("box");     // typed into after "+"
    QTest::addColumn<QString>("extra");   // further "column = value" of every row

    const QString title = QStringLiteral("txtDefaultFeld");
    QTest::newRow("addresses") << 1 << "frmAddress" << "tblAdress" << "Nachname" << "Nachname" << title << "";
    QTest::newRow("orders") << 2 << "frmAuktionen" << "tblAuktionen" << "Bezeichnung" << "Bezeichnung" << title << "";
    QTest::newRow("picture archive") << 3 << "frmBildArchiv" << "tblBildArchiv" << "Titel" << "Titel" << title << "";
    QTest::newRow("stamps") << 4 << "frmBriefmarken" << "tblBriefmarken" << "Bezeichnung" << "Bezeichnung" << title
                            << "";
    // The kind column needs a value here so that the records belong to kind 0, and the box is the
    // one with index 0.
    QTest::newRow("media library") << 5 << "frmCDVideo" << "tblCDAV" << "Titel" << "Titel" << "txtDefaultFeld_0"
                                   << "EintragTypNummer = 0";
    QTest::newRow("depot") << 6 << "frmDepot" << "tblDepot" << "Titel" << "Titel" << title << "";
    // The only row whose box is a list that takes typed text, so the check for the preset title is
    // passed over for it.
    QTest::newRow("drive book") << 7 << "frmDriveBook" << "tblDriveBook" << "Fahrtziel" << "Fahrtziel"
                                << "cboFahrtziel" << "";
    QTest::newRow("inventory") << 9 << "frmInventar" << "tblHaushalt" << "Bezeichnung" << "Bezeichnung" << title << "";
    QTest::newRow("coins") << 10 << "frmMuenzen" << "tblMuenzen" << "Bezeichnung" << "Bezeichnung" << title << "";
    QTest::newRow("literature") << 11 << "frmLiteratur" << "tblLiteratur" << "Titel" << "Titel" << title << "";
    QTest::newRow("trip archive") << 13 << "frmReise" << "tblReiseziel" << "Titel" << "Titel" << title << "";
    QTest::newRow("travel expenses") << 14 << "frmTravelCost" << "tblTravelCostReisen" << "Titel" << "Titel" << title
                                     << "";
    QTest::newRow("recipes") << 15 << "frmRecipe" << "tblRezept" << "Rezeptname" << "Rezeptname" << title << "";
    QTest::newRow("collections") << 16 << "frmSammlung" << "tblSammlung" << "Sammlungsbezeichnung" << "Bezeichnung"
                                 << title << "";
    QTest::newRow("insurance") << 17 << "frmInsurance" << "tblVersicherungen" << "Beschreibung" << "Bezeichnung"
                               << title << "";
    QTest::newRow("supplies") << 18 << "frmVorrat" << "tblVorrat" << "Bezeichnung" << "Bezeichnung" << title << "";
    QTest::newRow("wine cellar") << 19 << "frmWines" << "tblWein" << "WeinBez1" << "Wein" << title << "";
}

void TestNewRecord::plusShowsTheNewRecord()
{
    QFETCH(int, module);
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, caption);
    QFETCH(QString, box);
    QFETCH(QString, extra);
    TestFixture fx;
    QVERIFY(CopyProgramDatabase(fx.dbPath()));
    {
        db::Database d = db::OpenDatabase(fx.dbPath());
        // Splits "column = value" at the equals sign to extend both lists of the INSERT.
        // "EintragTypNummer = 0" gives (Titel, EintragTypNummer) and ('Anhänger', 0); an empty
        // text adds nothing.
        const QString column = extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(QLatin1Char('='), 0, 0);
        const QString value = extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(QLatin1Char('='), 1);
        for (const QString& name : {kOld, kOther, kOld})
            d.Execute(QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4%5);")
                          .arg(table, field, column, db::sql::QuoteText(name), value));
        // Closed before the program starts, which opens the same file.
        d.Close();
    }
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    // Set only once main is known to exist. It runs on every way out, failed checks included, and
    // before fx is destroyed because it was declared later.
    const auto finish = qScopeGuard([main] { FinishProgram(main); });
    click(main->lblZORUIModulCaption(module));
    // Filter 1 "<caption> = Anhänger": the overview holds the two of them.
    chooseItem(main->cboFilter, caption);
    // The caption has to be chosen first, since the values offered here belong to that field.
    chooseItem(main->cboWerte, kOld);
    // Two of the three records; "Bohrmaschine" is filtered out.
    QCOMPARE(main->grdUebersicht->RowCount(), 2);

    // A failed check in the handler leaves only the handler, and a form that never opens never
    // calls it. This flag catches the second case.
    bool shown = false;
    // Registered before the double-click below, because the form is dealt with while that click is
    // being handled.
    fx.dialogs().handleForm(form, [&](QWidget& opened) {
        shown = true;
        // A failed check leaves the steps early: the form closes all the same.
        const auto close = qScopeGuard([&opened] {
            if (opened.isVisible())
                opened.close();
        });
        auto& moduleForm = dynamic_cast<ModuleForm&>(opened);
        auto* typed = findControl<QWidget>(&opened, box);
        // A title box (of one line or several) or the typing part of a list
        // that takes typed text.
        auto* combo = qobject_cast<QComboBox*>(typed);
        // A list that takes no typed text has no line edit, so edit stays null and the check below
        // stops the test.
        QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(typed);
        auto* lines = qobject_cast<QPlainTextEdit*>(typed);
        QVERIFY(edit || lines);
        const auto boxText = [edit, lines] { return lines ? lines->toPlainText() : edit->text(); };
        const auto selectedText = [edit, lines] { return lines ? lines->textCursor().selectedText() : edit->selectedText(); };
        // Confirms that the form opened on a filtered record, so the change after "+" means
        // something.
        QCOMPARE(boxText(), kOld);
        click(findControl<QPushButton>(&opened, QStringLiteral("sftBtnNew")));
        // The new record is the one shown, its page in front.
        QVERIFY(typed->isVisible());
        // Asks the data control and not the box: the record itself must have changed, even though
        // the filter does not match the new one.
        QVERIFY(moduleForm.datPando()->Recordset().value(field).toString() != kOld);
        if (box == QLatin1String("txtDefaultFeld") || box.startsWith(QLatin1String("txtDefaultFeld_"))) {
            QCOMPARE(boxText(), QStringLiteral("Neueintrag"));
            // The preset text must be selected so that typing replaces it; otherwise "Zeltplane"
            // would be added to "Neueintrag".
            QCOMPARE(selectedText(), QStringLiteral("Neueintrag"));
        }
        typeInto(typed, kTyped);
        // Closing the form is what has to store the typed text; the counts below look for it in
        // the file.
        click(findControl<QPushButton>(&opened, QStringLiteral("cmdEscape")));
        QVERIFY(!opened.isVisible());
    });
    doubleClickCell(main->grdUebersicht, 1);
    QVERIFY(shown);
    QCOMPARE(fx.dialogs().pending(), 0);
    // Fills %1 and %2 only. The %3 left over is filled by each later arg call with the quoted
    // name.
    const QString count = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = %3;").arg(table, field);
    // Still two: the typed text must not have landed in the record that was opened.
    QCOMPARE(valueOf(fx.dbPath(), count.arg(db::sql::QuoteText(kOld))), QStringLiteral("2"));
    QCOMPARE(valueOf(fx.dbPath(), count.arg(db::sql::QuoteText(kOther))), QStringLiteral("1"));
    QCOMPARE(valueOf(fx.dbPath(), count.arg(db::sql::QuoteText(kTyped))), QStringLiteral("1"));
    // Three records inserted plus the new one. The total also catches a surplus record under some
    // other title, which the counts by name would miss.
    QCOMPARE(valueOf(fx.dbPath(), QStringLiteral("SELECT count(*) FROM %1;").arg(table)), QStringLiteral("4"));
}

QTEST_MAIN(TestNewRecord)
#include "tst_newrecord.moc"
