#pragma once
// The board P1 and the preview P2: each paints the game's cells with the
// squares of the strip, 16 pixels to a square.

#include <QWidget>

#include <functional>

namespace game {

class BricksGame;

class BoardView : public QWidget {
public:
    BoardView(BricksGame& game, QWidget* parent);
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    BricksGame& m_game;
};

class PreviewView : public QWidget {
public:
    PreviewView(BricksGame& game, QWidget* parent);
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    BricksGame& m_game;
};

} // namespace game
