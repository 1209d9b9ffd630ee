#include "ExchangeFixture.h"
#include "BoundedChild.h"
#include "FaultyDisk.h"
#include "OverviewMain.h"
#include "RefusingDatabase.h"
#include "SourceFiles.h"
#include "Suites.h"

#include "app/basStartup.h"
#include "app/frmMain.h"
#include "exchange/ExchangeRegistration.h"
#include "exchange/SchemaFile.h"
#include "exchange/SourceTypes.h"
#include "exchange/frmImportDialog.h"
#include "launch/FormOpeners.h"
#include "platform/instance/Instance.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"
#include "services/settings/basConstants.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <limits>

#include <shapefil.h>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

// Opens the assistant from the main window's command, runs the action on it
// and closes it with its own button.
void WithImportDialog(ExchangeFixture& fx, const std::function<void(frmImportDialog&)>& action)
{
    basConstants::gsDBPath = fx.dbPath();
    exchange::SchemaFile().clear();
    exchange::RegisterForms();
    OverviewMain main(fx.dbPath(), QStringLiteral("Velunda"));
    fx.dialogs().handleForm(QStringLiteral("frmImportDialog"), [&](QWidget& form) {
        auto& dialog = static_cast<frmImportDialog&>(form);
        action(dialog);
        if (dialog.isVisible())
            click(dialog.cmdExit);
    });
    basVelunda::OpenImportDialog(main);
}

// Chooses the fixture's schema, then the source file of that type, as the user does.
void LoadSchemaAndSource(ExchangeFixture& fx, frmImportDialog& form, const QString& type, const QString& file)
{
    fx.dialogs().chooseFile(fx.schemaPath());
    click(form.cmdSchemaLoad);
    chooseItem(form.cboSourceDataType, type);
    fx.dialogs().chooseFile(file);
    click(form.cmdSourceLoad);
}

// Clicks the run button and reads the protocol window it opens.
QString RunAndReadProtocol(ExchangeFixture& fx, QPushButton* button)
{
    QString protocol;
    fx.dialogs().handleForm(QStringLiteral("frmImportProtocol"), [&](QWidget& form) {
        protocol = findControl<QPlainTextEdit>(&form, QStringLiteral("txtProtocol"))->toPlainText();
        click(findControl<QPushButton>(&form, QStringLiteral("cmdOk")));
    });
    click(button);
    return protocol;
}

// A text file of many salutations and a schema that imports it into
// tblAnrede, long enough that a run can be met in its middle. Returns the
// schema's path.
QString WriteLongImport(ExchangeFixture& fx, int rows)
{
    QByteArray text = "Nummer;Anrede\r\n";
    text.reserve(rows * 24);
    for (int i = 0; i < rows; ++i)
        text += QByteArray::number(100000 + i) + ";Anrede " + QByteArray::number(i) + "\r\n";
    fx.writeFile(QStringLiteral("anrede.csv"), text);
    QFile schema(fx.schemaPath());
    if (!schema.open(QIODevice::WriteOnly))
        return QString();
    schema.write(QStringLiteral("[VelundaSchemaHeader]\r\nSourceDB = %1\r\nSourceDBType = Text;\r\n"
                                "[tblAnrede]\r\nVelundaVarSourcemodule = Adressen\r\nVelundaVarSourcetable = anrede.csv\r\n"
                                "Anrede = Anrede\r\nAnredeID = Nummer\r\n")
                     .arg(fx.sourceFolder())
                     .toUtf8());
    return fx.schemaPath();
}

// Runs action once, at the first pass of events after the run's status shows
// at least 100 rows done; returns the row count it then showed (-1: never).
class AtRunMiddle {
public:
    AtRunMiddle(QLineEdit* status, std::function<void()> action) : m_status(status), m_action(std::move(action))
    {
        m_poll.setInterval(0);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (m_at >= 0 || !m_status || !m_status->text().startsWith(QStringLiteral("Nr.: ")))
                return;
            const qint64 rows = m_status->text().mid(5).toLongLong();
            if (rows < 100)
                return;
            m_at = rows;
            m_action();
        });
        m_poll.start();
    }
    qint64 at() const { return m_at; }

private:
    QPointer<QLineEdit> m_status;
    std::function<void()> m_action;
    QTimer m_poll;
    qint64 m_at = -1;
};

// The message boxes shown so far.
QStringList MessageBoxes(ExchangeFixture& fx)
{
    return fx.dialogs().log().filter(QRegularExpression(QStringLiteral("^MsgBox ")));
}

} // namespace

void TestImportDialog::textImportThroughWindow()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const QString csv = fx.writeFile(QStringLiteral("anrede.csv"), "Nummer;Anrede\r\n90;Doktor\r\n91;Pater\r\n1;Herr\r\n");
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    WithImportDialog(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        QCOMPARE(form.txtSchema->text(), fx.schemaPath());
        chooseItem(form.cboSourceDataType, QStringLiteral("Text;"));
        fx.dialogs().chooseFile(csv);
        click(form.cmdSourceLoad);
        QCOMPARE(form.txtSourceDB->text(), fx.sourceFolder());
        QCOMPARE(form.cboSourceTables->currentText(), QStringLiteral("anrede.csv"));
        chooseItem(form.cboTargetModules, QStringLiteral("Adressen"));
        chooseItem(form.cboTargetTables, QStringLiteral("tblAnrede"));
        QCOMPARE(form.txtTarget[0]->text(), QStringLiteral("Anrede"));
        QCOMPARE(form.txtTarget[1]->text(), QStringLiteral("AnredeID"));
        chooseItem(form.cboSource[0], QStringLiteral("Anrede"));
        chooseItem(form.cboSource[1], QStringLiteral("Nummer"));
        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdTest);
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Aktuelles 'Schema' zuerst sichern."));
        click(form.cmdSave);
        QCOMPARE(form.cboTargetTables->currentText(), QStringLiteral("tblAnrede(*)"));

        const QString tested = RunAndReadProtocol(fx, form.cmdTest);
        QVERIFY2(tested.startsWith(QStringLiteral("Quelle: anrede.csv\nZiel: tblAnrede\n  Anzahl getesteter Datensätze:   3 \n"
                                                  "  Datensatz 3 abgewiesen: ")), qPrintable(tested));
        QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before);

        const QString imported = RunAndReadProtocol(fx, form.cmdImport);
        QVERIFY2(imported.contains(QStringLiteral("  Anzahl importierter Datensätze:   2 \n")), qPrintable(imported));
    });
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before + 2);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 91")).toString(), QStringLiteral("Pater"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 1")).toString(), QStringLiteral("Herr"));
    QCOMPARE(QString::fromUtf8(FileBytes(fx.schemaPath())),
             QStringLiteral("[VelundaSchemaHeader]\r\nSourceDB = %1\r\nSourceDBType = Text;\r\n"
                            "[tblAnrede]\r\nVelundaVarSourcemodule = Adressen\r\nVelundaVarSourcetable = anrede.csv\r\n"
                            "Anrede = Anrede\r\nAnredeID = Nummer\r\n").arg(fx.sourceFolder()));
}

