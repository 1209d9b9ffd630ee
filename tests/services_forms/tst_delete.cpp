/*
 * Checks the two deletions of basVelunda: all rows the overview shows, and the child rows that
 * hang on one entry. Each test builds a ModuleFixture, registers the errors it expects to be
 * skipped, queues the answers to the dialogs and only then makes the call, because the call itself
 * opens the dialogs. Afterwards it compares the dialogs' texts, the status bar and the rows left
 * in the tables. The refusal test also breaks the database on purpose and has to mend it before it
 * counts.
 */
#include "tst_services_forms.h"

#include "FaultyDisk.h"
#include "ModuleFixture.h"

#include "services/records/basVelunda.h"

#include "platform/ui/Dialogs.h"

#include <QFileInfo>
#include <QTest>

#include <sqlite3.h>

using namespace basVelunda;

namespace {

const QString kAll = QStringLiteral("qryEintrag");
const QString kNothingShown = QStringLiteral("Es werden keine Sätze angezeigt.\rLöschen ist nicht möglich");

// Works on its own copy, so the list passed in keeps its line breaks; both sides of a comparison
// go through here.
QStringList normalized(QStringList texts)
{
    for (QString& text : texts)
        text = Dialogs::NormalizeLineBreaks(text);
    return texts;
}

} // namespace

void ServicesFormsTest::deleteShownRecords_data()
{
    // Each row starts from the fixture's five entries; setup may add to them, and messages lists
    // the boxes that follow the question.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("answer");        // 0: no question expected
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<QList<int>>("skipped"); // errors the run records and goes past

    const QString none;
    // WHERE 0 matches no row, so the run ends with a message and never asks.
    QTest::newRow("nothing shown") << none << "SELECT EintragID, Titel FROM tblEintrag WHERE 0" << 0
                                   << QStringList{kNothingShown} << "" << 5 << QList<int>{};
    QTest::newRow("answer no") << none << kAll << int(Msg::No)
                               << QStringList{"Es werden keine Einträge gelöscht."} << "" << 5 << QList<int>{};
    QTest::newRow("all, notes with them") << none << kAll << int(Msg::Yes)
                                          << QStringList{"Es wurden 5 Einträge gelöscht."} << "5 Einträge gelöscht." << 0
                                          << QList<int>{};
    // Category A holds Apfel, Kirsche and Quitte: three go and the two of category B stay.
    QTest::newRow("filtered") << none << "SELECT EintragID, Titel FROM tblEintrag WHERE Kategorie = 'A'"
                              << int(Msg::Yes) << QStringList{"Es wurden 3 Einträge gelöscht."}
                              << "3 Einträge gelöscht." << 2 << QList<int>{};
    // The part refers to entry 3 without a cascade, so this one deletion is refused and the run
    // goes on: 5 - 1 = 4 deleted, one left.
    QTest::newRow("a referenced row stays") << "INSERT INTO tblTeil (EintragID, Name) VALUES (3, 'Stein')" << kAll
                                            << int(Msg::Yes) << QStringList{"Es wurden 4 Einträge gelöscht."}
                                            << "4 Einträge gelöscht." << 1 << QList<int>{3200};
}

void ServicesFormsTest::deleteShownRecords()
{
    QFETCH(QString, setup);
    QFETCH(QString, source);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(QString, progress);
    QFETCH(int, remaining);
    QFETCH(QList<int>, skipped);

    ModuleFixture f;
    for (int number : skipped)
        f.expectSkippedError(number, QStringLiteral("basVelunda::{anonymous}::recordSkipped"));
    if (!setup.isEmpty())
        f.db.Execute(setup);
    f.openOverview(QString(), source);
    // The answers are used in order, so the one for the question is queued before the OKs for the
    // messages.
    if (answer != 0)
        f.dialogs().answerMsgBox(answer);
    for (int i = 0; i < messages.size(); ++i)
        f.dialogs().answerMsgBox(Msg::OK);

    // Read before the run, which changes the count. A recordset that cannot be counted leaves 0,
    // which is only compared if a question was expected.
    qint64 shownCount = 0;
    try {
        shownCount = f.main->datPando->Recordset().RecordCount();
    } catch (const AppError&) {
    }
    DeleteShownRecords(f.main->datPando->Recordset(), f.main);

    QStringList texts = normalized(f.dialogs().texts());
    if (answer != 0) {
        const ShownDialog question = f.dialogs().shown().first();
        QCOMPARE(question.icon, Msg::Question);
        // The second button is the default, so pressing Enter without reading does not pick the
        // first.
        QCOMPARE(question.defaultButton, 2);
        // The question names the rows shown, not the whole table: 3 for the filtered source.
        QVERIFY2(question.text.contains(QStringLiteral(" angezeigten %1 Einträge. ").arg(shownCount)),
                 qPrintable(question.text));
        // The question has been checked; what remains must be exactly the expected messages.
        texts.removeFirst();
    }
    QCOMPARE(texts, normalized(messages));
    QCOMPARE(f.main->statusBar->Panels(1).Text(), progress);
    QCOMPARE(f.count(QStringLiteral("tblEintrag")), remaining);
    // With every entry gone the cascade must have taken both notes too.
    if (remaining == 0)
        QCOMPARE(f.count(QStringLiteral("tblNotiz")), 0);
}

