/*
 * Copies the program database, opens the copy and gives the tests helpers to insert rows, query
 * them and open the form on them. The add methods build SQL text, run it through exec and read the
 * new key back through value. The overview is made by main on first use and kept until the
 * destructor. Since openForm passes it to the form it creates, trips have to be inserted before a
 * form is opened.
 */
#include "TravelFixture.h"

#include "ProgramDatabase.h"
#include "ResetGlobals.h"

#include "modules/cashbook/CashbookRegistration.h"
#include "modules/travelcost/TravelCostRegistration.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/records/ModuleForm.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/db/Sql.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QTest>

TravelFixture::TravelFixture()
{
    QVERIFY(CopyProgramDatabase(dbPath()));
    basConstants::gsDBPath = dbPath();
    db = db::OpenDatabase(dbPath());
    // Receipts are booked into the cash book through its registered voucher dialog.
    cashbook::RegisterForms();
}

TravelMain& TravelFixture::main()
{
    if (!m_main) {
        m_main = new TravelMain(dbPath(), QStringLiteral("VELUNDA - Reisekosten"), QStringLiteral("qryTravelCostReisen"));
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
    }
    // Refreshed on each call, so that trips inserted since the last one are seen.
    m_main->datPando->Refresh();
    return *m_main;
}

Form* TravelFixture::openForm(int page)
{
    // Registration has to come before CreateForm looks the form up by name. The page is set after
    // Load and before the form is shown.
    travelcost::RegisterForms();
    auto* form = dynamic_cast<Form*>(basVelunda::CreateForm(modules::FormName(modules::Area::TravelCost), main()));
    form->Load();
    moduleOf(form).SSTab1()->setTab(page);
    form->show();
    form->RunPendingActivation();
    return form;
}

qint64 TravelFixture::count(const QString& table) const
{
    return value(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}

TravelFixture::~TravelFixture()
{
    // The overview goes before the database is closed. Without a call to main the pointer is null
    // and delete does nothing.
    delete m_main;
    db.Close();
    ResetGlobals();
}

namespace {

QString dateLiteral(const QString& date)
{
    return date.isEmpty() ? QStringLiteral("NULL") : db::sql::QuoteText(date);
}

} // namespace

qint64 TravelFixture::addTrip(const QString& title, const QString& departure, const QString& arrival, bool business,
                              const QString& extraColumns, const QString& extraValues)
{
    // One arg call fills the six places in a single pass, so a title holding "%1" is not expanded
    // again. Extra columns and values are raw SQL: "Bilder" and "'Album Wien'" become ", Bilder"
    // and ", 'Album Wien'".
    exec(QStringLiteral("INSERT INTO tblTravelCostReisen (Titel, Abreise, Ankunft, Geschaeftlich%1) "
                        "VALUES (%2, %3, %4, %5%6)")
             .arg(extraColumns.isEmpty() ? QString() : QStringLiteral(", ") + extraColumns, db::sql::QuoteText(title),
                  dateLiteral(departure), dateLiteral(arrival), business ? QStringLiteral("-1") : QStringLiteral("0"),
                  extraValues.isEmpty() ? QString() : QStringLiteral(", ") + extraValues));
    return value(QStringLiteral("SELECT max(ReiseID) FROM tblTravelCostReisen")).toLongLong();
}

qint64 TravelFixture::addReceipt(qint64 trip, const QString& amount, bool deductible, const QString& payee,
                                 qint64 countryId)
{
    // The first arg puts the trip into both %1 places, the second fills %2 to %5. The receipt is
    // dated on the trip's departure and gets the lowest expense type; country 0 is stored as NULL.
    exec(QStringLiteral("INSERT INTO tblTravelCostKosten (ReiseID, Datum, Betrag, Absetzbar, Empfaenger, "
                        "LandIDWaehrung, AusgabenartID) VALUES (%1, (SELECT Abreise FROM tblTravelCostReisen "
                        "WHERE ReiseID = %1), %2, %3, %4, %5, (SELECT min(AusgabenartID) FROM tblAusgabenart))")
             .arg(trip)
             .arg(amount, deductible ? QStringLiteral("-1") : QStringLiteral("0"), db::sql::QuoteText(payee),
                  countryId ? QString::number(countryId) : QStringLiteral("NULL")));
    return value(QStringLiteral("SELECT max(KostenID) FROM tblTravelCostKosten")).toLongLong();
}

qint64 TravelFixture::addStation(qint64 trip, const QString& date, const QString& place)
{
    exec(QStringLiteral("INSERT INTO tblTravelCostStationen (ReiseID, Datum, Station, Zweck) VALUES (%1, %2, %3, 'Termin')")
             .arg(trip)
             .arg(dateLiteral(date), db::sql::QuoteText(place)));
    return value(QStringLiteral("SELECT max(StationID) FROM tblTravelCostStationen")).toLongLong();
}

qint64 TravelFixture::country(const QString& name) const
{
    // A name not in the list gives 0, because value then returns an invalid QVariant.
    return value(QStringLiteral("SELECT LandID FROM tblLaender WHERE Land = %1").arg(db::sql::QuoteText(name)))
        .toLongLong();
}

void TravelFixture::exec(const QString& sql) const
{
    db.Execute(sql);
}

QVariant TravelFixture::value(const QString& sql) const
{
    db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
    return rs.IsEOF() ? QVariant() : rs.value(0);
}
