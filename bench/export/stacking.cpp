// The export's progress window over its form while rows are written, on an
// X server with a window manager, for stacking.py to click at: a main
// window, a form beside it, and the window the export shows over the form,
// its events passed between rows as the export passes them. Prints the
// three windows' X ids, then writes rows for --seconds (60 when not given).
// --modal opens the form as the program opens its forms: application-modal
// and transient for the main window. --form makes it one of the program's
// forms, with a status bar: a close of it while the rows are written is
// refused there with a sentence; each close it is given is printed
// ("close: " and the status bar's text), and the text taken back.
//
//   export_stacking [--seconds N] [--owned | --modal] [--form]

#include "services/export/ExportProgress.h"

#include "platform/ui/Form.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

// A form of the program's kind with a status bar at its foot; prints every
// close it is given and what its status bar says then.
class SayingForm : public Form {
public:
    explicit SayingForm(QWidget* parent) : Form(parent)
    {
        setAttribute(Qt::WA_DeleteOnClose, false);   // the bench owns it
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Kassenbuch")), 1);
        m_bar = new QStatusBar(this);
        layout->addWidget(m_bar);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        Form::closeEvent(event);
        std::printf("close: %s\n", qPrintable(m_bar->currentMessage()));
        std::fflush(stdout);
        m_bar->clearMessage();
    }

private:
    QStatusBar* m_bar;
};

} // namespace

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
    QWidget* const owner = args.contains(QStringLiteral("--owned")) ? &main : nullptr;
    std::unique_ptr<QWidget> made(args.contains(QStringLiteral("--form")) ? new SayingForm(owner)
                                                                         : new QWidget(owner, Qt::Window));
    QWidget& form = *made;
    if (auto* saying = dynamic_cast<SayingForm*>(&form))
        saying->Load();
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
