#pragma once
// A small database for the report tests: one table of vouchers and a saved
// query over it, with an account name holding an apostrophe.

#include "platform/db/Database.h"

#include <QTemporaryDir>

struct ReportFixture {
    ReportFixture();
    QString dbPath() const { return dir.path() + QStringLiteral("/rep.mdb"); }
    // Writes text to rpt/<name> below the fixture's folder and returns the path.
    QString writeTemplate(const QString& name, const QByteArray& json) const;

    QTemporaryDir dir;
    db::Database db;
};

// A grouped list over qryBelegRep: group Konto, sorted by date, sum and count.
QByteArray GroupedListTemplate();
