#include "TripFixture.h"

#include "ProgramDatabase.h"
#include "ResetGlobals.h"

#include "services/basConstants.h"

#include "platform/db/Sql.h"

#include <QTest>

TripFixture::TripFixture()
{
    QVERIFY(CopyProgramDatabase(dbPath()));
    basConstants::gsDBPath = dbPath();
    db = db::OpenDatabase(dbPath());
}

TripFixture::~TripFixture()
{
    db.Close();
    ResetGlobals();
}

qint64 TripFixture::addTrip(const QString& title, const QString& columns, const QString& values)
{
    exec(QStringLiteral("INSERT INTO tblReiseziel (Titel%1) VALUES (%2%3)")
             .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns, db::sql::QuoteText(title),
                  values.isEmpty() ? QString() : QStringLiteral(", ") + values));
    return value(QStringLiteral("SELECT max(ReiseZielID) FROM tblReiseziel")).toLongLong();
}

qint64 TripFixture::addLookup(const QString& table, const QString& field, const QString& text)
{
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, field, db::sql::QuoteText(text)));
    return value(QStringLiteral("SELECT max(rowid) FROM ") + table).toLongLong();
}

void TripFixture::exec(const QString& sql) const
{
    db.Execute(sql);
}

QVariant TripFixture::value(const QString& sql) const
{
    db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
    return rs.IsEOF() ? QVariant() : rs.value(0);
}
