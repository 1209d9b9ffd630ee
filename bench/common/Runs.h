#pragma once
// Timing shared by the benchmarks: every figure is taken after one untimed
// warm-up run, over several timed runs, and reported as their median with
// the fastest and the slowest run beside it.

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

// Timed runs when no --reps is given.
inline constexpr int kDefaultReps = 7;

struct Runs {
    std::vector<double> ms;   // every timed run, fastest first

    static Runs Of(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        return Runs{std::move(values)};
    }

    double median() const
    {
        if (ms.empty())
            return 0;
        const size_t n = ms.size();
        return n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    }
    double min() const { return ms.empty() ? 0 : ms.front(); }
    double max() const { return ms.empty() ? 0 : ms.back(); }
    int count() const { return int(ms.size()); }

    // Every run divided by n, e.g. a batch of n calls down to one call.
    Runs per(double n) const
    {
        Runs r = *this;
        for (double& v : r.ms)
            v /= n;
        return r;
    }

    // "21.3 (19.8-24.0)" with the given printf format for each figure.
    std::string text(const char* format = "%.1f") const
    {
        const std::string f = std::string(format) + " (" + format + "-" + format + ")";
        char buf[96];
        std::snprintf(buf, sizeof buf, f.c_str(), median(), min(), max());
        return buf;
    }
};

inline double ElapsedMs(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// With VELUNDA_BENCH_CPU=1 in the environment a run is timed by the
// processor time of the measuring thread instead of the wall clock: on a
// machine busy with other work that figure moves far less (it leaves out
// waiting for the disk and for other threads).
inline bool TimeByCpu()
{
    static const bool cpu = qEnvironmentVariableIntValue("VELUNDA_BENCH_CPU") == 1;
    return cpu;
}

inline double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// setup() runs before every run and is not timed; the first run is the warm-up.
template <class Setup, class Step>
Runs Measure(int reps, Setup&& setup, Step&& step)
{
    Runs r;
    for (int i = 0; i <= reps; ++i) {
        setup();
        QElapsedTimer t;
        const double cpu = TimeByCpu() ? ThreadCpuMs() : 0;
        t.start();
        step();
        const double ms = TimeByCpu() ? ThreadCpuMs() - cpu : ElapsedMs(t);
        if (i > 0)
            r.ms.push_back(ms);
    }
    return Runs::Of(std::move(r.ms));
}

template <class Step>
Runs Measure(int reps, Step&& step)
{
    return Measure(reps, [] {}, step);
}

// --reps N from the command line (at least 1), else the default.
inline int RepsFrom(const QStringList& args, int fallback = kDefaultReps)
{
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--reps"))
            return std::max(1, args[i + 1].toInt());
    }
    return fallback;
}

// The machine's cores and load when the figures were taken: figures from a
// busy machine are slower and spread wider.
inline void PrintMachine(int reps)
{
    QFile file(QStringLiteral("/proc/loadavg"));
    QByteArray load = file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray("unknown");
    const QList<QByteArray> parts = load.split(' ');
    if (parts.size() >= 3)
        load = parts[0] + " " + parts[1] + " " + parts[2];
    std::printf("  machine: %d cores, load average %s (1, 5, 15 min)\n", QThread::idealThreadCount(),
                load.constData());
    std::printf("  each time: median of %d runs after one warm-up run, (fastest-slowest) beside it\n", reps);
}
