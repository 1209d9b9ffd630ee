// The one source of these tests that includes the form's class: the totals
// of the selection are shown rounded to cents, the tests compare them exact.
// Everything else reaches the form through KasseForm.

#include "CashbookFixture.h"

#include "modules/cashbook/frmKasse.h"

basVelunda::IncomeExpenseTotals SelectionTotalsOf(const KasseForm& form)
{
    return dynamic_cast<frmKasse&>(*form.window).SelectionTotals();
}