// Another program holds a write lock on the database: the import says so
// once, as deleting and booking do, instead of refusing each row with the
// engine's number, and takes nothing over. Once the lock is gone the same
// import goes through.
void TestImportDialog::lockedDatabaseSaidOnce()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    QByteArray csv("Anrede\r\n");
    for (int i = 1; i <= 200; ++i)
        csv += "Titel " + QByteArray::number(i) + "\r\n";
    fx.writeFile(QStringLiteral("titel.csv"), csv);
    QVERIFY(exchange::SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), exchange::TextType}, QStringLiteral("tblAnrede"),
                                      QStringLiteral("Adressen"), QStringLiteral("titel.csv"), {{"Anrede", "Anrede"}}));
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    RefusingDatabase lock;
    WithImportDialog(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        lock.refuse(QStringLiteral("locked"), fx.dbPath());
        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdImport);
        const QStringList messages = fx.dialogs().log().filter(QRegularExpression(QStringLiteral("^MsgBox ")));
        QCOMPARE(messages, QStringList{QStringLiteral("MsgBox [Exclamation, OKOnly, Default1] \"Velunda\": "
                                                      "Die Datensätze konnten nicht importiert werden:\\r"
                                                      "Aktualisieren nicht möglich; Datensatz ist gesperrt.\\r\\r"
                                                      "Es wurde kein Datensatz importiert.")});
        QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before);

        lock.allow();
        const QString imported = RunAndReadProtocol(fx, form.cmdImport);
        QCOMPARE(imported, QStringLiteral("Quelle: titel.csv\nZiel: tblAnrede\n  Anzahl importierter Datensätze:   200 \n\n"));
    });
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before + 200);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblAnrede WHERE Anrede LIKE 'Titel %'")).toInt(), 200);
}

// A disk that fills while an import runs: the journal refuses to grow, and
// the write that needs the room fails with SQLITE_FULL, either halfway, when
// the rows outgrow the import's page cache, or at the commit of an import
// the cache holds whole. The run says so once, as for a database refusing
// every write from the start, takes nothing over, and the window goes on:
// with room again the same import goes through.
// A row of a little more than half a page takes a page of its own, so the
// halfway case outgrows the cache with the least text to read (reading the
// text costs nearly all of the test's time): 10,000 such rows fill some
// 40 MB of pages, and the disk is full after about 7,000 of them.
void TestImportDialog::diskFullHalfwaySaidOnce_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("textBytes");
    QTest::addColumn<bool>("halfway");
    QTest::newRow("halfway: 10,000 rows of 2 KB") << 10000 << 2100 << true;
    QTest::newRow("at the commit: 200 short rows") << 200 << 40 << false;
}

void TestImportDialog::diskFullHalfwaySaidOnce()
{
    QFETCH(int, rows);
    QFETCH(int, textBytes);
    QFETCH(bool, halfway);
    FaultyDisk disk;   // before the database is opened
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    // The texts go into a memo field: no text field of the table holds 2 KB.
    fx.database().Execute(QStringLiteral("ALTER TABLE tblAnrede ADD COLUMN Notiz MEMO TEXT"));
    QByteArray csv("Anrede;Notiz\r\n");
    for (int i = 1; i <= rows; ++i)
        csv += "Titel " + QByteArray::number(i) + ";" + QByteArray(textBytes, 'x') + "\r\n";
    fx.writeFile(QStringLiteral("titel.csv"), csv);
    QVERIFY(exchange::SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), exchange::TextType}, QStringLiteral("tblAnrede"),
                                      QStringLiteral("Adressen"), QStringLiteral("titel.csv"), {{"Anrede", "Anrede"}, {"Notiz", "Notiz"}}));
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    // The rows the run tries to insert, counted on the program's connection:
    // a statement inserts as many rows as it takes values (two fields).
    const db::Database program = fx.database();
    int inserts = 0;
    sqlite3_trace_v2(
        program.handle(), SQLITE_TRACE_PROFILE,
        [](unsigned, void* n, void* statement, void*) {
            auto* stmt = static_cast<sqlite3_stmt*>(statement);
            if (qstrnicmp(sqlite3_sql(stmt), "INSERT", 6) == 0)
                *static_cast<int*>(n) += sqlite3_bind_parameter_count(stmt) / 2;
            return 0;
        },
        &inserts);
    const auto untrace = qScopeGuard([&] { sqlite3_trace_v2(program.handle(), 0, nullptr, nullptr); });
    WithImportDialog(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        // An empty journal that cannot grow: the rows stay in the page
        // cache until it spills them into the journal.
        QCOMPARE(sqlite3_wal_checkpoint_v2(program.handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr), SQLITE_OK);
        disk.failGrowth(QStringLiteral("-wal"));
        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdImport);
        QVERIFY(disk.refusedGrowths() > 0);
        if (halfway)
            QVERIFY2(inserts > 1000 && inserts < rows, qPrintable(QString::number(inserts)));
        else
            QCOMPARE(inserts, rows);
        const QStringList messages = fx.dialogs().log().filter(QRegularExpression(QStringLiteral("^MsgBox ")));
        QCOMPARE(messages, QStringList{QStringLiteral("MsgBox [Exclamation, OKOnly, Default1] \"Velunda\": "
                                                      "Die Datensätze konnten nicht importiert werden:\\r%1\\r\\r"
                                                      "Es wurde kein Datensatz importiert.")
                                           .arg(RefusingDatabase::Reason(QStringLiteral("full"), fx.dbPath()))});
        QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before);

        disk.clear();
        const QString imported = RunAndReadProtocol(fx, form.cmdImport);
        QCOMPARE(imported, QStringLiteral("Quelle: titel.csv\nZiel: tblAnrede\n  Anzahl importierter Datensätze:   %1 \n\n").arg(rows));
    });
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before + rows);
}

