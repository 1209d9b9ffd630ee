/*
 * Checks how an older database is taken over into the program database, both through the import
 * functions directly and through the import window. A test sets up a fixture, in most cases builds
 * an old file with known rows in it, runs the import and then compares the returned log, error
 * list and table count with what the target now holds. The recipe 501 and the salutation 601 are
 * the rows the tests look for to tell a finished import from one that stored nothing. Connections
 * to the old file are closed before the import reads it, and window tests queue the answers to
 * dialogs before the click that raises them.
 */
#include "ExchangeFixture.h"
#include "Suites.h"

#include "OverviewMain.h"
#include "RefusingDatabase.h"

#include "exchange/ExchangeRegistration.h"
#include "exchange/OlderImport.h"
#include "exchange/SchemaFile.h"
#include "exchange/SchemaRun.h"
#include "exchange/SourceTypes.h"
#include "exchange/frmVL_EX_Import.h"
#include "launch/FormOpeners.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"
#include "services/settings/basConstants.h"
#include "platform/schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <QTest>

#include <sqlite3.h>

#include <chrono>
#include <thread>

using namespace exchange;

namespace {

// A database of the second schema version with a recipe, a new and a
// doubled salutation, a column and a table the program database lacks.
QString MakeOldDatabase(const ExchangeFixture& fx, const QString& name = QStringLiteral("vl7.mdb"))
{
    // The name may bring a folder of its own, as "O'Brien's Daten/vl7.mdb" does, so the folder of
    // the whole path is created and not just the source folder.
    const QString path = fx.sourceFolder() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).path());
    schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)), 2);
    db::Database old = db::OpenDatabase(path);
    old.Execute(QStringLiteral("ALTER TABLE tblRezept ADD COLUMN AltesFeld TEXT"));
    old.Execute(QStringLiteral("INSERT INTO tblRezept (RezeptID, Rezeptname, AltesFeld) VALUES (501, 'Kaiserschmarrn', 'x')"));
    old.Execute(QStringLiteral("INSERT INTO tblAnrede (AnredeID, Anrede) VALUES (601, 'Doktor')"));
    old.Execute(QStringLiteral("CREATE TABLE tblNurAlt (Wert TEXT)"));
    old.Execute(QStringLiteral("INSERT INTO tblNurAlt VALUES ('weg')"));
    // Closed before the path is handed out: callers open the file again, write to it or import it.
    old.Close();
    return path;
}

// Adds 300 salutations, each with a long note the program database has no
// column for, so they fill pages of their own at the end of the file; then
// spoils one of those pages two thirds through, so reading the table breaks
// off midway.
void DamageSalutations(const QString& path)
{
    // Page counts before and after the insert show which pages the new rows fill. They have to
    // outlive the block below, because the file is spoiled only after the connection is closed.
    qint64 pageSize = 0;
    qint64 before = 0;
    qint64 after = 0;
    {
        db::Database old = db::OpenDatabase(path);
        const auto number = [&](const char* sql) {
            return old.OpenRecordset(QString::fromLatin1(sql), db::dbOpenSnapshot).value(0).toLongLong();
        };
        // The column is added before the first count, so the difference between the two counts
        // comes from the inserted rows alone.
        old.Execute(QStringLiteral("ALTER TABLE tblAnrede ADD COLUMN Notiz TEXT"));
        pageSize = number("SELECT page_size FROM pragma_page_size");
        before = number("SELECT page_count FROM pragma_page_count");
        // i runs from 0 to 299, which gives the numbers 2000 to 2299, clear of 601. The printf
        // repeats its character 400 times; at 4096 bytes a page about nine rows fit, so 300 rows
        // take some 34 pages.
        old.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
                                   "INSERT INTO tblAnrede (AnredeID, Anrede, Notiz) "
                                   "SELECT 2000 + i, 'Gruß ' || i, printf('%.400c', 'x') FROM n"));
        after = number("SELECT page_count FROM pragma_page_count");
        old.Close();
    }
    // With more than ten new pages, the one at two thirds has intact pages of the same rows before
    // it, so reading fails only after some rows have been delivered.
    QVERIFY(after - before > 10);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // SQLite counts pages from 1, so page p starts at (p - 1) * pageSize. With 100 pages before
    // and 130 after, 100 + 30 * 2 / 3 is page 120, which starts at 119 * pageSize.
    QVERIFY(file.seek((before + (after - before) * 2 / 3 - 1) * pageSize));
    // Exactly one page is overwritten inside the file, so its length stays the same. A page that
    // starts with 0xFF is no valid table page to SQLite, which reports the file as malformed when
    // it gets there.
    file.write(QByteArray(int(pageSize), '\xFF'));
}

