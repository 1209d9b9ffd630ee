// The main window's overview against the shipped database: every module's
// columns, the header sort, the filter rows, the module filters, "Alle
// zeigen" and the Today page.
#include "ExportWatch.h"
#include "ProbeModuleForm.h"
#include "ProgramDatabase.h"
#include "RefusingDatabase.h"
#include "TestCase.h"
#include "TestFixture.h"
#include "UiDriver.h"
#include "app/basStartup.h"
#include "app/frmMain.h"
#include "overview/OverviewSettings.h"
#include "overview/frmOptionen.h"
#include "services/export/ExportProgress.h"
#include "services/settings/AnsiCodePage.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/records/ModuleForm.h"
#include "platform/ErrorTrace.h"
#include "platform/db/Database.h"
#include "platform/db/TextOrder.h"
#include "platform/instance/Instance.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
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

using modules::Area;

// Clicks the module's caption in the module bar.
void select(frmMain* main, int module)
{
    click(findControl<QWidget>(main, QStringLiteral("lblZORUIModulCaption_%1").arg(module)));
}

void select(frmMain* main, Area area)
{
    select(main, modules::Number(area));
}

// Field 0 of the overview's row at that place, in the overview's order.
QVariant overviewValueAt(frmMain* main, int row)
{
    db::Recordset rs = main->datPando->Recordset().Clone();
    rs.MoveFirst();
    for (int i = 0; i < row; ++i)
        rs.MoveNext();
    return rs.Fields(0).Value();
}

// A field of every row the overview holds, in its order.
QStringList column(frmMain* main, const QString& field)
{
    QStringList values;
    db::Recordset rs = main->datPando->Recordset().Clone();
    if (rs.RecordCount() == 0)
        return values;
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
// The overview's header, counting how often a caption's size is measured.
class CaptionCountingHeader : public QHeaderView {
public:
    explicit CaptionCountingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    mutable int measured = 0;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        ++measured;
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    }
};

} // namespace

class tst_overview : public TestCase {
    Q_OBJECT
private slots:
    // Each module opens its query with the table's columns: every field
    // exists in the query, the filter lists offer the captions in order,
    // the tab buttons and module filters carry their captions, and the
    // column formats follow the field types.
    // A switch lays the overview grid out once for the columns it removes
    // and once for those it adds, not after each column: each layout
    // measures every header caption again (a third of the depot's switch).
    void switchLaysTheColumnsOutOnce()
    {
        TestFixture fx;
        frmMain* main = start(fx);
        QVERIFY(main);
        const Finisher done{main};
        select(main, Area::Kasse);
        auto* header = new CaptionCountingHeader(main->grdUebersicht);
        const bool shown = main->grdUebersicht->horizontalHeader()->isVisible();
        main->grdUebersicht->setHorizontalHeader(header);
        header->setVisible(shown);
        const int before = main->grdUebersicht->Columns().Count();
        header->measured = 0;
        select(main, Area::Depot);
        const int after = main->grdUebersicht->Columns().Count();
        QVERIFY(before > 5 && after > 5);
        QVERIFY2(header->measured <= 3 * after, qPrintable(QString::number(header->measured)));
    }

