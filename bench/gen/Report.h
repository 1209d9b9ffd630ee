#pragma once
// What the finished file holds: the rows of every table, and every module's
// overview query opened through the program's own database layer.

#include <QString>

struct sqlite3;

void PrintTableCounts(sqlite3* h);

// Opens each overview query and prints its rows and times; false when a
// query fails or shows another number of rows than its table holds, or when
// a reference points at a missing row.
bool CheckOverviews(const QString& path);
