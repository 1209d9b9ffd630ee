#include "BoundedChild.h"
#include "Suites.h"

#include "services/export/ExportProgress.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(VELUNDA_TEST_HAS_XCB)
#include <xcb/xcb.h>
#endif

namespace {

constexpr const char* kProbeArgument = "--window-manager-probe";

// A bound on waits for the X server or its window manager, only so that one
// that never answers fails the test instead of hanging it.
constexpr int kHangMs = 120000;

#if defined(VELUNDA_TEST_HAS_XCB)

// The probe's side: the program's windows on the X server named by DISPLAY,
// asked through Qt's own connection.
class X11 {
public:
    X11()
    {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        m_connection = x11 ? x11->connection() : nullptr;
        if (m_connection)
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    bool ok() const { return m_connection != nullptr; }

    xcb_atom_t atom(const char* name) const
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, quint16(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    QList<xcb_atom_t> atoms(xcb_window_t window, const char* property) const
    {
        QList<xcb_atom_t> found;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, atom(property), XCB_ATOM_ATOM, 0, 1024), nullptr);
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            found = QList<xcb_atom_t>(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return found;
    }

    bool hasProperty(xcb_window_t window, const char* property) const
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, atom(property), XCB_ATOM_ANY, 0, 1), nullptr);
        const bool has = reply && reply->type != XCB_ATOM_NONE;
        std::free(reply);
        return has;
    }

    // Asks the window manager to add (or remove) a state of a window, as a
    // pager does.
    void askState(xcb_window_t window, const char* state, bool add) const
    {
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window;
        request.type = atom("_NET_WM_STATE");
        request.data.data32[0] = add ? 1 : 0;
        request.data.data32[1] = atom(state);
        request.data.data32[3] = 2;
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(m_connection);
    }

    // Until what holds, events passing; false when the bound ended the wait.
    template <class Holds>
    static bool waitUntil(Holds holds)
    {
        QElapsedTimer waited;
        waited.start();
        while (!holds()) {
            if (waited.elapsed() > kHangMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        return true;
    }

    bool windowManagerRuns() const
    {
        return waitUntil([&] { return hasProperty(m_root, "_NET_SUPPORTING_WM_CHECK"); });
    }

    // Until the window manager has handled every request sent before: it
    // handles them in order, and this one (a state of the marker window
    // turned on or off by turns) shows when it has been handled.
    bool settled(xcb_window_t marker)
    {
        m_markerOn = !m_markerOn;
        askState(marker, "_NET_WM_STATE_SKIP_PAGER", m_markerOn);
        const xcb_atom_t skip = atom("_NET_WM_STATE_SKIP_PAGER");
        return waitUntil([&] { return atoms(marker, "_NET_WM_STATE").contains(skip) == m_markerOn; });
    }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    bool m_markerOn = false;
};

#endif

// The window manager's X server: Xvfb and openbox on a display of their own,
// ended when the object goes.
class WindowManagerDisplay {
public:
    WindowManagerDisplay()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty() || openbox.isEmpty()) {
            m_why = QStringLiteral("Xvfb or openbox is missing (scripts/install-deps installs them)");
            return;
        }
        // The server picks a free display and names it once it takes connections.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
        QElapsedTimer waited;
        waited.start();
        QByteArray number;
        while (!number.endsWith('\n') && m_server.state() != QProcess::NotRunning && waited.elapsed() < kHangMs) {
            m_server.waitForReadyRead(1000);
            number += m_server.readAllStandardOutput();
        }
        if (!number.endsWith('\n')) {
            m_why = QStringLiteral("Xvfb named no display: %1").arg(QString::fromLocal8Bit(m_server.readAllStandardError()));
            return;
        }
        m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        m_manager.setProcessEnvironment(env);
        m_manager.setProcessChannelMode(QProcess::MergedChannels);
        // Windows mapped while the window manager starts may never be
        // managed: it says when it has started, by the command it runs then.
        const QByteArray started("velunda-window-manager-started");
        m_manager.start(openbox, {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                  QStringLiteral("echo ") + QString::fromLatin1(started)});
        QByteArray said;
        waited.restart();
        while (!said.contains(started) && m_manager.state() != QProcess::NotRunning && waited.elapsed() < kHangMs) {
            m_manager.waitForReadyRead(1000);
            said += m_manager.readAll();
        }
        if (!said.contains(started))
            m_why = QStringLiteral("openbox did not start: %1").arg(QString::fromLocal8Bit(said));
    }
    ~WindowManagerDisplay()
    {
        for (QProcess* process : {&m_manager, &m_server}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();   // the server then takes its display's lock away
            if (!process->waitForFinished(10000)) {
                process->kill();
                process->waitForFinished();
            }
        }
    }

    bool ready() const { return m_why.isEmpty(); }
    QString why() const { return m_why; }
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QProcess m_manager;
    QString m_display;
    QString m_why;
};

} // namespace

