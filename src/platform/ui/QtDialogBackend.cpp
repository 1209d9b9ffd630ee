/*
 * Shows the program's message, input and file dialogs with Qt widgets and runs forms modally. Each
 * dialog takes anchorWindow() as its parent, translates the request's numbers into Qt settings,
 * blocks until answered and translates the result back. A cancelled input or file dialog gives
 * nullopt, while a message box gives an answer number in every case. runModal() instead waits in
 * its own event loop until the form is hidden or destroyed.
 */
#include "platform/ui/QtDialogBackend.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace {

QWidget* anchorWindow()
{
    // A modal window comes first: a dialog must belong to the window that currently holds the
    // input.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

struct ButtonDef {
    int answer;
    const char* text;
    QMessageBox::ButtonRole role;
};

QList<ButtonDef> buttonsFor(int set)
{
    using R = QMessageBox::ButtonRole;
    const ButtonDef ok{Msg::OK, "OK", R::AcceptRole};
    const ButtonDef cancel{Msg::Cancel, "Abbrechen", R::RejectRole};
    // Abort and Cancel share their caption but not their answer number, so the answer is looked up
    // by button, not by text.
    const ButtonDef abort{Msg::Abort, "Abbrechen", R::RejectRole};
    const ButtonDef retry{Msg::Retry, "Wiederholen", R::AcceptRole};
    const ButtonDef ignore{Msg::Ignore, "Ignorieren", R::AcceptRole};
    const ButtonDef yes{Msg::Yes, "Ja", R::YesRole};
    const ButtonDef no{Msg::No, "Nein", R::NoRole};
    switch (set) {
    case Msg::OKCancel: return {ok, cancel};
    case Msg::AbortRetryIgnore: return {abort, retry, ignore};
    case Msg::YesNoCancel: return {yes, no, cancel};
    case Msg::YesNo: return {yes, no};
    case Msg::RetryCancel: return {retry, cancel};
    default: return {ok};
    }
}

// The answer a closed window (Esc, title bar) gives.
int escapeAnswer(int set)
{
    switch (set) {
    case Msg::OKOnly: return Msg::OK;
    case Msg::AbortRetryIgnore: return Msg::Abort;
    case Msg::YesNo: return Msg::No;
    // This covers the sets that contain a Cancel button.
    default: return Msg::Cancel;
    }
}

QMessageBox::Icon iconFor(int icon)
{
    switch (icon) {
    case Msg::Critical: return QMessageBox::Critical;
    case Msg::Question: return QMessageBox::Question;
    case Msg::Exclamation: return QMessageBox::Warning;
    case Msg::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// 1-based number of the chosen filter; the dialog may report it without
// its pattern part.
int filterNumber(const QStringList& filters, const QString& chosen)
{
    // An exact match wins; otherwise "Text" matches "Text (*.txt)" but not "Textil (*.x)", because
    // of the appended " (". With no match i stays -1 and the result is 1.
    qsizetype i = filters.indexOf(chosen);
    for (qsizetype k = 0; i < 0 && k < filters.size(); ++k) {
        if (filters[k].startsWith(chosen + QStringLiteral(" (")))
            i = k;
    }
    return int(qMax<qsizetype>(i, 0)) + 1;
}

// Quits a loop when the watched form is hidden by code or closed.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : m_loop(loop) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A spontaneous hide comes from the window system, as when minimising, and must not end
        // the modal run.
        if (event->type() == QEvent::Hide && !event->spontaneous())
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& m_loop;
};

} // namespace

int QtDialogBackend::messageBox(const MessageRequest& r)
{
    QMessageBox box(anchorWindow());
    box.setWindowTitle(r.title);
    // Set so that markup characters in the text appear literally.
    box.setTextFormat(Qt::PlainText);
    box.setText(Dialogs::NormalizeLineBreaks(r.text));
    box.setIcon(iconFor(r.icon));
    QList<QPair<QAbstractButton*, int>> answers;
    const QList<ButtonDef> defs = buttonsFor(r.buttons);
    for (const ButtonDef& def : defs) {
        QPushButton* b = box.addButton(QString::fromUtf8(def.text), def.role);
        answers.append({b, def.answer});
        // The same answer is tied to Esc here and returned at the end if no button was clicked, so
        // both ways of closing agree.
        if (def.answer == escapeAnswer(r.buttons))
            box.setEscapeButton(b);
    }
    // The request counts from 1: 2 picks index 1. A number outside the list yields a null pointer,
    // and no default button is set.
    box.setDefaultButton(qobject_cast<QPushButton*>(answers.value(r.defaultButton - 1).first));
    box.exec();
    for (const auto& [button, answer] : answers) {
        if (button == box.clickedButton())
            return answer;
    }
    return escapeAnswer(r.buttons);
}

std::optional<QString> QtDialogBackend::inputBox(const InputRequest& r)
{
    QInputDialog dlg(anchorWindow());
    dlg.setWindowTitle(r.title);
    dlg.setLabelText(Dialogs::NormalizeLineBreaks(r.prompt));
    // The prompt's label is created inside the dialog, so it has to be searched for to turn off
    // markup.
    for (QLabel* label : dlg.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    dlg.setTextValue(r.defaultText);
    if (r.masked)
        dlg.setTextEchoMode(QLineEdit::Password);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

std::optional<FileAnswer> QtDialogBackend::fileDialog(const FileRequest& r)
{
    QFileDialog dlg(anchorWindow(), r.title);
    const QStringList filters = FileDialog::NameFilters(r.filter);
    dlg.setNameFilters(filters);
    dlg.setOption(QFileDialog::HideNameFilterDetails);
    // filterIndex counts from 1; 0 or a number past the end selects the first filter.
    if (!filters.isEmpty())
        dlg.selectNameFilter(filters.value(r.filterIndex - 1, filters.first()));
    if (r.save) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        // The option is negative, hence the inverted flag: Qt asks before overwriting only if the
        // caller requested it.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !(r.flags & FileDialog::OverwritePrompt));
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        // Multiple choice is tested first and therefore decides when both flags are set.
        if (r.flags & FileDialog::AllowMultiSelect)
            dlg.setFileMode(QFileDialog::ExistingFiles);
        else if (r.flags & FileDialog::FileMustExist)
            dlg.setFileMode(QFileDialog::ExistingFile);
        else
            dlg.setFileMode(QFileDialog::AnyFile);
    }
    if (!r.initDir.isEmpty())
        dlg.setDirectory(r.initDir);
    if (!r.fileName.isEmpty()) {
        // A multiple choice left from before is "folder NUL name NUL ...": propose its first file.
        const QStringList parts = r.fileName.split(QChar(u'\0'));
        dlg.selectFile(parts.size() > 1 ? QDir(parts[0]).filePath(parts[1]) : parts[0]);
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    FileAnswer answer;
    for (const QString& f : dlg.selectedFiles())
        answer.paths.append(QFileInfo(f).absoluteFilePath());
    // Looked up in the list handed to the dialog, so the number fits the order of the caller's
    // filters.
    answer.filterIndex = filterNumber(filters, dlg.selectedNameFilter());
    return answer;
}

void QtDialogBackend::runModal(QWidget* form, const std::function<void()>& shown)
{
    // Showing the form or running shown() may delete it; the guard then turns null and is tested
    // before each later use.
    QPointer<QWidget> guard(form);
    if (form->isVisible())
        form->hide(); // modality takes effect only when shown
    form->setWindowModality(Qt::ApplicationModal);
    if (QWidget* anchor = anchorWindow(); anchor && anchor != form && anchor->windowHandle()) {
        // Forces the native window into being, since windowHandle() may be null for a form never
        // shown. The transient parent ties the form to the window it was opened from.
        form->winId();
        if (QWindow* w = form->windowHandle())
            w->setTransientParent(anchor->windowHandle());
    }
    form->show();
    if (guard) {
        guard->raise();
        guard->activateWindow();
    }
    // Runs with the form on screen but before the wait, so the callback may already hide or delete
    // it. The test below then returns, as the loop would have no hide event left to end it.
    shown();
    if (!guard || guard->isHidden())
        return;
    QEventLoop loop;
    HideWatcher watcher(loop);
    guard->installEventFilter(&watcher);
    // Deletion ends the wait too, without relying on a hide event.
    QObject::connect(guard.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    if (guard) {
        guard->removeEventFilter(&watcher);
        // Lets a later plain show() of the same form leave other windows usable.
        guard->setWindowModality(Qt::NonModal);
    }
}
