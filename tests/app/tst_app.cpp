/*
 * Runs the program's start, main window, menus, start pages and layout arithmetic against a
 * TestFixture that supplies the database path, the program folder, the dialogs and the shell. The
 * usual course is to store a setting or prepare a database file, call StartProgram, work the
 * window and end with FinishProgram; a refused start yields a null window instead. Modal windows
 * block the call that opens them, so answers and handlers are queued beforehand and checked
 * afterwards. Tests that need a process of their own go through a child run, which main recognises
 * before it runs a test.
 */
#include "EnforcedPermissions.h"
#include "LogCapture.h"
#include "ProcessorClock.h"
#include "ProgramDatabase.h"
#include "ProgramRun.h"
#include "TestCase.h"
#include "TestFixture.h"
#include "app/ErrTrap.h"
#include "app/MainLayout.h"
#include "app/basStartup.h"
#include "app/frmAboutBox.h"
#include "app/frmMain.h"
#include "services/settings/RecentModule.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"
#include "platform/db/Database.h"
#include "platform/instance/Instance.h"
#include "platform/schema/Schema.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/Msg.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/WhenIdle.h"
#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"
#include "platform/vb/BooleanText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <QToolButton>
#include <QtTest>

#include <stdexcept>

namespace {
// The settings calls below take this as their first argument; the program has to read under the
// same name to see what a test stored.
const QString App = QStringLiteral("VELUNDA");

// Handles of this process on the file itself (not its journal files).
int handlesOnFile(const QString& path)
{
    // The links under /proc/self/fd show resolved paths, so a symbolic link in the folder of the
    // database would prevent a match without this step.
    const QString file = QFileInfo(path).canonicalFilePath();
    int n = 0;
    // This folder exists on Linux and holds one link for each descriptor the process has open.
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        n += QFileInfo(fds.filePath(fd)).symLinkTarget() == file ? 1 : 0;
    return n;
}

} // namespace

// Qt Test calls the private slots in the order they are declared and feeds a slot from its _data
// partner where there is one. All of them share one process, so hooks and locks set in one test
// have to be undone there, as is done with SetFreeSpaceReader and ReleaseInstanceLock.
class tst_app : public TestCase {
    Q_OBJECT
private slots:
    // Started on the cash book's overview, the program opens the connections
    // a header click sorts with on another thread once it waits for the user.
    // Closed right at that moment, while they may still be opening, it ends
    // at once; after a sort through them it shows the database's order.
    // Either way no handle on the database file stays open.
    void sortReadersOpenAheadAndCloseWithTheProgram_data()
    {
        QTest::addColumn<bool>("sortFirst");
        QTest::newRow("closed at once") << false;
        QTest::newRow("closed after a sort") << true;
    }
    void sortReadersOpenAheadAndCloseWithTheProgram()
    {
        QFETCH(bool, sortFirst);
        TestFixture fx;
        QVERIFY(MakeSmallHousehold(fx.dbPath()));
        // The number of the cash book makes the start open its overview at once instead of the
        // Today page.
        settings::SaveSetting(App, QStringLiteral("InternalKeys"), QStringLiteral("Open Recent Modul on AppStart"),
                              QString::number(modules::Number(modules::Area::Kasse)));
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        // The handles of the main window itself, counted before the program is idle. More than
        // this later means that the readers for sorting have opened.
        const int own = handlesOnFile(fx.dbPath());
        QVERIFY(own >= 1);
        bool idle = false;
        // Waits for the same moment at which the readers begin to open. In the first row the
        // program is closed right then, in the second it goes on to a sort.
        ui::WhenIdle(main, [&] { idle = true; });
        QTRY_VERIFY(idle);
        if (sortFirst) {
            // The click must come after the readers have opened, otherwise the sort would not go
            // through them.
            QTRY_VERIFY(handlesOnFile(fx.dbPath()) > own);
            clickHeader(main->grdUebersicht, 0);
            // The rows are walked through a clone, so the test does not step through the recordset
            // that the window itself is using.
            db::Recordset rs = main->datPando->Recordset().Clone();
            QStringList shown;
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
                shown << rs.Fields(QStringLiteral("VonAn")).Value().toString();
            // Asks the database directly for the order a click on the first column must give.
            // Names that count as equal under the collation are put in a fixed order by date and
            // id.
            db::Recordset expected = db::OpenDatabase(fx.dbPath()).OpenRecordset(
                QStringLiteral("SELECT VonAn FROM qryBelegAlleKonten ORDER BY VonAn COLLATE DE, Belegdatum, BelegID"),
                db::dbOpenSnapshot);
            QStringList sorted;
            for (; !expected.IsEOF(); expected.MoveNext())
                sorted << expected.Fields(0).Value().toString();
            // Two empty lists would compare equal as well; this makes sure there is something to
            // sort.
            QVERIFY(sorted.size() > 10);
            QCOMPARE(shown, sorted);
        }
        QElapsedTimer closing;
        closing.start();
        FinishProgram(main);
        QVERIFY2(closing.elapsed() < 5000, "closing waited for the readers");
        // The count falls to 0, so the handles of the main window are closed too and not just
        // those of the readers.
        QCOMPARE(handlesOnFile(fx.dbPath()), 0);
    }

