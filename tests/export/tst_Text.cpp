/*
 * Drives the text export of an overview grid from the file dialog to the bytes on disk. Each test
 * puts a grid and a data control over the rows of a fixture, queues the dialog answers and then
 * calls the export with the grid, the recordset and the path of the program's database. The
 * answers have to be queued first, because the dialogs come up inside that call. Afterwards the
 * tests look at the file, at the dialogs the fixture recorded or at what is left in the output
 * folder.
 */
#include "EnforcedPermissions.h"
#include "ExportFixture.h"
#include "Suites.h"

#include "services/settings/AnsiCodePage.h"
#include "services/export/Export.h"
#include "services/export/ExportProgress.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/Msg.h"
#include "platform/vb/Vb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <atomic>

namespace {

// The overview as the main window shows it: a grid over the shown rows.
struct Overview {
    explicit Overview(const db::Recordset& rows)
    {
        data.setRecordset(rows);
        grid.setDataSource(&data);
        // The last column is bound to Fehlt, a field the rows do not have, so that each export
        // meets a column with a caption but no data.
        const QList<QPair<QString, QString>> columns = {{QStringLiteral("A"), QStringLiteral("Titel")},
                                                        {QStringLiteral("B"), QStringLiteral("Betrag")},
                                                        {QStringLiteral("C"), QStringLiteral("Notiz")},
                                                        {QStringLiteral("D"), QStringLiteral("Datum")},
                                                        {QStringLiteral("X"), QStringLiteral("Fehlt")}};
        for (int i = 0; i < columns.size(); ++i) {
            DBGridColumn& c = grid.Columns().Add(i);
            c.setCaption(columns.at(i).first);
            c.setDataField(columns.at(i).second);
        }
    }
    // Declared before the grid because the grid is given its address: members are destroyed in
    // reverse order, so the grid goes first.
    DataControl data;
    DBGrid grid;
};

QByteArray readAll(const QString& path)
{
    // Opened without the Text flag, so line ends and code page bytes reach the comparison exactly
    // as they are on disk.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

void TestOverviewText::writesReversedColumns()
{
    ExportFixture fx;
    Overview view(fx.shownRows());
    // Leaves the first row on purpose: the bookmark taken here must be the current one again after
    // the export has gone through the rows.
    view.data.Recordset().MoveLast();
    const QByteArray bookmark = view.data.Recordset().Bookmark();
    const QString file = fx.outPath(QStringLiteral("liste.txt"));
    fx.dialogs().chooseFile(file);
    basVelunda::ExportOverviewToText(fx.main, view.grid, view.data.Recordset(), fx.dbPath());

    QCOMPARE(fx.dialogs().shown().at(0).title, QStringLiteral("Geben Sie das Ziel dieses Exportlaufes an:"));
    QCOMPARE(fx.dialogs().shown().at(0).flags, 4);
    QCOMPARE(fx.dialogs().shown().at(0).filter, QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*"));
    // Captions and cells from the last column to the first, each followed by
    // a comma; a column without a field of the rows writes nothing; nothing
    // is quoted, so commas and line breaks inside values stay as they are.
    const QString expected = QStringLiteral("X,D,C,B,A,\r\n"
                                            "%2,,3,2,Apfel,\r\n"
                                            "%3,Notiz,12,5,%1,\r\n")
                                 .arg(ExportFixture::trickyTitle(), vb::CStr(QDate(2023, 12, 31)), vb::CStr(QDate(2024, 3, 1)));
    // The expected text is built with CStr itself, so a changed date format would go unnoticed
    // without this fixed value.
    QCOMPARE(vb::CStr(QDate(2023, 12, 31)), QStringLiteral("31.12.2023"));
    // The first data row reads 31.12.2023 for D, only the comma for C, 3,2 for B (one amount with
    // a decimal comma) and Apfel for A. X gives neither a value nor a comma there.
    QCOMPARE(readAll(file), AnsiCodePage::Encode(expected));
    QCOMPARE(view.data.Recordset().Bookmark(), bookmark);
}

void TestOverviewText::emptyOverviewAndReplace()
{
    ExportFixture fx;
    db::Recordset rows = fx.shownRows();
    // The filter is set before the view's recordset is opened from these rows; the test counts on
    // no amount being above 1000, which leaves the captions alone.
    rows.setFilter(QStringLiteral("Betrag > 1000"));
    Overview view(rows.OpenRecordset());
    const QString file = fx.outPath(QStringLiteral("leer.txt"));
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Much longer than the 12 bytes of the new file: a writer that did not cut off the old content
    // would leave its tail behind.
    old.write("alter Inhalt, viel länger als die neue Datei");
    old.close();
    fx.dialogs().chooseFile(file);
    basVelunda::ExportOverviewToText(fx.main, view.grid, view.data.Recordset(), fx.dbPath());
    QCOMPARE(readAll(file), QByteArray("X,D,C,B,A,\r\n"));
    QCOMPARE(fx.dialogs().shown().size(), 1);   // replaced without a question
}

void TestOverviewText::refusesProgramDatabase()
{
    ExportFixture fx;
    Overview view(fx.shownRows());
    const QByteArray before = readAll(fx.dbPath());
    // The program's database reached by a detour and in other letter case, so that comparing the
    // two paths as plain text would not recognise it.
    fx.dialogs().chooseFile(fx.programFolder() + QStringLiteral("/MDB/../mdb/Vl8.Mdb"));
    fx.dialogs().answerMsgBox(Msg::OK);
    basVelunda::ExportOverviewToText(fx.main, view.grid, view.data.Recordset(), fx.dbPath());
    QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Diese Datei wird für dieses Programm benutzt. \r"
                                                         "Sie darf nicht als Zieldatei des Exports verwendet werden."));
    QCOMPARE(fx.dialogs().shown().last().icon, int(Msg::Critical));
    QCOMPARE(readAll(fx.dbPath()), before);

    // Cancelled: nothing written, nothing said.
    fx.dialogs().cancelFileDialog();
    TestFixture::expectSkippedError(32755, QStringLiteral("basVelunda::ExportOverviewToText"));
    basVelunda::ExportOverviewToText(fx.main, view.grid, view.data.Recordset(), fx.dbPath());
    // File dialog and refusal from the first call, the file dialog alone from the second: a
    // cancelled export adds no message box.
    QCOMPARE(fx.dialogs().shown().size(), 3);
    QCOMPARE(QDir(fx.out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A folder that takes no file: said with its reason, before any row is
// written (no progress window comes up), and nothing is left there.
void TestOverviewText::unwritableFileSaysSo()
{
    ExportFixture fx;
    Overview view(fx.shownRows());
    EnforcedPermissions permissions;
    // Where permission bits are not enforced, as for root, the folder would take the file and the
    // test would prove nothing.
    QVERIFY(permissions.holds());
    QFile::setPermissions(fx.out.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString file = fx.outPath(QStringLiteral("liste.txt"));
    fx.dialogs().chooseFile(file);
    fx.dialogs().answerMsgBox(Msg::OK);
    bool progressSeen = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            progressSeen = progressSeen || (top->objectName() == QLatin1String("frmExportFortschritt") && top->isVisible());
    });
    poll.start();
    TestFixture::expectSkippedError(75, QStringLiteral("basVelunda::ExportOverviewToText"));
    basVelunda::ExportOverviewToText(fx.main, view.grid, view.data.Recordset(), fx.dbPath());
    // Write permission comes back before the checks, since a failing QCOMPARE leaves the function
    // at once and the folder would stay closed to writing.
    QFile::setPermissions(fx.out.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(fx.dialogs().texts().last(),
             QStringLiteral("Die folgende Situation ist aufgetreten: 75 - Die Datei „%1“ konnte nicht geschrieben werden. "
                            "Keine Berechtigung, in diesen Ordner zu schreiben.\rDie Funktion wurde abgebrochen")
                 .arg(QDir::toNativeSeparators(file)));
    QVERIFY2(!progressSeen, "the rows were read before the folder was found to take no file");
    QCOMPARE(QDir(fx.out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// While the rows are written the bar counts them and the windows answer:
// looks at it between rows find it neither empty nor full.
void TestOverviewText::barCountsTheRowsWritten()
{
    ExportFixture fx;
    // 1500 rows hold five full steps of 256 (256 to 1280), so the bar has several places between
    // empty and full to be seen at.
    fx.db.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                                 "INSERT INTO tblPosten (KatID, Titel, Betrag, Notiz) SELECT 1, 'Lauf-' || i, 5, 'Notiz' FROM n"));
    Overview view(fx.shownRows());
    const qint64 total = view.data.Recordset().RecordCount();
    QVERIFY(total > 1500);
    // The bar moves every 256 rows instead of every tenth of a second, so
    // that a quick machine shows it too.
    basVelunda::ExportProgress::SetStepInterval(0);
    std::atomic_bool finishing{false};
    basVelunda::ExportProgress::SetFinishingStarts([&] { finishing.store(true); });
    // Runs on each way out, a failed check included: the settings belong to the class, not to one
    // export, and the callback refers to a local variable.
    const auto restore = qScopeGuard([] {
        basVelunda::ExportProgress::SetStepInterval(100);
        basVelunda::ExportProgress::SetFinishingStarts({});
    });
    int between = 0;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (finishing.load())
            return;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* bar = top->findChild<QProgressBar*>(QStringLiteral("prgExport"));
            if (bar && top->isVisible() && bar->value() > 0 && bar->value() < bar->maximum())
                ++between;
        }
    });
    poll.start();
    const QString file = fx.outPath(QStringLiteral("liste.txt"));
    fx.dialogs().chooseFile(file);
    basVelunda::ExportOverviewToText(fx.main, view.grid, view.data.Recordset(), fx.dbPath());
    poll.stop();
    QVERIFY2(between >= 2, qPrintable(QStringLiteral("the bar was seen moving %1 times").arg(between)));
    QCOMPARE(readAll(file).count("Lauf-"), 1500);   // every row written
}

// The file is in the code page 1252: a character it lacks is one "?", an
// emoji (two halves in a text) too.
void TestOverviewText::charactersBeyondPlaneAreOne()
{
    ExportFixture fx;
    // The sun is one UTF-16 unit and the moon two, yet each must give a single question mark. The
    // dash and the ö exist in the code page, as the bytes 96 and F6 (hex).
    fx.db.Execute(QStringLiteral("UPDATE tblPosten SET Notiz = 'Sonne ☀ und Mond \U0001F319 – schön' WHERE Titel = 'Apfel'"));
    Overview view(fx.shownRows());
    const QString file = fx.outPath(QStringLiteral("liste.txt"));
    fx.dialogs().chooseFile(file);
    basVelunda::ExportOverviewToText(fx.main, view.grid, view.data.Recordset(), fx.dbPath());
    const QList<QByteArray> lines = readAll(file).split('\n');
    QCOMPARE(lines.value(1), QByteArray("31.12.2023,Sonne ? und Mond ? \x96 sch\xF6n,3,2,Apfel,\r"));
}
