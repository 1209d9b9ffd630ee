#pragma once
// The table of figures, each against its target.

#include "Measurements.h"
#include "SampleDatabase.h"

struct BenchFigures {
    SampleInfo sample;
    qint64 fileBytes = 0;
    int repetitions = 0;
    BareScan bare;              // (a)
    DynasetScan scan;           // (b)
    CloneCost clone;            // (c)
    FindCost find;              // (d)
    Runs requery;               // (e)
    Runs firstRows;             // (f)
    int firstRowCount = 0;
    BareScan bareKeys;          // what (f) is held against
    BareScan bareKeysJoined;
    ScanMemory memory;
};

// Prints the table; returns the number of targets missed.
int PrintReport(const BenchFigures& f);
