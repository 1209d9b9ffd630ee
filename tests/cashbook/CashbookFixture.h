#pragma once
// The cash book over a fresh program database: a stand-in main window
// holding the cash-book overview, helpers to put vouchers and planned
// payments in place, and the module form opened as the main window opens it.

#include "OverviewMain.h"
#include "TestFixture.h"
#include "UiDriver.h"

#include "services/records/ModuleForm.h"
#include "services/kit/SetTotals.h"

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QPointer>
#include <QString>

#include <source_location>

class DataControl;
class StatusBar;

using CashMain = OverviewMain;

// The cash book's form as the tests hold it: the window with its life cycle
// (form->Unload()), the module form's members (form.module->SSTab1()) and
// its controls by object name (form.ctl<QLineEdit>("txtAuswahlVon")).
struct KasseForm {
    Form* window = nullptr;
    ModuleForm* module = nullptr;

    // The form shown as widget; fails the test when it is no module form.
    static KasseForm of(QWidget* widget, std::source_location where = std::source_location::current());

    Form* operator->() const { return window; }
    operator QWidget*() const { return window; }

    template <class T = QWidget>
    T* ctl(const char* name, std::source_location where = std::source_location::current()) const
    {
        return findControl<T>(window, QString::fromLatin1(name), where);
    }
};

// The form's selection totals, exact (the boxes show them rounded to cents).
basVelunda::IncomeExpenseTotals SelectionTotalsOf(const KasseForm& form);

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
    KasseForm openKasse(int page = 1);

    QVariant value(const QString& sql) const;
    qint64 count(const QString& table) const;
};