// The depot list of a household, loaded as a schema and imported through
// the window: quantities with a point and three decimals keep their value,
// an empty Yes/No is No, and the protocol names the German reading of a
// column that holds only doubtful numbers.
void TestImportDialog::depotNumbersThroughWindow()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    fx.writeFile(QStringLiteral("depot.csv"), "Titel;Anzahl;Preis;Stueck;ImDepot\r\n"
                                              "Anleihe;0.125;1.5;1.000;\r\n"
                                              "Fonds;12.125;1.25;2.500;Ja\r\n"
                                              "Aktie;-1.500;1.5;10;\r\n");
    QVERIFY(exchange::SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), exchange::TextType}, QStringLiteral("tblDepot"),
                                      QStringLiteral("Depot"), QStringLiteral("depot.csv"),
                                      {{"Titel", "Titel"}, {"Anzahl", "Anzahl"}, {"KaufPreis", "Preis"},
                                       {"Verkaufspreis", "Stueck"}, {"ImDepot", "ImDepot"}}));
    const qint64 before = fx.count(QStringLiteral("tblDepot"));
    WithImportDialog(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        QCOMPARE(form.txtSourceDB->text(), fx.sourceFolder());
        const QString imported = RunAndReadProtocol(fx, form.cmdImport);
        QCOMPARE(imported, QStringLiteral("Quelle: depot.csv\nZiel: tblDepot\n  Anzahl importierter Datensätze:   3 \n"
                                          "  Im Feld „Verkaufspreis“ wurde der Punkt als Tausendertrennzeichen gelesen, "
                                          "z. B. „1.000“ → 1000.\n\n"));
    });
    QCOMPARE(fx.count(QStringLiteral("tblDepot")), before + 3);
    const QString mine = QStringLiteral(" FROM (SELECT * FROM (SELECT * FROM tblDepot ORDER BY DepotID DESC LIMIT 3) ORDER BY DepotID)");
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Anzahl, '|')") + mine).toString(), QStringLiteral("0.125|12.125|-1.5"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(KaufPreis, '|')") + mine).toString(), QStringLiteral("1.5|1.25|1.5"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(Verkaufspreis, '|')") + mine).toString(), QStringLiteral("1000|2500|10"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(ImDepot, '|')") + mine).toString(), QStringLiteral("0|-1|0"));
}

// A quote opened in row 15 of 20 and never closed, imported through the
// window: the protocol names the row and nothing of the table is stored.
void TestImportDialog::openQuoteThroughWindow()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    QByteArray csv("Datum;Betrag;Partner\r\n");
    for (int i = 1; i <= 20; ++i)
        csv += QByteArray::number(i) + ".03.2024;" + QByteArray::number(i) + ",50;" + (i == 15 ? "\"" : "") + "Partner "
               + QByteArray::number(i) + "\r\n";
    fx.writeFile(QStringLiteral("belege.csv"), csv);
    QVERIFY(exchange::SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), exchange::TextType}, QStringLiteral("tblBeleg"),
                                      QStringLiteral("Haushaltsbuch"), QStringLiteral("belege.csv"),
                                      {{"Belegdatum", "Datum"}, {"Betrag", "Betrag"}, {"VonAn", "Partner"}}));
    const qint64 before = fx.count(QStringLiteral("tblBeleg"));
    WithImportDialog(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        QCOMPARE(form.txtSourceDB->text(), fx.sourceFolder());
        const QString imported = RunAndReadProtocol(fx, form.cmdImport);
        QCOMPARE(imported, QStringLiteral("Quelle: belege.csv\nZiel: tblBeleg\n  Anzahl importierter Datensätze:   0 \n"
                                          "  Fehler: Die Datei „belege.csv“ ist beschädigt: in Datensatz 15 beginnt ein Wert in "
                                          "Anführungszeichen, der bis zum Ende der Datei nicht geschlossen wird.\n\n"));
    });
    QCOMPARE(fx.count(QStringLiteral("tblBeleg")), before);
}

// An empty text file of the chosen folder is refused when it is chosen as
// the source table, as empty files are.
void TestImportDialog::emptyTextFileRefused()
{
    ExchangeFixture fx;
    const QString csv = fx.writeFile(QStringLiteral("leer.csv"), QByteArray());
    WithImportDialog(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        chooseItem(form.cboSourceDataType, QStringLiteral("Text;"));
        fx.dialogs().chooseFile(csv);
        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdSourceLoad);
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Die Datei „leer.csv“ ist leer."));
        QCOMPARE(form.cboSource[0]->count(), 1);   // "-" only
    });
}

void TestImportDialog::listsRefuseWithoutSchema()
{
    ExchangeFixture fx;
    WithImportDialog(fx, [&](frmImportDialog& form) {
        QCOMPARE(form.Caption(), QStringLiteral("Import Assistent"));
        fx.dialogs().answerMsgBox(Msg::OK);
        chooseItem(form.cboTargetModules, QStringLiteral("Adressen"));
        QCOMPARE(fx.dialogs().texts().last(),
                 QStringLiteral("Noch kein 'Schema' angelegt. Zuerst neues 'Schema' anlegen oder ein vorhandenes 'Schema' öffnen."));
        QCOMPARE(form.cboTargetTables->count(), 0);
    });
}

void TestImportDialog::unreadableTypeAnswered()
{
    ExchangeFixture fx;
    WithImportDialog(fx, [&](frmImportDialog& form) {
        chooseItem(form.cboSourceDataType, QStringLiteral("Btrieve;"));
        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdSourceLoad);
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Der Quelldatentyp „Btrieve;“ kann hier nicht gelesen werden."));
        QCOMPARE(form.txtSourceDB->text(), QString());
    });
}

void TestImportDialog::namesBeyondCodePageThroughWindow_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("rows");   // AnredeID:Anrede of the rows imported
    QTest::newRow("text in UTF-8") << "Text;" << "čísla.csv" << "90:Dvořák|91:Łódź";
    QTest::newRow("dBase III in 852") << "Dbase III;" << "čísla.dbf" << "100:Dvořák|101:Łódź";
}

