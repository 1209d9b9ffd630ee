// The first start after an update on a large household: the database brought
// from the schema step before the program's up to date (the backup copy,
// then the missing steps), beside a baseline in the same run: a plain copy
// of the file plus plain SQLite running the missing steps' statements on it.
// Medians of the runs after a warm-up, baseline and upgrade taking turns,
// each on a fresh copy of the household at the earlier step; beside them
// the same steps after a copy through the engine, as the build before
// copied the file.
//
//   bench_upgrade --db <file made by bench/make-household-db> [--reps N] [--from STEP]
//
// The household at the earlier step is made once beside the file
// ("<file>.step<STEP>"): a database of that step filled with the household's
// rows.

#include "common/Runs.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/schema/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

bool exec(sqlite3* h, const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    std::printf("bench_upgrade: %s: %s\n", qPrintable(sql.left(200)), message ? message : "");
    sqlite3_free(message);
    return false;
}

QStringList column(sqlite3* h, const QString& sql)
{
    QStringList out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    return out;
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A database of step `from` holding the household's rows, table by table
// (the columns both have).
bool makeEarlierStep(const QString& household, const QString& out, const schema::Steps& steps, int from)
{
    schema::CreateDatabaseFromSteps(out, steps, from);
    db::Database d = db::OpenDatabase(out);
    sqlite3* h = d.handle();
    bool ok = exec(h, QStringLiteral("ATTACH DATABASE '%1' AS h").arg(QString(household).replace('\'', "''")))
        && exec(h, QStringLiteral("BEGIN"));
    const QStringList tables = column(h, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                                        "AND name NOT LIKE 'sqlite%' AND name <> 'MSysQueries'"));
    const QStringList theirs = column(h, QStringLiteral("SELECT name FROM h.sqlite_master WHERE type = 'table'"));
    for (const QString& t : tables) {
        if (!ok || !theirs.contains(t))
            continue;
        const QStringList mine = column(h, QStringLiteral("SELECT name FROM pragma_table_info(%1, 'main')").arg(quoted(t).replace('"', '\'')));
        const QStringList other = column(h, QStringLiteral("SELECT name FROM pragma_table_info(%1, 'h')").arg(quoted(t).replace('"', '\'')));
        QStringList both;
        for (const QString& c : mine)
            if (other.contains(c))
                both << quoted(c);
        const QString cols = both.join(QLatin1Char(','));
        ok = exec(h, QStringLiteral("DELETE FROM main.%1").arg(quoted(t)))
            && exec(h, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM h.%1").arg(quoted(t), cols));
    }
    ok = ok && exec(h, QStringLiteral("COMMIT")) && exec(h, QStringLiteral("DETACH DATABASE h"));
    d.Close();
    return ok;
}

void copyFile(const QString& from, const QString& to)
{
    std::filesystem::copy_file(from.toStdString(), to.toStdString(), std::filesystem::copy_options::overwrite_existing);
}

void removeAll(const QString& path)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral(".kopie")})
        QFile::remove(path + suffix);
    const QFileInfo fi(path);
    for (const QString& name : QDir(fi.absolutePath()).entryList({fi.fileName() + QStringLiteral(".bak-*")}, QDir::Files))
        QFile::remove(fi.absolutePath() + QLatin1Char('/') + name);
}

// The baseline: a plain copy of the file, then the missing steps' statements
// run by plain SQLite in one transaction. With engineCopy the copy is made
// through the engine instead (VACUUM INTO), as the build before made it.
double baseline(const QString& path, const schema::Steps& steps, int from, bool engineCopy = false)
{
    QElapsedTimer t;
    t.start();
    sqlite3* h = nullptr;
    if (!engineCopy)
        copyFile(path, path + QStringLiteral(".kopie"));
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    if (engineCopy)
        exec(h, QStringLiteral("VACUUM INTO '%1'").arg(QString(path + QStringLiteral(".kopie")).replace('\'', "''")));
    exec(h, QStringLiteral("BEGIN"));
    for (const schema::Step& step : steps.List()) {
        if (step.version <= from)
            continue;
        for (const QString& file : step.files) {
            QFile f(steps.Folder() + QLatin1Char('/') + file);
            f.open(QIODevice::ReadOnly);
            exec(h, QString::fromUtf8(f.readAll()));
        }
    }
    exec(h, QStringLiteral("PRAGMA user_version = %1").arg(steps.LatestVersion()));
    exec(h, QStringLiteral("COMMIT"));
    sqlite3_close(h);
    return ElapsedMs(t);
}

