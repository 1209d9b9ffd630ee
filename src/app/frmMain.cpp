/*
 * Builds the main window, fills it on loading, keeps its status bar current and ends the program
 * after a close. The constructor creates the controls; Form_Load then gives the data controls
 * their database, reads the start switches and starts Timer1, and Form_Activate refreshes the
 * status panels. The one timer has two jobs: it updates the clock, and once Form_Unload has set
 * bClosing its next tick calls EndProgram. The entry count hangs on the grid model's signals, so
 * code that replaces the shown rows need not ask for a recount.
 */
#include "app/frmMain.h"

#include "services/kit/ReportLaunch.h"

#include "app/ErrTrap.h"
#include "app/MainOverviewSource.h"
#include "app/basOpeners.h"
#include "app/basStartup.h"
#include "services/kit/ActivationCommand.h"
#include "services/settings/basConstants.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/Dialogs.h"
#include "services/dialogs/Logo.h"
#include "services/records/basVelunda.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/vb/BooleanText.h"
#include "platform/vb/Vb.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace {
// Both intervals are in milliseconds. The clock shows whole minutes, so with a tick every 10
// seconds it trails a minute change by about ten seconds at worst.
constexpr int TimerInterval = 10000;
constexpr int ClosingInterval = 100;
} // namespace

frmMain::frmMain(QWidget* parent)
    : MainForm(parent)
    , rptReports(ReportLaunch::MainControl())
{
    setObjectName(QStringLiteral("frmMain"));
    // The control pointers are still null here; the overview source is handed the window before
    // its controls exist.
    m_overview = new MainOverviewSource(*this);
    // The order counts: buildControls creates the client area and the grid, buildOverviewControls
    // connects to them, and followShownRows at the end needs the grid's model.
    buildControls();
    buildOverviewControls();
    buildMenus();
    buildToolbar();
    buildStatusBar();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(TimerInterval);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    followShownRows();
}

void frmMain::followShownRows()
{
    // Whatever changes the rows the overview shows (another recordset, a
    // re-read, rows deleted or added through any handle) changes the grid's
    // rows: the entry count follows them there, in one place.
    QAbstractItemModel* rows = grdUebersicht->model();
    // The model may signal before the window is loaded; such changes are skipped, and
    // Form_Activate counts again later.
    const auto recount = [this] {
        if (IsLoaded())
            ShowEntryCount();
    };
    connect(rows, &QAbstractItemModel::modelReset, this, recount);
    connect(rows, &QAbstractItemModel::rowsInserted, this, recount);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, recount);
    // A large set is shown through a window whose row count stays.
    connect(grdUebersicht->recordsetModel(), &RecordsetModel::totalChanged, this, recount);
}

QString frmMain::ClockText()
{
    // Read once for both parts. Two readings around midnight could join the old date to the new
    // day's 00:00.
    const QDateTime now = QDateTime::currentDateTime();
    return vb::Format(now, QStringLiteral("Short Date")) + QStringLiteral("  ")
           + vb::Format(now, QStringLiteral("Short Time"));
}