// A folder, a table file and a field whose names lie beyond the schema's
// code page: the user chooses the fields and saves the schema, loads it
// again in a new window and runs the import; every name comes back as it
// was saved, and the rows arrive.
void TestImportDialog::namesBeyondCodePageThroughWindow()
{
    QFETCH(QString, type);
    QFETCH(QString, table);
    QFETCH(QString, rows);
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const QString folder = fx.sourceFolder() + QStringLiteral("/Účty č. 2");
    const QString file = folder + QLatin1Char('/') + table;
    if (type == QLatin1String("Text;")) {
        fx.writeFile(QStringLiteral("Účty č. 2/") + table, QStringLiteral("NUMMER;PŘÍJMENÍ\r\n90;Dvořák\r\n91;Łódź\r\n").toUtf8());
    } else {
        QDir().mkpath(folder);
        QVERIFY(WriteDbase(file, 2));
        QByteArray bytes = FileBytes(file);
        bytes[29] = char(0x64);   // code page 852
        bytes.replace(32 + 32, 11, QByteArray("P\xFC\xD6JMEN\xD6").leftJustified(11, '\0'));
        const int headerSize = uchar(bytes.at(8)) | uchar(bytes.at(9)) << 8;
        const int recordSize = uchar(bytes.at(10)) | uchar(bytes.at(11)) << 8;
        bytes.replace(headerSize + 6, 30, QByteArray("Dvo\xFD\xA0k").leftJustified(30, ' '));
        bytes.replace(headerSize + recordSize + 6, 30, QByteArray("\x9D\xA2" "d\xAB").leftJustified(30, ' '));
        fx.writeFile(QStringLiteral("Účty č. 2/") + table, bytes);
    }
    const QString field = QStringLiteral("PŘÍJMENÍ");
    WithImportDialog(fx, [&](frmImportDialog& form) {
        LoadSchemaAndSource(fx, form, type, file);
        QCOMPARE(form.txtSourceDB->text(), folder);
        QCOMPARE(form.cboSourceTables->currentText(), table);
        chooseItem(form.cboTargetModules, QStringLiteral("Adressen"));
        chooseItem(form.cboTargetTables, QStringLiteral("tblAnrede"));
        QCOMPARE(form.txtTarget[0]->text(), QStringLiteral("Anrede"));
        QCOMPARE(form.txtTarget[1]->text(), QStringLiteral("AnredeID"));
        chooseItem(form.cboSource[0], field);
        chooseItem(form.cboSource[1], QStringLiteral("NUMMER"));
        click(form.cmdSave);
    });
    const QByteArray schema = FileBytes(fx.schemaPath());
    QVERIFY2(schema.startsWith("\xEF\xBB\xBF[VelundaSchemaHeader]\r\n"), schema.constData());
    QVERIFY2(schema.contains(QStringLiteral("\r\nAnrede = PŘÍJMENÍ\r\n").toUtf8()), schema.constData());
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    WithImportDialog(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        QCOMPARE(form.txtSourceDB->text(), folder);
        QCOMPARE(form.cboSourceTables->currentText(), table);
        QCOMPARE(form.cboTargetTables->currentText(), QStringLiteral("tblAnrede(*)"));
        QCOMPARE(form.cboSource[0]->currentText(), field);
        QCOMPARE(form.cboSource[1]->currentText(), QStringLiteral("NUMMER"));
        QVERIFY(!form.SchemaChanged());
        const QString imported = RunAndReadProtocol(fx, form.cmdImport);
        QCOMPARE(imported, QStringLiteral("Quelle: %1\nZiel: tblAnrede\n  Anzahl importierter Datensätze:   2 \n\n").arg(table));
    });
    QCOMPARE(MessageBoxes(fx), QStringList());
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before + 2);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(AnredeID || ':' || Anrede, '|') FROM (SELECT * FROM tblAnrede "
                                      "WHERE AnredeID IN (90, 91, 100, 101) ORDER BY AnredeID)"))
                 .toString(),
             rows);
}

void TestImportDialog::everyListedFieldImportsAsItself_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("listed");   // the source's fields as the window lists them
    QTest::addColumn<QString>("field");        // the one chosen for Anrede, the other for AnredeID
    QTest::newRow("text: a name holding a line break") << "Text;" << "anrede.csv" << QStringList{"Zeile1\nZeile2", "Nummer"}
                                                      << "Zeile1\nZeile2";
    QTest::newRow("text: CR LF, tab and a percent sign inside a name")
        << "Text;" << "anrede.csv" << QStringList{"Gruß\r\n\t100 %", "Nummer"} << "Gruß\r\n\t100 %";
    QTest::newRow("UTF-16 text: a second mark before a name")
        << "Text;" << "anrede.txt" << QStringList{QStringLiteral("\uFEFFMarke"), "Nummer"} << QStringLiteral("\uFEFFMarke");
    QTest::newRow("dBase by python3-dbf: a name twice") << "Dbase III;" << "anrede.dbf"
                                                        << QStringList{"ANREDE", "ANREDE1", "NUMMER"} << "ANREDE1";
    QTest::newRow("Paradox by pxlib: a name twice") << "Paradox 4.X;" << "anrede.db"
                                                    << QStringList{"Anrede", "Anrede1", "Nummer"} << "Anrede1";
}

