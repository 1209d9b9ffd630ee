/*
 * Measures what reading the overview query through the program's recordsets costs in time and
 * memory, and times a given statement read directly through SQLite as a baseline. The recordset
 * figures share openOverview, and the scans walk their rows with readRows, while stepAll does the
 * same work on a bare connection. Measure supplies the warm-up and the repeated runs; what lies
 * outside its lambda is not timed. The values read are folded into g_sink so that the reads count
 * as used. SQLite errors in the baseline and a short first-rows read end in a runtime_error.
 */
#include "Measurements.h"

#include "ProcessMemory.h"
#include "SampleDatabase.h"

#include <sqlite3.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace {

// Keeps the compiler from dropping reads whose result is otherwise unused.
volatile quint64 g_sink = 0;

db::Recordset openOverview(const db::Database& database)
{
    return database.OpenRecordset(kOverviewQuery, db::dbOpenDynaset);
}

// Reads every field's value of up to limit rows from the current one on.
qint64 readRows(db::Recordset& rs, qint64 limit)
{
    // The Field objects are fetched once, before the loop, which relies on their Value() following
    // the recordset's current row.
    std::vector<db::Field> fields;
    for (int i = 0; i < rs.FieldCount(); ++i)
        fields.push_back(rs.Fields(i));
    // Summed locally and written to the volatile once at the end, so the loop does not pay for a
    // volatile access per value.
    quint64 sink = 0;
    qint64 rows = 0;
    while (rows < limit && !rs.IsEOF()) {
        for (const db::Field& f : fields) {
            const QVariant v = f.Value();
            sink += v.isValid() ? quint64(v.typeId()) : 1;
        }
        rs.MoveNext();
        ++rows;
    }
    g_sink = g_sink + sink;
    return rows;
}

// Runs the statement to its end and returns the row count. dataBytes gets 8 for a number, the byte
// length for text or a blob and nothing for NULL: a row of 7, "abc" and NULL counts 8 + 3 + 0 =
// 11. It is set only when the whole read succeeds.
qint64 stepAll(sqlite3* h, const QByteArray& sql, qint64& dataBytes)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(h));
    const int n = sqlite3_column_count(st);
    qint64 rows = 0;
    qint64 bytes = 0;
    quint64 sink = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                sink += quint64(sqlite3_column_int64(st, c));
                bytes += 8;
                break;
            case SQLITE_FLOAT:
                sink += quint64(sqlite3_column_double(st, c));
                bytes += 8;
                break;
            case SQLITE_TEXT:
                // Text is fetched before its length, so the length is that of the UTF-8 form.
                // SQLite ends the text with a zero byte, so an empty one still has a first byte to
                // read.
                sink += *sqlite3_column_text(st, c);
                bytes += sqlite3_column_bytes(st, c);
                break;
            case SQLITE_BLOB:
                // The pointer itself is added, not a byte behind it, because SQLite returns null
                // for a blob of length zero.
                sink += quint64(reinterpret_cast<quintptr>(sqlite3_column_blob(st, c)));
                bytes += sqlite3_column_bytes(st, c);
                break;
            default:
                break;
            }
        }
        ++rows;
    }
    // Finalized before the check, so a failed read does not leave a statement behind that would
    // keep sqlite3_close from closing the connection.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(h));
    g_sink = g_sink + sink;
    dataBytes = bytes;
    return rows;
}

} // namespace

BareScan MeasureBareQuery(const QString& path, const QString& sql, int repetitions)
{
    sqlite3* h = nullptr;
    // Without the per-call lock, like the program's own connection: the
    // baseline should not pay for locking the recordsets do not pay for.
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        // The message is copied first, as SQLite's text belongs to the handle. A failed open can
        // still leave a handle that has to be closed.
        const std::string message = sqlite3_errmsg(h);
        sqlite3_close(h);
        throw std::runtime_error(message);
    }
    const QByteArray text = sql.toUtf8();
    BareScan result;
    try {
        // The connection is already open; preparing, stepping and finalizing are timed in every
        // run.
        result.time = Measure(repetitions, [&] { result.rows = stepAll(h, text, result.dataBytes); });
    } catch (...) {
        sqlite3_close(h);
        throw;
    }
    sqlite3_close(h);
    return result;
}

