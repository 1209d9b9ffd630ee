#pragma once
// Work done inside one of a form's handlers that lets the window's events
// run meanwhile (to show its progress and to take "Ende"), held for as long
// as the work runs:
//   FormWork work(this, [this] { m_cancel = true; });
// A close of the form, or of a window that owns it, while the work runs never
// takes the form away under its handler: with a way to end the work, the
// close asks the work to end and the form closes once the work has returned
// (when the last FormWork in it goes); without one, the close is refused,
// and the window's status bar (else the main window's, else a tip beside
// the window) says that the work runs on and the window can be closed once
// it has ended, until it has. Ending the program asks every work that can
// be ended to end.

#include <QPointer>
#include <QWidget>

#include <functional>

class FormWork {
public:
    explicit FormWork(QWidget* form, std::function<void()> end = {});
    ~FormWork();
    FormWork(const FormWork&) = delete;
    FormWork& operator=(const FormWork&) = delete;

    // The work was asked to end because its window is being closed or the
    // program ends; the window then closes when the work has returned.
    bool CloseAsked() const { return m_closeAsked; }

    // Whether work runs in the window or in a window it owns.
    static bool Running(const QWidget* window);
    // Asks every work in progress that can be ended to end (the program
    // ends); true when none is left running that cannot be ended.
    static bool EndAll();

    // The form's close handler: a close of window came (byCode: from the
    // program, else from the user). True when work runs in it and the close
    // is held back: the work was asked to end and the window closes after
    // it, or the work cannot be ended and the close is refused.
    static bool HoldClose(QWidget* window, bool byCode);

private:
    friend void DoEvents(QWidget* form);
    struct UserClosesOnly {};
    FormWork(QWidget* form, UserClosesOnly) : FormWork(form) { m_userClosesOnly = true; }

    QPointer<QWidget> m_form;
    std::function<void()> m_end;
    bool m_closeAsked = false;
    bool m_ended = false;
    bool m_userClosesOnly = false;
};

// Lets pending events run once from inside one of the form's handlers. A
// close of the form by the user (close box, Alt+F4) that arrives just then
// is refused, so the form never goes while the handler is still on the
// stack, and said as a refusal for work without an end is, for a while;
// the program's own closes are carried out as before.
void DoEvents(QWidget* form);
