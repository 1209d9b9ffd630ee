/*
 * Sets up what a cash-book test runs in: a fresh copy of the program database, a connection to it
 * and a main window opened on it. A test seeds rows through the add helpers, points the overview
 * at a query and then opens the form, which is created against that window. The path also goes
 * into a global setting and the shared report control, so setup and teardown follow a fixed order.
 * The read helpers query the same database afterwards to check what was stored.
 */
#include "CashbookFixture.h"

#include "platform/db/Sql.h"

#include "ProgramDatabase.h"
#include "ResetGlobals.h"

#include "modules/cashbook/CashbookRegistration.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StatusBar.h"

#include <QTest>

CashbookFixture::CashbookFixture()
{
    basConstants::gsDBPath = dbPath();
    // The copy has to exist before the connection and the main window open it; if it fails,
    // QVERIFY returns here and main stays null.
    QVERIFY(CopyProgramDatabase(dbPath()));
    db = db::OpenDatabase(dbPath());
    main = new CashMain(dbPath(), QStringLiteral("VELUNDA - Haushaltsbuch"));
    // The one report control outlives each test: point it at this database.
    ReportLaunch::MainControl().setDataFiles(0, dbPath());
}

CashbookFixture::~CashbookFixture()
{
    // The window goes before the connection closes, and global state is reset last.
    delete main;
    db.Close();
    ResetGlobals();
}

qint64 CashbookFixture::addVoucher(int kind, double amount, const QDate& date, int account, int type,
                                   const QString& vonAn)
{
    // An expense of 12.5 is stored as -12.50; the kind also picks the type column, and the other
    // one is left out of the insert.
    const double stored = kind == 0 ? amount : -amount;
    db.Execute(QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, VonAn, Betreff, KontoID, %1) "
                              "VALUES (%2, %3, '%4', %5, 'Test', %6, %7)")
                   .arg(kind == 0 ? QStringLiteral("EinnahmenartID") : QStringLiteral("AusgabenartID"))
                   .arg(kind)
                   .arg(stored, 0, 'f', 2)
                   .arg(date.toString(Qt::ISODate), db::sql::QuoteText(vonAn))
                   .arg(account)
                   .arg(type));
    return value(QStringLiteral("SELECT MAX(BelegID) FROM tblBeleg")).toLongLong();
}

qint64 CashbookFixture::addPlanned(int kind, double amount, const QDate& date, const QString& recipient, int account,
                                   int type)
{
    const double stored = kind == 0 ? amount : -amount;
    db.Execute(QStringLiteral("INSERT INTO tblZahlungenGeplant (BelegTyp, Betrag, Zahlungstermin, Empfaenger, Betreff, "
                              "KontoID, %1) VALUES (%2, %3, '%4', '%5', 'Plan', %6, %7)")
                   .arg(kind == 0 ? QStringLiteral("EinnahmenartID") : QStringLiteral("AusgabenartID"))
                   .arg(kind)
                   .arg(stored, 0, 'f', 2)
                   .arg(date.toString(Qt::ISODate), recipient)
                   .arg(account)
                   .arg(type));
    return value(QStringLiteral("SELECT MAX(ZahlungID) FROM tblZahlungenGeplant")).toLongLong();
}

void CashbookFixture::openOverview(const QString& source)
{
    main->datPando->setRecordSource(source);
    main->datPando->Refresh();
}

KasseForm KasseForm::of(QWidget* widget, std::source_location where)
{
    // A failed cast is recorded as a test failure at the caller's line, but the handle still comes
    // back, with a null member.
    KasseForm form{dynamic_cast<Form*>(widget), dynamic_cast<ModuleForm*>(widget)};
    if (!form.window || !form.module)
        QTest::qFail("not a module form", where.file_name(), int(where.line()));
    return form;
}

KasseForm CashbookFixture::openKasse(int page)
{
    cashbook::RegisterForms();
    const KasseForm form = KasseForm::of(basVelunda::CreateForm(QStringLiteral("frmKasse"), *main));
    form->Load();
    form.module->SSTab1()->setTab(page);
    form->show();
    // Runs the activation now, so callers get a form that is already past it.
    form->RunPendingActivation();
    return form;
}

QVariant CashbookFixture::value(const QString& sql) const
{
    db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
    return rs.RecordCount() > 0 ? rs.value(0) : QVariant();
}

qint64 CashbookFixture::count(const QString& table) const
{
    return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}
