#pragma once
// The single measurements: each opens what it needs, runs a warm-up and
// returns every timed run of the given number of repetitions.

#include "common/Runs.h"

#include "platform/db/Database.h"

#include <QString>

struct BareScan {
    Runs time;
    qint64 rows = 0;
    qint64 dataBytes = 0;       // text bytes as stored, 8 for each number, 0 for Null
};

struct DynasetScan {
    Runs time;
    qint64 rows = 0;
};

struct ScanMemory {
    bool peakReset = false;     // VmHWM restarted before the open
    qint64 baseKb = 0;          // VmRSS before the open
    qint64 peakKb = 0;          // VmHWM after the scan
    qint64 afterKb = 0;         // VmRSS after the scan, recordset still open
    qint64 heapGrowth = 0;      // heap in use after the scan minus before the open
    qint64 sqliteGrowth = 0;    // of that, SQLite's own (page cache, statements)
    qint64 rows = 0;
};

struct CloneCost {
    Runs time;                  // one round trip
    int clones = 0;             // held at once for the memory figures
    qint64 heapPerClone = 0;
    qint64 rssGrowthKb = 0;
    bool sameRow = false;       // every clone read the original's value
};

struct FindCost {
    Runs time;
    bool found = false;
};

// Runs a statement on a connection of its own, stepping every row.
BareScan MeasureBareQuery(const QString& path, const QString& sql, int repetitions);

DynasetScan MeasureDynasetScan(const db::Database& database, int repetitions);
ScanMemory MeasureScanMemory(const db::Database& database);
Runs MeasureFirstRows(const db::Database& database, int rows, int repetitions);
CloneCost MeasureClone(const db::Database& database, int repetitions);
FindCost MeasureFindFirst(const db::Database& database, qint64 key, int repetitions);
Runs MeasureRequery(const db::Database& database, int repetitions);
