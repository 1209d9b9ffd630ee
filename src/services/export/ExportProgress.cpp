#include "services/export/ExportProgress.h"

#include "platform/ErrorTrace.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QWindow>

#include <exception>
#include <memory>

namespace basVelunda {

namespace {

std::function<void()>& finishingStarts()
{
    static std::function<void()> hook;
    return hook;
}

int& stepInterval()
{
    static int milliseconds = 100;
    return milliseconds;
}

// Counts the paints of a window.
class PaintSeen : public QObject {
public:
    explicit PaintSeen(QWidget* window) : QObject(window) { window->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace

void ExportProgress::SetFinishingStarts(std::function<void()> hook)
{
    finishingStarts() = std::move(hook);
}

InputDropped::InputDropped()
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputDropped::~InputDropped()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InputDropped::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return event->isInputEvent();
    }
}

ExportProgress::ExportProgress(QWidget* from, qint64 total)
    : m_window(from,
               {QStringLiteral("frmExportFortschritt"), QStringLiteral("Velunda Export"),
                QStringLiteral("Die Datensätze werden geschrieben …"), QStringLiteral("prgExport")},
               total),
      m_total(total)
{
    if (from)
        m_work.emplace(from->window());
}

void ExportProgress::SetStepInterval(int milliseconds)
{
    stepInterval() = milliseconds;
}

void ExportProgress::show()
{
    if (m_window.window())
        return;
    // The events that put the window on the screen take no input either.
    const InputDropped quiet;
    m_window.show();
    QDialog* window = m_window.window();
    // Until the window manager has mapped it and its contents are painted:
    // the statement the rows come from may take seconds before the first
    // row, and a window mapped but not yet painted would show what lies
    // under it all that while. Bounded: a window manager that never shows
    // it does not stop the export.
    auto* seen = new PaintSeen(window);
    // Mapped and painted already in the pass of events that showed it (on
    // a busy machine the window manager may be that quick): no paint is
    // coming to be seen, so it is painted once more now, on the screen.
    if (window->windowHandle() && window->windowHandle()->isExposed())
        window->repaint();
    const auto ready = [&] {
        return window->windowHandle() && window->windowHandle()->isExposed() && seen->painted;
    };
    QElapsedTimer waited;
    waited.start();
    while (!ready() && waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!ready())
            QThread::msleep(5);
    }
    // The bound, not the paint, ended the wait: the rows came late by it.
    if (!ready())
        qCWarning(lcServices, "export progress window not %s within 2 s; the export goes on",
                  window->windowHandle() && window->windowHandle()->isExposed() ? "painted" : "shown");
    delete seen;
    m_clock.start();
}

exporting::Rows ExportProgress::opening(const std::function<exporting::Rows()>& open)
{
    // An empty bar until the rows are counted: a moving one would take the
    // processor from the statement on a busy machine.
    m_window.setTotal(1);
    show();
    const db::RowsWaiting waiting([] { passEvents(); });
    exporting::Rows rows = open();
    setTotal(rows.count);
    // The bar counts from here on.
    passEvents();
    return rows;
}

bool ExportProgress::asking(const std::function<bool()>& question)
{
    QDialog* window = m_window.window();
    if (!window || !window->isVisible())
        return question();
    window->hide();
    const bool answer = question();
    const InputDropped quiet;
    window->show();
    window->raise();
    QCoreApplication::processEvents();
    return answer;
}

void ExportProgress::setTotal(qint64 total)
{
    m_total = total;
    m_window.setTotal(total);
}

void ExportProgress::step()
{
    ++m_done;
    // A look at the clock every few rows; the screen every tenth of a second.
    if ((m_done & 0xFF) != 0 || m_clock.elapsed() < stepInterval())
        return;
    m_window.setValue(m_done);
    passEvents();
    m_clock.restart();
}

exporting::Rows ExportProgress::counting(exporting::Rows rows)
{
    if (rows.read) {
        rows.read = [inner = rows.read, this](const exporting::RowSink& sink) {
            show();
            // While the statement seeks its first row (and between rows that
            // come slowly) the windows answer.
            const db::RowsWaiting waiting([] { passEvents(); });
            inner([&](const QVariantList& values) {
                sink(values);
                step();
            });
        };
    }
    if (rows.readStored) {
        rows.readStored = [inner = rows.readStored, this](const exporting::StoredRowSink& sink) {
            show();
            const db::RowsWaiting waiting([] { passEvents(); });
            inner([&](const db::StoredRow& row) {
                sink(row);
                step();
            });
        };
    }
    rows.finish = [this](const std::function<void()>& work) { finish(work); };
    return rows;
}

void ExportProgress::finish(const std::function<void()>& work)
{
    m_window.setText(QStringLiteral("Die Datei wird abgeschlossen …"));
    show();
    m_window.setValue(m_total > 0 ? m_total : m_done);
    const InputDropped quiet;
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            if (finishingStarts())
                finishingStarts()();
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    // Until the thread has ended: its end is queued, so it is seen also when
    // it came before the loop ran.
    loop.exec();
    thread->wait();
    if (failure)
        std::rethrow_exception(failure);
}

void ExportProgress::passEvents()
{
    const InputDropped quiet;
    QCoreApplication::processEvents();
}

} // namespace basVelunda
