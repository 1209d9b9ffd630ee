/*
 * Gives a drive book test its own copy of the program database and the objects that work on it.
 * The constructor copies the file, points the global path at the copy and opens it. The add
 * helpers then write rows by SQL, and main() and openForm() build the overview and the form on
 * those rows, so rows wanted on screen go in before openForm() is called. The destructor takes
 * everything down again and resets the globals.
 */
#include "DriveFixture.h"

#include "ProgramDatabase.h"
#include "ResetGlobals.h"

#include "modules/cashbook/CashbookRegistration.h"
#include "modules/drivebook/DriveBookRegistration.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/records/ModuleForm.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/db/Sql.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QTest>

DriveFixture::DriveFixture()
{
    QVERIFY(CopyProgramDatabase(dbPath()));
    basConstants::gsDBPath = dbPath();
    db = db::OpenDatabase(dbPath());
    // Receipts are booked into the cash book through its registered voucher dialog.
    cashbook::RegisterForms();
}

OverviewMain& DriveFixture::main()
{
    if (!m_main) {
        m_main = new OverviewMain(dbPath(), QStringLiteral("VELUNDA - Fahrtenbuch"), QStringLiteral("qryDriveBookFahrt"));
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
    }
    // Read again on every call, so drives inserted after the overview was made are found too.
    m_main->datPando->Refresh();
    return *m_main;
}

Form* DriveFixture::openForm(int page)
{
    drivebook::RegisterForms();
    auto* form = dynamic_cast<Form*>(basVelunda::CreateForm(modules::FormName(modules::Area::DriveBook), main()));
    form->Load();
    moduleOf(form).SSTab1()->setTab(page);
    form->show();
    form->RunPendingActivation();
    return form;
}

qint64 DriveFixture::count(const QString& table) const
{
    // The text goes in unquoted after FROM, so a caller may append a WHERE clause to the table
    // name.
    return value(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}

DriveFixture::~DriveFixture()
{
    // The overview works on the same file, so it goes before the database is closed.
    delete m_main;
    db.Close();
    ResetGlobals();
}

qint64 DriveFixture::addDrive(const QString& destination, const QString& departure, const QString& plate)
{
    exec(QStringLiteral("INSERT INTO tblDriveBook (KfzZeichen, Fahrtziel, Abreise, Ankunft) VALUES (%1, %2, %3, %3)")
             .arg(db::sql::QuoteText(plate), db::sql::QuoteText(destination), db::sql::QuoteText(departure)));
    return value(QStringLiteral("SELECT max(FahrtID) FROM tblDriveBook")).toLongLong();
}

qint64 DriveFixture::addReceipt(qint64 drive, const QString& amount, bool deductible, const QString& payee,
                                qint64 countryId)
{
    // The drive's key is filled in first, then all texts in one arg() call, so a percent sign in
    // the payee is not taken for a placeholder. Country 0 is stored as NULL.
    exec(QStringLiteral("INSERT INTO tblDriveBookKosten (FahrtID, Datum, Betrag, Absetzbar, Empfaenger, "
                        "LandIDWaehrung, KfzAusgabe) VALUES (%1, (SELECT Abreise FROM tblDriveBook "
                        "WHERE FahrtID = %1), %2, %3, %4, %5, 1)")
             .arg(drive)
             .arg(amount, deductible ? QStringLiteral("1") : QStringLiteral("0"), db::sql::QuoteText(payee),
                  countryId ? QString::number(countryId) : QStringLiteral("NULL")));
    return value(QStringLiteral("SELECT max(KostenID) FROM tblDriveBookKosten")).toLongLong();
}

qint64 DriveFixture::country(const QString& name) const
{
    return value(QStringLiteral("SELECT LandID FROM tblLaender WHERE Land = %1").arg(db::sql::QuoteText(name)))
        .toLongLong();
}

void DriveFixture::exec(const QString& sql) const
{
    db.Execute(sql);
}

QVariant DriveFixture::value(const QString& sql) const
{
    db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
    // No row gives a null QVariant, which the callers' conversions turn into 0 or an empty text.
    return rs.IsEOF() ? QVariant() : rs.value(0);
}
