/*
 * Gives each test its own copy of the program database and points the global path at it. Trips and
 * lookup rows go in through SQL; the overview and the module form are then opened on the same
 * file, and results are read back through db.
 */
#include "TripFixture.h"

#include "ProgramDatabase.h"
#include "ResetGlobals.h"

#include "modules/trips/TripsRegistration.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include "platform/db/Sql.h"

#include <QTest>

TripFixture::TripFixture()
{
    QVERIFY(CopyProgramDatabase(dbPath()));
    basConstants::gsDBPath = dbPath();
    db = db::OpenDatabase(dbPath());
}

OverviewMain& TripFixture::main()
{
    if (!m_main) {
        m_main = new OverviewMain(dbPath(), QStringLiteral("VELUNDA - Reisearchiv"), QStringLiteral("qryReiseziel"));
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
    }
    // Refreshed on each call, not just the first, so that trips added since then are in the
    // overview.
    m_main->datPando->Refresh();
    return *m_main;
}

// The form must be loaded before its page is chosen and shown, and the activation still pending
// after show() is run by hand, so the caller gets a form that is ready to use.
ModuleForm* TripFixture::openForm(int page)
{
    trips::RegisterForms();
    QWidget* made = basVelunda::CreateForm(modules::FormName(modules::Area::Reise), main());
    auto* form = dynamic_cast<ModuleForm*>(made);
    FormLifecycle& lifecycle = form->form();
    lifecycle.Load();
    form->SSTab1()->setTab(page);
    made->show();
    lifecycle.RunPendingActivation();
    return form;
}

qint64 TripFixture::count(const QString& table) const
{
    return value(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}

// The overview goes first, while the database is still open, and the globals are reset last.
TripFixture::~TripFixture()
{
    delete m_main;
    db.Close();
    ResetGlobals();
}

// Only the title is quoted; columns and values go into the SQL as they are, so text values need
// their own quotes. "Bilder" with "'bleibt'" gives (Titel, Bilder) VALUES (..., 'bleibt'). The
// highest ID is taken as that of the new row.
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
    // rowid spares the helper from knowing the name of each table's key column.
    return value(QStringLiteral("SELECT max(rowid) FROM ") + table).toLongLong();
}

void TripFixture::exec(const QString& sql) const
{
    db.Execute(sql);
}

QVariant TripFixture::value(const QString& sql) const
{
    db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
    // No row and a NULL field both come back as a null QVariant.
    return rs.IsEOF() ? QVariant() : rs.value(0);
}
