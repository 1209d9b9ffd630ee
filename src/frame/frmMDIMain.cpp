/*
 * Builds the frame window and runs it from load to close. The constructor puts together the tool
 * bar, list bar, MDI area, status bar and menus; Form_Load then sets the menu items, found by
 * name, from the stored settings. Each activation refreshes the status bar and takes the list-bar
 * groups of switched-off modules out. A close request does not close the window: Form_Unload
 * cancels it and sets bClosing, and the next tick of Timer1 ends the program.
 */
#include "frame/frmMDIMain.h"

#include "frame/FrameHooks.h"
#include "frame/ListBar.h"
#include "frame/ListBarTable.h"

#include "launch/ModuleSwitches.h"

#include "services/settings/RecentModule.h"
#include "services/settings/basConstants.h"
#include "services/dialogs/frmErrors.h"

#include "platform/ErrorTrace.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Twips.h"
#include "platform/vb/BooleanText.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Vb.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

const QString App = QStringLiteral("VELUNDA");

// A stored check mark: the words True and False, or a number; nothing for
// anything else, which leaves the target as it was.
std::optional<bool> storedFlag(const char* section, const char* key)
{
    return vb::BooleanFromText(
        settings::GetSetting(App, QString::fromLatin1(section), QString::fromUtf8(key)));
}

} // namespace

