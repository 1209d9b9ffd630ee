// The main window's overview against the shipped database: every module's
// columns, the header sort, the filter rows, the module filters, "Alle
// zeigen" and the Today page.
#include "ProgramDatabase.h"
#include "TestCase.h"
#include "TestFixture.h"
#include "app/basStartup.h"
#include "app/frmMain.h"
#include "overview/ModuleForms.h"
#include "overview/OverviewSettings.h"
#include "overview/frmOptionen.h"
#include "platform/db/Database.h"
#include "platform/instance/Instance.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/StatusBar.h"

#include <QtTest>

namespace {
const QString App = QStringLiteral("VELUNDA");

// Starts the program on a copy of the shipped database after running setup.
frmMain* start(TestFixture& fx, const QStringList& setup = {})
{
    if (!CopyProgramDatabase(fx.dbPath()))
        return nullptr;
    {
        db::Database d = db::OpenDatabase(fx.dbPath());
        for (const QString& sql : setup)
            d.Execute(sql);
    }
    // The entry count skips its steps while the overview holds no recordset
    // (91) or no rows (3021), as in every run of the program.
    TestFixture::allowSkippedError(91, QStringLiteral("basVelunda::ShowEntryCount"));
    TestFixture::allowSkippedError(3021, QStringLiteral("basVelunda::ShowEntryCount"));
    basStartup::SetProgramFolder(fx.programFolder());
    basStartup::SetCommandLine(QString());
    settings::SaveSetting(App, QStringLiteral("InternalKeys"), QStringLiteral("DoNotShowSnapInHint"),
                          QStringLiteral("1"));
    if (!basStartup::Main())
        return nullptr;
    return frmMainForm.loaded();
}

void finish(frmMain* main)
{
    main->Timer1->stop();
    basStartup::SetEndProgram([] {});
    main->close();
    QTest::qWait(150);
    basStartup::SetEndProgram({});
    main->Timer1->stop();
    delete main;
    instance::ReleaseInstanceLock();
}

// Ends the program when the test ends, also after a failed check.
struct Finisher {
    frmMain* main;
    ~Finisher() { finish(main); }
};

void select(frmMain* main, int module)
{
    qint16 m = qint16(module);
    main->SomethingClicked(m);
}

// A field of every row the overview holds, in its order.
QStringList column(frmMain* main, const QString& field)
{
    QStringList values;
    db::Recordset rs = main->datPando->Recordset().Clone();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        values << rs.value(field).toString();
    return values;
}

QStringList items(QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

const QStringList Vouchers = {
    "INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, VonAn, Betreff) VALUES (0, 100, '2002-03-07', 'O''Brien', 'a');",
    "INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, VonAn, Betreff) VALUES (1, -20.5, '2002-06-01 10:30:00', 'Meier', 'b');",
    "INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, VonAn, Betreff) VALUES (1, 100, '2003-01-01', 'Zander', 'c');",
    "INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, VonAn, Betreff) VALUES (0, 7, '2002-12-31', 'Abel', 'd');",
};
} // namespace

class tst_overview : public TestCase {
    Q_OBJECT
private slots:
    // Each module opens its query with the table's columns: every field
    // exists in the query, the filter lists offer the captions in order,
    // the tab buttons and module filters carry their captions, and the
    // column formats follow the field types.
    void everyModuleOpensItsOverview()
    {
        TestFixture fx;
        frmMain* main = start(fx);
        QVERIFY(main);
        const Finisher done{main};
        for (int module = 1; module <= 19; ++module) {
            if (module == overview::UserDataModule)
                continue;
            const overview::ModuleSettings* s = overview::SettingsFor(module);
            select(main, module);
            const QString where = QStringLiteral("module %1").arg(module);
            QVERIFY2(main->datPando->Recordset(), qPrintable(where));
            QCOMPARE(main->Caption(), "VELUNDA - " + overview::ModuleCaption(module));
            QCOMPARE(main->sOverviewQuery, QString::fromLatin1(s->query));
            const std::vector<overview::Column>& columns =
                module == overview::MediaModule ? overview::MediaKindColumns(0) : s->columns;
            DBGridColumns& grid = main->grdUebersicht->Columns();
            QCOMPARE(grid.Count(), int(columns.size()));
            QCOMPARE(main->iColumnCount, grid.Count());
            for (int k = 0; k < grid.Count(); ++k) {
                const QString field = QString::fromUtf8(columns[k].field);
                QCOMPARE(grid[k].Caption(), QString::fromUtf8(columns[k].caption));
                QCOMPARE(grid[k].DataField(), field);
                QCOMPARE(main->sFilterFields.at(k), field);
                QCOMPARE(main->cboFilter3->itemText(k), grid[k].Caption());
                const int type = main->datPando->Recordset().Fields(field).Type();   // throws when missing
                const QString expected = type == db::dbCurrency ? "Currency"
                                         : (type == db::dbLong || type == db::dbInteger || type == db::dbDouble)
                                             ? "General Number"
                                             : "";
                QVERIFY2(grid[k].NumberFormat() == expected, qPrintable(where + " " + field));
                QCOMPARE(grid[k].Alignment() == 1, !expected.isEmpty() || type == db::dbDate);
            }
            for (std::size_t k = 0; k < 8; ++k)
                QCOMPARE(main->cmdButton(int(k))->text(),
                         k < s->tabButtons.size() ? QString::fromUtf8(s->tabButtons[k]) : QString());
            for (int k = 0; k < 4; ++k) {
                const bool used = k < int(s->filters.size());
                QCOMPARE(main->chkModulSpezifischerFilter(k)->isVisibleTo(main), used);
                QCOMPARE(main->lblModulSpezifischerFilterCaption(k)->text(),
                         used ? QString::fromUtf8(s->filters[k].caption) : QString());
            }
            QCOMPARE(main->cmdSpezial->isVisibleTo(main), module == overview::CashBookModule);
            QCOMPARE(main->cboCDAV->isVisibleTo(main), module == overview::MediaModule);
            QVERIFY(main->chkShowAll->isChecked());
        }
        QCOMPARE(main->cmdSpezial->text(), QString());
        select(main, 8);
        QCOMPARE(main->cmdSpezial->text(), "Budgets");
    }

