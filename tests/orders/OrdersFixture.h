#pragma once
// A fresh program database made the program's database, with helpers to put
// orders and providers into it, open the orders form as the main window
// does, and read rows back.

#include "OverviewMain.h"
#include "ProgramDatabase.h"
#include "ResetGlobals.h"
#include "TestFixture.h"
#include "UiDriver.h"

#include "modules/orders/OrdersRegistration.h"

#include "launch/FormOpeners.h"
#include "services/records/ModuleForm.h"
#include "services/kit/FormRegistry.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DataControl.h"
#include "platform/vb/Vb.h"

#include <QPushButton>

#include <QStringList>
#include <QTest>

#include <functional>
#include <source_location>

// The form's control of that object name; a missing one fails the test.
template <class T = QWidget>
T* ctl(QWidget& form, const char* name, std::source_location where = std::source_location::current())
{
    return findControl<T>(&form, QString::fromLatin1(name), where);
}

// What every module form shares: its data control, tabs and title field.
inline ModuleForm& module(QWidget& form)
{
    return dynamic_cast<ModuleForm&>(form);
}

class OrdersFixture : public TestFixture {
public:
    OrdersFixture()
    {
        QVERIFY(CopyProgramDatabase(dbPath()));
        basConstants::gsDBPath = dbPath();
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
        db = db::OpenDatabase(dbPath());
        orders::RegisterForms();
    }
    ~OrdersFixture() override
    {
        db.Close();
        ResetGlobals();
    }

    // An order with its title and further columns as "col, col" / "value, value" SQL pieces.
    qint64 addOrder(const QString& title, const QString& columns = QString(), const QString& values = QString()) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblAuktionen (Bezeichnung%1) VALUES (%2%3)")
                       .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                            db::sql::QuoteText(title),
                            values.isEmpty() ? QString() : QStringLiteral(", ") + values));
        return value(QStringLiteral("SELECT max(AuktionID) FROM tblAuktionen")).toLongLong();
    }
    qint64 addProvider(const QString& name, const QString& columns = QString(), const QString& values = QString()) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblAuktionsAnbieter (Anbieter%1) VALUES (%2%3)")
                       .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                            db::sql::QuoteText(name),
                            values.isEmpty() ? QString() : QStringLiteral(", ") + values));
        return value(QStringLiteral("SELECT max(AnbieterID) FROM tblAuktionsAnbieter")).toLongLong();
    }
    QVariant value(const QString& sql) const
    {
        db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
        return rs.IsEOF() ? QVariant() : rs.value(0);
    }
    QString text(const QString& sql) const { return value(sql).toString(); }

    static void setting(const char* key, const QString& value)
    {
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"), QString::fromLatin1(key),
                              value);
    }

    // Opens the orders form on page over the overview of all orders, as the
    // main window does, and runs steps on it; steps end by closing the form.
    void onForm(int page, const std::function<void(QWidget&)>& steps)
    {
        OverviewMain main(dbPath(), QStringLiteral("VELUNDA - Auktionen"), QStringLiteral("qryAuktionen"));
        main.datPando->Refresh();
        dialogs().handleForm(QStringLiteral("frmAuktionen"), [&](QWidget& form) {
            steps(form);
            if (form.isVisible())
                ctl<QPushButton>(form, "cmdEscape")->click();
        });
        basVelunda::OpenModuleForm(modules::Area::Auktionen, page, main);
        dialogs().verifyDone();
    }

    db::Database db;
};
