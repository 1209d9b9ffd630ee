/*
 * Closes windows in the middle of a running export and keeps what each close met for the Check
 * functions to judge. Hooks called by the export raise a flag and block their thread on a
 * semaphore; a timer on the windows' thread polls those flags in look(), makes the closes through
 * closeNow() and releases the waiting thread. Create the watch before the export starts, since the
 * hooks are set in its constructor, and let the event loop run during the export, or no close is
 * made.
 */
#include "ExportWatch.h"

#include "UiDriver.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QWindow>

namespace {

QWidget* progressWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("frmExportFortschritt") && top->isVisible())
            return top;
    }
    return nullptr;
}

// Where the program says why a close is refused: the window's own status
// bar, else a main window's.
QString statusText(QWidget* window)
{
    if (window) {
        // The search also finds bars in child windows such as dialogs, so only one whose window is
        // this one counts.
        for (QStatusBar* bar : window->findChildren<QStatusBar*>()) {
            if (bar->window() == window)
                return bar->currentMessage();
        }
    }
    // A visible main window's bar wins; the first one found in a hidden main window is kept as a
    // fallback.
    QStatusBar* hidden = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == window || !qobject_cast<QMainWindow*>(top))
            continue;
        auto* bar = top->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (bar && top->isVisible())
            return bar->currentMessage();
        if (bar && !hidden)
            hidden = bar;
    }
    return hidden ? hidden->currentMessage() : QString();
}

// Notes a paint of the progress window.
class PaintsOfProgress : public QObject {
public:
    explicit PaintsOfProgress(std::atomic_bool& painted) : m_painted(painted)
    {
        // Installed on the application because the progress window need not exist yet. Paints of
        // its child widgets count as well, since the filter compares the name of the window they
        // belong to.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintsOfProgress() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window()->objectName() == QLatin1String("frmExportFortschritt"))
            m_painted.store(true);
        return false;
    }

private:
    std::atomic_bool& m_painted;
};

// Notes whether a window is given a close.
class ClosesOf : public QObject {
public:
    // Notes the close event as it arrives, whether or not the window then accepts it.
    explicit ClosesOf(QWidget* window) : m_window(window) { window->installEventFilter(this); }
    ~ClosesOf() override
    {
        // The close may have deleted the window, which leaves the pointer null.
        if (m_window)
            m_window->removeEventFilter(this);
    }
    bool given = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Close)
            given = true;
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

QString WorkRunsText()
{
    return QStringLiteral("Die Arbeit läuft noch; das Fenster kann geschlossen werden, wenn sie beendet ist.");
}

ExportWatch::ExportWatch(QWidget* from, SetHook setHook, SetHook holdQuery)
    : m_from(from ? from->window() : nullptr), m_setHook(setHook), m_holdQuery(holdQuery)
{
    m_setHook(finishingHook());
    m_paints = std::make_unique<PaintsOfProgress>(m_painted);
    if (m_holdQuery) {
        m_holdQuery([this] {
            if (queryHeld)
                return;   // held once
            // Read before the wait begins, so a paint that happens only while the statement is
            // held does not count.
            paintedBeforeQuery = m_painted.load();
            queryHeld = true;
            // Tells look() that the close can be made now; the release follows it.
            m_queryWaiting.store(true);
            // Bounded only so that a program that lets no event through
            // then fails the test instead of hanging it.
            m_queryReleased.tryAcquire(1, 60000);
            m_queryWaiting.store(false);
        });
    }
    // Interval 0 lets the timer fire on each pass of the event loop, so a short-lived progress
    // window is less easily missed.
    m_poll.setInterval(0);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
    m_poll.start();
}

// Stops the polling first, so no further close is made, then takes the hooks back before the
// members they use are destroyed. A thread still waiting in one of them is released so that it
// need not sit out its time limit.
ExportWatch::~ExportWatch()
{
    m_poll.stop();
    m_setHook({});
    if (m_holdQuery) {
        m_holdQuery({});
        if (m_queryWaiting.load())
            m_queryReleased.release();
    }
    // A finishing step still held is let go.
    if (m_finishing.load() && !finishing.made)
        m_released.release();
}

std::function<void()> ExportWatch::finishingHook()
{
    return [this] {
        // Waiting on this thread would stop the event loop whose timer has to release the
        // semaphore, so the case is only noted.
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
            // Nobody could close the window meanwhile: the windows wait.
            finishedOnTheWindowsThread = true;
            return;
        }
        m_finishing.store(true);
        // Bounded only so that a program that lets no event through then
        // fails the test instead of hanging it.
        m_released.tryAcquire(1, 120000);
    };
}

