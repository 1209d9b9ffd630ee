/*
 * Runs the two windows that lead to the main window: a splash that gives way after two seconds,
 * and an entry picture whose areas open module forms. Each window builds its controls in the
 * constructor, places itself in Form_Load and gets ready in Form_Activate. frmEntry lays
 * transparent HotSpots over its picture; these call back into its action methods, while clicks and
 * moves on its labels arrive through eventFilter. Both windows reach the main window and the
 * program's end through frame::hooks(), where an unset hook means that nothing happens. On leaving
 * they hide themselves rather than close.
 */
#include "frame/frmStartScreens.h"

#include "frame/FrameHooks.h"
#include "frame/StartPictures.h"
#include "frame/frmCompany.h"

#include "launch/FormOpeners.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/records/ModuleForm.h"

#include "platform/ui/FormWork.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace frame {

HotSpot::HotSpot(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    // Without tracking, Qt reports moves only while a button is held, and onMove would miss plain
    // hovering.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void HotSpot::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (onMove)
        onMove();
}

void HotSpot::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // A press that is dragged off the spot before release does not count as a click.
    if (onClick && rect().contains(event->position().toPoint()))
        onClick();
}

} // namespace frame

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twips(left), twips(top), twips(975), twips(495));
    return b;
}

void showMainWindow()
{
    // Both the hook and the window it returns may be missing; the caller then goes on without a
    // main window.
    if (frame::hooks().mainWindow)
        if (QWidget* main = frame::hooks().mainWindow())
            main->show();
}

void endAtOnce()
{
    if (frame::hooks().endProgram)
        frame::hooks().endProgram();
}

} // namespace

frmSplash::frmSplash(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Splash"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    // Both buttons lie beyond the window's right edge (12360 twips against a width of 6000), so
    // they serve the keyboard as default and cancel button.
    cmdStart = button(this, "cmdStart", QStringLiteral("Start"), 12360, 2160);
    cmdExit = button(this, "cmdExit", QStringLiteral("Beenden"), 12360, 1560);
    imgSplash = new QWidget(this);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setGeometry(0, 0, twips(6000), twips(3855));
    QFont title(QStringLiteral("MS Sans Serif"));
    title.setPointSizeF(13.5);
    title.setBold(true);
    // The shadow is created before the title and so lies beneath it, 30 twips further right and
    // down.
    lblFormTitleShaddow = new QLabel(this);
    lblFormTitleShaddow->setObjectName(QStringLiteral("lblFormTitleShaddow"));
    lblFormTitleShaddow->setGeometry(twips(150), twips(270), twips(5775), twips(375));
    lblFormTitleShaddow->setFont(title);
    lblFormTitleShaddow->setStyleSheet(QStringLiteral("color: rgb(192,192,192)"));
    lblFormTitle = new QLabel(QStringLiteral("[dummy]"), this);
    lblFormTitle->setObjectName(QStringLiteral("lblFormTitle"));
    lblFormTitle->setGeometry(twips(120), twips(240), twips(5775), twips(375));
    lblFormTitle->setFont(title);
    lblFormTitle->setStyleSheet(QStringLiteral("color: rgb(0,0,255)"));
    SetDefaultButton(cmdStart);
    SetCancelButton(cmdExit);
    connect(cmdStart, &QPushButton::clicked, this, [this] { CloseSplash(); });
    connect(cmdExit, &QPushButton::clicked, this, [] { endAtOnce(); });
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [this] { CloseSplash(); });
}

void frmSplash::Form_Load()
{
    // The shadow copies the title here, so a title text has to be set before the form loads; a
    // later change would leave the two different.
    lblFormTitleShaddow->setText(lblFormTitle->text());
    setFixedSize(imgSplash->size());
    DialogPlacement::PlaceOverMainWindow(*this);
}

void frmSplash::Form_Activate()
{
    // Starting a running timer begins the two seconds anew, so each activation grants the full
    // time.
    Timer1.start(2000);
    MousePointer::Set(MousePointer::Default);
}

void frmSplash::mouseReleaseEvent(QMouseEvent* event)
{
    // The picture area covers the window: a click there does nothing.
    Form::mouseReleaseEvent(event);
    // A plain child widget passes the click on to the form with the position in form coordinates,
    // which is what geometry() uses too.
    if (!imgSplash->geometry().contains(event->position().toPoint()))
        CloseSplash();
}

// Common end for the start button, the timer and a click beside the picture. The main window is
// shown before the splash hides, so the screen is not left without a window in between.
void frmSplash::CloseSplash()
{
    MousePointer::Set(MousePointer::Hourglass);
    Timer1.stop();
    showMainWindow();
    hide();
    MousePointer::Set(MousePointer::Default);
    // Stopped again in case the form was activated during the change of windows, as Form_Activate
    // would have restarted the timer.
    Timer1.stop();
}

void frmSplash::Form_Unload(int&)
{
    // A timeout still pending after the unload would run CloseSplash and bring up the main window.
    Timer1.stop();
}

