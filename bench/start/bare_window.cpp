// The floor the start benchmark's memory stands on: a window of Qt alone,
// with no part of the program, as large as the program's main window is
// at start (the screen's free area, maximized) and holding what that one
// shows most of: a menu bar, a tool bar, a table of text and a status bar.
// It reports its idle moment as the program does (one line on stdout:
// monotonic clock, processor time, resident memory) and ends once stdin has
// a line or ends.

#include "common/QuietRound.h"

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

// One line on stdout, as the program gives it at its idle moment.
void report()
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
    new QuietRound([&window] { return window.windowHandle() && window.windowHandle()->isExposed(); },
                   [] {
                       report();
                       std::getchar();
                       QCoreApplication::quit();
                   });
    return app.exec();
}
