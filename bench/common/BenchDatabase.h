#pragma once
// The database a module benchmark works on: a copy of a generated household
// (brought up to the program's schema, since the file may be of an earlier
// step) or, without one, a fresh program database.

#include "platform/schema/Schema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <cstdio>

// Makes `path`; false (and a line saying why) when the household cannot be
// copied. A fresh database is left empty for the caller to fill. With
// upgradeMs, the time the copy took to be brought up to date goes there
// (0 when it was up to date).
inline bool PrepareBenchDatabase(const QString& household, const QString& path, const char* bench,
                                 double* upgradeMs = nullptr)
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
    QElapsedTimer upgrade;
    upgrade.start();
    const bool upgraded = schema::UpgradeDatabase(path, steps) == schema::UpgradeResult::Upgraded;
    if (upgradeMs)
        *upgradeMs = upgraded ? double(upgrade.nsecsElapsed()) / 1e6 : 0.0;
    return true;
}