// The tables of the old file a statement is issued for: all but SQLite's and the engine's own.
int OldTables(const QString& path)
{
    // Counts tables whether or not their rows can be taken over: tblNurAlt, which the program
    // database lacks, and a damaged table are both in the number. The underscore is escaped
    // because LIKE would otherwise let it stand for any character.
    db::Database old = db::OpenDatabase(path);
    const int n = old.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                                                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name NOT GLOB 'MSys*'"), db::dbOpenSnapshot)
                      .value(0).toInt();
    old.Close();
    return n;
}

// Opens the window from the main window's menu command and runs the action on it.
void WithOlderImport(ExchangeFixture& fx, const std::function<void(frmVL_EX_Import&)>& action)
{
    // Set before the window opens, so that the program's path is that of the fixture and not one
    // left by an earlier test.
    basConstants::gsDBPath = fx.dbPath();
    exchange::RegisterForms();
    OverviewMain main(fx.dbPath(), QStringLiteral("Velunda"));
    // Registered before the menu command runs, since the command brings up the window this handler
    // serves. The handler refers to local variables and to the action, so it has to be done by the
    // time this function returns.
    fx.dialogs().handleForm(QStringLiteral("frmVL_EX_Import"), [&](QWidget& form) {
        auto& window = static_cast<frmVL_EX_Import&>(form);
        action(window);
        // An action may already have closed the window, as closedMidRunStoresNothing does; only
        // one left open is dismissed here.
        if (window.isVisible())
            click(window.cmdCancel);
    });
    basVelunda::OpenDatabaseImport(main);
}

// Another program that holds the write lock on a database from now on
// and lets it go that many milliseconds later.
class LockHeldFor {
public:
    LockHeldFor(const QString& path, int milliseconds)
    {
        // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the
        // first write. If either call fails, no thread is started and held() stays false, which
        // the test has to check before it relies on the lock.
        if (sqlite3_open(path.toUtf8().constData(), &m_other) != SQLITE_OK
            || sqlite3_exec(m_other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return;
        m_held = true;
        // The release runs on a thread of its own because the test's thread is busy with the
        // import that waits for the lock. The transaction wrote nothing, so rolling it back only
        // gives up the lock.
        m_release = std::thread([this, milliseconds] {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            sqlite3_exec(m_other, "ROLLBACK", nullptr, nullptr, nullptr);
        });
    }
    ~LockHeldFor()
    {
        // The thread still uses the connection, so it is waited for before the connection is
        // closed; destroying a std::thread that was not joined would end the process. After a
        // failed constructor there is no thread to join.
        if (m_release.joinable())
            m_release.join();
        sqlite3_close(m_other);
    }
    // The running thread holds a pointer to this object, and the destructor closes the connection,
    // so there must be just one owner.
    LockHeldFor(const LockHeldFor&) = delete;
    LockHeldFor& operator=(const LockHeldFor&) = delete;
    // Tells whether the lock was obtained at the start; it stays true after the thread has let the
    // lock go.
    bool held() const { return m_held; }

private:
    sqlite3* m_other = nullptr;
    bool m_held = false;
    std::thread m_release;
};

} // namespace

void TestOlderImport::importsByColumnName()
{
    ExchangeFixture fx;
    const QString path = MakeOldDatabase(fx);
    // A text is taken over as stored, a U+FEFF before it too.
    {
        db::Database old = db::OpenDatabase(path);
        // 65279 is U+FEFF, put before the name of the one recipe the old file adds.
        old.Execute(QStringLiteral("UPDATE tblRezept SET Rezeptname = char(65279) || Rezeptname WHERE RezeptID = 501"));
        old.Close();
    }
    const qint64 salutations = fx.count(QStringLiteral("tblAnrede"));
    const OlderImportResult result = ImportOlderDatabase(fx.database(), path);
    QVERIFY2(result.done, qPrintable(result.message));
    // Compared as hex so that the mark can't be lost or overlooked on the way through a string:
    // EFBBBF is U+FEFF in UTF-8, followed by the bytes of the name.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT hex(Rezeptname) FROM tblRezept WHERE RezeptID = 501")).toString(),
             QString::fromLatin1("EFBBBF" + QByteArray("Kaiserschmarrn").toHex().toUpper()));
    // Only the new salutation 601 adds to the count. The doubled one is refused, and the error
    // list names it by its position in the old table, here record 1.
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), salutations + 1);
    QCOMPARE(result.tables, OldTables(path));
    QVERIFY(result.errors.contains(QStringLiteral("tblNurAlt\n==============> ERROR: Die Tabelle gibt es in der Programmdatenbank nicht.")));
    QVERIFY(result.errors.contains(QStringLiteral("tblAnrede\n==============> ERROR: Datensatz 1 abgewiesen: ")));
    QVERIFY(result.log.contains(QStringLiteral("tblRezept\n1 Datensätze übernommen\n")));
    QVERIFY(!result.log.contains(QStringLiteral("sqlite_sequence")));
    // A table known only to the old file is reported, not created in the target.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'tblNurAlt'")).toInt(), 0);
}

