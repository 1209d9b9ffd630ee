#pragma once
// A fresh program database made the program's database, with helpers to put
// insurers, kinds and policies into it, and to open the insurance form as
// the main window does.

#include "OverviewMain.h"
#include "ProgramDatabase.h"
#include "ResetGlobals.h"
#include "TestFixture.h"
#include "UiDriver.h"

#include "modules/insurance/InsuranceRegistration.h"

#include "launch/FormOpeners.h"

#include "services/records/ModuleForm.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QPushButton>

#include <QTabBar>
#include <QTest>

#include <functional>

// What every module form offers: its records, tabs, title field and life cycle.
inline ModuleForm& Module(QWidget* form)
{
    return dynamic_cast<ModuleForm&>(*form);
}
// A control of the form by its object name; a missing one fails the test.
template <class T = QWidget>
T* Ctl(QWidget* form, const char* name, std::source_location where = std::source_location::current())
{
    return findControl<T>(form, QString::fromLatin1(name), where);
}

class InsuranceFixture : public TestFixture {
public:
    InsuranceFixture()
    {
        QVERIFY(CopyProgramDatabase(dbPath()));
        basConstants::gsDBPath = dbPath();
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
        db = db::OpenDatabase(dbPath());
        insurance::RegisterForms();
    }
    ~InsuranceFixture() override
    {
        db.Close();
        ResetGlobals();
    }

    qint64 addCompany(const QString& name) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblVersichGesellschaft (Gesellschaft) VALUES (%1)")
                       .arg(db::sql::QuoteText(name)));
        return value(QStringLiteral("SELECT max(GeselschaftID) FROM tblVersichGesellschaft")).toLongLong();
    }
    // The key of a kind of insurance, added when no kind has exactly that name.
    qint64 kind(const QString& name) const
    {
        const QVariant found = value(QStringLiteral("SELECT VersicherungsartID FROM tblVersichArt "
                                                    "WHERE Versicherungsart = %1").arg(db::sql::QuoteText(name)));
        if (found.isValid())
            return found.toLongLong();
        db.Execute(QStringLiteral("INSERT INTO tblVersichArt (Versicherungsart) VALUES (%1)")
                       .arg(db::sql::QuoteText(name)));
        return value(QStringLiteral("SELECT max(VersicherungsartID) FROM tblVersichArt")).toLongLong();
    }
    // A policy with its name and further columns as SQL pieces.
    qint64 addPolicy(const QString& name, const QString& columns = QString(), const QString& values = QString()) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblVersicherungen (Beschreibung%1) VALUES (%2%3)")
                       .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                            db::sql::QuoteText(name),
                            values.isEmpty() ? QString() : QStringLiteral(", ") + values));
        return value(QStringLiteral("SELECT max(VersichID) FROM tblVersicherungen")).toLongLong();
    }
    QVariant value(const QString& sql) const
    {
        db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
        return rs.IsEOF() ? QVariant() : rs.value(0);
    }
    QString text(const QString& sql) const { return value(sql).toString(); }

    static void setting(const char* key, const QString& v)
    {
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"), QString::fromLatin1(key), v);
    }

    // Opens the insurance form on page as the main window does, the overview
    // standing on its row atRow (0 the first), and runs the steps on it; every
    // dialog the steps open must have been scripted.
    void onForm(int page, const std::function<void(QWidget&)>& steps, int atRow = 0)
    {
        OverviewMain main(dbPath(), QStringLiteral("VELUNDA - Versicherungen"), QStringLiteral("qryVersicherungen"));
        main.datPando->Refresh();
        for (int i = 0; i < atRow; ++i)
            main.datPando->MoveNext();
        dialogs().handleForm(QStringLiteral("frmInsurance"), [&](QWidget& form) {
            steps(form);
            if (form.isVisible())
                click(Ctl<QPushButton>(&form, "cmdEscape"));
        });
        basVelunda::OpenModuleForm(modules::Area::Insurance, page, main);
        dialogs().verifyDone();
    }

    db::Database db;
};

// Clicks the caption of a page; page 0 is hidden from the user and shown first.
inline void showPage(QWidget& form, int page)
{
    auto* tabs = findControl<SSTab>(&form, QStringLiteral("SSTab1"));
    if (page == 0)
        tabs->setTabVisible(0, true);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
}
