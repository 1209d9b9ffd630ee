#include "EnforcedPermissions.h"
#include "ExportFixture.h"
#include "ProcessorClock.h"
#include "Suites.h"

#include "services/export/Export.h"
#include "services/export/ExportTargets.h"
#include "services/export/TargetWriting.h"
#include "services/settings/basConstants.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/ui/Msg.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QUuid>
#include <QApplication>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <sqlite3.h>

namespace {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Folds the program database's journal into its file now. The database
// folds it on a thread of its own a second after the last commit; a disk
// made full for the export below (every file of this process limited) would
// refuse that fold wherever the export stands at that moment, and the
// program would say so in a message of its own. Folded here, that later
// fold has nothing left to write. Call it before rows are read: a reading
// statement keeps the journal from being emptied.
bool foldProgramJournal(const db::Database& programDb)
{
    int rc = SQLITE_BUSY;
    // The database's own fold may be under way at that moment: it ends soon.
    ProcessEventsUntil([&] {
        rc = sqlite3_wal_checkpoint_v2(programDb.handle(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        return rc != SQLITE_BUSY;
    });
    return rc == SQLITE_OK && QFileInfo(programDb.Name() + QStringLiteral("-wal")).size() == 0;
}

// A full disk while it lives: no file of this process grows past 64 KB.
class FullDisk {
public:
    FullDisk()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit small = m_previous;
        small.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_previous); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_previous {};
};

const QString kRefusedAsTarget = QStringLiteral("Diese Datei wird für dieses Programm benutzt. \r"
                                                "Sie darf nicht als Zieldatei des Exports verwendet werden.");

// The program database spelled another way: by kind, made for the fixture.
QString spelling(ExportFixture& fx, const QString& kind)
{
    const QString folder = fx.programFolder();
    if (kind == QLatin1String("absolute"))
        return fx.dbPath();
    if (kind == QLatin1String("capitals"))
        return folder + QStringLiteral("/mdb/VL8.MDB");
    if (kind == QLatin1String("dot-dot"))
        return folder + QStringLiteral("/rpt/../mdb/./vl8.mdb");
    if (kind == QLatin1String("relative"))
        return QDir::current().relativeFilePath(fx.dbPath());
    if (kind == QLatin1String("symbolic link")) {
        const QString link = fx.outPath(QStringLiteral("verweis.mdb"));
        QFile::link(fx.dbPath(), link);
        return link;
    }
    if (kind == QLatin1String("linked folder")) {
        const QString link = fx.outPath(QStringLiteral("ordner"));
        QFile::link(folder + QStringLiteral("/mdb"), link);
        return link + QStringLiteral("/vl8.mdb");
    }
    if (kind == QLatin1String("journal"))
        return fx.dbPath() + QStringLiteral("-wal");
    if (kind == QLatin1String("hard link")) {
        const QString link = fx.outPath(QStringLiteral("hart.mdb"));
        ::link(QFile::encodeName(fx.dbPath()).constData(), QFile::encodeName(link).constData());
        return link;
    }
    return {};
}

} // namespace

void TestExportSafety::programDatabaseRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("format");
    for (const char* kind : {"absolute", "capitals", "dot-dot", "relative", "symbolic link", "linked folder", "hard link", "journal"}) {
        QTest::addRow("%s, text", kind) << QString::fromLatin1(kind) << int(exporting::Text);
        QTest::addRow("%s, database", kind) << QString::fromLatin1(kind) << int(exporting::AccessMdb);
    }
}