frmMDIMain::frmMDIMain(QWidget* parent) : MainForm(parent)
{
    setObjectName(QStringLiteral("frmMDIMain"));
    resize(twips(15285), twips(10980));
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(palette().brush(QPalette::Dark));

    // Must come before the column is filled, because it creates the CoolBar widget that is added
    // there.
    buildToolBar();
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(CoolBar);
    auto* row = new QHBoxLayout();
    column->addLayout(row, 1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    picOutlookBar = new QWidget(central);
    picOutlookBar->setObjectName(QStringLiteral("picOutlookBar"));
    picOutlookBar->setFixedWidth(twips(1905));
    SSListBar1 = new frame::ListBar(picOutlookBar);
    SSListBar1->setGeometry(0, 0, twips(1815), twips(8000));
    // Installed only after SSListBar1 exists, since eventFilter() resizes the list bar on each
    // resize of this panel.
    picOutlookBar->installEventFilter(this);
    row->addWidget(picOutlookBar);
    row->addWidget(mdiArea, 1);
    setCentralWidget(central);

    imgEmpty = new ImageBox(this);
    imgEmpty->setObjectName(QStringLiteral("imgEmpty"));
    imgEmpty->hide();

    stsStatusBar = new StatusBar(this);
    stsStatusBar->setObjectName(QStringLiteral("stsStatusBar"));
    QFont tahoma(QStringLiteral("Tahoma"));
    stsStatusBar->setFont(tahoma);
    stsStatusBar->setFixedHeight(twips(300));
    // Panels are addressed by position, counted from 1: message, record count, clock. Changing
    // their order means changing Form_Activate and Timer1_Timer as well. The bracketed texts are
    // placeholders until Form_Activate runs.
    stsStatusBar->AddPanel(QStringLiteral("Bereit."), 10530, StatusBar::NoAutoSize, 1440);
    stsStatusBar->AddPanel(QStringLiteral("[recordcount]"), 3000, StatusBar::NoAutoSize, 3000);
    // The clock's panel grows to its text where the font makes it wider.
    stsStatusBar->AddPanel(QStringLiteral("[time]"), 1440, StatusBar::Contents, 1440);
    setStatusBar(stsStatusBar);
    connect(stsStatusBar, &StatusBar::PanelDblClick, this, [this](int panel) {
        if (panel == 1)
            Dialogs::ShowModal(frmErrorsForm.get(), this);
    });

    buildMenus();
    // The clock is refreshed every 10 seconds, so it can lag by up to that long. Form_Unload
    // shortens the interval.
    Timer1.setInterval(10000);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1.start();
    SSListBar1->onItemClick = [this](const QString& key) { SSListBar1_ListItemClick(key); };
    SSListBar1->onGroupClick = [this](int clicked, int previous) {
        // A click on another group makes the whoosh while click sounds are on.
        if (clicked != previous && Item(QStringLiteral("mnuOutlookSound"))->isChecked())
            SSListBar1->PlaySoundFile(frame::ProgramFolder() + QStringLiteral("/wav/whoosh.wav"));
    };
}

void frmMDIMain::Form_Load()
{
    bClosing = false;
    // Three cases: a readable flag is taken over, a missing or empty entry counts as true, and any
    // other text leaves the variable as it was. The second lookup tells the last two apart.
    if (const auto show = storedFlag("InternalKeys", "Show FernoOpener at Startup"))
        frame::gbShowCompanionAtStart = *show;
    else if (settings::GetSetting(App, QStringLiteral("InternalKeys"), QStringLiteral("Show FernoOpener at Startup"))
                 .isEmpty())
        frame::gbShowCompanionAtStart = true;
    for (const char* name : {"mnuFernoOpenerSeparator", "mnuFernoOpener", "mnuFernoOpenerLaunch"})
        Item(QString::fromLatin1(name))->setVisible(false);
    imgEmpty->Clear();
    imgEmpty->LoadPicture(frame::ProgramFolder() + QStringLiteral("/VARLOGO.BMP"));
    SetCaption(QStringLiteral("VELUNDA"));
    // setChecked() does not emit triggered, to which the menu handlers are connected, so setting
    // the marks here does not write the settings back.
    Item(QStringLiteral("mnuOutlookSound"))->setChecked(storedFlag("InternalKeys", "OutlookSound").value_or(false));
    const QString commandLine = frame::hooks().commandLine ? frame::hooks().commandLine() : QString();
    // The word may stand anywhere in the command line and in any case. Without the hook the text
    // is empty and the item stays hidden and disabled, as buildSystemAndEdit() left it.
    if (commandLine.toUpper().contains(QLatin1String("VLXBRICKS"))) {
        Item(QStringLiteral("mnuHomeVLXBricks"))->setVisible(true);
        Item(QStringLiteral("mnuHomeVLXBricks"))->setEnabled(true);
    }
    // The start screens belong to the single-module editions: hidden here.
    for (const char* name : {"mnuZeigeEntry", "mnuZeigeSplash", "mnuEntryScreenSeparator"})
        Item(QString::fromLatin1(name))->setVisible(false);
    QAction* zor = Item(QStringLiteral("mnuCallZORPictureEditor"));
    zor->setEnabled(true);
    zor->setChecked(storedFlag("ImagingSettings", "CallZORPictureEditor").value_or(false));
    Item(QStringLiteral("mnuOpenRecentModul"))->setChecked(recentmodule::number != 0);
    SetWindowState(Maximized);
    QCoreApplication::processEvents();
    // Last step, so an error recorded while loading does not remain as the last error.
    recordLastError(0, QString());
}

void frmMDIMain::recordLastError(int number, const QString& text)
{
    basConstants::giLastErrNumber = number;
    basConstants::gsLastErrText = text;
}

QString frmMDIMain::clockText() const
{
    // The time is read once, so date and time belong to the same moment even when midnight passes
    // between the two Format calls.
    const QDateTime now = vb::Now();
    return vb::Format(now.date(), QStringLiteral("Short Date")) + QStringLiteral("  ")
           + vb::Format(now, QStringLiteral("Short Time"));
}

void frmMDIMain::Form_Activate()
{
    stsStatusBar->Panels(1).setText(QStringLiteral("Bereit."));
    stsStatusBar->Panels(2).setText(QString());
    stsStatusBar->Panels(3).setText(clockText());
    // The switches are read again first, so that the groups are judged by their present state.
    // Groups are only taken out here; a module switched on again does not get its group back
    // through this call.
    basVelunda::ReloadModuleSwitches();
    hideSwitchedOffGroups();
    QCoreApplication::processEvents();
}

void frmMDIMain::hideSwitchedOffGroups()
{
    for (const frame::ListGroup& group : frame::ListBarGroups()) {
        // Options is also the default area of a group, so such a group stays whatever the switches
        // say.
        if (group.area == modules::Area::Options || modules::SwitchedOn(group.area))
            continue;
        // GroupCount() is asked on each pass, which keeps the index in range after a group has
        // gone.
        for (int i = 0; i < SSListBar1->GroupCount(); ++i)
            if (SSListBar1->GroupKey(i) == group.key)
                SSListBar1->RemoveGroup(i);
    }
}

void frame::RemoveListBarGroup(const QString& groupKey)
{
    if (groupKey.isEmpty())
        return;
    frame::ListBar* bar = frmMDIMainForm.get()->SSListBar1;
    for (int i = 0; i < bar->GroupCount(); ++i) {
        if (bar->GroupKey(i) == groupKey) {
            bar->RemoveGroup(i);
            return;
        }
    }
}

// The program, which loads this library on first need, takes a switched-off
// module's group out through this.
extern "C" void velunda_frame_remove_area_group(int area)
{
    // An area without a group yields an empty key, and RemoveListBarGroup() then returns without
    // loading the window.
    frame::RemoveListBarGroup(frame::GroupKeyOfArea(static_cast<modules::Area>(area)));
}

void frmMDIMain::Form_Resize()
{
    NavBand->setFixedWidth(twips(4500));
}

bool frmMDIMain::eventFilter(QObject* watched, QEvent* event)
{
    // The list bar follows its panel's height, 50 twips short of it.
    if (watched == picOutlookBar && event->type() == QEvent::Resize)
        SSListBar1->resize(twips(1815), std::max(picOutlookBar->height() - twips(50), 0));
    return MainForm::eventFilter(watched, event);
}

void frmMDIMain::mouseReleaseEvent(QMouseEvent* event)
{
    MainForm::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        mnuDBPopUp->popup(event->globalPosition().toPoint());
}

void frmMDIMain::Form_Unload(int& Cancel)
{
    // As the main window's close: a work under way in a window ends now.
    FormWork::EndAll();
    QCoreApplication::processEvents();
    Timer1.setInterval(100);
    Timer1.stop();
    // Restarted so that the 100 ms count from here. bClosing is set only after the events are
    // processed, so a tick delivered in between updates the clock but does not end the program.
    Timer1.start();
    QCoreApplication::processEvents();
    bClosing = true;
    // Keeps the window alive; the program ends from the timer's event, outside this handler.
    Cancel = 1;
}

void frmMDIMain::Timer1_Timer()
{
    stsStatusBar->Panels(3).setText(clockText());
    // bClosing is not reset here, so while the timer runs each further tick calls the hook again.
    // Without a hook only the clock goes on.
    if (bClosing && frame::hooks().endProgram)
        frame::hooks().endProgram();
}
