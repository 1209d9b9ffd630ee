// Times the very first header click after the program started: each sample
// is a fresh process that starts the program as a user does (the cash book's
// overview on screen, as stored as the recent module), waits until it first
// waits for the user and a little longer (a user's hand moving to the
// header), then clicks the header of one column of the overview and times
// the click until the grid is painted sorted. Beside each click, in the same
// run and interleaved with it, a fresh process reads the overview's whole
// rows straight through SQLite (opening the file included): the ratio holds
// on a busy machine where the times do not.
//
//   bench_firstclick --db <household file> [--reps N] [--column <field>[,<field>...]] [--pause <ms>]
//
// --column: the overview's fields clicked, one sample each (default VonAn,
// the first column); --pause: the time between the program's idle moment
// and the click (default 500 ms).

#include "app/basStartup.h"
#include "app/frmMain.h"
#include "common/BenchDatabase.h"
#include "common/QuietRound.h"
#include "common/Runs.h"
#include "platform/db/Sql.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/LazyIconStyle.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <sqlite3.h>

#include <cstdio>
#include <optional>

#include <unistd.h>

namespace {

struct Options {
    QString db;
    QStringList columns{QStringLiteral("VonAn")};
    int pauseMs = 500;
    int reps = kDefaultReps;
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--db"))
            o.db = args[i + 1];
        else if (args[i] == QLatin1String("--column"))
            o.columns = args[i + 1].split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (args[i] == QLatin1String("--pause"))
            o.pauseMs = std::max(0, args[i + 1].toInt());
    }
    o.reps = RepsFrom(args);
    return o;
}

QString argAfter(const QStringList& args, const char* name)
{
    const int at = args.indexOf(QLatin1String(name));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

// --- the child processes ----------------------------------------------------

// Waits for the program's first idle moment (the main window on screen and a
// whole round of the event queue delivering nothing but the probe), then
// for the pause, then clicks the column's header and ends the program.
class FirstClick : public QObject {
public:
    FirstClick(QString column, int pauseMs) : m_column(std::move(column))
    {
        new QuietRound(
            [] {
                frmMain* main = frmMainForm.loaded();
                return main && main->windowHandle() && main->windowHandle()->isExposed();
            },
            [this, pauseMs] { QTimer::singleShot(pauseMs, this, [this] { click(); }); });
    }

private:
    void click()
    {
        frmMain* main = frmMainForm.loaded();
        int column = -1;
        for (int c = 0; c < main->grdUebersicht->Columns().Count(); ++c) {
            if (main->grdUebersicht->Columns()[c].DataField().compare(m_column, Qt::CaseInsensitive) == 0)
                column = c;
        }
        if (column < 0) {
            std::printf("no column %s in the overview\n", qPrintable(m_column));
        } else {
            QElapsedTimer t;
            t.start();
            main->grdUebersicht_HeadClick(column);
            main->grdUebersicht->grab();
            const double ms = ElapsedMs(t);
            std::printf("click %.3f ms, %lld rows\n", ms,
                        static_cast<long long>(main->datPando->Recordset().RecordCount()));
        }
        std::fflush(stdout);
        basStartup::EndProgram();
    }

    QString m_column;
};

int runClickChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(new LazyIconStyle);
    QApplication::setApplicationName(QStringLiteral("Velunda"));
    QApplication::setOrganizationName(QStringLiteral("VELUNDA"));
    const QStringList args = app.arguments();
    basStartup::SetProgramFolder(argAfter(args, "--program"));
    settings::SetSettingsFolder(argAfter(args, "--settings"));
    new FirstClick(argAfter(args, "--column"), argAfter(args, "--pause").toInt());
    return basStartup::Run();
}

// Opens the file and reads every row and column of the overview's query.
int runBareChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray path = QFile::encodeName(argAfter(app.arguments(), "--file"));
    const QByteArray sql = "SELECT * FROM qryBelegAlleKonten";
    QElapsedTimer t;
    t.start();
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::printf("cannot open %s\n", path.constData());
        return 1;
    }
    db::sql::RegisterFunctions(h);
    qint64 rows = 0;
    qint64 bytes = 0;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < n; ++c) {
                const int type = sqlite3_column_type(st, c);
                bytes += (type == SQLITE_TEXT || type == SQLITE_BLOB) ? sqlite3_column_bytes(st, c) : 8;
            }
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    std::printf("bare %.3f ms, %lld rows, %lld bytes\n", ElapsedMs(t), static_cast<long long>(rows),
                static_cast<long long>(bytes));
    return 0;
}