void TestExportSafety::programDatabaseRefused()
{
    QFETCH(QString, kind);
    QFETCH(int, format);
    ExportFixture fx;
    const QByteArray before = fileHash(fx.dbPath());
    const QString path = spelling(fx, kind);
    QVERIFY(!path.isEmpty());
    fx.chooseFormat(format);
    if (format == exporting::AccessMdb)
        fx.dialogs().answerMsgBox(Msg::No);
    fx.dialogs().chooseFile(path);
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportShownRecords(nullptr, fx.db, fx.shownRows());
    QCOMPARE(fx.dialogs().shown().last().text, kRefusedAsTarget);
    QCOMPARE(fx.dialogs().shown().last().icon, int(Msg::Critical));
    QCOMPARE(fileHash(fx.dbPath()), before);
    QCOMPARE(fx.db.OpenRecordset(QStringLiteral("tblPosten"), db::dbOpenSnapshot).RecordCount(), qint64(4));

    // The whole-table export refuses it the same way.
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportTable(nullptr, fx.db, format, QStringLiteral("tblKat"), path);
    QCOMPARE(fx.dialogs().shown().last().text, kRefusedAsTarget);
    QCOMPARE(fileHash(fx.dbPath()), before);
}

void TestExportSafety::newDatabaseRefusesProgramDatabase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("dropExtension");
    QTest::newRow("without extension") << "absolute" << true;
    QTest::newRow("capitals") << "capitals" << false;
    QTest::newRow("dot-dot") << "dot-dot" << false;
    QTest::newRow("linked folder, without extension") << "linked folder" << true;
}

void TestExportSafety::newDatabaseRefusesProgramDatabase()
{
    QFETCH(QString, kind);
    QFETCH(bool, dropExtension);
    ExportFixture fx;
    const QByteArray before = fileHash(fx.dbPath());
    QString path = spelling(fx, kind);
    if (dropExtension)
        path.chop(4);
    fx.dialogs().chooseFile(path);
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::CreateExportDatabase(fx.db);
    QCOMPARE(fx.dialogs().shown().last().text,
             QStringLiteral("Diese Datei wird für dieses Programm benutzt. \rSie darf nicht gelöscht werden."));
    QCOMPARE(fx.dialogs().shown().last().icon, int(Msg::Critical));
    QCOMPARE(fileHash(fx.dbPath()), before);
}

void TestExportSafety::newDatabaseReplacesChosenFile()
{
    ExportFixture fx;
    // The proposed name gets the extension in capitals.
    fx.dialogs().chooseFile(fx.outPath(QStringLiteral("VelundaExp")));
    basVelunda::CreateExportDatabase(fx.db);
    QCOMPARE(fx.dialogs().shown().first().defaultText, QStringLiteral("VelundaExp"));
    QCOMPARE(fx.dialogs().shown().first().flags, 6);
    QVERIFY(!db::OpenDatabase(fx.outPath(QStringLiteral("VelundaExp.MDB"))).isNull());

    // A file the user agreed to replace is replaced by a new database.
    const QString old = fx.outPath(QStringLiteral("Alt.mdb"));
    QFile junk(old);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("kein Datenbankinhalt");
    junk.close();
    fx.dialogs().chooseFile(old);
    basVelunda::CreateExportDatabase(fx.db);
    db::Database made = db::OpenDatabase(old);
    QVERIFY(!made.isNull());
    made.Close();

    // Cancelled: nothing made, nothing said.
    fx.dialogs().cancelFileDialog();
    const QStringList before = QDir(fx.out.path()).entryList(QDir::Files | QDir::Hidden);
    basVelunda::CreateExportDatabase(fx.db);
    QCOMPARE(QDir(fx.out.path()).entryList(QDir::Files | QDir::Hidden), before);
    QCOMPARE(fx.dialogs().shown().last().kind, ShownDialog::Save);
}

