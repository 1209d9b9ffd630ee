#pragma once
// A disk that fails on demand, for the errors a full or failing disk gives.
// The first FaultyDisk puts a thin layer between SQLite and the files of
// every database opened from then on (construct it before the database is
// opened); it passes everything through until a fault is set. While a fault
// is set, writes or reads of the files whose path contains the given part
// fail with the SQLite result code, as the device itself would make them fail.

#include <QString>

class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();   // clears the faults
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // e.g. failWrites("-wal", SQLITE_FULL): the commit finds the disk full.
    void failWrites(const QString& namePart, int resultCode);
    void failReads(const QString& namePart, int resultCode);
    // A disk with no room left for one file: the file whose name ends with
    // nameEnd cannot grow (writes past its end fail with SQLITE_FULL, a
    // request to reserve room for it as the file layer fails one), while
    // writes inside it still succeed. Other files are left alone.
    void failGrowth(const QString& nameEnd);
    // Writes or reservations refused by failGrowth so far.
    int refusedGrowths() const;
    void clear();
};