bool IsWindowManagerProbe(int argc, char** argv)
{
    return argc == 2 && std::strcmp(argv[1], kProbeArgument) == 0;
}

// The probe run on an X server with a window manager: a main window, a form
// as the program opens its forms (application-modal, transient for the main
// window) and the export's progress window over it. Writes, for each
// showing of the progress window and while a question has it hidden, the
// states the window manager holds for it.
int RunWindowManagerProbe()
{
#if defined(VELUNDA_TEST_HAS_XCB)
    X11 x;
    if (!x.ok() || !x.windowManagerRuns()) {
        std::printf("no X server with a window manager\n");
        return 2;
    }
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Velunda"));
    main.setCentralWidget(new QLabel(QStringLiteral("Hauptfenster")));
    main.setGeometry(0, 0, 600, 900);
    main.show();
    QWidget form(nullptr, Qt::Dialog);
    form.setWindowTitle(QStringLiteral("Kassenbuch"));
    form.setGeometry(650, 100, 600, 500);
    form.setWindowModality(Qt::ApplicationModal);
    form.winId();
    form.windowHandle()->setTransientParent(main.windowHandle());
    form.show();
    if (!X11::waitUntil([&] { return form.windowHandle()->isExposed(); })) {
        std::printf("the form was never shown\n");
        return 2;
    }
    const xcb_window_t marker = xcb_window_t(main.winId());
    const xcb_atom_t modal = x.atom("_NET_WM_STATE_MODAL");
    basVelunda::ExportProgress progress(&form, 0);
    progress.show();
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("frmExportFortschritt"))
            window = top;
    }
    if (!window) {
        std::printf("no progress window\n");
        return 2;
    }
    const auto say = [&](const char* when) {
        if (!x.settled(marker)) {
            std::printf("%s: the window manager did not answer\n", when);
            return;
        }
        const bool marked = x.atoms(xcb_window_t(window->winId()), "_NET_WM_STATE").contains(modal);
        std::printf("%s: %s\n", when, marked ? "modal" : "not modal");
    };
    say("shown");
    progress.asking([&] {
        say("hidden for a question");
        return true;
    });
    say("shown again");
    std::fflush(stdout);
    return 0;
#else
    std::printf("built without xcb\n");
    return 2;
#endif
}

// The export's progress window is told to the window manager as a modal
// window of its form at every showing, where a window manager stacks the
// windows (offscreen, nothing stacks them): so the window manager keeps it
// above the form also when the form's main window is raised, while Qt
// blocks nothing, and the form's close still comes through.
void TestProgressStacking::progressWindowModalForWindowManager()
{
    const WindowManagerDisplay display;
    QVERIFY2(display.ready(), qPrintable(display.why()));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display.display());
    child.setProcessEnvironment(env);
    QVERIFY(RunBounded(child, QCoreApplication::applicationFilePath(), {QString::fromLatin1(kProbeArgument)}));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(child.exitCode() == 0, qPrintable(output + QString::fromUtf8(child.readAllStandardError())));
    QCOMPARE(output.trimmed().split(QLatin1Char('\n')),
             (QStringList{"shown: modal", "hidden for a question: not modal", "shown again: modal"}));
}
