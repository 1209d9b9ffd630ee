// Times the literature form on a generated household (bench/make-household-db
// at scale 1 holds 20,000 titles): start to idle with the form open on a
// title (a fresh process each run, with its memory), a quick search, a
// comfort search and moving to the next title.
//
//   bench_literature <household database> [--reps N]

#include "common/BenchForm.h"
#include "common/BenchMain.h"
#include "common/Runs.h"

#include "modules/literature/LiteratureRegistration.h"

#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// Milliseconds since this process was started, as the kernel counts it.
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    // A negative result stands for "not known" and can't be mistaken for a real time.
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray s = stat.readAll();
    // The process name sits in brackets and may itself hold spaces or brackets, so the split
    // starts after the last closing one. The list then begins with the third field of the line,
    // which puts the start time, field 22, at index 19.
    const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
    // The start time is counted in clock ticks since boot. With 100 ticks a second, 250000 ticks
    // are 2500 s; at an uptime of 2500.35 s the process is 350 ms old. The result is thus only as
    // fine as a tick.
    const double started = fields.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
    return (uptime.readAll().split(' ').value(0).toDouble() - started) * 1000.0;
}

// Reads one figure of this process from the kernel's status list. The key includes its colon: for
// "VmRSS:" a line with 51200 kB gives 51200. The result is -1 if the file can't be opened or has
// no such line.
qint64 statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Stands on the middle title, so that the form opens on a record with others before and after it.
// The child run and the parent's own measurements both start from here.
void openOverview(BenchMain& main)
{
    main.datPando->setRecordSource(QStringLiteral("qryLiteratur"));
    main.datPando->Refresh();
    main.datPando->Recordset().setAbsolutePosition(int(main.datPando->Recordset().RecordCount() / 2));
}

