#include "modules/cashbook/CashbookRegistration.h"

#include "modules/cashbook/frmFreeBeleg.h"
#include "modules/cashbook/frmKasse.h"
#include "modules/cashbook/frmKasseBudget.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"

#include <QWidget>

namespace cashbook {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Kasse),
                             [](OverviewSource& overview) -> QWidget* { return new frmKasse(overview); });
    basVelunda::RegisterForm(QStringLiteral("frmKasseBudget"),
                             [](OverviewSource&) -> QWidget* { return new frmKasseBudget(); });
    // The travel expenses and the drive book book their receipts with it.
    basVelunda::RegisterDialog(QStringLiteral("frmFreeBeleg"),
                               [](const basVelunda::DialogRequest& request, const basVelunda::DialogDone& booked) {
                                   const auto* receipt = std::get_if<basVelunda::ReceiptRequest>(&request);
                                   return new frmFreeBeleg(receipt ? *receipt : basVelunda::ReceiptRequest(), booked);
                               });
}

bool NewEntryOnForm(QWidget* form)
{
    auto* kasse = dynamic_cast<frmKasse*>(form);
    if (!kasse)
        return false;
    kasse->NewEntryFromMainWindow();
    return true;
}

} // namespace cashbook

// The program loads this library when one of its windows is first asked for
// and registers them through this function.
extern "C" void velunda_register_cashbook()
{
    cashbook::RegisterForms();
}

extern "C" bool velunda_cashbook_new_entry(QWidget* form)
{
    return cashbook::NewEntryOnForm(form);
}