// A database another program holds a write lock on refuses the whole run
// in one message, not each row of each table on its own; nothing is taken
// over, and the same import goes through once the lock is gone.
void TestOlderImport::lockedDatabaseSaidOnce()
{
    ExchangeFixture fx;
    const QString path = MakeOldDatabase(fx);
    const qint64 recipes = fx.count(QStringLiteral("tblRezept"));
    const db::Database database = fx.database();   // the connection the lock's short wait is set on
    RefusingDatabase lock;
    lock.refuse(QStringLiteral("locked"), fx.dbPath());
    OlderImportResult result = ImportOlderDatabase(database, path);
    QVERIFY(!result.done);
    QCOMPARE(result.message, QStringLiteral("Die Datensätze konnten nicht importiert werden:\r"
                                            "Aktualisieren nicht möglich; Datensatz ist gesperrt.\r\r"
                                            "Es wurde kein Datensatz importiert."));
    QCOMPARE(fx.count(QStringLiteral("tblRezept")), recipes);
    lock.allow();
    // Runs again on the same connection, so the refused run must not have left a transaction open
    // or the connection unusable.
    result = ImportOlderDatabase(database, path);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Rezeptname FROM tblRezept WHERE RezeptID = 501")).toString(),
             QStringLiteral("Kaiserschmarrn"));
}

void TestOlderImport::shortLockWaitedOut_data()
{
    // The flag picks the import under test: false runs a schema over a text file, true takes over
    // an older database.
    QTest::addColumn<bool>("older");
    QTest::newRow("Schema") << false;
    QTest::newRow("ältere Datenbank") << true;
}

// A write lock another program holds for a second and a half, less than
// the program waits for a lock, is waited out: the import (of a schema, of
// an older database) takes every row over instead of refusing at once.
void TestOlderImport::shortLockWaitedOut()
{
    QFETCH(bool, older);
    ExchangeFixture fx;
    const db::Database database = fx.database();
    QString old;
    if (older) {
        old = MakeOldDatabase(fx);
    } else {
        // A heading line and 200 rows, "Titel 1" to "Titel 200"; the schema maps the heading to
        // the field of the same name.
        QByteArray csv("Anrede\r\n");
        for (int i = 1; i <= 200; ++i)
            csv += "Titel " + QByteArray::number(i) + "\r\n";
        fx.writeFile(QStringLiteral("titel.csv"), csv);
        QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), TextType}, QStringLiteral("tblAnrede"),
                                QStringLiteral("Adressen"), QStringLiteral("titel.csv"), {{"Anrede", "Anrede"}}));
    }
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    {
        // The block bounds the lock: leaving it waits for the releasing thread and closes the
        // other connection, so the checks further down read an unlocked database.
        const LockHeldFor lock(fx.dbPath(), 1500);
        QVERIFY(lock.held());
        if (older) {
            const OlderImportResult result = ImportOlderDatabase(database, old);
            QVERIFY2(result.done, qPrintable(result.message));
        } else {
            const RunResult result = RunSchemaImport(database, fx.schemaPath(), false);
            QVERIFY2(result.done, qPrintable(result.message));
            QCOMPARE(result.protocol, QStringLiteral("Quelle: titel.csv\r\nZiel: tblAnrede\r\n"
                                                     "  Anzahl importierter Datensätze:   200 \r\n\r\n"));
        }
    }
    if (older) {
        QCOMPARE(fx.scalar(QStringLiteral("SELECT Rezeptname FROM tblRezept WHERE RezeptID = 501")).toString(),
                 QStringLiteral("Kaiserschmarrn"));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblAnrede WHERE AnredeID = 601")).toInt(), 1);
    } else {
        QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before + 200);
    }
}