// --- the driver ---------------------------------------------------------------

// The program folder without its database, each file linked (copied where
// the file system does not link).
bool layOutProgram(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = QDir(from).relativeFilePath(file);
        if (rel.startsWith(QLatin1String("mdb/vl8.mdb")))
            continue;
        const QString target = QDir(to).filePath(rel);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (::link(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()) != 0
            && !QFile::copy(file, target)) {
            std::printf("bench_firstclick: cannot lay out %s\n", qPrintable(target));
            return false;
        }
    }
    return QDir().mkpath(QDir(to).filePath(QStringLiteral("mdb")));
}

// The time a child printed after `label`; nothing when it did not.
// The children run with their own home: no other program's instance lock
// or settings are met.
std::optional<double> runChild(const QString& home, const QStringList& args, const char* label,
                               QString* detail = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        std::printf("bench_firstclick: a child did not end\n");
        return std::nullopt;
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString head = QString::fromLatin1(label) + QLatin1Char(' ');
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(head)) {
            if (detail)
                *detail = line.section(QLatin1Char(','), 1).trimmed();
            return line.mid(head.size()).section(QLatin1Char(' '), 0, 0).toDouble();
        }
    }
    std::printf("bench_firstclick: %s gave no time (exit %d): %s\n", label, p.exitCode(), qPrintable(out.trimmed()));
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--child-click") == 0)
            return runClickChild(argc, argv);
        if (qstrcmp(argv[i], "--child-bare") == 0)
            return runBareChild(argc, argv);
    }
    QCoreApplication app(argc, argv);
    const Options o = parse(app.arguments());
    if (o.db.isEmpty() || !QFileInfo::exists(o.db)) {
        std::printf("bench_firstclick: skipped, give --db <file made by bench/make-household-db>\n");
        return 0;
    }
    QTemporaryDir tmp;
    const QString program = tmp.filePath(QStringLiteral("program"));
    const QString file = program + QStringLiteral("/mdb/vl8.mdb");
    const QString settingsFolder = tmp.filePath(QStringLiteral("settings"));
    const QString home = tmp.filePath(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/tmp"));
    QDir().mkpath(home + QStringLiteral("/runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!layOutProgram(QStringLiteral(VELUNDA_PROGRAM_DIR), program)
        || !PrepareBenchDatabase(o.db, file, "bench_firstclick"))
        return 1;
    // The cash book opens at start, as for a user who last worked there.
    settings::SetSettingsFolder(settingsFolder);
    const QString appKey = QStringLiteral("VELUNDA");
    settings::SaveSetting(appKey, QStringLiteral("InternalKeys"), QStringLiteral("Open Recent Modul on AppStart"),
                          QStringLiteral("8"));
    settings::SaveSetting(appKey, QStringLiteral("InternalKeys"), QStringLiteral("DoNotShowSnapInHint"),
                          QStringLiteral("1"));

    std::printf("bench_firstclick: %s, the click %d ms after the program's idle moment\n", qPrintable(o.db),
                o.pauseMs);
    PrintMachine(o.reps);
    std::printf("  each sample a fresh process; bare: a fresh process reading the overview's whole rows\n");
    std::printf("  %-12s %10s %24s %24s %7s\n", "column", "rows", "first click ms", "bare read ms", "ratio");
    for (const QString& column : o.columns) {
        std::vector<double> clicks, bares;
        QString rows;
        for (int i = 0; i <= o.reps; ++i) {
            const auto bare = runChild(home, {QStringLiteral("--child-bare"), QStringLiteral("--file"), file}, "bare");
            const auto click = runChild(home, {QStringLiteral("--child-click"), QStringLiteral("--program"), program,
                                         QStringLiteral("--settings"), settingsFolder, QStringLiteral("--column"),
                                         column, QStringLiteral("--pause"), QString::number(o.pauseMs)},
                                        "click", &rows);
            if (!bare || !click)
                return 1;
            if (i == 0)
                continue;   // warm-up
            bares.push_back(*bare);
            clicks.push_back(*click);
        }
        const Runs c = Runs::Of(clicks);
        const Runs b = Runs::Of(bares);
        std::printf("  %-12s %10s %24s %24s %7.2f\n", qPrintable(column), qPrintable(rows.section(QLatin1Char(' '), 0, 0)),
                    c.text().c_str(), b.text().c_str(), c.median() / std::max(b.median(), 0.001));
    }
    return 0;
}
