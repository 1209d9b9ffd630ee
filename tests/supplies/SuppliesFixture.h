#pragma once
// A fresh program database made the program's database, with helpers to put
// supplies and suppliers into it, read rows back and open the supplies form
// as the main window does.

#include "OverviewMain.h"
#include "ProgramDatabase.h"
#include "ResetGlobals.h"
#include "TestFixture.h"
#include "UiDriver.h"

#include "modules/supplies/SuppliesRegistration.h"

#include "launch/FormOpeners.h"

#include "services/records/ModuleForm.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QDir>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <source_location>

// The supplies form's control of that name (the member's name); a missing
// one fails the test.
template <class T = QWidget>
T* ctl(QWidget& form, const char* name, std::source_location where = std::source_location::current())
{
    return findControl<T>(&form, QString::fromLatin1(name), where);
}

// The form as the shared procedures see it: its records, tabs and title field.
inline ModuleForm& moduleOf(QWidget& form)
{
    return *dynamic_cast<ModuleForm*>(&form);
}

class SuppliesFixture : public TestFixture {
public:
    SuppliesFixture()
    {
        QVERIFY(CopyProgramDatabase(dbPath()));
        basConstants::gsDBPath = dbPath();
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
        db = db::OpenDatabase(dbPath());
        supplies::RegisterForms();
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                              QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
    }
    ~SuppliesFixture() override
    {
        db.Close();
        ResetGlobals();
    }

    // A supply with its designation and further columns as SQL pieces.
    qint64 addSupply(const QString& name, const QString& columns = QString(), const QString& values = QString()) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblVorrat (Bezeichnung%1) VALUES (%2%3)")
                       .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                            db::sql::QuoteText(name),
                            values.isEmpty() ? QString() : QStringLiteral(", ") + values));
        return value(QStringLiteral("SELECT max(VorratID) FROM tblVorrat")).toLongLong();
    }
    qint64 addSupplier(const QString& name, const QString& contact = QString()) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblVorratBezugsquelle (Bezugsquelle, Ansprechpartner) VALUES (%1, %2)")
                       .arg(db::sql::QuoteText(name), db::sql::QuoteText(contact)));
        return value(QStringLiteral("SELECT max(BezugsquelleID) FROM tblVorratBezugsquelle")).toLongLong();
    }
    QVariant value(const QString& sql) const
    {
        db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
        return rs.IsEOF() ? QVariant() : rs.value(0);
    }
    QString text(const QString& sql) const { return value(sql).toString(); }
    // One column of a saved query's (or SQL's) rows.
    QStringList column(const QString& source, const QString& field) const
    {
        db::Recordset rs = db.OpenRecordset(source, db::dbOpenSnapshot);
        QStringList out;
        for (; !rs.IsEOF(); rs.MoveNext())
            out << rs.value(field).toString();
        return out;
    }

    // Opens the supplies form on the overview's first supply as the main
    // window does and runs the steps on it; the steps' dialogs must be scripted.
    void onForm(int page, const std::function<void(QWidget&)>& steps)
    {
        OverviewMain main(dbPath(), QStringLiteral("VELUNDA - Vorräte"), QStringLiteral("qryVorrat"));
        main.datPando->Refresh();
        dialogs().handleForm(QStringLiteral("frmVorrat"), [&](QWidget& shown) {
            steps(shown);
            if (shown.isVisible())
                click(ctl<QPushButton>(shown, "cmdEscape"));
        });
        basVelunda::OpenModuleForm(modules::Area::Vorrat, page, main);
        dialogs().verifyDone();
    }

    db::Database db;
};

// Brings a page of the form to the front as a click on its tab does (page 0 is shown first).
inline void showPage(QWidget& form, int page)
{
    auto* tabs = findControl<SSTab>(&form, QStringLiteral("SSTab1"));
    tabs->setTabVisible(page, true);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
}