void TestExportSafety::failingTargetLeavesNothing_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<bool>("wholeTable");   // "Tabelle exportieren" rather than the shown rows
    const QList<QPair<int, QString>> targets = {{0, "Ziel.mdb"}, {1, "Posten.dbf"}, {2, "Posten.dbf"}, {3, "Posten.dbf"},
                                                {6, "Posten.db"}, {9, "Mappe.xlsx"}, {12, "Posten.txt"}};
    for (const auto& [format, file] : targets) {
        const QString name = exporting::FormatCaptions().at(format);
        for (const bool wholeTable : {false, true}) {
            const char* entry = wholeTable ? "whole table" : "shown rows";
            QTest::addRow("%s, %s, read-only folder", qPrintable(name), entry) << format << file << false << wholeTable;
            QTest::addRow("%s, %s, full disk", qPrintable(name), entry) << format << file << true << wholeTable;
        }
    }
}

void TestExportSafety::failingTargetLeavesNothing()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    QFETCH(bool, fullDisk);
    QFETCH(bool, wholeTable);
    ExportFixture fx;
    // Enough rows that the target outgrows the file limit.
    fx.db.BeginTrans();
    for (int i = 0; i < 1500; ++i) {
        QString text;
        for (int k = 0; k < 6; ++k)
            text += QUuid::createUuid().toString(QUuid::Id128);
        fx.db.Execute(QStringLiteral("INSERT INTO tblPosten (KatID, Titel, Betrag, Notiz) VALUES (1, '%1', 5, '%2')")
                          .arg(text.left(70), text));
    }
    fx.db.CommitTrans();
    if (fullDisk)
        QVERIFY(foldProgramJournal(fx.db));
    const QString path = fx.outPath(file);
    if (format == exporting::AccessMdb)
        fx.makeTargetDatabase(path);
    const QStringList before = QDir(fx.out.path()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray targetBefore = fileHash(path);
    const db::Recordset shown = fx.shownRows();

    if (!wholeTable) {
        fx.chooseFormat(format);
        if (format == exporting::AccessMdb)
            fx.dialogs().answerMsgBox(Msg::No);
        fx.dialogs().chooseFile(path);
    } else if (!exporting::TableNamedAfterFile(format)) {
        fx.dialogs().handleForm(QStringLiteral("frmExpName"), [](QWidget& form) {
            click(findControl<QPushButton>(&form, QStringLiteral("cmdOK")));
        });
    }
    fx.dialogs().answerMsgBox(Msg::OK);
    // Which error the refused write raises, and how often, depends on the
    // format and on whether the disk is full or the folder read-only.
    const QString exportRows = wholeTable ? QStringLiteral("basVelunda::ExportTable")
                                          : QStringLiteral("basVelunda::{anonymous}::exportRows");
    TestFixture::allowSkippedError(exporting::ErrCannotWrite, exportRows);
    TestFixture::allowSkippedError(3026, exportRows);
    TestFixture::allowSkippedError(3050, exportRows);
    bool progressSeen = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            progressSeen = progressSeen || (top->objectName() == QLatin1String("frmExportFortschritt") && top->isVisible());
    });
    poll.start();
    {
        std::unique_ptr<EnforcedPermissions> permissions;
        std::unique_ptr<FullDisk> full;
        if (fullDisk) {
            full = std::make_unique<FullDisk>();
        } else {
            permissions = std::make_unique<EnforcedPermissions>();
            QVERIFY(permissions->holds());
            QFile::setPermissions(fx.out.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        }
        if (wholeTable)
            basVelunda::ExportTable(nullptr, fx.db, format, QStringLiteral("tblPosten"), path);
        else
            basVelunda::ExportShownRecords(nullptr, fx.db, shown);
        if (!fullDisk)
            QFile::setPermissions(fx.out.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    poll.stop();
    const ShownDialog& last = fx.dialogs().shown().last();
    QVERIFY2(last.text.startsWith(QStringLiteral("Die folgende Situation ist aufgetreten: ")), qPrintable(last.text));
    QVERIFY(last.text.endsWith(QStringLiteral("\rDie Funktion wurde abgebrochen")));
    // The reason is said by every format; a folder that takes no file is
    // found before any row is read.
    if (!fullDisk) {
        QCOMPARE(last.text, QStringLiteral("Die folgende Situation ist aufgetreten: 75 - Die Datei „%1“ konnte nicht "
                                           "geschrieben werden. Keine Berechtigung, in diesen Ordner zu schreiben.\r"
                                           "Die Funktion wurde abgebrochen")
                                .arg(QDir::toNativeSeparators(path)));
        QVERIFY2(!progressSeen, "the rows were read before the folder was found to take no file");
    } else {
        const QString tooLarge = QStringLiteral("Die Datei wird größer, als der Datenträger oder das System eine Datei werden lässt.");
        if (format == exporting::AccessMdb)
            QCOMPARE(last.text, QStringLiteral("Die folgende Situation ist aufgetreten: 3026 - Die Exportdatenbank konnte "
                                               "nicht geschrieben werden. %1\rDie Funktion wurde abgebrochen").arg(tooLarge));
        else
            QVERIFY2(last.text.contains(QStringLiteral(" konnte nicht geschrieben werden. %1\r").arg(tooLarge)), qPrintable(last.text));
    }
    QCOMPARE(last.icon, int(Msg::Exclamation));
    for (const ShownDialog& d : fx.dialogs().shown())
        QVERIFY(!d.text.startsWith(QStringLiteral("Der Export wurde erfolgreich")));
    QStringList after = QDir(fx.out.path()).entryList(QDir::Files | QDir::Hidden);
    after.removeIf([](const QString& f) { return f.endsWith(QStringLiteral("-wal")) || f.endsWith(QStringLiteral("-shm")); });
    QCOMPARE(after, before);
    if (format == exporting::AccessMdb) {
        db::Database target = db::OpenDatabase(path);
        QVERIFY(!target.TableDefs().Names().contains(QStringLiteral("VelundaExport")));
        QVERIFY(!target.TableDefs().Names().contains(QStringLiteral("tblPosten")));
        target.Close();
    } else {
        QCOMPARE(fileHash(path), targetBefore);
    }
}

void TestExportSafety::fullDiskInMemoFile_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("memoFile");
    QTest::addColumn<bool>("replacing");   // a table of that name with its memo file is there
    for (const bool replacing : {false, true}) {
        const char* kind = replacing ? "replacing a table" : "new table";
        QTest::addRow("dBase IV, %s", kind) << int(exporting::DbaseIV) << "Posten.dbt" << replacing;
        QTest::addRow("dBase III, %s", kind) << int(exporting::DbaseIII) << "Posten.dbt" << replacing;
        QTest::addRow("FoxPro 2.6, %s", kind) << int(exporting::FoxPro26) << "Posten.fpt" << replacing;
    }
}

// A disk that fills up halfway through the memo file (the table itself
// stays small) fails the export with the German message naming the memo
// file; no part of the new table is left, an old one stays as it was.
void TestExportSafety::fullDiskInMemoFile()
{
    QFETCH(int, format);
    QFETCH(QString, memoFile);
    QFETCH(bool, replacing);
    ExportFixture fx;
    const QString path = fx.outPath(QStringLiteral("Posten.dbf"));
    const QString memoPath = fx.outPath(memoFile);
    if (replacing) {
        fx.chooseFormat(format);
        fx.dialogs().chooseFile(path);
        fx.dialogs().answerMsgBox(Msg::OK);
        basVelunda::ExportShownRecords(nullptr, fx.db, fx.shownRows());
        QVERIFY(QFileInfo::exists(memoPath));
    }
    // Twelve notes of 10,000 characters: some 120 KB of memo file, a table of 3 KB.
    fx.db.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) "
                                 "INSERT INTO tblPosten (KatID, Titel, Betrag, Notiz) "
                                 "SELECT 1, 'Lang ' || i, 5, printf('%.10000c', 'ö') FROM n"));
    QVERIFY(foldProgramJournal(fx.db));
    const QStringList before = QDir(fx.out.path()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray tableBefore = fileHash(path);
    const QByteArray memoBefore = fileHash(memoPath);
    const db::Recordset shown = fx.shownRows();
    const qsizetype shownBefore = fx.dialogs().shown().size();
    fx.chooseFormat(format);
    fx.dialogs().chooseFile(path);
    if (replacing)
        fx.dialogs().answerMsgBox(Msg::Yes);
    fx.dialogs().answerMsgBox(Msg::OK);
    TestFixture::expectSkippedError(exporting::ErrCannotWrite, QStringLiteral("basVelunda::{anonymous}::exportRows"));
    {
        const FullDisk full;
        basVelunda::ExportShownRecords(nullptr, fx.db, shown);
    }
    QCOMPARE(fx.dialogs().shown().last().text,
             QStringLiteral("Die folgende Situation ist aufgetreten: 75 - Die Datei „%1“ konnte nicht geschrieben werden. "
                            "Die Datei wird größer, als der Datenträger oder das System eine Datei werden lässt.\r"
                            "Die Funktion wurde abgebrochen").arg(QDir::toNativeSeparators(memoPath)));
    QCOMPARE(fx.dialogs().shown().last().icon, int(Msg::Exclamation));
    for (qsizetype i = shownBefore; i < fx.dialogs().shown().size(); ++i)
        QVERIFY(!fx.dialogs().shown().at(i).text.startsWith(QStringLiteral("Der Export wurde erfolgreich")));
    QCOMPARE(QDir(fx.out.path()).entryList(QDir::Files | QDir::Hidden), before);
    QCOMPARE(fileHash(path), tableBefore);
    QCOMPARE(fileHash(memoPath), memoBefore);
}

