// Starts the program as a user does and measures the time from the process's
// start to the moment it first waits for the user with the cash book's
// overview on screen, and its resident memory then. Each household start is
// set beside the same start on an empty program database, in the same run
// and interleaved with it. The processor time the program used until then
// (all its threads) is given too: on a busy machine it varies less than the
// time on the clock.
//
// The program runs from a copy of the program folder (files linked, not
// copied) whose mdb/vl8.mdb is a copy of the household, with its own home
// and settings folders: the stored "recent module" is the cash book, as a
// user who last worked there has it. QT_QPA_PLATFORM is offscreen unless
// set otherwise.
//
//   bench_start [--db <household file>] [--reps N] [--program <program folder>] [--maps] [--x11 [--display N]]
//
// --maps: after the runs, one more start (of the household, else of the
// empty database) lists what is resident a second after idle, file by file.
//
// The resident memory is given twice: at the idle moment, and a second
// later, when what the program starts once it is idle has run too.
// --x11: every start on an X server of its own (Xvfb, started and ended
// by the benchmark) instead of offscreen; skipped where Xvfb is missing.
// --display N: that X server on display :N instead of one it picks (on a
// machine whose display numbers are handed out).
//
// Beside the starts, interleaved with them, a window of Qt alone as large
// as the program's (bench_start_bare_window) gives the floor the memory
// stands on.

#include "common/BenchDatabase.h"
#include "common/Runs.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Options {
    QString db;
    QString program = QStringLiteral(VELUNDA_PROGRAM_DIR);
    int reps = kDefaultReps;
    bool maps = false;
    bool x11 = false;
    QString display;                // the X server's number, "" to pick one
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--db"))
            o.db = args[i + 1];
        else if (args[i] == QLatin1String("--program"))
            o.program = args[i + 1];
        else if (args[i] == QLatin1String("--display"))
            o.display = args[i + 1];
    }
    o.reps = RepsFrom(args);
    o.maps = args.contains(QLatin1String("--maps"));
    o.x11 = args.contains(QLatin1String("--x11"));
    return o;
}

// An X server of the benchmark's own, on a display number it picks itself or is given
// (other programs on the machine may run theirs); ended with the benchmark.
class VirtualDisplay {
public:
    // False (and a line saying why) when there is no Xvfb or it did not start.
    bool start(const QString& given = QString())
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            std::printf("bench_start: skipped, --x11 needs Xvfb\n");
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const QByteArray exe = QFile::encodeName(xvfb);
        const QByteArray fd = QByteArray::number(fds[1]);
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            if (const int devNull = open("/dev/null", O_WRONLY); devNull >= 0) {
                dup2(devNull, STDOUT_FILENO);
                dup2(devNull, STDERR_FILENO);
            }
            if (!given.isEmpty()) {
                const QByteArray display = ":" + given.toLatin1();
                execl(exe.constData(), exe.constData(), display.constData(), "-displayfd", fd.constData(), "-screen", "0",
                      "1280x1024x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            }
            execl(exe.constData(), exe.constData(), "-displayfd", fd.constData(), "-screen", "0", "1280x1024x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        QByteArray number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number.append(c);
        close(fds[0]);
        if (m_pid < 0 || number.isEmpty()) {
            std::printf("bench_start: Xvfb did not start\n");
            return false;
        }
        m_display = ":" + number;
        return true;
    }
    QByteArray display() const { return m_display; }
    ~VirtualDisplay()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    pid_t m_pid = -1;
    QByteArray m_display;
};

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
            std::printf("bench_start: cannot lay out %s\n", qPrintable(target));
            return false;
        }
    }
    QDir().mkpath(QDir(to).filePath(QStringLiteral("mdb")));
    return QFileInfo(QDir(to).filePath(QStringLiteral("velunda"))).isExecutable();
}

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Start {
    double ms = 0;
    double cpuMs = 0;   // processor time of all its threads
    double rssMb = 0;
    double hwmMb = 0;
    double settledMb = 0;   // resident a second after the idle moment
};

// What the program does once it is idle (opening the readers a sort reads
// beside, for one) counts too: the resident memory a second later.
constexpr int kSettleMs = 1000;

double residentMb(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// Resident kB of each mapped file of the process (anonymous memory under
// "[anon]"), from its smaps.
std::vector<std::pair<qint64, QString>> residentByFile(pid_t pid)
{
    QFile f(QStringLiteral("/proc/%1/smaps").arg(pid));
    QHash<QString, qint64> kb;
    if (f.open(QIODevice::ReadOnly)) {
        QString current;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            if (!std::isupper(static_cast<unsigned char>(line[0])) || !line.contains(':')) {
                // a mapping's head: address perms offset dev inode [path]
                const QList<QByteArray> parts = line.simplified().split(' ');
                current = parts.size() >= 6 ? QString::fromUtf8(parts.mid(5).join(' ')) : QStringLiteral("[anon]");
                // the program's own parts: code, constants, data
                if (current.endsWith(QLatin1String("/velunda")))
                    current += QStringLiteral(" (%1)").arg(QString::fromLatin1(parts.value(1)));
            } else if (line.startsWith("Rss:")) {
                kb[current] += line.mid(4).trimmed().split(' ').value(0).toLongLong();
            }
        }
    }
    std::vector<std::pair<qint64, QString>> out;
    for (auto it = kb.cbegin(); it != kb.cend(); ++it)
        out.emplace_back(it.value(), it.key());
    std::sort(out.begin(), out.end(), std::greater<>());
    return out;
}

