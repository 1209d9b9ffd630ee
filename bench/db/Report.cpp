/*
 * Turns finished figures into a fixed-width table on standard output and measures nothing itself.
 * Small helpers format each value as text, the cells are gathered in a Line, and print lays them
 * out in columns. The bare query is the yardstick: its median divides most times, its byte count
 * divides the memory sizes, and its row count shows whether a dynaset scan was complete. Each
 * check passed through verdict adds its misses to one counter, which decides the closing message
 * and becomes the return value.
 */
#include "Report.h"

#include <cstdio>
#include <string>

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// One table row with its cells already turned into text, so time rows and memory rows can share
// the same columns. A cell with nothing to say stays empty.
struct Line {
    std::string name;
    std::string time;
    std::string spread;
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
    // Smaller times get more decimals so that they keep significant digits: 0.05 prints as 0.0500,
    // 5 as 5.00 and 12.34 as 12.3.
    return format(v < 0.001 ? "%.6f" : v < 0.1 ? "%.4f" : v < 10 ? "%.2f" : "%.1f", v);
}

// Fastest and slowest run.
std::string spread(const Runs& r)
{
    return ms(r.min()) + "-" + ms(r.max());
}

std::string times(double ratio, const char* of)
{
    // With three decimals a ratio such as 0.0002 would print as 0.000 and look like no cost at
    // all.
    if (ratio < 0.001)
        return std::string("<0.001 x ") + of;
    return format(ratio < 0.1 ? "%.3f" : "%.2f", ratio) + " x " + of;
}

std::string mib(double bytes)
{
    return format("%.2f MiB", bytes / kMiB);
}

// Besides choosing the word, this raises the caller's counter, so call it once per target; a
// second call for the same condition would count one miss twice.
std::string verdict(bool met, int& missed)
{
    if (!met)
        ++missed;
    return met ? "met" : "MISSED";
}

void print(const Line& l)
{
    std::printf("  %-48s %10s %-19s %-15s %-24s %s\n", l.name.c_str(), l.time.c_str(), l.spread.c_str(),
                l.ratio.c_str(), l.target.c_str(), l.result.c_str());
}

void printHeader(const BenchFigures& f)
{
    std::printf("Database benchmark\n");
    std::printf("  data:    %lld vouchers, %d accounts, file %.1f MiB (written in %.1f s)\n",
                static_cast<long long>(f.sample.vouchers), f.sample.accounts, double(f.fileBytes) / kMiB, f.sample.seconds);
    PrintMachine(f.repetitions);
    std::printf("  targets are checked on the fastest run of each measurement (a busy machine slows the\n"
                "  median and the slowest run, seldom the fastest), ratios beside the medians\n");
    std::printf("  rows' data: %.2f MiB (bytes of every value the overview returns: text as stored, 8 per number)\n\n",
                double(f.bare.dataBytes) / kMiB);
}

} // namespace

int PrintReport(const BenchFigures& f)
{
    int missed = 0;
    const double a = f.bare.time.median();
    printHeader(f);
    print({"measurement", "median ms", "(fastest-slowest)", "ratio", "target", "result"});
    print({"(a) bare query: prepare + step, every column", ms(a), spread(f.bare.time), times(1, "(a)"), "baseline",
           "-"});
    const double scan = f.scan.time.median();
    // The row counts must agree as well, because a scan that ended early would otherwise pass for
    // a fast one.
    print({"(b) dynaset open + MoveNext scan, every Value", ms(scan), spread(f.scan.time), times(scan / a, "(a)"),
           "<= 2 x (a)", verdict(f.scan.time.min() <= 2 * f.bare.time.min() && f.scan.rows == f.bare.rows, missed)});
    // A clone passes when each one read the original's value and took at most 4096 bytes of heap.
    // The result is used for two rows of the table, here under the times and again under memory.
    const bool cloneFree = f.clone.sameRow && f.clone.heapPerClone <= 4096;
    const double clone = f.clone.time.median();
    print({"(c) Clone + Bookmark + read a field", ms(clone), spread(f.clone.time), times(clone / a, "(a)"),
           "no row copy", verdict(cloneFree, missed)});
    const double find = f.find.time.median();
    print({"(d) FindFirst \"BelegID = " + std::to_string(f.sample.lastKey - 10) + "\"", ms(find), spread(f.find.time),
           times(find / a, "(a)"), "< 20 ms", verdict(f.find.found && f.find.time.min() < 20, missed)});
    const double requery = f.requery.median();
    print({"(e) Requery", ms(requery), spread(f.requery), times(requery / a, "(a)"), "-", "-"});
    const double keys = f.bareKeys.time.median();
    const double first = f.firstRows.median();
    // Both limits must hold. If the fastest key query takes 30 ms, the first rows may take 45 ms;
    // if it takes 50 ms, the factor would allow 75 ms but the fixed limit of 60 ms decides.
    print({"(f) dynaset open + first " + std::to_string(f.firstRowCount) + " rows", ms(first), spread(f.firstRows),
           times(first / keys, "keys"), "<= 1.5 x keys, < 60 ms", verdict(f.firstRows.min() <= 1.5 * f.bareKeys.time.min() && f.firstRows.min() < 60, missed)});
    print({"    keys: bare query of the keys alone, all rows", ms(keys), spread(f.bareKeys.time), times(keys / a, "(a)"),
           "", ""});
    const double joined = f.bareKeysJoined.time.median();
    print({"    the same keys with the join kept", ms(joined), spread(f.bareKeysJoined.time), times(joined / a, "(a)"),
           "", ""});

    std::printf("\n");
    print({"memory", "size", "", "ratio", "target", "result"});
    const double data = double(f.bare.dataBytes);
    // The kernel's figures are in units of 1024 bytes, while the data size and the heap figures
    // are in bytes.
    const double rise = double(f.memory.afterKb - f.memory.baseKb) * 1024.0;
    // Without the restart the peak could stem from something the process did before the open, so
    // the row shows no figure and counts neither as met nor as missed.
    if (f.memory.peakReset) {
        const double peak = double(f.memory.peakKb - f.memory.baseKb) * 1024.0;
        print({"peak RSS rise, dynaset open + scan (VmHWM)", mib(peak), "", times(peak / data, "data"),
               "<= 3 x rows' data", verdict(peak <= 3 * data && f.memory.rows == f.bare.rows, missed)});
    } else {
        print({"peak RSS rise, dynaset open + scan (VmHWM)", "n/a", "", "", "<= 3 x rows' data", "not measured"});
    }
    print({"    RSS rise after the scan, set still open", mib(rise), "", times(rise / data, "data"), "", ""});
    print({"    heap in use after the scan", mib(double(f.memory.heapGrowth)), "",
           times(double(f.memory.heapGrowth) / data, "data"), "", ""});
    print({"      of it SQLite's own (cache, statements)", mib(double(f.memory.sqliteGrowth)), "",
           times(double(f.memory.sqliteGrowth) / data, "data"), "", ""});
    // The word is chosen directly instead of through verdict, since row (c) among the times has
    // already counted this condition.
    print({"(c) " + std::to_string(f.clone.clones) + " clones held: heap per clone",
           std::to_string(f.clone.heapPerClone) + " B", "", times(double(f.clone.heapPerClone) / data, "data"),
           "<= 4 KiB per clone", cloneFree ? "met" : "MISSED"});
    print({"    RSS rise for all of them", mib(double(f.clone.rssGrowthKb) * 1024.0), "", "", "", ""});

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