    // The print hint from the menu and the error list from status panel 1
    // open modally over the main window.
    void printHintAndErrorListOpen()
    {
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        QStringList seen;
        // Serves both windows. It notes the name first and closes the window after that, since the
        // menu choice and the double click return only once their modal window is gone.
        auto closeIt = [&](QWidget& form) { seen << form.objectName(); form.close(); };
        fx.dialogs().handleForm(QStringLiteral("frmDruckHinweis"), closeIt);
        chooseMenuItem(main, QStringLiteral("mnuPrintHint"));
        fx.dialogs().handleForm(QString(), closeIt);
        // Raises the signal itself in place of a real double click, with 1 as the number of the
        // panel.
        emit main->stsStatusBar->PanelDblClick(1);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen.at(0), QStringLiteral("frmDruckHinweis"));
        // The second handler was queued without a fixed name, so the window that came up is
        // identified here.
        QVERIFY(seen.at(1).contains(QStringLiteral("frmErrors")));
        FinishProgram(main);
    }

    // "EURO MDB-Währungskonvertierung" of the menu "System" opens the euro
    // conversion modally over the main window, with its preselected rate.
    void euroConversionOpensFromTheSystemMenu()
    {
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        bool seen = false;
        fx.dialogs().handleForm(QStringLiteral("frmCurrencyConverter"), [&](QWidget& form) {
            seen = true;
            // A failed comparison inside the handler leaves only the handler, not the test. The
            // flag set before it proves to the test that the window came up at all.
            QCOMPARE(form.windowTitle(), QStringLiteral("Währungskonvertierung"));
            // The field shows the rate with a decimal comma.
            QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtConvert"))->text(), QStringLiteral("1,95583"));
            click(findControl<QPushButton>(&form, QStringLiteral("cmdCancel")));
        });
        chooseMenuItem(main, QStringLiteral("mnuCurrConvert"));
        QVERIFY(seen);
        FinishProgram(main);
    }

    // "Benutzerdaten" and "Währungseinstellungen" of the menu "Optionen" open
    // the traveller's settings modally and store what was typed.
    void travelSettingsOpenFromTheOptionsMenu()
    {
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        QStringList seen;
        // Each handler is queued right before its menu item is chosen. Only the first window gets
        // new text; the second is opened and left again.
        fx.dialogs().handleForm(QStringLiteral("frmTravelCostUserData"), [&](QWidget& form) {
            seen << form.windowTitle();
            typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtNachname")), QStringLiteral("Meier"));
            click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
        });
        chooseMenuItem(main, QStringLiteral("mnuTravelCostUserData"));
        fx.dialogs().handleForm(QStringLiteral("frmTravelCostCurrency"), [&](QWidget& form) {
            seen << form.windowTitle();
            click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
        });
        chooseMenuItem(main, QStringLiteral("mnuTravelCostCurrency"));
        QCOMPARE(seen, QStringList({QStringLiteral("Benutzerdaten"), QStringLiteral("Währungseinstellungen")}));
        FinishProgram(main);
        // The database is opened afresh after the program has ended, so the name read here is one
        // that was really written to the file.
        db::Database d = db::OpenDatabase(fx.dbPath());
        QCOMPARE(d.OpenRecordset(QStringLiteral("SELECT Nachname FROM tblTravelCostUserData WHERE UserID = 1"),
                                 db::dbOpenSnapshot)
                     .value(0)
                     .toString(),
                 QStringLiteral("Meier"));
        d.Close();
    }

    // A database of an earlier schema step is brought up to date at start,
    // after a backup; one of a newer program is refused and left alone.
    void startUpgradesTheProgramDatabase()
    {
        TestFixture fx;
        // The test creates the database file itself, and the folder for it has to exist first.
        QDir().mkpath(fx.programFolder() + "/mdb");
        const schema::Steps steps = schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR));
        // The file stops at schema step 1, so the start has all later steps to run.
        schema::CreateDatabaseFromSteps(fx.dbPath(), steps, 1);
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        // The suffix of the backup is the step the database had before the upgrade, here 1.
        QVERIFY(QFile::exists(fx.dbPath() + ".bak-1"));
        db::Database d = db::OpenDatabase(fx.dbPath());
        QCOMPARE(schema::DatabaseVersion(d), steps.LatestVersion());
        d.Close();
        FinishProgram(main);
    }

    // Bringing the database up to date says so before it starts the backup
    // copy (the free space is read right before it), in a window that is
    // gone once the main window shows.
    void upgradeWindowShowsBeforeTheCopy()
    {
        TestFixture fx;
        QDir().mkpath(fx.programFolder() + "/mdb");
        const schema::Steps steps = schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR));
        // One step below the latest gives the smallest possible upgrade and, at the same time, the
        // number in the name of the backup.
        const int step = steps.LatestVersion() - 1;
        schema::CreateDatabaseFromSteps(fx.dbPath(), steps, step);
        QStringList seen;
        // Notes title and text of each label in the upgrade window, but only while that window is
        // visible.
        const auto look = [&seen] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("frmDatenbankAktualisieren") && w->isVisible()) {
                    for (const QLabel* text : w->findChildren<QLabel*>())
                        seen << w->windowTitle() + ": " + text->text();
                }
            }
        };
        // The reader of the free space is called right before the copy and serves as a probe for
        // that moment. With -1 as its answer the start still makes the backup, as the check for
        // the .bak file shows.
        schema::SetFreeSpaceReader([&](const QString&) -> qint64 {
            // Widgets may be touched only in the thread of the application. When the reader runs
            // in another thread, the look is handed over and waited for; a blocking call from the
            // application's own thread to itself would never return, hence the two ways.
            if (QThread::currentThread() == qApp->thread())
                look();
            else
                QMetaObject::invokeMethod(qApp, look, Qt::BlockingQueuedConnection);
            return -1;
        });
        frmMain* main = StartProgram(fx);
        // The reader is set for the whole process and refers to local variables of this test, so
        // it has to be removed before they go out of scope.
        schema::SetFreeSpaceReader({});
        QVERIFY(main);
        // A single entry means that the window was visible at the probe, showed one label and
        // already named the backup as the running step.
        QCOMPARE(seen, QStringList{"VELUNDA: Die Datenbank wird auf den Stand dieser Programmversion gebracht.\n"
                                   "Bitte warten Sie, das Programm startet danach von selbst.\n\n"
                                   "Sicherungskopie der Datenbank wird angelegt …"});
        // The window object may still exist at this point, as long as it is hidden.
        for (const QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QLatin1String("frmDatenbankAktualisieren") || !w->isVisible());
        QVERIFY(main->isVisible());
        QVERIFY(QFile::exists(fx.dbPath() + ".bak-" + QString::number(step)));
        FinishProgram(main);
    }

    // An upgrade refused beside the window (no room for the backup) is
    // said once the window is gone, and the program ends with the database
    // unchanged.
    void upgradeRefusedBesideTheWindowIsSaid()
    {
        TestFixture fx;
        QDir().mkpath(fx.programFolder() + "/mdb");
        const schema::Steps steps = schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR));
        const int step = steps.LatestVersion() - 1;
        schema::CreateDatabaseFromSteps(fx.dbPath(), steps, step);
        // With no free bytes at all the backup cannot be made, and without a backup there must be
        // no upgrade.
        schema::SetFreeSpaceReader([](const QString&) -> qint64 { return 0; });
        fx.dialogs().answerMsgBox(Msg::OK);
        frmMain* main = StartProgram(fx);
        schema::SetFreeSpaceReader({});
        QVERIFY(!main);
        // Exactly one message may appear, although the refusal arises while the upgrade window is
        // open.
        QCOMPARE(fx.dialogs().shown().size(), 1);
        QCOMPARE(fx.dialogs().shown().at(0).icon, int(Msg::Critical));
        QVERIFY2(fx.dialogs().shown().at(0).text.contains("ist auf dem Datenträger nicht genügend Platz frei"),
                 qPrintable(fx.dialogs().shown().at(0).text));
        QVERIFY(fx.dialogs().shown().at(0).text.endsWith("Das Programm wird beendet."));
        QCOMPARE(basStartup::StartExitCode(), 1);
        // After a refused start the window object has to be gone altogether; being hidden is not
        // enough here.
        for (const QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QLatin1String("frmDatenbankAktualisieren"));
        // No main window came up, so there is no FinishProgram to call. The lock is given back by
        // hand so that later starts in this process are not taken for a second copy.
        instance::ReleaseInstanceLock();
        QVERIFY(!QFile::exists(fx.dbPath() + ".bak-" + QString::number(step)));
        db::Database d = db::OpenDatabase(fx.dbPath());
        // The version still reads one step below the latest, and no backup was left behind either.
        QCOMPARE(schema::DatabaseVersion(d), step);
        d.Close();
    }

    // The program killed while it copies the database aside leaves the
    // database as it was, byte for byte, and a partial copy under a name of
    // its own; the next start makes the copy anew and upgrades.
    void killDuringTheBackupLeavesTheDatabase()
    {
        TestFixture fx;
        QDir().mkpath(fx.programFolder() + "/mdb");
        const schema::Steps steps = schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR));
        const int step = steps.LatestVersion() - 1;
        schema::CreateDatabaseFromSteps(fx.dbPath(), steps, step);
        {
            // Several pieces of copying: 12 MB of vouchers' notes.
            db::Database d = db::OpenDatabase(fx.dbPath());
            // Each row takes 512 * 1024 random bytes, and hex() turns each byte into two
            // characters, which makes 1 MB of text. Twelve rows bring the file above the 12 MB
            // checked below.
            for (int i = 0; i < 12; ++i)
                d.Execute("INSERT INTO tblBeleg (Notizen) VALUES (hex(randomblob(512 * 1024)))");
            d.Close();
        }
        // Gives back an empty array when the file cannot be opened, so the size check on the first
        // result also proves that there was something to read.
        const auto bytes = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray before = bytes(fx.dbPath());
        QVERIFY(before.size() > 12 * 1024 * 1024);
        const QString backup = fx.dbPath() + ".bak-" + QString::number(step);
        // The limit of 5 MB lies well inside a copy of more than 12 MB, so the child ends with the
        // copy partly written.
        const ChildRun run = RunProgramInChild(fx, fx.programFolder(), 5 * 1024 * 1024);
        // An ordinary end of the program would give 0 or 1; -1 marks the child that was killed.
        QCOMPARE(run.exitCode, -1);
        QVERIFY(bytes(fx.dbPath()) == before);
        // The final name may appear only once the copy is complete. Until then the data stands
        // under the name with ".neu", so that half a copy cannot be taken for a backup.
        QVERIFY(!QFile::exists(backup));
        QVERIFY(QFile::exists(backup + ".neu"));
        QVERIFY(QFileInfo(backup + ".neu").size() < before.size());

        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        FinishProgram(main);
        // The backup has to equal the file as it was before both starts, byte for byte, and the
        // partial copy must have been cleared away.
        QVERIFY(bytes(backup) == before);
        QVERIFY(!QFile::exists(backup + ".neu"));
        db::Database d = db::OpenDatabase(fx.dbPath());
        QCOMPARE(schema::DatabaseVersion(d), steps.LatestVersion());
        // All twelve vouchers are still there after the killed start and the upgrade.
        QCOMPARE(d.OpenRecordset("SELECT count(*) FROM tblBeleg", db::dbOpenSnapshot).value(0).toInt(), 12);
        d.Close();
    }

    // When its schema is current the program database is opened once at
    // start: the main window reads through the connection the schema check
    // opened. After an upgrade the main window opens a fresh connection, set
    // up for the new schema.
    void startOpensTheDatabaseOnce_data()
    {
        QTest::addColumn<int>("stepsBehind");
        QTest::addColumn<int>("opened");   // connections the start opened
        // The first column says how many steps the file lags behind, the second how many
        // connections the start may open: one when nothing is to be done, one more after an
        // upgrade.
        QTest::newRow("current") << 0 << 1;
        QTest::newRow("one step behind") << 1 << 2;
    }
    void startOpensTheDatabaseOnce()
    {
        QFETCH(int, stepsBehind);
        QFETCH(int, opened);
        TestFixture fx;
        QDir().mkpath(fx.programFolder() + "/mdb");
        const schema::Steps steps = schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR));
        schema::CreateDatabaseFromSteps(fx.dbPath(), steps, steps.LatestVersion() - stepsBehind);
        // Connections are numbered as they are opened.
        const auto lastConnection = [] {
            int last = -1;
            for (const QString& name : QSqlDatabase::connectionNames())
                if (name.startsWith(QLatin1String("velunda-db-")))
                    last = qMax(last, name.mid(11).toInt());
            return last;
        };
        // Opening a small database shows how far the numbering has come. It has to be open while
        // the number is read, because a closed connection may no longer be listed.
        db::Database probe = db::CreateDatabase(fx.programFolder() + "/probe.mdb");
        const int before = lastConnection();
        probe.Close();
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        // If the probe had number 7, a current database must leave 8 as the highest number and one
        // that is a step behind must leave 9.
        QCOMPARE(lastConnection(), before + opened);
        FinishProgram(main);
    }

    void startRefusesANewerDatabase()
    {
        TestFixture fx;
        QVERIFY(CopyProgramDatabase(fx.dbPath()));
        {
            db::Database d = db::OpenDatabase(fx.dbPath());
            // SQLite keeps this number in the header of the file and attaches no meaning to it;
            // the start compares it with the steps it knows, and 999 lies beyond them.
            d.Execute("PRAGMA user_version = 999");
            d.Close();
        }
        fx.dialogs().answerMsgBox(Msg::OK);
        QVERIFY(!StartProgram(fx));
        QCOMPARE(fx.dialogs().shown().size(), 1);
        QCOMPARE(fx.dialogs().shown().at(0).icon, int(Msg::Critical));
        QVERIFY(fx.dialogs().shown().at(0).text.contains("neueren Programmversion"));
        QVERIFY(fx.dialogs().shown().at(0).text.endsWith("Das Programm wird beendet."));
        // The refusal must come before the main window is loaded.
        QVERIFY(!frmMainForm.isLoaded());
        QCOMPARE(basStartup::StartExitCode(), 1);
        instance::ReleaseInstanceLock();
    }

    // Without its database the program says what is missing and where and
    // ends with an error code, instead of showing an empty household as if
    // it were the user's data. Run as a process of its own, as a user starts it.
    void startWithoutTheDatabaseEnds_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message");   // <p> stands for the program folder
        // The message is compared with the log of the child, where a carriage return is written
        // out as a backslash and an r; hence the doubled backslash.
        const QString noFolder = QStringLiteral("Der Ordner '<p>/mdb' der Programmdatenbank fehlt.\\r"
                                                "Die Programmdatenbank '<p>/mdb/vl8.mdb' kann daher nicht geöffnet werden.");
        QTest::newRow("database file") << "Velunda" << "file"
                                       << "Die Programmdatenbank '<p>/mdb/vl8.mdb' wurde nicht gefunden.";
        QTest::newRow("mdb folder") << "Velunda" << "folder" << noFolder;
        // The percent signs look like the placeholders of QString::arg. A message built carelessly
        // would swallow them or put text in their place.
        QTest::newRow("percent signs in the folder name") << "Haus %1 100%2" << "folder" << noFolder;
    }
    void startWithoutTheDatabaseEnds()
    {
        QFETCH(QString, folderName);
        QFETCH(QString, missing);
        QFETCH(QString, message);
        TestFixture fx;
        const QString folder = fx.programFolder() + QLatin1Char('/') + folderName;
        // For a missing file the mdb folder exists and is empty; for a missing folder only the
        // program folder itself is created.
        QVERIFY(QDir().mkpath(missing == QLatin1String("file") ? folder + "/mdb" : folder));
        const ChildRun run = RunProgramInChild(fx, folder);
        // The placeholder is filled with replace, which leaves percent signs in the folder name
        // alone. Exactly one message box is expected in the whole run.
        QCOMPARE(run.dialogs, QStringList{"MsgBox [Critical, OKOnly, Default1] \"VELUNDA\": "
                                          + message.replace(QStringLiteral("<p>"), folder)
                                          + "\\r\\rDas Programm wird beendet."});
        QCOMPARE(run.exitCode, 1);
    }

    // A file the user may not read, a folder that takes no files, or a file
    // that may be read but not written, is named as such, not as a damaged
    // file that might be thrown away.
    void startNamesWhyTheDatabaseCannotBeOpened_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("reason");
        // Mode 0 takes away all rights, reading included.
        QTest::newRow("unreadable file") << "mdb/vl8.mdb" << 0
                                         << "Es fehlt die Berechtigung, die Datei oder ihren Ordner zu lesen.";
        // The file can still be read, but the folder accepts no new files, and SQLite needs one
        // there for its journal when it writes.
        QTest::newRow("read-only folder") << "mdb" << int(QFile::ReadOwner | QFile::ExeOwner)
                                          << "Die Datei oder ihr Ordner ist schreibgeschützt.";
        // Read, but never written: the folder takes files, the file none.
        QTest::newRow("read-only file") << "mdb/vl8.mdb" << int(QFile::ReadOwner)
                                        << "Die Datei oder ihr Ordner ist schreibgeschützt.";
    }
    void startNamesWhyTheDatabaseCannotBeOpened()
    {
        QFETCH(QString, target);
        QFETCH(int, mode);
        QFETCH(QString, reason);
        TestFixture fx;
        QVERIFY(CopyProgramDatabase(fx.dbPath()));
        const QString path = fx.programFolder() + QLatin1Char('/') + target;
        // The old rights are kept and put back before the results are compared, so that a failed
        // comparison does not leave a locked file or folder behind.
        const QFile::Permissions before = QFile::permissions(path);
        QVERIFY(QFile::setPermissions(path, QFile::Permissions(mode)));
        fx.dialogs().answerMsgBox(Msg::OK);
        // Qt Test expects this warning now: the test fails if it does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Start refused: ")));
        {
            // File modes do not bind the root user on Linux, so the test makes sure that the
            // restrictions hold before it relies on them. The block ends the enforcement right
            // after the start.
            EnforcedPermissions permissions;
            QVERIFY(permissions.holds());
            QVERIFY(!StartProgram(fx));
        }
        QFile::setPermissions(path, before);
        // The reason from the data row must be the only thing that differs between the messages;
        // path, frame and closing sentence are the same in all three cases.
        QCOMPARE(fx.dialogs().log(), QStringList{"MsgBox [Critical, OKOnly, Default1] \"VELUNDA\": Die Datenbank '"
                                                 + fx.dbPath() + "' kann nicht geöffnet werden: " + reason
                                                 + "\\r\\rDas Programm wird beendet."});
        QCOMPARE(basStartup::StartExitCode(), 1);
        QVERIFY(!frmMainForm.isLoaded());
        instance::ReleaseInstanceLock();
    }

    // Calls basStartup::Main directly, so the steps around a start are done here one by one: set
    // the program folder, queue the handler for the hint, then look at the window that was loaded.
    void mainShowsTheMainWindow()
    {
        TestFixture fx;
        QVERIFY(CopyProgramDatabase(fx.dbPath()));
        basStartup::SetProgramFolder(fx.programFolder());
        // A first start offers the module-manager hint.
        fx.dialogs().handleForm(QStringLiteral("frmSnapInMgrNote"), [](QWidget& hint) { hint.close(); });
        QVERIFY(basStartup::Main());
        QCOMPARE(basConstants::gsDBPath, fx.programFolder() + "/mdb/vl8.mdb");
        frmMain* main = frmMainForm.loaded();
        QVERIFY(main);
        // The start opens the Today page, whose name the caption then carries.
        QCOMPARE(main->Caption(), QStringLiteral("VELUNDA - Today"));
        QVERIFY(main->isVisible());
        // The hint is the only window that came up; a second entry would be an unexpected message.
        QCOMPARE(fx.dialogs().shown().size(), 1);
        // Reports read the program database and are the one control the modules share.
        QCOMPARE(main->rptReports.DataFiles(0), basConstants::gsDBPath);
        // Compares addresses, not contents: it has to be the very same object.
        QCOMPARE(&main->rptReports, &ReportLaunch::MainControl());
        // Sound output, print support and the file formats wait for their first use.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        for (const char* library : {"libQt6Multimedia", "libQt6PrintSupport", "libvelunda_sound", "libvelunda_print",
                                    "libvelunda_formats"})
            QVERIFY2(!mapped.contains(library), library);
        FinishProgram(main);
    }

    void secondStartIsRefused()
    {
        TestFixture fx;
        basStartup::SetProgramFolder(fx.programFolder());
        // Another running copy holds the lock.
        instance::InstanceLock other(instance::LockFolder());
        QVERIFY(other.tryAcquire());

        fx.dialogs().answerMsgBox(Msg::OK);
        QVERIFY(!basStartup::Main());
        QCOMPARE(fx.dialogs().log(),
                 QStringList{"MsgBox [Information, OKOnly, Default1] \"VELUNDA\": Anwendung wurde bereits gestartet. "
                             "Ein erneuter Aufruf ist nicht erforderlich !"});
        QVERIFY(!frmMainForm.isLoaded());
        // The refused start must not release a lock that belongs to somebody else.
        QVERIFY(other.isHeld());
        // Being a second copy is no failure: the icon is Information and the exit code 0, while a
        // database that cannot be used gives Critical and 1.
        QCOMPARE(basStartup::StartExitCode(), 0);
    }

    // With no module stored the program falls back to number 0, the Today page, and the menu item
    // for reopening the last module is not ticked.
    void firstStartShowsTheTodayPage()
    {
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        QCOMPARE(main->iActiveModule, qint16(0));
        QVERIFY(!main->mnuOpenRecentModul->isChecked());
        QVERIFY(main->fraVLToday->isVisible());
        QVERIFY(!main->cboFilter->isVisible()); // no filter area: the page as the module bar shows it
        // The mark in the module bar must be on the entry shown; entry 1 is looked at to see that
        // it is not set everywhere.
        QVERIFY(main->imgZORUIModulFocus(0)->HasPicture());
        QVERIFY(!main->imgZORUIModulFocus(1)->HasPicture());
        QCOMPARE(main->lblZORUIModulCaption(20)->text(), QStringLiteral("Optionen"));
        QCOMPARE(main->stsStatusBar->Panels(1).Text(), QStringLiteral("Bereit."));
        QVERIFY(main->stsStatusBar->Panels(2).Text().isEmpty());
        // The start itself must not leave a recorded error behind.
        QCOMPARE(basConstants::giLastErrNumber, 0);
        FinishProgram(main);
    }

    // The start registers a window for every area's module form, so no
    // choice of a module opens nothing without a word; the catalogue names
    // each form, switch and menu item once, and the "Programm" menu offers
    // every area that has an item.
    void everyModuleFormIsRegistered()
    {
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        QSet<QString> forms;
        QSet<QString> keys;
        QSet<QString> items;
        QList<modules::Area> inMenu;
        for (int k = 0; k < modules::AreaCount; ++k) {
            const modules::ModuleDescriptor& d = modules::Catalogue()[std::size_t(k)];
            // The place in the catalogue is the number of the area, so an entry moved or inserted
            // without its number would be found here.
            QCOMPARE(modules::Number(d.area), k);
            const QString form = QString::fromLatin1(d.formName);
            // Only areas that list records have a form of their own; for the others the name has
            // to be empty, which the comparison checks in both directions.
            const bool listsRecords = d.shows == modules::Shows::Overview || d.shows == modules::Shows::FormAtOnce;
            QCOMPARE(!form.isEmpty(), listsRecords);
            if (!form.isEmpty()) {
                // A form named in the catalogue but never registered would open nothing when its
                // module is chosen.
                QVERIFY2(basVelunda::IsFormRegistered(form), qPrintable(form));
                QVERIFY2(!forms.contains(form), qPrintable(form));
                forms << form;
                QVERIFY(d.startPage >= 1);
            }
            // Areas without a switch are passed over, and a key may not be used twice, since two
            // areas would then be switched together.
            if (modules::HasSwitch(d.area)) {
                QVERIFY2(!keys.contains(d.switchKey), d.switchKey);
                keys << d.switchKey;
            }
            if (*d.menuItem) {
                QVERIFY2(!items.contains(d.menuItem), d.menuItem);
                items << d.menuItem;
                inMenu << d.area;
            }
        }
        // Adding or removing an area with a switch means changing this number on purpose.
        QCOMPARE(int(keys.size()), 20);
        QList<modules::Area> menu(modules::ProgramMenu().begin(), modules::ProgramMenu().end());
        // Equal sizes and exactly one occurrence of each area together mean that the menu holds
        // the same areas as the catalogue, in whatever order.
        QCOMPARE(menu.size(), inMenu.size());
        for (modules::Area area : inMenu)
            QCOMPARE(int(menu.count(area)), 1);
        FinishProgram(main);
    }

    // The trap of the start procedure and the main window: every failure is
    // recorded and logged as the main window's, and the trap keeps the most
    // recent one of its own procedure for the caller to record.
    void errTrapRecordsEachFailure()
    {
        TestFixture fx;
        ErrTrap err;
        LogCapture log;
        // An AppError brings its own number, which goes unchanged into the recorded last error.
        err.run([] { throw AppError(3021, QStringLiteral("Kein aktueller Datensatz.")); });
        QCOMPARE(basConstants::giLastErrNumber, 3021);
        err.run([] {});
        // Other exceptions carry no number and are recorded as error 5. The second argument names
        // the step and appears in brackets in the log line.
        err.run([] { throw std::runtime_error("Bild defekt"); }, "Logo");
        // A run that succeeds does not clear the trap: the checks below still find number 5 and
        // its text.
        err.run([] {});
        QCOMPARE(err.number(), 5);
        QCOMPARE(err.text(), QStringLiteral("Bild defekt"));
        QCOMPARE(basConstants::giLastErrNumber, 5);
        QCOMPARE(basConstants::gsLastErrText, QStringLiteral("Bild defekt"));
        QStringList lines;
        for (const LogCapture::Line& line : log.lines())
            lines << line.category + QStringLiteral(": ") + line.text;
        // The log lines contain the name of this test function, so renaming it means changing
        // these texts too.
        QCOMPARE(lines, (QStringList{
                            "velunda.app: error 3021 skipped in tst_app::errTrapRecordsEachFailure: "
                            "Kein aktueller Datensatz.",
                            "velunda.app: error 5 skipped in tst_app::errTrapRecordsEachFailure (Logo): Bild defekt"}));
    }

    // Started on a page, the program shows it as the module bar shows it:
    // the same controls, the filter area over an overview only.
    void startPageAsTheModuleBarShowsIt_data()
    {
        QTest::addColumn<int>("module");
        QTest::newRow("Today page") << 0;
        QTest::newRow("options page") << 20;
        QTest::newRow("cash book's overview") << int(modules::Number(modules::Area::Kasse));
    }
    void startPageAsTheModuleBarShowsIt()
    {
        QFETCH(int, module);
        TestFixture fx;
        // Stored as text, like the other settings; the start has to turn it back into the number
        // of the page.
        settings::SaveSetting(App, QStringLiteral("InternalKeys"), QStringLiteral("Open Recent Modul on AppStart"),
                              QString::number(module));
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        QCOMPARE(int(main->iActiveModule), module);
        // Collects the visible controls that lie directly on the client area. Sorting the names
        // makes the comparison independent of the order in which the controls are stacked.
        const auto shown = [main] {
            QStringList names;
            for (const QWidget* w : main->client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (w->isVisible())
                    names << w->objectName();
            }
            names.sort();
            return names;
        };
        const QStringList started = shown();
        // Away through the module bar, and back.
        click(main->lblZORUIModulCaption(module == 0 ? 20 : 0));
        click(main->lblZORUIModulCaption(module));
        QCOMPARE(started, shown());
        FinishProgram(main);
    }

    // Started on the options page, each of its buttons opens its window; on
    // the Today page, each button over a list opens its module's form. The
    // user presses the button and lets go, as a real mouse does, at its
    // middle: a control standing over it would take the click.
    void startPageButtonsOpenTheirWindows_data()
    {
        using modules::Area;
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("form");
        QTest::newRow("Benutzerdaten") << 20 << "cmdOpt_0" << "frmTravelCostUserData";
        QTest::newRow("Fremdprogramme") << 20 << "cmdOpt_1" << "frmExternalApps";
        QTest::newRow("Import Assistent") << 20 << "cmdOpt_2" << "frmImportDialog";
        QTest::newRow("Link Manager") << 20 << "cmdOpt_3" << "frmLinkManager";
        QTest::newRow("Tabellen") << 20 << "cmdOpt_4" << "frmTabellenEditor";
        QTest::newRow("Währungseinstellungen") << 20 << "cmdOpt_5" << "frmTravelCostCurrency";
        // Three lists of the Today page belong to the address module, so their buttons lead to the
        // same form.
        QTest::newRow("Geburtstage") << 0 << "cmdGebutrstage" << modules::FormName(Area::Adressen);
        QTest::newRow("Jahrestage") << 0 << "cmdJahrestage" << modules::FormName(Area::Adressen);
        QTest::newRow("Tätigkeiten") << 0 << "cmdAufgaben" << modules::FormName(Area::Adressen);
        QTest::newRow("Geplante Transaktionen") << 0 << "cmdGeplanteTransaktionen" << modules::FormName(Area::Kasse);
        QTest::newRow("Depotfälligkeit") << 0 << "cmdDepot" << modules::FormName(Area::Depot);
        QTest::newRow("Gebotfälligkeit") << 0 << "cmdGebot" << modules::FormName(Area::Auktionen);
        QTest::newRow("Einkaufsliste") << 0 << "cmdVorrat" << modules::FormName(Area::Vorrat);
    }
    void startPageButtonsOpenTheirWindows()
    {
        QFETCH(int, module);
        QFETCH(QString, button);
        QFETCH(QString, form);
        TestFixture fx;
        settings::SaveSetting(App, QStringLiteral("InternalKeys"), QStringLiteral("Open Recent Modul on AppStart"),
                              QString::number(module));
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        QStringList opened;
        // The window is closed as soon as it has been noted; until then the click on the button
        // does not return.
        fx.dialogs().handleForm(form, [&](QWidget& window) {
            opened << window.objectName();
            window.close();
        });
        // The shipped database holds no records: the module's form opens on none.
        if (module == 0)
            fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));
        pressAndRelease(findControl<QPushButton>(main, button));
        // The name must appear exactly once: an empty list means that the click did not reach the
        // button.
        QCOMPARE(opened, QStringList{form});
        FinishProgram(main);
    }

    // The Today and options pages open no overview query: the overview
    // keeps the rows of the module shown before, and the status bar their
    // count. Started on Today it has none, also after a window opened there
    // has closed; after the wine cellar both pages show the wine cellar's
    // count, also after a window opened from them has closed.
    void pageWithoutOverviewKeepsTheLastCount_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("Today page") << 0;
        QTest::newRow("options page") << 20;
    }
    void pageWithoutOverviewKeepsTheLastCount()
    {
        QFETCH(int, page);
        TestFixture fx;
        QVERIFY(MakeSmallHousehold(fx.dbPath()));
        qint64 wines = 0;
        {
            db::Database database = db::OpenDatabase(fx.dbPath());
            db::Recordset rs = database.OpenRecordset(QStringLiteral("qryWeine"), db::dbOpenDynaset);
            // As in DAO, the count of a dynaset is complete only after its last record has been
            // visited.
            rs.MoveLast();
            wines = rs.RecordCount();
            rs.Close();
            database.Close();
        }
        // The expected text uses the plural, so more than one wine is needed.
        QVERIFY(wines > 1);
        const QString winesCount = QString::number(wines) + QStringLiteral(" Einträge");
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        QCOMPARE(int(main->iActiveModule), 0);
        const auto count = [main] { return main->stsStatusBar->Panels(2).Text(); };
        // Opens and closes a window that has nothing to do with the overview. Its closing must not
        // make the main window rewrite the count.
        const auto closePrintHint = [&] {
            fx.dialogs().handleForm(QStringLiteral("frmDruckHinweis"), [](QWidget& form) { form.close(); });
            chooseMenuItem(main, QStringLiteral("mnuPrintHint"));
            fx.dialogs().verifyDone();
        };
        QCOMPARE(count(), QString());
        closePrintHint();
        QCOMPARE(count(), QString());
        // For the Today page nothing needs to be clicked, as the program has started on it. The
        // options page is visited once before an overview was open, when the count must still be
        // empty.
        if (page != 0) {
            click(main->lblZORUIModulCaption(page));
            QCOMPARE(count(), QString());
        }
        click(main->lblZORUIModulCaption(modules::Number(modules::Area::Wines)));
        QCOMPARE(count(), winesCount);
        // The way goes from the wine cellar back to the page without an overview, where the count
        // of the wines has to stay.
        click(main->lblZORUIModulCaption(page));
        QCOMPARE(int(main->iActiveModule), page);
        QCOMPARE(count(), winesCount);
        closePrintHint();
        QCOMPARE(count(), winesCount);
        FinishProgram(main);
    }

    // The main window starts maximized; the window system restores it (a
    // double click on its title): it comes back wholly inside the screen's
    // free area, status bar and lower edge on the screen, as large as the
    // area lets it be. Maximized and restored once more, the same. Moved by
    // the user partly past the screen's edge, it stays there.
    void restoredMainWindowFitsTheScreen()
    {
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        QVERIFY(main);
        QVERIFY(main->isMaximized());
        // The state is changed on the native window, the way the window system does it, and not
        // through the widget's own functions.
        QWindow* native = main->windowHandle();
        QVERIFY(native);
        // The free area leaves out panels and docks of the desktop, so it can be smaller than the
        // screen.
        const QRect room = main->screen()->availableGeometry();
        // Puts the place of the window and the free area into the failure message, since the
        // outcome depends on the screen in use.
        const auto report = [main, room] {
            const QRect frame = main->frameGeometry();
            return QStringLiteral("frame (%1, %2) %3 x %4 in (%5, %6) %7 x %8")
                .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                .arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height());
        };
        // The second round shows that the restored size does not drift when the window is
        // maximized in between.
        for (int round = 0; round < 2; ++round) {
            native->setWindowState(Qt::WindowNoState);
            // Changes of the window state arrive later as events, so the test waits for them; the
            // extra round of events lets a late change of size come in before it is measured.
            ProcessEventsUntil([main] { return !main->isMaximized(); });
            QCoreApplication::processEvents();
            QVERIFY(!main->isMaximized());
            QVERIFY2(room.contains(main->frameGeometry()), qPrintable(report()));
            // The status bar is measured in screen coordinates, because it would be cut off first
            // if the window reached below the free area.
            const QRect bar(main->stsStatusBar->mapToGlobal(QPoint(0, 0)), main->stsStatusBar->size());
            QVERIFY(main->stsStatusBar->isVisible());
            QVERIFY2(room.contains(bar), qPrintable(report()));
            // A margin of 8 pixels is allowed: on an area 1920 wide the frame has to be at least
            // 1912 wide.
            QVERIFY2(main->frameGeometry().width() >= room.width() - 8 && main->frameGeometry().height() >= room.height() - 8,
                     qPrintable(report()));
            native->setWindowState(Qt::WindowMaximized);
            ProcessEventsUntil([main] { return main->isMaximized(); });
            QVERIFY(main->isMaximized());
        }
        native->setWindowState(Qt::WindowNoState);
        ProcessEventsUntil([main] { return !main->isMaximized(); });
        // The left edge ends up 200 pixels before the right edge of the free area, so the greater
        // part of a window that nearly fills it lies outside.
        const QPoint past(room.right() - 200, room.top() + 40);
        native->setFramePosition(past);
        // The wait ends after two seconds at the latest; events are then processed once more, so
        // that a correction pushing the window back would show in the comparison.
        ProcessEventsUntil([main, past] { return main->frameGeometry().topLeft() == past; }, 2000);
        QCoreApplication::processEvents();
        QCOMPARE(main->frameGeometry().topLeft(), past);
        FinishProgram(main);
    }

    void storedModuleIsReopened()
    {
        TestFixture fx;
        // 19 is the number of the wine cellar, the same as that of its menu item in
        // moduleItemsSwitchTheOverview_data.
        settings::SaveSetting(App, QStringLiteral("InternalKeys"), QStringLiteral("Open Recent Modul on AppStart"),
                              QStringLiteral("19"));
        frmMain* main = StartProgram(fx);
        QCOMPARE(main->iActiveModule, qint16(19));
        QVERIFY(main->mnuOpenRecentModul->isChecked());
        QVERIFY(!main->fraVLToday->isVisible());
        // Ticking the item again records no module yet.
        chooseMenuItem(main, QStringLiteral("mnuOpenRecentModul"));
        chooseMenuItem(main, QStringLiteral("mnuOpenRecentModul"));
        QCOMPARE(settings::GetSetting(App, QStringLiteral("InternalKeys"), QStringLiteral("Open Recent Modul on AppStart")),
                 QStringLiteral("0"));
        // The stored setting and the number held in memory must agree on 0.
        QCOMPARE(recentmodule::number, qint16(0));
        FinishProgram(main);
    }

    void snapInHint_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("absent") << QString() << true;
        QTest::newRow("0") << "0" << true;
        // Text that is no number counts like 0 and the hint is shown, while any of the tried
        // values other than 0, and also "True", keeps it away.
        QTest::newRow("no number") << "ja" << true;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("True") << "True" << false;
    }
    void snapInHint()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        TestFixture fx;
        // A null string means that the setting is not stored at all, which is the state of a first
        // start.
        if (!stored.isNull())
            settings::SaveSetting(App, QStringLiteral("InternalKeys"), QStringLiteral("DoNotShowSnapInHint"), stored);
        QCOMPARE(basStartup::SnapInHintWanted(), shown);
    }

    void commandLineShowsTheGame_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("shown");
        // The word is looked for anywhere in the command line and in any letter case; a blank
        // inside it breaks the match.
        QTest::newRow("lower case") << "vlxbricks" << true;
        QTest::newRow("inside a word") << "-xVLXBRICKS1" << true;
        QTest::newRow("split") << "VLX BRICKS" << false;
        QTest::newRow("empty") << "" << false;
    }
    void commandLineShowsTheGame()
    {
        QFETCH(QString, commandLine);
        QFETCH(bool, shown);
        TestFixture fx;
        frmMain* main = StartProgram(fx, commandLine);
        // Hidden alone would not do: an item that is still enabled could be reached by its
        // shortcut.
        QCOMPARE(main->mnuHomeVLXBricks->isVisible(), shown);
        QCOMPARE(main->mnuHomeVLXBricks->isEnabled(), shown);
        FinishProgram(main);
    }

    void closeRequestEndsOnTheNextTick()
    {
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        // The normal tick comes every 10 seconds. The request to close shortens it to 100 ms, so
        // the program ends soon but not inside the call.
        QCOMPARE(main->Timer1->interval(), 10000);
        QVERIFY(main->Timer1->isActive());
        int ended = 0;
        // The program would end at the tick; here the clock stops instead,
        // so that a late look does not see a second tick.
        basStartup::SetEndProgram([&] {
            ++ended;
            main->Timer1->stop();
        });
        // Unload answers no and only notes the request; the end itself comes with the next tick,
        // which is why the counter is still 0 below.
        QVERIFY(!main->Unload()); // refused: the window stays
        QVERIFY(frmMainForm.isLoaded());
        QVERIFY(main->bClosing);
        QCOMPARE(main->Timer1->interval(), 100);
        QCOMPARE(ended, 0);
        // Taken before the tick, so that the clock may show either this minute or the one that
        // follows.
        const QString clockBefore = frmMain::ClockText();
        QTRY_COMPARE_WITH_TIMEOUT(ended, 1, 10000);
        // The tick set the clock (a minute may have turned meanwhile).
        const QString clock = main->stsStatusBar->Panels(3).Text();
        QVERIFY2(clock == clockBefore || clock == frmMain::ClockText(), qPrintable(clock));
        FinishProgram(main);
    }

    // The built program itself: closed by its close box or by "Beenden", it
    // ends on the next tick with exit code 0, and its next start is not
    // refused as a second copy.
    void closedProgramEnds_data()
    {
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("close box") << "window";
        QTest::newRow("Beenden") << "menu";
    }
    void closedProgramEnds()
    {
        QFETCH(QString, closeBy);
        // Holds the folders of the child for both runs, so that the second start meets what the
        // first one left behind.
        ProgramProcess program;
        QVERIFY(program.prepared());
        for (int run = 1; run <= 2; ++run) {
            const QString which = QStringLiteral("start %1").arg(run);
            program.start(closeBy);
            // Starting may take long on a busy machine and has 30 seconds. Only the time after the
            // request is short.
            QVERIFY2(program.waitForCloseRequest(30000), qPrintable(which + ": never up to the close request"));
            // One second is enough for the shortened tick of 100 ms, but not for a program that
            // waits for its normal tick of 10 seconds.
            QVERIFY2(program.process().waitForFinished(1000), qPrintable(which + ": still running 1 s after the close"));
            QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.process().exitCode(), 0);
            // Taking the lock from here proves that the ended program let go of it. This lock
            // lives only to the end of the loop body, before the next start.
            instance::InstanceLock lock(program.lockFolder());
            QVERIFY2(lock.tryAcquire(), qPrintable(which + ": the ended program still holds its lock"));
        }
    }

    void pictureEditorMark_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("absent") << QString() << false;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("False") << "False" << false;
        // A stored -1 counts as true, as it did in Visual Basic.
        QTest::newRow("-1") << "-1" << true;
    }
    void pictureEditorMark()
    {
        QFETCH(QString, stored);
        QFETCH(bool, ticked);
        TestFixture fx;
        if (!stored.isNull())
            settings::SaveSetting(App, QStringLiteral("ImagingSettings"), QStringLiteral("CallZORPictureEditor"), stored);
        frmMain* main = StartProgram(fx);
        QCOMPARE(main->mnuCallZORPictureEditor->isChecked(), ticked);
        // Choosing the item turns the mark round and stores it at once, so each row has to end
        // with the opposite of what it began with.
        chooseMenuItem(main, QStringLiteral("mnuCallZORPictureEditor"));
        const QString now = settings::GetSetting(App, QStringLiteral("ImagingSettings"), QStringLiteral("CallZORPictureEditor"));
        // The text is read as a truth value, so the test does not depend on how true and false are
        // spelled in the setting.
        QCOMPARE(vb::BooleanFromText(now).value_or(false), !ticked);
        FinishProgram(main);
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        // The captions and shortcuts are what the user sees; an empty shortcut column means that
        // the item must have none.
        QTest::newRow("new") << "mnuNewEntry" << "Neuer Eintrag" << "Ctrl+N";
        QTest::newRow("cut") << "mnuCut" << "Ausschneiden" << "Ctrl+X";
        QTest::newRow("copy") << "mnuCopy" << "Kopieren" << "Ctrl+C";
        QTest::newRow("paste") << "mnuPaste" << "Einfügen" << "Ctrl+V";
        QTest::newRow("help") << "mnuHilfe" << "Hilfe" << "F1";
        QTest::newRow("euro") << "mnuCurrConvert" << "EURO MDB-Währungskonvertierung" << "";
        QTest::newRow("cd") << "mnuCDVideo" << "CD's / Videos / DVD's / Bücher / Datenträger" << "";
        QTest::newRow("tables") << "mnuTabelEditor" << "Tabellen" << "";
        // The popup has an item of its own for the tables, with another caption than the one in
        // the menu bar.
        QTest::newRow("popup tables") << "mnuPOPUP_TabelEditor" << "Tabellenverwaltung" << "";
        QTest::newRow("popup delete") << "mnuPOPUP_Delete" << "Markierten Eintrag löschen" << "";
    }
    void menuItems()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        // The search goes by object name through everything below the main window, so items of the
        // popup are found in the same way.
        auto* item = main->findChild<QAction*>(name);
        QVERIFY2(item, qPrintable(name));
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->shortcut().toString(), shortcut);
        FinishProgram(main);
    }

    void moduleItemsSwitchTheOverview_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("module");
        QTest::newRow("literature") << "mnuLiteratur" << 11;
        QTest::newRow("coins") << "mnuMuenzen" << 10;
        QTest::newRow("wines") << "mnuWines" << 19;
        QTest::newRow("today") << "mnuPOPUP_VLToday" << 0;
    }
    void moduleItemsSwitchTheOverview()
    {
        QFETCH(QString, name);
        QFETCH(int, module);
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        // Goes to the addresses first. The program starts on Today, so without this step the row
        // for Today would pass even if its item did nothing.
        chooseMenuItem(main, QStringLiteral("mnuAddress"));
        chooseMenuItem(main, name);
        QCOMPARE(int(main->iActiveModule), module);
        // Number, mark, bold caption and the frame of the Today page have to change together, or
        // the module bar would point to another module than the one shown.
        QVERIFY(main->imgZORUIModulFocus(module)->HasPicture());
        QCOMPARE(main->lblZORUIModulCaption(module)->font().bold(), true);
        QCOMPARE(main->fraVLToday->isVisible(), module == 0);
        FinishProgram(main);
    }

    void viewItemsHideAndLayOut()
    {
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        chooseMenuItem(main, QStringLiteral("mnuToolbar"));
        QVERIFY(main->CoolBar->isHidden());
        // Without the toolbar the separator moves up by 590 twips, from 420 to -170. The same
        // figures are checked without a window in separatorAndLines_data.
        QCOMPARE(main->linVert->Y1(), 420 - 590);
        chooseMenuItem(main, QStringLiteral("mnuStatusBar"));
        QVERIFY(main->stsStatusBar->isHidden());
        // With the status bar hidden the lower line stays 720 twips above the height of the
        // window.
        QCOMPARE(main->linZORUI_Bottomline->Y1(), main->Height() - 720);
        FinishProgram(main);
    }

    void outsidePrograms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("started");
        // A line that names no startable program is refused with a message.
        QTest::newRow("none") << QString() << QStringList();
        // A stored line of blanks is different from no setting at all: it names no program and is
        // refused with a message.
        QTest::newRow("blanks only") << "   " << QStringList();
        // The shell name is used because the program has to exist on the machine running the test;
        // the outer blanks must not become part of it.
        QTest::newRow("surrounding blanks") << "  sh --new  " << QStringList{"sh", "--new"};
    }
    void outsidePrograms()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, started);
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        if (!stored.isNull())
            settings::SaveSetting(App, QStringLiteral("ExternalApps"), QStringLiteral("PathToSpreadsheetApp"), stored);
        // A refusal is expected just where a line is stored and nothing may start.
        const bool refused = !stored.isNull() && started.isEmpty();
        if (refused)
            fx.dialogs().answerMsgBox(Msg::OK);
        main->CoolBar->Buttons(QStringLiteral("sftBtnSpreadsheet"))->click();
        QStringList seen;
        // Puts program and arguments into one list, so that a single comparison covers both.
        for (const ShellCall& call : fx.shell().calls)
            seen << call.target << call.arguments;
        QCOMPARE(seen, started);
        QVERIFY(fx.shell().calls.size() <= 1);
        QCOMPARE(fx.dialogs().shown().size(), refused ? 1 : 0);
        FinishProgram(main);
    }

    // The help page opens through the guarded open; only a failed hand-over
    // to the desktop gives a message, a missing page none.
    void helpPage_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("messages");
        QTest::newRow("opens") << true << true << 1 << 0;
        // A failed hand-over still counts as one call to the shell, but it is followed by a
        // message.
        QTest::newRow("hand-over fails") << true << false << 1 << 1;
        QTest::newRow("missing page") << false << true << 0 << 0;
    }
    void helpPage()
    {
        QFETCH(bool, present);
        QFETCH(bool, handedOver);
        QFETCH(int, opened);
        QFETCH(int, messages);
        TestFixture fx;
        const QString page = fx.programFolder() + QStringLiteral("/hlp/html/index.html");
        if (present) {
            QFile file(page);
            // Opening a file for writing creates no folders, so the folder of the help page must
            // already exist under the program folder.
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<html><body>Hilfe</body></html>\n");
        }
        frmMain* main = StartProgram(fx);
        // Decides what the shell of the fixture reports back for the open that follows.
        fx.shell().succeed = handedOver;
        if (messages > 0)
            fx.dialogs().answerMsgBox(Msg::OK);
        main->findChild<QAction*>(QStringLiteral("mnuHilfe"))->trigger();
        QCOMPARE(fx.shell().calls.size(), opened);
        // The target is the plain path of the page inside the program folder.
        if (opened > 0)
            QCOMPARE(fx.shell().calls.first().target, page);
        QCOMPARE(fx.dialogs().texts(), messages > 0 ? QStringList{"Die Hilfe konnte nicht aufgerufen werden. "} : QStringList());
        FinishProgram(main);
    }

    void recordCommandWithoutOverview()
    {
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        // No recordset yet: every action ends without a message.
        for (const char* action : {"First", "Previous", "Next", "Last", "NewEntry", "Update", "Delete"})
            main->MoveCurrentRecord(QString::fromLatin1(action));
        QVERIFY(fx.dialogs().shown().isEmpty());
        FinishProgram(main);
    }

    void recordCommandOnTheOverview()
    {
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        db::Database dbase = db::OpenDatabase(fx.dbPath());
        // A table of its own with three known rows makes the position after each command
        // predictable. The ids rise in the order of insertion, so the query gives a, b, c.
        dbase.Execute(QStringLiteral("CREATE TABLE tblProbe (ProbeID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT);"));
        for (const char* name : {"a", "b", "c"})
            dbase.Execute(QStringLiteral("INSERT INTO tblProbe (Name) VALUES ('%1');").arg(QLatin1String(name)));
        // Points the overview's data control at the test table, so that MoveCurrentRecord works on
        // these rows.
        main->datPando->setRecordSource(QStringLiteral("SELECT ProbeID, Name FROM tblProbe ORDER BY ProbeID;"));
        main->datPando->Refresh();
        const QString caption = main->Caption();

        // The first record is current, so one step back leads before the beginning of the
        // recordset.
        main->MoveCurrentRecord(QStringLiteral("Previous"));
        QVERIFY(main->datPando->Recordset().IsBOF());
        // From before the beginning, another step back lands on the first record instead of
        // failing.
        main->MoveCurrentRecord(QStringLiteral("Previous"));
        QCOMPARE(main->datPando->Recordset().Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("a"));
        main->MoveCurrentRecord(QStringLiteral("first")); // other letter case: ignored
        main->MoveCurrentRecord(QStringLiteral("Last"));
        QCOMPARE(main->datPando->Recordset().Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("c"));

        // The answers are used up in this order: No to the first deletion, Yes to the second, OK
        // to the message for the new entry.
        fx.dialogs().answerMsgBox(Msg::No).answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        main->MoveCurrentRecord(QStringLiteral("Delete"));
        QCOMPARE(main->datPando->Recordset().RecordCount(), 3);
        // Yes removes the last record, c, which leaves two. Afterwards the first record is
        // current, not the neighbour of the deleted one.
        main->MoveCurrentRecord(QStringLiteral("Delete"));
        QCOMPARE(main->datPando->Recordset().RecordCount(), 2);
        QCOMPARE(main->datPando->Recordset().Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("a"));
        // The overview takes no new entry by this command: the number of rows stays at two and a
        // message says so.
        main->MoveCurrentRecord(QStringLiteral("NewEntry"));
        QCOMPARE(main->datPando->Recordset().RecordCount(), 2);
        // The caption of the main window is the title of the message boxes, which is why it was
        // read before the commands ran.
        const QString question = "MsgBox [Question, YesNo, Default1] \"" + caption
                                 + "\": Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?";
        QCOMPARE(fx.dialogs().log(),
                 (QStringList{question, question,
                              "MsgBox [Information, OKOnly, Default1] \"" + caption
                                  + "\": Navigation auf diesem Formular nicht möglich."}));
        // Takes the query on the test table away from the data control before the program is
        // closed.
        main->datPando->setRecordSource(QString());
        FinishProgram(main);
    }

    void aboutSequenceOpensTheCredits_data()
    {
        QTest::addColumn<QString>("clicks"); // p picture, v version, l label, r row value, b background
        QTest::addColumn<bool>("opened");
        // Six double clicks, picture and version in turn and beginning with the picture, open the
        // credits.
        QTest::newRow("alternating") << "pvpvpv" << true;
        // The last six clicks alone would be a full sequence. That it fails shows that a second
        // click on the picture sets the count back and does not begin a new one.
        QTest::newRow("picture twice") << "ppvpvpv" << false;
        // A click on the version at the start counts for nothing, so the six clicks after it are
        // still complete.
        QTest::newRow("version first") << "vpvpvpv" << true;
        QTest::newRow("label resets") << "pvplvpv" << false;
        QTest::newRow("background resets") << "pvpbvpv" << false;
        QTest::newRow("row value keeps the count") << "pvprvpv" << true;
    }
    void aboutSequenceOpensTheCredits()
    {
        QFETCH(QString, clicks);
        QFETCH(bool, opened);
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        fx.dialogs().handleForm(QStringLiteral("frmAboutBox"), [&](QWidget& form) {
            // The cast is allowed because the handler is bound to the name of this form.
            auto& about = static_cast<frmAboutBox&>(form);
            QCOMPARE(about.lblDBPath->text(), basConstants::gsDBPath);
            QCOMPARE(about.lblAppMajor->text(), QStringLiteral("8 - 0 - 0"));
            for (QChar c : clicks) {
                // Picture and version take double clicks, the other targets single ones.
                if (c == 'p')
                    QTest::mouseDClick(about.Image1, Qt::LeftButton);
                else if (c == 'v')
                    QTest::mouseDClick(about.lblAppMajor, Qt::LeftButton);
                else if (c == 'r')
                    QTest::mouseClick(about.lblDescription, Qt::LeftButton);
                else if (c == 'b')
                    QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(1, 1));
                else
                    QTest::mouseClick(about.lblLabels(0), Qt::LeftButton);
            }
            QCOMPARE(about.iClicks, qint16(opened ? 0 : about.iClicks)); // counted from 0 again after the credits
            QTest::keyClick(about.cmdOK, Qt::Key_A); // any key closes
        });
        // The handler for the credits is queued only when they are expected. They open from within
        // the handler of the about box.
        if (opened)
            fx.dialogs().handleForm(QStringLiteral("frmXAbout2"), [](QWidget& form) {
                QCOMPARE(form.windowTitle(), QStringLiteral("About ++"));
                static_cast<Form&>(form).Unload();
            });
        // Returns only after the about box has closed, so all the clicks above have been made by
        // then.
        chooseMenuItem(main, QStringLiteral("mnuAbout"));
        FinishProgram(main);
    }

    void aboutBoxKeys_data()
    {
        QTest::addColumn<bool>("onOk"); // focus on "Zurück", else on the support button
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("letter on Zurück") << true << int(Qt::Key_A) << true;
        // A modifier key by itself is not yet a key press in the sense of the box and must leave
        // it open.
        QTest::newRow("Shift alone") << true << int(Qt::Key_Shift) << false;
        // The rule that any key closes applies to the button "Zurück" alone.
        QTest::newRow("letter on support button") << false << int(Qt::Key_A) << false;
    }
    void aboutBoxKeys()
    {
        QFETCH(bool, onOk);
        QFETCH(int, key);
        QFETCH(bool, closes);
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        fx.dialogs().handleForm(QStringLiteral("frmAboutBox"), [&](QWidget& form) {
            auto& about = static_cast<frmAboutBox&>(form);
            QWidget* target = onOk ? static_cast<QWidget*>(about.cmdOK) : about.cmdPartnerSite;
            target->setFocus();
            QTest::keyClick(target, Qt::Key(key));
            QCOMPARE(about.IsUnloaded(), closes);
            // A box that stayed open has to be closed here, or the menu choice below would never
            // return.
            if (!closes)
                about.Unload();
        });
        chooseMenuItem(main, QStringLiteral("mnuAbout"));
        // A letter typed on the support button must not start anything either.
        QVERIFY(fx.shell().calls.isEmpty());
        FinishProgram(main);
    }

    void rightClickOnBackgroundOpensThePopup()
    {
        TestFixture fx;
        frmMain* main = StartProgram(fx);
        // The first click goes to a control, not to the background, and must not open the popup.
        // For the grid it goes to the viewport, which is the part that receives mouse events.
        QTest::mouseClick(main->grdUebersicht->isVisible() ? main->grdUebersicht->viewport() : main->cboFilter,
                          Qt::RightButton);
        QVERIFY(!main->mnuDBPopUp->isVisible());
        // Five pixels from the left and from the lower edge the client area is meant to be free of
        // controls.
        QTest::mouseClick(main->client, Qt::RightButton, {}, QPoint(5, main->client->height() - 5));
        QTRY_VERIFY(main->mnuDBPopUp->isVisible());
        // An open popup would keep hold of the mouse, so it is closed before the program ends.
        main->mnuDBPopUp->close();
        FinishProgram(main);
    }

    // --- layout, by the window's size in twips --------------------------------

    void moduleRowHeight_data()
    {
        QTest::addColumn<int>("H");
        QTest::addColumn<int>("row");
        // The height less 2000, divided by 21 and rounded, gives the row: 4180 / 21 = 199.05
        // becomes 199, while 4200 / 21 is exactly 200.
        QTest::newRow("too low") << 6180 << 199;
        QTest::newRow("lowest laid out") << 6200 << 200;
        QTest::newRow("full screen") << 12500 << 500;   // 10500 / 21
        // 20 / 21 = 0.95 becomes 1; cutting off the decimals would give 0.
        QTest::newRow("rounded up") << 2020 << 1; // 20 / 21
    }
    void moduleRowHeight()
    {
        QFETCH(int, H);
        QFETCH(int, row);
        QCOMPARE(MainLayout::ModuleRowHeight(H), row);
    }

    void moduleEntryPlace()
    {
        // The caption sits 50 below the top of the icon. The focus picture is centred on the icon
        // and then raised by 50: 2100 + 240 / 2 - 400 / 2 - 50 = 1970.
        const MainLayout::EntryPlace p = MainLayout::ModuleEntry(3, 500, 240, 400);
        QCOMPARE(p.iconTop, 2100);
        QCOMPARE(p.captionTop, 2150);
        QCOMPARE(p.focusLeft, 100);
        QCOMPARE(p.focusTop, 2100 + 120 - 200 - 50);
        QCOMPARE(p.focusHeight, 470);
    }

    void separatorAndLines_data()
    {
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<bool>("status");
        QTest::addColumn<int>("sepTop");
        QTest::addColumn<int>("topLine");
        QTest::addColumn<int>("bottomLine");
        // The separator lies 90 above the upper line, with or without the toolbar. With a status
        // bar 300 high the lower line is at 12000 - 700 - 300 = 11000.
        QTest::newRow("all shown") << true << true << 420 << 510 << 12000 - 700 - 300;
        QTest::newRow("toolbar hidden") << false << true << 420 - 590 << 420 - 590 + 90 << 12000 - 700 - 300;
        // Without the status bar its height no longer counts and the distance is 720 instead of
        // 700, which gives 11280.
        QTest::newRow("status hidden") << true << false << 420 << 510 << 12000 - 720;
    }
    void separatorAndLines()
    {
        QFETCH(bool, toolbar);
        QFETCH(bool, status);
        QFETCH(int, sepTop);
        QFETCH(int, topLine);
        QFETCH(int, bottomLine);
        QCOMPARE(MainLayout::SeparatorX, 2490);
        QCOMPARE(MainLayout::SeparatorTop(toolbar, 510), sepTop);
        QCOMPARE(MainLayout::TopLineY(toolbar, 510), topLine);
        QCOMPARE(MainLayout::BottomLineY(12000, status, 300), bottomLine);
    }

    void background_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Up to and including both limits the picture keeps its own size of 18000 by 15360 and is
        // not stretched.
        QTest::newRow("at both limits") << 15480 << 11640 << false << 18000 << 15360;
        // One twip beyond either limit is enough to stretch. The picture then takes the width of
        // the window less the 2500 given in the call, here 12981, and the full height.
        QTest::newRow("wider") << 15481 << 9000 << true << 15481 - 2500 << 9000;
        QTest::newRow("higher") << 12000 << 11641 << true << 12000 - 2500 << 11641;
    }
    void background()
    {
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(bool, stretch);
        QFETCH(int, width);
        QFETCH(int, height);
        const auto b = MainLayout::BackgroundSize(W, H, 2500, 0);
        QCOMPARE(b.stretch, stretch);
        QCOMPARE(b.width, width);
        QCOMPARE(b.height, height);
    }

    void gridSize_data()
    {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        QTest::addColumn<bool>("status");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The width is 15000 - 2950 = 12050. Hiding the status bar gives the grid 250 more in
        // height and leaves its width alone.
        QTest::newRow("large") << 15000 << 11000 << true << 12050 << 6050;
        QTest::newRow("status hidden") << 15000 << 11000 << false << 12050 << 6050 + 250;
        // In a window that is too small the grid keeps the size it had, passed in as 111 by 222;
        // the odd values show that it was not calculated.
        QTest::newRow("small keeps") << 12000 << 8000 << true << 111 << 222;
    }
    void gridSize()
    {
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(bool, status);
        QFETCH(int, width);
        QFETCH(int, height);
        const auto g = MainLayout::GridSizeFor(W, H, status, 300, {111, 222});
        QCOMPARE(g.width, width);
        QCOMPARE(g.height, height);
    }

    void tabButtons_data()
    {
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<QList<int>>("needs");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<QList<int>>("widths");
        const QList<int> six(6, 1200);
        // The space left over is shared between the buttons: (12000 - 3 * 1695) / 2 = 3457.5,
        // rounded to 3458. Each button therefore starts 1695 + 3458 = 5153 after the one before.
        QTest::newRow("three") << 12000 << QList<int>{1200, 1200, 1200} << QList<int>{2700, 2700 + 5153, 2700 + 10306}
                               << QList<int>{1695, 1695, 1695};
        // A single button has no gap to share and stays at the left edge of the grid.
        QTest::newRow("one") << 12000 << QList<int>{1200} << QList<int>{2700} << QList<int>{1695};
        QTest::newRow("none") << 12000 << QList<int>{} << QList<int>{} << QList<int>{};
        // Six buttons of 1695 on a grid of 9300: each shrinks to a sixth, side by side.
        QTest::newRow("six shrink evenly") << 9300 << six << QList<int>{2700, 4250, 5800, 7350, 8900, 10450}
                                           << QList<int>(6, 1550);
        // One caption needs more: it keeps that, the others shrink further.
        QTest::newRow("six down to their captions")
            << 9300 << QList<int>{1200, 1200, 1650, 1200, 1200, 1200} << QList<int>{2700, 4230, 5760, 7410, 8940, 10470}
            << QList<int>{1530, 1530, 1650, 1530, 1530, 1530};
        // Too narrow even for the captions: side by side all the same, past the grid's edge.
        QTest::newRow("too narrow") << 6000 << six << QList<int>{2700, 3900, 5100, 6300, 7500, 8700} << six;
        // A caption wider than the button widens its button alone.
        QTest::newRow("a wider caption") << 12000 << QList<int>{1200, 1800, 1200} << QList<int>{2700, 7800, 13005}
                                         << QList<int>{1695, 1800, 1695};
    }
    void tabButtons()
    {
        QFETCH(int, gridWidth);
        QFETCH(QList<int>, needs);
        QFETCH(QList<int>, lefts);
        QFETCH(QList<int>, widths);
        QList<int> placedLefts;
        QList<int> placedWidths;
        // The places come back in the order of the captions, so both lists can be compared
        // position by position.
        for (const MainLayout::ButtonPlace& p : MainLayout::TabButtonPlaces(2700, gridWidth, 1695, needs)) {
            placedLefts << p.left;
            placedWidths << p.width;
        }
        QCOMPARE(placedLefts, lefts);
        QCOMPARE(placedWidths, widths);
    }

    void dialogPlacement_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        // The dialog is centred over a main window of 12000 by 12000: left is (12000 - 4000) / 2 =
        // 4000, top is (12000 - 3001) / 2, rounded.
        QTest::newRow("information") << 0 << 3001 << 4500 << 4000;   // 4499.5 -> 4500
        // Half of the extra amount is taken off the top, so 400 places the dialog 200 higher.
        QTest::newRow("small dialog") << 400 << 3001 << 4300 << 4000; // 4299.5 -> 4300
        // A dialog higher than the main window would get a negative top; 0 is the limit, so its
        // title bar stays within reach.
        QTest::newRow("taller than main") << 400 << 13000 << 0 << 4000;
    }
    void dialogPlacement()
    {
        QFETCH(int, extra);
        QFETCH(int, height);
        QFETCH(int, top);
        QFETCH(int, left);
        const auto p = MainLayout::PlaceOverMain(12000, 12000, 4000, height, extra);
        QCOMPARE(p.top, top);
        QCOMPARE(p.left, left);
    }
};

// Written out in full because the same executable also plays the program in the child runs.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Has to come before Qt Test sees the arguments: a child started by RunProgramInChild runs the
    // program and leaves with its exit code, without running any test.
    if (const std::optional<int> code = RunChildProgram(app.arguments()))
        return *code;
    // Fixes the resolution at 96 dpi, so that sizes of controls and text do not depend on the
    // screen.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_app test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_app.moc"
