/*
 * Builds the mark from two SQLite counters.
 */
#include "services/records/DataStamp.h"

#include <sqlite3.h>

DataStamp DataStamp::Of(const db::Database& database)
{
    DataStamp s;
    // Two marks of a null database are equal, both holding -1.
    if (database.isNull())
        return s;
    sqlite3* h = database.handle();
    s.own = sqlite3_total_changes64(h);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        s.others = sqlite3_column_int64(st, 0);
    // Finalizing a null statement is harmless, so a failed prepare needs no branch.
    sqlite3_finalize(st);
    return s;
}
