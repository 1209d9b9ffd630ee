#include "services/dialogs/ProgressWindow.h"

#include "platform/ui/ModalForWindowManager.h"
#include "platform/ui/MousePointer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <exception>
#include <memory>
#include <mutex>

namespace basVelunda {

namespace {

// Escape and the close box ask to cancel; the window itself stays until its
// owner closes it. Without a way to cancel, a close of the window (its close
// box, Alt+F4) is the close of the window it stands over, answered as that
// window answers it: a window manager hands the activation, and with it
// Alt+F4, to the window it keeps above, also when the user brought the
// window under it to the front.
class ProgressDialog : public QDialog {
public:
    using QDialog::QDialog;
    std::function<void()> cancelled;

    void reject() override
    {
        if (cancelled)
            cancelled();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
        if (cancelled || !over || !isVisible()) {
            QDialog::closeEvent(event);
            return;
        }
        event->ignore();
        over->close();
    }

    // Over its window: a window manager keeps a modal window of a window
    // above it, a window only transient for it not where that window is
    // itself modal (every form is). A window that takes the program's input
    // is modal already; one that does not is marked so for the window
    // manager alone, at every showing (a window shown again is mapped anew,
    // its state written afresh), so its window's close still comes through.
    void setVisible(bool visible) override
    {
        QDialog::setVisible(visible);
        if (visible && parentWidget() && !isModal())
            ui::MarkModalForWindowManager(*this);
    }
};

// Keeps the dialog above the window it stands over at every restacking:
// a window manager raises a window the user clicks, or the modal window
// of the one clicked, above its dialogs, and the work's progress would go
// out of sight. Restacking shows here as a change of the active window
// (of any window of the program) and as the window under the dialog being
// exposed where the dialog covered it. The dialog is raised in the same
// pass of events, before the window under it is painted: raised a pass
// later, it lay under that window while its paint ran. An activation the
// window manager sends before its restack is followed by that exposure.
class KeptAbove : public QObject {
public:
    KeptAbove(QWidget* dialog, QWidget* over) : QObject(dialog), m_dialog(dialog), m_over(over)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~KeptAbove() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::WindowStateChange:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() && watched != m_dialog)
                raise();
            break;
        case QEvent::Expose:
            // The window under the dialog, uncovered: something came between.
            if (m_over && watched == m_over->windowHandle() && m_over->windowHandle()->isExposed())
                raise();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void raise()
    {
        if (m_dialog->isVisible())
            m_dialog->raise();
    }

    QWidget* m_dialog;
    QPointer<QWidget> m_over;
};

} // namespace

ProgressWindow::ProgressWindow(QWidget* over, const ProgressLook& look, qint64 total)
    : m_over(over), m_look(look), m_total(total)
{
}

ProgressWindow::~ProgressWindow()
{
    delete m_window;
}

void ProgressWindow::show()
{
    if (m_window)
        return;
    // A dialog of that window: the window manager keeps it above it.
    QWidget* parent = m_over ? m_over->window() : nullptr;
    auto* window = new ProgressDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_window = window;
    m_window->setObjectName(m_look.windowName);
    m_window->setWindowTitle(m_look.title);
    auto* layout = new QVBoxLayout(m_window);
    m_text = new QLabel(m_look.text, m_window);
    layout->addWidget(m_text);
    m_bar = new QProgressBar(m_window);
    m_bar->setObjectName(m_look.barName);
    m_bar->setMinimumWidth(320);
    m_bar->setRange(0, m_total > 0 ? int(qMin<qint64>(m_total, INT_MAX)) : 0);
    layout->addWidget(m_bar);
    if (m_cancel) {
        std::atomic_bool* flag = m_cancel;
        auto* button = new QPushButton(QStringLiteral("Abbrechen"), m_window);
        button->setObjectName(QStringLiteral("cmdAbbrechen"));
        layout->addWidget(button, 0, Qt::AlignRight);
        window->cancelled = [flag, button] {
            flag->store(true);
            button->setEnabled(false);
        };
        QObject::connect(button, &QPushButton::clicked, m_window, [window] { window->cancelled(); });
        m_window->setWindowModality(Qt::ApplicationModal);
    }
    m_window->show();
    if (parent)
        new KeptAbove(m_window, parent);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::setValue(qint64 done)
{
    if (m_bar && m_bar->maximum() > 0)
        m_bar->setValue(int(qMin<qint64>(done, m_bar->maximum())));
}

void ProgressWindow::setText(const QString& text)
{
    m_look.text = text;
    if (m_text)
        m_text->setText(text);
}

void ProgressWindow::setTotal(qint64 total)
{
    m_total = total;
    if (m_bar)
        m_bar->setRange(0, total > 0 ? int(qMin<qint64>(total, INT_MAX)) : 0);
}

void ProgressWindow::offerCancel(std::atomic_bool& cancel)
{
    m_cancel = &cancel;
}

namespace {

// Runs work on a thread of its own while the window is on the screen and
// the events run (flags), until work ends. An exception of work is thrown
// again here.
void runWhileShown(ProgressWindow& window, const std::function<void()>& work, QEventLoop::ProcessEventsFlags flags)
{
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    window.show();
    thread->start();
    if (!thread->isFinished())
        loop.exec(flags);
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

bool RunBesideWindow(QWidget* over, const ProgressLook& look,
                     const std::function<void(const std::atomic_bool& cancel)>& work)
{
    std::atomic_bool cancel{false};
    // The pointer over the window is the normal one: its button can be clicked.
    const int pointer = MousePointer::Current();
    MousePointer::Set(MousePointer::Default);
    struct Restore {
        int pointer;
        ~Restore() { MousePointer::Set(pointer); }
    } restore{pointer};
    ProgressWindow window(over, look, 0);
    window.offerCancel(cancel);
    runWhileShown(window, [&] { work(cancel); }, QEventLoop::AllEvents);
    return !cancel.load();
}

void RunWithProgress(QWidget* over, const ProgressLook& look,
                     const std::function<void(const ProgressReport& report)>& work)
{
    // The latest report, taken over by the window at each tick.
    struct Shown {
        std::mutex lock;
        QString text;
        qint64 done = 0;
        qint64 total = 0;
        bool fresh = false;
    } shown;
    shown.text = look.text;
    const ProgressReport report = [&shown](const QString& text, qint64 done, qint64 total) {
        const std::lock_guard<std::mutex> guard(shown.lock);
        shown.text = text;
        shown.done = done;
        shown.total = total;
        shown.fresh = true;
    };
    ProgressWindow window(over, look, 0);
    // A count of bytes is shown in thousandths.
    const auto take = [&] {
        const std::lock_guard<std::mutex> guard(shown.lock);
        if (!shown.fresh)
            return;
        shown.fresh = false;
        window.setText(shown.text);
        const qint64 range = qMin<qint64>(shown.total, 1000);
        window.setTotal(range);
        window.setValue(range > 0 ? shown.done * range / shown.total : 0);
    };
    QTimer tick;
    tick.setInterval(50);
    QObject::connect(&tick, &QTimer::timeout, take);
    tick.start();
    runWhileShown(window, [&] { work(report); }, QEventLoop::ExcludeUserInputEvents);
    take();
}

} // namespace basVelunda
