#pragma once
// The game window: the board and the preview drawn from the game, score,
// rows, level and speed, start/stop, the ball option, the instructions and
// the end button. Keys and timer ticks become the game's moves. Every pause
// (countdown, hard drop, the pause after a level) is a timer of the window,
// never a wait inside a handler, so closing the window never runs under a
// handler that is still going.

#include "platform/ui/Form.h"

#include <QTimer>

#include <array>

class ImageBox;
class QCheckBox;
class QLabel;
class QPushButton;

namespace game {
class BricksGame;
class ClickableLabel;
class BoardView;
class PreviewView;
}

class frmVLXBricks : public Form {
public:
    explicit frmVLXBricks(QWidget* parent = nullptr);

    game::ClickableLabel* lblFormTitle;
    ImageBox* imgLOGO;
    QLabel* lblVorschau;
    game::PreviewView* P2;
    game::BoardView* P1;
    std::array<QLabel*, 4> lbl{};
    std::array<QLabel*, 2> lblScore{};
    std::array<QLabel*, 2> lblLines{};
    std::array<QLabel*, 2> lblLevel{};
    std::array<QLabel*, 2> lblSpeed{};
    QPushButton* cmdOK;
    QPushButton* cmdAnleitung;
    QPushButton* cmdStartStop;
    QCheckBox* chkBalls;
    QTimer tmrPlay;
    QTimer Tmr1;

    void cmdStartStop_Click();
    void cmdOK_Click();
    void cmdAnleitung_Click();
    void chkBalls_Click();
    void lblFormTitle_DblClick();
    void TmrPlay_Timer();

    // While a countdown, hard drop or level pause is under way.
    bool Busy() const;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildValues();
    void buildButtons();
    bool Form_KeyDown(int keyCode);
    void place();
    void showValue(std::array<QLabel*, 2>& pair, const QString& text);
    void showValues();
    void levelLoaded();
    void startGame();
    void pauseGame();
    void countdownStep();
    void hardDrop();
    void hardDropStep();
    void dropOneRow();
    void afterLanding();
    void showGameOver();
    void startFall();
    void stopFall();
    void LocalizefrmVLXBricks() {}

    game::BricksGame& m_game;
    bool m_keyPreview = false;
    int m_countdown = 0;
    QTimer m_countdownTimer;
    QTimer m_dropTimer;
    QTimer m_levelPause;
};
