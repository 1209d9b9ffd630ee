/*
 * Watches an amount box through an event filter: on focus-in the text goes to the shared
 * gsOldValue, on focus-out CheckCurrencyInput runs and gsOldValue is cleared. Since gsOldValue is
 * one global, it holds the text of the box entered last. Parse works apart from this and touches
 * no box.
 */
#include "services/AmountInput.h"

#include "services/basConstants.h"
#include "services/basVelunda.h"

#include "platform/AppError.h"
#include "platform/ui/KeyRules.h"

#include <QEvent>
#include <QLineEdit>

namespace amountinput {

namespace {

class AmountChecks : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && event->type() == QEvent::FocusIn) {
            basConstants::gsOldValue = box->text();
        } else if (box && event->type() == QEvent::FocusOut && !box->isReadOnly()) {
            // The check must run before the clear, while gsOldValue still holds the text from
            // focus-in.
            basVelunda::CheckCurrencyInput(box);
            basConstants::gsOldValue.clear();
        }
        // False passes the event on, so the box still does its own focus handling.
        return false;
    }
};

} // namespace

void AttachChecks(QLineEdit* box)
{
    // The filter is a child of the box, so Qt deletes it with the box.
    if (box)
        box->installEventFilter(new AmountChecks(box));
}

void ApplyAmountKeys(QLineEdit* box)
{
    KeyRules::apply(box, {KeyRule::EnterAsTab, KeyRule::Chars{44, 57, {8}}});
}

void ApplyTextKeys(QLineEdit* box)
{
    KeyRules::apply(box, {KeyRule::EnterAsTab, KeyRule::MaxTyped{50}});
}

std::optional<vb::Currency> Parse(const QString& text)
{
    if (!vb::IsNumeric(text))
        return std::nullopt;
    // A text can pass IsNumeric and still make CCur throw; that also ends as no amount.
    try {
        return vb::CCur(text);
    } catch (const AppError&) {
        return std::nullopt;
    }
}

} // namespace amountinput