// Every field the assistant lists can be chosen, saved in the schema,
// loaded again in a new window and imported as itself: a name holding a
// line break, one that begins with U+FEFF, and the second of two fields
// of one name, which is listed with a number after it and brings its own
// values (the first field of that name holds "falsch").
void TestImportDialog::everyListedFieldImportsAsItself()
{
    QFETCH(QString, type);
    QFETCH(QString, table);
    QFETCH(QStringList, listed);
    QFETCH(QString, field);
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const QString file = fx.sourceFolder() + QLatin1Char('/') + table;
    if (type == QLatin1String("Text;") && table.endsWith(QLatin1String(".txt"))) {
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
        fx.writeFile(table, encoder.encode(listed.join(QLatin1Char(';')) + QStringLiteral("\r\nDoktorin;90\r\n")));
    } else if (type == QLatin1String("Text;")) {
        fx.writeFile(table, (QLatin1Char('"') + listed.first() + QStringLiteral("\";") + listed.last()
                             + QStringLiteral("\r\nDoktorin;90\r\n")).toUtf8());
    } else if (type.startsWith(QLatin1String("Dbase"))) {
        // python3-dbf refuses a name twice: ANREDX becomes ANREDE in the header
        static const char* script = R"(
import sys, dbf
table = dbf.Table(sys.argv[1], 'ANREDE C(20); ANREDX C(20); NUMMER N(5,0)', dbf_type='db3', codepage='cp1252')
table.open(dbf.READ_WRITE)
table.append(('falsch', 'Doktorin', 90))
table.close()
)";
        QProcess python;
        QVERIFY2(RunBounded(python, QStringLiteral("/usr/bin/python3"),
                            {QStringLiteral("-W"), QStringLiteral("ignore"), QStringLiteral("-c"), QString::fromUtf8(script), file})
                     && python.exitCode() == 0,
                 python.readAllStandardError().constData());
        QByteArray bytes = FileBytes(file);
        QCOMPARE(bytes.mid(64, 6), QByteArray("ANREDX"));
        bytes[69] = 'E';
        fx.writeFile(table, bytes);
    } else {
        QVERIFY(WriteParadox(file, {{"Anrede", "Anrede", "Nummer"}, {"falsch", "Doktorin", 90}}));
    }
    WithImportDialog(fx, [&](frmImportDialog& form) {
        LoadSchemaAndSource(fx, form, type, file);
        QStringList items;
        for (int i = 0; i < form.cboSource[0]->count(); ++i)
            items << form.cboSource[0]->itemText(i);
        QCOMPARE(items, QStringList{"-"} + listed);
        chooseItem(form.cboTargetModules, QStringLiteral("Adressen"));
        chooseItem(form.cboTargetTables, QStringLiteral("tblAnrede"));
        chooseItem(form.cboSource[0], field);
        chooseItem(form.cboSource[1], listed.last());
        click(form.cmdSave);
    });
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    WithImportDialog(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        QCOMPARE(form.cboSource[0]->currentText(), field);
        QCOMPARE(form.cboSource[1]->currentText(), listed.last());
        QCOMPARE(RunAndReadProtocol(fx, form.cmdTest),
                 QStringLiteral("Quelle: %1\nZiel: tblAnrede\n  Anzahl getesteter Datensätze:   1 \n\n").arg(table));
        QCOMPARE(RunAndReadProtocol(fx, form.cmdImport),
                 QStringLiteral("Quelle: %1\nZiel: tblAnrede\n  Anzahl importierter Datensätze:   1 \n\n").arg(table));
    });
    QCOMPARE(MessageBoxes(fx), QStringList());
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before + 1);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 90")).toString(), QStringLiteral("Doktorin"));
}

// "Schema..." closes the source of the schema before: a new schema shows
// no source, no source table and no source field, and cannot be saved
// until a source is open and a field is assigned.
void TestImportDialog::newSchemaShowsNoSource()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const QString file = fx.sourceFolder() + QStringLiteral("/anrede.dbf");
    QVERIFY(WriteDbase(file, 5));
    QVERIFY(exchange::SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("Dbase III;")},
                                      QStringLiteral("tblAnrede"), QStringLiteral("Adressen"), QStringLiteral("anrede.dbf"),
                                      {{"Anrede", "ANREDE"}, {"AnredeID", "NUMMER"}}));
    const QString fresh = fx.programFolder() + QStringLiteral("/neu.scm");
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    WithImportDialog(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        QCOMPARE(form.txtSourceDB->text(), fx.sourceFolder());
        QCOMPARE(form.cboSource[0]->currentText(), QStringLiteral("ANREDE"));

        fx.dialogs().chooseFile(fresh);
        click(form.cmdSchemaLoad);
        QCOMPARE(form.txtSchema->text(), fresh);
        QCOMPARE(form.txtSourceDB->text(), QString());
        QCOMPARE(form.cboSourceTables->count(), 0);
        for (QComboBox* list : form.cboSource)
            QCOMPARE(list->count(), 1);   // "-" alone
        QCOMPARE(form.SourceFields(), QStringList(form.TargetFields().size(), QStringLiteral("-")));
        // The new schema holds no source yet: "Test" says so and reads nothing.
        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdTest);
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Im Schema ist noch keine Quelldatenbank gesichert."));

        chooseItem(form.cboTargetModules, QStringLiteral("Adressen"));
        chooseItem(form.cboTargetTables, QStringLiteral("tblAnrede"));
        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdSave);
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Noch keine Quelldatenbank gewählt"));

        chooseItem(form.cboSourceDataType, QStringLiteral("Dbase III;"));
        fx.dialogs().chooseFile(file);
        click(form.cmdSourceLoad);
        QCOMPARE(form.cboSourceTables->currentText(), QStringLiteral("anrede.dbf"));
        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdSave);
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Noch kein Feld zugeordnet"));
        QVERIFY(!QFileInfo::exists(fresh));

        chooseItem(form.cboSource[0], QStringLiteral("ANREDE"));
        chooseItem(form.cboSource[1], QStringLiteral("NUMMER"));
        click(form.cmdSave);
        QCOMPARE(RunAndReadProtocol(fx, form.cmdImport),
                 QStringLiteral("Quelle: anrede.dbf\nZiel: tblAnrede\n  Anzahl importierter Datensätze:   5 \n\n"));
    });
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before + 5);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 104")).toString(), QStringLiteral("Titel 4"));
}

