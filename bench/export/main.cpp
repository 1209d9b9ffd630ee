// Exports the 200,000-voucher overview of a large household database to
// every file target and writes it as the overview's delimited text, as the
// user waits for them: rows read from the overview's recordset, the file
// written and closed. Beside each time, the memory the process took on top
// of what it held before (peak resident size).
//
// Beside the CSV text, as its baseline of the same run: the sqlite3 shell
// writing the same columns of the same view as CSV (started anew each run).
//
//   bench_export --db <file made by bench/make-household-db> [--reps N] [--only csv] [--keep-csv FILE]

#include "common/Runs.h"
#include "db/ProcessMemory.h"
#include "services/export/Export.h"
#include "services/export/ExportSource.h"
#include "services/export/ExportTargets.h"

#include "platform/db/Database.h"
#include "platform/db/QueryDef.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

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
    const QString query = QStringLiteral("qryBelegAlleKonten");
    const db::Recordset overview = database.QueryDefs(query).OpenRecordset(db::dbOpenDynaset);
    const qint64 rows = overview.RecordCount();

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
    fileTarget("CSV text", exporting::Text, QStringLiteral("belege.txt"));
    // --keep-csv FILE: the CSV text written kept there, to compare builds byte by byte.
    if (const int keep = args.indexOf(QStringLiteral("--keep-csv")); keep > 0 && keep + 1 < args.size()) {
        QFile::remove(args.at(keep + 1));
        QFile::copy(out.filePath(QStringLiteral("belege.txt")), args.at(keep + 1));
    }
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!shell.isEmpty()) {
        QStringList names;
        for (const exporting::Column& c : exporting::RowsOf(database, overview, true).columns)
            names.append(QLatin1Char('"') + c.name + QLatin1Char('"'));
        const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), query);
        const QString file = out.filePath(QStringLiteral("sqlite3.csv"));
        print(measure("baseline: sqlite3 -csv, same columns", reps, file, [&] {
            QProcess p;
            p.setStandardOutputFile(file);
            p.start(shell, {QStringLiteral("-csv"), QStringLiteral("-header"), path, sql});
            p.waitForFinished(-1);
        }), rows);
    } else {
        std::printf("baseline: no sqlite3 shell found\n");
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
