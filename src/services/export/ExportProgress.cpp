#include "services/export/ExportProgress.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <memory>

namespace basVelunda {

namespace {

std::function<void()>& finishingStarts()
{
    static std::function<void()> hook;
    return hook;
}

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

void ExportProgress::show()
{
    if (m_window.window())
        return;
    // The pass of events that puts the window on the screen takes no
    // input either.
    const InputDropped quiet;
    m_window.show();
    QCoreApplication::processEvents();
    m_clock.start();
}

void ExportProgress::step()
{
    ++m_done;
    // A look at the clock every few rows; the screen every tenth of a second.
    if ((m_done & 0xFF) != 0 || m_clock.elapsed() < 100)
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
            inner([&](const QVariantList& values) {
                sink(values);
                step();
            });
        };
    }
    if (rows.readStored) {
        rows.readStored = [inner = rows.readStored, this](const exporting::StoredRowSink& sink) {
            show();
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
