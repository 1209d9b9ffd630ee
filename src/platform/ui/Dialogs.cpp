/*
 * Turns requests for message boxes, input boxes and modal forms into calls on one exchangeable
 * backend. The functions first fill in default titles and bring flags into range, so a backend
 * gets values it can use without checking. The backend pointer and the count of open message boxes
 * are shared by the whole program, and nothing here locks them.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageShowing.h"

#include "platform/ui/Form.h"
#include "platform/ui/QtDialogBackend.h"

#include <QPointer>
#include <QWidget>

namespace Dialogs {

namespace {

DialogBackend*& current()
{
    static DialogBackend* backend = nullptr;
    return backend;
}

int buttonCount(int buttons)
{
    switch (buttons) {
    case Msg::OKOnly: return 1;
    case Msg::OKCancel:
    case Msg::YesNo:
    case Msg::RetryCancel: return 2;
    default: return 3;
    }
}

QString titleOrDefault(const QString& title)
{
    return title.isEmpty() ? DefaultTitle : title;
}

} // namespace

// Only the bare pointer is kept and it is never deleted here, so the caller owns the backend and
// must keep it alive until another is set.
DialogBackend* SetBackend(DialogBackend* backend)
{
    DialogBackend* previous = current();
    current() = backend;
    return previous;
}

DialogBackend& Backend()
{
    if (current())
        return *current();
    static QtDialogBackend real;
    return real;
}

QString NormalizeLineBreaks(const QString& text)
{
    QString out = text;
    // Pairs go first: replacing a lone "\r" before them would turn "\r\n" into two line breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

namespace {
// Message boxes up now: one may ask while another waits for its answer.
int messageBoxesUp = 0;
} // namespace

int MsgBox(const QString& text, int flags, const QString& title)
{
    MessageRequest r;
    r.text = text;
    r.title = titleOrDefault(title);
    r.buttons = flags & 0x7;
    if (r.buttons > Msg::RetryCancel)
        r.buttons = Msg::OKOnly;
    r.icon = flags & 0x70;
    if (r.icon > Msg::Information)
        r.icon = Msg::NoIcon;
    // Bits 8 and 9 hold the default button counted from 0. Flags of 0x100 with OKOnly give 2,
    // which exceeds the single button, so 1 is used.
    r.defaultButton = ((flags >> 8) & 0x3) + 1;
    if (r.defaultButton > buttonCount(r.buttons))
        r.defaultButton = 1;
    ++messageBoxesUp;
    // The destructor lowers the count even when the backend throws.
    struct Down {
        ~Down() { --messageBoxesUp; }
    } down;
    return Backend().messageBox(r);
}

bool MessageBoxShowing()
{
    return messageBoxesUp > 0;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    InputRequest r{prompt, titleOrDefault(title), defaultText};
    return Backend().inputBox(r).value_or(QString());
}

std::optional<QString> PasswordBox(const QString& prompt, const QString& title)
{
    InputRequest r{prompt, titleOrDefault(title), QString()};
    r.masked = true;
    return Backend().inputBox(r);
}

void ShowModal(QWidget* form, QWidget* opener)
{
    if (!form)
        return;
    // Either window may be deleted while the modal loop runs, so both are reached through guarded
    // pointers afterwards.
    QPointer<QWidget> openerGuard(opener);
    QPointer<QWidget> formGuard(form);
    if (auto* life = dynamic_cast<FormLifecycle*>(form)) {
        life->Load();
        if (life->IsUnloaded())
            return; // its load handler closed it again: nothing to show
    }
    Backend().runModal(form, [formGuard] {
        // Runs the activation that showing the form left pending; the timer queued for it then
        // finds nothing to do.
        if (auto* life = dynamic_cast<FormLifecycle*>(formGuard.data()))
            life->RunPendingActivation();
    });
    if (!openerGuard || !openerGuard->isVisible())
        return;
    if (auto* life = dynamic_cast<FormLifecycle*>(openerGuard.data()); life && !life->IsUnloaded())
        life->Activate();
}

} // namespace Dialogs