// Opening and closing the recordset are part of each timed run, and the limit is set so high that
// the scan goes to the end.
DynasetScan MeasureDynasetScan(const db::Database& database, int repetitions)
{
    DynasetScan result;
    result.time = Measure(repetitions, [&] {
        db::Recordset rs = openOverview(database);
        result.rows = readRows(rs, std::numeric_limits<qint64>::max());
        rs.Close();
    });
    return result;
}

// One scan without repetition. The baselines are taken before the recordset opens and the growth
// is read before it closes, so what it holds after the last row is included.
ScanMemory MeasureScanMemory(const db::Database& database)
{
    ScanMemory m;
    ReturnFreeHeap();
    m.peakReset = ResetResidentPeak();
    const qint64 heapBefore = HeapInUse();
    const qint64 sqliteBefore = sqlite3_memory_used();
    m.baseKb = ReadResidentMemory().currentKb;
    db::Recordset rs = openOverview(database);
    m.rows = readRows(rs, std::numeric_limits<qint64>::max());
    const ResidentMemory after = ReadResidentMemory();
    m.heapGrowth = HeapInUse() - heapBefore;
    m.sqliteGrowth = sqlite3_memory_used() - sqliteBefore;
    m.peakKb = after.peakKb;
    m.afterKb = after.currentKb;
    rs.Close();
    return m;
}

// Times opening the overview and reading its first rows. Fewer rows than asked for throws, since
// the figure would then stand for less work.
Runs MeasureFirstRows(const db::Database& database, int rows, int repetitions)
{
    return Measure(repetitions, [&] {
        db::Recordset rs = openOverview(database);
        if (readRows(rs, rows) != rows)
            throw std::runtime_error("fewer rows than expected");
        rs.Close();
    });
}

CloneCost MeasureClone(const db::Database& database, int repetitions)
{
    constexpr int kRoundTrips = 2000;
    CloneCost result;
    db::Recordset rs = openOverview(database);
    rs.setAbsolutePosition(rs.RecordCount() / 2);
    const QVariant expected = rs.Fields(QStringLiteral("Text")).Value();
    quint64 sink = 0;
    // Each round trip makes a clone, moves it to the original's row, reads one field and destroys
    // the clone. A run of 30 ms over 2000 trips gives 0.015 ms each.
    const Runs total = Measure(repetitions, [&] {
        for (int i = 0; i < kRoundTrips; ++i) {
            db::Recordset clone = rs.Clone();
            clone.setBookmark(rs.Bookmark());
            sink += quint64(clone.Fields(QStringLiteral("Text")).Value().toString().size());
        }
    });
    g_sink = g_sink + sink;
    result.time = total.per(kRoundTrips);

    // Many clones held at once: what each adds to the heap.
    result.clones = 1000;
    std::vector<db::Recordset> clones;
    // Reserved before the heap is sampled, so the vector's own storage is not charged to the
    // clones.
    clones.reserve(size_t(result.clones));
    ReturnFreeHeap();
    const qint64 heapBefore = HeapInUse();
    const qint64 rssBefore = ReadResidentMemory().currentKb;
    result.sameRow = true;
    for (int i = 0; i < result.clones; ++i) {
        clones.push_back(rs.Clone());
        clones.back().setBookmark(rs.Bookmark());
        // One clone on a differing text turns this false for good.
        result.sameRow = result.sameRow && clones.back().Fields(QStringLiteral("Text")).Value() == expected;
    }
    // Taken while all the clones are still alive; a growth of 1,536,000 over 1000 clones gives
    // 1536 each.
    result.heapPerClone = (HeapInUse() - heapBefore) / result.clones;
    result.rssGrowthKb = ReadResidentMemory().currentKb - rssBefore;
    return result;
}

FindCost MeasureFindFirst(const db::Database& database, qint64 key, int repetitions)
{
    db::Recordset rs = openOverview(database);
    const QString criteria = QStringLiteral("BelegID = %1").arg(key);
    FindCost result;
    result.time = Measure(repetitions, [&] { rs.FindFirst(criteria); });
    // Checked once, after the last run: the search must have matched and the current row must
    // carry the key.
    result.found = !rs.NoMatch() && rs.Fields(QStringLiteral("BelegID")).Value().toLongLong() == key;
    return result;
}

Runs MeasureRequery(const db::Database& database, int repetitions)
{
    db::Recordset rs = openOverview(database);
    // The recordset is opened once beforehand, so only the requery is timed.
    return Measure(repetitions, [&] { rs.Requery(); });
}
