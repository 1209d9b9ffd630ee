#pragma once
// A mark of a database's data: a later mark differs whenever the data may
// have changed in between, through the same connection or committed by
// another. A list read from the data stays right while the mark does, so a
// form need not read it again on every move.

#include "platform/db/Database.h"

struct DataStamp {
    qint64 own = -1;      // changes made through the connection
    qint64 others = -1;   // commits of other connections seen by it
    bool operator==(const DataStamp&) const = default;

    static DataStamp Of(const db::Database& database);
};
