#include "exchange/ExchangeRegistration.h"

#include "exchange/ExchangeHooks.h"
#include "exchange/frmImportDialog.h"
#include "exchange/frmVL_EX_Import.h"
#include "exchange/frmQuery.h"
#include "exchange/frmVelundaUpgrade.h"

#include "services/kit/FormRegistry.h"

namespace exchange {

void RegisterForms()
{
    basVelunda::RegisterForm(QStringLiteral("frmImportDialog"),
                             [](OverviewSource& overview) { return new frmImportDialog(&overview); });
    basVelunda::RegisterForm(QStringLiteral("frmVL_EX_Import"), [](OverviewSource&) { return new frmVL_EX_Import(); });
    basVelunda::RegisterForm(QStringLiteral("frmVelundaUpgrade"), [](OverviewSource&) { return new frmVelundaUpgrade(); });
    // No command opens the query builder; it is there by name only.
    basVelunda::RegisterForm(QStringLiteral("frmQuery"), [](OverviewSource&) { return new frmQuery(); });
}

} // namespace exchange

// The program loads this library when one of its windows is first asked for
// and registers them, with what they use of the program, through this.
extern "C" void velunda_register_exchange(const exchange::ProgramHooks* hooks)
{
    exchange::RegisterForms();
    exchange::SetProgramHooks(*hooks);
}