frmEntry::frmEntry(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmEntry"));
    setWindowTitle(QStringLiteral("VELUNDA"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    setFixedSize(twips(9630), twips(7200));
    imgSetzkasten = new QLabel(this);
    imgSetzkasten->setObjectName(QStringLiteral("imgSetzkasten"));
    // The label is 540 twips wider than the window (10170 against 9630), so its right edge is cut
    // off.
    imgSetzkasten->setGeometry(0, 0, twips(10170), twips(7200));
    imgSetzkasten->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgSetzkasten->setMouseTracking(true);
    imgSetzkasten->installEventFilter(this);
    const QCursor house = frame::HouseCursor();
    const std::vector<frame::Card>& cards = frame::EntryCards();
    // The spots are created after the picture and therefore lie above it; a mouse event on a card
    // goes to its spot, not to the picture's filter.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const QRect r = cards[i].twipsRect;
        auto* spot = new frame::HotSpot(QString::fromLatin1(cards[i].name), this);
        spot->setGeometry(twips(r.x()), twips(r.y()), twips(r.width()), twips(r.height()));
        spot->setCursor(house);
        // The callbacks keep the index and look the card up again on each call, so EntryCards()
        // must keep its order and length while the form lives.
        spot->onMove = [this, i] { explain(QString::fromUtf8(frame::EntryCards()[i].hover)); };
        spot->onClick = [this, i] { cardClicked(i); };
    }
    const QRect key = frame::ExitKeyTwips;
    imgBeenden = new frame::HotSpot(QStringLiteral("imgBeenden"), this);
    imgBeenden->setGeometry(twips(key.x()), twips(key.y()), twips(key.width()), twips(key.height()));
    imgBeenden->setCursor(house);
    imgBeenden->onMove = [this] { explain(QStringLiteral("Programm beenden")); };
    imgBeenden->onClick = [this] { exitAction(); };

    imgSponsor = new QLabel(this);
    imgSponsor->setObjectName(QStringLiteral("imgSponsor"));
    imgSponsor->setGeometry(twips(7560), twips(120), twips(1815), twips(990));
    imgSponsor->setPixmap(frame::SponsorLogo());
    imgSponsor->setCursor(house);
    imgSponsor->setMouseTracking(true);
    imgSponsor->installEventFilter(this);
    lblKestrelText = new QLabel(QStringLiteral("Alles im Griff"), this);
    lblKestrelText->setObjectName(QStringLiteral("lblKestrelText"));
    lblKestrelText->setGeometry(twips(7560), twips(840), twips(1815), twips(255));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    arial.setBold(true);
    lblKestrelText->setFont(arial);
    lblKestrelText->setAutoFillBackground(true);
    lblKestrelText->setStyleSheet(QStringLiteral("background: white"));
    lblKestrelText->installEventFilter(this);
    lblErlauterung = new QLabel(this);
    lblErlauterung->setObjectName(QStringLiteral("lblErlauterung"));
    lblErlauterung->setGeometry(twips(120), twips(5880), twips(2655), twips(615));
    QFont sans(QStringLiteral("MS Sans Serif"));
    sans.setPointSizeF(9.75);
    sans.setBold(true);
    lblErlauterung->setFont(sans);
    lblErlauterung->setWordWrap(true);
    lblErlauterung->setStyleSheet(QStringLiteral("color: rgb(255,255,0); background: rgb(0,128,128)"));
    lblErlauterung->installEventFilter(this);

    // Placed outside the 9630 twips of the window: it is out of sight but still works as the
    // default button.
    cmdStart = button(this, "cmdStart", QStringLiteral("Start"), 12000, 2400);
    cmdExit = button(this, "cmdExit", QStringLiteral("Beenden"), 12000, 3240);
    cmdExit->hide();
    cmdBild = button(this, "cmdBild", QStringLiteral("Toggle"), 120, 5160);
    cmdBild->hide();
    cmdBild->setEnabled(false);
    SetDefaultButton(cmdStart);
    // The cancel button is hidden, so Escape does nothing.
    connect(cmdStart, &QPushButton::clicked, this, [this] { startAction(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { exitAction(); });
    connect(cmdBild, &QPushButton::clicked, this, [this] { toggle(); });
}

void frmEntry::Form_Load()
{
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect();
    // Centres the form in twips. A screen 11520 high gives (11520 - 7200) / 2 = 2160, and one
    // lower than the form gives 0, so the top edge stays visible. The left value has no such limit
    // and turns negative on a screen narrower than 9630.
    const int top = std::max(0, toTwips(screen.height()) - 7200) / 2;
    const int left = (toTwips(screen.width()) - 9630) / 2;
    Move(left, top);
    // Applies when the window is taller than its picture. Afterwards both heights are equal, so a
    // second load does not enlarge the logo again.
    if (imgSetzkasten->height() < height()) {
        imgSetzkasten->setScaledContents(true);
        imgSetzkasten->setGeometry(0, 0, width(), height());
        imgSponsor->setScaledContents(true);
        // The cast drops the fraction: 121 pixels become 157, not 157.3.
        imgSponsor->resize(int(imgSponsor->width() * 1.3), int(imgSponsor->height() * 1.3));
        lblKestrelText->hide();
    }
    ResetEntryScreen();
}

void frmEntry::ResetEntryScreen()
{
    m_english = false;
    imgSetzkasten->setPixmap(frame::EntryPicture(false));
    lblErlauterung->setText(QStringLiteral("Willkomen bei VELUNDA"));
}

void frmEntry::Form_Activate()
{
    cmdStart->setFocus();
    // Each activation restarts the cycle of toggle() at its first step.
    m_toggle = 0;
    MousePointer::Set(MousePointer::Default);
}

void frmEntry::explain(const QString& text)
{
    lblErlauterung->setText(text);
    // Paints at once instead of waiting for the event loop, because callers go straight on to load
    // a form or end the program, and the message would otherwise appear too late.
    lblErlauterung->repaint();
}

bool frmEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == imgSponsor)
            explain(QStringLiteral("Firmeninformationen"));
        else if (watched == lblKestrelText)
            lblErlauterung->repaint();
        else if (watched == imgSetzkasten && !lblErlauterung->text().isEmpty()) {
            // Reached only while a text is showing, which spares a repaint for every further move.
            // The first move over the bare picture also removes the welcome text.
            explain(QString());
            MousePointer::Set(MousePointer::Default);
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // A click between the cards, or on the explanation, acts like the start button.
        if (watched == imgSetzkasten || watched == lblErlauterung)
            startAction();
        else if (watched == imgSponsor || watched == lblKestrelText)
            sponsorAction();
    }
    // The event is only observed here; the base class decides whether it travels on to the label.
    return Form::eventFilter(watched, event);
}

// Opens the card's form, then looks for it among the loaded windows. Only if it is found does the
// entry screen hide; otherwise it stays for another choice.
void frmEntry::cardClicked(std::size_t index)
{
    const frame::Card& card = frame::EntryCards()[index];
    explain(QStringLiteral("VELUNDA Datenbank wird geladen ..."));
    if (OverviewSource* overview = frame::hooks().overview ? frame::hooks().overview() : nullptr) {
        // User data has an opener of its own; the other areas open on page 0.
        if (card.area == int(modules::Area::UserData))
            basVelunda::OpenUserData(*overview);
        else
            basVelunda::OpenModuleForm(modules::Area(card.area), 0, *overview, false);
    }
    // Lets pending events run first, so that the search below sees the windows as they are after
    // the opening.
    DoEvents(this);
    // The module form may still be loaded (hidden, not closed): then the
    // entry screen steps aside.
    QWidget* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Top-level windows of other kinds yield null here, hence the check of life before
        // IsLoaded().
        auto* life = dynamic_cast<FormLifecycle*>(window);
        if (window->objectName() == QLatin1String(card.formName) && life && life->IsLoaded()) {
            found = window;
            break;
        }
    }
    if (!found)
        return;
    // Works on the active modal form rather than on the window found; if that is no ModuleForm or
    // has no tabs, the focus stays where it is.
    if (card.focus)
        if (auto* form = dynamic_cast<ModuleForm*>(QApplication::activeModalWidget()))
            if (SSTab* tabs = form->SSTab1())
                tabs->setFocus();
    // Cleared before hiding, so the loading message is not still there when the screen is shown
    // again.
    explain(QString());
    hide();
}