void frmMain::Form_Load()
{
    using namespace basConstants;
    ErrTrap err;
    bClosing = false;
    // The steps are trapped one by one, so that a failure in one, such as the logo picture, does
    // not keep the later ones from running.
    err.run([&] {
        rptReports.setDataFiles(0, gsDBPath);
        rptReports.setOwner(this);
    });
    err.run([&] {
        imgEmpty->Clear();
        imgEmpty->LoadPicture(basStartup::ProgramFolder() + QStringLiteral("/VARLOGO.BMP"));
    });
    basVelunda::SetLogoSource(imgEmpty);
    SetCaption(QStringLiteral("VELUNDA"));
    for (DataControl* control : {datPando, datGeburtstag, datJahrestage, datTasks, datDepot, datGebot, datEinkauf,
                                 datGeplanteTransaktionen})
        err.run([&] { control->setDatabaseName(gsDBPath); });
    // Needs the picture loaded into imgEmpty above; the two images show the same logo.
    imgLOGO->setPicture(imgEmpty->Picture());
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::None);
    const bool bricks = basStartup::BricksWanted(basStartup::CommandLine());
    mnuHomeVLXBricks->setVisible(bricks);
    mnuHomeVLXBricks->setEnabled(bricks);
    mnuCallZORPictureEditor->setEnabled(true);
    const QString pictureEditor = settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("ImagingSettings"),
                                                       QStringLiteral("CallZORPictureEditor"), QStringLiteral("False"));
    // The setting is stored as text. Text that gives no Boolean counts as False and leaves the
    // entry unchecked.
    mnuCallZORPictureEditor->setChecked(vb::BooleanFromText(pictureEditor).value_or(false));
    err.run([&] { BuildModuleBar(); });
    err.run([&] { ApplyModuleSwitches(); });
    iColumnCount = 0;
    sWidthClasses = {QStringLiteral("DB"), QStringLiteral("WB"), QStringLiteral("LF"),
                     QStringLiteral("XF"), QStringLiteral("MF"), QStringLiteral("KF")};
    Timer1->start();
    // Without a window manager maximising does nothing; the screen's size then stands in.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    SetWindowState(Maximized);
    // Called directly, after the module bar is built and its switches are applied, so the first
    // layout does not wait for a resize event.
    err.run([&] { Form_Resize(); });
    QCoreApplication::processEvents();
    giLastErrNumber = err.number();
    gsLastErrText = err.text();
}

void frmMain::Form_Activate()
{
    ErrTrap err;
    QCoreApplication::processEvents();
    stsStatusBar->Panels(1).setText(QStringLiteral("Bereit."));
    stsStatusBar->Panels(2).setText(QString());
    stsStatusBar->Panels(3).setText(ClockText());
    basVelunda::RefreshExternalAppButtons();
    QCoreApplication::processEvents();
    err.run([&] { ShowEntryCount(); });
    basConstants::giLastErrNumber = err.number();
    basConstants::gsLastErrText = err.text();
    MousePointer::Set(MousePointer::Default);
}

void frmMain::Timer1_Timer()
{
    stsStatusBar->Panels(3).setText(ClockText());
    if (bClosing)
        basStartup::EndProgram();
}

void frmMain::Form_Unload(int& Cancel)
{
    // The window never closes itself: the next (short) tick ends the program.
    // A work under way in a window ends now as its own "Ende" would end it,
    // so that the program does not end with the work half done.
    FormWork::EndAll();
    QCoreApplication::processEvents();
    // Without the shorter interval the program could linger for up to 10 seconds after the close.
    Timer1->stop();
    Timer1->setInterval(ClosingInterval);
    Timer1->start();
    QCoreApplication::processEvents();
    // Set after the events above are processed: on a first close, a tick delivered there still
    // finds the flag false and cannot end the program from inside this handler.
    bClosing = true;
    Cancel = 1;
}

void frmMain::ShowEntryCount()
{
    basVelunda::ShowEntryCount(*m_overview);
}

void frmMain::Form_MouseUp(Qt::MouseButton Button, const QPoint& at)
{
    if (Button == Qt::RightButton)
        mnuDBPopUp->popup(at);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Qt passes a release that a child ignores on to its parent, so one over a label can reach
        // client as well. The childAt test keeps such clicks from opening the popup menu;
        // position() is relative to client in that branch.
        const bool background = watched == imgBack
                                || (watched == client && !client->childAt(mouse->position().toPoint()));
        if (background)
            Form_MouseUp(mouse->button(), mouse->globalPosition().toPoint());
    }
    return MainForm::eventFilter(watched, event);
}

void frmMain::buildStatusBar()
{
    stsStatusBar = new StatusBar(this);
    stsStatusBar->setObjectName(QStringLiteral("stsStatusBar"));
    // The order of these calls gives the panel numbers used elsewhere: 1 message, 2 entry count, 3
    // clock.
    stsStatusBar->AddPanel(QString(), 1440, StatusBar::Spring);
    stsStatusBar->AddPanel(QString(), 3000);
    stsStatusBar->AddPanel(QString(), 1440, StatusBar::Contents, 1440);
    setStatusBar(stsStatusBar);
    connect(stsStatusBar, &StatusBar::PanelDblClick, this, &frmMain::stsStatusBar_PanelDblClick);
}

void frmMain::stsStatusBar_PanelDblClick(int Panel)
{
    if (Panel == 1)
        basOpeners::OpenErrorList();
}
