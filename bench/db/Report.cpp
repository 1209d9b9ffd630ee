#include "Report.h"

#include <cstdio>
#include <string>

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

struct Line {
    std::string name;
    std::string time;
    std::string ratio;
    std::string target;
    std::string result;
};

std::string format(const char* fmt, double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

std::string ms(double v)
{
    return format(v < 0.001 ? "%.6f" : v < 0.1 ? "%.4f" : v < 10 ? "%.2f" : "%.1f", v);
}

std::string times(double ratio, const char* of)
{
    if (ratio < 0.001)
        return std::string("<0.001 x ") + of;
    return format(ratio < 0.1 ? "%.3f" : "%.2f", ratio) + " x " + of;
}

std::string mib(double bytes)
{
    return format("%.2f MiB", bytes / kMiB);
}

std::string verdict(bool met, int& missed)
{
    if (!met)
        ++missed;
    return met ? "met" : "MISSED";
}

void print(const Line& l)
{
    std::printf("  %-48s %10s  %-15s %-24s %s\n", l.name.c_str(), l.time.c_str(), l.ratio.c_str(), l.target.c_str(),
                l.result.c_str());
}

void printHeader(const BenchFigures& f)
{
    std::printf("Database benchmark\n");
    std::printf("  data:    %lld vouchers, %d accounts, file %.1f MiB (written in %.1f s)\n",
                static_cast<long long>(f.sample.vouchers), f.sample.accounts, double(f.fileBytes) / kMiB, f.sample.seconds);
    std::printf("  machine: %d cores; each time is the median of %d runs after one warm-up run\n", f.cores,
                f.repetitions);
    std::printf("  rows' data: %.2f MiB (bytes of every value the overview returns: text as stored, 8 per number)\n\n",
                double(f.bare.dataBytes) / kMiB);
}

} // namespace

int PrintReport(const BenchFigures& f)
{
    int missed = 0;
    const double a = f.bare.ms;
    printHeader(f);
    print({"measurement", "time ms", "ratio", "target", "result"});
    print({"(a) bare query: prepare + step, every column", ms(a), times(1, "(a)"), "baseline", "-"});
    print({"(b) dynaset open + MoveNext scan, every Value", ms(f.scan.ms), times(f.scan.ms / a, "(a)"),
           "<= 2 x (a)", verdict(f.scan.ms <= 2 * a && f.scan.rows == f.bare.rows, missed)});
    const bool cloneFree = f.clone.sameRow && f.clone.heapPerClone <= 4096;
    print({"(c) Clone + Bookmark + read a field", ms(f.clone.ms), times(f.clone.ms / a, "(a)"), "no row copy",
           verdict(cloneFree, missed)});
    print({"(d) FindFirst \"BelegID = " + std::to_string(f.sample.lastKey - 10) + "\"", ms(f.find.ms),
           times(f.find.ms / a, "(a)"), "< 20 ms", verdict(f.find.found && f.find.ms < 20, missed)});
    print({"(e) Requery", ms(f.requeryMs), times(f.requeryMs / a, "(a)"), "-", "-"});
    const double keys = f.bareKeys.ms;
    print({"(f) dynaset open + first " + std::to_string(f.firstRows) + " rows", ms(f.firstRowsMs),
           times(f.firstRowsMs / keys, "keys"), "<= 1.5 x keys, < 60 ms",
           verdict(f.firstRowsMs <= 1.5 * keys && f.firstRowsMs < 60, missed)});
    print({"    keys: bare query of the keys alone, all rows", ms(keys), times(keys / a, "(a)"), "", ""});
    print({"    the same keys with the join kept", ms(f.bareKeysJoined.ms), times(f.bareKeysJoined.ms / a, "(a)"), "", ""});

    std::printf("\n");
    print({"memory", "size", "ratio", "target", "result"});
    const double data = double(f.bare.dataBytes);
    const double rise = double(f.memory.afterKb - f.memory.baseKb) * 1024.0;
    if (f.memory.peakReset) {
        const double peak = double(f.memory.peakKb - f.memory.baseKb) * 1024.0;
        print({"peak RSS rise, dynaset open + scan (VmHWM)", mib(peak), times(peak / data, "data"),
               "<= 3 x rows' data", verdict(peak <= 3 * data && f.memory.rows == f.bare.rows, missed)});
    } else {
        print({"peak RSS rise, dynaset open + scan (VmHWM)", "n/a", "", "<= 3 x rows' data", "not measured"});
    }
    print({"    RSS rise after the scan, set still open", mib(rise), times(rise / data, "data"), "", ""});
    print({"    heap in use after the scan", mib(double(f.memory.heapGrowth)),
           times(double(f.memory.heapGrowth) / data, "data"), "", ""});
    print({"      of it SQLite's own (cache, statements)", mib(double(f.memory.sqliteGrowth)),
           times(double(f.memory.sqliteGrowth) / data, "data"), "", ""});
    print({"(c) " + std::to_string(f.clone.clones) + " clones held: heap per clone",
           std::to_string(f.clone.heapPerClone) + " B", times(double(f.clone.heapPerClone) / data, "data"),
           "<= 4 KiB per clone", cloneFree ? "met" : "MISSED"});
    print({"    RSS rise for all of them", mib(double(f.clone.rssGrowthKb) * 1024.0), "", "", ""});

    std::printf("\n");
    if (f.scan.rows != f.bare.rows || f.memory.rows != f.bare.rows)
        std::printf("The dynaset read %lld rows, the bare query %lld: the scan is counted as MISSED.\n",
                    static_cast<long long>(f.scan.rows), static_cast<long long>(f.bare.rows));
    if (missed)
        std::printf("%d target(s) MISSED (see the rows marked MISSED above).\n", missed);
    else
        std::printf("All targets met.\n");
    return missed;
}