    void mediaKindsSwitchColumns()
    {
        TestFixture fx;
        frmMain* main = start(fx);
        QVERIFY(main);
        const Finisher done{main};
        select(main, overview::MediaModule);
        main->cboCDAV->setCurrentIndex(4);
        QCOMPARE(main->grdUebersicht->Columns().Count(), 11);
        QCOMPARE(items(main->cboFilter).last(), "Gekauft bei");
        QCOMPARE(main->grdUebersicht->Columns()[9].NumberFormat(), "Currency");
        main->cboCDAV->setCurrentIndex(0);
        QCOMPARE(items(main->cboFilter2), (QStringList{"Titel", "Kategorie", "Aufbewahrungsort"}));
        main->cboCDAV->setCurrentIndex(3);
        select(main, overview::MediaModule);   // choosing the module again returns to CDs
        QCOMPARE(main->cboCDAV->currentIndex(), 0);
    }

    void optionsPageAndToday()
    {
        TestFixture fx;
        frmMain* main = start(fx);
        QVERIFY(main);
        const Finisher done{main};
        select(main, 20);
        QVERIFY(main->cmdOpt(5)->isVisibleTo(main));
        QVERIFY(!main->grdUebersicht->isVisibleTo(main));
        QVERIFY(!main->cboFilter->isVisibleTo(main));
        select(main, 0);
        QCOMPARE(main->Caption(), "VELUNDA - Today");
        QVERIFY(main->fraVLToday->isVisibleTo(main));
    }

    void headerSortToggles()
    {
        TestFixture fx;
        frmMain* main = start(fx, Vouchers);
        QVERIFY(main);
        const Finisher done{main};
        select(main, overview::CashBookModule);
        const QStringList byName = {"Abel", "Meier", "O'Brien", "Zander"};
        QStringList reversed = byName;
        std::reverse(reversed.begin(), reversed.end());
        main->grdUebersicht_HeadClick(0);
        QCOMPARE(column(main, "VonAn"), byName);
        main->grdUebersicht_HeadClick(0);
        QCOMPARE(column(main, "VonAn"), reversed);
        main->grdUebersicht_HeadClick(0);
        QCOMPARE(column(main, "VonAn"), byName);
        main->grdUebersicht_HeadClick(3);
        QCOMPARE(main->iSortColumn, 4);
        QCOMPARE(column(main, "VonAn"), (QStringList{"O'Brien", "Meier", "Abel", "Zander"}));
    }

