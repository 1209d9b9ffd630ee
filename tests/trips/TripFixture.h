#pragma once
// A fresh program database made the program's database, with helpers to put
// trips and their lookup rows into it and to read values back.

#include "TestFixture.h"

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

class TripFixture : public TestFixture {
public:
    TripFixture();
    ~TripFixture() override;

    // A trip with the given further columns ("LandID, Anreise") and their
    // SQL values ("3, '2004-07-01'").
    qint64 addTrip(const QString& title, const QString& columns = QString(), const QString& values = QString());
    // A row of a lookup table (tblReiseland, tblUrlaubsart, ...) by its text.
    qint64 addLookup(const QString& table, const QString& field, const QString& text);
    void exec(const QString& sql) const;
    QVariant value(const QString& sql) const;

    db::Database db;
};