// A table of a schema that assigns no field (written by hand, or saved by
// an older build) stores nothing and says so; the run's other tables are
// imported.
void TestImportDialog::tableWithoutFieldsStoresNothing()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    QVERIFY(WriteDbase(fx.sourceFolder() + QStringLiteral("/anrede.dbf"), 5));
    const exchange::SchemaHeader header{fx.sourceFolder(), QStringLiteral("Dbase III;")};
    QVERIFY(exchange::SaveSchemaTable(fx.schemaPath(), header, QStringLiteral("tblTitel"), QStringLiteral("Adressen"),
                                      QStringLiteral("anrede.dbf"), {{"Titel", "-"}}));
    QVERIFY(exchange::SaveSchemaTable(fx.schemaPath(), header, QStringLiteral("tblAnrede"), QStringLiteral("Adressen"),
                                      QStringLiteral("anrede.dbf"), {{"Anrede", "ANREDE"}, {"AnredeID", "NUMMER"}}));
    const qint64 titles = fx.count(QStringLiteral("tblTitel"));
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    const QString nothing = QStringLiteral("Quelle: anrede.dbf\nZiel: tblTitel\n  %1:   0 \n"
                                           "  Kein Feld zugeordnet: aus dieser Tabelle wird nichts übernommen.\n\n"
                                           "Quelle: anrede.dbf\nZiel: tblAnrede\n  %1:   5 \n\n");
    WithImportDialog(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        QCOMPARE(RunAndReadProtocol(fx, form.cmdTest), nothing.arg(QStringLiteral("Anzahl getesteter Datensätze")));
        QCOMPARE(RunAndReadProtocol(fx, form.cmdImport), nothing.arg(QStringLiteral("Anzahl importierter Datensätze")));
    });
    QCOMPARE(MessageBoxes(fx), QStringList());
    QCOMPARE(fx.count(QStringLiteral("tblTitel")), titles);
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before + 5);
}

void TestImportDialog::refusedTableSaidOnce_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");
    QTest::newRow("damaged dBase table") << "Dbase III;" << "anrede.dbf"
                                         << "Die Datei „anrede.dbf“ ist beschädigt oder keine dBase-Tabelle.";
    QTest::newRow("records missing") << "FoxPro 2.6;" << "depot.dbf"
                                     << "Die Datei „depot.dbf“ ist beschädigt: sie enthält nur 3 der 9 Datensätze, die ihr Kopf nennt.";
    QTest::newRow("empty text file") << "Text;" << "leer.csv" << "Die Datei „leer.csv“ ist leer.";
}

// A schema whose source table is refused: loading it says so in one
// message box, though the window fills the field lists for the source and
// again for the schema's target table; the run names it in its protocol
// without a message box; the user choosing the table again is answered anew.
void TestImportDialog::refusedTableSaidOnce()
{
    QFETCH(QString, type);
    QFETCH(QString, table);
    QFETCH(QString, message);
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    if (table == QLatin1String("anrede.dbf"))
        fx.writeFile(table, QByteArray(1, '\x03') + QByteArray(600, '\x55'));
    else if (table == QLatin1String("depot.dbf"))
        fx.writeFile(table, MemoTableBytes(0xF5, MemoNotes(), true).table.replace(4, 1, "\x09"));   // the header's count
    else
        fx.writeFile(table, QByteArray());
    QVERIFY(exchange::SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), type}, QStringLiteral("tblAnrede"),
                                      QStringLiteral("Adressen"), table, {{"Anrede", "TITEL"}}));
    const QString box = QStringLiteral("MsgBox [Exclamation, OKOnly, Default1] \"Velunda\": ") + message;
    WithImportDialog(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdSchemaLoad);
        QCOMPARE(MessageBoxes(fx), QStringList{box});
        QCOMPARE(form.txtSourceDB->text(), fx.sourceFolder());
        QCOMPARE(form.cboSourceTables->currentText(), table);
        QCOMPARE(form.cboTargetTables->currentText(), QStringLiteral("tblAnrede(*)"));
        QCOMPARE(form.cboSource[0]->count(), 1);   // "-" alone
        QCOMPARE(form.SourceFields().value(0), QStringLiteral("TITEL"));

        const QString imported = RunAndReadProtocol(fx, form.cmdImport);
        QCOMPARE(imported, QStringLiteral("Quelle: %1\nZiel: tblAnrede\n  Anzahl importierter Datensätze:   0 \n  Fehler: %2\n\n")
                               .arg(table, message));
        QCOMPARE(MessageBoxes(fx), QStringList{box});

        fx.dialogs().answerMsgBox(Msg::OK);
        chooseItem(form.cboSourceTables, table);
        QCOMPARE(MessageBoxes(fx), (QStringList{box, box}));
    });
}

void TestImportDialog::numberOutOfRangeRefusesItsRow_data()
{
    QTest::addColumn<QString>("source");   // "text", "workbook" (number cells) or "dBase" (a number field's texts)
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");   // the third row's
    QTest::addColumn<QString>("reason");   // of its refusal
    const QString tooLarge = QStringLiteral("„%1“ ist zu groß für das Feld „%2“.");
    const QString outside = QStringLiteral("„%1“ liegt außerhalb des Bereichs des Feldes „%2“.");
    const QString noNumber = QStringLiteral("„%1“ im Feld „%2“ ist keine Zahl.");
    const QString digits = QStringLiteral("1") + QString(309, QLatin1Char('0'));
    const QString kind = QStringLiteral("BelegTyp");
    for (const QString& value : {QStringLiteral("1e999"), QStringLiteral("1E400"), QStringLiteral("1e309"), QStringLiteral("2147483648")})
        QTest::addRow("voucher kind %s", qPrintable(value)) << "text" << "tblBeleg" << kind << QVariant(value) << tooLarge.arg(value, kind);
    for (const QString& value : {QStringLiteral("-1e999"), QStringLiteral("-2147483649")})
        QTest::addRow("voucher kind %s", qPrintable(value)) << "text" << "tblBeleg" << kind << QVariant(value) << outside.arg(value, kind);
    QTest::newRow("voucher kind of 310 digits") << "text" << "tblBeleg" << kind << QVariant(digits)
                                                << tooLarge.arg(digits.left(64) + QStringLiteral("…"), kind);
    QTest::newRow("voucher kind below the smallest number") << "text" << "tblBeleg" << kind << QVariant(QStringLiteral("1e-999"))
                                                            << "„1e-999“ im Feld „BelegTyp“ ist keine ganze Zahl.";
    const QString days = QStringLiteral("WarnvorlaufzeitInTagen");
    QTest::newRow("days of warning 1e999") << "text" << "tblVorrat" << days << QVariant(QStringLiteral("1e999"))
                                           << tooLarge.arg(QStringLiteral("1e999"), days);
    // numbers as numbers: a workbook's cells, a dBase number field's texts
    const QString count = QStringLiteral("Anzahl"), price = QStringLiteral("Kaufpreis"), weight = QStringLiteral("Gewicht");
    QTest::newRow("coins' count, cell 3000000000") << "workbook" << "tblMuenzen" << count << QVariant(3000000000.0)
                                                    << tooLarge.arg(QStringLiteral("3000000000"), count);
    QTest::newRow("coins' count, cell 1.5") << "workbook" << "tblMuenzen" << count << QVariant(1.5)
                                            << QStringLiteral("„1,5“ im Feld „Anzahl“ ist keine ganze Zahl.");
    QTest::newRow("coins' count, cell -3000000000") << "workbook" << "tblMuenzen" << count << QVariant(-3000000000.0)
                                                     << outside.arg(QStringLiteral("-3000000000"), count);
    QTest::newRow("coins' price, cell 1e300") << "workbook" << "tblMuenzen" << price << QVariant(1e300)
                                              << tooLarge.arg(QStringLiteral("1e+300"), price);
    QTest::newRow("coins' price, cell 1e15") << "workbook" << "tblMuenzen" << price << QVariant(1e15)
                                             << tooLarge.arg(QStringLiteral("1e+15"), price);
    QTest::newRow("coins' weight, cell INF") << "workbook" << "tblMuenzen" << weight
                                             << QVariant(std::numeric_limits<double>::infinity()) << noNumber.arg(QStringLiteral("INF"), weight);
    QTest::newRow("coins' weight, dBase 1e999") << "dBase" << "tblMuenzen" << weight << QVariant(QStringLiteral("1e999"))
                                                << tooLarge.arg(QStringLiteral("1e999"), weight);
    QTest::newRow("coins' weight, dBase -1e999") << "dBase" << "tblMuenzen" << weight << QVariant(QStringLiteral("-1e999"))
                                                 << outside.arg(QStringLiteral("-1e999"), weight);
    QTest::newRow("coins' price, dBase inf") << "dBase" << "tblMuenzen" << price << QVariant(QStringLiteral("inf"))
                                             << noNumber.arg(QStringLiteral("inf"), price);
    QTest::newRow("coins' count, dBase 3000000000") << "dBase" << "tblMuenzen" << count << QVariant(QStringLiteral("3000000000"))
                                                     << tooLarge.arg(QStringLiteral("3000000000"), count);
}

