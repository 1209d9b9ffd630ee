#include "modules/cashbook/CashbookRegistration.h"

namespace cashbook {

void RegisterForms()
{
}

} // namespace cashbook
