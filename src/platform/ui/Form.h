#pragma once
// Life cycle of the program's forms.
//
// FormLifecycle holds the handlers and the twip-based geometry; FormWindow<W>
// puts it on a Qt window class. Two bases are spelled out below: Form for
// ordinary forms and dialogs (a top-level QWidget) and MainForm for the main
// window (a QMainWindow). A mixin rather than one QWidget base, because the
// main window needs QMainWindow's menus, tool bars and status bar.
//
//  - Form_Load runs once, before the form is first shown (or when a
//    FormHolder hands it out, whichever is first).
//  - Form_Activate runs after every show (modal: synchronously through
//    Dialogs::ShowModal; otherwise from the event loop right after the
//    show), and again whenever a modal form this form opened through
//    Dialogs::ShowModal has closed. Window-system activation never runs it,
//    and a message box closing never does.
//  - Closing (user or Unload()) asks Form_QueryUnload and Form_Unload; either
//    can refuse by setting Cancel. A closed form is unloaded: it is deleted
//    as soon as control returns to the event loop, and FormHolder loads a
//    fresh one on the next use.

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QShowEvent>
#include <QString>
#include <QWidget>

class FormLifecycle {
public:
    // Why a form is being closed (the UnloadMode of Form_QueryUnload).
    enum UnloadMode { UnloadByUser = 0, UnloadByCode = 1 };
    // WindowState values.
    enum { Normal = 0, Minimized = 1, Maximized = 2 };

    explicit FormLifecycle(QWidget* self) : m_self(self) {}
    virtual ~FormLifecycle() = default;
    FormLifecycle(const FormLifecycle&) = delete;
    FormLifecycle& operator=(const FormLifecycle&) = delete;

    QWidget* Widget() const { return m_self; }

    void Load();                       // runs Form_Load the first time only
    bool Unload();                     // close from code; false when refused
    bool IsLoaded() const { return m_loaded && !m_unloaded; }
    bool IsUnloaded() const { return m_unloaded; }

    void Activate();                   // runs Form_Activate now
    void RunPendingActivation();       // the activation owed for the last show, if any

    QString Caption() const;
    void SetCaption(const QString& caption);

    // Position and outer size in twips; ScaleWidth/ScaleHeight are the inner
    // size. The window frame is known only once the form has been shown:
    // sizes set before that are taken as inner sizes.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    int ScaleWidth() const;
    int ScaleHeight() const;
    void SetLeft(int twipsValue);
    void SetTop(int twipsValue);
    void SetWidth(int twipsValue);
    void SetHeight(int twipsValue);
    void Move(int left, int top, int width = -1, int height = -1);

    int WindowState() const;           // Normal, Minimized, Maximized
    void SetWindowState(int state);

    // Enter clicks the default button (unless the focus is on another button
    // or a multi-line text; from one that cannot be typed into, only a
    // default button that closes the window); Esc clicks the cancel button.
    void SetDefaultButton(QAbstractButton* button) { m_defaultButton = button; }
    // The cancel button closes the window, so it is a close button too.
    void SetCancelButton(QAbstractButton* button)
    {
        m_cancelButton = button;
        SetCloseButton(button);
    }
    // A button that closes the window takes no focus from the mouse: a click
    // on it leaves the focus in the box being typed in. Were the box left on
    // the press, the message of its check on leaving would take the mouse
    // release and the click would never come; the window's own closing deals
    // with what the box holds. Tab still reaches the button.
    static void SetCloseButton(QAbstractButton* button);
    static bool IsCloseButton(const QAbstractButton* button);

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) {}
    virtual void Form_Unload(int& Cancel) {}
    virtual void Form_Resize() {}

    // Called by FormWindow.
    void handleShow(QShowEvent* event);
    void handleClose(QCloseEvent* event);
    void handleResize() { Form_Resize(); }
    bool handleKey(QKeyEvent* event);

private:
    int frameExtraWidth() const;
    int frameExtraHeight() const;

    QWidget* m_self;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_closingByCode = false;
    bool m_activationPending = false;
    bool m_activatedOnce = false;
    QPointer<QAbstractButton> m_defaultButton;
    QPointer<QAbstractButton> m_cancelButton;
};

template <class W>
class FormWindow : public W, public FormLifecycle {
public:
    explicit FormWindow(QWidget* parent = nullptr)
        : W(parent), FormLifecycle(this)
    {
        this->setAttribute(Qt::WA_DeleteOnClose);
    }

    void setVisible(bool visible) override
    {
        if (visible) {
            Load();
            if (IsUnloaded())
                return; // its load handler closed it again
        }
        W::setVisible(visible);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        W::showEvent(event);
        handleShow(event);
    }
    void closeEvent(QCloseEvent* event) override { handleClose(event); }
    void resizeEvent(QResizeEvent* event) override
    {
        W::resizeEvent(event);
        handleResize();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!handleKey(event))
            W::keyPressEvent(event);
    }
};

using Form = FormWindow<QWidget>;
using MainForm = FormWindow<QMainWindow>;

// Loads a form on first use and a fresh one after it was unloaded, e.g.
//   inline FormHolder<frmDruckHinweis> frmDruckHinweisForm;
//   Dialogs::ShowModal(frmDruckHinweisForm.get(), this);
template <class T>
class FormHolder {
public:
    T* get()
    {
        if (!m_form || m_form->IsUnloaded()) {
            m_form = new T();
            m_form->Load();
        }
        return m_form.data();
    }
    T* operator->() { return get(); }

    // The loaded form, or nullptr; never loads one.
    T* loaded() const { return (m_form && !m_form->IsUnloaded()) ? m_form.data() : nullptr; }
    bool isLoaded() const { return loaded() != nullptr; }

    // Closes the form when it is loaded; false when it refused.
    bool unload()
    {
        T* form = loaded();
        return form ? form->Unload() : true;
    }

private:
    QPointer<T> m_form;
};
