// What users type into the module forms, through the keyboard, on a small
// household: every form the main window opens, every date field of its
// records, read back from the database after the form closed.

#include "ModuleFormAccess.h"
#include "ProgramRun.h"
#include "TestCase.h"
#include "TestFixture.h"

#include "app/frmMain.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/records/ModuleForm.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

struct TypedDate {
    const char* typed;
    QDate date;
};

// What a German user types, in turn over the date fields met.
const TypedDate kTyped[] = {
    {"24.12.2025", QDate(2025, 12, 24)}, {"5.3.26", QDate(2026, 3, 5)},      {"05.03.2024", QDate(2024, 3, 5)},
    {"24122025", QDate(2025, 12, 24)},   {"24.05.1998", QDate(1998, 5, 24)}, {"5.3.2026", QDate(2026, 3, 5)},
    {"29.02.24", QDate(2024, 2, 29)},
};

// One date field typed into: where its value must land.
struct Expectation {
    QString form, control, table, field, keyField;
    QVariant key;
    QDate date;
};

QString where(const Expectation& e)
{
    return e.form + QLatin1Char(' ') + e.control + QStringLiteral(" (") + e.table + QLatin1Char('.') + e.field
        + QLatin1Char(')');
}

// The primary key column of a table.
QString keyOf(db::Database& dbase, const QString& table)
{
    db::Recordset rs = dbase.OpenRecordset(
        QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE pk = 1;").arg(table), db::dbOpenSnapshot);
    return rs.IsEOF() ? QString() : rs.Fields(0).Value().toString();
}

// Brings the tab page that holds widget to the front as a click on its tab
// would; false when the page's tab is not there to click.
bool showPageOf(QWidget* form, QWidget* widget)
{
    for (SSTab* tabs : form->findChildren<SSTab*>()) {
        for (int page = 0; page < tabs->count(); ++page) {
            if (!tabs->widget(page)->isAncestorOf(widget))
                continue;
            if (!tabs->TabVisible(page))
                return false;
            if (tabs->Tab() != page)
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                                  tabs->tabBar()->tabRect(page).center());
            if (tabs->Tab() != page)
                return false;
        }
    }
    return widget->isVisible() && widget->isEnabled();
}

// The data control a date field is bound to, and its field.
std::pair<DataControl*, QString> bindingOf(QWidget* form, QWidget* picker)
{
    for (DataControl* data : form->findChildren<DataControl*>()) {
        const QString field = data->boundField(picker);
        if (!field.isEmpty())
            return {data, field};
    }
    return {nullptr, QString()};
}

} // namespace

class TestTyping : public TestCase {
    Q_OBJECT
private slots:
    void datesTypedIntoEveryModuleForm();
};

// In every module form opened from the overview, each date field of the
// shown record takes a German date typed key by key and leaves it on Tab;
// one date that does not exist is refused in German and changes nothing.
void TestTyping::datesTypedIntoEveryModuleForm()
{
    TestFixture fx;
    QVERIFY(MakeSmallHousehold(fx.dbPath()));
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    QList<Expectation> expected;
    QStringList formsTyped, notReached;
    int next = 0;
    OnEveryModuleForm(fx, main, [&](const QString& formName, QWidget& form) {
        QList<DTPicker*> pickers = form.findChildren<DTPicker*>();
        bool refused = false;
        for (DTPicker* picker : pickers) {
            const auto [data, field] = bindingOf(&form, picker);
            if (!data)
                continue;   // a period or a choice of the form, no field of a record
            db::Recordset rs = data->Recordset();
            if (!rs || rs.RecordCount() == 0 || rs.IsBOF() || rs.IsEOF() || !showPageOf(&form, picker)) {
                notReached << formName + QLatin1Char(' ') + picker->objectName();
                continue;
            }
            const TypedDate& t = kTyped[next++ % std::size(kTyped)];
            typeInto(picker, QString::fromLatin1(t.typed));
            pressKey(picker, Qt::Key_Tab);
            QVERIFY2(!picker->isTyping(), qPrintable(formName + QLatin1Char(' ') + picker->objectName()));
            Expectation e{formName, picker->objectName(), rs.Fields(field).SourceTable(),
                          rs.Fields(field).SourceField(), {}, {}, t.date};
            db::Database dbase = data->Database();
            e.keyField = keyOf(dbase, e.table);
            e.key = rs.Fields(e.keyField).Value();
            expected << e;
            if (!refused) {
                // A day that does not exist: the German refusal, the typed date kept.
                refused = true;
                const qsizetype shownBefore = fx.dialogs().shown().size();
                fx.dialogs().answerMsgBox(Msg::OK);
                typeInto(picker, QStringLiteral("31.02.2023"));
                pressKey(picker, Qt::Key_Tab);
                QCOMPARE(fx.dialogs().shown().size(), shownBefore + 1);
                QVERIFY(fx.dialogs().texts().last().startsWith(QStringLiteral("Ungültiges Datum eingegeben: 31.02.2023")));
                QCOMPARE(picker->Value().toDate(), t.date);
            }
        }
        if (refused)
            formsTyped << formName;
        click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
    });
    qInfo().noquote() << "not reached:" << notReached.join(QStringLiteral(", "));

    db::Database dbase = db::OpenDatabase(fx.dbPath());
    for (const Expectation& e : std::as_const(expected)) {
        QVERIFY2(!e.table.isEmpty() && !e.keyField.isEmpty() && e.key.isValid(), qPrintable(where(e)));
        db::Recordset rs = dbase.OpenRecordset(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = %4;")
                                                   .arg(e.field, e.table, e.keyField, e.key.toString()),
                                               db::dbOpenSnapshot);
        QVERIFY2(!rs.IsEOF(), qPrintable(where(e)));
        QCOMPARE(rs.Fields(0).Value().toString().left(10), e.date.toString(Qt::ISODate));
    }
    // Every module form with date fields of its records was typed into.
    const QStringList forms = {"frmAddress", "frmAuktionen", "frmBildArchiv", "frmBriefmarken", "frmCDVideo",
                               "frmDepot", "frmDriveBook", "frmKasse", "frmInventar", "frmMuenzen",
                               "frmReise", "frmTravelCost", "frmSammlung", "frmInsurance", "frmVorrat", "frmWines"};
    for (const QString& form : forms)
        QVERIFY2(formsTyped.contains(form), qPrintable(form + QStringLiteral(" had no date field typed into")));
    FinishProgram(main);
}

QTEST_MAIN(TestTyping)
#include "tst_typing.moc"