// Makes each of the two closes at most once. The first needs a visible progress window and, if the
// query is held, the statement waiting at its start; the second needs the finishing step waiting.
// The semaphore is released after the close, so the export cannot move on while it is being made.
void ExportWatch::look()
{
    if (!rows.made && progressWindow() && (!m_holdQuery || m_queryWaiting.load())) {
        rows.duringQuery = m_queryWaiting.load();
        closeNow(rows, true);
        if (m_holdQuery)
            m_queryReleased.release();
        return;
    }
    if (m_finishing.load() && !finishing.made) {
        closeNow(finishing, false);
        m_released.release();
    }
}

void ExportWatch::closeNow(Look& into, bool progressFirst)
{
    // Set before the closes, so that a look() run by events inside one of them does not make it
    // again.
    into.made = true;
    // The progress window's state is read before any close, which might take the window away.
    QWidget* progress = progressWindow();
    into.progressVisible = progress != nullptr;
    if (progress) {
        // windowHandle() is null until the widget has a native window, so it is tested before each
        // use.
        into.progressExposed = progress->windowHandle() && progress->windowHandle()->isExposed();
        into.progressPainted = m_painted.load();
        into.progressParent = progress->parentWidget();
        into.transientParent = progress->windowHandle() ? progress->windowHandle()->transientParent() : nullptr;
        into.progressModal = progress->isModal();
        if (auto* text = progress->findChild<QLabel*>())
            into.progressText = text->text();
    }
    if (!m_from)
        return;
    if (progressFirst && progress) {
        {
            // The inner block removes this filter before m_from gets its own close below;
            // closeReachedWindow therefore tells only of a close passed on from the progress
            // window.
            const ClosesOf closes(m_from);
            closeWindow(progress);
            into.closeReachedWindow = closes.given;
        }
        // Says only that the window is still there, which is also true if no close reached it;
        // CheckExportHeld therefore tests closeReachedWindow first.
        into.closeRefused = m_from && m_from->isVisible();
        into.progressStayed = progressWindow() == progress;
        into.saidOnProgressClose = statusText(m_from);
    }
    closeWindow(m_from);
    // m_from turns null if the close deleted the window, and that counts as not stayed.
    into.stayed = m_from && m_from->isVisible();
    into.said = statusText(m_from);
}

void CheckExportHeld(const ExportWatch& watch, QWidget* from, bool finishes)
{
    // A failed check returns from the lambda and skips the rest; the calling test then goes on,
    // already marked failed.
    [&] {
        QVERIFY2(watch.rows.made, "no progress window was shown while the rows were written");
        QVERIFY2(watch.rows.stayed, "the window closed while the rows were written");
        QVERIFY2(from, "the window went during the export");
        // The watch also resolves its starting widget to the top-level window, so both sides
        // compare the same one.
        QWidget* window = from->window();
        QCOMPARE(watch.rows.progressParent, window);
        QVERIFY2(watch.rows.transientParent && watch.rows.transientParent == window->windowHandle(),
                 "the progress window's transient parent is not the window the export came from");
        // Modal for the window manager only: a window Qt blocks drops the
        // close its window manager sends, unanswered.
        QVERIFY2(!watch.rows.progressModal, "the progress window blocks the window the export came from");
        QCOMPARE(watch.rows.progressText, QStringLiteral("Die Datensätze werden geschrieben …"));
        QCOMPARE(watch.rows.said, WorkRunsText());
        // Alt+F4 on the progress window: the window's own close, refused
        // with the same word; the progress window stays.
        QVERIFY2(watch.rows.closeReachedWindow, "a close of the progress window did not reach the window under it");
        QVERIFY2(watch.rows.closeRefused, "the window under the progress window went on its close");
        QCOMPARE(watch.rows.saidOnProgressClose, WorkRunsText());
        QVERIFY2(watch.rows.progressStayed, "the progress window went on its close while the rows were written");
        QVERIFY2(!watch.finishedOnTheWindowsThread, "the file was finished while no window could answer");
        // Without finishes, a close made during a finishing step is itself a failure.
        QCOMPARE(watch.finishing.made, finishes);
        if (finishes) {
            QVERIFY(watch.finishing.progressVisible);
            QCOMPARE(watch.finishing.progressParent, window);
            QVERIFY2(watch.finishing.stayed, "the window closed while the file was finished");
            QCOMPARE(watch.finishing.said, WorkRunsText());
        }
        // Lets events still queued take effect, so a close that was only postponed shows in the
        // next check.
        QCoreApplication::processEvents();
        QVERIFY2(window->isVisible(), "the window went after the export");
    }();
}

// Needs a watch built with holdQuery; without it queryHeld stays false and the first check fails.
void CheckQueryAnswered(const ExportWatch& watch)
{
    [&] {
        QVERIFY2(watch.queryHeld, "the rows' statement did not run beside the windows");
        QVERIFY2(watch.paintedBeforeQuery, "the progress window was not painted before the rows' statement ran");
        QVERIFY2(watch.rows.duringQuery, "no close was answered while the rows' statement ran");
        QVERIFY(watch.rows.progressExposed);
        QVERIFY(watch.rows.progressPainted);
    }();
}
