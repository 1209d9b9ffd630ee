#include "modules/depot/DepotRegistration.h"

#include "modules/depot/frmCurrencyConverter.h"

#include "services/FormRegistry.h"

namespace depot {

void RegisterForms()
{
    basVelunda::RegisterForm(QStringLiteral("frmCurrencyConverter"),
                             [](OverviewSource&) -> QWidget* { return new frmCurrencyConverter(); });
}

} // namespace depot
