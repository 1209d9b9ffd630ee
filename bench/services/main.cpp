// Times deleting every shown record of an overview and counting the
// entries of a large one, through the same procedures the forms call
// (each figure: median of the runs after a warm-up, fastest and slowest beside it).
// Beside the deletes, in the same run: the same rows deleted straight
// through SQLite, so that the ratio can be judged on a busy machine.
//
//   bench_services [--delete N] [--count N] [--reps N]   (other arguments are ignored)

#include "common/Runs.h"

#include "services/records/ModuleForm.h"
#include "services/records/basVelunda.h"

#include "services/settings/basConstants.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DialogBackend.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Options {
    int deleteRows = 10000;
    int countRows = 200000;
    int reps = kDefaultReps;
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--delete"))
            o.deleteRows = qMax(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--count"))
            o.countRows = qMax(1, args[i + 1].toInt());
    }
    o.reps = RepsFrom(args);
    return o;
}

// Says yes to every question.
class YesBackend : public DialogBackend {
public:
    int messageBox(const MessageRequest& request) override
    {
        return (request.buttons == Msg::YesNo || request.buttons == Msg::YesNoCancel) ? Msg::Yes : Msg::OK;
    }
    std::optional<QString> inputBox(const InputRequest&) override { return std::nullopt; }
    std::optional<FileAnswer> fileDialog(const FileRequest&) override { return std::nullopt; }
    void runModal(QWidget*, const std::function<void()>&) override {}
};

class BenchMain : public MainForm, public OverviewSource {
public:
    explicit BenchMain(const QString& path)
    {
        datPando = new DataControl(QStringLiteral("datPando"), this);
        datPando->setDatabaseName(path);
        bar = new StatusBar(this);
        bar->AddPanel();
        bar->AddPanel();
        setStatusBar(bar);
    }
    FormLifecycle& MainWindow() override { return *this; }
    DataControl* OverviewData() override { return datPando; }
    StatusBar* stsStatusBar() override { return bar; }
    int MediaKind() const override { return 0; }
    void AfterModuleUnload() override {}

    DataControl* datPando;
    StatusBar* bar;
};

// Entries with notes that go with them, in title order.
void fill(const db::Database& database, int rows)
{
    database.Execute(QStringLiteral("DELETE FROM tblEintrag"));
    database.BeginTrans();
    database.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO tblEintrag (Titel, Kategorie) SELECT printf('Eintrag %07d', (i * 7919) % %1), "
        "CASE i % 3 WHEN 0 THEN 'A' ELSE 'B' END FROM n").arg(rows));
    database.Execute(QStringLiteral(
        "INSERT INTO tblNotiz (EintragID, Text) SELECT EintragID, 'Notiz' FROM tblEintrag WHERE EintragID % 4 = 0"));
    database.CommitTrans();
}

// The same rows deleted straight through SQLite on a connection of its own:
// one prepared statement, each key in the overview's order, one transaction.
void deleteBare(const QString& path)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(h, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
    std::vector<qint64> keys;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT EintragID FROM tblEintrag ORDER BY Titel", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(h, "DELETE FROM tblEintrag WHERE EintragID = ?1", -1, &st, nullptr);
    for (const qint64 key : keys) {
        sqlite3_bind_int64(st, 1, key);
        if (sqlite3_step(st) != SQLITE_DONE)
            std::fprintf(stderr, "bench_services: %s\n", sqlite3_errmsg(h));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options o = parse(app.arguments());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vl8.mdb"));
    basConstants::gsDBPath = path;

    db::Database database = db::CreateDatabase(path);
    database.Execute(QStringLiteral(
        "CREATE TABLE tblEintrag (EintragID INTEGER PRIMARY KEY AUTOINCREMENT, Titel TEXT(80), Kategorie TEXT(20))"));
    database.Execute(QStringLiteral("CREATE INDEX idxEintragTitel ON tblEintrag (Titel)"));
    database.Execute(QStringLiteral(
        "CREATE TABLE tblNotiz (NotizID INTEGER PRIMARY KEY AUTOINCREMENT, "
        "EintragID LONG INTEGER REFERENCES tblEintrag (EintragID) ON DELETE CASCADE, Text TEXT(40))"));
    database.Execute(QStringLiteral("CREATE INDEX idxNotizEintrag ON tblNotiz (EintragID)"));
    database.CreateQueryDef(QStringLiteral("qryEintrag"),
                            QStringLiteral("SELECT EintragID, Titel, Kategorie FROM tblEintrag ORDER BY Titel;"));

    YesBackend yes;
    Dialogs::SetBackend(&yes);
    BenchMain main(path);

    std::printf("bench_services\n");
    PrintMachine(o.reps);
    // Every run must delete all it shows: what a run left is counted before the next fill.
    const auto remaining = [&] {
        return database.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM tblEintrag")).value(0).toLongLong();
    };
    qint64 left = 0;
    bool first = true;
    const Runs deleteRuns = Measure(
        o.reps,
        [&] {
            if (!first)
                left = std::max(left, remaining());
            first = false;
            fill(database, o.deleteRows);
            main.datPando->setRecordSource(QStringLiteral("qryEintrag"));
            main.datPando->Refresh();
        },
        [&] { basVelunda::DeleteShownRecords(main.datPando->Recordset(), &main); });
    left = std::max(left, remaining());
    if (left != 0) {
        std::fprintf(stderr, "bench_services: %lld rows left after deleting\n", left);
        return 1;
    }
    // The bare deletes, from the same filled table, in the same run.
    const Runs bareRuns = Measure(
        o.reps, [&] { fill(database, o.deleteRows); }, [&] { deleteBare(path); });
    if (remaining() != 0) {
        std::fprintf(stderr, "bench_services: the bare deletes left rows\n");
        return 1;
    }
    std::printf("  DeleteShownRecords, %d rows (%d with a note): %s ms, bare SQLite deletes of the same rows %s ms, "
                "ratio %.2f\n",
                o.deleteRows, o.deleteRows / 4, deleteRuns.text().c_str(), bareRuns.text().c_str(),
                deleteRuns.median() / std::max(bareRuns.median(), 0.001));

    fill(database, o.countRows);
    main.datPando->setRecordSource(QStringLiteral("qryEintrag"));
    const Runs openRuns = Measure(o.reps, [&] { main.datPando->Refresh(); });
    const Runs countRuns = Measure(o.reps, [&] { basVelunda::ShowEntryCount(main); });
    std::printf("  ShowEntryCount, %d rows: %s ms (opening that overview %s ms) -> \"%s\"\n", o.countRows,
                countRuns.text("%.4f").c_str(), openRuns.text().c_str(), qPrintable(main.bar->Panels(2).Text()));

    Dialogs::SetBackend(nullptr);
    return 0;
}