    void everyModuleOpensItsOverview()
    {
        TestFixture fx;
        frmMain* main = start(fx);
        QVERIFY(main);
        const Finisher done{main};
        for (const modules::ModuleDescriptor& d : modules::Catalogue()) {
            if (d.shows != modules::Shows::Overview)
                continue;
            const modules::OverviewSettings* s = &d.overview;
            select(main, d.area);
            const QString where = QStringLiteral("module %1").arg(modules::Number(d.area));
            QVERIFY2(main->datPando->Recordset(), qPrintable(where));
            QCOMPARE(main->Caption(), "VELUNDA - " + modules::Caption(d.area));
            QCOMPARE(main->sOverviewQuery, QString::fromLatin1(s->query));
            const std::vector<modules::Column>& columns =
                d.area == Area::CDVideo ? overview::MediaKindColumns(0) : s->columns;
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
            QCOMPARE(main->cmdSpezial->isVisibleTo(main), d.area == Area::Kasse);
            QCOMPARE(main->cboCDAV->isVisibleTo(main), d.area == Area::CDVideo);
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
        select(main, Area::CDVideo);
        main->cboCDAV->setCurrentIndex(4);
        QCOMPARE(main->grdUebersicht->Columns().Count(), 11);
        QCOMPARE(items(main->cboFilter).last(), "Gekauft bei");
        QCOMPARE(main->grdUebersicht->Columns()[9].NumberFormat(), "Currency");
        main->cboCDAV->setCurrentIndex(0);
        QCOMPARE(items(main->cboFilter2), (QStringList{"Titel", "Kategorie", "Aufbewahrungsort"}));
        main->cboCDAV->setCurrentIndex(3);
        select(main, Area::CDVideo);   // choosing the module again returns to CDs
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
        select(main, Area::Kasse);
        const QStringList byName = {"Abel", "Meier", "O'Brien", "Zander"};
        QStringList reversed = byName;
        std::reverse(reversed.begin(), reversed.end());
        clickHeader(main->grdUebersicht, 0);
        QCOMPARE(column(main, "VonAn"), byName);
        clickHeader(main->grdUebersicht, 0);
        QCOMPARE(column(main, "VonAn"), reversed);
        clickHeader(main->grdUebersicht, 0);
        QCOMPARE(column(main, "VonAn"), byName);
        clickHeader(main->grdUebersicht, 3);
        QCOMPARE(main->iSortColumn, 4);
        QCOMPARE(column(main, "VonAn"), (QStringList{"O'Brien", "Meier", "Abel", "Zander"}));
    }

    // Text sorts the German way, the order of the database layer's own
    // comparison: umlauts with their base letter, case ignored.
    void headerSortIsGerman()
    {
        const QStringList names = {"Übelhör", "Öztürk", "Wolff", "Yılmaz", "von Bülow", "Ärger", "abel", "Oswald", "Ulm"};
        QStringList setup;
        for (const QString& name : names)
            setup << "INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, VonAn) VALUES (0, 1, '2002-01-01', '" + name + "');";
        TestFixture fx;
        frmMain* main = start(fx, setup);
        QVERIFY(main);
        const Finisher done{main};
        select(main, Area::Kasse);
        const QStringList german = {"abel", "Ärger", "Oswald", "Öztürk", "Übelhör", "Ulm", "von Bülow", "Wolff", "Yılmaz"};
        QStringList byLayer = names;
        std::sort(byLayer.begin(), byLayer.end(), [](const QString& a, const QString& b) { return db::CompareText(a, b) < 0; });
        QCOMPARE(byLayer, german);
        clickHeader(main->grdUebersicht, 0);
        QCOMPARE(column(main, "VonAn"), german);
        clickHeader(main->grdUebersicht, 0);
        QStringList descending = german;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(column(main, "VonAn"), descending);
    }

    // Each overview that lists by a name shows it in the layer's German
    // order, read from the views of a file that any SQLite tool can run.
    void overviewsListGerman_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::newRow("addresses") << int(Area::Adressen) << "tblAdress" << "Nachname";
        QTest::newRow("securities") << int(Area::Depot) << "tblDepot" << "Titel";
        QTest::newRow("destinations") << int(Area::Reise) << "tblReiseziel" << "Titel";
    }
    void overviewsListGerman()
    {
        QFETCH(int, area);
        QFETCH(QString, table);
        QFETCH(QString, field);
        const QStringList german = {"Äbischer", "Ännchen", "de la Cruz", "Öztürk", "Übelhör",
                                    "von Bülow", "Werner", "Zimmermann", "zu Löwenstein"};
        QStringList setup;
        for (qsizetype i = german.size() - 1; i >= 0; --i)
            setup << QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3');").arg(table, field, german.at(i));
        TestFixture fx;
        frmMain* main = start(fx, setup);
        QVERIFY(main);
        const Finisher done{main};
        select(main, area);
        QCOMPARE(column(main, field), german);
    }