    // A value row and a date row, each of another field type, narrow the
    // overview together; "Alle zeigen" brings every row back.
    void filterRows_data()
    {
        QTest::addColumn<QString>("field");      // caption in the field list
        QTest::addColumn<QString>("value");      // "" for the date row
        QTest::addColumn<QStringList>("names");  // VonAn of the rows left
        QTest::newRow("text with apostrophe") << "Von/An" << "O'Brien" << QStringList{"O'Brien"};
        QTest::newRow("amount") << "Betrag" << "100" << QStringList{"O'Brien", "Zander"};
        QTest::newRow("date range") << "Belegdatum" << "" << QStringList{"O'Brien", "Meier", "Abel"};
    }
    void filterRows()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, names);
        TestFixture fx;
        frmMain* main = start(fx, Vouchers);
        QVERIFY(main);
        const Finisher done{main};
        select(main, overview::CashBookModule);
        main->cboFilter->setCurrentIndex(main->cboFilter->findText(field));
        main->cboFilter_Click(1);
        if (value.isEmpty()) {
            QVERIFY(main->DTPicker1->isVisibleTo(main));
            QVERIFY(!main->cboWerte->isVisibleTo(main));
            QCOMPARE(main->DTPicker1->date(), QDate(2002, 3, 7));
            QCOMPARE(main->DTPicker2->date(), QDate::currentDate());
            main->DTPicker2->setValue(QDate(2002, 12, 31));
            main->cmdExecuteFilter->click();
        } else {
            QVERIFY(main->cboWerte->isVisibleTo(main));
            const int index = main->cboWerte->findText(value);
            QVERIFY2(index >= 0, qPrintable(items(main->cboWerte).join('|')));
            main->cboWerte->setCurrentIndex(index);
            main->cboWerte_Click(1);
        }
        QCOMPARE(column(main, "VonAn"), names);
        QVERIFY(!main->chkShowAll->isChecked());
        QVERIFY(!main->cboFilter->isEnabled());
        QCOMPARE(main->stsStatusBar->Panels(2).Text(), QString::number(names.size()) + " Einträge");

        // A second row narrows further: only incomes of type 0 by their account-less text.
        main->cboFilter2->setCurrentIndex(main->cboFilter2->findText("Betreff"));
        main->cboFilter_Click(2);
        main->cboWerte2->setCurrentIndex(main->cboWerte2->findText("a"));
        main->cboWerte_Click(2);
        QCOMPARE(column(main, "VonAn"), QStringList{"O'Brien"});

