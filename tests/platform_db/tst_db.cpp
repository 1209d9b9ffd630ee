// Database files, saved queries, parameters, action queries, table
// definitions, transactions and the error list.
#include "DbFixture.h"
#include "DialogScript.h"
#include "EnforcedPermissions.h"
#include "FaultyDisk.h"
#include "TestCase.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

#include <sqlite3.h>

using namespace db;

// Qt Test runs the private slots as tests in the order they are declared. A slot ending in _data
// fills the table for the slot of the same name, which then runs once per row. Tests that need a
// database build their own in a temporary folder, with DbFixture or by hand, so rows and saved
// queries do not carry over. The list behind LastEngineErrors belongs to no fixture, which is why
// some tests clear it before they check it.
class tst_db : public TestCase {
    Q_OBJECT

private slots:
    void openRefusesBadPaths_data();
    void openRefusesBadPaths();
    void createRefusesExistingFile();
    void handlesOnOnePathShareOneConnection();
    void openingAheadIsTakenByTheFirstOpen();
    void lockedFileGivesNumberedError();
    void fileAloneHoldsWhatIsCommitted();
    void foldWithoutRoomKeepsTheFileWhole();
    void openNamesWhyAFileCannotBeUsed_data();
    void openNamesWhyAFileCannotBeUsed();
    void writeNamesWhyTheFileRefusesIt_data();
    void writeNamesWhyTheFileRefusesIt();
    void transactionGuardRollsBackUnlessCommitted();
    void explicitTransactions();
    void savedQueriesAreFoundAndChanged();
    void savedSelectIsAlsoAView();
    void createQueryDefRefusesExistingName();
    void temporaryQueryIsNotStored();
    void parametersConvertGermanText_data();
    void parametersConvertGermanText();
    void parameterErrors();
    void executeActionQueries();
    void executeWithoutFailOnErrorSkipsRefusedRows();
    void executeReachesOtherFiles_data();
    void executeReachesOtherFiles();
    void badSqlGivesNumberedErrors_data();
    void badSqlGivesNumberedErrors();
    void tableDefsOfSchema();
    void createAndDeleteTableDefs();
    void errorListKeepsLastFailure();
    void errorTexts_data();
    void errorTexts();
};

void tst_db::openRefusesBadPaths_data()
{
    QTest::addColumn<QString>("name");
    // A null array means that no file is made, an empty one that a file of 0 bytes is.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("number");
    QTest::newRow("missing folder") << "nirgends/haushalt.db" << QByteArray() << 3044;
    QTest::newRow("missing file") << "haushalt.db" << QByteArray() << 3024;
    // 35 characters repeated 200 times make 7000 bytes, well past the 100-byte header by which
    // SQLite knows its own files.
    QTest::newRow("text file") << "notiz.db" << QByteArray("Das ist keine Datenbank, nur Text.\n").repeated(200) << 3049;
    // SQLite itself takes a file of 0 bytes for a new, empty database, so this refusal has to come
    // from OpenDatabase.
    QTest::newRow("empty file") << "leer.db" << QByteArray("") << 3049;
}

void tst_db::openRefusesBadPaths()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, number);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (!content.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const QString text = ErrorTextOf([&] { OpenDatabase(path); });
    QCOMPARE_ERROR(OpenDatabase(path), number);
    if (number == 3024)
        QCOMPARE(text, QStringLiteral("Datei '%1' nicht gefunden.").arg(path));
    QCOMPARE(QFileInfo::exists(path), !content.isNull());   // opening never creates a file
    // value(0) gives a default entry when the list is empty, so an unrecorded error shows up as a
    // failed comparison and not as a bad index.
    QCOMPARE(LastEngineErrors().value(0).Number, number);
    // Begun ahead on another thread, the first open raises the same.
    detail::SetEngineErrors({});
    {
        // The list was cleared before, so the number found afterwards must have been recorded
        // during this open, although the file was tried on the other thread.
        const OpeningAhead ahead(path);
        QCOMPARE(ErrorTextOf([&] { OpenDatabase(path); }), text);
        QCOMPARE(LastEngineErrors().value(0).Number, number);
    }
    QCOMPARE(QFileInfo::exists(path), !content.isNull());
}

void tst_db::createRefusesExistingFile()
{
    DbFixture f;
    QCOMPARE_ERROR(CreateDatabase(f.path), 3204);
    QCOMPARE(ErrorTextOf([&] { CreateDatabase(f.path); }), QStringLiteral("Datenbank existiert bereits."));
    QVERIFY(f.db.TableDefs().Names().contains(QStringLiteral("MSysQueries")));
    // A sort order and a file version may be named; the new file is the same.
    QCOMPARE_ERROR(CreateDatabase(f.path, QString::fromLatin1(dbLangGeneral), dbVersion30), 3204);
    const Database named = CreateDatabase(f.file(QStringLiteral("neu.db")), QString::fromLatin1(dbLangGeneral), dbVersion30);
    QVERIFY(named.TableDefs().Names().contains(QStringLiteral("MSysQueries")));
}

void tst_db::handlesOnOnePathShareOneConnection()
{
    DbFixture f;
    Database second = OpenDatabase(f.path);
    // One sqlite3 connection serves both handles, so a transaction begun on one also covers writes
    // through the other.
    QCOMPARE(second.handle(), f.db.handle());

    // A write through one handle inside a transaction of the other never waits.
    f.db.BeginTrans();
    Recordset rs = f.db.OpenRecordset(QStringLiteral("tblKonto"));
    second.Execute(QStringLiteral("INSERT INTO tblKonto (Konto) VALUES ('Sparbuch')"));
    rs.AddNew();
    rs.setValue(QStringLiteral("Konto"), QStringLiteral("Depot"));
    rs.Update();
    f.db.CommitTrans();
    QCOMPARE(second.OpenRecordset(QStringLiteral("tblKonto")).RecordCount(), 5);

    // Closing one handle leaves the other and the recordsets working.
    f.db.Close();
    QCOMPARE_ERROR(f.db.OpenRecordset(QStringLiteral("tblKonto")), 3420);
    // The recordset holds the 3 rows it was opened with and its own Depot, but not Sparbuch, which
    // came in through the other handle.
    QCOMPARE(rs.RecordCount(), 4);
    QCOMPARE(second.OpenRecordset(QStringLiteral("tblBeleg")).RecordCount(), 7);
}

