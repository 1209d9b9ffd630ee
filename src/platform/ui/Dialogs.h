#pragma once
// The one way to show a message box, input box or modal form. Nothing else
// in the program opens a modal window itself, so tests can script every
// answer (see SetBackend).

#include "platform/ui/DialogBackend.h"
#include "platform/ui/Msg.h"

#include <QString>

#include <optional>

class QWidget;

namespace Dialogs {

// Title shown when a caller gives none.
inline const QString DefaultTitle = QStringLiteral("Velunda");

// flags = button set + icon + default button (Msg::...). Returns the answer.
// Line breaks may be written as "\r", "\n" or "\r\n".
int MsgBox(const QString& text, int flags = Msg::OKOnly, const QString& title = QString());

// The typed text, or "" when the user cancels.
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());
// An input box for a password: the typed text is masked and never
// preset. Nothing when the user cancels (an empty password is an answer).
std::optional<QString> PasswordBox(const QString& prompt, const QString& title = QString());

// Shows form modally (loading it first when it is one of our forms) and
// returns when it has closed. Then the opener's activation handler runs,
// when an opener is given and is still loaded.
void ShowModal(QWidget* form, QWidget* opener = nullptr);

// The backend in use; nullptr restores the real dialogs. Returns the previous one.
DialogBackend* SetBackend(DialogBackend* backend);
DialogBackend& Backend();

// "\r\n", "\r" and "\n" all become "\n".
QString NormalizeLineBreaks(const QString& text);

} // namespace Dialogs
