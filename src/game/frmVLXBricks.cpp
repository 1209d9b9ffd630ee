#include "game/frmVLXBricks.h"

#include "game/BoardView.h"
#include "game/BricksGame.h"
#include "game/GameState.h"
#include "game/LevelFile.h"
#include "game/SquareStrip.h"
#include "game/frmVLXBricksDial.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"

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
constexpr int MinWindowTwips = 2025 + 15 * 240 + 60 + 180;

QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top, int width = 0,
              int height = 0)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (width > 0)
        l->setGeometry(twips(left), twips(top), twips(width), twips(height));
    else {
        l->move(twips(left), twips(top));
        l->adjustSize();
    }
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return b;
}

} // namespace

frmVLXBricks::frmVLXBricks(QWidget* parent) : Form(parent), m_game(game::State())
{
    setObjectName(QStringLiteral("frmVLXBricks"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("VLXBricks"));
    setFixedSize(twips(9780), twips(6540));

    lblFormTitle = game::TitleLabel(this, QStringLiteral("Pause vom Verwalten: VLXBricks"));
    lblFormTitle->setGeometry(twips(120), twips(165), twips(4335), twips(375));
    lblFormTitle->onDoubleClick = [this] { lblFormTitle_DblClick(); };
    imgLOGO = new ImageBox(this);
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgLOGO->setStretch(true);
    imgLOGO->setGeometry(twips(4560), twips(165), twips(975), twips(495));
    connect(imgLOGO, &ImageBox::Click, this, [this] { m_game.ClearLevelSelect(); });
    lblVorschau = label(this, QStringLiteral("lblVorschau"), QStringLiteral("Vorschauf auf das nächste Element:"),
                        240, 1080, 1740, 480);
    lblVorschau->setWordWrap(true);
    lblVorschau->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    P2 = new game::PreviewView(m_game, this);
    P2->setGeometry(twips(465), twips(1575), twips(1020), twips(1020));
    P2->onClick = [this] {
        if (!m_game.Running) {
            m_game.PickNextPiece();
            P2->update();
        }
    };
    P1 = new game::BoardView(m_game, this);
    P1->setGeometry(twips(2025), twips(855), twips(4995), twips(4860));
    P1->onClick = [this] { m_game.ClearLevelSelect(); };
    buildValues();
    buildButtons();
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    installEventFilter(this);

    connect(&tmrPlay, &QTimer::timeout, this, [this] { TmrPlay_Timer(); });
    m_countdownTimer.setInterval(CountdownStepMs);
    connect(&m_countdownTimer, &QTimer::timeout, this, [this] { countdownStep(); });
    m_dropTimer.setInterval(HardDropStepMs);
    connect(&m_dropTimer, &QTimer::timeout, this, [this] { hardDropStep(); });
    m_levelPause.setSingleShot(true);
    m_levelPause.setInterval(LevelPauseMs);
    connect(&m_levelPause, &QTimer::timeout, this, [this] { afterLanding(); });
}

void frmVLXBricks::buildValues()
{
    const char* captions[] = {"Punkte", "Reihen", "Level", "Tempo"};
    const int positions[][2] = {{510, 2760}, {225, 3705}, {225, 4110}, {225, 4530}};
    for (int i = 0; i < 4; ++i)
        lbl[std::size_t(i)] = label(this, QStringLiteral("lbl%1").arg(i), QString::fromLatin1(captions[i]),
                                    positions[i][0], positions[i][1]);
    QFont big = font();
    big.setBold(true);
    big.setPointSize(18);
    // The white twin lies 15 twips lower, under the blue score: an embossed look.
    lblScore[1] = label(this, QStringLiteral("lblScore1"), QStringLiteral("0000000"), 225, 3105, 1515, 390);
    lblScore[0] = label(this, QStringLiteral("lblScore0"), QStringLiteral("0000000"), 225, 3090, 1515, 390);
    lblScore[1]->setStyleSheet(QStringLiteral("color: white"));
    lblScore[0]->setStyleSheet(QStringLiteral("color: blue"));
    for (QLabel* score : lblScore) {
        score->setFont(big);
        score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    const std::pair<std::array<QLabel*, 2>*, const char*> pairs[] = {
        {&lblLines, "lblLines"}, {&lblLevel, "lblLevel"}, {&lblSpeed, "lblSpeed"}};
    int top = 3690;
    for (const auto& [pair, name] : pairs) {
        (*pair)[0] = label(this, QString::fromLatin1(name) + QLatin1Char('0'), QStringLiteral("000"), 1095, top, 570, 330);
        (*pair)[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*pair)[1] = label(this, QString::fromLatin1(name) + QLatin1Char('1'), QStringLiteral("000"), 1095, top, 570, 330);
        (*pair)[1]->hide();
        top += 405;
    }
}

void frmVLXBricks::buildButtons()
{
    cmdOK = button(this, "cmdOK", QStringLiteral("&Ende"), 120, 5880, 735, 450);
    cmdAnleitung = button(this, "cmdAnleitung", QStringLiteral("&Anleitung"), 840, 5880, 1215, 450);
    cmdStartStop = button(this, "cmdStartStop", QStringLiteral("Start"), 2040, 5880, 1515, 450);
    chkBalls = new QCheckBox(QStringLiteral("&Erweitern mit Bällen"), this);
    chkBalls->setObjectName(QStringLiteral("chkBalls"));
    chkBalls->setGeometry(twips(3720), twips(6000), twips(1935), twips(285));
    // The text in this system's font can be wider than the design's box.
    chkBalls->resize(std::max(chkBalls->width(), chkBalls->sizeHint().width()), chkBalls->height());
    SetCancelButton(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAnleitung, &QPushButton::clicked, this, [this] { cmdAnleitung_Click(); });
    connect(cmdStartStop, &QPushButton::clicked, this, [this] { cmdStartStop_Click(); });
    connect(chkBalls, &QCheckBox::clicked, this, [this] { chkBalls_Click(); });
}

void frmVLXBricks::Form_Load()
{
    place();
    basVelunda::SetLogoPicture(imgLOGO);
    m_game.LevelSelect = -1;
    m_game.BoardWidth = 20;
    m_game.PieceKinds = 7;
    const game::LevelFileResult file = game::LoadLevelFile(game::ProgramFolder() + game::LevelFileName);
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

void frmVLXBricks::Form_Resize()
{
    const int titleWidth = width() - lblFormTitle->x() - twips(1400);
    lblFormTitle->resize(std::max(titleWidth, 0), lblFormTitle->height());
    imgLOGO->move(lblFormTitle->width() + twips(300), imgLOGO->y());
    place();
}

void frmVLXBricks::showValue(std::array<QLabel*, 2>& pair, const QString& text)
{
    pair[0]->setText(text);
    pair[1]->setText(pair[0]->text());
}

void frmVLXBricks::showValues()
{
    showValue(lblScore, QString::number(m_game.Score));
    showValue(lblLines, QString::number(m_game.Lines));
}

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

bool frmVLXBricks::Busy() const
{
    return m_countdownTimer.isActive() || m_levelPause.isActive();
}

void frmVLXBricks::startFall()
{
    m_game.Running = true;
    tmrPlay.setInterval(m_game.FallInterval());
    // A speed of 0 leaves the pieces without automatic fall.
    if (m_game.FallInterval() > 0)
        tmrPlay.start();
}

void frmVLXBricks::stopFall()
{
    m_dropTimer.stop();
    tmrPlay.stop();
    Tmr1.stop();
}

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
    game::gbBricksDialogAnswer = false;
    QPointer<frmVLXBricks> self(this);
    Dialogs::ShowModal(new frmVLXBricksDial(), this);
    if (!self || !game::gbBricksDialogAnswer)
        return;
    chkBalls->setEnabled(false);
    m_game.BeginGame();
    showValue(lblScore, QString::number(m_game.Score));
    showValue(lblLines, QStringLiteral("0"));
    levelLoaded();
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
    m_countdownTimer.stop();
    showValue(lblScore, QStringLiteral("0000"));
    P1->setFocus();
    m_keyPreview = true;
    startFall();
    cmdStartStop->setText(QStringLiteral("&Stop"));
    P1->update();
}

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

void frmVLXBricks::dropOneRow()
{
    if (!m_game.Running || Busy())
        return;
    switch (m_game.DropOneRow()) {
    case game::BricksGame::Landing::None:
        P1->update();
        break;
    case game::BricksGame::Landing::Landed:
        m_dropTimer.stop();
        showValues();
        afterLanding();
        break;
    case game::BricksGame::Landing::LevelComplete:
        // The next level shows for a moment before its first piece comes.
        stopFall();
        showValues();
        levelLoaded();
        m_levelPause.start();
        break;
    case game::BricksGame::Landing::GameOver:
        showGameOver();
        break;
    }
}

void frmVLXBricks::afterLanding()
{
    m_game.FinishLanding();
    showValues();
    P1->update();
    P2->update();
    if (m_game.Running)
        startFall();
}

void frmVLXBricks::hardDrop()
{
    tmrPlay.stop();
    m_dropTimer.start();
}

void frmVLXBricks::hardDropStep()
{
    dropOneRow();
}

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
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return Form::eventFilter(watched, event);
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

void frmVLXBricks::chkBalls_Click()
{
    m_game.PieceKinds = chkBalls->isChecked() ? 8 : 7;
}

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
    const bool dropping = m_dropTimer.isActive();
    tmrPlay.stop();
    m_dropTimer.stop();
    const int answer = Dialogs::MsgBox(QStringLiteral("Wollen Sie wirklich abbrechen ?"), Msg::Question + Msg::YesNo,
                                       Caption());
    if (answer != Msg::Yes) {
        Cancel = 1;
        if (falling)
            tmrPlay.start();
        if (dropping)
            m_dropTimer.start();
        return;
    }
    stopFall();
    m_countdownTimer.stop();
    m_levelPause.stop();
    m_game.Running = false;
    m_game.WindowClosed();
}
