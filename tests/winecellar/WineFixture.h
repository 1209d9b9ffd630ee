#pragma once
// A fresh program database made the program's database, with helpers to put
// wines, grapes and suppliers into it, read rows back and open the wine
// cellar's form as the main window does.

#include "OverviewMain.h"
#include "ProgramDatabase.h"
#include "ResetGlobals.h"
#include "TestFixture.h"
#include "UiDriver.h"

#include "modules/winecellar/WineCellarRegistration.h"

#include "launch/FormOpeners.h"

#include "services/records/ModuleForm.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/report/ReportControl.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <source_location>

// The wine form's control of that name (the member's name); a missing one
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

class WineFixture : public TestFixture {
public:
    WineFixture()
    {
        QVERIFY(CopyProgramDatabase(dbPath()));
        basConstants::gsDBPath = dbPath();
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
        db = db::OpenDatabase(dbPath());
        winecellar::RegisterForms();
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                              QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
    }
    ~WineFixture() override
    {
        db.Close();
        ResetGlobals();
    }

    // A wine with its name and further columns as SQL pieces.
    qint64 addWine(const QString& name, const QString& columns = QString(), const QString& values = QString()) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblWein (WeinBez1%1) VALUES (%2%3)")
                       .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
                            db::sql::QuoteText(name),
                            values.isEmpty() ? QString() : QStringLiteral(", ") + values));
        return value(QStringLiteral("SELECT max(WeinID) FROM tblWein")).toLongLong();
    }
    qint64 key(const QString& sql) const { return value(sql).toLongLong(); }
    QVariant value(const QString& sql) const
    {
        db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
        return rs.IsEOF() ? QVariant() : rs.value(0);
    }
    QString text(const QString& sql) const { return value(sql).toString(); }

    // Opens the wine form on the overview's first wine as the main window
    // does and runs the steps on it; the steps' dialogs must be scripted.
    void onForm(int page, const std::function<void(QWidget&)>& steps)
    {
        OverviewMain main(dbPath(), QStringLiteral("VELUNDA - Weinkeller"), QStringLiteral("qryWeine"));
        main.datPando->Refresh();
        dialogs().handleForm(QStringLiteral("frmWines"), [&](QWidget& shown) {
            steps(shown);
            if (shown.isVisible())
                click(ctl<QPushButton>(shown, "cmdEscape"));
        });
        basVelunda::OpenModuleForm(modules::Area::Wines, page, main);
        dialogs().verifyDone();
    }

    // The wine cellar's templates in the program folder's rpt/.
    void copyTemplates(const QStringList& files) const
    {
        QDir(programFolder()).mkpath(QStringLiteral("rpt"));
        for (const QString& file : files)
            QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + file,
                        programFolder() + QStringLiteral("/rpt/") + file);
    }

    db::Database db;
};

// The names of the wines the form shows, in their order.
inline QStringList shownWines(QWidget& form)
{
    QStringList names;
    db::Recordset rs = moduleOf(form).datPando()->Recordset().Clone();
    if (rs.RecordCount() == 0)
        return names;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        names << rs.value(QStringLiteral("WeinBez1")).toString();
    return names;
}

// One half of the grapes page (0 the white grapes, 1 the red ones).
struct GrapeHalf {
    QLineEdit* name;
    DBCombo* list;
    QPlainTextEdit* explanation;
    QPushButton* add;
    QPushButton* remove;
};
inline GrapeHalf grapeHalf(QWidget& form, int half)
{
    const QString s = QString::fromLatin1(half ? "Rot" : "Weiss");
    return {findControl<QLineEdit>(&form, QStringLiteral("txtTraube") + s),
            findControl<DBCombo>(&form, QStringLiteral("cboTrauben") + s),
            findControl<QPlainTextEdit>(&form, QStringLiteral("txtTrauben") + s + QStringLiteral("Erlaeuterung")),
            findControl<QPushButton>(&form, QStringLiteral("cmdNeueTraube") + s),
            findControl<QPushButton>(&form, QStringLiteral("cmdLoeschTraube") + s)};
}

// Brings a page of the form to the front as a click on its tab does (page 0 is shown first).
inline void showPage(QWidget& form, int page)
{
    auto* tabs = findControl<SSTab>(&form, QStringLiteral("SSTab1"));
    tabs->setTabVisible(page, true);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
}

// The report control writes into path instead of opening its window.
struct ReportToFile {
    explicit ReportToFile(const QString& path)
    {
        report::ReportControl& rep = ReportLaunch::MainControl();
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::CommaSeparated);
        rep.setPrintFileName(path);
    }
    ~ReportToFile() { ReportLaunch::MainControl().setDestination(report::ReportControl::ToWindow); }
};

inline QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
