#pragma once
// Watches an export started from a window as a user who wants that window
// closed would: as soon as the export's progress window is up, the progress
// window is closed as Alt+F4 does where the window manager has handed it
// the activation, then the window the export was started from as its close
// box does; and that window once more while the export finishes its file,
// which is held at its start until that close has been made. What the user
// saw each time is kept.

#include <QPointer>
#include <QSemaphore>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class QWindow;

class ExportWatch {
public:
    // What a close made while the export ran met.
    struct Look {
        bool made = false;                   // the close was made
        QWidget* progressParent = nullptr;   // the progress window's parent
        QWindow* transientParent = nullptr;  // its window's transient parent
        bool progressModal = false;          // it blocks the program's other windows
        bool progressVisible = false;
        QString progressText;                // the line above its bar
        bool stayed = false;                 // the window closed was still there
        QString said;                        // the status bar's text just after
        // The progress window's close, made while the rows were written:
        bool closeReachedWindow = false;     // the window closed was given a close by it
        bool closeRefused = false;           // and stayed
        QString saidOnProgressClose;         // the status bar's text just after
        bool progressStayed = false;         // the progress window was still there after it
        bool progressExposed = false;        // its window on the screen
        bool progressPainted = false;        // and painted before
        bool duringQuery = false;            // made while the rows' statement had yet to give its first row
    };

    // setHook: how the export is given what it calls on the thread that
    // finishes its file, before it starts (ExportProgress::SetFinishingStarts);
    // taken back when the watch goes.
    using SetHook = void (*)(std::function<void()>);
    // holdQuery, when given: how the export's rows' statement is given what
    // it calls on the thread that runs it, before it runs
    // (db::RowsWaiting::SetReadStarts); the statement is then held there
    // until the close has been made, which is made only then.
    ExportWatch(QWidget* from, SetHook setHook, SetHook holdQuery = nullptr);
    ~ExportWatch();
    ExportWatch(const ExportWatch&) = delete;
    ExportWatch& operator=(const ExportWatch&) = delete;

    Look rows;                 // while the rows were written
    Look finishing;            // while the file was finished
    bool finishedOnTheWindowsThread = false;   // the file was finished where the windows run
    bool queryHeld = false;                    // the rows' statement was held at its start
    bool paintedBeforeQuery = false;           // the progress window was painted before it ran

private:
    void look();
    void closeNow(Look& into, bool progressFirst);
    std::function<void()> finishingHook();

    QPointer<QWidget> m_from;
    SetHook m_setHook;
    SetHook m_holdQuery;
    QTimer m_poll;
    QSemaphore m_released;
    std::atomic_bool m_finishing{false};
    QSemaphore m_queryReleased;
    std::atomic_bool m_queryWaiting{false};
    std::atomic_bool m_painted{false};
    std::unique_ptr<QObject> m_paints;
};

// Checks, as a test's QVERIFY does, that the export's progress window was
// on the screen and painted before its rows' statement ran, and that the
// close made while that statement had yet to give its first row was
// answered then (the watch held the statement).
void CheckQueryAnswered(const ExportWatch& watch);

// The text the program shows when a close of a window is refused while
// work runs in it.
QString WorkRunsText();

// Checks, as a test's QVERIFY does, that the export held the window it was
// started from: its progress window stood over it while the rows were
// written (and said so), a close of the progress window was answered as
// the window's own close, the window stayed through the closes and the
// refusal was said; with finishes, the same while the file was finished
// beside the windows. The window is still there afterwards.
void CheckExportHeld(const ExportWatch& watch, QWidget* from, bool finishes);
