/*
 * Gives each inventory test its own copy of the program database, SQL shortcuts on it and windows
 * opened over it. The constructor points the global path at the copy before connecting, and the
 * destructor undoes the set-up. Rows go in through db by plain SQL; main() and openForm() then
 * reread the same file, so a test adds its items before it opens the form.
 */
#include "InventoryFixture.h"

#include "ProgramDatabase.h"
#include "ResetGlobals.h"

#include "modules/inventory/InventoryRegistration.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/db/Sql.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QTest>

InventoryFixture::InventoryFixture()
{
    QVERIFY(CopyProgramDatabase(dbPath()));
    basConstants::gsDBPath = dbPath();
    db = db::OpenDatabase(dbPath());
}

InventoryFixture::~InventoryFixture()
{
    // The window goes before the connection and the globals are cleared; if main() never ran,
    // deleting null does nothing.
    delete m_main;
    db.Close();
    ResetGlobals();
}

OverviewMain& InventoryFixture::main()
{
    if (!m_main) {
        m_main = new OverviewMain(dbPath(), QStringLiteral("VELUNDA - Inventar"), QStringLiteral("qryHaushalt"));
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
    }
    // Refreshed on every call, so items inserted by SQL since the last one are among the records.
    m_main->datPando->Refresh();
    return *m_main;
}

QWidget* InventoryFixture::openForm(int page)
{
    inventory::RegisterForms();
    QWidget* form = basVelunda::CreateForm(modules::FormName(modules::Area::Inventar), main());
    FormLifecycle& life = Module(form).form();
    // Load comes before the page is set, and the activation last, once the form is shown.
    life.Load();
    Module(form).SSTab1()->setTab(page);
    form->show();
    life.RunPendingActivation();
    return form;
}

namespace {

// The title is quoted here, further columns and values go in as they are: Regal with StandortID
// and 3 gives (Bezeichnung, StandortID) VALUES ('Regal', 3).
QString insert(const QString& table, const QString& titleField, const QString& title, const QString& columns,
               const QString& values)
{
    return QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4%5)")
        .arg(table, titleField, columns.isEmpty() ? QString() : QStringLiteral(", ") + columns,
             db::sql::QuoteText(title), values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

} // namespace

qint64 InventoryFixture::addItem(const QString& name, const QString& columns, const QString& values)
{
    exec(insert(QStringLiteral("tblHaushalt"), QStringLiteral("Bezeichnung"), name, columns, values));
    return value(QStringLiteral("SELECT max(HaushaltID) FROM tblHaushalt")).toLongLong();
}

qint64 InventoryFixture::addDamage(const QString& title, const QString& columns, const QString& values)
{
    exec(insert(QStringLiteral("tblHaushaltsSchaeden"), QStringLiteral("VersSchaden"), title, columns, values));
    return value(QStringLiteral("SELECT max(SchadenID) FROM tblHaushaltsSchaeden")).toLongLong();
}

qint64 InventoryFixture::addLookup(const QString& table, const QString& field, const QString& text)
{
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, field, db::sql::QuoteText(text)));
    // rowid spares knowing the name of the table's key.
    return value(QStringLiteral("SELECT max(rowid) FROM ") + table).toLongLong();
}

qint64 InventoryFixture::lookupId(const QString& table, const QString& key, const QString& field,
                                  const QString& text) const
{
    // No match gives NULL, hence 0.
    return value(QStringLiteral("SELECT min(%1) FROM %2 WHERE %3 = %4")
                     .arg(key, table, field, db::sql::QuoteText(text)))
        .toLongLong();
}

void InventoryFixture::exec(const QString& sql) const
{
    db.Execute(sql);
}

QVariant InventoryFixture::value(const QString& sql) const
{
    db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
    // No row gives an invalid QVariant, which reads as 0 or empty text.
    return rs.IsEOF() ? QVariant() : rs.value(0);
}

qint64 InventoryFixture::count(const QString& table) const
{
    return value(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}
