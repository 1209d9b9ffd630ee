#pragma once
// The cash book over a fresh program database: a stand-in main window
// holding the cash-book overview, helpers to put vouchers and planned
// payments in place, and the module form opened as the main window opens it.

#include "StandInMain.h"
#include "TestFixture.h"

#include "services/ModuleForm.h"

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>
#include <QString>

class DataControl;
class StatusBar;
class frmKasse;

class CashMain : public StandInMain {
public:
    explicit CashMain(const QString& dbPath)
        : StandInMain(dbPath, QString(), QStringLiteral("VELUNDA - Haushaltsbuch"))
    {
    }
};

class CashbookFixture : public TestFixture {
public:
    CashbookFixture();
    ~CashbookFixture() override;

    db::Database db;
    CashMain* main = nullptr;

    // Kind 0 income (amount as given), 1 expense (stored negated).
    qint64 addVoucher(int kind, double amount, const QDate& date, int account = 1, int type = 1,
                      const QString& vonAn = QStringLiteral("Jemand"));
    qint64 addPlanned(int kind, double amount, const QDate& date, const QString& recipient, int account = 1,
                      int type = 1);

    // The overview on the cash book's vouchers (or another query), on its first row.
    void openOverview(const QString& source = QStringLiteral("qryBelegAlleKonten"));
    // The form shown on a page, activated as after its first show.
    frmKasse* openKasse(int page = 1);

    QVariant value(const QString& sql) const;
    qint64 count(const QString& table) const;
};