// A menu's recipe links come before the recipes in name order; one link
// names a recipe that exists nowhere.
void TestOlderImport::parentsAfterChildren()
{
    ExchangeFixture fx;
    const QString path = MakeOldDatabase(fx);
    db::Database old = db::OpenDatabase(path);
    // Without this the link to recipe 999 could be refused here already, and the old file would
    // not hold the broken row the import has to deal with.
    old.Execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
    old.Execute(QStringLiteral("INSERT INTO tblMenue (MenuID, Menuname) VALUES (701, 'Sonntag')"));
    old.Execute(QStringLiteral("INSERT INTO tblMenueRezepte (MenueRezeptID, MenuID, RezeptID) VALUES (801, 701, 501)"));
    old.Execute(QStringLiteral("INSERT INTO tblMenueRezepte (MenueRezeptID, MenuID, RezeptID) VALUES (802, 701, 999)"));
    old.Close();
    const OlderImportResult result = ImportOlderDatabase(fx.database(), path);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblMenueRezepte WHERE MenueRezeptID = 801 AND RezeptID = 501")).toInt(), 1);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblMenueRezepte WHERE MenueRezeptID = 802")).toInt(), 0);
    // Whatever order the tables were filled in, the target must end with no reference that points
    // nowhere.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_foreign_key_check")).toInt(), 0);
    // Of the two links, 801 leads to recipe 501 and is stored, while 802 leads to 999 and is
    // refused as record 2. The log therefore counts one row.
    QVERIFY2(result.log.contains(QStringLiteral("tblMenueRezepte\n1 Datensätze übernommen\n")), qPrintable(result.log));
    QVERIFY2(result.errors.contains(QStringLiteral("tblMenueRezepte\n==============> ERROR: Datensatz 2 abgewiesen: ")),
             qPrintable(result.errors));
    // The first link must not fail merely because its recipe is copied later: tblMenueRezepte
    // sorts before tblRezept.
    QVERIFY(!result.errors.contains(QStringLiteral("Datensatz 1 abgewiesen: FOREIGN")));
    QCOMPARE(result.tables, OldTables(path));
}

void TestOlderImport::check_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("check");
    QTest::newRow("not a database") << QByteArray("kein SQLite") << int(OldDatabaseCheck::NotOpenable);
    // Empty bytes tell the test to write no file at all and to pass a path that doesn't exist.
    QTest::newRow("missing file") << QByteArray() << int(OldDatabaseCheck::NotOpenable);
}

void TestOlderImport::check()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, check);
    ExchangeFixture fx;
    const QString path = bytes.isEmpty() ? fx.sourceFolder() + QStringLiteral("/fehlt.mdb")
                                         : fx.writeFile(QStringLiteral("kaputt.mdb"), bytes);
    QCOMPARE(int(CheckImportDatabase(path, fx.dbPath())), check);
    const QString other = fx.sourceFolder() + QStringLiteral("/fremd.mdb");
    db::Database foreign = db::CreateDatabase(other);
    // SQLite ignores case in table names, so this file does have a table tblRezept, but with a
    // foreign column. A matching table name alone must not make a database count as ours.
    foreign.Execute(QStringLiteral("CREATE TABLE tblrezept (x TEXT)"));
    foreign.Close();
    QCOMPARE(CheckImportDatabase(other, fx.dbPath()), OldDatabaseCheck::NotOurs);
    QCOMPARE(CheckImportDatabase(MakeOldDatabase(fx), fx.dbPath()), OldDatabaseCheck::Accepted);
}

void TestOlderImport::programDatabaseRefused()
{
    ExchangeFixture fx;
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    QCOMPARE(CheckImportDatabase(fx.dbPath(), fx.dbPath()), OldDatabaseCheck::IsProgramDatabase);
    // The same file by a detour through "..": the check has to see that both paths lead to one
    // file although the texts differ.
    QCOMPARE(CheckImportDatabase(fx.programFolder() + QStringLiteral("/mdb/../mdb/vl8.mdb"), fx.dbPath()),
             OldDatabaseCheck::IsProgramDatabase);
    // The import refuses the program database by itself as well, so a caller that skips the check
    // can't copy the database into itself.
    const OlderImportResult result = ImportOlderDatabase(fx.database(), fx.dbPath());
    QVERIFY(!result.done);
    QCOMPARE(result.message, QStringLiteral("Die Programmdatenbank selbst kann nicht importiert werden."));
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before);
}

