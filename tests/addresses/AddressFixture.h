#pragma once
// A fresh program database made the program's database, with helpers to put
// addresses and tasks into it and to read lists back.

#include "ProgramDatabase.h"
#include "ResetGlobals.h"
#include "TestFixture.h"

#include "services/ReportLaunch.h"
#include "services/basConstants.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"

#include <QStringList>
#include <QTest>

class AddressFixture : public TestFixture {
public:
    AddressFixture()
    {
        QVERIFY(CopyProgramDatabase(dbPath()));
        basConstants::gsDBPath = dbPath();
        // The report control lives for the whole run: it reads this test's database.
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
        db = db::OpenDatabase(dbPath());
    }
    ~AddressFixture() override
    {
        db.Close();
        ResetGlobals();
    }

    // An address with its last name and further columns as "col = value" SQL pieces.
    qint64 addAddress(const QString& lastName, const QString& columns = QString(), const QString& values = QString()) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblAdress (Nachname%1) VALUES (%2%3)")
                       .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                            db::sql::QuoteText(lastName),
                            values.isEmpty() ? QString() : QStringLiteral(", ") + values));
        return value(QStringLiteral("SELECT max(AdressID) FROM tblAdress")).toLongLong();
    }
    qint64 addTask(const QVariant& address, const QString& name, const QString& reminder) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblTaetigkeiten (AdressID, TaskName, TaskReminder) VALUES (%1, %2, %3)")
                       .arg(address.isValid() ? address.toString() : QStringLiteral("NULL"), db::sql::QuoteText(name),
                            reminder.isEmpty() ? QStringLiteral("NULL") : db::sql::QuoteText(reminder)));
        return value(QStringLiteral("SELECT max(TaskID) FROM tblTaetigkeiten")).toLongLong();
    }
    QVariant value(const QString& sql) const
    {
        db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
        return rs.IsEOF() ? QVariant() : rs.value(0);
    }
    // One column of a saved query's rows, with one parameter set when named.
    QStringList column(const QString& query, const QString& field, const QString& param = QString(),
                       const QVariant& paramValue = QVariant()) const
    {
        db::QueryDef q = db.QueryDefs(query);
        if (!param.isEmpty())
            q.setParameter(param, paramValue);
        db::Recordset rs = q.OpenRecordset(db::dbOpenSnapshot);
        QStringList out;
        for (; !rs.IsEOF(); rs.MoveNext())
            out << rs.value(field).toString();
        return out;
    }

    db::Database db;
};
