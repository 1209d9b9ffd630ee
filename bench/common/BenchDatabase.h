#pragma once
// The database a module benchmark works on: a copy of a generated household
// (brought up to the program's schema, since the file may be of an earlier
// step) or, without one, a fresh program database.

#include "platform/schema/Schema.h"

#include <QFile>
#include <QString>

#include <cstdio>

// Makes `path`; false (and a line saying why) when the household cannot be
// copied. A fresh database is left empty for the caller to fill.
inline bool PrepareBenchDatabase(const QString& household, const QString& path, const char* bench)
{
    const auto steps = schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR));
    if (household.isEmpty()) {
        schema::CreateDatabaseFromSteps(path, steps);
        return true;
    }
    if (!QFile::copy(household, path)) {
        std::printf("%s: cannot copy %s\n", bench, qPrintable(household));
        return false;
    }
    schema::UpgradeDatabase(path, steps);
    return true;
}
