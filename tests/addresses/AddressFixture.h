#pragma once
// A fresh program database made the program's database, with helpers to put
// addresses and tasks into it and to read lists back.

#include "ProgramDatabase.h"
#include "ResetGlobals.h"
#include "TestFixture.h"
#include "UiDriver.h"

#include "services/records/ModuleForm.h"
#include "services/kit/ReportLaunch.h"
#include "services/kit/SelectionPage.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/ui/Form.h"

#include <QRadioButton>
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

// The address form as the shared procedures see it: records, title field, tabs.
inline ModuleForm& module(QWidget& form)
{
    return dynamic_cast<ModuleForm&>(form);
}

// The list page of the form: its choices and its sort.
inline SelectionPage* listOf(QWidget& form)
{
    return form.findChild<SelectionPage*>();
}

// A control of the form by its name; a missing one fails the test.
template <class T = QPushButton>
T* ctl(QWidget& form, const QString& name, std::source_location where = std::source_location::current())
{
    return findControl<T>(&form, name, where);
}

// One of the task views' option buttons (0 all, 1 the address's, 2 due).
inline QRadioButton* taskView(QWidget& form, int view, std::source_location where = std::source_location::current())
{
    return findControl<QRadioButton>(&form, QStringLiteral("optTasks_%1").arg(view), where);
}