void TestOlderImport::quoteInPath()
{
    ExchangeFixture fx;
    // An apostrophe would end an SQL text early if the path went into a statement unescaped; here
    // it occurs twice, in a folder name with a blank.
    const QString path = MakeOldDatabase(fx, QStringLiteral("O'Brien's Daten/vl7.mdb"));
    const OlderImportResult result = ImportOlderDatabase(fx.database(), path);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.tables, OldTables(path));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblRezept WHERE RezeptID = 501")).toInt(), 1);
}

void TestOlderImport::cancelLeavesTargetUnchanged()
{
    ExchangeFixture fx;
    const QString path = MakeOldDatabase(fx);
    int asked = 0;
    // The callback says go on 39 times and stops at the 40th call. That the run is not done also
    // shows that it asked that often.
    const OlderImportResult result = ImportOlderDatabase(fx.database(), path, [&](int) { return ++asked < 40; });
    QVERIFY(!result.done);
    QCOMPARE(result.tables, 0);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblRezept WHERE RezeptID = 501")).toInt(), 0);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblAnrede WHERE Anrede = 'Doktor'")).toInt(), 0);
}

// A table that breaks off midway is left as it was, none of its rows taken
// over, and named with its failure in the log and the error list; the
// tables after it are imported.
void TestOlderImport::damagedTableLeftUntouched()
{
    ExchangeFixture fx;
    const QString path = MakeOldDatabase(fx);
    DamageSalutations(path);
    const qint64 salutations = fx.count(QStringLiteral("tblAnrede"));
    WithOlderImport(fx, [&](frmVL_EX_Import& form) {
        fx.dialogs().chooseFile(path);
        click(form.cmdBrowserForVLEXMdb);
        QCOMPARE(form.txtVLEXPath->text(), path);
        // The answers are used in the order they are queued: Yes to the question whether to
        // import, OK to the closing message.
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(form.cmdImport);
        // Every table a statement was issued for counts, the failed one too.
        QCOMPARE(fx.dialogs().texts().last(), QString::number(OldTables(path)) + QStringLiteral(" Tabellen wurden importiert."));
        const QString log = form.txtTableDef->toPlainText();
        // Rows ahead of the spoiled page could be read, yet the log must say 0, because the table
        // is taken over whole or not at all.
        QVERIFY2(log.contains(QStringLiteral("tblAnrede\n0 Datensätze übernommen\n==============> ERROR: ")),
                 qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("tblRezept\n1 Datensätze übernommen")), qPrintable(log));
        click(form.cmdShowErrors);
        const QString errors = form.txtTableDef->toPlainText();
        QVERIFY2(errors.contains(QStringLiteral("tblAnrede\n==============> ERROR: Die Tabelle „tblAnrede“ der alten "
                                                "Datenbank ist beschädigt")),
                 qPrintable(errors));
    });
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), salutations);
    // Looks for both kinds of rows that must be missing: the 300 added ones and 'Doktor', which
    // was in the table before them.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblAnrede WHERE AnredeID >= 2000 OR Anrede = 'Doktor'"))
                 .toInt(),
             0);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Rezeptname FROM tblRezept WHERE RezeptID = 501")).toString(),
             QStringLiteral("Kaiserschmarrn"));
}