        main->chkShowAll->setChecked(true);
        QCOMPARE(column(main, "VonAn").size(), 4);
        QVERIFY(main->cboFilter->isEnabled());
        QCOMPARE(main->cboWerte->count(), 0);
    }

    void moduleFiltersReplaceTheRows()
    {
        TestFixture fx;
        frmMain* main = start(fx, Vouchers);
        QVERIFY(main);
        const Finisher done{main};
        select(main, overview::CashBookModule);
        main->chkModulSpezifischerFilter(0)->setChecked(true);
        QCOMPARE(column(main, "VonAn"), (QStringList{"O'Brien", "Abel"}));
        QVERIFY(!main->chkShowAll->isChecked());
        main->chkModulSpezifischerFilter(1)->setChecked(true);
        QVERIFY(!main->chkModulSpezifischerFilter(0)->isChecked());
        QCOMPARE(column(main, "VonAn"), (QStringList{"Meier", "Zander"}));
        main->chkModulSpezifischerFilter(1)->setChecked(false);
        QCOMPARE(column(main, "VonAn").size(), 2);
        main->chkShowAll->setChecked(true);
        QCOMPARE(column(main, "VonAn").size(), 4);
        QVERIFY(!main->chkModulSpezifischerFilter(1)->isChecked());
    }

    // The seven lists show due rows; the buttons switch the module and open
    // its form on the page of the list.
    void todayPage()
    {
        TestFixture fx;
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        frmMain* main = start(fx, {
            "INSERT INTO tblAdress (AdressID, Nachname, Vorname, Geburtstag, Jahrestag, JahrestagEreignis) "
            "VALUES (1, 'Roth', 'Eva', '1970-" + today.mid(5) + "', '1990-" + today.mid(5) + "', 'Hochzeit');",
            "INSERT INTO tblTaetigkeiten (TaskName, TaskReminder, AdressID) VALUES ('Anrufen', '" + today + "', 1);",
            "INSERT INTO tblZahlungenGeplant (Zahlungstermin, Empfaenger, Betrag) VALUES ('" + today + "', 'Miete', -500);",
            "INSERT INTO tblDepot (Titel, Faelligkeitsdatum) VALUES ('Anleihe', '" + today + "');",
            "INSERT INTO tblAuktionen (Bezeichnung, Faellig) VALUES ('Lampe', '" + today + "');",
            "INSERT INTO tblVorrat (Bezeichnung, Menge, Mindestvorratbestand) VALUES ('Mehl', 1, 5);",
        });
        QVERIFY(main);
        const Finisher done{main};
        select(main, 0);
        const QString day = QDate::currentDate().toString("dd.MM.");
        const struct {
            DataControl* list;
            QString name;
        } expected[] = {
            {main->datGeburtstag, day + " Eva Roth"},
            {main->datJahrestage, day + " Eva Roth"},
            {main->datTasks, "Anrufen (Roth)"},
            {main->datGeplanteTransaktionen, day + QDate::currentDate().toString("yyyy") + " Miete: -500,00"},
            {main->datDepot, day + QDate::currentDate().toString("yyyy") + " Anleihe"},
            {main->datGebot, day + QDate::currentDate().toString("yyyy") + " Lampe"},
            {main->datEinkauf, "Mehl"},
        };
        for (const auto& e : expected) {
            db::Recordset rs = e.list->Recordset();
            QVERIFY(rs);
            rs.MoveFirst();
            QVERIFY2(rs.value("Name").toString().startsWith(e.name), qPrintable(rs.value("Name").toString()));
        }
        QCOMPARE(main->dbgrdTasks->Columns()[0].Caption(), "Tätigkeiten");

        QList<int> opened;
        overview::RegisterModuleForm(18, [&](int page) { opened << 18 << page; });
        main->cmdVorrat->click();
        overview::UnregisterModuleForm(18);
        QCOMPARE(opened, (QList<int>{18, 1}));
        QCOMPARE(main->iActiveModule, 18);
        QVERIFY(!main->fraVLToday->isVisibleTo(main));
    }

    void tabButtonsOpenTheFormAndRequery()
    {
        TestFixture fx;
        frmMain* main = start(fx, Vouchers);
        QVERIFY(main);
        const Finisher done{main};
        select(main, 1);
        QList<int> pages;
        overview::RegisterModuleForm(1, [&](int page) {
            pages << page;
            db::OpenDatabase(fx.dbPath()).Execute("INSERT INTO tblAdress (Nachname) VALUES ('Neu');");
        });
        main->cmdButton(3)->click();
        main->grdUebersicht_DblClick();
        overview::UnregisterModuleForm(1);
        QCOMPARE(pages, (QList<int>{4, 1}));
        QCOMPARE(column(main, "Nachname").count("Neu"), 2);
    }

    void optionsDialogStoresTheDateFormat()
    {
        TestFixture fx;
        frmMain* main = start(fx, Vouchers);
        QVERIFY(main);
        const Finisher done{main};
        frmOptionen* dialog = frmOptionenForm.get();
        QCOMPARE(dialog->cboDateFormat->currentText(), "Short Date");
        dialog->cboDateFormat->setCurrentIndex(dialog->cboDateFormat->findText("Long Date"));
        dialog->cmdOK->click();
        QCOMPARE(frmOptionen::StoredDateFormat(), "Long Date");
        select(main, overview::CashBookModule);
        QCOMPARE(main->grdUebersicht->Columns()[3].NumberFormat(), "Long Date");
        QCOMPARE(main->grdUebersicht->Columns()[3].Width(), 2500);
    }
};

int runUnitTests(int argc, char** argv);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tst_overview t;
    int status = QTest::qExec(&t, argc, argv);
    status |= runUnitTests(argc, argv);
    return status;
}

#include "tst_overview.moc"
