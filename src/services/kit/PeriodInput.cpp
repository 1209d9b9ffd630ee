/*
 * Turns the texts of two date boxes into a period whose start is not after its end. Both readers
 * check first and convert afterwards, so a reading that is empty or refused leaves the caller's
 * period as it was.
 */
#include "services/kit/PeriodInput.h"

#include "services/records/basVelunda.h"

#include "platform/ui/Dialogs.h"
#include "platform/vb/Vb.h"

#include <QLineEdit>

namespace periodinput {

Reading Read(QLineEdit* from, QLineEdit* to, Period& period)
{
    QLineEdit* boxes[2] = {from, to};
    if ((from->text().trimmed() + to->text().trimmed()).isEmpty())
        return Reading::Empty;
    for (QLineEdit* box : boxes) {
        if (box->text().trimmed().isEmpty()) {
            Dialogs::MsgBox(QStringLiteral("Bitte Datum angeben."), Msg::Information);
            box->setFocus();
            return Reading::Refused;
        }
    }
    // A separate loop, so a missing date is reported before a wrong one: with "abc" in the first
    // box and nothing in the second, the user is asked for the second.
    for (QLineEdit* box : boxes) {
        if (basVelunda::CheckDateInput(box) != basVelunda::DateCheck::Valid)
            return Reading::Refused;
    }
    period.from = vb::CDate(from->text()).date();
    period.to = vb::CDate(to->text()).date();
    if (period.to < period.from) {
        // Dates and texts are swapped together so that boxes and period agree. The texts change
        // places as typed and are not rewritten from the dates.
        std::swap(period.from, period.to);
        const QString first = from->text();
        from->setText(to->text());
        to->setText(first);
    }
    return Reading::Valid;
}

Reading ReadRange(QLineEdit* from, QLineEdit* to, const QString& refused, Period& period)
{
    for (QLineEdit* box : {from, to}) {
        if (box->text().trimmed().isEmpty() || !vb::IsDate(box->text())) {
            Dialogs::MsgBox(refused, Msg::Information, basVelunda::MainCaption());
            return Reading::Refused;
        }
    }
    period.from = vb::CDate(from->text()).date();
    period.to = vb::CDate(to->text()).date();
    if (period.to < period.from) {
        std::swap(period.from, period.to);
        const QString first = from->text();
        from->setText(to->text());
        to->setText(first);
    }
    return Reading::Valid;
}

} // namespace periodinput