// A database that refuses the run (another program holds it, it is
// read-only, the disk is full when the deletions are committed) ends it at
// the first refused row; nothing is deleted and the message names the reason.
void ServicesFormsTest::deleteRefusedByTheDatabase_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");   // <db> stands for the file's path
    QTest::addColumn<int>("tried");        // rows whose deletion was tried
    QTest::addColumn<int>("error");        // recorded as the last error
    // The very first DELETE is refused here, hence one row tried.
    QTest::newRow("locked by another program")
        << "locked" << "Aktualisieren nicht möglich; Datensatz ist gesperrt." << 1 << 3218;
    QTest::newRow("read-only") << "read-only"
                               << "Aktualisieren nicht möglich. Datenbank oder Objekt ist schreibgeschützt." << 1
                               << 3027;
    // All five DELETEs pass inside the transaction and only the commit fails, hence five rows
    // tried although none is lost.
    QTest::newRow("disk full at the commit")
        << "full" << "Der Datenträger der Datenbank '<db>' ist voll. Bitte schaffen Sie dort Platz." << 5 << 3026;
}

void ServicesFormsTest::deleteRefusedByTheDatabase()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QFETCH(int, tried);
    QFETCH(int, error);
    // Declared before the fixture, so it is in place when the database opens and outlives it.
    FaultyDisk disk;
    ModuleFixture f;
    f.expectSkippedError(error, QStringLiteral("basVelunda::{anonymous}::reportRefused"));
    f.openOverview();
    // The message is expected to name the resolved path, which differs from dbPath() where the
    // temporary folder is reached through a link.
    const QString path = QFileInfo(f.dbPath()).canonicalFilePath();
    // Every row whose deletion is tried runs one DELETE statement.
    int deletes = 0;
    // SQLite reports each statement as it finishes. The callback is a plain C function and cannot
    // capture, so the counter travels as the context pointer; the trace must be switched off
    // before deletes goes out of scope. Rows removed by a cascade belong to their entry's
    // statement and are not counted separately.
    sqlite3_trace_v2(
        f.db.handle(), SQLITE_TRACE_PROFILE,
        [](unsigned, void* n, void* statement, void*) {
            if (qstrnicmp(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)), "DELETE", 6) == 0)
                ++*static_cast<int*>(n);
            return 0;
        },
        &deletes);
    sqlite3* other = nullptr;
    if (fault == QLatin1String("locked")) {
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once without writing anything, as another
        // program in the middle of a change would.
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // The lock is not released during the run, so a short wait of 100 ms keeps the test quick.
        sqlite3_busy_timeout(f.db.handle(), 100);
    } else if (fault == QLatin1String("read-only")) {
        QCOMPARE(sqlite3_exec(f.db.handle(), "PRAGMA query_only = ON", nullptr, nullptr, nullptr), SQLITE_OK);
    } else {
        // Only writes to the write-ahead log fail, so the fault shows at the commit and not at the
        // single deletions.
        disk.failWrites(QStringLiteral("-wal"), SQLITE_FULL);
    }
    f.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
    DeleteShownRecords(f.main->datPando->Recordset(), f.main);

    // Every fault is undone before the checks, whichever was set: the trace ends, the wait returns
    // to 5000 ms and the second connection gives up its lock.
    disk.clear();
    sqlite3_trace_v2(f.db.handle(), 0, nullptr, nullptr);
    sqlite3_exec(f.db.handle(), "PRAGMA query_only = OFF", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(f.db.handle(), 5000);
    if (other) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    QCOMPARE(f.dialogs().shown().size(), 2);
    const ShownDialog message = f.dialogs().shown().at(1);
    // replace() changes a copy, as the fetched reason is const. Only the disk full row contains
    // the placeholder.
    QCOMPARE(Dialogs::NormalizeLineBreaks(message.text),
             Dialogs::NormalizeLineBreaks(QStringLiteral("Die Einträge konnten nicht gelöscht werden:\r")
                                          + QString(reason).replace(QStringLiteral("<db>"), path)
                                          + QStringLiteral("\r\rEs wurde kein Eintrag gelöscht.")));
    QCOMPARE(message.icon, Msg::Exclamation);
    QCOMPARE(f.main->statusBar->Panels(1).Text(), QStringLiteral("0 Einträge gelöscht."));
    QCOMPARE(deletes, tried);   // the first refused row ends the run
    // The notes count as well: a cascade that had already run must be rolled back with its entry.
    QCOMPARE(f.count(QStringLiteral("tblEintrag")), 5);
    QCOMPARE(f.count(QStringLiteral("tblNotiz")), 2);
    // The overview must be usable after the refusal and show all five rows again.
    f.main->datPando->Requery();
    QCOMPARE(f.main->datPando->Recordset().RecordCount(), 5);
}

