// Exports the 200,000-voucher overview of a large household database to
// every file target and writes it as the overview's delimited text, as the
// user waits for them: rows read from the overview's recordset, the file
// written and closed. Beside each time, the memory the process took on top
// of what it held before (peak resident size).
//
// Beside the CSV text, as its baseline of the same run: the sqlite3 shell
// writing the same columns of the same view as CSV (started anew each run),
// the two taking turns run by run on the processor the benchmark starts on;
// the ratio of the medians and the median of each pair's ratio.
//
//   bench_export --db <file made by bench/make-household-db> [--reps N] [--only csv] [--keep-csv FILE]
//   bench_export --db <file> --selection QUERY [--reps N] [--way beside|before]
//   bench_export --db <file> --full-folder <folder on a small disk>
//
// --selection: only the named query's rows, held in memory as a list's
// "Exportieren" opens them, written as CSV text in the progress window, two
// ways by turns: as the program does (the window painted first, the rows
// read beside the connection while events pass) and as the build before
// did (the rows read on the connection before the window exists). Pin it
// to one processor (taskset) beside busy loops to see the cost of the
// threads' hand-overs on a loaded machine. --way: that way once only
// (for a profiler).

#include "common/Runs.h"
#include "db/ProcessMemory.h"
#include "services/export/Export.h"
#include "services/export/ExportProgress.h"
#include "services/export/ExportSource.h"
#include "services/export/ExportTargets.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/db/QueryDef.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QWindow>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <sched.h>
#include <utility>

