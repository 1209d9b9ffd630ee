#pragma once
// A fresh program database made the program's database, with helpers to put
// media, contents and lendings into it, open the media form for a kind as
// the main window does, and read rows back.

#include "OverviewMain.h"
#include "ProgramDatabase.h"
#include "ResetGlobals.h"
#include "TestFixture.h"

#include "UiDriver.h"

#include "modules/medialibrary/MediaLibraryRegistration.h"

#include "launch/FormOpeners.h"
#include "services/kit/FormRegistry.h"
#include "services/records/ModuleForm.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DataControl.h"

#include <QPushButton>
#include <QTest>

#include <functional>
#include <source_location>

// The form's control of that object name; a missing one fails the test.
template <class T = QWidget>
T* ctl(QWidget& form, const char* name, std::source_location where = std::source_location::current())
{
    return findControl<T>(&form, QString::fromLatin1(name), where);
}

// What every module form shares: its data control, tabs and title fields.
inline ModuleForm& module(QWidget& form)
{
    return dynamic_cast<ModuleForm&>(form);
}

class MediaFixture : public TestFixture {
public:
    MediaFixture()
    {
        QVERIFY(CopyProgramDatabase(dbPath()));
        basConstants::gsDBPath = dbPath();
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
        db = db::OpenDatabase(dbPath());
        medialibrary::RegisterForms();
    }
    ~MediaFixture() override
    {
        db.Close();
        ResetGlobals();
    }

    qint64 addMedium(int kind, const QString& title, const QString& columns = QString(),
                     const QString& values = QString()) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblCDAV (EintragTypNummer, Titel%1) VALUES (%2, %3%4)")
                       .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
                       .arg(kind)
                       .arg(db::sql::QuoteText(title),
                            values.isEmpty() ? QString() : QStringLiteral(", ") + values));
        return value(QStringLiteral("SELECT max(cdav_id) FROM tblCDAV")).toLongLong();
    }
    void addTrack(qint64 medium, const QString& title) const
    {
        db.Execute(QStringLiteral("INSERT INTO tblCDAVInhalte (cdav_id, Titel) VALUES (%1, %2)")
                       .arg(medium)
                       .arg(db::sql::QuoteText(title)));
    }
    QVariant value(const QString& sql) const
    {
        db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
        return rs.IsEOF() ? QVariant() : rs.value(0);
    }
    QString text(const QString& sql) const { return value(sql).toString(); }
    int count(const QString& sql) const { return value(QStringLiteral("SELECT count(*) FROM ") + sql).toInt(); }

    static void setting(const char* key, const QString& value)
    {
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"), QString::fromLatin1(key),
                              value);
    }

    // Opens the media form on page over the overview of the kind's media, as
    // the main window does, and runs steps on it; steps end by closing it.
    void onForm(int kind, int page, const std::function<void(QWidget&)>& steps)
    {
        OverviewMain main(dbPath(), QStringLiteral("VELUNDA - CD Audio Video"));
        main.mediaKind = kind;
        main.datPando->setDatabaseName(dbPath());
        db::QueryDef q = main.datPando->Database().QueryDefs(QStringLiteral("qryCDAV_PandoCompletti"));
        q.setParameter(QStringLiteral("SelectedCDAVTyp"), kind);
        main.datPando->setRecordset(q.OpenRecordset());
        dialogs().handleForm(QStringLiteral("frmCDVideo"), [&](QWidget& form) {
            steps(form);
            if (form.isVisible())
                ctl<QPushButton>(form, "cmdEscape")->click();
        });
        basVelunda::OpenModuleForm(modules::Area::CDVideo, page, main);
        dialogs().verifyDone();
    }

    db::Database db;
};
