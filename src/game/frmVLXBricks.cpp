/*
 * Runs the window of a falling-block game: key presses and timer ticks become calls on the shared
 * game object, and the board, preview and value labels are refreshed from it afterwards. A start
 * goes from the question box through a three-second countdown to the repeating fall timer, whose
 * ticks share dropOneRow with the Down key and the hard drop. A landing then brings the next
 * piece, pauses two seconds on a new level, or ends the game. Running, the busy timers and the key
 * flag together decide which input counts, so a change of state has to set them in step.
 */
#include "game/frmVLXBricks.h"

#include "game/BoardView.h"
#include "game/BricksGame.h"
#include "game/GameState.h"
#include "game/LevelFile.h"
#include "game/SquareStrip.h"
#include "game/frmVLXBricksDial.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"
#include "services/kit/PlacedControls.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/Msg.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int HardDropStepMs = 20;
constexpr int CountdownStepMs = 1000;
constexpr int LevelPauseMs = 2000;
// 2025 is the board's left edge, 240 twips are one 16-pixel column at 15 twips to the pixel, 60 is
// the extra that levelLoaded adds to the board and 180 the margin right of it: 5865 twips in all.
constexpr int MinWindowTwips = 2025 + 15 * 240 + 60 + 180;

} // namespace

frmVLXBricks::frmVLXBricks(QWidget* parent) : Form(parent), m_game(game::State())
{
    setObjectName(QStringLiteral("frmVLXBricks"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("VLXBricks"));
    setFixedSize(twips(9780), twips(6540));

    using placed::Kind;
    placed::build(this, {
        {.kind = Kind::Label, .name = "lblFormTitle", .left = 120, .top = 165, .width = 4335, .height = 375,
         .make = [this](QWidget* parent) {
             return lblFormTitle = game::TitleLabel(parent, QStringLiteral("Pause vom Verwalten: VLXBricks"));
         }},
        {.kind = Kind::Image, .name = "imgLOGO", .into = imgLOGO, .left = 4560, .top = 165, .width = 975,
         .height = 495},
        {.kind = Kind::Label, .name = "lblVorschau", .into = lblVorschau, .text = "Vorschauf auf das nächste Element:",
         .left = 240, .top = 1080, .width = 1740, .height = 480},
        {.kind = Kind::Panel, .name = "P2", .left = 465, .top = 1575, .width = 1020, .height = 1020,
         .make = [this](QWidget* parent) { return P2 = new game::PreviewView(m_game, parent); }},
        {.kind = Kind::Panel, .name = "P1", .left = 2025, .top = 855, .width = 4995, .height = 4860,
         .make = [this](QWidget* parent) { return P1 = new game::BoardView(m_game, parent); }},
    });
    lblFormTitle->onDoubleClick = [this] { lblFormTitle_DblClick(); };
    imgLOGO->setStretch(true);
    connect(imgLOGO, &ImageBox::Click, this, [this] { m_game.ClearLevelSelect(); });
    lblVorschau->setWordWrap(true);
    lblVorschau->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A click on the preview draws another next piece, but not during play, where the piece shown
    // has to be the one that comes.
    P2->onClick = [this] {
        if (!m_game.Running) {
            m_game.PickNextPiece();
            P2->update();
        }
    };
    P1->onClick = [this] { m_game.ClearLevelSelect(); };
    buildValues();
    buildButtons();
    // Runs after both build methods because findChildren returns just the widgets that exist by
    // now. A control added later would see its keys before the game does.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    installEventFilter(this);

    // The fall timer gets no interval here, since startFall reads it from the game.
    connect(&tmrPlay, &QTimer::timeout, this, [this] { TmrPlay_Timer(); });
    m_countdownTimer.setInterval(CountdownStepMs);
    connect(&m_countdownTimer, &QTimer::timeout, this, [this] { countdownStep(); });
    m_dropTimer.setInterval(HardDropStepMs);
    connect(&m_dropTimer, &QTimer::timeout, this, [this] { hardDropStep(); });
    // Single shot, because a landing must be finished once. A repeating timer would keep Busy true
    // and call afterLanding again every two seconds.
    m_levelPause.setSingleShot(true);
    m_levelPause.setInterval(LevelPauseMs);
    connect(&m_levelPause, &QTimer::timeout, this, [this] { afterLanding(); });
}

// The captions sized to their text; each value twice, the twin hidden or,
// for the score, lying 15 twips lower in white under the blue one: an
// embossed look.
void frmVLXBricks::buildValues()
{
    using placed::Kind;
    // The white score twin is listed ahead of the blue one because Qt stacks a later sibling on
    // top. In the other order the white digits would cover the blue ones.
    placed::build(this, {
        {.kind = Kind::Label, .name = "lbl0", .into = lbl[0], .text = "Punkte", .left = 510, .top = 2760},
        {.kind = Kind::Label, .name = "lbl1", .into = lbl[1], .text = "Reihen", .left = 225, .top = 3705},
        {.kind = Kind::Label, .name = "lbl2", .into = lbl[2], .text = "Level", .left = 225, .top = 4110},
        {.kind = Kind::Label, .name = "lbl3", .into = lbl[3], .text = "Tempo", .left = 225, .top = 4530},
        {.kind = Kind::Label, .name = "lblScore1", .into = lblScore[1], .text = "0000000", .left = 225, .top = 3105,
         .width = 1515, .height = 390},
        {.kind = Kind::Label, .name = "lblScore0", .into = lblScore[0], .text = "0000000", .left = 225, .top = 3090,
         .width = 1515, .height = 390},
        {.kind = Kind::Label, .name = "lblLines0", .into = lblLines[0], .text = "000", .left = 1095, .top = 3690,
         .width = 570, .height = 330},
        {.kind = Kind::Label, .name = "lblLines1", .into = lblLines[1], .text = "000", .left = 1095, .top = 3690,
         .width = 570, .height = 330, .hidden = true},
        {.kind = Kind::Label, .name = "lblLevel0", .into = lblLevel[0], .text = "000", .left = 1095, .top = 4095,
         .width = 570, .height = 330},
        {.kind = Kind::Label, .name = "lblLevel1", .into = lblLevel[1], .text = "000", .left = 1095, .top = 4095,
         .width = 570, .height = 330, .hidden = true},
        {.kind = Kind::Label, .name = "lblSpeed0", .into = lblSpeed[0], .text = "000", .left = 1095, .top = 4500,
         .width = 570, .height = 330},
        {.kind = Kind::Label, .name = "lblSpeed1", .into = lblSpeed[1], .text = "000", .left = 1095, .top = 4500,
         .width = 570, .height = 330, .hidden = true},
    });
    QFont big = font();
    big.setBold(true);
    big.setPointSize(18);
    lblScore[1]->setStyleSheet(QStringLiteral("color: white"));
    lblScore[0]->setStyleSheet(QStringLiteral("color: blue"));
    // Both twins need the same font and alignment, or the white digits would not follow the blue
    // ones at their constant offset.
    for (QLabel* score : lblScore) {
        score->setFont(big);
        score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (auto* pair : {&lblLines, &lblLevel, &lblSpeed})
        (*pair)[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void frmVLXBricks::buildButtons()
{
    using placed::Kind;
    placed::build(this, {
        {.kind = Kind::Button, .name = "cmdOK", .into = cmdOK, .text = "&Ende", .left = 120, .top = 5880, .width = 735,
         .height = 450},
        {.kind = Kind::Button, .name = "cmdAnleitung", .into = cmdAnleitung, .text = "&Anleitung", .left = 840,
         .top = 5880, .width = 1215, .height = 450},
        {.kind = Kind::Button, .name = "cmdStartStop", .into = cmdStartStop, .text = "Start", .left = 2040, .top = 5880,
         .width = 1515, .height = 450},
        {.kind = Kind::Check, .name = "chkBalls", .into = chkBalls, .text = "&Erweitern mit Bällen", .left = 3720,
         .top = 6000, .width = 1935, .height = 285},
    });
    // The text in this system's font can be wider than the design's box.
    chkBalls->resize(std::max(chkBalls->width(), chkBalls->sizeHint().width()), chkBalls->height());
    SetCancelButton(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAnleitung, &QPushButton::clicked, this, [this] { cmdAnleitung_Click(); });
    connect(cmdStartStop, &QPushButton::clicked, this, [this] { cmdStartStop_Click(); });
    // clicked comes from the user's action and not from setChecked in code, so ticking the box by
    // program would leave PieceKinds as it was.
    connect(chkBalls, &QCheckBox::clicked, this, [this] { chkBalls_Click(); });
}

// Puts the game into its first state before showing it. The level list has to be in the game
// before StartNewGame, and levelLoaded comes after that because it sizes the window from the board
// width the game then has. PieceKinds 7 matches the ball option, which starts unticked.
void frmVLXBricks::Form_Load()
{
    place();
    basVelunda::SetLogoPicture(imgLOGO);
    m_game.LevelSelect = -1;
    m_game.BoardWidth = 20;
    m_game.PieceKinds = 7;
    const game::LevelFileResult file = game::LoadLevelFile(game::ProgramFolder() + game::LevelFileName);
    // An incomplete level file is reported but does not stop the load: the game goes on with
    // whatever levels the result holds.
    if (!file.complete)
        Dialogs::MsgBox(game::MissingLevelFileText(), Msg::Exclamation, Dialogs::DefaultTitle);
    m_game.SetLevels(file.levels);
    m_game.StartNewGame();
    showValue(lblScore, QString::number(m_game.Score));
    showValue(lblLines, QStringLiteral("0"));
    levelLoaded();
    LocalizefrmVLXBricks();
}

void frmVLXBricks::place()
{
    DialogPlacement::PlaceOverMainWindow(*this);
}

// Fits the title and logo to the window width. At 9780 twips the title gets 9780 - 120 - 1400 =
// 8260 and the logo starts at 8560, so 180 twips lie between them. A very narrow window gives a
// title of width 0, not a negative one. The window is placed again because its width may have
// changed.
void frmVLXBricks::Form_Resize()
{
    const int titleWidth = width() - lblFormTitle->x() - twips(1400);
    lblFormTitle->resize(std::max(titleWidth, 0), lblFormTitle->height());
    imgLOGO->move(lblFormTitle->width() + twips(300), imgLOGO->y());
    place();
}

// Writes both labels of a pair, so the twins cannot drift apart as long as values are set through
// here.
void frmVLXBricks::showValue(std::array<QLabel*, 2>& pair, const QString& text)
{
    pair[0]->setText(text);
    pair[1]->setText(pair[0]->text());
}

// Refreshes what a landing can change within a level; level and speed are left to levelLoaded.
void frmVLXBricks::showValues()
{
    showValue(lblScore, QString::number(m_game.Score));
    showValue(lblLines, QString::number(m_game.Lines));
}

// Fits board and window to the current level. A BoardWidth of 20 gives 19 * 16 = 304 pixels plus
// 60 twips, which is 308 pixels at 15 twips to the pixel; with the left edge at 135 and a margin
// of 12 the window becomes 455 wide. Form_Resize is called outright, so title and logo are laid
// out even when the width stays the same.
void frmVLXBricks::levelLoaded()
{
    P1->resize((m_game.BoardWidth - 1) * game::SquarePixels + twips(60), P1->height());
    P1->update();
    P2->update();
    // A board narrower than 15 columns would cut the ball option and the
    // title: the window keeps the width of such a board.
    const int least = std::max(twips(MinWindowTwips), chkBalls->geometry().right() + twips(120));
    setFixedWidth(std::max(P1->x() + P1->width() + twips(180), least));
    Form_Resize();
    showValue(lblLevel, QString::number(m_game.Level));
    showValue(lblSpeed, QString::number(double(m_game.Speed)));
}

// True during the countdown and the pause after a level. A hard drop does not count: its steps go
// through dropOneRow, which does nothing while this is true, so the piece would hang in the air.
bool frmVLXBricks::Busy() const
{
    return m_countdownTimer.isActive() || m_levelPause.isActive();
}

// Marks the game as running and restarts the fall with a full interval. The interval is read anew
// on each call, so a speed changed by the last landing takes effect here.
void frmVLXBricks::startFall()
{
    m_game.Running = true;
    tmrPlay.setInterval(m_game.FallInterval());
    // A speed of 0 leaves the pieces without automatic fall.
    if (m_game.FallInterval() > 0)
        tmrPlay.start();
}

// Halts the movement but leaves Running alone; callers that end or pause the game clear it
// themselves.
void frmVLXBricks::stopFall()
{
    m_dropTimer.stop();
    tmrPlay.stop();
    Tmr1.stop();
}

// Serves the button and the S key alike. Running decides whether the press means pause or start.
void frmVLXBricks::cmdStartStop_Click()
{
    if (Busy())
        return;   // the countdown or the pause after a level runs to its end first
    if (m_game.Running)
        pauseGame();
    else
        startGame();
}

void frmVLXBricks::startGame()
{
    game::gsBricksDialogTitle = game::StartTitle;
    game::gsBricksDialogText = QStringLiteral("Nachdem Sie 'Starten' geklickt haben,\r\n"
                                              "hören Sie 3 Töne (Countdown)\r\n"
                                              "Dann gehts los - die ersten Teile fallen herunter.\r\n"
                                              "Kann es losgehen?");
    // Closing the box by its title bar writes no answer, so the no set here is what then counts.
    game::gbBricksDialogAnswer = false;
    // ShowModal runs its own event loop, in which this window can be destroyed. The guarded
    // pointer turns null then, and no member may be touched afterwards.
    QPointer<frmVLXBricks> self(this);
    Dialogs::ShowModal(new frmVLXBricksDial(), this);
    if (!self || !game::gbBricksDialogAnswer)
        return;
    // The ball option stays locked until the game is stopped or over, so the number of piece kinds
    // cannot change in the middle of a game.
    chkBalls->setEnabled(false);
    m_game.BeginGame();
    showValue(lblScore, QString::number(m_game.Score));
    showValue(lblLines, QStringLiteral("0"));
    levelLoaded();
    // The score label doubles as the countdown display. 3 shows with a beep at once, 2 and 1
    // follow with a beep after one and two seconds, and after three seconds the fall begins.
    m_countdown = 3;
    showValue(lblScore, QString::number(m_countdown));
    QApplication::beep();
    m_countdownTimer.start();
}

void frmVLXBricks::countdownStep()
{
    --m_countdown;
    if (m_countdown > 0) {
        showValue(lblScore, QString::number(m_countdown));
        QApplication::beep();
        return;
    }
    // The timer has to stop before play begins: while it is active Busy is true, and both
    // dropOneRow and the game keys would be ignored.
    m_countdownTimer.stop();
    showValue(lblScore, QStringLiteral("0000"));
    P1->setFocus();
    // From here on Form_KeyDown accepts the game keys; before this it reacts to S alone.
    m_keyPreview = true;
    startFall();
    cmdStartStop->setText(QStringLiteral("&Stop"));
    P1->update();
}

// Stops the fall before the box opens, because timers keep ticking in the event loop of a modal
// window. A yes resumes at the normal fall even if a hard drop was under way; a no ends the game,
// unlocks the ball option and switches the game keys off.
void frmVLXBricks::pauseGame()
{
    stopFall();
    m_game.Running = false;
    game::gsBricksDialogTitle = game::PauseTitle;
    game::gsBricksDialogText = QStringLiteral(
        "Lieber Spieler\r\n\r\nSie möchten jetzt eine Pause machen,\r\n"
        "einen Kaffee holen gehen, oder eine Zigarrette rauchen (besser nicht !) ... ?\r\n"
        "Oder möchten Sie einfach beenden ?\r\nAn Ihrer Stelle würde ich noch etwas weitermachen!\r\n");
    QPointer<frmVLXBricks> self(this);
    Dialogs::ShowModal(new frmVLXBricksDial(), this);
    if (!self)
        return;
    if (game::gbBricksDialogAnswer) {
        P1->setFocus();
        startFall();
        return;
    }
    chkBalls->setEnabled(true);
    m_game.StopGame();
    levelLoaded();
    m_keyPreview = false;
    cmdStartStop->setText(QStringLiteral("&Start"));
}

void frmVLXBricks::TmrPlay_Timer()
{
    dropOneRow();
}

// The one step down shared by the fall timer, the hard drop and the Down key. The game reports
// what the step led to, and the window sets timers and display to match. Nothing may follow the
// game-over case here, since the window can be gone when showGameOver returns.
void frmVLXBricks::dropOneRow()
{
    if (!m_game.Running || Busy())
        return;
    switch (m_game.DropOneRow()) {
    case game::BricksGame::Landing::None:
        P1->update();
        break;
    case game::BricksGame::Landing::Landed:
        // Ending the hard drop here lets the next piece start at normal speed.
        m_dropTimer.stop();
        showValues();
        afterLanding();
        break;
    case game::BricksGame::Landing::LevelComplete:
        // The next level shows for a moment before its first piece comes.
        stopFall();
        showValues();
        levelLoaded();
        // FinishLanding waits until this timer fires. Until then Busy holds off keys, the start
        // button and further steps.
        m_levelPause.start();
        break;
    case game::BricksGame::Landing::GameOver:
        showGameOver();
        break;
    }
}

// Completes a landing, either directly from dropOneRow or two seconds later through m_levelPause.
// The fall restarts only if the game is still running.
void frmVLXBricks::afterLanding()
{
    m_game.FinishLanding();
    showValues();
    P1->update();
    P2->update();
    if (m_game.Running)
        startFall();
}

// Exchanges the fall timer for the 20 ms one, so a drop of 15 rows takes about 300 ms. The two
// must not run together, or the piece would get steps from both.
void frmVLXBricks::hardDrop()
{
    tmrPlay.stop();
    m_dropTimer.start();
}

void frmVLXBricks::hardDropStep()
{
    dropOneRow();
}

// Running is cleared and the timers are stopped before the box opens, so no tick moves a piece
// behind it. The text is fetched before EndGame, while the game still stands as it ended.
void frmVLXBricks::showGameOver()
{
    m_game.Running = false;
    m_keyPreview = false;
    stopFall();
    P1->update();
    game::gsBricksDialogTitle = game::GameOverTitle;
    game::gsBricksDialogText = m_game.GameOverText();
    QPointer<frmVLXBricks> self(this);
    Dialogs::ShowModal(new frmVLXBricksDial(), this);
    if (!self)
        return;
    m_game.EndGame();
    levelLoaded();
    stopFall();
    chkBalls->setEnabled(true);
    cmdStartStop->setText(QStringLiteral("&Start"));
}

// Returns true for a key that is used up. S works at any time, while the other keys need the key
// flag and a running game.
bool frmVLXBricks::Form_KeyDown(int keyCode)
{
    if (keyCode == Qt::Key_S) {
        cmdStartStop_Click();
        return true;
    }
    if (!m_keyPreview || !m_game.Running)
        return false;
    if (keyCode == Qt::Key_Alt)
        return true;
    // Any key ends a hard drop.
    if (m_dropTimer.isActive()) {
        // The key that ends the hard drop still does its own work below: Left stops the drop and
        // moves the piece, and Space stops it and starts it again.
        m_dropTimer.stop();
        if (m_game.Running && !Busy())
            startFall();
    }
    if (Busy())
        return false;
    switch (keyCode) {
    case Qt::Key_Left:
        if (m_game.MoveLeft())
            P1->update();
        return true;
    case Qt::Key_Right:
        if (m_game.MoveRight())
            P1->update();
        return true;
    case Qt::Key_Up:
        if (m_game.Rotate())
            P1->update();
        return true;
    case Qt::Key_Down:
        dropOneRow();
        return true;
    case Qt::Key_Space:
        hardDrop();
        return true;
    default:
        return false;
    }
}

bool frmVLXBricks::eventFilter(QObject* watched, QEvent* event)
{
    // Seen before the focused control (and again by each parent the key
    // travels to; a handled key is swallowed, so only harmless ones repeat).
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Combinations with Ctrl or Alt are left to the controls, so Alt+E still reaches the
        // button captioned &Ende.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return Form::eventFilter(watched, event);
        // A handled key may have opened a dialog during which the window went away, so this
        // returns without touching a member.
        if (Form_KeyDown(key->key()))
            return true;
    }
    return Form::eventFilter(watched, event);
}

void frmVLXBricks::mouseReleaseEvent(QMouseEvent* event)
{
    Form::mouseReleaseEvent(event);
    m_game.ClearLevelSelect();
}

void frmVLXBricks::cmdOK_Click()
{
    Unload();
}

void frmVLXBricks::cmdAnleitung_Click()
{
    Dialogs::ShowModal(new frmVLXBricksHelp(), this);
}

// The eighth kind adds the balls to the falling pieces.
void frmVLXBricks::chkBalls_Click()
{
    m_game.PieceKinds = chkBalls->isChecked() ? 8 : 7;
}

// Moves on to the next level to start from. Clicks on the board, the logo or the bare window clear
// that choice through ClearLevelSelect.
void frmVLXBricks::lblFormTitle_DblClick()
{
    if (m_game.SelectNextLevel())
        levelLoaded();
}

void frmVLXBricks::Form_Unload(int& Cancel)
{
    // No piece falls while the question is open, so no game can end (and
    // open its own dialog) under it.
    const bool falling = tmrPlay.isActive();
    // Both states are noted so that a no restarts exactly the timers that were active; starting
    // both would mix normal fall and hard drop.
    const bool dropping = m_dropTimer.isActive();
    tmrPlay.stop();
    m_dropTimer.stop();
    const int answer = Dialogs::MsgBox(QStringLiteral("Wollen Sie wirklich abbrechen ?"), Msg::Question + Msg::YesNo,
                                       Caption());
    if (answer != Msg::Yes) {
        // A nonzero Cancel keeps the window open.
        Cancel = 1;
        if (falling)
            tmrPlay.start();
        if (dropping)
            m_dropTimer.start();
        return;
    }
    // The timers go off before WindowClosed, so no late tick reaches a game that has been told its
    // window is gone.
    stopFall();
    m_countdownTimer.stop();
    m_levelPause.stop();
    m_game.Running = false;
    m_game.WindowClosed();
}
