#pragma once
// A cash book of generated vouchers joined to a small account table, with
// the saved overview query the measurements open.

#include <QString>

struct SampleInfo {
    qint64 vouchers = 0;
    int accounts = 0;
    qint64 lastKey = 0;         // highest voucher key
    double seconds = 0;         // time taken to write it
};

inline const QString kOverviewQuery = QStringLiteral("qryBelegUebersicht");

// The overview query's SELECT as stored.
QString OverviewSql();
// Only the voucher keys in the overview's order. The lookup join is left
// out: it never adds or drops a row, and without it the date index alone
// answers the query, which makes this the cheapest way to the keys.
QString OverviewKeysSql();
// The keys with the overview's join kept, for comparison.
QString OverviewKeysJoinedSql();

// Creates the file at path (which must not exist yet).
SampleInfo CreateSampleDatabase(const QString& path, qint64 vouchers);
