#pragma once
// Answers the dialog service in tests: each dialog takes the next step of the
// script, and everything shown is recorded. A dialog the script does not
// expect, an answer that does not fit the dialog, a form left open by its
// step or steps never used fail the running test with the dialog's text.
// Failures never throw and never wait: the dialog gets the answer that
// leaves it (Cancel, No, Abort, OK; an empty input; no file) and the test
// goes on, already marked failed.

#include "platform/ui/DialogBackend.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <source_location>

struct ShownDialog {
    enum Kind { Message, Input, Open, Save, ModalForm };
    Kind kind = Message;
    QString text;          // message, prompt, or the form's objectName
    QString title;         // as shown
    int buttons = 0;       // message: Msg::OKOnly ..
    int icon = 0;          // message: Msg::Critical ..
    int defaultButton = 1; // message: 1 .. 3
    QString defaultText;   // input default or proposed file name
    bool masked = false;   // input: a password box
    QString filter;        // file dialog
    int filterIndex = 0;
    int flags = 0;
    QString initDir;

    // One line, e.g. MsgBox [Question, YesNo, Default2] "VELUNDA": Wirklich?\rJa
    QString describe() const;
};

class DialogScript : public DialogBackend {
public:
    using FormAction = std::function<void(QWidget& form)>;
    using Where = std::source_location;

    // Steps, in the order the dialogs will appear.
    DialogScript& answerMsgBox(int answer, Where where = Where::current());
    DialogScript& answerInputBox(const QString& text, Where where = Where::current());
    DialogScript& cancelInputBox(Where where = Where::current());
    DialogScript& chooseFile(const QString& path, Where where = Where::current());
    DialogScript& chooseFiles(const QStringList& paths, Where where = Where::current());
    DialogScript& cancelFileDialog(Where where = Where::current());
    // The modal form of that objectName (empty: any) is shown, then action
    // runs; it must close or hide the form before it returns (click its close
    // button, call Unload()). A form that closes itself on showing skips it.
    DialogScript& handleForm(const QString& objectName, FormAction action,
                             Where where = Where::current());

    const QList<ShownDialog>& shown() const { return m_shown; }
    QStringList texts() const;       // text of every dialog shown, in order
    QStringList log() const;         // describe() of every dialog shown
    const QStringList& failures() const { return m_failures; }
    // From now on a message box takes the focus while it is shown and gives
    // it back when answered, as a real one does: the focused control sees
    // its focus leave and come back.
    DialogScript& messageBoxesTakeFocus(bool on = true)
    {
        m_takeFocus = on;
        return *this;
    }
    // From now on a dialog, once answered, leaves the activation with window
    // (nullptr: with no window), as a window manager may for a while after
    // a modal dialog has gone: the program must not take the active window
    // for the one the dialog was opened from.
    DialogScript& leaveActivationWith(QWidget* window);
    qsizetype pending() const { return qsizetype(m_steps.size()); }

    // Fails the test for every step never used, then drops them.
    void verifyDone();
    void clear();

    int messageBox(const MessageRequest& request) override;
    std::optional<QString> inputBox(const InputRequest& request) override;
    std::optional<FileAnswer> fileDialog(const FileRequest& request) override;
    void runModal(QWidget* form, const std::function<void()>& shown) override;

private:
    enum class StepKind { Message, Input, File, Form };
    struct Step {
        StepKind kind;
        int answer = 0;
        bool cancel = false;
        QString text;
        QStringList files;
        QString formName;
        FormAction action;
        Where where;
        QString describe() const;
    };

    DialogScript& add(Step step);
    std::optional<Step> take(StepKind kind, const ShownDialog& dialog);
    void fail(const QString& message, const Where& where = Where::current());
    static void forceClose(QWidget* form);
    void leaveActivation() const;

    std::deque<Step> m_steps;
    QList<ShownDialog> m_shown;
    QStringList m_failures;
    bool m_takeFocus = false;
    bool m_leaveActivation = false;
    QPointer<QWidget> m_activationLeftWith;
};