struct UpgradeTimes {
    double whole = 0;
    double copy = 0;   // until the first step starts
};

UpgradeTimes upgrade(const QString& path, const schema::Steps& steps)
{
    UpgradeTimes times;
    QElapsedTimer t;
    t.start();
    schema::UpgradeDatabase(path, steps, [&](schema::UpgradePhase phase, qint64 done, qint64) {
        if (phase == schema::UpgradePhase::Steps && done == 0)
            times.copy = ElapsedMs(t);
    });
    times.whole = ElapsedMs(t);
    return times;
}

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString household;
    int from = -1;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--db"))
            household = args[i + 1];
        else if (args[i] == QLatin1String("--from"))
            from = args[i + 1].toInt();
    }
    const int reps = RepsFrom(args);
    if (household.isEmpty() || !QFile::exists(household)) {
        std::printf("bench_upgrade: give --db <household database>; skipped\n");
        return 0;
    }
    try {
        const schema::Steps steps = schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR));
        if (from < 0)
            from = steps.LatestVersion() - 1;
        const QString earlier = household + QStringLiteral(".step%1").arg(from);
        if (!QFile::exists(earlier)) {
            QElapsedTimer made;
            made.start();
            if (!makeEarlierStep(household, earlier, steps, from)) {
                QFile::remove(earlier);
                return 1;
            }
            std::printf("bench_upgrade: made %s in %.1f s\n", qPrintable(earlier), ElapsedMs(made) / 1000);
        }
        const QString work = household + QStringLiteral(".upgrade");
        std::printf("bench_upgrade: %s, step %d to %d, %.1f MB, %d timed runs after a warm-up, load %.1f\n",
                    qPrintable(earlier), from, steps.LatestVersion(), double(QFileInfo(earlier).size()) / 1048576, reps,
                    loadAverage());
        std::vector<double> base, whole, copy, engine;
        for (int i = 0; i <= reps; ++i) {
            for (int which = 0; which < 3; ++which) {
                const int kind = (i + which) % 3;
                removeAll(work);
                copyFile(earlier, work);
                if (kind == 0) {
                    const double ms = baseline(work, steps, from);
                    if (i > 0)
                        base.push_back(ms);
                } else if (kind == 1) {
                    const double ms = baseline(work, steps, from, true);
                    if (i > 0)
                        engine.push_back(ms);
                } else {
                    const UpgradeTimes t = upgrade(work, steps);
                    if (i > 0) {
                        whole.push_back(t.whole);
                        copy.push_back(t.copy);
                    }
                }
            }
        }
        removeAll(work);
        const Runs b = Runs::Of(base);
        const Runs w = Runs::Of(whole);
        std::printf("baseline: plain copy of the file + plain SQLite running the steps: %s ms\n", b.text().c_str());
        std::printf("upgrade: %s ms (%.2f x the baseline)\n", w.text().c_str(), w.median() / b.median());
        std::printf("  of it until the first step starts (free-space check, backup copy): %s ms\n",
                    Runs::Of(copy).text().c_str());
        std::printf("the same steps after a copy through the engine (VACUUM INTO, as the build before copied): %s ms\n",
                    Runs::Of(engine).text().c_str());
        std::printf("load at the end %.1f\n", loadAverage());
    } catch (const AppError& e) {
        std::printf("bench_upgrade: %s (%s)\n", qPrintable(e.text()), qPrintable(e.detail()));
        return 1;
    }
    return 0;
}
