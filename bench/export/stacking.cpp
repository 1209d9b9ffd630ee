// The export's progress window over its form while rows are written, on an
// X server with a window manager, for stacking.py to click at: a main
// window, a form beside it, and the window the export shows over the form,
// its events passed between rows as the export passes them. Prints the
// three windows' X ids, then writes rows for --seconds (60 when not given).
// --modal opens the form as the program opens its forms: application-modal
// and transient for the main window.
//
//   export_stacking [--seconds N] [--owned | --modal]

#include "services/export/ExportProgress.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QWindow>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--seconds"));
    const int seconds = at > 0 ? args.value(at + 1).toInt() : 60;

    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Velunda"));
    main.setCentralWidget(new QLabel(QStringLiteral("Hauptfenster")));
    main.setGeometry(0, 0, 600, 900);
    main.show();
    // --owned: the form a window of the main window's (its dialogs' group).
    QWidget form(args.contains(QStringLiteral("--owned")) ? &main : nullptr, Qt::Window);
    form.setWindowTitle(QStringLiteral("Kassenbuch"));
    form.setGeometry(650, 100, 600, 500);
    if (args.contains(QStringLiteral("--modal"))) {
        form.setWindowFlags(Qt::Dialog);
        form.setWindowModality(Qt::ApplicationModal);
        form.winId();
        form.windowHandle()->setTransientParent(main.windowHandle());
    }
    form.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    basVelunda::ExportProgress progress(&form, 0);
    progress.setTotal(1000000000);
    progress.show();
    WId shown = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frmExportFortschritt"))
            shown = top->winId();
    std::printf("main %llu\nform %llu\nprogress %llu\n", static_cast<unsigned long long>(main.winId()),
                static_cast<unsigned long long>(form.winId()), static_cast<unsigned long long>(shown));
    std::fflush(stdout);
    // Rows of some microseconds each; the window passes events every tenth
    // of a second, as in an export.
    QElapsedTimer clock;
    clock.start();
    volatile quint64 sink = 0;
    while (clock.elapsed() < qint64(seconds) * 1000) {
        for (int i = 0; i < 2000; ++i)
            sink = sink + quint64(i) * 2654435761u;
        progress.step();
    }
    return 0;
}
