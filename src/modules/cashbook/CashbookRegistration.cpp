#include "modules/cashbook/CashbookRegistration.h"

#include "modules/cashbook/frmKasse.h"

#include "services/FormRegistry.h"
#include "services/ModuleCatalogue.h"

#include <QWidget>

namespace cashbook {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Kasse),
                             [](OverviewSource& overview) -> QWidget* { return new frmKasse(overview); });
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
