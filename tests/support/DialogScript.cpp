/*
 * Plays a queue of prepared answers to the program's dialog calls, without waiting for a user. The
 * test fills the queue through the chainable step methods; each dialog call then describes itself
 * in a ShownDialog, appends that to the record and asks take() for the front step. A step that
 * does not match is reported through fail() and the dialog gets a harmless answer, so the code
 * under test runs on. verifyDone() belongs at the end, when steps still queued mean dialogs that
 * never came.
 */
#include "DialogScript.h"

#include "platform/ui/FileDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/Msg.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

namespace {

// Keeps a log entry on one line by writing each carriage return, line feed and NUL as a visible
// backslash sequence.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QChar(u'\0'), QStringLiteral("\\0"));
    return text;
}

QString iconName(int icon)
{
    switch (icon) {
    case Msg::Critical: return QStringLiteral("Critical");
    case Msg::Question: return QStringLiteral("Question");
    case Msg::Exclamation: return QStringLiteral("Exclamation");
    case Msg::Information: return QStringLiteral("Information");
    default: return QStringLiteral("NoIcon");
    }
}

QString buttonsName(int buttons)
{
    switch (buttons) {
    case Msg::OKCancel: return QStringLiteral("OKCancel");
    case Msg::AbortRetryIgnore: return QStringLiteral("AbortRetryIgnore");
    case Msg::YesNoCancel: return QStringLiteral("YesNoCancel");
    case Msg::YesNo: return QStringLiteral("YesNo");
    case Msg::RetryCancel: return QStringLiteral("RetryCancel");
    default: return QStringLiteral("OKOnly");
    }
}

// The answer is the index into names: 6 gives "Yes", and a value outside 1 to 7 gives "?" instead
// of reading past the array.
QString answerName(int answer)
{
    static const char* names[] = {"?", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
    return QString::fromLatin1(answer >= 1 && answer <= 7 ? names[answer] : names[0]);
}

// The answers a box with these buttons can return, which messageBox() checks a scripted answer
// against. An unlisted value counts as a box with OK alone, as it does in buttonsName().
QList<int> answersOf(int buttons)
{
    switch (buttons) {
    case Msg::OKCancel: return {Msg::OK, Msg::Cancel};
    case Msg::AbortRetryIgnore: return {Msg::Abort, Msg::Retry, Msg::Ignore};
    case Msg::YesNoCancel: return {Msg::Yes, Msg::No, Msg::Cancel};
    case Msg::YesNo: return {Msg::Yes, Msg::No};
    case Msg::RetryCancel: return {Msg::Retry, Msg::Cancel};
    default: return {Msg::OK};
    }
}

// The answer that leaves a box without agreeing to anything.
int leavingAnswer(int buttons)
{
    const QList<int> answers = answersOf(buttons);
    // The order matters: a YesNoCancel box is left with Cancel, not No. YesNo has no Cancel and
    // gives No, AbortRetryIgnore gives Abort, and a box with OK alone falls through to OK.
    for (int preferred : {Msg::Cancel, Msg::No, Msg::Abort}) {
        if (answers.contains(preferred))
            return preferred;
    }
    return Msg::OK;
}

} // namespace

QString ShownDialog::describe() const
{
    const QString quotedTitle = QLatin1Char('"') + title + QLatin1Char('"');
    switch (kind) {
    // Title and text are filled in last and in one arg() call, so a "%1" inside either is printed
    // as it stands and not taken for a placeholder.
    case Message:
        return QStringLiteral("MsgBox [%1, %2, Default%3] %4: %5")
            .arg(iconName(icon), buttonsName(buttons)).arg(defaultButton)
            .arg(quotedTitle, oneLine(text));
    case Input:
        return QStringLiteral("%4 %1: %2 [%3]").arg(quotedTitle, oneLine(text), defaultText,
                                                    masked ? QStringLiteral("PasswordBox") : QStringLiteral("InputBox"));
    case Open:
    case Save:
        return QStringLiteral("%1 %2 filter=\"%3\" index=%4 flags=%5 file=\"%6\"")
            .arg(kind == Open ? QStringLiteral("ShowOpen") : QStringLiteral("ShowSave"), quotedTitle,
                 filter)
            .arg(filterIndex).arg(flags).arg(oneLine(defaultText));
    case ModalForm:
        return QStringLiteral("Form %1 %2").arg(text, quotedTitle);
    }
    return {};
}

QString DialogScript::Step::describe() const
{
    switch (kind) {
    case StepKind::Message: return QStringLiteral("message box answered %1").arg(answerName(answer));
    case StepKind::Input:
        return cancel ? QStringLiteral("input box cancelled")
                      : QStringLiteral("input box answered \"%1\"").arg(text);
    case StepKind::File:
        return cancel ? QStringLiteral("file dialog cancelled")
                      : QStringLiteral("file dialog choosing %1").arg(files.join(QStringLiteral(", ")));
    case StepKind::Form:
        return QStringLiteral("form %1").arg(formName.isEmpty() ? QStringLiteral("(any)") : formName);
    }
    return {};
}

