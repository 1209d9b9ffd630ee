#pragma once
// A command for the next module form that is activated, run once after its
// pending action: the frame window's list bar opens the literature form's
// keyword dialog this way, from the page the item chose.

#include <functional>

class QWidget;

namespace basVelunda {

// An empty command clears one not yet run.
void RunOnNextActivation(std::function<void(QWidget& form)> command);
// The command, taken: it runs once only.
std::function<void(QWidget& form)> TakeActivationCommand();

} // namespace basVelunda
