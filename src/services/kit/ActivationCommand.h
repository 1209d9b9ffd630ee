#pragma once
// What the next module form that is activated does once: first the action
// the main window's toolbar asked for as it opened the form (a new record,
// the print preview), then a command: the frame window's list bar opens the
// literature form's keyword dialog this way, from the page the item chose.

#include <functional>
#include <utility>

class QWidget;

namespace basVelunda {

enum class PendingAction { None, NewRecord, PrintPreview };

namespace activation {
// Defined here, not in the library, so that code linking only the headers
// (the test fixture's reset) reaches the same one.
inline PendingAction requested = PendingAction::None;
} // namespace activation

// None withdraws an action not yet taken.
inline void RequestOnNextActivation(PendingAction action)
{
    activation::requested = action;
}
// The action asked for, left in place.
inline PendingAction RequestedOnNextActivation()
{
    return activation::requested;
}
// The action, taken: it runs once only.
inline PendingAction TakePendingAction()
{
    return std::exchange(activation::requested, PendingAction::None);
}

// An empty command clears one not yet run.
void RunOnNextActivation(std::function<void(QWidget& form)> command);
// The command, taken: it runs once only.
std::function<void(QWidget& form)> TakeActivationCommand();

} // namespace basVelunda