// One start of the program in `folder`, with `home` as its home; nothing
// when it did not report its idle moment. With `maps` the resident memory
// of each mapped file at that moment is printed. `program` starts another
// program that reports its idle moment alike, from `folder`.
std::optional<Start> startOnce(const QString& folder, const QString& home, bool maps = false,
                               const QString& program = {})
{
    const QByteArray exe =
        QFile::encodeName(program.isEmpty() ? QDir(folder).filePath(QStringLiteral("velunda")) : program);
    const QByteArray homeBytes = QFile::encodeName(home);
    int out[2];
    int in[2];
    if (pipe(out) != 0 || pipe(in) != 0)
        return std::nullopt;
    const qint64 started = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(in[0], STDIN_FILENO);
        close(out[0]);
        close(out[1]);
        close(in[0]);
        close(in[1]);
        // Qt's notes on stderr would fill the table's output.
        if (const int devNull = open("/dev/null", O_WRONLY); devNull >= 0)
            dup2(devNull, STDERR_FILENO);
        setenv("HOME", homeBytes.constData(), 1);
        setenv("XDG_CONFIG_HOME", (homeBytes + "/.config").constData(), 1);
        setenv("XDG_DATA_HOME", (homeBytes + "/.local/share").constData(), 1);
        setenv("XDG_CACHE_HOME", (homeBytes + "/.cache").constData(), 1);
        setenv("TMPDIR", (homeBytes + "/tmp").constData(), 1);
        setenv("XDG_RUNTIME_DIR", (homeBytes + "/runtime").constData(), 1);
        setenv("VELUNDA_REPORT_IDLE", "1", 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        execl(exe.constData(), exe.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    close(in[0]);
    // The idle line first; the program waits on stdin after it.
    QByteArray text;
    char buf[4096];
    ssize_t n;
    while (!text.contains("kB\n") && (n = read(out[0], buf, sizeof buf)) > 0)
        text.append(buf, n);
    double settled = 0;
    if (text.contains("idle at ")) {
        usleep(kSettleMs * 1000);
        settled = residentMb(pid);
    }
    if (maps && text.contains("idle at ")) {
        qint64 total = 0;
        const auto files = residentByFile(pid);
        for (const auto& [kb, name] : files)
            total += kb;
        std::printf("  resident %d ms after idle: %.1f MB, by file (kB):\n", kSettleMs, double(total) / 1024);
        for (const auto& [kb, name] : files) {
            std::printf("  %8lld  %s\n", static_cast<long long>(kb), qPrintable(name));
        }
        int libraries = 0;
        for (const auto& [kb, name] : files)
            libraries += name.contains(QLatin1String(".so")) ? 1 : 0;
        std::printf("  %d shared objects mapped\n", libraries);
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("Threads:") || line.startsWith("RssAnon:") || line.startsWith("RssFile:"))
                    std::printf("  %s\n", line.simplified().constData());
            }
        }
        QStringList names;
        for (const QString& task : QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(QStringLiteral("/proc/%1/task/%2/comm").arg(pid).arg(task));
            if (comm.open(QIODevice::ReadOnly))
                names << QString::fromUtf8(comm.readAll().trimmed());
        }
        std::printf("  threads: %s\n", qPrintable(names.join(QStringLiteral(", "))));
    }
    close(in[1]);
    while ((n = read(out[0], buf, sizeof buf)) > 0)
        text.append(buf, n);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const int at = text.indexOf("idle at ");
    if (at < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("bench_start: the program in %s did not report its idle moment (exit status %d)\n",
                    qPrintable(folder), status);
        return std::nullopt;
    }
    long long idleNs = 0;
    long long cpuNs = 0;
    long long rss = 0;
    long long hwm = 0;
    if (std::sscanf(text.constData() + at, "idle at %lld ns, processor %lld ns, VmRSS %lld kB, VmHWM %lld kB", &idleNs,
                    &cpuNs, &rss, &hwm)
        != 4)
        return std::nullopt;
    return Start{double(idleNs - started) / 1e6, double(cpuNs) / 1e6, double(rss) / 1024, double(hwm) / 1024, settled};
}

