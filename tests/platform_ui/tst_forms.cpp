#include "tst_ui.h"

#include "ProbeForm.h"
#include "TestFixture.h"

#include "platform/AppError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/ScreenPlacement.h"
#include "platform/ui/Twips.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTest>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTextEdit>
#include <QToolTip>
#include <QStatusBar>
#include <QWindow>

#include <memory>

void tst_ui::activationAfterModalFormsOnly()
{
    TestFixture fx;
    QStringList log;
    QPointer<ProbeForm> opener = new ProbeForm(QStringLiteral("frmOpener"), &log);
    QPointer<ProbeForm> child = new ProbeForm(QStringLiteral("frmChild"), &log);
    QPointer<ProbeForm> grandchild = new ProbeForm(QStringLiteral("frmGrandchild"), &log);

    fx.dialogs()
        .handleForm(QStringLiteral("frmOpener"),
                    [&](QWidget&) {
                        log << QStringLiteral("-- box");
                        Dialogs::MsgBox(QStringLiteral("Hinweis"));
                        log << QStringLiteral("-- child");
                        Dialogs::ShowModal(child, opener);
                        click(opener->cmdEscape);
                    })
        .answerMsgBox(Msg::OK)
        .handleForm(QStringLiteral("frmChild"),
                    [&](QWidget&) {
                        Dialogs::ShowModal(grandchild, child);
                        click(findControl<QPushButton>(child, QStringLiteral("cmdEscape")));
                    })
        .handleForm(QStringLiteral("frmGrandchild"),
                    [&](QWidget& w) { click(findControl<QPushButton>(&w, QStringLiteral("cmdEscape"))); });

    Dialogs::ShowModal(opener);
    QCoreApplication::processEvents(); // no second activation from the queued show
    QCOMPARE(log, (QStringList{
                      "frmOpener Load", "frmOpener Activate", "-- box", "-- child",
                      "frmChild Load", "frmChild Activate",
                      "frmGrandchild Load", "frmGrandchild Activate", "frmGrandchild QueryUnload 1",
                      "frmGrandchild Unload",
                      "frmChild Activate", "frmChild QueryUnload 1", "frmChild Unload",
                      "frmOpener Activate", "frmOpener QueryUnload 1", "frmOpener Unload"}));
    QCOMPARE(fx.dialogs().log(),
             (QStringList{"Form frmOpener \"\"", "MsgBox [NoIcon, OKOnly, Default1] \"Velunda\": Hinweis",
                          "Form frmChild \"\"", "Form frmGrandchild \"\""}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!opener && !child && !grandchild);
}

void tst_ui::modelessShowActivatesFromEventLoop()
{
    TestFixture fx;
    QStringList log;
    auto* form = new ProbeForm(QStringLiteral("frmMainProbe"), &log);
    form->show();
    QCOMPARE(log, QStringList{"frmMainProbe Load"});
    QCoreApplication::processEvents();
    QCOMPARE(log, (QStringList{"frmMainProbe Load", "frmMainProbe Activate"}));
    // Hidden and shown again: a new showing.
    form->hide();
    form->show();
    QCoreApplication::processEvents();
    QCOMPARE(log.count(QStringLiteral("frmMainProbe Activate")), 2);
    QCOMPARE(form->loads, 1);
    form->Unload();

    // A form whose load handler closes it again is never shown, modally or not.
    for (bool modal : {false, true}) {
        QPointer<ProbeForm> quitter = new ProbeForm(QStringLiteral("frmQuitter"));
        quitter->unloadOnLoad = true;
        if (modal)
            Dialogs::ShowModal(quitter, form);
        else
            quitter->show();
        QVERIFY(quitter->IsUnloaded());
        QVERIFY(!quitter->isVisible());
    }
    QCOMPARE(fx.dialogs().shown().size(), 0);
}

void tst_ui::unloadCanBeRefused_data()
{
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<int>("refuseIn");
    QTest::addColumn<QStringList>("refusedLog");
    QTest::newRow("code, unload refuses") << false << 2
                                          << QStringList{"frmX QueryUnload 1", "frmX Unload"};
    QTest::newRow("code, query refuses") << false << 1 << QStringList{"frmX QueryUnload 1"};
    QTest::newRow("user, unload refuses") << true << 2
                                          << QStringList{"frmX QueryUnload 0", "frmX Unload"};
    QTest::newRow("user, query refuses") << true << 1 << QStringList{"frmX QueryUnload 0"};
}

void tst_ui::unloadCanBeRefused()
{
    QFETCH(bool, byUser);
    QFETCH(int, refuseIn);
    QFETCH(QStringList, refusedLog);
    TestFixture fx;
    QStringList log;
    QPointer<ProbeForm> form = new ProbeForm(QStringLiteral("frmX"), &log);
    form->show();
    QCoreApplication::processEvents();
    log.clear();
    auto closeIt = [&] { return byUser ? form->windowHandle()->close() : form->Unload(); };

    form->refuseIn = refuseIn;
    QVERIFY(!closeIt());
    QCOMPARE(log, refusedLog);
    QVERIFY(form->isVisible());
    QVERIFY(form->IsLoaded());

    form->refuseIn = 0;
    QVERIFY(closeIt());
    QVERIFY(form->IsUnloaded());
    QVERIFY(!form->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!form);
}

// A window closed while work that runs its events goes on in it (or in a
// window it owns) stays until the work has returned: work that can be ended
// is asked to end and the window then closes, asked as it was asked
// before; work that cannot be ended keeps the window, the close refused.
void tst_ui::closeDuringWorkWaitsForIt_data()
{
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<bool>("endable");
    QTest::addColumn<bool>("inOwned");
    QTest::newRow("user, work ends") << true << true << false;
    QTest::newRow("code, work ends") << false << true << false;
    QTest::newRow("user, work cannot end") << true << false << false;
    QTest::newRow("user, work in an owned window") << true << true << true;
    QTest::newRow("user, owned window's work cannot end") << true << false << true;
}

void tst_ui::closeDuringWorkWaitsForIt()
{
    QFETCH(bool, byUser);
    QFETCH(bool, endable);
    QFETCH(bool, inOwned);
    TestFixture fx;
    QStringList log;
    QPointer<ProbeForm> form = new ProbeForm(QStringLiteral("frmX"), &log);
    form->show();
    QPointer<ProbeForm> owned;
    if (inOwned) {
        owned = new ProbeForm(QStringLiteral("frmOwned"), &log);
        owned->setParent(form, Qt::Window);
        owned->show();
    }
    QCoreApplication::processEvents();
    log.clear();
    int ended = 0;
    {
        std::function<void()> end;
        if (endable)
            end = [&] { ++ended; };
        const FormWork work(inOwned ? owned.data() : form.data(), end);
        QVERIFY(FormWork::Running(form));
        QVERIFY(!(byUser ? form->windowHandle()->close() : form->Unload()));
        QVERIFY(!(byUser ? form->windowHandle()->close() : form->Unload())); // asked twice, ended once
        QCOMPARE(ended, endable ? 1 : 0);
        QCOMPARE(work.CloseAsked(), endable);
        QVERIFY(log.isEmpty()); // nothing of the window's closing ran yet
        QVERIFY(form->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form);
    }
    QVERIFY(!FormWork::Running(form));
    if (!endable) {
        QVERIFY(log.isEmpty());
        QVERIFY(form->isVisible());
        QVERIFY(form->IsLoaded());
        delete form;
        return;
    }
    const QString mode = byUser ? QStringLiteral("0") : QStringLiteral("1");
    QCOMPARE(log.filter(QStringLiteral("frmX")), (QStringList{"frmX QueryUnload " + mode, "frmX Unload"}));
    QVERIFY(form->IsUnloaded());
    QVERIFY(!form->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!form);
    QVERIFY(!owned);
}

// The program's end asks every work that can be ended to end, and says
// whether one is left that cannot.
void tst_ui::endingTheProgramEndsTheWork()
{
    TestFixture fx;
    ProbeForm form;
    int ended = 0;
    {
        const FormWork work(&form, [&] { ++ended; });
        QVERIFY(FormWork::EndAll());
        QVERIFY(FormWork::EndAll());
        QCOMPARE(ended, 1);
        QVERIFY(work.CloseAsked());
        const FormWork stubborn(&form);
        QVERIFY(!FormWork::EndAll());
        QVERIFY(!stubborn.CloseAsked());
    }
    QVERIFY(FormWork::EndAll());
    QVERIFY(!form.IsUnloaded()); // nothing asked to close it
}

// Events run once from inside a handler: a close by the user that comes just
// then is refused (the handler is still on the stack), the program's own
// close is carried out.
void tst_ui::userCloseInsideDoEventsRefused()
{
    TestFixture fx;
    QStringList log;
    QPointer<ProbeForm> form = new ProbeForm(QStringLiteral("frmX"), &log);
    form->show();
    QCoreApplication::processEvents();
    log.clear();
    bool closed = true;
    QTimer::singleShot(0, form, [&] { closed = form->windowHandle()->close(); });
    DoEvents(form);
    QVERIFY(!closed);
    QVERIFY(log.isEmpty());
    QVERIFY(form->isVisible());
    QTimer::singleShot(0, form, [&] { closed = form->Unload(); });
    DoEvents(form);
    QVERIFY(closed);
    QCOMPARE(log, (QStringList{"frmX QueryUnload 1", "frmX Unload"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!form);
}

// How long a text shown in holder (a status bar, a tip) stays: the longest
// timer of holder or of an object in it, the one that takes the text away;
// 0 when none runs. Read off the timers, not waited for.
static int shownFor(QObject* holder)
{
    if (!holder)
        return 0;
    QList<QObject*> objects = holder->findChildren<QObject*>();
    objects.prepend(holder);
    int longest = 0;
    for (QObject* object : objects) {
        for (const QAbstractEventDispatcher::TimerInfo& timer : QAbstractEventDispatcher::instance()->registeredTimers(object))
            longest = qMax(longest, timer.interval);
    }
    return longest;
}

// A close refused while work runs says why, where the user looks: in the
// window's own status bar, else the main window's, else in a tip beside the
// window; never in a box the user would have to answer. In a status bar
// the text of a refusal for work without an end goes when the work has
// ended; one refused in a pass of events inside a handler, and a tip, stay
// ten seconds, long enough to be read.
void tst_ui::refusedCloseIsSaid_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<bool>("pass");
    const struct {
        const char* bar;
        const char* said;
    } places[] = {{"own", "in its own status bar"}, {"main", "in the main window's status bar"}, {"none", "in a tip"}};
    for (const auto& place : places) {
        QTest::addRow("work, %s", place.said) << QString::fromLatin1(place.bar) << false;
        QTest::addRow("pass of events, %s", place.said) << QString::fromLatin1(place.bar) << true;
    }
}

void tst_ui::refusedCloseIsSaid()
{
    QFETCH(QString, bar);
    QFETCH(bool, pass);
    TestFixture fx;
    const QString text = QStringLiteral("Die Arbeit läuft noch; das Fenster kann geschlossen werden, wenn sie beendet ist.");
    std::unique_ptr<QMainWindow> mainWindow;
    if (bar == QLatin1String("main")) {
        mainWindow = std::make_unique<QMainWindow>();
        mainWindow->statusBar();
        mainWindow->show();
    }
    QPointer<ProbeForm> form = new ProbeForm(QStringLiteral("frmX"));
    QStatusBar* own = bar == QLatin1String("own") ? new QStatusBar(form) : nullptr;
    form->show();
    QCoreApplication::processEvents();
    const auto said = [&]() -> QString {
        if (own)
            return own->currentMessage();
        if (mainWindow)
            return mainWindow->statusBar()->currentMessage();
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(said(), QString());
    if (pass) {
        QTimer::singleShot(0, form, [&] { form->windowHandle()->close(); });
        DoEvents(form);
    } else {
        const FormWork work(form);
        QVERIFY(!form->windowHandle()->close());
        QCOMPARE(said(), text);
    }
    const bool stays = pass || bar == QLatin1String("none");
    QCOMPARE(said(), stays ? text : QString());
    if (stays) {
        QObject* holder = own ? static_cast<QObject*>(own) : mainWindow ? mainWindow->statusBar() : nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!holder && top->objectName() == QLatin1String("qtooltip_label"))
                holder = top;
        }
        QVERIFY(holder);
        QVERIFY2(shownFor(holder) >= 10000, qPrintable(QStringLiteral("shown for %1 ms").arg(shownFor(holder))));
    }
    QVERIFY(form->isVisible());
    QVERIFY(fx.dialogs().shown().isEmpty());
    delete form;
}

// A window restored from maximized on a 1920 x 1080 screen with a panel at
// one edge: its frame (4 px wide, 24 px title) is fitted into the free area
// beside the panel, not into the whole screen; one inside it stays as it is.
void tst_ui::restoredWindowFitsTheFreeArea_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("fitted");
    const QRect whole(4, 24, 1912, 1052); // the whole screen, framed
    const QRect left(64, 0, 1856, 1080);  // a panel 64 px wide at the left
    const QRect top(0, 40, 1920, 1040);   // a panel 40 px high at the top
    QTest::newRow("whole screen, panel left") << left << whole << QSize() << QRect(68, 24, 1848, 1052);
    QTest::newRow("whole screen, panel at the top") << top << whole << QSize() << QRect(4, 64, 1912, 1012);
    QTest::newRow("partly under the panel left") << left << QRect(14, 124, 800, 600) << QSize() << QRect(68, 124, 800, 600);
    QTest::newRow("inside the free area") << left << QRect(204, 124, 800, 600) << QSize() << QRect(204, 124, 800, 600);
    QTest::newRow("at least its minimum, at the area's top") << top << whole << QSize(1000, 1030) << QRect(4, 64, 1912, 1030);
    QTest::newRow("no free area reported") << QRect() << whole << QSize() << whole;
}