void ServicesFormsTest::confirmDeleteDependents_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("answer");        // 0: no question expected
    QTest::addColumn<int>("result");        // -1: an error number
    QTest::addColumn<int>("partsLeft");
    QTest::addColumn<QString>("reason");    // a message naming why nothing was deleted
    QTest::addColumn<QList<int>>("skipped"); // errors the run records and goes past

    // Both parts belong to entry 2 and get the numbers 1 and 2; entry 1 has none.
    const QString parts = QStringLiteral("INSERT INTO tblTeil (EintragID, Name) VALUES (2, 'Stiel'), (2, 'Kern')");
    const QString query = QStringLiteral("qryTeil_EintragIDParam");
    // Counting an empty set fails to move to its first and last row; without
    // its query nothing can be moved or counted.
    QTest::newRow("nothing hangs on it") << parts << query << "1" << 0 << 0 << 2 << "" << QList<int>{3021, 3021};
    // Cancel comes back as 2, so a caller can tell it from 0, with which it may go on.
    QTest::newRow("cancel keeps them") << parts << query << "2" << int(Msg::Cancel) << 2 << 2 << "" << QList<int>{};
    QTest::newRow("ok deletes them") << parts << query << "2" << int(Msg::OK) << 0 << 0 << "" << QList<int>{};
    // Part 2 is referenced and cannot go. Part 1 could, but it must come back too, so both are
    // left.
    QTest::newRow("a refused one keeps all")
        << parts + QStringLiteral("; INSERT INTO tblVerweis (TeilID) VALUES (2)") << query << "2" << int(Msg::OK) << -1
        << 2 << "" << QList<int>{3200};
    QTest::newRow("read-only database") << parts + QStringLiteral("; PRAGMA query_only = ON") << query << "2"
                                        << int(Msg::OK) << 3027 << 2
                                        << "Aktualisieren nicht möglich. Datenbank oder Objekt ist schreibgeschützt."
                                        << QList<int>{3027};
    // A query that does not exist counts as no dependents: no question, result 0, and the failed
    // steps are only recorded.
    QTest::newRow("missing query") << parts << "qryGibtEsNicht" << "2" << 0 << 0 << 2 << ""
                                   << QList<int>{3265, 91, 91, 91};
}

void ServicesFormsTest::confirmDeleteDependents()
{
    QFETCH(QString, setup);
    QFETCH(QString, query);
    QFETCH(QString, key);
    QFETCH(int, answer);
    QFETCH(int, result);
    QFETCH(int, partsLeft);
    QFETCH(QString, reason);
    QFETCH(QList<int>, skipped);

    ModuleFixture f;
    for (int number : skipped)
        f.expectSkippedError(number, QStringLiteral("basVelunda::RunParameterQuery"));
    for (const QString& sql : setup.split(QStringLiteral("; "))) {
        if (sql.startsWith(QLatin1String("PRAGMA")))
            QCOMPARE(sqlite3_exec(f.db.handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        else
            f.db.Execute(sql);
    }
    if (answer != 0)
        f.dialogs().answerMsgBox(answer);
    if (!reason.isEmpty())
        f.dialogs().answerMsgBox(Msg::OK);

    const qint32 got = ConfirmDeleteDependents(f.dbPath(), query, QStringLiteral("SelectedParameterID"), key,
                                               QStringLiteral("Teil(e)"));
    // For -1 the exact number does not matter, only that it is not the 0 of success.
    if (result < 0)
        QVERIFY(got != 0);
    else
        QCOMPARE(got, result);
    if (answer != 0) {
        const ShownDialog question = f.dialogs().shown().first();
        // The question counts the dependents of the key, here the two parts of entry 2.
        QCOMPARE(question.text, QStringLiteral("Diesen Eintrag und 2 Teil(e) löschen ?"));
        QCOMPARE(question.buttons, Msg::OKCancel);
        QCOMPARE(question.icon, Msg::NoIcon);
    }
    if (!reason.isEmpty())
        QCOMPARE(f.dialogs().shown().last().text, "Die Einträge konnten nicht gelöscht werden:\r" + reason
                                                      + "\r\rEs wurde kein Eintrag gelöscht.");
    sqlite3_exec(f.db.handle(), "PRAGMA query_only = OFF", nullptr, nullptr, nullptr);
    QCOMPARE(f.count(QStringLiteral("tblTeil")), partsLeft);
}