    // A chosen value is bound, never written into the statement: text
    // compares the German way, a NUL inside it does no harm, and a number
    // field reads a German number; text that is no number is refused with a
    // message and leaves the row open and every row shown.
    void filterValues_data()
    {
        QTest::addColumn<QStringList>("rows");      // VonAn=Betrag of each voucher, by date
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("names");     // VonAn of the rows shown after
        QTest::addColumn<QString>("message");       // "" when none
        const QString nul = QString("ab") + QChar(0) + "c";
        QTest::newRow("case and umlauts") << QStringList{"Müller=1", "MÜLLER=1", "Muller=1", "Mueller=1"} << "Von/An"
                                          << "Müller" << QStringList{"Müller", "MÜLLER"} << "";
        QTest::newRow("NUL in the value") << QStringList{nul + "=1", "ab=1", "abc=1"} << "Von/An" << nul
                                          << QStringList{nul} << "";
        QTest::newRow("German number as text") << QStringList{"Null=0", "Komma='1,5'", "Zwei=2.5"} << "Betrag"
                                               << "1,5" << QStringList{} << "";
        QTest::newRow("text in an amount") << QStringList{"Null=0", "Text='abc'", "Zwei=2.5"} << "Betrag" << "abc"
                                           << QStringList{"Null", "Text", "Zwei"}
                                           << "„abc“ ist keine Zahl.\rDer Filter wird nicht angewendet.";
    }
    void filterValues()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, names);
        QFETCH(QString, message);
        QStringList setup;
        for (int i = 0; i < rows.size(); ++i) {
            const QString name = rows[i].section('=', 0, 0);
            const QString amount = rows[i].section('=', 1);
            QString quoted = "'" + name.section(QChar(0), 0, 0) + "'";
            if (name.contains(QChar(0)))
                quoted += " || char(0) || '" + name.section(QChar(0), 1) + "'";
            setup << QString("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, VonAn) VALUES (0, %1, '2002-01-0%2', %3);")
                         .arg(amount).arg(i + 1).arg(quoted);
        }
        TestFixture fx;
        frmMain* main = start(fx, setup);
        QVERIFY(main);
        const Finisher done{main};
        select(main, Area::Kasse);
        chooseItem(main->cboFilter, field);
        if (!message.isEmpty()) {
            fx.dialogs().answerMsgBox(Msg::OK);
            fx.expectSkippedError(13, "frmMain::refuseFilterRow");
        }
        chooseItem(main->cboWerte, value);
        QCOMPARE(column(main, "VonAn"), names);
        QCOMPARE(main->stsStatusBar->Panels(2).Text(), QString::number(names.size()) + " Einträge");
        const bool refused = !message.isEmpty();
        QCOMPARE(fx.dialogs().texts(), refused ? QStringList{message} : QStringList{});
        QCOMPARE(main->cboFilter->isEnabled(), refused);
        QCOMPARE(main->cboWerte->isEnabled(), refused);
        QCOMPARE(main->chkShowAll->isChecked(), refused);
    }

    // A filter the database refuses (here: its table renamed behind the
    // program's back) is reported; the row stays open and the overview keeps
    // its rows instead of showing them as filtered.
    void refusedFilterIsReported()
    {
        TestFixture fx;
        frmMain* main = start(fx, Vouchers);
        QVERIFY(main);
        const Finisher done{main};
        select(main, Area::Kasse);
        chooseItem(main->cboFilter, "Von/An");
        db::OpenDatabase(fx.dbPath()).Execute("ALTER TABLE tblBeleg RENAME TO tblBelegAlt;");
        fx.dialogs().answerMsgBox(Msg::OK);
        fx.expectSkippedError(db::err::UnknownTable, "frmMain::refuseFilterRow");
        chooseItem(main->cboWerte, "Meier");
        QCOMPARE(fx.dialogs().shown().size(), 1);
        QVERIFY2(fx.dialogs().shown().first().text.startsWith("Die Datenbank kann diesen Filter nicht ausführen"),
                 qPrintable(fx.dialogs().shown().first().text));
        QCOMPARE(fx.dialogs().shown().first().icon, Msg::Exclamation);
        QVERIFY(main->cboFilter->isEnabled());
        QVERIFY(main->chkShowAll->isChecked());
        QCOMPARE(main->datPando->Recordset().RecordCount(), 4);
        QCOMPARE(errortrace::lastNumber, int(db::err::UnknownTable));

        // Nothing of the refused row comes back with the next sort.
        db::OpenDatabase(fx.dbPath()).Execute("ALTER TABLE tblBelegAlt RENAME TO tblBeleg;");
        clickHeader(main->grdUebersicht, 0);
        QCOMPARE(column(main, "VonAn"), (QStringList{"Abel", "Meier", "O'Brien", "Zander"}));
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
        select(main, Area::Kasse);
        chooseItem(main->cboFilter, field);
        if (value.isEmpty()) {
            QVERIFY(main->DTPicker1->isVisibleTo(main));
            QVERIFY(!main->cboWerte->isVisibleTo(main));
            QCOMPARE(main->DTPicker1->date(), QDate(2002, 3, 7));
            QCOMPARE(main->DTPicker2->date(), QDate::currentDate());
            main->DTPicker2->setValue(QDate(2002, 12, 31));
            click(main->cmdExecuteFilter);
        } else {
            QVERIFY(main->cboWerte->isVisibleTo(main));
            chooseItem(main->cboWerte, value);
        }
        QCOMPARE(column(main, "VonAn"), names);
        QVERIFY(!main->chkShowAll->isChecked());
        QVERIFY(!main->cboFilter->isEnabled());
        QCOMPARE(main->stsStatusBar->Panels(2).Text(), QString::number(names.size()) + " Einträge");

        // A second row narrows further: only incomes of type 0 by their account-less text.
        chooseItem(main->cboFilter2, "Betreff");
        chooseItem(main->cboWerte2, "a");
        QCOMPARE(column(main, "VonAn"), QStringList{"O'Brien"});

        click(main->chkShowAll);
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
        select(main, Area::Kasse);
        main->chkModulSpezifischerFilter(0)->setChecked(true);
        QCOMPARE(column(main, "VonAn"), (QStringList{"O'Brien", "Abel"}));
        QVERIFY(!main->chkShowAll->isChecked());
        main->chkModulSpezifischerFilter(1)->setChecked(true);
        QVERIFY(!main->chkModulSpezifischerFilter(0)->isChecked());
        QCOMPARE(column(main, "VonAn"), (QStringList{"Meier", "Zander"}));
        main->chkModulSpezifischerFilter(1)->setChecked(false);
        QCOMPARE(column(main, "VonAn").size(), 2);
        click(main->chkShowAll);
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

        // The shopping list's button chooses the supplies and opens their
        // form on its first page, over the supply to buy.
        fx.dialogs().handleForm(QStringLiteral("frmVorrat"), [](QWidget& form) {
            QCOMPARE(findControl<SSTab>(&form, QStringLiteral("SSTab1"))->Tab(), 1);
            QCOMPARE(findControl<QComboBox>(&form, QStringLiteral("txtDefaultFeld"))->currentText(),
                     QStringLiteral("Mehl"));
            click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
        });
        click(main->cmdVorrat);
        fx.dialogs().verifyDone();
        QCOMPARE(main->iActiveModule, 18);
        QVERIFY(!main->fraVLToday->isVisibleTo(main));
    }

    // After its form has closed the overview is read again and shows what
    // the form stored.
    void tabButtonsOpenTheFormAndRequery()
    {
        TestFixture fx;
        frmMain* main = start(fx, Vouchers);
        QVERIFY(main);
        const Finisher done{main};
        ProbeLog log;
        RegisterProbeForm(Area::Adressen, log);
        click(main->lblZORUIModulCaption(1));
        fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord")); // no address yet
        QList<int> pages;
        for (int k = 0; k < 2; ++k) {
            fx.dialogs().handleForm(QStringLiteral("frmProbe"), [&](QWidget& form) {
                pages << log.page;
                db::OpenDatabase(fx.dbPath()).Execute("INSERT INTO tblAdress (Nachname) VALUES ('Neu');");
                click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
            });
        }
        click(main->cmdButton(3));
        click(main->cmdButton(0));
        QCOMPARE(pages, (QList<int>{4, 1}));
        QCOMPARE(column(main, "Nachname").count("Neu"), 2);
    }

    // Whatever changes the rows on view brings the entry count in the status
    // bar along with them.
    void entryCountFollowsTheShownRows_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("Löschen") << int(Area::Kasse) << "delete" << 4 << 0;
        QTest::newRow("module filter") << int(Area::Kasse) << "filter" << 4 << 2;
        QTest::newRow("media kind") << int(Area::CDVideo) << "kind" << 3 << 2;
        // More rows than the grid's window: a row deleted or added through
        // another handle changes the set, not the window's row count.
        QTest::newRow("deleted elsewhere, large set") << int(Area::Kasse) << "delete one" << 2004 << 2003;
        QTest::newRow("added elsewhere, large set") << int(Area::Kasse) << "add one" << 2004 << 2005;
    }
    void entryCountFollowsTheShownRows()
    {
        QFETCH(int, module);
        QFETCH(QString, action);
        QFETCH(int, before);
        QFETCH(int, after);
        TestFixture fx;
        QStringList setup = Vouchers;
        setup << "INSERT INTO tblCDAV (EintragTypNummer, Titel) VALUES (0, 'A'), (0, 'B'), (0, 'C'), (4, 'X'), (4, 'Y');";
        if (before > 1000)
            setup << QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                    "INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, VonAn, Betreff) "
                                    "SELECT 1, 1, '2001-01-01', 'Viele', 'x' FROM n;")
                         .arg(before - 4);
        frmMain* main = start(fx, setup);
        QVERIFY(main);
        const Finisher done{main};
        click(main->lblZORUIModulCaption(module));
        QCOMPARE(main->iActiveModule, module);
        const StatusBar::Panel& count = main->stsStatusBar->Panels(2);
        QCOMPARE(count.Text(), QString::number(before) + " Einträge");
        if (action == "delete") {
            fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
            click(main->cmdDelete);
        } else if (action == "filter") {
            click(main->chkModulSpezifischerFilter(0));
        } else if (action == "delete one" || action == "add one") {
            db::Recordset other = main->datPando->Recordset().Clone();
            if (action == "delete one") {
                other.setAbsolutePosition(10);
                other.Delete();
            } else {
                other.AddNew();
                other.setValue(QStringLiteral("Betrag"), 5);
                other.setValue(QStringLiteral("Belegdatum"), QDate(2004, 1, 1));
                other.Update();
            }
        } else {
            chooseItem(main->cboCDAV, "Bücher");
        }
        QCOMPARE(main->grdUebersicht->RowCount(), after);
        QCOMPARE(count.Text(), QString::number(after) + " Einträge");
    }

    // Switching off a module in the module manager: when its overview is on
    // screen the Today page takes its place; the frame always surrounds the
    // selected entry, and none when that entry has left the bar.
    void switchingOffTheShownModule_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("off");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<QString>("count");   // status panel 2 afterwards
        QTest::newRow("module on screen") << 19 << 19 << 0 << true << "";
        QTest::newRow("another module") << 19 << 3 << 19 << true << "2 Einträge";
        QTest::newRow("Today on screen") << 0 << 0 << 0 << false << "";
        QTest::newRow("with Today off") << 19 << -1 << 0 << false << "";
    }
    void switchingOffTheShownModule()
    {
        QFETCH(int, shown);
        QFETCH(int, off);
        QFETCH(int, selected);
        QFETCH(bool, framed);
        QFETCH(QString, count);
        TestFixture fx;
        frmMain* main = start(fx, {"INSERT INTO tblWein (WeinBez1) VALUES ('Riesling'), ('Silvaner');"});
        QVERIFY(main);
        const Finisher done{main};
        click(main->lblZORUIModulCaption(shown));
        QCOMPARE(main->iActiveModule, shown);
        QCOMPARE(main->stsStatusBar->Panels(2).Text(), shown == 0 ? QString() : QStringLiteral("2 Einträge"));
        // -1: the module on screen and Today both.
        const QList<int> switchedOff = off >= 0 ? QList<int>{off} : QList<int>{shown, 0};
        fx.dialogs().handleForm(QStringLiteral("frmSnapInManager"), [&](QWidget& form) {
            for (int module : switchedOff)
                click(findControl<QCheckBox>(&form, QStringLiteral("chkModul_%1").arg(module)));
            click(findControl<QPushButton>(&form, QStringLiteral("cmdOK")));
        });
        chooseMenuItem(main, QStringLiteral("mnuConfiguration"));
        for (int module : switchedOff)
            QVERIFY(main->lblZORUIModulCaption(module)->isHidden());
        QCOMPARE(main->iActiveModule, selected);
        QCOMPARE(main->fraVLToday->isVisible(), selected == 0);
        for (int k = 0; k <= 20; ++k) {
            QCOMPARE(main->lblZORUIModulCaption(k)->font().bold(), k == selected);
            QCOMPARE(main->imgZORUIModulFocus(k)->HasPicture(), k == selected);
        }
        // A module switched off leaves no count behind, also when the window
        // is activated again after the next dialog.
        QCOMPARE(main->stsStatusBar->Panels(2).Text(), count);
        fx.dialogs().handleForm(QStringLiteral("frmSnapInManager"), [&](QWidget& form) {
            click(findControl<QPushButton>(&form, QStringLiteral("cmdOK")));
        });
        chooseMenuItem(main, QStringLiteral("mnuConfiguration"));
        QCOMPARE(main->stsStatusBar->Panels(2).Text(), count);
        for (LineShape* line : {main->linSelectedTop, main->linSelectedLeft, main->linSelectedBottom})
            QCOMPARE(line->isVisible(), framed);
        if (framed) {
            const QWidget* focus = main->imgZORUIModulFocus(selected);
            QCOMPARE(twips(main->linSelectedTop->Y1()), focus->y());
            QVERIFY(qAbs(twips(main->linSelectedBottom->Y1()) - (focus->y() + focus->height())) <= 1);
        }
    }

    // Every way the main window opens a module form hands the form the
    // window's own overview, opens it on the overview's record and the page
    // asked for, and ends its unload through the window's overview.
    void moduleFormPaths_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("row");      // overview row the form opens on
        QTest::addColumn<int>("page");
        QTest::newRow("tab button") << int(Area::Adressen) << "tab button 3" << 0 << 3;
        QTest::newRow("double click on a row") << int(Area::Adressen) << "double click" << 1 << 1;
        QTest::newRow("Today page button") << int(Area::Kasse) << "today" << 0 << 2;
        QTest::newRow("toolbar preview") << int(Area::Kasse) << "preview" << 0 << 1;
        QTest::newRow("opened at once") << int(Area::UserData) << "menu" << -1 << 1;
    }
    void moduleFormPaths()
    {
        QFETCH(int, area);
        QFETCH(QString, how);
        QFETCH(int, row);
        QFETCH(int, page);
        TestFixture fx;
        frmMain* main = start(fx, QStringList(Vouchers) << "INSERT INTO tblAdress (Nachname) VALUES ('Abt');"
                                                        << "INSERT INTO tblAdress (Nachname) VALUES ('Bach');");
        QVERIFY(main);
        const Finisher done{main};
        ProbeLog log;
        RegisterProbeForm(Area(area), log);
        QVariant expected;
        fx.dialogs().handleForm(QStringLiteral("frmProbe"), [](QWidget& form) {
            click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
        });
        if (how == "today") {
            click(main->lblZORUIModulCaption(0));
            click(main->cmdGeplanteTransaktionen);
        } else if (how == "menu") {
            fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord")); // no record shown
            chooseMenuItem(main, QStringLiteral("mnuUserData"));
        } else {
            click(main->lblZORUIModulCaption(area));
            expected = overviewValueAt(main, row);
            if (how == "tab button 3") {
                click(main->cmdButton(2));
            } else if (how == "preview") {
                click(main->CoolBar->Buttons(QStringLiteral("sftPreView")));
            } else {
                doubleClickCell(main->grdUebersicht, row);
            }
        }
        QCOMPARE(log.opened, 1);
        QCOMPARE(log.overview, &main->overview());
        QCOMPARE(log.overview->OverviewData(), main->datPando);
        QCOMPARE(log.page, page);
        if (row >= 0)
            QCOMPARE(log.firstField, expected.isValid() ? expected : overviewValueAt(main, row));
        QVERIFY(log.eventsRanInUnload);
        QCOMPARE(log.previewRequested, how == "preview");
        QCOMPARE(int(main->iActiveModule), area);
        QCOMPARE(fx.dialogs().texts(), QStringList{"frmProbe"});
    }

    // The delete button counts what it deletes on the main window's status bar.
    void deleteButtonCountsOnTheStatusBar()
    {
        TestFixture fx;
        frmMain* main = start(fx, {"INSERT INTO tblAdress (Nachname) VALUES ('Abt');",
                                   "INSERT INTO tblAdress (Nachname) VALUES ('Bach');"});
        QVERIFY(main);
        const Finisher done{main};
        click(main->lblZORUIModulCaption(1));
        const int shown = int(column(main, "Nachname").size());
        QVERIFY(shown >= 2);
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(main->cmdDelete);
        QCOMPARE(main->stsStatusBar->Panels(1).Text(), QString::number(shown) + " Einträge gelöscht.");
        QCOMPARE(db::OpenDatabase(fx.dbPath()).OpenRecordset("SELECT COUNT(*) FROM tblAdress").value(0).toInt(), 0);
    }

    // A delete the database refuses (another program holds it, it is
    // read-only, the disk is full), of the shown entries ("Löschen") or of
    // the marked one (the toolbar's "Löschen"), says why in one German
    // message after the question; nothing is deleted.
    void deleteSaysWhyTheDatabaseRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("marked");   // the marked entry, else all shown
        for (const char* kind : {"locked", "read-only", "full"}) {
            QTest::addRow("shown, %s", kind) << QString::fromLatin1(kind) << false;
            QTest::addRow("marked, %s", kind) << QString::fromLatin1(kind) << true;
        }
    }
    void deleteSaysWhyTheDatabaseRefused()
    {
        QFETCH(QString, kind);
        QFETCH(bool, marked);
        TestFixture fx;
        RefusingDatabase refusing;
        frmMain* main = start(fx, {"INSERT INTO tblAdress (Nachname) VALUES ('Abt');",
                                   "INSERT INTO tblAdress (Nachname) VALUES ('Bach');"});
        QVERIFY(main);
        const Finisher done{main};
        click(main->lblZORUIModulCaption(1));
        const int shown = int(column(main, "Nachname").size());
        QVERIFY(shown >= 2);
        if (!marked)
            fx.expectSkippedError(RefusingDatabase::Error(kind), QStringLiteral("basVelunda::{anonymous}::reportRefused"));
        refusing.refuse(kind, fx.dbPath());
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(marked ? static_cast<QWidget*>(main->CoolBar->Buttons(QStringLiteral("sftBtnMoveDel")))
                     : static_cast<QWidget*>(main->cmdDelete));
        refusing.allow();
        const QStringList texts = fx.dialogs().texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts.at(1).contains(RefusingDatabase::Reason(kind, fx.dbPath())), qPrintable(texts.at(1)));
        QCOMPARE(fx.dialogs().shown().at(1).icon, Msg::Exclamation);
        QCOMPARE(db::OpenDatabase(fx.dbPath()).OpenRecordset("SELECT COUNT(*) FROM tblAdress").value(0).toInt(),
                 shown);
    }

    // The special button opens the cash book's budgets, without a warning.
    void budgetButtonOpensTheBudgets()
    {
        TestFixture fx;
        frmMain* main = start(fx, Vouchers);
        QVERIFY(main);
        const Finisher done{main};
        click(main->lblZORUIModulCaption(8));
        fx.dialogs().handleForm(QStringLiteral("frmKasseBudget"), [](QWidget& form) {
            QVERIFY(findControl<QLabel>(&form, QStringLiteral("lblMessageLabel"))->text().isEmpty());
            click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
        });
        click(main->cmdSpezial);
        QCOMPARE(fx.dialogs().log(), QStringList{"Form frmKasseBudget \"Budgetverwaltung\""});
    }

    // The cash book opens on the voucher double-clicked, on page 1; its tab
    // buttons open their pages; afterwards the overview is set up anew and
    // shows what the form stored.
    void cashBookOpensOnItsPages()
    {
        TestFixture fx;
        frmMain* main = start(fx, Vouchers);
        QVERIFY(main);
        const Finisher done{main};
        click(main->lblZORUIModulCaption(8));
        QStringList seen;
        fx.dialogs().handleForm(QStringLiteral("frmKasse"), [&](QWidget& form) {
            seen << QString::number(findControl<SSTab>(&form, QStringLiteral("SSTab1"))->Tab())
                        + findControl<QLineEdit>(&form, QStringLiteral("txtDefaultFeld"))->text();
            findControl<QLineEdit>(&form, QStringLiteral("txtEinkaufsrechnung"))->setText(QStringLiteral("geändert"));
            click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
        });
        const int row = column(main, "VonAn").indexOf(QStringLiteral("Meier"));
        doubleClickCell(main->grdUebersicht, row);
        QVERIFY(column(main, "Betreff").contains(QStringLiteral("geändert")));
        QCOMPARE(main->cmdSpezial->text(), QStringLiteral("Budgets"));
        fx.dialogs().handleForm(QStringLiteral("frmKasse"), [&](QWidget& form) {
            seen << QString::number(findControl<SSTab>(&form, QStringLiteral("SSTab1"))->Tab());
            click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
        });
        click(main->cmdButton(1));
        QCOMPARE(seen, (QStringList{QStringLiteral("1Meier"), QStringLiteral("2")}));
    }

    // The depot opens from the Today page's "Depotfälligkeit" on page 1, on
    // the security double-clicked, and from its tab buttons on their pages;
    // the overview then shows what the form stored.
    void depotOpensOnItsPages()
    {
        TestFixture fx;
        frmMain* main = start(fx, {"INSERT INTO tblDepot (Titel, KaufPreis) VALUES ('Alpha AG', 10);",
                                   "INSERT INTO tblDepot (Titel, KaufPreis) VALUES ('Beta KGaA', 20);"});
        QVERIFY(main);
        const Finisher done{main};
        select(main, 0);
        QStringList seen;
        const auto look = [&](bool edit) {
            fx.dialogs().handleForm(QStringLiteral("frmDepot"), [&seen, edit](QWidget& form) {
                QCOMPARE(form.windowTitle(), QStringLiteral("Depotverwaltung"));
                seen << QString::number(findControl<SSTab>(&form, QStringLiteral("SSTab1"))->Tab())
                            + findControl<QLineEdit>(&form, QStringLiteral("txtDefaultFeld"))->text();
                if (edit)
                    typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtWKN")), QStringLiteral("A1B2C3"));
                click(findControl<QPushButton>(&form, QStringLiteral("cmdEscape")));
            });
        };
        look(false);
        click(main->cmdDepot);
        QCOMPARE(int(main->iActiveModule), 6);
        look(true);
        doubleClickCell(main->grdUebersicht, column(main, "Titel").indexOf(QStringLiteral("Beta KGaA")));
        QVERIFY(column(main, "WKN").contains(QStringLiteral("A1B2C3")));
        look(false);
        click(main->cmdButton(2));
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen[0].left(1), QStringLiteral("1"));
        QCOMPARE(seen[1], QStringLiteral("1Beta KGaA"));
        QCOMPARE(seen[2].left(1), QStringLiteral("3"));
        QCOMPARE(fx.dialogs().pending(), 0);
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
        click(dialog->cmdOK);
        QCOMPARE(frmOptionen::StoredDateFormat(), "Long Date");
        select(main, Area::Kasse);
        QCOMPARE(main->grdUebersicht->Columns()[3].NumberFormat(), "Long Date");
        QCOMPARE(main->grdUebersicht->Columns()[3].Width(), 2500);
    }

    // "Exportieren" writes the rows on view, the module filter included, and
    // the popup's "ASCII Export" writes the grid's columns for them; both
    // hold the main window while they write and while they finish the file.
    void exportWritesTheShownRows()
    {
        TestFixture fx;
        frmMain* main = start(fx, Vouchers);
        QVERIFY(main);
        const Finisher done{main};
        select(main, Area::Kasse);
        click(main->chkModulSpezifischerFilter(0));
        const int shown = main->grdUebersicht->RowCount();
        QVERIFY(shown > 0 && shown < 4);
        QTemporaryDir out;
        const QString csv = out.filePath(QStringLiteral("belege.txt"));
        fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& form) {
            clickCell(findControl<QListWidget>(&form, QStringLiteral("lstTypes")), 12);
            click(findControl<QPushButton>(&form, QStringLiteral("cmdOK")));
        });
        fx.dialogs().chooseFile(csv).answerMsgBox(Msg::OK);
        {
            const ExportWatch watch(main, basVelunda::ExportProgress::SetFinishingStarts);
            click(main->cmdExport);
            CheckExportHeld(watch, main, true);
        }
        QVERIFY(fx.dialogs().texts().last().startsWith(QStringLiteral("Der Export wurde erfolgreich durchgeführt nach: ")));
        QFile written(csv);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = written.readAll().split('\n');
        QCOMPARE(lines.size(), shown + 2);   // header, rows, nothing after the last line end
        QVERIFY(!lines.at(0).contains("BelegID"));

        const QString text = out.filePath(QStringLiteral("ascii.txt"));
        fx.dialogs().chooseFile(text);
        {
            int programEnds = 0;
            basStartup::SetEndProgram([&] { ++programEnds; });
            const auto restore = qScopeGuard([] { basStartup::SetEndProgram({}); });
            const ExportWatch watch(main, basVelunda::ExportProgress::SetFinishingStarts);
            chooseMenuItem(main, QStringLiteral("mnuPOPUP_ASCII_Export"));
            CheckExportHeld(watch, main, true);
            QVERIFY(main->IsLoaded());
            QVERIFY(!main->bClosing);
            QCOMPARE(programEnds, 0);
        }
        QFile ascii(text);
        QVERIFY(ascii.open(QIODevice::ReadOnly));
        const QList<QByteArray> asciiLines = ascii.readAll().split('\n');
        QCOMPARE(asciiLines.size(), shown + 2);
        const int columns = main->grdUebersicht->Columns().Count();
        // Captions from the grid's last column to its first.
        QVERIFY(asciiLines.at(0).startsWith(AnsiCodePage::Encode(main->grdUebersicht->Columns()[columns - 1].Caption() + QLatin1Char(','))));
    }


    // The main window closed while the shown rows are written to a workbook,
    // with no window active after the file dialog: the close is refused, and
    // the status bar says why while the export runs on, its progress window
    // over the main window. Every row is written, the window stays after the export (the
    // close is not carried out later on its own), the program does not end,
    // and the text goes with the export.
    void closeDuringExportRefusedWithAWord()
    {
        TestFixture fx;
        frmMain* main = start(fx, Vouchers);
        QVERIFY(main);
        const Finisher done{main};
        int programEnds = 0;
        basStartup::SetEndProgram([&] { ++programEnds; });
        const auto restore = qScopeGuard([] { basStartup::SetEndProgram({}); });
        select(main, Area::Kasse);
        const int shown = main->grdUebersicht->RowCount();
        QVERIFY(shown > 0);
        QTemporaryDir out;
        const QString sheet = out.filePath(QStringLiteral("belege.xlsx"));
        fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& form) {
            clickCell(findControl<QListWidget>(&form, QStringLiteral("lstTypes")), 9); // "Excel 5.0 (als .xlsx)"
            click(findControl<QPushButton>(&form, QStringLiteral("cmdOK")));
        });
        fx.dialogs().chooseFile(sheet).answerMsgBox(Msg::OK).leaveActivationWith(nullptr);
        // Closed as its close box does, once the export's window is up.
        bool closed = false;
        bool stayed = false;
        QString said;
        QWidget* over = nullptr;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* progress = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == QLatin1String("frmExportFortschritt") && top->isVisible())
                    progress = top;
            }
            if (closed || !progress)
                return;
            closed = true;
            over = progress->parentWidget();
            closeWindow(main);
            stayed = main->isVisible();
            said = main->statusBar()->currentMessage();
        });
        poll.start();
        click(main->cmdExport);
        poll.stop();
        QVERIFY(closed);
        QVERIFY(stayed);
        QCOMPARE(over, static_cast<QWidget*>(main));
        QCOMPARE(said, QStringLiteral("Die Arbeit läuft noch; das Fenster kann geschlossen werden, wenn sie beendet ist."));
        QVERIFY(fx.dialogs().texts().last().startsWith(QStringLiteral("Der Export wurde erfolgreich durchgeführt nach: ")));
        QVERIFY(QFileInfo(sheet).size() > 0);
        QCOMPARE(main->statusBar()->currentMessage(), QString());
        QCoreApplication::processEvents();
        QVERIFY(main->isVisible());
        QVERIFY(main->IsLoaded());
        QVERIFY(!main->bClosing);
        QCOMPARE(programEnds, 0);
    }

    // Closing the main window asks a work under way in another window to end
    // within the close itself: the program ends only at the closing tick,
    // and the work must not run on until then.
    void mainWindowCloseEndsTheWorkAtOnce()
    {
        TestFixture fx;
        frmMain* main = start(fx);
        QVERIFY(main);
        const Finisher done{main};
        int programEnds = 0;
        basStartup::SetEndProgram([&] { ++programEnds; });
        const auto restore = qScopeGuard([] { basStartup::SetEndProgram({}); });
        QWidget beside;
        int ended = 0;
        const FormWork work(&beside, [&] { ++ended; });
        closeWindow(main);
        QCOMPARE(ended, 1);
        QCOMPARE(programEnds, 0); // no tick has come yet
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
