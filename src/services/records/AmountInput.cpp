#include "services/records/AmountInput.h"

#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/AppError.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageShowing.h"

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
            amountinput::textOnEntry = box->text();
        } else if (box && event->type() == QEvent::FocusOut && !box->isReadOnly()) {
            if (CheckedOnLeaving(box))
                basVelunda::CheckCurrencyInput(box);
            amountinput::textOnEntry.clear();
        }
        return false;
    }
};

} // namespace

bool CheckedOnLeaving(const QWidget* box)
{
    // Hidden from the start of closing on: the focus leaves as the window
    // is taken off the screen. A message box (a question whether to close)
    // takes the focus for a while only: it comes back to the box.
    return box && !box->window()->isHidden() && !Dialogs::MessageBoxShowing();
}

void AttachChecks(QLineEdit* box)
{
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

vb::Currency Largest()
{
    return vb::Currency::fromRaw(999'999'999'999'900);
}

namespace {

// What a text reads as: none when it is no amount; an amount beyond even
// the Currency range has no value.
struct Reading {
    std::optional<vb::Currency> amount;
    bool fits = false;   // within Largest() either way
};

std::optional<Reading> read(const QString& text)
{
    if (!vb::IsNumeric(text))
        return std::nullopt;
    try {
        const vb::Currency amount = vb::CCur(text);
        return Reading{amount, amount <= Largest() && amount >= -Largest()};
    } catch (const AppError& e) {
        if (e.number() != 6)
            return std::nullopt;
        return Reading{};
    }
}

} // namespace

bool OutOfRange(const QString& text)
{
    const std::optional<Reading> r = read(text);
    return r && !r->fits;
}

std::optional<vb::Currency> Parse(const QString& text)
{
    const std::optional<Reading> r = read(text);
    return r ? r->amount : std::nullopt;
}

} // namespace amountinput