// A program folder with that database and a home whose settings open the
// cash book at start.
bool prepare(const Options& o, const QString& root, const QString& household)
{
    if (!layOutProgram(o.program, root + QStringLiteral("/program")))
        return false;
    if (!PrepareBenchDatabase(household, root + QStringLiteral("/program/mdb/vl8.mdb"), "bench_start"))
        return false;
    const QString home = root + QStringLiteral("/home");
    QDir().mkpath(home + QStringLiteral("/tmp"));
    QDir().mkpath(home + QStringLiteral("/runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    settings::SetSettingsFolder(home + QStringLiteral("/.config/Velunda"));
    const QString app = QStringLiteral("VELUNDA");
    settings::SaveSetting(app, QStringLiteral("InternalKeys"), QStringLiteral("Open Recent Modul on AppStart"),
                          QStringLiteral("8"));
    settings::SaveSetting(app, QStringLiteral("InternalKeys"), QStringLiteral("DoNotShowSnapInHint"),
                          QStringLiteral("1"));
    return true;
}

struct Series {
    std::vector<double> ms, cpu, rss, hwm, settled;
    void add(const Start& s)
    {
        settled.push_back(s.settledMb);
        ms.push_back(s.ms);
        cpu.push_back(s.cpuMs);
        rss.push_back(s.rssMb);
        hwm.push_back(s.hwmMb);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const Options o = parse(app.arguments());
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        std::printf("bench_start: no temporary folder\n");
        return 1;
    }
    const QString empty = tmp.filePath(QStringLiteral("empty"));
    const QString household = tmp.filePath(QStringLiteral("household"));
    if (!prepare(o, empty, QString()) || (!o.db.isEmpty() && !prepare(o, household, o.db)))
        return 1;

    VirtualDisplay x;
    if (o.x11) {
        if (!x.start(o.display))
            return 0;
        // The starts inherit both.
        qputenv("DISPLAY", x.display());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    std::printf("start to idle, cash book on screen (%s), %s\n",
                o.db.isEmpty() ? "no household given: empty database only" : qPrintable(o.db),
                o.x11 ? qPrintable(QStringLiteral("under X11 (Xvfb on %1)").arg(QString::fromLatin1(x.display())))
                      : "QT_QPA_PLATFORM offscreen unless set");
    PrintMachine(o.reps);
    // Qt's own window of the same size: the floor under the memory.
    const QString bareWindow = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_start_bare_window");
    const bool withBare = QFileInfo(bareWindow).isExecutable();
    Series base;
    Series hh;
    Series bare;
    for (int i = 0; i <= o.reps; ++i) {
        const auto b = startOnce(empty + QStringLiteral("/program"), empty + QStringLiteral("/home"));
        if (!b)
            return 1;
        std::optional<Start> w;
        if (withBare) {
            w = startOnce(empty + QStringLiteral("/program"), empty + QStringLiteral("/home"), false, bareWindow);
            if (!w)
                return 1;
        }
        std::optional<Start> h;
        if (!o.db.isEmpty()) {
            h = startOnce(household + QStringLiteral("/program"), household + QStringLiteral("/home"));
            if (!h)
                return 1;
        }
        if (i == 0)
            continue;   // warm-up
        base.add(*b);
        if (h)
            hh.add(*h);
        if (w)
            bare.add(*w);
    }
    const Runs baseMs = Runs::Of(base.ms);
    const Runs baseCpu = Runs::Of(base.cpu);
    const Runs baseRss = Runs::Of(base.rss);
    const Runs baseHwm = Runs::Of(base.hwm);
    std::printf("empty program database: %s ms, VmRSS %s MB, VmHWM %s MB\n", baseMs.text().c_str(),
                baseRss.text().c_str(), baseHwm.text().c_str());
    std::printf("  processor time to idle, empty: %s ms\n", baseCpu.text().c_str());
    const Runs baseSettled = Runs::Of(base.settled);
    std::printf("  VmRSS %d ms after idle, empty: %s MB\n", kSettleMs, baseSettled.text().c_str());
    if (withBare) {
        const Runs bareRss = Runs::Of(bare.rss);
        std::printf("Qt's bare window of the same size (menus, tool bar, a table of text, status bar; no part of the "
                    "program): %s ms, VmRSS %s MB; the empty database %+.1f MB over it\n",
                    Runs::Of(bare.ms).text().c_str(), bareRss.text().c_str(), baseRss.median() - bareRss.median());
    }
    if (!o.db.isEmpty()) {
        const Runs ms = Runs::Of(hh.ms);
        const Runs rss = Runs::Of(hh.rss);
        const Runs hwm = Runs::Of(hh.hwm);
        std::printf("household: %s ms (%.2f x empty), VmRSS %s MB (%+.1f MB, %.2f x empty), VmHWM %s MB\n",
                    ms.text().c_str(), ms.median() / baseMs.median(), rss.text().c_str(),
                    rss.median() - baseRss.median(), rss.median() / baseRss.median(), hwm.text().c_str());
        const Runs cpu = Runs::Of(hh.cpu);
        std::printf("  processor time to idle, household: %s ms (%.2f x empty)\n", cpu.text().c_str(),
                    cpu.median() / baseCpu.median());
        const Runs settled = Runs::Of(hh.settled);
        std::printf("  VmRSS %d ms after idle, household: %s MB (%+.1f MB, %.2f x empty)\n", kSettleMs,
                    settled.text().c_str(), settled.median() - baseSettled.median(),
                    settled.median() / baseSettled.median());
    }
    if (o.maps) {
        const QString root = o.db.isEmpty() ? empty : household;
        if (!startOnce(root + QStringLiteral("/program"), root + QStringLiteral("/home"), true))
            return 1;
    }
    return 0;
}
