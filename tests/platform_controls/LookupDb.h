#pragma once
// A small database: accounts as a lookup table and vouchers that point to
// them by key, with a date that may be empty.

#include "platform/db/Database.h"

#include <QTemporaryDir>

struct LookupDb {
    QTemporaryDir dir;
    QString path;
    db::Database db;

    LookupDb();
};
