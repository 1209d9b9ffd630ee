#pragma once
// The window an export shows while it writes, over the window the export
// was started from, and what that window does meanwhile: it repaints, takes
// no input, and its close is refused with a word until the export has
// ended. Export.cpp and ExportText.cpp write through it.

#include "services/dialogs/ProgressWindow.h"
#include "services/export/ExportTargets.h"

#include "platform/ui/FormWork.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <optional>

namespace basVelunda {

// Drops the user's input while it lives: the export takes none. A window's
// close is no input here; it comes through, to be refused by the export's
// work with a word, instead of waiting for the export's end.
class InputDropped : public QObject {
public:
    InputDropped();
    ~InputDropped() override;

protected:
    bool eventFilter(QObject*, QEvent* event) override;
};

// A window with a bar that counts the rows written, shown while a writer
// runs over the window the export was started from (from; nullptr: a window
// of its own); the window goes with the object. Between updates it lets the
// screen repaint, but takes no input. The window the export was started
// from stays meanwhile: its close is refused, and its status bar says why.
class ExportProgress {
public:
    ExportProgress(QWidget* from, qint64 total);

    // Shown, and on the screen with its contents painted (waiting a
    // bounded while for the window manager), before the rows' statement
    // runs; after any question. Once.
    void show();
    // The rows to count, once they are known (0: a bar that only shows
    // that work runs).
    void setTotal(qint64 total);
    // The rows opened (open) with the window on the screen, the windows
    // answering while their statement runs where it can run beside; the
    // bar then counts them.
    exporting::Rows opening(const std::function<exporting::Rows()>& open);
    // A question asked while the window is away, so that nothing stands
    // over the question; the window comes back after it.
    bool asking(const std::function<bool()>& question);
    // One row written.
    void step();
    // The rows handed over through the bar, both ways of reading them, and
    // the writer's last step run by finish.
    exporting::Rows counting(exporting::Rows rows);
    // Runs the writer's last step (finishing its file) on a thread of its
    // own while the window passes events, until the step has returned; the
    // step's exception is thrown again here. The step touches only what the
    // writer alone holds.
    void finish(const std::function<void()>& work);

    // Called on the finishing thread before the step (a test holds the step
    // there); empty: nothing.
    static void SetFinishingStarts(std::function<void()> hook);
    // How often at most the window passes events between rows (a tenth of
    // a second; a test makes it every 256 rows with 0).
    static void SetStepInterval(int milliseconds);

private:
    static void passEvents();

    ProgressWindow m_window;
    std::optional<FormWork> m_work;
    QElapsedTimer m_clock;
    qint64 m_total = 0;
    qint64 m_done = 0;
};

} // namespace basVelunda
