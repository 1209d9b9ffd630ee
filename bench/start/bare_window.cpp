// The floor the start benchmark's memory stands on: a window of Qt alone,
// with no part of the program, as large as the program's main window is
// at start (the screen's free area, maximized) and holding what that one
// shows most of: a menu bar, a tool bar, a table of text and a status bar.
// It reports its idle moment as the program does (one line on stdout:
// monotonic clock, processor time, resident memory) and ends once stdin has
// a line or ends.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {

// Posts itself a low-priority event until a round of the event queue went
// by with nothing else and the window is on screen.
class IdleReport : public QObject {
public:
    explicit IdleReport(QMainWindow* window) : m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
        post();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != this)
            ++m_others;
        return QObject::eventFilter(watched, e);
    }

    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        const bool shown = m_window->windowHandle() && m_window->windowHandle()->isExposed();
        if (m_others > 0 || !shown) {
            m_others = 0;
            post();
            return true;
        }
        QCoreApplication::instance()->removeEventFilter(this);
        report();
        std::getchar();
        QCoreApplication::quit();
        return true;
    }

private:
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority); }

    static void report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        QByteArray rss = "-1";
        QByteArray hwm = "-1";
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("VmRSS:"))
                    rss = line.mid(6).trimmed().split(' ').value(0);
                else if (line.startsWith("VmHWM:"))
                    hwm = line.mid(6).trimmed().split(' ').value(0);
            }
        }
        std::printf("idle at %lld ns, processor %lld ns, VmRSS %s kB, VmHWM %s kB\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                    static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec, rss.constData(), hwm.constData());
        std::fflush(stdout);
    }

    QMainWindow* m_window;
    int m_others = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* menu : {"&Datei", "&Bearbeiten", "&Ansicht", "&Programm", "E&xtras", "&Hilfe"}) {
        QMenu* m = window.menuBar()->addMenu(QString::fromUtf8(menu));
        for (int i = 1; i <= 6; ++i)
            m->addAction(QStringLiteral("Eintrag %1").arg(i));
    }
    QToolBar* tools = window.addToolBar(QStringLiteral("Werkzeuge"));
    for (const char* action : {"Neu", "Speichern", "Löschen", "Suchen", "Drucken", "Vorschau"})
        tools->addAction(QString::fromUtf8(action));
    auto* table = new QTableWidget(60, 8);
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c)
            table->setItem(r, c, new QTableWidgetItem(QStringLiteral("Zeile %1, Spalte %2").arg(r + 1).arg(c + 1)));
    }
    window.setCentralWidget(table);
    for (const char* panel : {"Bereit", "200000 Einträge", "14.12.2026  12:00"})
        window.statusBar()->addPermanentWidget(new QLabel(QString::fromUtf8(panel)));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableGeometry().size());
    window.showMaximized();
    new IdleReport(&window);
    return app.exec();
}