// A disk with no room left: a write to the device that is always full
// fails as such a disk does, and the reason is said as such.
void TestExportSafety::fullDeviceSaysNoRoomIsLeft()
{
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        QSKIP("no /dev/full here");
    QVERIFY(full.write(QByteArray(4096, 'x')) < 0);
    QString said;
    try {
        exporting::detail::cannotWriteFile(QStringLiteral("/tmp/liste.txt"), full);
    } catch (const AppError& e) {
        QCOMPARE(e.number(), exporting::ErrCannotWrite);
        said = e.text();
    }
    QCOMPARE(said, QStringLiteral("Die Datei „/tmp/liste.txt“ konnte nicht geschrieben werden. Auf dem Datenträger ist kein Platz mehr."));
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const char block[16] = {};
    QVERIFY(::write(fd, block, sizeof block) < 0);
    const int error = errno;
    ::close(fd);
    QCOMPARE(exporting::WriteFailureReason(error), QStringLiteral("Auf dem Datenträger ist kein Platz mehr."));
}

void TestExportSafety::memoFileStaysWithUnreplacedTable_data()
{
    QTest::addColumn<bool>("memoThere");
    QTest::newRow("memo file there") << true;
    QTest::newRow("no memo file") << false;
}

// Where the new table cannot take the old one's place (here a folder of
// its name), the memo file beside it stays as it was, and no new one is
// left there.
void TestExportSafety::memoFileStaysWithUnreplacedTable()
{
    QFETCH(bool, memoThere);
    ExportFixture fx;
    const QString path = fx.outPath(QStringLiteral("Posten.dbf"));
    const QString memoPath = fx.outPath(QStringLiteral("Posten.dbt"));
    QVERIFY(QDir().mkdir(path));
    if (memoThere) {
        QFile old(memoPath);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alte Notizen");
    }
    const QByteArray memoBefore = fileHash(memoPath);
    const QStringList before = QDir(fx.out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    fx.chooseFormat(exporting::DbaseIV);
    fx.dialogs().chooseFile(path);
    fx.dialogs().answerMsgBox(Msg::Yes);
    fx.dialogs().answerMsgBox(Msg::OK);
    TestFixture::expectSkippedError(exporting::ErrCannotWrite, QStringLiteral("basVelunda::{anonymous}::exportRows"));
    basVelunda::ExportShownRecords(nullptr, fx.db, fx.shownRows());
    QVERIFY2(fx.dialogs().shown().last().text.startsWith(
                 QStringLiteral("Die folgende Situation ist aufgetreten: 75 - Die Datei „%1“ konnte nicht geschrieben werden.")
                     .arg(QDir::toNativeSeparators(path))),
             qPrintable(fx.dialogs().shown().last().text));
    QCOMPARE(QDir(fx.out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QCOMPARE(fileHash(memoPath), memoBefore);
}

namespace {

// A disk of 1 MB of its own (tmpfs), mounted for a test where the process
// may mount; holds() says whether it is there, why() why not.
class SmallDisk {
public:
    SmallDisk()
    {
        const QByteArray at = QFile::encodeName(m_folder.path());
        if (::mount("velunda-test", at.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0700") != 0) {
            m_why = QString::fromLocal8Bit(strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool holds() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_folder.path(); }
    // Mounted again read-only: writes fail as on a write-protected disk.
    bool makeReadOnly()
    {
        return ::mount(nullptr, QFile::encodeName(m_folder.path()).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
    QString m_why;
};

} // namespace

void TestExportSafety::writeFailureReasons_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    const QString noRoom = QStringLiteral("Auf dem Datenträger ist kein Platz mehr.");
    const QString denied = QStringLiteral("Keine Berechtigung, in diesen Ordner zu schreiben.");
    QTest::newRow("ENOSPC") << ENOSPC << noRoom;
    QTest::newRow("EDQUOT") << EDQUOT << noRoom;
    QTest::newRow("EFBIG") << EFBIG << "Die Datei wird größer, als der Datenträger oder das System eine Datei werden lässt.";
    QTest::newRow("EACCES") << EACCES << denied;
    QTest::newRow("EPERM") << EPERM << denied;
    QTest::newRow("EROFS") << EROFS << "Der Datenträger ist schreibgeschützt.";
    QTest::newRow("ENOENT") << ENOENT << "Den Ordner gibt es nicht.";
    QTest::newRow("ENOTDIR") << ENOTDIR << "Ein Teil des Pfades ist kein Ordner.";
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << "Der Name der Datei ist zu lang.";
    QTest::newRow("EIO") << EIO << "Der Datenträger meldet einen Fehler beim Schreiben.";
}

// Each reason a disk gives is said as its own.
void TestExportSafety::writeFailureReasons()
{
    QFETCH(int, error);
    QFETCH(QString, reason);
    QCOMPARE(exporting::WriteFailureReason(error), reason);
}

void TestExportSafety::diskFailureNamedByEveryFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("disk");
    const QList<QPair<int, QString>> targets = {{0, "Ziel.mdb"}, {1, "Posten.dbf"}, {2, "Posten.dbf"}, {3, "Posten.dbf"},
                                                {6, "Posten.db"}, {9, "Mappe.xlsx"}, {12, "Posten.txt"}};
    // "file limit": no file of the process grows past 64 KB (always here);
    // "1 MB disk", "read-only disk": a disk of its own, where the test may mount.
    for (const char* disk : {"file limit", "1 MB disk", "read-only disk"})
        for (const auto& [format, file] : targets)
            QTest::addRow("%s, %s", qPrintable(exporting::FormatCaptions().at(format)), disk) << format << file << QString::fromLatin1(disk);
}

// A disk that fails under the rows: every format says why in the words the
// system's error has, and .xlsx says so when its rows no longer fit, not
// after the last row. Written without the target's check beforehand, which
// finds a read-only disk first: here the writers themselves are heard.
void TestExportSafety::diskFailureNamedByEveryFormat()
{
    QFETCH(int, format);
    QFETCH(QString, file);
    QFETCH(QString, disk);
    std::unique_ptr<SmallDisk> small;
    QTemporaryDir plain;
    QString folder = plain.path();
    if (disk != QLatin1String("file limit")) {
        small = std::make_unique<SmallDisk>();
        if (!small->holds())
            QSKIP(qPrintable(QStringLiteral("no disk of its own can be mounted here: %1").arg(small->why())));
        folder = small->path();
    }
    exporting::Target target;
    target.format = format;
    target.file = folder + QLatin1Char('/') + file;
    target.table = QStringLiteral("Posten");
    if (format == exporting::AccessMdb)
        db::CreateDatabase(target.file).Close();
    if (disk == QLatin1String("read-only disk"))
        QVERIFY(small->makeReadOnly());
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    // 20,000 rows of some 160 bytes: some 3 MB in every format.
    const qint64 count = 20000;
    qint64 handed = 0;
    bool finished = false;
    exporting::Rows rows;
    rows.columns = {{QStringLiteral("Titel"), db::dbText, 200}, {QStringLiteral("Betrag"), db::dbDouble, 0},
                    {QStringLiteral("Datum"), db::dbDate, 0}};
    rows.count = count;
    rows.read = [&](const exporting::RowSink& sink) {
        for (qint64 i = 0; i < count; ++i) {
            QString text;
            for (int k = 0; k < 4; ++k)
                text += QUuid::createUuid().toString(QUuid::Id128);
            sink({text, double(i) / 8, QDate(2024, 1, 1).addDays(i % 365)});
            ++handed;
        }
    };
    rows.finish = [&](const std::function<void()>& step) {
        finished = true;
        step();
    };
    const bool readOnly = disk == QLatin1String("read-only disk");
    const QString reason = disk == QLatin1String("file limit")
                               ? QStringLiteral("Die Datei wird größer, als der Datenträger oder das System eine Datei werden lässt.")
                           : readOnly ? QStringLiteral("Der Datenträger ist schreibgeschützt.")
                                      : QStringLiteral("Auf dem Datenträger ist kein Platz mehr.");
    int number = 0;
    QString said;
    if (readOnly) {
        // The check before any row finds it.
        try {
            exporting::CheckTarget(target);
        } catch (const AppError& e) {
            number = e.number();
            said = e.text();
        }
        QCOMPARE(number, exporting::ErrCannotWrite);
        QCOMPARE(said, QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden. %2")
                           .arg(QDir::toNativeSeparators(exporting::FileWritten(target)), reason));
        // The database is opened by the program's database layer, which
        // says its own words for a file it cannot open for writing.
        if (format == exporting::AccessMdb)
            return;
        number = 0;
        said.clear();
    }
    try {
        std::unique_ptr<FullDisk> full;
        if (disk == QLatin1String("file limit"))
            full = std::make_unique<FullDisk>();
        exporting::WriteTarget(target, rows, [](const QString&) { return true; });
    } catch (const AppError& e) {
        number = e.number();
        said = e.text();
    }
    if (format == exporting::AccessMdb) {
        QCOMPARE(number, 3026);
        QCOMPARE(said, QStringLiteral("Die Exportdatenbank konnte nicht geschrieben werden. ") + reason);
    } else {
        QCOMPARE(number, exporting::ErrCannotWrite);
        QCOMPARE(said, QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden. %2")
                           .arg(QDir::toNativeSeparators(exporting::FileWritten(target)), reason));
    }
    if (format == exporting::Excel5 && !readOnly) {
        QVERIFY2(!finished, "the workbook was closed before the full disk was said");
        QVERIFY2(handed < count, qPrintable(QStringLiteral("%1 of %2 rows read before the full disk was said").arg(handed).arg(count)));
    }
    QStringList after = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    after.removeIf([](const QString& f) { return f.endsWith(QStringLiteral("-wal")) || f.endsWith(QStringLiteral("-shm")); });
    QCOMPARE(after, before);
}