// The child run: the program's part of a start, up to the form open on a
// title and the event loop idle; prints milliseconds and memory.
int startToIdle(QApplication& app, const QString& path, const QString& settingsFolder)
{
    // Both settings are global and must be set before the window and the form read them.
    settings::SetSettingsFolder(settingsFolder);
    basConstants::gsDBPath = path;
    // Shown like the program's main window, which closes itself when it
    // goes: made on the heap.
    const double atMain = msSinceProcessStart();
    auto* main = new BenchMain(path, QStringLiteral("Literatur - VELUNDA"));
    main->show();
    openOverview(*main);
    const double atOverview = msSinceProcessStart();
    literature::RegisterForms();
    BenchForm form = OpenModuleFormOn(modules::Area::Literatur, *main);
    // Goes to stderr because the parent parses stdout and expects nothing there but the one result
    // line.
    std::fprintf(stderr, "process and Qt up %.0f ms, overview %.0f ms, form %.0f ms\n", atMain, atOverview - atMain,
                 msSinceProcessStart() - atOverview);
    // A timer of 0 ms fires only once the event loop has worked off what was waiting, which is the
    // moment taken as idle. The references it captures stay valid, since exec() runs inside this
    // same function.
    QTimer::singleShot(0, &app, [&] {
        // The parent reads these fields by position: 0 is the time and 2 the peak memory. The
        // title comes last because it may contain spaces, which would shift whatever followed it.
        std::printf("%.1f %lld %lld %s\n", msSinceProcessStart(), statusKb("VmRSS:"), statusKb("VmHWM:"),
                    qPrintable(form.module().txtDefaultFeld()->text().left(20)));
        std::fflush(stdout);
        app.quit();
    });
    const int rc = app.exec();
    form.close();
    return rc;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Tested before the usage check, which would otherwise turn the child away because its first
    // argument starts with two dashes.
    if (args.size() >= 4 && args[1] == QLatin1String("--start"))
        return startToIdle(app, args[2], args[3]);
    if (args.size() < 2 || args[1].startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: bench_literature <household database> [--reps N]\n");
        return 2;
    }
    const int reps = RepsFrom(args);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vl8.mdb"));
    // The bench works on a copy in the temporary folder, so the household named on the command
    // line keeps its contents. A failed copy ends the run with the same code as wrong usage.
    if (!QFile::copy(args[1], path))
        return 2;
    settings::SetSettingsFolder(dir.path());
    basConstants::gsDBPath = path;
    db::Database d = db::OpenDatabase(path);
    const qint64 titles = d.OpenRecordset(QStringLiteral("SELECT count(*) FROM tblLiteratur"), db::dbOpenSnapshot)
                              .value(0).toLongLong();
    std::printf("bench_literature: %lld titles, %.1f MB\n", titles, double(QFile(path).size()) / 1e6);
    PrintMachine(reps);

    std::vector<double> starts;
    qint64 peakKb = 0;
    // One start more than asked for; the first warms the file cache and isn't kept.
    for (int i = 0; i <= reps; ++i) {
        QProcess child;
        // Runs this same program again in its --start mode. A new process is needed because both
        // the start time and the peak memory belong to the whole process.
        child.start(args[0], {QStringLiteral("--start"), path, dir.path()});
        child.waitForFinished(60000);
        const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
        if (i > 0) {
            starts.push_back(out.value(0).toDouble());
            // Memory is reported as the highest peak of the kept runs, while the time is judged by
            // the median.
            peakKb = qMax(peakKb, out.value(2).toLongLong());
        }
    }
    const Runs start = Runs::Of(starts);
    // Both limits must hold. The memory is in kB, so the 80 MB limit is compared as 81920.
    std::printf("  start to idle with the form open on a title: %s ms, peak %.1f MB   (target under 300 ms and 80 MB: %s)\n",
                start.text("%.0f").c_str(), double(peakKb) / 1024.0,
                start.median() < 300 && peakKb < 80 * 1024 ? "met" : "NOT met");

    // From here on the measurements run in this process, on one form that stays open through all
    // of them.
    BenchMain main(path, QStringLiteral("Literatur - VELUNDA"));
    openOverview(main);
    literature::RegisterForms();
    BenchForm form = OpenModuleFormOn(modules::Area::Literatur, main);
    auto* fieldSearch = form.control<ComboBox>("cboFieldSearch");
    auto* quickSearch = form.control<QLineEdit>("txtQuickSearch");
    auto* searchField = form.control<QPushButton>("cmdFeldSuche");
    int found = 0;
    // Sets field and text anew in each run, so a run covers filling in the search as well as
    // carrying it out. The count found comes from the form's own record set, not from the
    // overview.
    const Runs quick = Measure(reps, [&] {
        fieldSearch->setListIndex(18);   // Titel
        quickSearch->setText(QStringLiteral("kunde"));
        searchField->click();
        found = form.module().datPando()->Recordset().RecordCount();
    });
    std::printf("  quick search (title contains \"kunde\", %d found): %s ms   (target under 50: %s)\n", found,
                quick.text("%.1f").c_str(), quick.median() < 50 ? "met" : "NOT met");
    auto* criterion = form.control<ComboBox>("cboScrit1");
    auto* comparison = form.control<ComboBox>("cboCompare1");
    auto* criterionValue = form.control<ComboBox>("cboCritVal1");
    auto* executeQuery = form.control<QPushButton>("cmdExecuteQuery");
    // Reuses the found counter, which is possible because the quick search has already been
    // printed.
    const Runs comfort = Measure(reps, [&] {
        criterion->setListIndex(9);   // Jahr
        comparison->setListIndex(2);  // >
        criterionValue->setEditText(QStringLiteral("1990"));
        executeQuery->click();
        found = form.module().datPando()->Recordset().RecordCount();
    });
    std::printf("  comfort search (year above 1990, %d found): %s ms   (target under 50: %s)\n", found,
                comfort.text("%.1f").c_str(), comfort.median() < 50 ? "met" : "NOT met");
    form.control<QCheckBox>("chkShowAll")->click();
    auto* moveNext = form.control<QPushButton>("sftBtnMoveNext");
    const int steps = 20;
    // The 20 clicks are timed as one run and divided by 20, so 100 ms would be reported as 5 ms
    // per title.
    const Runs next = Measure(reps, [&] {
        for (int i = 0; i < steps; ++i)
            moveNext->click();
    }).per(steps);
    std::printf("  next title: %s ms   (target under 20: %s)\n", next.text("%.2f").c_str(),
                next.median() < 20 ? "met" : "NOT met");
    form.close();
    // An empty literature table makes the run count as failed, since its times would say nothing.
    return titles > 0 ? 0 : 1;
}
