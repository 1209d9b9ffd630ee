/*
 * Gives each depot test its own copy of the program database, with helpers to open the form, add
 * securities and read data back. The constructor copies the file before opening it; the main
 * window is made on first use, and the destructor takes everything down again. Comparing two
 * snapshots shows whether a step changed any table.
 */
#include "DepotFixture.h"

#include "ProgramDatabase.h"
#include "ResetGlobals.h"

#include "platform/db/Sql.h"
#include "modules/depot/DepotRegistration.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/records/ModuleForm.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/report/ReportControl.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QTest>

DepotFixture::DepotFixture()
{
    QVERIFY(CopyProgramDatabase(dbPath()));
    basConstants::gsDBPath = dbPath();
    db = db::OpenDatabase(dbPath());
}

// Created on the first call and owned by the fixture, so callers must not delete it.
OverviewMain& DepotFixture::main()
{
    if (!m_main) {
        m_main = new OverviewMain(dbPath(), QStringLiteral("VELUNDA - Depot"), QStringLiteral("qryDepot"));
        // The one report control outlives each test: point it at this database.
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
    }
    return *m_main;
}

void DepotFixture::openOverview()
{
    main().datPando->Refresh();
}

// The form is loaded before its page is chosen, and the pending activation is run here so that
// callers need not wait for it.
Form* DepotFixture::openDepot(int page)
{
    depot::RegisterForms();
    auto* form = dynamic_cast<Form*>(basVelunda::CreateForm(modules::FormName(modules::Area::Depot), main()));
    form->Load();
    dynamic_cast<ModuleForm*>(form)->SSTab1()->setTab(page);
    form->show();
    form->RunPendingActivation();
    return form;
}

DepotFixture::~DepotFixture()
{
    // The window goes before the database is closed and the globals are reset.
    delete m_main;
    db.Close();
    ResetGlobals();
}

qint64 DepotFixture::addSecurity(const QString& title, const QString& purchase, const QString& current,
                                 const QString& sale, const QString& depotNr, const QString& kind)
{
    // %2 and %3 occur twice: the purchase price is also the Jahrestief, the current price also the
    // 52WHoch. Prices go in unquoted, so they must be valid SQL.
    exec(QStringLiteral("INSERT INTO tblDepot (Titel, WKN, Anzahl, KaufPreis, AktuellerKurs, Verkaufspreis, "
                        "\"52WHoch\", Jahrestief, DepotNr, WertpapierartID) VALUES (%1, 'A0B1C2', 10, %2, %3, %4, "
                        "%3, %2, %5, (SELECT WertpapierartID FROM tblDepotWertpapierArt WHERE Wertpapierart = %6))")
             .arg(db::sql::QuoteText(title), purchase, current, sale,
                  depotNr.isEmpty() ? QStringLiteral("NULL") : db::sql::QuoteText(depotNr), db::sql::QuoteText(kind)));
    return value(QStringLiteral("SELECT max(DepotID) FROM tblDepot")).toLongLong();
}

void DepotFixture::exec(const QString& sql) const
{
    db.Execute(sql);
}

// The first field of the first row, or an invalid QVariant without rows.
QVariant DepotFixture::value(const QString& sql) const
{
    db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
    return rs.IsEOF() ? QVariant() : rs.value(0);
}

DepotFixture::Snapshot DepotFixture::snapshot() const
{
    Snapshot out;
    const db::TableDefList tables = db.TableDefs();
    for (int i = 0; i < tables.Count(); ++i) {
        const QString name = tables[i].Name();
        // The fixed row order lets unchanged tables compare equal.
        db::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::sql::QuoteIdentifier(name)), db::dbOpenSnapshot);
        // Creates the entry even for an empty table.
        QList<QVariantList>& rows = out[name];
        while (!rs.IsEOF()) {
            QVariantList row;
            for (int f = 0; f < rs.FieldCount(); ++f)
                row << rs.value(f);
            rows << row;
            rs.MoveNext();
        }
    }
    return out;
}
