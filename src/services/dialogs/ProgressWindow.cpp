#include "services/dialogs/ProgressWindow.h"

#include "platform/ui/MousePointer.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace basVelunda {

namespace {

// Escape and the close box ask to cancel; the window itself stays until its
// owner closes it.
class ProgressDialog : public QDialog {
public:
    using QDialog::QDialog;
    std::function<void()> cancelled;

    void reject() override
    {
        if (cancelled)
            cancelled();
    }
};

} // namespace

ProgressWindow::ProgressWindow(const ProgressLook& look, qint64 total) : m_look(look), m_total(total) {}

ProgressWindow::~ProgressWindow()
{
    delete m_window;
}

void ProgressWindow::show()
{
    if (m_window)
        return;
    auto* window = new ProgressDialog(QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_window = window;
    m_window->setObjectName(m_look.windowName);
    m_window->setWindowTitle(m_look.title);
    auto* layout = new QVBoxLayout(m_window);
    layout->addWidget(new QLabel(m_look.text, m_window));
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
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::setValue(qint64 done)
{
    if (m_bar && m_bar->maximum() > 0)
        m_bar->setValue(int(qMin<qint64>(done, m_bar->maximum())));
}

void ProgressWindow::offerCancel(std::atomic_bool& cancel)
{
    m_cancel = &cancel;
}

bool RunBesideWindow(const ProgressLook& look, const std::function<void(const std::atomic_bool& cancel)>& work)
{
    std::atomic_bool cancel{false};
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(cancel);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    {
        // The pointer over the window is the normal one: its button can be clicked.
        const int pointer = MousePointer::Current();
        MousePointer::Set(MousePointer::Default);
        ProgressWindow window(look, 0);
        window.offerCancel(cancel);
        QEventLoop loop;
        QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        window.show();
        thread->start();
        if (!thread->isFinished())
            loop.exec();
        thread->wait();
        MousePointer::Set(pointer);
    }
    if (failure)
        std::rethrow_exception(failure);
    return !cancel.load();
}

} // namespace basVelunda