namespace {

struct Result {
    const char* name;
    Runs time;
    qint64 peakKb = -1;
    qint64 bytes = 0;
};

void print(const Result& r, qint64 rows)
{
    std::printf("| %s | %lld | %s | %lld | %lld |\n", r.name, static_cast<long long>(rows), r.time.text().c_str(),
                static_cast<long long>(r.peakKb), static_cast<long long>(r.bytes / 1024));
}

template <class Step>
Result measure(const char* name, int reps, const QString& file, Step&& step)
{
    Result r{name, {}, -1, 0};
    qint64 peak = 0;
    r.time = Measure(
        reps,
        [&] {
            QFile::remove(file);
            ReturnFreeHeap();
            ResetResidentPeak();
        },
        [&] {
            const qint64 before = ReadResidentMemory().currentKb;
            step();
            peak = std::max(peak, ReadResidentMemory().peakKb - before);
        });
    r.peakKb = peak;
    r.bytes = QFileInfo(file).size();
    return r;
}

// One run of a step, as measure() times each: the time and how far the
// resident size peaked above what the process held before.
template <class Step>
std::pair<double, qint64> once(const QString& file, Step&& step)
{
    QFile::remove(file);
    ReturnFreeHeap();
    ResetResidentPeak();
    QElapsedTimer t;
    t.start();
    const qint64 before = ReadResidentMemory().currentKb;
    step();
    const double ms = ElapsedMs(t);
    return {ms, ReadResidentMemory().peakKb - before};
}

// Processor time of the whole process, every thread.
double ProcessCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The --selection run: see the head of this file.
int exportSelection(const db::Database& database, const QString& query, int reps, const QString& dir, const QString& way)
{
    exporting::Target target;
    target.format = exporting::Text;
    target.file = QDir(dir).filePath(QStringLiteral("auswahl.txt"));
    target.table = exporting::BaseName(target.file);
    const QString written = exporting::FileWritten(target);
    const auto open = [&] {
        return exporting::RowsOf(database, database.QueryDefs(query).OpenRecordset(db::dbOpenSnapshot), true);
    };
    // The window the export is started from, as a list's form is: the
    // progress stands over it and is kept above it.
    QWidget form;
    form.setWindowTitle(QStringLiteral("Liste"));
    form.resize(900, 700);
    form.show();
    QElapsedTimer shown;
    shown.start();
    while ((!form.windowHandle() || !form.windowHandle()->isExposed()) && shown.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    qint64 rows = 0;
    QElapsedTimer opened;
    double openMs = 0;
    double shownMs = 0;
    const auto beside = [&] {
        basVelunda::ExportProgress progress(&form, 0);
        opened.start();
        // As opening() shows it: an empty bar until the rows are counted.
        progress.setTotal(1);
        progress.show();
        shownMs = ElapsedMs(opened);
        const exporting::Rows all = progress.opening(open);
        openMs = ElapsedMs(opened);
        rows = all.count;
        exporting::WriteTarget(target, progress.counting(all), [](const QString&) { return true; });
    };
    const auto before = [&] {
        opened.start();
        const exporting::Rows all = open();
        openMs = ElapsedMs(opened);
        rows = all.count;
        basVelunda::ExportProgress progress(nullptr, all.count);
        exporting::WriteTarget(target, progress.counting(all), [](const QString&) { return true; });
    };
    // One way once, for a profiler.
    if (!way.isEmpty()) {
        const auto [ms, peak] = once(written, way == QLatin1String("before") ? std::function<void()>(before) : beside);
        std::printf("%s: %lld rows, %.1f ms (window painted %.1f ms, rows opened %.1f ms), %lld KB\n", qPrintable(way),
                    static_cast<long long>(rows), ms, shownMs, openMs, static_cast<long long>(QFileInfo(written).size() / 1024));
        return 0;
    }
    std::vector<double> nowMs, beforeMs, nowOpen, beforeOpen, nowCpu, beforeCpu, ratios;
    qint64 bytes[2] = {0, 0};
    for (int i = 0; i <= reps; ++i) {   // the first pair is the warm-up
        double cpu = ProcessCpuMs();
        const auto [ms, peak] = once(written, beside);
        cpu = ProcessCpuMs() - cpu;
        const double o = openMs;
        bytes[0] = QFileInfo(written).size();
        double baseCpu = ProcessCpuMs();
        const auto [baseMs, basePeak] = once(written, before);
        baseCpu = ProcessCpuMs() - baseCpu;
        bytes[1] = QFileInfo(written).size();
        if (i == 0)
            continue;
        nowMs.push_back(ms);
        nowOpen.push_back(o);
        nowCpu.push_back(cpu);
        beforeMs.push_back(baseMs);
        beforeOpen.push_back(openMs);
        beforeCpu.push_back(baseCpu);
        ratios.push_back(ms / std::max(baseMs, 0.001));
    }
    std::printf("== export of the rows of %s held in memory, as CSV text in the progress window\n", qPrintable(query));
    PrintMachine(reps);
    std::printf("| way | rows | whole export ms | rows opened ms | processor ms (all threads) | file KB |\n"
                "|---|---:|---:|---:|---:|---:|\n");
    std::printf("| opened beside, events passing | %lld | %s | %s | %s | %lld |\n", static_cast<long long>(rows),
                Runs::Of(nowMs).text().c_str(), Runs::Of(nowOpen).text().c_str(), Runs::Of(nowCpu).text().c_str(),
                static_cast<long long>(bytes[0] / 1024));
    std::printf("| baseline: opened on the connection first (by turns) | %lld | %s | %s | %s | %lld |\n",
                static_cast<long long>(rows), Runs::Of(beforeMs).text().c_str(), Runs::Of(beforeOpen).text().c_str(),
                Runs::Of(beforeCpu).text().c_str(), static_cast<long long>(bytes[1] / 1024));
    const Runs each = Runs::Of(ratios);
    std::printf("beside / on the connection: %.2f x (medians); run by run %.2f x (%.2f-%.2f)\n",
                Runs::Of(nowMs).median() / std::max(Runs::Of(beforeMs).median(), 0.001), each.median(), each.min(),
                each.max());
    return 0;
}

// Each file target written into folder, a disk the caller made small (a
// tmpfs of some MB): how long until the export says the disk is full, how
// many rows were read by then, whether the file was being finished, and
// what was said. Once per target: a full disk takes no warm-up.
int fullFolder(const db::Database& database, const db::Recordset& overview, const QString& folder)
{
    std::printf("== the overview into the full folder %s\n", qPrintable(folder));
    std::printf("| target | rows read | finishing | ms until said | said |\n|---|---:|---|---:|---|\n");
    const struct {
        const char* name;
        int format;
        const char* file;
    } targets[] = {{"database file", exporting::AccessMdb, "ziel.mdb"}, {"dBase IV", exporting::DbaseIV, "belege.dbf"},
                   {"FoxPro 2.6", exporting::FoxPro26, "fox.dbf"}, {"Paradox 4.X", exporting::Paradox4, "belege.db"},
                   {"spreadsheet (.xlsx)", exporting::Excel5, "belege.xlsx"}, {"CSV text", exporting::Text, "belege.txt"}};
    for (const auto& t : targets) {
        exporting::Target target;
        target.format = t.format;
        target.file = QDir(folder).filePath(QString::fromLatin1(t.file));
        target.table = exporting::TableNamedAfterFile(t.format) ? exporting::BaseName(target.file) : QStringLiteral("VelundaExport");
        const QString written = exporting::FileWritten(target);
        if (t.format == exporting::AccessMdb)
            db::CreateDatabase(written).Close();
        exporting::Rows rows = exporting::RowsOf(database, overview, true);
        qint64 read = 0;
        bool finishing = false;
        rows.read = [inner = rows.read, &read](const exporting::RowSink& sink) {
            inner([&](const QVariantList& values) {
                ++read;
                sink(values);
            });
        };
        rows.finish = [&finishing](const std::function<void()>& step) {
            finishing = true;
            step();
        };
        QString said = QStringLiteral("(no error)");
        QElapsedTimer clock;
        clock.start();
        try {
            exporting::WriteTarget(target, rows, [](const QString&) { return true; });
        } catch (const AppError& e) {
            said = QStringLiteral("%1 - %2").arg(e.number()).arg(e.text());
        }
        const qint64 ms = clock.elapsed();
        std::printf("| %s | %lld | %s | %lld | %s |\n", t.name, static_cast<long long>(read), finishing ? "yes" : "no",
                    static_cast<long long>(ms), qPrintable(said));
        QFile::remove(written);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString path;
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--db"))
            path = args[i + 1];
    const int reps = RepsFrom(args, 5);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        std::fprintf(stderr, "usage: bench_export --db <household database> [--reps N]\n");
        return 2;
    }
    QTemporaryDir out;
    db::Database database = db::OpenDatabase(path);
    if (const int at = args.indexOf(QStringLiteral("--selection")); at > 0 && at + 1 < args.size())
        return exportSelection(database, args.at(at + 1), reps, out.path(),
                               args.indexOf(QStringLiteral("--way")) > 0 ? args.value(args.indexOf(QStringLiteral("--way")) + 1) : QString());
    const QString query = QStringLiteral("qryBelegAlleKonten");
    const db::Recordset overview = database.QueryDefs(query).OpenRecordset(db::dbOpenDynaset);
    const qint64 rows = overview.RecordCount();
    if (const int at = args.indexOf(QStringLiteral("--full-folder")); at > 0 && at + 1 < args.size())
        return fullFolder(database, overview, args.at(at + 1));

    std::printf("== export of the overview %s\n", qPrintable(query));
    PrintMachine(reps);
    std::printf("| target | rows | ms | peak KB over start | file KB |\n|---|---:|---:|---:|---:|\n");
    const bool onlyCsv = args.indexOf(QStringLiteral("--only")) > 0
                         && args.value(args.indexOf(QStringLiteral("--only")) + 1) == QLatin1String("csv");
    auto fileTarget = [&](const char* name, int format, const QString& fileName) {
        if (onlyCsv && format != exporting::Text)
            return;
        exporting::Target target;
        target.format = format;
        target.file = out.filePath(fileName);
        target.table = exporting::TableNamedAfterFile(format) ? exporting::BaseName(fileName) : QStringLiteral("VelundaExport");
        const QString written = exporting::FileWritten(target);
        Result r = measure(name, reps, written, [&] {
            if (format == exporting::AccessMdb)
                db::CreateDatabase(written).Close();
            exporting::WriteTarget(target, exporting::RowsOf(database, overview, true), [](const QString&) { return true; });
        });
        print(r, rows);
    };
    fileTarget("database file", exporting::AccessMdb, QStringLiteral("ziel.mdb"));
    fileTarget("dBase IV", exporting::DbaseIV, QStringLiteral("belege.dbf"));
    fileTarget("Paradox 4.X", exporting::Paradox4, QStringLiteral("belege.db"));
    fileTarget("spreadsheet (.xlsx)", exporting::Excel5, QStringLiteral("belege.xlsx"));
    // The same as the program writes them: the rows counted in the progress
    // window, which passes events, and the file finished on a thread.
    auto counted = [&](const char* name, int format, const QString& fileName) {
        if (onlyCsv)
            return;
        exporting::Target target;
        target.format = format;
        target.file = out.filePath(fileName);
        target.table = exporting::TableNamedAfterFile(format) ? exporting::BaseName(fileName) : QStringLiteral("VelundaExport");
        const QString written = exporting::FileWritten(target);
        Result r = measure(name, reps, written, [&] {
            const exporting::Rows all = exporting::RowsOf(database, overview, true);
            basVelunda::ExportProgress progress(nullptr, all.count);
            exporting::WriteTarget(target, progress.counting(all), [](const QString&) { return true; });
        });
        print(r, rows);
    };
    counted("spreadsheet (.xlsx), counted in its window", exporting::Excel5, QStringLiteral("gezaehlt.xlsx"));
    counted("CSV text, counted in its window", exporting::Text, QStringLiteral("gezaehlt.txt"));
    // The CSV text and its baseline, the sqlite3 shell writing the same
    // columns of the same view as CSV (started anew each run), run by turns:
    // a busy machine's swings then fall on both alike.
    exporting::Target csv;
    csv.format = exporting::Text;
    csv.file = out.filePath(QStringLiteral("belege.txt"));
    csv.table = exporting::TableNamedAfterFile(exporting::Text) ? exporting::BaseName(QStringLiteral("belege.txt"))
                                                                : QStringLiteral("VelundaExport");
    const QString csvFile = exporting::FileWritten(csv);
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    QStringList names;
    for (const exporting::Column& c : exporting::RowsOf(database, overview, true).columns)
        names.append(QLatin1Char('"') + c.name + QLatin1Char('"'));
    const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), query);
    const QString shellFile = out.filePath(QStringLiteral("sqlite3.csv"));
    Result csvResult{"CSV text", {}, -1, 0};
    Result shellResult{"baseline: sqlite3 -csv, same columns (by turns)", {}, -1, 0};
    std::vector<double> ratios;
    // Both on one processor: this machine's processors run at different
    // speeds from minute to minute (the same run takes 1.5 times as long on
    // one as on another), and a pair split across two would compare them.
    // The shell, started from here, inherits the choice.
    const int cpu = sched_getcpu();
    if (cpu >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0)
            std::printf("  the CSV text and its baseline both run on processor %d\n", cpu);
    }
    for (int i = 0; i <= reps; ++i) {   // the first pair is the warm-up
        const auto [ms, peak] = once(csvFile, [&] {
            exporting::WriteTarget(csv, exporting::RowsOf(database, overview, true), [](const QString&) { return true; });
        });
        csvResult.peakKb = std::max(csvResult.peakKb, peak);
        csvResult.bytes = QFileInfo(csvFile).size();
        if (i > 0)
            csvResult.time.ms.push_back(ms);
        if (shell.isEmpty())
            continue;
        const auto [baseMs, basePeak] = once(shellFile, [&] {
            QProcess p;
            p.setStandardOutputFile(shellFile);
            p.start(shell, {QStringLiteral("-csv"), QStringLiteral("-header"), path, sql});
            p.waitForFinished(-1);
        });
        shellResult.peakKb = std::max(shellResult.peakKb, basePeak);
        shellResult.bytes = QFileInfo(shellFile).size();
        if (i > 0) {
            shellResult.time.ms.push_back(baseMs);
            ratios.push_back(ms / std::max(baseMs, 0.001));
        }
    }
    csvResult.time = Runs::Of(csvResult.time.ms);
    print(csvResult, rows);
    if (shell.isEmpty()) {
        std::printf("baseline: no sqlite3 shell found\n");
    } else {
        shellResult.time = Runs::Of(shellResult.time.ms);
        print(shellResult, rows);
        const Runs each = Runs::Of(ratios);
        std::printf("CSV text / sqlite3 -csv: %.2f x (medians); run by run %.2f x (%.2f-%.2f)\n",
                    csvResult.time.median() / std::max(shellResult.time.median(), 0.001), each.median(), each.min(),
                    each.max());
    }
    // --keep-csv FILE: the CSV text written kept there, to compare builds byte by byte.
    if (const int keep = args.indexOf(QStringLiteral("--keep-csv")); keep > 0 && keep + 1 < args.size()) {
        QFile::remove(args.at(keep + 1));
        QFile::copy(csvFile, args.at(keep + 1));
    }
    if (onlyCsv)
        return 0;

    // The overview's delimited text: a grid with a column per field.
    DataControl data;
    data.setRecordset(overview);
    DBGrid grid;
    grid.setDataSource(&data);
    for (int i = 0; i < overview.FieldCount(); ++i) {
        DBGridColumn& c = grid.Columns().Add(i);
        c.setCaption(overview.Fields(i).Name());
        c.setDataField(overview.Fields(i).Name());
    }
    const QString text = out.filePath(QStringLiteral("ascii.txt"));
    print(measure("ASCII Export", reps, text, [&] { basVelunda::WriteOverviewText(grid, overview.Clone(), text); }), rows);
    return 0;
}
