#include "exchange/ExchangeRegistration.h"

#include "exchange/frmImportDialog.h"
#include "exchange/frmVL_EX_Import.h"

#include "services/FormRegistry.h"

namespace exchange {

void RegisterForms()
{
    basVelunda::RegisterForm(QStringLiteral("frmImportDialog"),
                             [](OverviewSource& overview) { return new frmImportDialog(&overview); });
    basVelunda::RegisterForm(QStringLiteral("frmVL_EX_Import"), [](OverviewSource&) { return new frmVL_EX_Import(); });
}

} // namespace exchange