void TestOlderImport::throughWindow()
{
    ExchangeFixture fx;
    const QString path = MakeOldDatabase(fx);
    WithOlderImport(fx, [&](frmVL_EX_Import& form) {
        // Import stays disabled until a database has been chosen and accepted.
        QVERIFY(!form.cmdImport->isEnabled());
        fx.dialogs().chooseFile(path);
        click(form.cmdBrowserForVLEXMdb);
        QCOMPARE(form.txtVLEXPath->text(), path);
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(form.cmdImport);
        const QStringList texts = fx.dialogs().texts();
        QVERIFY(texts.size() >= 2);
        // The last text is the closing message and the one before it the question, hence size() -
        // 2. Line breaks are normalized first, so the comparison doesn't depend on how the message
        // writes them.
        QCOMPARE(Dialogs::NormalizeLineBreaks(texts.at(texts.size() - 2)),
                 QStringLiteral("Soll der Import jetzt durchgeführt werden ?\nZu importierende Datenbank:  ") + path);
        const int tables = OldTables(path);
        QCOMPARE(texts.last(), QString::number(tables) + QStringLiteral(" Tabellen wurden importiert."));
        QCOMPARE(form.lblTableCount->text(), QLatin1Char(' ') + QString::number(tables));
        QCOMPARE(form.cmdCancel->text(), QStringLiteral("&Exit"));
        QVERIFY(form.txtTableDef->toPlainText().contains(QStringLiteral("tblRezept\n1 Datensätze übernommen")));
        // The button switches between the log and the error list, and its caption names the view
        // the next click would show. Two clicks lead back to the log.
        click(form.cmdShowErrors);
        QCOMPARE(form.cmdShowErrors->text(), QStringLiteral("Importprotokoll anzeigen"));
        QVERIFY(form.txtTableDef->toPlainText().contains(QStringLiteral("tblNurAlt\n==============> ERROR: ")));
        click(form.cmdShowErrors);
        QCOMPARE(form.cmdShowErrors->text(), QStringLiteral("Importfehler anzeigen"));
    });
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Rezeptname FROM tblRezept WHERE RezeptID = 501")).toString(),
             QStringLiteral("Kaiserschmarrn"));
}

void TestOlderImport::windowRefusesProgramDatabase()
{
    ExchangeFixture fx;
    WithOlderImport(fx, [&](frmVL_EX_Import& form) {
        // The OK is queued together with the choice, because the refusal appears while the browse
        // button's click is still being handled.
        fx.dialogs().chooseFile(fx.dbPath()).answerMsgBox(Msg::OK);
        click(form.cmdBrowserForVLEXMdb);
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Die Programmdatenbank selbst kann nicht importiert werden."));
        QVERIFY(!form.cmdImport->isEnabled());
        QCOMPARE(form.AcceptedPath(), QString());
    });
}

// Closing the window (its close box or Alt+F4) while the import runs ends
// the import as "Abbruch" does: nothing is stored, no message follows, and
// the window goes once the import has returned.
void TestOlderImport::closedMidRunStoresNothing()
{
    ExchangeFixture fx;
    const QString path = MakeOldDatabase(fx);
    const QByteArray database = FileBytes(fx.dbPath());
    // Becomes null by itself when the window is deleted, so the poll and the last checks never
    // touch a deleted window.
    QPointer<frmVL_EX_Import> window;
    const QString running = QStringLiteral("Status: Import läuft...");
    // -1 means not seen yet, for the first remaining count as well as for the one at which the
    // window was closed.
    int first = -1;
    int closedAt = -1;
    WithOlderImport(fx, [&](frmVL_EX_Import& form) {
        window = &form;
        fx.dialogs().chooseFile(path);
        click(form.cmdBrowserForVLEXMdb);
        // Only the question gets an answer. A closing message would find none queued, and
        // verifyDone() below settles that the dialogs went as planned.
        fx.dialogs().answerMsgBox(Msg::Yes);
        // Closed once two tables are in.
        QTimer poll;
        // An interval of 0 fires whenever events are handled, so the poll gets its turn during the
        // import, while the click on the import button has not returned.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (closedAt >= 0 || !window || !window->lblStatus->text().startsWith(running))
                return;
            // The status text ends in the number of tables still to come. If the first number seen
            // is 40, then 39 is passed over and 38 closes the window.
            const int remaining = window->lblStatus->text().mid(running.size()).toInt();
            if (first < 0)
                first = remaining;
            if (remaining > first - 2)
                return;
            closedAt = remaining;
            closeWindow(window);
        });
        poll.start();
        click(form.cmdImport);
        QVERIFY(window);
        // Hidden but not yet deleted: the window object has to live until the import running
        // inside its click handler has returned.
        QVERIFY(!window->isVisible());
    });
    // -1 would mean the poll never caught the running import, and 0 that no table was left to
    // break off; in both cases the rest would prove nothing.
    QVERIFY2(closedAt > 0, qPrintable(QStringLiteral("%1 of %2").arg(closedAt).arg(first)));
    fx.dialogs().verifyDone();
    // Deferred deletion waits for an event loop, so the posted deletions are delivered here by
    // hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    // Compares the whole file byte for byte with its state before the run, which is stricter than
    // counting rows in single tables.
    QCOMPARE(FileBytes(fx.dbPath()), database);
}
