#pragma once
// A small cash-book database in a temporary folder: accounts, vouchers with
// a join query, a parameter query, a DISTINCT query and a delete query.

#include "DbTestHelpers.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

struct DbFixture {
    QTemporaryDir dir;
    QString path;
    db::Database db;

    DbFixture();
    QString file(const QString& name) const { return dir.filePath(name); }
};

// The text of the error a call raises, empty when none.
QString ErrorTextOf(const std::function<void()>& f);

// Keys of a recordset's rows from its first row on, read by moving a clone.
QList<qint64> KeysOf(const db::Recordset& rs, const QString& keyField = QStringLiteral("BelegID"));

#define QCOMPARE_ERROR(call, number) QCOMPARE(ErrorOf([&] { call; }), number)
