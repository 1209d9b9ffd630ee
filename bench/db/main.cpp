// Builds a cash book of generated vouchers in a temporary folder and times
// the recordset operations on it against SQLite used directly.
//   bench_db [--rows N] [--reps N]
#include "Measurements.h"
#include "Report.h"
#include "SampleDatabase.h"

#include "platform/AppError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

namespace {

struct Options {
    qint64 rows = 200000;
    int repetitions = kDefaultReps;
};

Options parse(const QStringList& args)
{
    Options o;
    // An option standing last without a value is ignored. Text that is not a number converts to 0
    // and is then raised to the minimum, 1000 rows or one repetition.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows"))
            o.rows = qMax<qint64>(1000, args[++i].toLongLong());
        else if (args[i] == QLatin1String("--reps"))
            o.repetitions = qMax(1, args[++i].toInt());
    }
    return o;
}

// Progress goes to standard error, so the table on standard output can be redirected without it.
void step(const char* what)
{
    std::fprintf(stderr, "  %s ...\n", what);
}

BenchFigures run(const Options& o, const QString& path)
{
    BenchFigures f;
    f.repetitions = o.repetitions;
    f.firstRowCount = 50;
    step("writing the vouchers");
    f.sample = CreateSampleDatabase(path, o.rows);
    // The size is taken after the writer has emptied its log into the main file and closed it, so
    // it covers all the data.
    f.fileBytes = QFileInfo(path).size();

    step("(a) bare query");
    f.bare = MeasureBareQuery(path, OverviewSql(), o.repetitions);
    step("bare key query");
    f.bareKeys = MeasureBareQuery(path, OverviewKeysSql(), o.repetitions);
    f.bareKeysJoined = MeasureBareQuery(path, OverviewKeysJoinedSql(), o.repetitions);

    db::Database database = db::OpenDatabase(path);
    database.OpenRecordset(QStringLiteral("tblKonten")).Close();   // connection set up outside the figures
    step("memory of open + scan");
    // Runs before the timed scans, while this connection has not yet been used for them.
    f.memory = MeasureScanMemory(database);
    step("(b) dynaset scan");
    f.scan = MeasureDynasetScan(database, o.repetitions);
    step("(f) first rows");
    f.firstRows = MeasureFirstRows(database, f.firstRowCount, o.repetitions);
    step("(c) clone and bookmark");
    f.clone = MeasureClone(database, o.repetitions);
    step("(d) FindFirst");
    // The report builds its label from the same lastKey - 10, so both places must change together.
    // With at least 1000 vouchers this key exists.
    f.find = MeasureFindFirst(database, f.sample.lastKey - 10, o.repetitions * 3);
    step("(e) Requery");
    f.requery = MeasureRequery(database, o.repetitions);
    database.Close();
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options options = parse(app.arguments());
    // The folder and the database in it are deleted when this object goes out of scope, on the
    // error returns too.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_db: no temporary folder\n");
        return 1;
    }
    try {
        // Nothing of the table is printed until every measurement has succeeded; an exception on
        // the way leaves only the progress lines and the error.
        const BenchFigures figures = run(options, dir.filePath(QStringLiteral("belege.db")));
        PrintReport(figures);
    } catch (const AppError& e) {
        std::fprintf(stderr, "bench_db: %d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    } catch (const std::exception& e) {
        // SQLite errors raised while the sample rows are written arrive here as
        // std::runtime_error.
        std::fprintf(stderr, "bench_db: %s\n", e.what());
        return 1;
    }
    // A missed target is a figure, not a failure.
    return 0;
}
