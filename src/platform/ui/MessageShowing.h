#pragma once
// Whether a message box of Dialogs::MsgBox is up: it takes the focus from
// the window below while it is, and gives it back when answered.

namespace Dialogs {

bool MessageBoxShowing();

} // namespace Dialogs