// Five vouchers (supplies, coins), the third with a number far beyond its
// field, from a text file, as a workbook's number cell or in a dBase number
// field: the test run and the import refuse that row, naming its field and
// value, and the import stores the other four; nothing infinite is stored.
void TestImportDialog::numberOutOfRangeRefusesItsRow()
{
    QFETCH(QString, source);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, reason);
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const QString name = table == QLatin1String("tblBeleg") ? QStringLiteral("BelegNummer") : QStringLiteral("Bezeichnung");
    const QVariantList values{1, 14, value, 0, 30};
    exchange::SchemaHeader header{fx.sourceFolder(), exchange::TextType};
    QString sourceTable;
    QString nameColumn = QStringLiteral("Name"), valueColumn = QStringLiteral("Wert");
    if (source == QLatin1String("text")) {
        QByteArray text("Name;Wert\r\n");
        for (int row = 1; row <= 5; ++row)
            text += QStringLiteral("Posten %1;%2\r\n").arg(row).arg(values.at(row - 1).toString()).toUtf8();
        fx.writeFile(QStringLiteral("werte.csv"), text);
        sourceTable = QStringLiteral("werte.csv");
    } else if (source == QLatin1String("workbook")) {
        Sheet sheet{{nameColumn, valueColumn}};
        for (int row = 1; row <= 5; ++row)
            sheet << QVariantList{QStringLiteral("Posten %1").arg(row), values.at(row - 1).toDouble()};
        const QString book = fx.sourceFolder() + QStringLiteral("/werte.xlsx");
        QVERIFY(WriteXlsx(book, {{QStringLiteral("Werte"), sheet}}));
        header = {book, exchange::ExcelFileType};
        sourceTable = QStringLiteral("Werte");
    } else {
        DBFHandle h = DBFCreateEx(QFile::encodeName(fx.sourceFolder() + QStringLiteral("/werte.dbf")).constData(), "LDID/3");
        QVERIFY(h);
        QCOMPARE(DBFAddField(h, "NAME", FTString, 20, 0), 0);
        QCOMPARE(DBFAddNativeFieldType(h, "WERT", 'F', 20, 4), 1);
        for (int row = 0; row < 5; ++row) {
            QVERIFY(DBFWriteStringAttribute(h, row, 0, QStringLiteral("Posten %1").arg(row + 1).toLatin1().constData()));
            QByteArray bytes = values.at(row).toString().toLatin1();   // as it stands in the field
            QVERIFY(DBFWriteAttributeDirectly(h, row, 1, bytes.data()));
        }
        DBFClose(h);
        header = {fx.sourceFolder(), QStringLiteral("Dbase IV;")};
        sourceTable = QStringLiteral("werte.dbf");
        nameColumn = QStringLiteral("NAME");
        valueColumn = QStringLiteral("WERT");
    }
    const QString module = table == QLatin1String("tblBeleg") ? QStringLiteral("Haushaltsbuch")
                           : table == QLatin1String("tblVorrat") ? QStringLiteral("Vorräte") : QStringLiteral("Münzen");
    QVERIFY(exchange::SaveSchemaTable(fx.schemaPath(), header, table, module, sourceTable, {{name, nameColumn}, {field, valueColumn}}));
    const qint64 before = fx.count(table);
    const QString refused = QStringLiteral("  Datensatz 3 abgewiesen: ") + reason + QStringLiteral("\n\n");
    WithImportDialog(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        QCOMPARE(form.cboTargetTables->currentText(), table + QStringLiteral("(*)"));
        const QString tested = RunAndReadProtocol(fx, form.cmdTest);
        QCOMPARE(tested, QStringLiteral("Quelle: %1\nZiel: %2\n  Anzahl getesteter Datensätze:   5 \n").arg(sourceTable, table) + refused);
        QCOMPARE(fx.count(table), before);
        const QString imported = RunAndReadProtocol(fx, form.cmdImport);
        QCOMPARE(imported, QStringLiteral("Quelle: %1\nZiel: %2\n  Anzahl importierter Datensätze:   4 \n").arg(sourceTable, table) + refused);
    });
    QCOMPARE(MessageBoxes(fx), QStringList());
    QCOMPARE(fx.count(table), before + 4);
    // a Double field holds numbers with decimals; an amount of whole euros is stored whole
    const bool whole = field != QLatin1String("Gewicht");
    QStringList stored;
    for (int row : {1, 2, 4, 5})
        stored << QStringLiteral("Posten %1:%2%3").arg(row).arg(values.at(row - 1).toInt())
                      .arg(whole ? QStringLiteral(":integer") : QStringLiteral(".0:real"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT group_concat(%1 || ':' || %2 || ':' || typeof(%2), '|') FROM (SELECT * FROM %3 "
                                      "WHERE %1 LIKE 'Posten _' ORDER BY %1)").arg(name, field, table)).toString(),
             stored.join(QLatin1Char('|')));
}

