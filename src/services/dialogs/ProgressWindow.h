#pragma once
// A small window with a bar that shows long work under way: the export
// counts its rows on it, the import shows on it that a source is read. The
// window goes with the object.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>

class QDialog;
class QLabel;
class QProgressBar;

namespace basVelunda {

struct ProgressLook {
    QString windowName;   // objectName of the window
    QString title;
    QString text;         // the line above the bar
    QString barName;      // objectName of the bar
};

class ProgressWindow {
public:
    // over: the window the work was started in, which the window stands
    // over (a window manager gives the activation back late after a modal
    // dialog, so the active window is no guide); nullptr: a window of its
    // own. total: the steps the bar counts; 0: a bar that only shows that
    // work runs.
    ProgressWindow(QWidget* over, const ProgressLook& look, qint64 total);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Over its window, also when that window is brought to the front; once.
    void show();
    void setValue(qint64 done);
    // Another line above the bar, and another count of steps (0: a bar that
    // only shows that work runs).
    void setText(const QString& text);
    void setTotal(qint64 total);
    // A button "Abbrechen" (also Escape and the window's close box): sets the
    // flag. The window then takes the program's input while it is shown.
    // Without it, a close of the window (close box, Alt+F4) is the close of
    // the window it stands over, answered there.
    void offerCancel(std::atomic_bool& cancel);
    QDialog* window() const { return m_window; }

private:
    QPointer<QWidget> m_over;
    ProgressLook m_look;
    qint64 m_total;
    QDialog* m_window = nullptr;
    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    std::atomic_bool* m_cancel = nullptr;
};

// Runs work on a thread of its own while a window of that look with
// "Abbrechen" is shown; the program's windows repaint and answer meanwhile,
// only the progress window takes input. "Abbrechen" sets the flag handed to
// work, which then ends soon. Answers false when it was cancelled; an
// exception of work is thrown again here.
// over: as for ProgressWindow.
bool RunBesideWindow(QWidget* over, const ProgressLook& look,
                     const std::function<void(const std::atomic_bool& cancel)>& work);

// What work beside a window tells it, from the work's thread: the line above
// the bar and how far the bar is (total 0: a bar that only shows that work
// runs). The window shows the latest report.
using ProgressReport = std::function<void(const QString& text, qint64 done, qint64 total)>;

// Runs work on a thread of its own while a window of that look shows what it
// reports; work that cannot be stopped halfway, so without "Abbrechen". The
// window is on the screen before work starts and goes when it ends; it and
// the program's windows repaint meanwhile, none takes input. An exception
// of work is thrown again here. over: as for ProgressWindow.
void RunWithProgress(QWidget* over, const ProgressLook& look,
                     const std::function<void(const ProgressReport& report)>& work);

} // namespace basVelunda