void tst_ui::restoredWindowFitsTheFreeArea()
{
    QFETCH(QRect, available);
    QFETCH(QRect, geometry);
    QFETCH(QSize, minimum);
    QFETCH(QRect, fitted);
    const QRect screen(0, 0, 1920, 1080);
    QCOMPARE(ui::FitRestored(screen, available, geometry, QMargins(4, 24, 4, 4), minimum.expandedTo(QSize(0, 0))), fitted);
}

void tst_ui::restoredWindowKeptInTheFreeArea_data()
{
    QTest::addColumn<QRect>("restored"); // where its code put it before it was maximized; none: the whole screen
    QTest::addColumn<QRect>("frame");    // where its frame ends once it is restored; none: the free area
    // The frame is 2 px wide on this platform.
    QTest::newRow("as large as the screen") << QRect() << QRect();
    QTest::newRow("on the screen, partly under a panel") << QRect(20, 100, 400, 300) << QRect(64, 98, 404, 304);
}

// The main window, restored from maximized on a screen with panels: its
// keeper fits it into the screen's free area, not into the whole screen.
void tst_ui::restoredWindowKeptInTheFreeArea()
{
    QFETCH(QRect, restored);
    QFETCH(QRect, frame);
    TestFixture fx;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A panel 64 px wide at the left edge, one 40 px high at the bottom.
    const QRect free = screen.adjusted(64, 0, 0, -40);
    if (restored.isNull())
        restored = screen;
    if (frame.isNull())
        frame = free;
    ui::SetFreeAreaReader([free](const QScreen&) { return free; });
    const auto realArea = qScopeGuard([] { ui::SetFreeAreaReader({}); });
    QMainWindow window;
    window.setGeometry(restored);
    ui::KeepRestoredInside(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWindow* native = window.windowHandle();
    // The user maximizes it and restores it again.
    native->setWindowStates(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    QVERIFY(window.isMaximized());
    native->setWindowStates(Qt::WindowNoState);
    QCoreApplication::processEvents();
    QVERIFY(!window.isMaximized());
    QCOMPARE(native->frameGeometry(), frame);
}

void tst_ui::formHolderLoadsFreshAfterUnload()
{
    TestFixture fx;
    FormHolder<ProbeForm> holder;
    QVERIFY(!holder.isLoaded());
    QVERIFY(holder.unload());

    ProbeForm* first = holder.get();
    QCOMPARE(first->loads, 1); // loaded before anyone shows it
    QVERIFY(!first->isVisible());
    QCOMPARE(holder.get(), first);
    const int firstSerial = first->serial;

    QVERIFY(holder.unload());
    QVERIFY(!holder.isLoaded());
    QCOMPARE(holder.loaded(), nullptr);
    ProbeForm* second = holder.get(); // even before the old one is deleted
    QVERIFY(second->serial != firstSerial);
    QCOMPARE(second->loads, 1);
    QVERIFY(holder.unload());
}

void tst_ui::twipsAndGeometry_data()
{
    QTest::addColumn<QRect>("inTwips");
    QTest::addColumn<QRect>("inPixels");
    QTest::newRow("module form") << QRect(1500, 3000, 8400, 5755) << QRect(100, 200, 560, 384);
    QTest::newRow("small dialog") << QRect(0, 0, 4605, 1515) << QRect(0, 0, 307, 101);
    QTest::newRow("rounding") << QRect(7, 8, 1440, 1441) << QRect(0, 1, 96, 96);
}

void tst_ui::twipsAndGeometry()
{
    QFETCH(QRect, inTwips);
    QFETCH(QRect, inPixels);
    QCOMPARE(twipsPerPixel(), 15.0);
    QCOMPARE(twips(inTwips.width()), inPixels.width());
    QCOMPARE(toTwips(inPixels.width()), inPixels.width() * 15);

    TestFixture fx;
    auto* form = new Form();
    form->show(); // the window frame is known from here on
    form->Move(inTwips.x(), inTwips.y(), inTwips.width(), inTwips.height());
    QCOMPARE(form->frameGeometry(), inPixels);
    QCOMPARE(form->Left(), inPixels.x() * 15);
    QCOMPARE(form->Top(), inPixels.y() * 15);
    QCOMPARE(form->Width(), inPixels.width() * 15);
    QCOMPARE(form->Height(), inPixels.height() * 15);
    QCOMPARE(form->ScaleWidth(), form->width() * 15);
    form->SetWindowState(FormLifecycle::Maximized);
    QCOMPARE(form->WindowState(), int(FormLifecycle::Maximized));
    form->SetWindowState(FormLifecycle::Normal);
    QCOMPARE(form->WindowState(), int(FormLifecycle::Normal));
    form->Unload();
}

void tst_ui::placementFollowsTheWindowSystem_data()
{
    QTest::addColumn<bool>("tall");        // as tall as the screen and of a height the user may change, else 400 x 300
    QTest::addColumn<bool>("frameLate");   // the window manager frames the window after it is shown
    QTest::addColumn<QString>("then");      // what happens next, step by step: the user, the window manager, its code
    QTest::addColumn<QString>("ends");      // where the window ends
    QTest::newRow("framed late, as tall as the screen") << true << true << "" << "full height";
    QTest::newRow("framed late, widened past the screen") << false << true << "widen 2000" << "full width";
    QTest::newRow("widened by its code") << false << false << "widen 500" << "centred";
    QTest::newRow("moved partly past the bottom right")
        << false << false << "move past the bottom right" << "where the user put it";
    QTest::newRow("moved partly past the left edge") << false << false << "move past the left edge"
                                                     << "where the user put it";
    QTest::newRow("moved within the screen") << false << false << "move within" << "where the user put it";
    QTest::newRow("moved, then widened by its code") << false << false << "move within, widen 500"
                                                     << "where the user put it";
    // The window manager, framing the shown window, reports it for a moment
    // at a place nobody asked for, then where it stands.
    QTest::newRow("reported elsewhere for a moment, then widened by its code")
        << false << false << "reported elsewhere and back, widen 500" << "centred";
    QTest::newRow("reported elsewhere for a moment, widened by its code meanwhile")
        << false << false << "reported elsewhere, widen 500, reported back" << "centred";
    // A window manager that puts the frame's corner where the window was
    // asked to be reports the window the margins further on: still the
    // keeper's place, the first time and after a stray report alike.
    QTest::newRow("reported at the frame's corner, then widened by its code")
        << false << false << "reported at the frame's corner, widen 500" << "centred";
    QTest::newRow("reported elsewhere for a moment, back at the frame's corner, then widened by its code")
        << false << false << "reported elsewhere, reported back at the frame's corner, widen 500" << "centred";
    // After a stray report the user sizes the window where the keeper put
    // it: a size nobody asked for, the user's.
    QTest::newRow("reported elsewhere for a moment, then sized by the user where it stands")
        << true << false << "reported elsewhere, size to 300 where it was placed" << "where the user put it";
    QTest::newRow("reported elsewhere for a moment, sized by the user, then widened by its code")
        << true << false << "reported elsewhere, size to 300 where it was placed, widen 500" << "where the user put it";
    QTest::newRow("moved to the second screen") << false << false << "move to the second screen"
                                                << "where the user put it";
    QTest::newRow("maximized and restored") << false << false << "maximize, restore" << "centred";
    QTest::newRow("sized and moved, maximized and restored")
        << true << false << "size to 300, move within, maximize, restore" << "where the user put it";
    // Its code places it again while it is open, as a form may on each
    // change of its size.
    QTest::newRow("moved, placed again by its code") << false << false << "move within, placed again"
                                                     << "where the user put it";
    QTest::newRow("moved to the second screen, placed again by its code")
        << false << false << "move to the second screen, placed again" << "where the user put it";
    QTest::newRow("placed on each resize, maximized and restored")
        << false << false << "placed on each resize, maximize, restore said first" << "centred";
    QTest::newRow("placed on each resize, moved, maximized and restored")
        << false << false << "placed on each resize, move within, maximize, restore" << "where the user put it";
    QTest::newRow("placed on each resize, moved, maximized and restored, said first")
        << false << false << "placed on each resize, move within, maximize, restore said first"
        << "where the user put it";
    QTest::newRow("placed on each resize, sized and moved, maximized and restored")
        << true << false << "placed on each resize, size to 300, move within, maximize, restore said first"
        << "where the user put it";
}

// A window of a fixed width centred on the screen, shown; then the user,
// the window manager or its own code changes its frame. What the user does
// comes from the window system as a user's drag does: a new place or size
// the program never asked for. The window ends centred while nobody moved
// or sized it, wholly on the screen; once the user did, where the user put
// it, on any screen and partly past its edges too.
void tst_ui::placementFollowsTheWindowSystem()
{
    QFETCH(bool, tall);
    QFETCH(bool, frameLate);
    QFETCH(QString, then);
    QFETCH(QString, ends);
    if (then.contains(QLatin1String("second screen")) && QGuiApplication::screens().size() < 2)
        QSKIP("needs a desktop of two screens (tst_ui_two_screens)");
    TestFixture fx;
    QPointer<ProbeForm> form = new ProbeForm();
    const QRect room = ui::AvailableArea(*form);
    form->setFixedWidth(400);
    form->resize(400, tall ? room.height() : 300);
    if (!tall)
        form->setFixedHeight(300);
    // Without a frame until the window system gives it one.
    form->setWindowFlag(Qt::FramelessWindowHint, frameLate);
    const ui::Placement rule = [form](QSize frame) { return ui::CentredIn(ui::AvailableArea(*form), frame); };
    ui::Place(*form, rule);
    const auto closed = qScopeGuard([&] {
        if (form)
            form->Unload();
    });
    form->show();
    QCoreApplication::processEvents();
    QWindow* native = form->windowHandle();
    QVERIFY(native);
    if (frameLate) {
        // The window stays where it is, and its frame (2 px wide on this
        // platform) comes around it.
        QCOMPARE(native->frameMargins(), QMargins());
        const QPoint stays = native->position();
        native->setFlags(native->flags() & ~Qt::FramelessWindowHint);
        native->setFramePosition(stays - QPoint(2, 2));
        QCOMPARE(native->position(), stays);
        QCOMPARE(native->frameMargins(), QMargins(2, 2, 2, 2));
        QCoreApplication::processEvents();
    }
    const QMargins margins = native->frameMargins();
    QRect userFrame;   // where the user put the frame last
    QPoint placedFrame; // where the keeper put the frame, before the window manager reported it elsewhere
    for (const QString& step : then.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        // The user drags the title bar: the window manager moves the frame.
        const auto drag = [&](QPoint to) {
            native->setFramePosition(to);
            userFrame = QRect(to, native->frameGeometry().size());
        };
        if (step.startsWith(QLatin1String("widen ")))
            form->setFixedWidth(step.section(QLatin1Char(' '), 1).toInt());
        else if (step == QLatin1String("move past the bottom right"))
            drag(room.bottomRight() - QPoint(50, 50));
        else if (step == QLatin1String("move past the left edge"))
            drag(QPoint(room.left() - 150, room.top() + 40));
        else if (step == QLatin1String("move within"))
            drag(room.topLeft() + QPoint(10, 10));
        else if (step == QLatin1String("move to the second screen"))
            drag(QGuiApplication::screens().at(1)->availableGeometry().topLeft() + QPoint(100, 80));
        else if (step == QLatin1String("reported elsewhere and back")) {
            const QPoint stands = native->framePosition();
            native->setFramePosition(room.topLeft());
            QCoreApplication::processEvents();
            native->setFramePosition(stands);
        } else if (step == QLatin1String("reported elsewhere")) {
            placedFrame = native->framePosition();
            native->setFramePosition(room.topLeft());
        } else if (step == QLatin1String("reported back"))
            native->setFramePosition(placedFrame);
        else if (step == QLatin1String("reported at the frame's corner"))
            native->setFramePosition(native->position());
        else if (step == QLatin1String("reported back at the frame's corner"))
            native->setFramePosition(placedFrame + QPoint(margins.left(), margins.top()));
        else if (step == QLatin1String("size to 300 where it was placed")) {
            // The bottom edge dragged: the window where the keeper put it, 300 high.
            native->setGeometry(QRect(placedFrame + QPoint(margins.left(), margins.top()), QSize(native->width(), 300)));
            userFrame = QRect(placedFrame, native->frameGeometry().size());
        } else if (step == QLatin1String("placed again"))
            ui::Place(*form, rule);
        else if (step == QLatin1String("placed on each resize"))
            form->resized = [&] { ui::Place(*form, rule); };
        else if (step == QLatin1String("size to 300"))
            native->resize(native->width(), 300); // the frame's bottom edge dragged
        else if (step == QLatin1String("maximize")) {
            // A double click on the title bar: the window manager maximizes
            // the window, then drops its frame's border.
            native->setWindowStates(Qt::WindowMaximized);
            QCoreApplication::processEvents();
            native->setFlags(native->flags() | Qt::FramelessWindowHint);
            native->setWindowStates(Qt::WindowMaximized);
        } else if (step == QLatin1String("restore")) {
            // Restored, and said so before the border is back.
            native->setWindowStates(Qt::WindowNoState);
        } else if (step == QLatin1String("restore said first")) {
            // Said to be restored before its place and size come back, as
            // the window system of an X desktop reports it.
            form->setWindowState(Qt::WindowNoState);
        } else
            QFAIL(qPrintable(step));
        QCoreApplication::processEvents();
    }

    QVERIFY(!form->isMaximized());
    const QSize size = native->geometry().marginsAdded(margins).size();
    const QPoint centred =
        room.topLeft() + QPoint((room.width() - size.width()) / 2, (room.height() - size.height()) / 2);
    QRect expected(centred, size);
    if (ends == QLatin1String("full height"))
        expected = QRect(centred.x(), room.top(), size.width(), room.height());
    else if (ends == QLatin1String("full width"))
        expected = QRect(room.left(), centred.y(), room.width(), size.height());
    else if (ends == QLatin1String("where the user put it"))
        expected = QRect(userFrame.topLeft(), size);
    // The window itself: its frame's border may still be away.
    QCOMPARE(native->geometry(), expected.marginsRemoved(margins));
    if (ends == QLatin1String("where the user put it") && then.contains(QLatin1String("size to 300")))
        QCOMPARE(native->height(), 300);
}

void tst_ui::placementOnTheOpenersScreen_data()
{
    QTest::addColumn<QString>("opener");  // where it is opened from: its parent, the active window, the main window
    QTest::addColumn<bool>("fromCorner"); // its rule reckons from its screen's corner, else centres it on its screen
    QTest::newRow("a dialog of a window there") << "parent" << false;
    QTest::newRow("opened from the active window there") << "active" << false;
    QTest::newRow("over the main window there, none active") << "main" << true;
}

// A window opens on the screen of the window it is opened from, placed
// there by its rule.
void tst_ui::placementOnTheOpenersScreen()
{
    QFETCH(QString, opener);
    QFETCH(bool, fromCorner);
    if (QGuiApplication::screens().size() < 2)
        QSKIP("needs a desktop of two screens (tst_ui_two_screens)");
    TestFixture fx;
    QScreen* second = QGuiApplication::screens().at(1);
    const QRect room = second->availableGeometry();
    std::unique_ptr<QWidget> from(opener == QLatin1String("main") ? static_cast<QWidget*>(new QMainWindow)
                                                                   : new QWidget);
    from->setGeometry(QRect(room.topLeft() + QPoint(50, 40), QSize(500, 400)));
    from->show();
    QVERIFY(QTest::qWaitForWindowExposed(from.get()));
    QCOMPARE(from->screen(), second);
    if (opener == QLatin1String("main"))
        QApplication::setActiveWindow(nullptr);
    else
        QApplication::setActiveWindow(from.get());

    QPointer<ProbeForm> form = new ProbeForm();
    if (opener == QLatin1String("parent"))
        form->setParent(from.get(), Qt::Dialog);
    form->setFixedSize(300, 200);
    ui::Place(*form, [form, fromCorner](QSize frame) {
        return fromCorner ? ui::ScreenOrigin(*form) + QPoint(40, 30) : ui::CentredIn(ui::AvailableArea(*form), frame);
    });
    const auto closed = qScopeGuard([&] {
        if (form)
            form->Unload();
    });
    form->show();
    QCoreApplication::processEvents();
    QWindow* native = form->windowHandle();
    QVERIFY(native);
    const QRect frame = native->frameGeometry();
    QCOMPARE(frame.topLeft(), fromCorner ? second->geometry().topLeft() + QPoint(40, 30)
                                         : ui::CentredIn(room, frame.size()));
    QCOMPARE(form->screen(), second);
}

void tst_ui::enterAndEscape_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("okCloses"); // the default button closes the window
    QTest::newRow("enter in a line edit") << int(Qt::Key_Return) << "txt" << "cmdOK" << false;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << "txt" << "cmdOK" << false;
    QTest::newRow("enter on another button") << int(Qt::Key_Return) << "cmdOther" << "cmdOther" << false;
    QTest::newRow("enter in a multi-line text") << int(Qt::Key_Return) << "memo" << "" << false;
    QTest::newRow("enter in a plain multi-line text") << int(Qt::Key_Return) << "plain" << "" << false;
    QTest::newRow("enter in a plain multi-line text, closing default") << int(Qt::Key_Return) << "plain" << "" << true;
    QTest::newRow("enter in a read-only multi-line text, closing default") << int(Qt::Key_Return) << "shownMemo" << "cmdOK" << true;
    QTest::newRow("enter in a read-only plain text, closing default") << int(Qt::Key_Return) << "shownPlain" << "cmdOK" << true;
    QTest::newRow("enter in a read-only multi-line text") << int(Qt::Key_Return) << "shownMemo" << "" << false;
    QTest::newRow("enter in a read-only plain text") << int(Qt::Key_Return) << "shownPlain" << "" << false;
    QTest::newRow("enter on a check box") << int(Qt::Key_Return) << "chk" << "cmdOK" << false;
    QTest::newRow("escape") << int(Qt::Key_Escape) << "txt" << "cmdCancel" << false;
}

void tst_ui::enterAndEscape()
{
    QFETCH(int, key);
    QFETCH(QString, focus);
    QFETCH(QString, clicked);
    QFETCH(bool, okCloses);
    TestFixture fx;
    auto* form = new Form();
    auto* layout = new QVBoxLayout(form);
    QStringList clicks;
    for (const char* name : {"cmdOK", "cmdCancel", "cmdOther"}) {
        auto* b = new QPushButton(QString::fromLatin1(name), form);
        b->setObjectName(QString::fromLatin1(name));
        QObject::connect(b, &QPushButton::clicked, form, [&clicks, b] { clicks << b->objectName(); });
        layout->addWidget(b);
    }
    for (QWidget* w : {static_cast<QWidget*>(new QLineEdit(form)), static_cast<QWidget*>(new QTextEdit(form)),
                       static_cast<QWidget*>(new QCheckBox(form))}) {
        layout->addWidget(w);
    }
    form->findChild<QLineEdit*>()->setObjectName(QStringLiteral("txt"));
    form->findChild<QTextEdit*>()->setObjectName(QStringLiteral("memo"));
    form->findChild<QCheckBox*>()->setObjectName(QStringLiteral("chk"));
    auto* plain = new QPlainTextEdit(form);
    plain->setObjectName(QStringLiteral("plain"));
    auto* shownMemo = new QTextEdit(QStringLiteral("Zeile"), form);
    shownMemo->setObjectName(QStringLiteral("shownMemo"));
    shownMemo->setReadOnly(true);
    auto* shownPlain = new QPlainTextEdit(QStringLiteral("Zeile"), form);
    shownPlain->setObjectName(QStringLiteral("shownPlain"));
    shownPlain->setReadOnly(true);
    for (QWidget* w : {static_cast<QWidget*>(plain), static_cast<QWidget*>(shownMemo), static_cast<QWidget*>(shownPlain)})
        layout->addWidget(w);
    form->SetDefaultButton(findControl<QPushButton>(form, QStringLiteral("cmdOK")));
    form->SetCancelButton(findControl<QPushButton>(form, QStringLiteral("cmdCancel")));
    if (okCloses)
        Form::SetCloseButton(findControl<QPushButton>(form, QStringLiteral("cmdOK")));
    form->show();

    QWidget* target = findControl(form, focus);
    QApplication::setActiveWindow(form);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(clicks, clicked.isEmpty() ? QStringList{} : QStringList{clicked});
    form->Unload();
}

void tst_ui::typeAndClickLikeAUser()
{
    TestFixture fx;
    auto* form = new Form();
    auto* layout = new QVBoxLayout(form);
    auto* txtBetrag = new QLineEdit(QStringLiteral("12,50"), form);
    txtBetrag->setObjectName(QStringLiteral("txtBetrag"));
    auto* cmdOK = new QPushButton(QStringLiteral("OK"), form);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    layout->addWidget(txtBetrag);
    layout->addWidget(cmdOK);
    QStringList events;
    QObject::connect(txtBetrag, &QLineEdit::editingFinished, form,
                     [&] { events << QStringLiteral("left field with ") + txtBetrag->text(); });
    QObject::connect(cmdOK, &QPushButton::clicked, form, [&] { events << QStringLiteral("clicked"); });
    form->show();

    typeInto(findControl<QLineEdit>(form, QStringLiteral("txtBetrag")), QStringLiteral("7,25"));
    QCOMPARE(txtBetrag->text(), QStringLiteral("7,25"));
    click(findControl<QPushButton>(form, QStringLiteral("cmdOK")));
    QCOMPARE(events, (QStringList{"left field with 7,25", "clicked"}));

    QEXPECT_FAIL("", "a missing control fails the test by name", Continue);
    QPushButton* missing = findControl<QPushButton>(form, QStringLiteral("cmdFehlt"));
    QVERIFY(missing);
    click(missing); // a stand-in: harmless
    QCOMPARE(missing->objectName(), QStringLiteral("cmdFehlt"));
    form->Unload();
}

void tst_ui::clickRefusesWhatAUserCannotReach_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("reason");
    QTest::newRow("hidden") << "hidden" << "hidden";
    QTest::newRow("disabled") << "disabled" << "disabled";
    QTest::newRow("on the page behind") << "behind" << "hidden";
    QTest::newRow("disabled page in front") << "page disabled" << "disabled";
    QTest::newRow("under another control") << "covered" << "covered by lblCover (QLabel)";
}