// Closing the assistant while its run goes on ends the run as "Ende" does:
// nothing is stored. Closed by its close box or Alt+F4 (the window system's
// close), the window goes once the run has returned, without a word; Esc is
// "Ende" and leaves it open with the message of a cancelled run.
void TestImportDialog::closedMidRunStoresNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("close box") << true;
    QTest::newRow("Esc") << false;
}

void TestImportDialog::closedMidRunStoresNothing()
{
    QFETCH(bool, closeBox);
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    constexpr int Rows = 300000;
    const QString schema = WriteLongImport(fx, Rows);
    QVERIFY(!schema.isEmpty());
    const QByteArray database = FileBytes(fx.dbPath());
    QPointer<frmImportDialog> window;
    qint64 closedAt = -1;
    bool olderImportOffered = true;
    WithImportDialog(fx, [&](frmImportDialog& form) {
        window = &form;
        fx.dialogs().chooseFile(schema);
        click(form.cmdSchemaLoad);
        QCOMPARE(form.txtSourceDB->text(), fx.sourceFolder());
        if (!closeBox)
            fx.dialogs().answerMsgBox(Msg::OK);
        const AtRunMiddle middle(form.txtStatus, [&] {
            // The button that closes the window for the older database's import is dead meanwhile.
            olderImportOffered = window->cmdVLEX_Import->isEnabled();
            if (closeBox)
                closeWindow(window);
            else
                pressKey(window, Qt::Key_Escape);
        });
        click(form.cmdImport);
        closedAt = middle.at();
        QVERIFY(window);
        QCOMPARE(window->isVisible(), !closeBox);
        if (!closeBox)
            QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Der Import wurde abgebrochen; die Datenbank ist unverändert."));
    });
    QVERIFY2(closedAt >= 100 && closedAt < Rows, qPrintable(QString::number(closedAt)));
    QVERIFY(!olderImportOffered);
    fx.dialogs().verifyDone();
    // The window is gone once the events run again, and the program goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QCOMPARE(FileBytes(fx.dbPath()), database);
}

// The main window closed while the assistant imports: the run ends as
// "Ende" would, and the program ends at the closing timer's tick with
// nothing stored. The real program, in a child process.
void TestImportDialog::mainWindowClosedMidRunStoresNothing()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const QString schema = WriteLongImport(fx, 300000);
    QVERIFY(!schema.isEmpty());
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowSnapInHint"), QStringLiteral("1"));
    const QByteArray database = FileBytes(fx.dbPath());
    QTemporaryDir locks;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QVERIFY(RunBounded(child, QCoreApplication::applicationFilePath(),
                       {MainClosedChildArgument(), fx.programFolder(), fx.settingsFolder(), locks.path(), schema}));
    const QString output = QString::fromUtf8(child.readAll());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("main window closed at Nr.: ")), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("event loop ended")), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("frmImportProtocol")), qPrintable(output));
    QCOMPARE(FileBytes(fx.dbPath()), database);
}

namespace {

// The child's dialogs: the file dialog chooses the schema; the assistant is
// driven as the user would; everything else is written down and left.
class MainClosedDialogs : public DialogBackend {
public:
    explicit MainClosedDialogs(QString schema) : m_schema(std::move(schema)) {}

    int messageBox(const MessageRequest& request) override
    {
        write(QStringLiteral("message: ") + request.text);
        return request.buttons == Msg::YesNo ? Msg::No : Msg::OK;
    }
    std::optional<QString> inputBox(const InputRequest&) override { return std::nullopt; }
    std::optional<FileAnswer> fileDialog(const FileRequest&) override
    {
        FileAnswer answer;
        answer.paths = {m_schema};
        return answer;
    }
    void runModal(QWidget* form, const std::function<void()>& shown) override
    {
        write(QStringLiteral("form: ") + form->objectName());
        auto* assistant = dynamic_cast<frmImportDialog*>(form);
        if (!assistant) {
            form->close();
            return;
        }
        QPointer<frmImportDialog> window(assistant);
        window->show();
        if (shown)
            shown();
        click(window->cmdSchemaLoad);
        const AtRunMiddle middle(window->txtStatus, [window] {
            write(QStringLiteral("main window closed at ") + window->txtStatus->text());
            closeWindow(frmMainForm.loaded());
        });
        click(window->cmdImport);
        write(QStringLiteral("run returned after row %1").arg(middle.at()));
        if (window && window->isVisible())
            click(window->cmdExit);
    }

    static void write(const QString& text)
    {
        const QByteArray line = text.toUtf8() + '\n';
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
        std::fflush(stdout);
    }

private:
    QString m_schema;
};

} // namespace

QString MainClosedChildArgument()
{
    return QStringLiteral("--main-closed-midrun-child");
}

int RunMainClosedChild(const QStringList& arguments)
{
    // A child that hangs ends by its processor time, not by the clock.
    const rlimit processor{120, 120};
    setrlimit(RLIMIT_CPU, &processor);
    basStartup::SetProgramFolder(arguments.value(2));
    basStartup::SetCommandLine(QString());
    settings::SetSettingsFolder(arguments.value(3));
    instance::SetLockFolder(arguments.value(4));
    MainClosedDialogs dialogs(arguments.value(5));
    Dialogs::SetBackend(&dialogs);
    if (!basStartup::Main())
        return 2;
    // "Import Assistent" from the options once the program waits for the user.
    QTimer::singleShot(0, [] {
        if (frmMain* main = frmMainForm.loaded())
            chooseMenuItem(main, QStringLiteral("mnuImport"));
    });
    const int code = QCoreApplication::exec();
    MainClosedDialogs::write(QStringLiteral("event loop ended"));
    delete frmMainForm.loaded();
    Dialogs::SetBackend(nullptr);
    return code;
}