DialogScript& DialogScript::add(Step step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

// The default Where is evaluated at the call, so a step carries the test's own line and a later
// failure points there.
DialogScript& DialogScript::answerMsgBox(int answer, Where where)
{
    // The braces fill Step's members by position, here and in the other step methods; a change to
    // the order of those members must be made in each of them.
    return add({StepKind::Message, answer, false, {}, {}, {}, {}, where});
}

DialogScript& DialogScript::answerInputBox(const QString& text, Where where)
{
    return add({StepKind::Input, 0, false, text, {}, {}, {}, where});
}

DialogScript& DialogScript::cancelInputBox(Where where)
{
    return add({StepKind::Input, 0, true, {}, {}, {}, {}, where});
}

DialogScript& DialogScript::chooseFile(const QString& path, Where where)
{
    // Passes where on; without it a failure would name this line instead of the test's.
    return chooseFiles({path}, where);
}

DialogScript& DialogScript::chooseFiles(const QStringList& paths, Where where)
{
    return add({StepKind::File, 0, false, {}, paths, {}, {}, where});
}

DialogScript& DialogScript::cancelFileDialog(Where where)
{
    return add({StepKind::File, 0, true, {}, {}, {}, {}, where});
}

DialogScript& DialogScript::leaveActivationWith(QWidget* window)
{
    // A flag of its own is needed because a null window is a valid choice, meaning that no window
    // is left active.
    m_leaveActivation = true;
    m_activationLeftWith = window;
    return *this;
}

void DialogScript::leaveActivation() const
{
    if (m_leaveActivation)
        QApplication::setActiveWindow(m_activationLeftWith);
}

DialogScript& DialogScript::handleForm(const QString& objectName, FormAction action, Where where)
{
    return add({StepKind::Form, 0, false, {}, {}, objectName, std::move(action), where});
}

QStringList DialogScript::texts() const
{
    QStringList out;
    for (const ShownDialog& d : m_shown)
        out.append(d.text);
    return out;
}

QStringList DialogScript::log() const
{
    QStringList out;
    for (const ShownDialog& d : m_shown)
        out.append(d.describe());
    return out;
}

// Marks the running test as failed and returns, so each caller must still produce an answer for
// its dialog. The 201st recorded failure ends the process.
void DialogScript::fail(const QString& message, const Where& where)
{
    m_failures.append(message);
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
    // A loop that keeps asking must not run forever.
    if (m_failures.size() > 200)
        qFatal("Dialog script: too many unexpected dialogs, last: %s", qPrintable(message));
}

void DialogScript::verifyDone()
{
    while (!m_steps.empty()) {
        // Copied, because pop_front() destroys the queued step while its text and place are still
        // needed for the report.
        const Step step = m_steps.front();
        m_steps.pop_front();
        fail(QStringLiteral("Dialog script step never used: %1").arg(step.describe()), step.where);
    }
}

// Drops steps, record and failures, but leaves the focus and activation settings as they were.
void DialogScript::clear()
{
    m_steps.clear();
    m_shown.clear();
    m_failures.clear();
}

// Hands out the front step if its kind fits and, for a form, its name too; an empty name fits any
// form. A step that does not fit stays queued: if an input box is expected and a message box comes
// first, the box fails the test and the input box can still get its answer afterwards.
std::optional<DialogScript::Step> DialogScript::take(StepKind kind, const ShownDialog& dialog)
{
    if (m_steps.empty()) {
        fail(QStringLiteral("Unexpected dialog: %1").arg(dialog.describe()));
        return std::nullopt;
    }
    const Step& next = m_steps.front();
    const bool nameFits = kind != StepKind::Form || next.formName.isEmpty()
                          || next.formName == dialog.text;
    if (next.kind != kind || !nameFits) {
        fail(QStringLiteral("Unexpected dialog: %1 (script expected %2)")
                 .arg(dialog.describe(), next.describe()),
             next.where);
        return std::nullopt;
    }
    // next refers into the queue, so the step is copied out before it is removed.
    Step step = next;
    m_steps.pop_front();
    return step;
}

int DialogScript::messageBox(const MessageRequest& r)
{
    // Declared before taken and therefore destroyed after it: the focus goes back to its widget
    // first, and then the activation is moved. This runs on each return path.
    const auto answered = qScopeGuard([this] { leaveActivation(); });
    struct FocusTaken {
        // A QPointer, since the widget may be deleted before the focus is given back.
        QPointer<QWidget> widget;
        ~FocusTaken()
        {
            if (widget)
                widget->setFocus(Qt::ActiveWindowFocusReason);
        }
    } taken{m_takeFocus ? QApplication::focusWidget() : nullptr};
    if (taken.widget)
        taken.widget->clearFocus();
    ShownDialog d;
    d.kind = ShownDialog::Message;
    d.text = r.text;
    d.title = r.title;
    d.buttons = r.buttons;
    d.icon = r.icon;
    d.defaultButton = r.defaultButton;
    // Recorded before the script is asked, so shown() and log() also hold the unexpected dialogs.
    m_shown.append(d);
    const std::optional<Step> step = take(StepKind::Message, d);
    if (!step)
        return leavingAnswer(r.buttons);
    // The step is already used up here. Yes scripted for an OKCancel box fails the test, and the
    // box returns Cancel.
    if (!answersOf(r.buttons).contains(step->answer)) {
        fail(QStringLiteral("Answer %1 does not fit %2").arg(answerName(step->answer), d.describe()),
             step->where);
        return leavingAnswer(r.buttons);
    }
    return step->answer;
}

std::optional<QString> DialogScript::inputBox(const InputRequest& r)
{
    const auto answered = qScopeGuard([this] { leaveActivation(); });
    ShownDialog d;
    d.kind = ShownDialog::Input;
    d.text = r.prompt;
    d.title = r.title;
    d.defaultText = r.defaultText;
    d.masked = r.masked;
    m_shown.append(d);
    const std::optional<Step> step = take(StepKind::Input, d);
    // No value means cancelled, which differs from an answered box with empty text.
    if (!step || step->cancel)
        return std::nullopt;
    return step->text;
}

std::optional<FileAnswer> DialogScript::fileDialog(const FileRequest& r)
{
    const auto answered = qScopeGuard([this] { leaveActivation(); });
    ShownDialog d;
    d.kind = r.save ? ShownDialog::Save : ShownDialog::Open;
    // The title doubles as the text, so that texts() has an entry for file dialogs too.
    d.text = r.title;
    d.title = r.title;
    d.defaultText = r.fileName;
    d.filter = r.filter;
    d.filterIndex = r.filterIndex;
    d.flags = r.flags;
    d.initDir = r.initDir;
    m_shown.append(d);
    const std::optional<Step> step = take(StepKind::File, d);
    if (!step || step->cancel)
        return std::nullopt;
    FileAnswer answer;
    // Relative paths are resolved against the current directory, so the caller gets absolute ones.
    for (const QString& f : step->files)
        answer.paths.append(QFileInfo(f).absoluteFilePath());
    answer.filterIndex = r.filterIndex;
    // More than one path is accepted only when opening with AllowMultiSelect; a save dialog takes
    // one whatever its flags.
    if (answer.paths.size() > 1 && (r.save || !(r.flags & FileDialog::AllowMultiSelect))) {
        fail(QStringLiteral("Several files chosen in a dialog for one: %1").arg(d.describe()),
             step->where);
        return std::nullopt;
    }
    // A save dialog may name a new file. An open dialog checks for existence if either flag is
    // set, and a folder does not count as a file.
    const bool mustExist = !r.save && (r.flags & (FileDialog::FileMustExist | FileDialog::AllowMultiSelect));
    for (const QString& p : answer.paths) {
        if (mustExist && !QFileInfo(p).isFile()) {
            fail(QStringLiteral("Chosen file does not exist: %1 in %2").arg(p, d.describe()),
                 step->where);
            return std::nullopt;
        }
    }
    return answer;
}

// Unloads a form that has a FormLifecycle and closes any other. Either way the form may be
// deleted, hence the guard, or may refuse to go, in which case it is hidden so that it does not
// stay on the screen.
void DialogScript::forceClose(QWidget* form)
{
    QPointer<QWidget> guard(form);
    if (auto* life = dynamic_cast<FormLifecycle*>(form))
        life->Unload();
    else
        form->close();
    if (guard && guard->isVisible())
        guard->hide();
}

void DialogScript::runModal(QWidget* form, const std::function<void()>& shown)
{
    const auto answered = qScopeGuard([this] { leaveActivation(); });
    ShownDialog d;
    d.kind = ShownDialog::ModalForm;
    d.text = form->objectName();
    d.title = form->windowTitle();
    m_shown.append(d);
    // Taken before the form is shown, so a form that closes itself while showing still uses up its
    // step.
    const std::optional<Step> step = take(StepKind::Form, d);

    QPointer<QWidget> guard(form);
    form->show();
    shown();
    // Showing the form or the callback may have hidden or deleted it; the action is then skipped
    // without a failure.
    if (!guard || guard->isHidden())
        return;
    // take() has already reported the form, so it only has to be closed.
    if (!step) {
        forceClose(guard);
        return;
    }
    if (step->action)
        step->action(*guard);
    // The action may have deleted the form, so the guard is tested before the form is touched.
    if (guard && guard->isVisible()) {
        fail(QStringLiteral("Form %1 is still open after its script step").arg(d.text), step->where);
        forceClose(guard);
    }
}