void frmEntry::startAction()
{
    MousePointer::Set(MousePointer::Hourglass);
    explain(QStringLiteral("VELUNDA Datenbank wird geladen ..."));
    // Shown before this window hides, as in CloseSplash.
    showMainWindow();
    hide();
    MousePointer::Set(MousePointer::Default);
}

void frmEntry::exitAction()
{
    // explain() paints immediately, so the farewell is visible before the end hook runs.
    explain(QStringLiteral("VELUNDA wird   beendet ..."));
    endAtOnce();
}

void frmEntry::sponsorAction()
{
    MousePointer::Set(MousePointer::Hourglass);
    explain(QString());
    // The form is only lent to the dialog call; frmCompanyForm keeps ownership.
    Dialogs::ShowModal(frmCompanyForm.get(), this);
    explain(QString());
    MousePointer::Set(MousePointer::Default);
}

// Alternates between two pictures: the count goes from 0 to 1 for the first, then to 2 for the
// second, where it falls back to 0. m_english is set along with the picture, so the two must
// change together.
void frmEntry::toggle()
{
    ++m_toggle;
    if (m_toggle == 1) {
        m_english = false;
        imgSetzkasten->setPixmap(frame::EntryPicture(false));
    } else if (m_toggle == 2) {
        m_english = true;
        imgSetzkasten->setPixmap(frame::EntryPicture(true));
        m_toggle = 0;
    }
}