// A button the user could not click fails the test by name and reason, and
// is not clicked.
void tst_ui::clickRefusesWhatAUserCannotReach()
{
    QFETCH(QString, state);
    QFETCH(QString, reason);
    TestFixture fx;
    auto* form = new Form();
    auto* layout = new QVBoxLayout(form);
    auto* tabs = new QTabWidget(form);
    layout->addWidget(tabs);
    auto* front = new QWidget;
    auto* behind = new QWidget;
    tabs->addTab(front, QStringLiteral("Vorne"));
    tabs->addTab(behind, QStringLiteral("Hinten"));
    auto* cmdOK = new QPushButton(QStringLiteral("OK"), front);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    int clicks = 0;
    QObject::connect(cmdOK, &QPushButton::clicked, form, [&] { ++clicks; });
    form->show();
    click(cmdOK);
    QCOMPARE(clicks, 1);

    if (state == QLatin1String("hidden"))
        cmdOK->hide();
    else if (state == QLatin1String("disabled"))
        cmdOK->setEnabled(false);
    else if (state == QLatin1String("behind"))
        tabs->setCurrentWidget(behind);
    else if (state == QLatin1String("covered")) {
        auto* cover = new QLabel(QStringLiteral("Hinweis"), front);
        cover->setObjectName(QStringLiteral("lblCover"));
        cover->setGeometry(cmdOK->geometry());
        cover->show();
    } else
        front->setEnabled(false);
    QEXPECT_FAIL("", qPrintable(QStringLiteral("cmdOK (QPushButton) cannot be clicked: it is ") + reason), Continue);
    click(cmdOK);
    QCOMPARE(clicks, 1);
    form->Unload();
}

void tst_ui::hourglassRestoredOnEveryExit()
{
    TestFixture fx;
    auto cursorShape = [] {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c ? int(c->shape()) : -1;
    };
    {
        HourglassGuard outer;
        QCOMPARE(MousePointer::Current(), MousePointer::Hourglass);
        try {
            HourglassGuard inner;
            throw AppError(3021, QStringLiteral("Kein aktueller Datensatz."));
        } catch (const AppError&) {
        }
        // The inner guard restores what it found: still busy.
        QCOMPARE(MousePointer::Current(), MousePointer::Hourglass);
        QCOMPARE(cursorShape(), int(Qt::WaitCursor));
    }
    QCOMPARE(MousePointer::Current(), MousePointer::Default);
    QCOMPARE(cursorShape(), -1);

    auto leaveEarly = [](bool early) {
        HourglassGuard guard;
        if (early)
            return 1;
        MousePointer::Set(MousePointer::Default); // a path that resets it itself
        return 2;
    };
    QCOMPARE(leaveEarly(true), 1);
    QCOMPARE(leaveEarly(false), 2);
    QCOMPARE(MousePointer::Current(), MousePointer::Default);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}
