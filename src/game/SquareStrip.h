#pragma once
// The pictures of the game, drawn by the program: the strip of nine 16 x 16
// squares (empty cell, seven colours, the ball) and the game's title label.

#include <QLabel>
#include <QPixmap>

#include <functional>

namespace game {

constexpr int SquarePixels = 16;

// 16 x 145 pixels; square k at pixel row 16 k.
const QPixmap& SquareStrip();
// The square of a cell value; values outside 0 to 8 draw as a block.
QRect SquareSource(int value);

// A label that reports double clicks and clicks.
class ClickableLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onDoubleClick;
    std::function<void()> onClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Bold 12-point white text on dark cyan.
ClickableLabel* TitleLabel(QWidget* parent, const QString& text);

} // namespace game
