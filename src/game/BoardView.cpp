/*
 * Paints the board and the preview from the state in BricksGame and reports mouse releases through
 * onClick. Neither view copies the game: each paint reads cells and offsets afresh, so a change
 * shows only after a repaint. Both hold a reference, so the game must outlive them.
 */
#include "game/BoardView.h"

#include "game/BricksGame.h"
#include "game/SquareStrip.h"

#include <QMouseEvent>
#include <QPainter>

namespace game {

namespace {

// Column 1, row 1 lands at pixel (0, 0).
void drawSquare(QPainter& p, int x, int y, int value)
{
    p.drawPixmap(QPoint(x - SquarePixels, y - SquarePixels), SquareStrip(), SquareSource(value));
}

} // namespace

BoardView::BoardView(BricksGame& game, QWidget* parent) : QWidget(parent), m_game(game)
{
    setObjectName(QStringLiteral("P1"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

void BoardView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int c = 1; c < m_game.BoardWidth; ++c)
        for (int r = 1; r < FloorRow; ++r)
            drawSquare(p, SquarePixels * c, SquarePixels * r, m_game.Cell(c, r));
    if (!m_game.Running)
        return;
    // The falling piece is not in the board until FixPiece writes it there, so it is painted on
    // top afterwards.
    for (std::size_t i = 0; i < 4; ++i) {
        const int c = m_game.PieceX + m_game.CellDX[i];
        const int r = m_game.PieceY + m_game.CellDY[i];
        drawSquare(p, SquarePixels * c, SquarePixels * r, m_game.PieceType);
    }
}

void BoardView::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (onClick)
        onClick();
}

PreviewView::PreviewView(BricksGame& game, QWidget* parent) : QWidget(parent), m_game(game)
{
    setObjectName(QStringLiteral("P2"));
}

void PreviewView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            drawSquare(p, SquarePixels * i, SquarePixels * j, 0);
    // Adding 2 brings offsets -1 to 2 to columns 1 to 4: -1 gives x 16, which drawSquare puts at
    // pixel 0.
    for (std::size_t k = 0; k < 4; ++k)
        drawSquare(p, (m_game.NextDX[k] + 2) * SquarePixels, (m_game.NextDY[k] + 2) * SquarePixels, m_game.NextType);
}

void PreviewView::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (onClick)
        onClick();
}

} // namespace game
