#pragma once
// A fresh program database made the program's database, with helpers to
// put picture entries into it and to open the picture archive as the main
// window does.

#include "OverviewMain.h"
#include "ProgramDatabase.h"
#include "ResetGlobals.h"
#include "TestFixture.h"
#include "UiDriver.h"

#include "modules/pictures/PicturesRegistration.h"

#include "launch/FormOpeners.h"
#include "services/records/ModuleForm.h"

#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QImage>
#include <QPushButton>
#include <QTabBar>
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

class PicturesFixture : public TestFixture {
public:
    PicturesFixture()
    {
        QVERIFY(CopyProgramDatabase(dbPath()));
        basConstants::gsDBPath = dbPath();
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
        db = db::OpenDatabase(dbPath());
        pictures::RegisterForms();
    }
    ~PicturesFixture() override
    {
        db.Close();
        ResetGlobals();
    }

    // An entry with its title and further columns as SQL pieces.
    qint64 addEntry(const QString& title, const QString& columns = QString(), const QString& values = QString()) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblBildArchiv (Titel%1) VALUES (%2%3)")
                       .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                            db::sql::QuoteText(title),
                            values.isEmpty() ? QString() : QStringLiteral(", ") + values));
        return value(QStringLiteral("SELECT max(BildArchivID) FROM tblBildArchiv")).toLongLong();
    }
    QVariant value(const QString& sql) const
    {
        db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
        return rs.IsEOF() ? QVariant() : rs.value(0);
    }
    QString text(const QString& sql) const { return value(sql).toString(); }

    // A small picture file in the program folder; its path.
    QString picture(const QString& name) const
    {
        const QString path = programFolder() + QLatin1Char('/') + name;
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(path, "PNG");
        return path;
    }

    static void setting(const char* key, const QString& v)
    {
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"), QString::fromLatin1(key), v);
    }

    // Opens the archive on page as the main window does, the overview on
    // its row atRow, and runs the steps on it; the form is closed by its
    // window's close box afterwards.
    void onForm(int page, const std::function<void(QWidget&)>& steps, int atRow = 0)
    {
        OverviewMain main(dbPath(), QStringLiteral("VELUNDA - Bildarchiv"), QStringLiteral("qryBildArchiv"));
        main.datPando->Refresh();
        for (int i = 0; i < atRow; ++i)
            main.datPando->MoveNext();
        dialogs().handleForm(QStringLiteral("frmBildArchiv"), [&](QWidget& form) {
            steps(form);
            if (form.isVisible())
                click(ctl<QPushButton>(form, "cmdEscape"));
        });
        basVelunda::OpenModuleForm(modules::Area::BildArchiv, page, main);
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

// The titles of the rows a data control shows, in order.
inline QStringList shownTitles(DataControl* data)
{
    QStringList titles;
    db::Recordset rs = data->Recordset().Clone();
    if (rs.IsBOF() && rs.IsEOF())
        return titles;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        titles << rs.value(QStringLiteral("Titel")).toString();
    return titles;
}