namespace {

// Names the views that this connection has set up for itself: SQLite keeps temporary views in a
// schema of their own, not in the file. If the statement cannot be prepared, st stays null,
// sqlite3_step reports misuse and the list comes back empty; finalizing null does nothing.
QStringList temporaryViews(const Database& d)
{
    QStringList names;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(d.handle(), "SELECT name FROM temp.sqlite_master WHERE type = 'view' ORDER BY name", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        names.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    return names;
}

} // namespace

// The file opened on another thread is the connection the first open takes,
// set up as one opened there; one that nobody takes is closed again.
void tst_db::openingAheadIsTakenByTheFirstOpen()
{
    DbFixture f;
    f.db.Execute(QStringLiteral("INSERT INTO tblKonto (Konto) VALUES ('Zins'), ('Umbuchung')"));
    // The query needs the collation DE, which is not built into SQLite and has to be registered on
    // each connection, and the next query builds on this one. A connection opened on another
    // thread must therefore get the collation and both views as well.
    f.db.CreateQueryDef(QStringLiteral("qryKontenDeutsch"),
                        QStringLiteral("SELECT Konto FROM tblKonto ORDER BY Konto COLLATE DE;"));
    f.db.CreateQueryDef(QStringLiteral("qryKontenListe"), QStringLiteral("SELECT Konto FROM qryKontenDeutsch;"));
    const QStringList views = temporaryViews(f.db);
    QCOMPARE(views, QStringList({QStringLiteral("qryKontenDeutsch"), QStringLiteral("qryKontenListe")}));
    // Closes the only connection, so SQLite folds the journal into the file and deletes it. From
    // here on a -wal file shows that some connection is open.
    f.db.Close();
    const auto accounts = [](const Database& d) {
        QStringList out;
        for (Recordset rs = d.OpenRecordset(QStringLiteral("SELECT Konto FROM qryKontenListe")); !rs.IsEOF(); rs.MoveNext())
            out.append(rs.value(0).toString());
        return out;
    };
    QVERIFY(!QFile::exists(f.path + QStringLiteral("-wal")));

    {
        // Declared before d, so the database handle goes first at the end of the block and the
        // check below sees the file after both are gone.
        const OpeningAhead ahead(f.path);
        Database d = OpenDatabase(f.path);
        QCOMPARE(temporaryViews(d), views);
        // The umlaut sorts like U, so Überweisung comes before Umbuchung; by plain byte order it
        // would come last, after Zins.
        QCOMPARE(accounts(d), QString::fromUtf8("Bank Kasse Überweisung Umbuchung Zins").split(QLatin1Char(' ')));
        QVERIFY(d.Errors().isEmpty());
        QVERIFY(QFile::exists(f.path + QStringLiteral("-wal")));
        // A second handle shares the taken connection.
        QCOMPARE(OpenDatabase(f.path).handle(), d.handle());
    }
    QVERIFY(!QFile::exists(f.path + QStringLiteral("-wal")));

    {
        const OpeningAhead ahead(f.path);
        // Waits until the other thread really has the file open; otherwise the block could end
        // before there is a connection to close.
        QTRY_VERIFY(QFile::exists(f.path + QStringLiteral("-wal")));
    }
    QVERIFY(!QFile::exists(f.path + QStringLiteral("-wal")));
    QCOMPARE(OpenDatabase(f.path).OpenRecordset(QStringLiteral("tblBeleg")).RecordCount(), 7);
}

void tst_db::lockedFileGivesNumberedError()
{
    DbFixture f;
    // A raw SQLite connection is needed as the rival, because another OpenDatabase on this path
    // would share the connection and not be locked out.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(f.path.toUtf8().constData(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, and the open transaction keeps it until the ROLLBACK
    // below.
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO tblKonto (Konto) VALUES ('x')", nullptr, nullptr, nullptr), SQLITE_OK);
    // Gives up after 50 ms, so the refused writes do not hold the test up for longer.
    sqlite3_busy_timeout(f.db.handle(), 50);
    QCOMPARE_ERROR(f.db.Execute(QStringLiteral("INSERT INTO tblKonto (Konto) VALUES ('y')")), 3218);
    // Reading goes on under the foreign write lock, and so does Edit; the refusal comes no earlier
    // than Update.
    Recordset rs = f.db.OpenRecordset(QStringLiteral("tblKonto"));
    rs.Edit();
    rs.setValue(QStringLiteral("Konto"), QStringLiteral("z"));
    QCOMPARE_ERROR(rs.Update(), 3218);
    QCOMPARE(rs.EditMode(), int(dbEditInProgress));   // the edit survives a failed write
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Works without a second Edit and without setting the value again, as the refused Update kept
    // both.
    rs.Update();
    QCOMPARE(f.db.OpenRecordset(QStringLiteral("tblKonto")).value(QStringLiteral("Konto")).toString(), QStringLiteral("z"));
}

// What is committed reaches the file itself a moment later while the
// connection stays open: a copy of the file alone holds it. A read begun
// before a commit keeps that commit in the journal while it runs (the file
// takes what the read lets it have); once the read ends, the file takes the
// rest.
void tst_db::fileAloneHoldsWhatIsCommitted()
{
    DbFixture f;
    // Runs the query on a copy of the database file without its journal and is true when the count
    // is 1.
    const auto inCopy = [&](const char* sql) { return ScalarInCopyOfFile(f.path, QString::fromUtf8(sql)).toInt() == 1; };
    const auto fileBytes = [&] {
        QFile file(f.path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = fileBytes();
    f.db.Execute(QStringLiteral("INSERT INTO tblBeleg (Betreff, Betrag) VALUES ('Zinsgutschrift', 12.5)"));
    // Another reader of the file, as a read beside the program's own, in the middle of its rows.
    sqlite3* reader = nullptr;
    sqlite3_stmt* rows = nullptr;
    QCOMPARE(sqlite3_open_v2(f.path.toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_prepare_v2(reader, "SELECT Konto FROM tblKonto", -1, &rows, nullptr), SQLITE_OK);
    // One step into the rows and no further: the unfinished statement keeps its snapshot, and with
    // it the state before Umbuchung, until it is finalized.
    QCOMPARE(sqlite3_step(rows), SQLITE_ROW);
    f.db.Execute(QStringLiteral("INSERT INTO tblKonto (Konto) VALUES ('Umbuchung')"));

    // The voucher's pages, which the later commit left alone, reach the file while the read goes on.
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes() != before, 60000);
    // Ends the read. The statement goes before its connection, and only now may the journal be
    // folded to its end.
    sqlite3_finalize(rows);
    sqlite3_close_v2(reader);
    // No call of the test starts the fold; it only waits, up to a minute, for both rows to turn up
    // in the copy.
    QTRY_VERIFY_WITH_TIMEOUT(inCopy("SELECT count(*) FROM tblBeleg WHERE Betreff = 'Zinsgutschrift'")
                                 && inCopy("SELECT count(*) FROM tblKonto WHERE Konto = 'Umbuchung'"),
                             60000);
    // The journal stays: a write is still made safe there first.
    sqlite3_stmt* mode = nullptr;
    QCOMPARE(sqlite3_prepare_v2(f.db.handle(), "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(mode), SQLITE_ROW);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))), QByteArray("wal"));
    sqlite3_finalize(mode);
}

// Folding the journal grows the file. On a disk without room for that
// nothing is folded: the file alone stays the whole database it was, the
// commits stay in the journal, and the user is told once until a fold finds
// room again. The close folds no part of it either, and says so when it was
// not said yet.
void tst_db::foldWithoutRoomKeepsTheFileWhole()
{
    FaultyDisk disk;
    DialogScript dialogs;
    DialogBackend* const previous = Dialogs::SetBackend(&dialogs);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("haushalt.db"));
    // The temporary handle closes at the end of the statement, which puts the empty table into the
    // file itself. The count of 0 in the copy further down needs that table.
    CreateDatabase(path).Execute(QStringLiteral("CREATE TABLE tblBeleg (BelegID INTEGER PRIMARY KEY, Betreff TEXT)"));
    const auto inFileAlone = [&](const char* sql) { return ScalarInCopyOfFile(path, QString::fromUtf8(sql)); };
    const QVariant whole(QStringLiteral("ok"));
    const QString lacking = QStringLiteral("Auf dem Datenträger der Datenbank '%1' ist nicht genügend Platz frei, um die "
                                           "letzten Änderungen in die Datei zu übernehmen.\r\rDie Änderungen sind nicht "
                                           "verloren: Sie sind im Journal '%1-wal' daneben gesichert")
                                .arg(path);
    const QString together = QStringLiteral("Bis dahin gehört das Journal zur Datenbank: Kopieren oder sichern Sie die "
                                            "Datei nur zusammen mit ihm.");
    // The message differs with the moment: while the database is open the fold is tried again by
    // itself, on closing it has to wait for the next open.
    const QString running = lacking + QStringLiteral(". Bitte schaffen Sie auf dem Datenträger Platz; die Übernahme "
                                                     "wird dann von selbst nachgeholt. ")
        + together;
    const QString closing = lacking + QStringLiteral(" und werden beim nächsten Öffnen der Datenbank übernommen, sobald "
                                                     "dort Platz ist. ")
        + together;
    // One answer for each expected message: the first lack of room, the second one after a fold
    // has worked, and the one at the close. verifyDone is called at the end to check the script.
    dialogs.answerMsgBox(Msg::OK).answerMsgBox(Msg::OK).answerMsgBox(Msg::OK);

    Database d = OpenDatabase(path);
    // 300 vouchers of 600 bytes each: the file needs about 50 more pages.
    const auto book = [&](sqlite3* h) {
        // The recursive query counts to 300 and the format pads each number to 600 digits, so one
        // call adds 180,000 bytes of text, about 44 pages of 4096 bytes before overhead.
        QCOMPARE(sqlite3_exec(h,
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                              "INSERT INTO tblBeleg (Betreff) SELECT printf('%0600d', i) FROM n",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
    };
    // Names the database file by the end of its path and not the -wal file, so commits still
    // succeed and only the folding fails.
    disk.failGrowth(QStringLiteral("/haushalt.db"));
    book(d.handle());
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.texts(), QStringList{running}, 60000);
    // Tried again and again meanwhile, said once.
    const int refused = disk.refusedGrowths();
    // Two more refusals prove that the fold was retried, and processEvents then gives a second
    // message the chance to appear before the messages are counted.
    QTRY_VERIFY_WITH_TIMEOUT(disk.refusedGrowths() >= refused + 2, 60000);
    QCoreApplication::processEvents();
    QCOMPARE(dialogs.texts().size(), 1);
    QCOMPARE(inFileAlone("PRAGMA integrity_check"), whole);
    // The copy still has the empty table, while the open connection reads the 300 rows out of the
    // journal.
    QCOMPARE(inFileAlone("SELECT count(*) FROM tblBeleg"), QVariant(qint64(0)));
    QCOMPARE(SqlScalar(d, QStringLiteral("SELECT count(*) FROM tblBeleg")).toInt(), 300);

    // With room the next try folds it all; the next lack of room is said again.
    disk.clear();
    QTRY_COMPARE_WITH_TIMEOUT(inFileAlone("SELECT count(*) FROM tblBeleg"), QVariant(qint64(300)), 60000);
    disk.failGrowth(QStringLiteral("/haushalt.db"));
    book(d.handle());
    // The fold that worked has reset the notice, so the new lack of room counts as a second
    // message.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.texts().size(), 2, 60000);
    disk.clear();
    QTRY_COMPARE_WITH_TIMEOUT(inFileAlone("SELECT count(*) FROM tblBeleg"), QVariant(qint64(600)), 60000);

    // Another program books; the close finds no room for it.
    disk.failGrowth(QStringLiteral("/haushalt.db"));
    // This connection is not the last one on the file, so closing it folds nothing and its 300
    // rows stay in the journal for d.Close to deal with.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    book(other);
    sqlite3_close(other);
    d.Close();
    // The third message is the closing text. It is due because the last notice was followed by a
    // fold that worked, so this lack of room had not been reported.
    QCOMPARE(dialogs.texts().value(2), closing);
    QCOMPARE(inFileAlone("PRAGMA integrity_check"), whole);
    // None of the last 300 rows may be in the file: a file folded only in part could be damaged
    // when read without its journal.
    QCOMPARE(inFileAlone("SELECT count(*) FROM tblBeleg"), QVariant(qint64(600)));
    QVERIFY(QFileInfo(path + QStringLiteral("-wal")).size() > 0);
    disk.clear();
    // The journal supplies the 300 rows on opening, giving 900; the handle closes with the
    // statement and folds them, now that there is room.
    QCOMPARE(SqlScalar(OpenDatabase(path), QStringLiteral("SELECT count(*) FROM tblBeleg")).toInt(), 900);
    QCOMPARE(inFileAlone("SELECT count(*) FROM tblBeleg"), QVariant(qint64(900)));
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    dialogs.verifyDone();
    Dialogs::SetBackend(previous);
}

// Permission and disk problems are not a damaged file: each has its own
// number and German text naming the file, even where the folder's name
// holds a "%1", and without the engine's English words.
void tst_db::openNamesWhyAFileCannotBeUsed_data()
{
    // The first word picks the target, the file or its folder, and 000 or 555 at the end its
    // permissions; read error goes to the simulated disk instead.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");   // <db> stands for the file's path
    QTest::newRow("unreadable file") << "file 000" << 3051
                                     << "Die Datenbank '<db>' kann nicht geöffnet werden: Es fehlt die Berechtigung, "
                                        "die Datei oder ihren Ordner zu lesen.";
    QTest::newRow("read-only folder") << "folder 555" << 3050
                                      << "Die Datenbank '<db>' kann nicht geöffnet werden: Die Datei oder ihr Ordner "
                                         "ist schreibgeschützt.";
    QTest::newRow("failing disk") << "read error" << 3043
                                  << "Fehler beim Lesen oder Schreiben der Datenbank '<db>' auf dem Datenträger.";
}

void tst_db::openNamesWhyAFileCannotBeUsed()
{
    QFETCH(QString, fault);
    QFETCH(int, number);
    QFETCH(QString, text);
    FaultyDisk disk;
    QTemporaryDir dir;
    // The folder name contains %1 and %2, so a message built with chained arg calls would put
    // later values into the path.
    const QString folder = dir.filePath(QStringLiteral("Haus %1 %2"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/haushalt.db");
    {
        // The block closes the database so that its journal is folded and gone; the later open
        // then meets only the one fault under test.
        Database d = CreateDatabase(path);
        d.Execute(QStringLiteral("CREATE TABLE tblKonto (KontoID INTEGER PRIMARY KEY, Konto TEXT)"));
    }
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    const QString target = fault.startsWith(QLatin1String("folder")) ? folder : path;
    const auto before = QFile::permissions(target);
    if (fault == QLatin1String("read error"))
        disk.failReads(QStringLiteral("/haushalt.db"), SQLITE_IOERR_READ);
    else
        QVERIFY(QFile::setPermissions(target, fault.endsWith(QLatin1String("555"))
                                                  ? QFile::ReadOwner | QFile::ExeOwner
                                                  : QFileDevice::Permissions()));
    {
        // Users such as root pass over permission bits, so holds() is checked first; without it
        // the open could succeed for reasons that have nothing to do with OpenDatabase.
        EnforcedPermissions permissions;
        QVERIFY(permissions.holds());
        try {
            OpenDatabase(path);
            QFAIL("the database opened");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), number);
            // Uses replace and not arg, as the path itself contains %1.
            QCOMPARE(e.text(), QString(text).replace(QStringLiteral("<db>"), path));
        }
    }
    QFile::setPermissions(target, before);
    disk.clear();
    // Once the fault is gone the same file opens with its table, so the failed attempt has not
    // harmed it.
    QVERIFY(OpenDatabase(path).TableDefs().Names().contains(QStringLiteral("tblKonto")));
}

void tst_db::writeNamesWhyTheFileRefusesIt_data()
{
    QTest::addColumn<QString>("pragma");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("read-only") << "PRAGMA query_only = ON" << 3027
                               << "Aktualisieren nicht möglich. Datenbank oder Objekt ist schreibgeschützt.";
    // The file may not grow by a single page: a full disk.
    QTest::newRow("disk full") << "PRAGMA max_page_count = 1" << 3026
                               << "Der Datenträger der Datenbank '<db>' ist voll. Bitte schaffen Sie dort Platz.";
}

void tst_db::writeNamesWhyTheFileRefusesIt()
{
    QFETCH(QString, pragma);
    QFETCH(int, number);
    QFETCH(QString, text);
    DbFixture f;
    QCOMPARE(sqlite3_exec(f.db.handle(), pragma.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        // The blob in hex is 40,000 characters long and needs several new pages. That matters for
        // the full disk: SQLite does not lower max_page_count below the present size, so the limit
        // bites only when the file must grow.
        f.db.Execute(QStringLiteral("INSERT INTO tblBeleg (Betreff, Nachname) VALUES ('Brief', hex(zeroblob(20000)))"));
        QFAIL("the write went through");
    } catch (const AppError& e) {
        QCOMPARE(e.number(), number);
        // The message names the file by its resolved path, which differs from f.path where the
        // temporary folder lies behind a link.
        QCOMPARE(e.text(), QString(text).replace(QStringLiteral("<db>"), QFileInfo(f.path).canonicalFilePath()));
    }
    QCOMPARE(SqlScalar(f.db, QStringLiteral("SELECT COUNT(*) FROM tblBeleg WHERE Betreff = 'Brief'")).toInt(), 0);
}

void tst_db::transactionGuardRollsBackUnlessCommitted()
{
    DbFixture f;
    const auto count = [&] { return f.db.OpenRecordset(QStringLiteral("tblKonto")).RecordCount(); };
    {
        Transaction t(f.db);
        f.db.Execute(QStringLiteral("INSERT INTO tblKonto (Konto) VALUES ('weg')"));
        {
            Transaction inner(f.db);
            f.db.Execute(QStringLiteral("INSERT INTO tblKonto (Konto) VALUES ('innen')"));
            // Committing the inner guard makes nothing final while the outer one is open: 3
            // accounts with weg and innen give 5, and the rollback of the outer guard goes back to
            // 3.
            inner.commit();
        }
        QCOMPARE(count(), 5);
    }
    QCOMPARE(count(), 3);
    {
        Transaction t(f.db);
        Recordset rs = f.db.OpenRecordset(QStringLiteral("tblKonto"));
        rs.AddNew();
        rs.setValue(QStringLiteral("Konto"), QStringLiteral("bleibt"));
        rs.Update();
        // Without this line the destructor would undo bleibt as well.
        t.commit();
    }
    QCOMPARE(count(), 4);
}

void tst_db::explicitTransactions()
{
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    f.db.BeginTrans();
    rs.Edit();
    rs.setValue(QStringLiteral("Betreff"), QStringLiteral("geändert"));
    rs.Update();
    QCOMPARE(rs.value(QStringLiteral("Betreff")).toString(), QStringLiteral("geändert"));
    f.db.Rollback();
    // A move by 0 stays on the row and reads it again.
    rs.Move(0);
    QCOMPARE(rs.value(QStringLiteral("Betreff")).toString(), QStringLiteral("Miete"));   // cache follows the rollback
    // The transaction ended with the Rollback above, so both calls find none open.
    QCOMPARE_ERROR(f.db.CommitTrans(), 3034);
    QCOMPARE_ERROR(f.db.Rollback(), 3034);
}

void tst_db::savedQueriesAreFoundAndChanged()
{
    DbFixture f;
    QCOMPARE(f.db.QueryDefs().Names(),
             QStringList({"qryBeleg", "qryBeleg_KontoID_KILL", "qryBeleg_KontoParam", "qryKontenBenutzt"}));
    // Names are matched without regard to case, and Name gives back the spelling that was saved.
    QueryDef q = f.db.QueryDefs(QStringLiteral("QRYBELEG_KONTOPARAM"));
    QCOMPARE(q.Name(), QStringLiteral("qryBeleg_KontoParam"));
    // The stored text differs from what was passed in: [SelectedKontoID] has become a named SQLite
    // parameter, and the PARAMETERS clause is found in ParameterDeclarations.
    QVERIFY(q.SQL().contains(QStringLiteral("tblBeleg.KontoID = :SelectedKontoID")));
    QVERIFY(q.SQL().contains(QStringLiteral("ORDER BY tblBeleg.Belegdatum;")));
    QCOMPARE(q.ParameterDeclarations(), QStringLiteral("SelectedKontoID Long;StartDatumParam DateTime"));
    QCOMPARE(q.Type(), int(dbQSelect));
    QCOMPARE(f.db.QueryDefs(QStringLiteral("qryBeleg_KontoID_KILL")).Type(), int(dbQAction));
    QCOMPARE_ERROR(f.db.QueryDefs(QStringLiteral("qryGibtEsNicht")), 3265);
    QCOMPARE(ErrorTextOf([&] { f.db.QueryDefs(QStringLiteral("x")); }).left(44),
             QStringLiteral("Element in dieser Auflistung nicht gefunden."));
    // Found by its name in any case; a table or an unknown name is no saved
    // query and leaves no error behind.
    const std::optional<QueryDef> found = f.db.FindQueryDef(QStringLiteral("QRYBELEG_KONTOPARAM"));
    QVERIFY(found);
    QCOMPARE(found->Name(), QStringLiteral("qryBeleg_KontoParam"));
    QCOMPARE(found->SQL(), q.SQL());
    // Emptied first, so that the empty list below proves the three failed searches record nothing.
    detail::SetEngineErrors({});
    QVERIFY(!f.db.FindQueryDef(QStringLiteral("tblBeleg")));
    QVERIFY(!f.db.FindQueryDef(QStringLiteral("qryGibtEsNicht")));
    QVERIFY(!f.db.FindQueryDef(QString()));
    QVERIFY(LastEngineErrors().isEmpty());

    QueryDef b = f.db.QueryDefs(QStringLiteral("qryKontenBenutzt"));
    b.setSQL(QStringLiteral("SELECT DISTINCT tblKonto.Konto FROM tblKonto ORDER BY tblKonto.Konto DESC ;"));
    // Fetched through a fresh handle to show that setSQL has stored the text and not only changed
    // b.
    QCOMPARE(OpenDatabase(f.path).QueryDefs(QStringLiteral("qryKontenBenutzt")).SQL(), b.SQL());
    QCOMPARE(f.db.OpenRecordset(QStringLiteral("qryKontenBenutzt")).value(0).toString(), QStringLiteral("Überweisung"));

    f.db.QueryDefs().Delete(QStringLiteral("qrykontenbenutzt"));
    QCOMPARE_ERROR(f.db.QueryDefs(QStringLiteral("qryKontenBenutzt")), 3265);
    QCOMPARE_ERROR(f.db.QueryDefs().Delete(QStringLiteral("qryKontenBenutzt")), 3265);
}

void tst_db::savedSelectIsAlsoAView()
{
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM qryBeleg WHERE Konto = 'Bank'"));
    QCOMPARE(rs.value(QStringLiteral("n")).toInt(), 3);
    // The view follows the changed SQL and goes with the query.
    f.db.QueryDefs(QStringLiteral("qryBeleg")).setSQL(QStringLiteral("SELECT BelegID FROM tblBeleg WHERE KontoID = 2;"));
    QCOMPARE(f.db.OpenRecordset(QStringLiteral("SELECT count(*) FROM qryBeleg")).value(0).toInt(), 2);
    f.db.QueryDefs().Delete(QStringLiteral("qryBeleg"));
    QCOMPARE_ERROR(f.db.OpenRecordset(QStringLiteral("SELECT * FROM qryBeleg")), 3078);
    // A parameter query has no view.
    QCOMPARE_ERROR(f.db.OpenRecordset(QStringLiteral("SELECT * FROM qryBeleg_KontoParam")), 3078);
}

void tst_db::createQueryDefRefusesExistingName()
{
    DbFixture f;
    QCOMPARE_ERROR(f.db.CreateQueryDef(QStringLiteral("QRYBELEG"), QStringLiteral("SELECT 1;")), 3012);
    QCOMPARE(ErrorTextOf([&] { f.db.CreateQueryDef(QStringLiteral("qryBeleg"), QStringLiteral("SELECT 1;")); }),
             QStringLiteral("Objekt 'qryBeleg' existiert bereits."));
    QCOMPARE_ERROR(f.db.CreateQueryDef(QStringLiteral("tblKonto"), QStringLiteral("SELECT 1;")), 3012);
    // SQL that does not parse is refused and nothing is stored.
    QCOMPARE_ERROR(f.db.CreateQueryDef(QStringLiteral("qryKaputt"), QStringLiteral("SELEC * FRM x;")), 3129);
    QCOMPARE_ERROR(f.db.QueryDefs(QStringLiteral("qryKaputt")), 3265);
}

void tst_db::temporaryQueryIsNotStored()
{
    DbFixture f;
    // Starts from the saved text and swaps only the sort order; replace works on this local
    // string, so the stored query keeps its own.
    QString sql = f.db.QueryDefs(QStringLiteral("qryBeleg_KontoParam")).SQL();
    QueryDef temp = f.db.CreateQueryDef(QString(), sql.replace(QStringLiteral("ORDER BY tblBeleg.Belegdatum"),
                                                                QStringLiteral("ORDER BY tblBeleg.Betreff DESC")));
    QCOMPARE(temp.Name(), QString());
    // Types of its parameters come from the saved queries that declare them.
    temp.Parameters(QStringLiteral("SelectedKontoID")) = QStringLiteral("1");
    temp.Parameters(QStringLiteral("StartDatumParam")) = QStringLiteral("1.2.2004");
    QCOMPARE(temp.Parameters(QStringLiteral("StartDatumParam")).Value(), QVariant(QStringLiteral("2004-02-01")));
    Recordset rs = temp.OpenRecordset();
    // From 1 February 2004 account 1 has vouchers 3 (Strom) and 6 (Versicherung); sorted by
    // Betreff descending, 6 comes first.
    QCOMPARE(KeysOf(rs), QList<qint64>({6, 3}));
    QCOMPARE(f.db.QueryDefs().Count(), 4);
    // Text carrying [Name] of a parameter the saved queries declare binds it.
    QueryDef exported = f.db.CreateQueryDef(QString(), QStringLiteral(
        "SELECT tblBeleg.Betreff FROM tblBeleg WHERE tblBeleg.KontoID = [SelectedKontoID] ORDER BY tblBeleg.Betreff;"));
    exported.Parameters(QStringLiteral("SelectedKontoID")) = QStringLiteral(" 2");
    // The text 2 with its leading blank becomes the number 2, and Brot sorts before Kaffee.
    QCOMPARE(exported.OpenRecordset().value(0).toString(), QStringLiteral("Brot"));
}

void tst_db::parametersConvertGermanText_data()
{
    QTest::addColumn<QVariant>("konto");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QList<qint64>>("keys");
    // Voucher 3 is dated 1 March itself and counts, because the query compares with >=.
    QTest::newRow("blank before the number") << QVariant(QStringLiteral(" 1")) << QVariant(QStringLiteral("1.3.2004"))
                                             << QList<qint64>({3, 6});
    QTest::newRow("two-digit year") << QVariant(QStringLiteral("2")) << QVariant(QStringLiteral("31.12.03"))
                                    << QList<qint64>({2, 5});
    QTest::newRow("native values") << QVariant(1) << QVariant(QDate(2004, 5, 1)) << QList<qint64>({6});
    // An empty string becomes Null, and a comparison with Null is not true for a row, not even for
    // voucher 7, whose own KontoID is Null.
    QTest::newRow("empty is Null") << QVariant(QStringLiteral("")) << QVariant(QStringLiteral("1.1.2004"))
                                   << QList<qint64>();
}

void tst_db::parametersConvertGermanText()
{
    QFETCH(QVariant, konto);
    QFETCH(QVariant, start);
    QFETCH(QList<qint64>, keys);
    DbFixture f;
    QueryDef q = f.db.QueryDefs(QStringLiteral("qryBeleg_KontoParam"));
    // The two parameters are set in two ways, by assignment to Parameters and by setParameter, and
    // the lower-case name shows that case does not matter.
    q.Parameters(QStringLiteral("selectedkontoid")) = konto;
    q.setParameter(QStringLiteral("StartDatumParam"), start);
    QCOMPARE(KeysOf(q.OpenRecordset()), keys);
    // The values stay with the query for this database handle.
    QCOMPARE(KeysOf(f.db.OpenRecordset(QStringLiteral("qryBeleg_KontoParam"))), keys);
}

void tst_db::parameterErrors()
{
    DbFixture f;
    QueryDef q = f.db.QueryDefs(QStringLiteral("qryBeleg_KontoParam"));
    // The text counts only parameters without a value: 2 at first, then 1 once SelectedKontoID is
    // set.
    QCOMPARE_ERROR(q.OpenRecordset(), 3061);
    QCOMPARE(ErrorTextOf([&] { q.OpenRecordset(); }), QStringLiteral("Zu wenig Parameter. Erwartet: 2."));
    q.Parameters(QStringLiteral("SelectedKontoID")) = 1;
    QCOMPARE(ErrorTextOf([&] { q.OpenRecordset(); }), QStringLiteral("Zu wenig Parameter. Erwartet: 1."));
    QCOMPARE_ERROR(q.Parameters(QStringLiteral("SelectedParameterID")) = 1, 3265);
    // Assigning already converts, so text that is no date fails here with 13 and not when the
    // query runs.
    QCOMPARE_ERROR(q.Parameters(QStringLiteral("StartDatumParam")) = QStringLiteral("kein Datum"), 13);
    // An undeclared parameter in plain SQL gets the same number as one without a value.
    QCOMPARE_ERROR(f.db.OpenRecordset(QStringLiteral("SELECT * FROM tblBeleg WHERE BelegID = :Irgendwas")), 3061);
}

void tst_db::executeActionQueries()
{
    DbFixture f;
    QueryDef kill = f.db.QueryDefs(QStringLiteral("qryBeleg_KontoID_KILL"));
    QCOMPARE_ERROR(kill.Execute(), 3061);
    kill.Parameters(QStringLiteral("SelectedKontoID")) = QStringLiteral("2");
    kill.Execute(dbFailOnError);
    QCOMPARE(kill.RecordsAffected(), 2);
    // The database runs a saved action query with the values set on it.
    f.db.QueryDefs(QStringLiteral("qryBeleg_KontoID_KILL")).Parameters(QStringLiteral("SelectedKontoID")) = 3;
    // Only voucher 4 belongs to account 3. The value was set on another QueryDef object, so it
    // must outlive that object for this call by name.
    f.db.Execute(QStringLiteral("qryBeleg_KontoID_KILL"));
    QCOMPARE(f.db.RecordsAffected(), 1);
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET Erledigt = -1 WHERE Erledigt = 0"));
    // Vouchers 1, 3, 6 and 7 are left, and of these 1 is already done.
    QCOMPARE(f.db.RecordsAffected(), 3);
    // A statement that returns rows is no action, and the other way round OpenRecordset refuses
    // the delete query with 3219.
    QCOMPARE_ERROR(f.db.Execute(QStringLiteral("SELECT * FROM tblBeleg")), 3065);
    QCOMPARE_ERROR(kill.OpenRecordset(), 3219);
}

void tst_db::executeWithoutFailOnErrorSkipsRefusedRows()
{
    DbFixture f;
    f.db.Execute(QStringLiteral("CREATE TABLE tblKopie (KontoID INTEGER PRIMARY KEY, Konto TEXT(50))"));
    f.db.Execute(QStringLiteral("INSERT INTO tblKopie VALUES (2, 'schon da')"));
    const QString copy = QStringLiteral("INSERT INTO tblKopie SELECT KontoID, Konto FROM tblKonto");
    // Key 2 is taken. With dbFailOnError the whole statement is undone, so the table still has its
    // one row, although the keys 1 and 3 were free.
    QCOMPARE_ERROR(f.db.Execute(copy, dbFailOnError), 3022);
    QCOMPARE(f.db.OpenRecordset(QStringLiteral("tblKopie")).RecordCount(), 1);
    f.db.Execute(copy);
    // Without the flag only key 2 is passed over: 1 and 3 are copied, and with the old row there
    // are 3.
    QCOMPARE(f.db.RecordsAffected(), 2);
    QCOMPARE(f.db.OpenRecordset(QStringLiteral("tblKopie")).RecordCount(), 3);
}

void tst_db::executeReachesOtherFiles_data()
{
    // %1: an older file with a narrower tblKonto, %2: a file to write into,
    // %3: a file that does not exist. check runs on the fixture, or on %2
    // when it starts with "out:".
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");
    // The older file holds the keys 10 and 1. Key 1 is taken by Bank and skipped, as Execute runs
    // without dbFailOnError; key 10 comes in with Kurz Null, shown as a dash. The column order
    // differs between the files, so copying by position would mix up Konto and KontoID.
    QTest::newRow("append from a file, by column name")
        << "INSERT INTO tblKonto  SELECT *   FROM  tblKonto  IN  '%1';" << 0
        << "SELECT group_concat(KontoID || Konto || ifnull(Kurz, '-'), ',') FROM tblKonto" << "1BankB,2KasseK,3ÜberweisungU,10Alt-";
    QTest::newRow("append from a missing file") << "INSERT INTO tblKonto SELECT * FROM tblKonto IN '%3';" << 3024 << "" << "";
    QTest::newRow("append of a table the file lacks") << "INSERT INTO tblKonto SELECT * FROM tblFehlt IN '%1';" << 3078 << "" << "";
    // Carriage returns within the statement count as blanks. The check reads the two amounts over
    // 100, which are 500 and 120, and also the declared type of Betrag, which the new table must
    // take over.
    QTest::newRow("make a table in a file")
        << "SELECT  \r\rBetreff, Betrag\r\rINTO [;database=%2].VelundaExport\r\rFROM tblBeleg WHERE Betrag > 100;" << 0
        << "out:SELECT group_concat(Betreff || '=' || Betrag, ',') || ' ' || (SELECT type FROM pragma_table_info('VelundaExport') "
           "WHERE name = 'Betrag') FROM VelundaExport" << "Miete=500,Versicherung=120 CURRENCY";
    QTest::newRow("make a table that exists") << "SELECT Konto INTO [;database=%2].tblKonto FROM tblKonto" << 3010 << "" << "";
    QTest::newRow("make a table here") << "SELECT Konto INTO tblKopie FROM tblKonto WHERE KontoID < 3" << 0
        << "SELECT group_concat(Konto, ',') FROM tblKopie" << "Bank,Kasse";
}

void tst_db::executeReachesOtherFiles()
{
    QFETCH(QString, sql);
    QFETCH(int, error);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    DbFixture f;
    Database old = CreateDatabase(f.file(QStringLiteral("alt.db")));
    old.Execute(QStringLiteral("CREATE TABLE tblKonto (KontoID INTEGER PRIMARY KEY, Konto TEXT(50))"));
    old.Execute(QStringLiteral("INSERT INTO tblKonto VALUES (10, 'Alt'), (1, 'schon da')"));
    Database out = CreateDatabase(f.file(QStringLiteral("export.db")));
    out.Execute(QStringLiteral("CREATE TABLE tblKonto (Konto TEXT)"));
    const QString text = QString(sql)
                             .replace(QStringLiteral("%1"), f.file(QStringLiteral("alt.db")))
                             .replace(QStringLiteral("%2"), f.file(QStringLiteral("export.db")))
                             .replace(QStringLiteral("%3"), f.file(QStringLiteral("fehlt.db")));
    QCOMPARE_ERROR(f.db.Execute(text), error);
    if (!check.isEmpty()) {
        const bool outside = check.startsWith(QStringLiteral("out:"));
        // out is still the handle opened before the export, so the new table has to be visible
        // there without reopening.
        const Database& target = outside ? out : f.db;
        QCOMPARE(target.OpenRecordset(outside ? check.mid(4) : check, dbOpenSnapshot).value(0).toString(), expected);
    }
}

void tst_db::badSqlGivesNumberedErrors_data()
{
    QTest::addColumn<QString>("sql");
    // Picks the entry point: Execute when true, OpenRecordset when false.
    QTest::addColumn<bool>("execute");
    QTest::addColumn<int>("number");
    // A statement that SQLite cannot parse gets its number from its kind: 3141 for SELECT, 3144
    // for UPDATE, 3134 for INSERT and 3129 for GRANT, which SQLite does not have.
    QTest::newRow("select syntax") << "SELECT FROM WHERE" << false << 3141;
    QTest::newRow("unknown table") << "SELECT * FROM tblNichts" << false << 3078;
    QTest::newRow("unknown name") << "tblNichts" << false << 3078;
    QTest::newRow("unknown column") << "SELECT Unbekannt FROM tblBeleg" << false << 3070;
    QTest::newRow("update syntax") << "UPDATE tblBeleg SET = 1" << true << 3144;
    QTest::newRow("insert syntax") << "INSERT INTO tblBeleg VALUES (" << true << 3134;
    QTest::newRow("no statement") << "GRANT ALL" << true << 3129;
    QTest::newRow("action as recordset") << "DELETE FROM tblBeleg" << false << 3219;
}

void tst_db::badSqlGivesNumberedErrors()
{
    QFETCH(QString, sql);
    QFETCH(bool, execute);
    QFETCH(int, number);
    DbFixture f;
    const auto run = [&] {
        if (execute)
            f.db.Execute(sql);
        else
            f.db.OpenRecordset(sql);
    };
    QCOMPARE_ERROR(run(), number);
    QCOMPARE(f.db.OpenRecordset(QStringLiteral("tblBeleg")).RecordCount(), 7);   // nothing was changed
}

void tst_db::tableDefsOfSchema()
{
    DbFixture f;
    TableDefList tables = f.db.TableDefs();
    // SQLite adds sqlite_sequence itself as soon as a table uses AUTOINCREMENT.
    QCOMPARE(tables.Names(), QStringList({"MSysQueries", "sqlite_sequence", "tblBeleg", "tblKonto", "tblPosten"}));
    // As 32 bits this is the sign bit plus 2, hence the negative number and the comparison as
    // qint32.
    QCOMPARE(tables(QStringLiteral("MSysQueries")).Attributes(), qint32(-2147483646));
    QCOMPARE(tables(QStringLiteral("sqlite_sequence")).Attributes() & dbSystemObject, dbSystemObject);
    QCOMPARE(tables(QStringLiteral("tblBeleg")).Attributes(), 0);

    const TableDef beleg = f.db.TableDefs(QStringLiteral("TBLBELEG"));
    struct Expected {
        const char* name;
        FieldType type;
        int size;
        bool required;
    };
    // In the order of the CREATE TABLE statement. Text sizes come from the declaration and the
    // others go with the type. Only Betreff is required, as it alone is declared NOT NULL; the key
    // is not.
    const Expected fields[] = {
        {"BelegID", dbLong, 4, false},     {"KontoID", dbLong, 4, false},   {"Betreff", dbText, 80, true},
        {"Betrag", dbCurrency, 8, false},  {"Belegdatum", dbDate, 8, false}, {"Erledigt", dbBoolean, 1, false},
        {"Nachname", dbText, 50, false},
    };
    QCOMPARE(beleg.Fields().size(), 7);
    for (int i = 0; i < 7; ++i) {
        const FieldDef& fd = beleg.Fields()[i];
        QCOMPARE(fd.Name, QString::fromLatin1(fields[i].name));
        QCOMPARE(fd.Type, fields[i].type);
        QCOMPARE(fd.Size, fields[i].size);
        QCOMPARE(fd.Required, fields[i].required);
    }
    QVERIFY(beleg.Fields(QStringLiteral("belegid")).Attributes & dbAutoIncrField);
    // The default is kept as it stands in the SQL, quotes included.
    QCOMPARE(beleg.Fields(QStringLiteral("Betreff")).DefaultValue, QStringLiteral("'Neueintrag'"));
    QCOMPARE_ERROR(beleg.Fields(QStringLiteral("Fehlt")), 3265);
    // SQLite makes no index for an INTEGER PRIMARY KEY, so PrimaryKey is an entry that the table
    // definition adds, placed before idxBelegDatum.
    QCOMPARE(beleg.Indexes().size(), 2);
    QCOMPARE(beleg.Indexes()[0].Name, QStringLiteral("PrimaryKey"));
    QVERIFY(beleg.Indexes()[0].Primary && beleg.Indexes()[0].Unique);
    QCOMPARE(beleg.Indexes()[0].Fields, QStringList({"BelegID"}));
    QCOMPARE(beleg.Indexes()[1].Name, QStringLiteral("idxBelegDatum"));
    QVERIFY(!beleg.Indexes()[1].Unique);
    const TableDef konto = f.db.TableDefs(QStringLiteral("tblKonto"));
    QCOMPARE(konto.Indexes().size(), 2);
    // The UNIQUE constraint on Kurz shows up as an index of its own.
    QVERIFY(konto.Indexes()[1].Unique);
    QCOMPARE(konto.Indexes()[1].Fields, QStringList({"Kurz"}));
    QCOMPARE_ERROR(f.db.TableDefs(QStringLiteral("tblFehlt")), 3265);
}

void tst_db::createAndDeleteTableDefs()
{
    DbFixture f;
    // Fields and indexes are collected in t first; the table joins the database with
    // tables.Append(t) further down.
    TableDef t = f.db.CreateTableDef(QStringLiteral("VelundaExport"));
    FieldDef id = t.CreateField(QStringLiteral("ExportID"), dbLong);
    id.Attributes = dbAutoIncrField;
    t.AppendField(id);
    FieldDef name = t.CreateField(QStringLiteral("Name"), dbText, 40);
    name.Required = true;
    t.AppendField(name);
    t.AppendField(t.CreateField(QStringLiteral("Betrag"), dbCurrency));
    t.AppendField(t.CreateField(QStringLiteral("Datum"), dbDate));
    IndexDef pk = t.CreateIndex(QStringLiteral("PrimaryKey"));
    pk.Fields << QStringLiteral("ExportID");
    t.AppendIndex(pk);
    IndexDef byName = t.CreateIndex(QStringLiteral("Name"));
    byName.Fields << QStringLiteral("Name");
    byName.Unique = true;
    t.AppendIndex(byName);
    TableDefList tables = f.db.TableDefs();
    tables.Append(t);
    QVERIFY(tables.Names().contains(QStringLiteral("VelundaExport")));
    QCOMPARE_ERROR(tables.Append(f.db.CreateTableDef(QStringLiteral("velundaexport"))), 3010);
    QCOMPARE(ErrorTextOf([&] { tables.Append(f.db.CreateTableDef(QStringLiteral("tblKonto"))); }),
             QStringLiteral("Tabelle 'tblKonto' existiert bereits."));

    // Read back from the database, so the types and sizes checked are those the file gives and not
    // those in t.
    const TableDef back = f.db.TableDefs(QStringLiteral("VelundaExport"));
    QCOMPARE(back.Fields(QStringLiteral("ExportID")).Type, dbLong);
    QCOMPARE(back.Fields(QStringLiteral("Name")).Size, 40);
    QCOMPARE(back.Fields(QStringLiteral("Betrag")).Type, dbCurrency);
    QCOMPARE(back.Fields(QStringLiteral("Datum")).Type, dbDate);
    QCOMPARE(back.Indexes().size(), 2);
    QCOMPARE(back.Indexes()[1].Name, QStringLiteral("Name"));

    // The new table takes rows through a recordset and numbers them itself.
    Recordset rs = f.db.OpenRecordset(QStringLiteral("VelundaExport"), dbOpenTable);
    rs.AddNew();
    rs.setValue(QStringLiteral("Name"), QStringLiteral("Erster"));
    rs.Update();
    // Goes to the added row by its bookmark, since it need not be the current one after Update.
    rs.setBookmark(rs.LastModified());
    QCOMPARE(rs.value(QStringLiteral("ExportID")).toLongLong(), 1);

    tables.Delete(QStringLiteral("VelundaExport"));
    QVERIFY(!tables.Names().contains(QStringLiteral("VelundaExport")));
    QCOMPARE_ERROR(tables.Delete(QStringLiteral("VelundaExport")), 3265);
}

void tst_db::errorListKeepsLastFailure()
{
    DbFixture f;
    QVERIFY(f.db.Errors().isEmpty());
    // The short name B already belongs to Bank, and Kurz is UNIQUE.
    QCOMPARE_ERROR(f.db.Execute(QStringLiteral("INSERT INTO tblKonto (Konto, Kurz) VALUES ('x', 'B')"), dbFailOnError), 3022);
    QCOMPARE(f.db.Errors().size(), 1);
    QCOMPARE(f.db.Errors()[0].Number, 3022);
    QVERIFY(f.db.Errors()[0].Description.contains(QStringLiteral("UNIQUE constraint failed")));
    QVERIFY(!f.db.Errors()[0].Source.isEmpty());
    QCOMPARE(LastEngineErrors().value(0).Number, 3022);
    // A recordset's failure lands in the list of its database.
    Recordset rs = f.db.OpenRecordset(QStringLiteral("tblKonto"));
    rs.MoveLast();
    // Stepping past the last row leaves no current row, so reading a value fails.
    rs.MoveNext();
    QCOMPARE_ERROR(rs.value(0), 3021);
    QCOMPARE(f.db.Errors()[0].Number, 3021);
    // Changes no value, but a statement that succeeds empties the list.
    f.db.Execute(QStringLiteral("UPDATE tblKonto SET Kurz = Kurz"));
    QVERIFY(f.db.Errors().isEmpty());
}

void tst_db::errorTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("text");
    QTest::newRow("3010") << 3010 << QStringList{"tblA"} << "Tabelle 'tblA' existiert bereits.";
    QTest::newRow("3012") << 3012 << QStringList{"qryA"} << "Objekt 'qryA' existiert bereits.";
    QTest::newRow("3020") << 3020 << QStringList() << "Update oder CancelUpdate ohne AddNew oder Edit.";
    QTest::newRow("3021") << 3021 << QStringList() << "Kein aktueller Datensatz.";
    QTest::newRow("3024") << 3024 << QStringList{"a.db"} << "Datei 'a.db' nicht gefunden.";
    QTest::newRow("3027") << 3027 << QStringList() << "Aktualisieren nicht möglich. Datenbank oder Objekt ist schreibgeschützt.";
    QTest::newRow("3061") << 3061 << QStringList{"1"} << "Zu wenig Parameter. Erwartet: 1.";
    QTest::newRow("3159") << 3159 << QStringList() << "Ungültige Textmarke.";
    QTest::newRow("3164") << 3164 << QStringList() << "Feld kann nicht aktualisiert werden.";
    QTest::newRow("3167") << 3167 << QStringList() << "Datensatz ist gelöscht.";
    QTest::newRow("3204") << 3204 << QStringList() << "Datenbank existiert bereits.";
    QTest::newRow("3265") << 3265 << QStringList() << "Element in dieser Auflistung nicht gefunden.";
    QTest::newRow("3314") << 3314 << QStringList{"Konto"} << "Das Feld 'Konto' kann keinen Nullwert enthalten.";
    QTest::newRow("3426") << 3426 << QStringList() << "Die Aktion wurde durch eine zugehörige Operation abgebrochen.";
}

void tst_db::errorTexts()
{
    QFETCH(int, number);
    QFETCH(QStringList, args);
    QFETCH(QString, text);
    const AppError e = err::Make(number, QStringLiteral("test"), args);
    QCOMPARE(e.number(), number);
    QCOMPARE(e.description(), text);
}

// Gives the tests a QCoreApplication without a GUI. That is enough for the waits, which need an
// event loop, and the fold test sends its messages to the DialogScript backend instead of real
// windows.
QTEST_GUILESS_MAIN(tst_db)
#include "tst_db.moc"
