#pragma once
// A fresh program database made the program's database, with helpers to put
// recipes and menus into it, to read values back, and to open the recipe
// form as the main window does.

#include "OverviewMain.h"
#include "ProgramDatabase.h"
#include "ResetGlobals.h"
#include "TestFixture.h"
#include "UiDriver.h"

#include "modules/recipes/RecipesRegistration.h"

#include "launch/FormOpeners.h"

#include "services/records/ModuleForm.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <source_location>

// The recipe form's control of that name (the member's name); a missing one
// fails the test.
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

class RecipeFixture : public TestFixture {
public:
    RecipeFixture()
    {
        QVERIFY(CopyProgramDatabase(dbPath()));
        basConstants::gsDBPath = dbPath();
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
        db = db::OpenDatabase(dbPath());
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                              QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
    }
    ~RecipeFixture() override
    {
        db.Close();
        ResetGlobals();
    }

    // A recipe with further columns as SQL pieces ("Dauer, HerkunftslandID", "'1,5', 3").
    qint64 addRecipe(const QString& name, const QString& columns = QString(), const QString& values = QString()) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblRezept (Rezeptname%1) VALUES (%2%3)")
                       .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns, db::sql::QuoteText(name),
                            values.isEmpty() ? QString() : QStringLiteral(", ") + values));
        return value(QStringLiteral("SELECT max(RezeptID) FROM tblRezept")).toLongLong();
    }
    qint64 addMenu(const QString& name, const QString& author = QString()) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblMenue (Menuname, Autor) VALUES (%1, %2)")
                       .arg(db::sql::QuoteText(name), author.isNull() ? QStringLiteral("NULL") : db::sql::QuoteText(author)));
        return value(QStringLiteral("SELECT max(MenuID) FROM tblMenue")).toLongLong();
    }
    void assign(qint64 menu, qint64 recipe) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblMenueRezepte (MenuID, RezeptID) VALUES (%1, %2)").arg(menu).arg(recipe));
    }
    // The key of a lookup row by its text.
    qint64 lookup(const char* table, const char* key, const char* field, const char* text) const
    {
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                         .arg(QString::fromLatin1(key), QString::fromLatin1(table), QString::fromLatin1(field),
                              db::sql::QuoteText(QString::fromUtf8(text))))
            .toLongLong();
    }
    QVariant value(const QString& sql) const
    {
        db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
        return rs.IsEOF() ? QVariant() : rs.value(0);
    }
    QString text(const QString& sql) const { return value(sql).toString(); }
    int count(const QString& table, const QString& where = QStringLiteral("1")) const
    {
        return value(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    // The recipe templates into the program folder's rpt/.
    void copyTemplates() const
    {
        QDir(programFolder()).mkpath(QStringLiteral("rpt"));
        for (const QString& file : QDir(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt"))
                                       .entryList({QStringLiteral("Rez*.rpt"), QStringLiteral("MenuAlle.rpt")}))
            QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + file, programFolder() + QStringLiteral("/rpt/") + file);
    }

    // Opens the form on page of the overview of every recipe as the main
    // window does, runs the steps and closes it; every dialog the steps open
    // must have been scripted.
    void onForm(int page, const std::function<void(QWidget&)>& steps)
    {
        recipes::RegisterForms();
        OverviewMain main(dbPath(), QStringLiteral("VELUNDA - Rezepte"), QStringLiteral("qryRezepte"));
        main.datPando->Refresh();
        dialogs().handleForm(QStringLiteral("frmRecipe"), [&](QWidget& shown) {
            steps(shown);
            if (shown.isVisible())
                click(ctl<QPushButton>(shown, "cmdEscape"));
        });
        basVelunda::OpenModuleForm(modules::Area::Recipe, page, main);
        dialogs().verifyDone();
    }

    db::Database db;
};

namespace recipeform {

inline void showPage(QWidget& form, int page)
{
    auto* tabs = findControl<SSTab>(&form, QStringLiteral("SSTab1"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
}

// Page 0 stays hidden in use; shown here to drive it as a user would.
inline void showListPage(QWidget& form)
{
    moduleOf(form).SSTab1()->setTabVisible(0, true);
    showPage(form, 0);
}

// The report page's option of that list.
inline QRadioButton* reportOption(QWidget& form, int index)
{
    return findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_%1").arg(index));
}

inline QStringList shownNames(QWidget& form)
{
    QStringList names;
    db::Recordset rs = moduleOf(form).datPando()->Recordset().Clone();
    if (rs.RecordCount() == 0)
        return names;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        names << rs.value(QStringLiteral("Rezeptname")).toString();
    return names;
}

} // namespace recipeform
