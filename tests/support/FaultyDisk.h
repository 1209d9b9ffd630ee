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
    void clear();
};
