/*
 * Runs the game on one board array in which a nonzero cell is solid. BeginGame picks the level,
 * loads it and deals the first piece; moves, turns and falls change the piece first, test it with
 * CheckCollision and take the change back if a cell is occupied. DropOneRow writes a landed piece
 * into the board, removes full rows and, once no ball is left, loads the next level. FinishLanding
 * must follow a landing, since it deals the next piece. Pieces are chosen one step ahead, so the
 * preview shows the one that comes next.
 */
#include "game/BricksGame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game {

namespace {

// With walls in columns 0 and Width, a width of 2 still leaves one column to play in.
constexpr int MinWidth = 2;
// The right wall is itself a column, so 31 is the last index the board array holds.
constexpr int MaxWidth = BoardColumns - 1;
// Longest fall interval taken from a level: a minute per row.
constexpr float MaxSpeed = 60000.0f;

struct RankRow {
    int threshold;
    const char* text;
};

// Must stay sorted from high to low, because RankText takes the first hit. The comparison is
// strict: exactly 1000000 still ranks as "Experte".
const RankRow Ranks[] = {
    {1000000, "Super       "},  {800000, "Experte     "}, {600000, "Erfahren    "},
    {400000, "Gut !       "},   {200000, "Schüler     "}, {100000, "Anfänger    "},
};

int cellValue(QChar c)
{
    // isDigit also accepts digits of other scripts; the second test drops them, so the subtraction
    // stays within 0 to 9.
    if (!c.isDigit() || c.unicode() > '9')
        return 0;
    const int value = c.unicode() - '0';
    // The strip has squares up to the ball; a 9 is an ordinary block.
    return value > Ball ? 1 : value;
}

} // namespace

// Indexed by piece type; the pivot cell (0, 0) is implied and not listed. Type 7 is the two-by-two
// square. Rows 0 and 8 hold only zeros, so all their cells fall on the pivot.
const std::array<std::array<std::array<int, 2>, 3>, 9>& Pieces()
{
    static const std::array<std::array<std::array<int, 2>, 3>, 9> table = {{
        {{{0, 0}, {0, 0}, {0, 0}}},
        {{{-1, 0}, {1, 0}, {2, 0}}},
        {{{-1, 0}, {1, 0}, {1, -1}}},
        {{{-1, 0}, {1, 0}, {1, 1}}},
        {{{-1, 0}, {1, 0}, {0, 1}}},
        {{{-1, 0}, {0, 1}, {1, 1}}},
        {{{-1, 0}, {0, -1}, {1, -1}}},
        {{{-1, 0}, {-1, 1}, {0, 1}}},
        {{{0, 0}, {0, 0}, {0, 0}}},
    }};
    return table;
}

QString RankText(int score)
{
    for (const RankRow& row : Ranks) {
        if (score > row.threshold)
            return QString::fromUtf8(row.text);
    }
    return QStringLiteral("Haben Sie die Tastatur nicht gefunden ?");
}

// Relies on the default floating-point rounding mode: 8.5 gives 8 and 9.5 gives 10.
int RoundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

BricksGame::BricksGame(std::uint32_t seed) : m_random(seed) {}

void BricksGame::SetLevels(const LevelTable& levels)
{
    m_levels = levels;
    for (game::Level& level : m_levels) {
        level.Width = std::clamp(level.Width, MinWidth, MaxWidth);
        // Has to come before the clamp, which would let a NaN through because comparisons with NaN
        // are false.
        if (!std::isfinite(level.Speed))
            level.Speed = 0;
        level.Speed = std::clamp(level.Speed, 0.0f, MaxSpeed);
    }
}

int BricksGame::Cell(int column, int row) const
{
    if (column < 0 || column >= BoardColumns || row < 0 || row >= BoardRows)
        return 1;   // outside the board counts as solid
    return m_board[column][row];
}

void BricksGame::SetCell(int column, int row, int value)
{
    if (column >= 0 && column < BoardColumns && row >= 0 && row < BoardRows)
        m_board[column][row] = value;
}

int BricksGame::FallInterval() const
{
    return RoundHalfEven(Speed);
}

void BricksGame::ClearBoard()
{
    // Only columns up to BoardWidth are touched, and the walls are set after the clearing that
    // would erase them.
    for (int c = 0; c <= BoardWidth; ++c)
        for (int r = 0; r < BoardRows; ++r)
            SetCell(c, r, 0);
    for (int r = 0; r < BoardRows; ++r) {
        SetCell(0, r, 1);
        SetCell(BoardWidth, r, 1);
    }
    for (int c = 0; c <= BoardWidth; ++c) {
        SetCell(c, CeilingRow, 1);
        SetCell(c, FloorRow, 1);
    }
}

void BricksGame::loadRandomLevel()
{
    ClearBoard();
    for (int i = 0; i < 10; ++i) {
        // Gives columns 1 to BoardWidth - 1, so the walls stay whole. BoardWidth is the one left
        // by the previous level.
        const int column = int(m_random.Rnd() * (BoardWidth - 1)) + 1;
        const int row = FloorRow - int(m_random.Rnd() * 10);
        SetCell(column, row, Ball);
    }
    Speed = 950;
}

void BricksGame::LoadLevel()
{
    if (Level < 0 || Level >= LevelCount) {
        loadRandomLevel();
        return;
    }
    const game::Level& level = m_levels[std::size_t(Level)];
    // Clamped here as well, since a table never passed to SetLevels has width 0.
    BoardWidth = std::clamp(level.Width, MinWidth, MaxWidth);
    Speed = level.Speed;
    for (int r = 0; r < BoardRows; ++r) {
        const QString& line = level.Rows[std::size_t(r)];
        // Rows shorter than the board are filled up with empty cells. The walls come from the row
        // text, not from ClearBoard.
        for (int c = 0; c <= BoardWidth; ++c)
            SetCell(c, r, c < line.size() ? cellValue(line.at(c)) : 0);
    }
}

// Leaves the shape of the old piece in place; only SpawnPiece, through FinishLanding, deals a new
// one on the new board.
void BricksGame::AdvanceLevel()
{
    ++Level;
    LoadLevel();
    PieceX = RoundHalfEven(BoardWidth / 2.0);
    PieceY = 1;
}

void BricksGame::PickNextPiece()
{
    NextType = int(m_random.Rnd() * PieceKinds) + 1;
    NextDX[0] = NextDY[0] = 0;
    for (int k = 1; k <= 3; ++k) {
        NextDX[std::size_t(k)] = Pieces()[std::size_t(NextType)][std::size_t(k - 1)][0];
        NextDY[std::size_t(k)] = Pieces()[std::size_t(NextType)][std::size_t(k - 1)][1];
    }
}

void BricksGame::SpawnPiece()
{
    // Depends on BoardWidth, so the level must be loaded first; width 19 gives column 9.
    PieceX = BoardWidth / 2;
    PieceY = 1;
    PieceType = NextType;
    CellDX = NextDX;
    CellDY = NextDY;
    CellDX[0] = CellDY[0] = 0;
    // Comes last, because it overwrites the Next values that were just copied.
    PickNextPiece();
}

void BricksGame::StartNewGame()
{
    // SpawnPiece deals what is stored as next, so a first choice must exist before it runs.
    PickNextPiece();
    LoadLevel();
    SpawnPiece();
}

void BricksGame::BeginGame()
{
    const int start = LevelSelect > 0 ? LevelSelect : RestartLevel;
    Score = Lines = LinesAtLevelStart = 0;
    Level = GameStartLevel = start;
    StartNewGame();
    Running = true;
}

bool BricksGame::pieceCellsFree() const
{
    for (std::size_t i = 0; i < 4; ++i) {
        if (Cell(PieceX + CellDX[i], PieceY + CellDY[i]) != 0)
            return false;
    }
    return true;
}

bool BricksGame::CheckCollision() const
{
    return !pieceCellsFree();
}

void BricksGame::FixPiece()
{
    for (std::size_t i = 0; i < 4; ++i)
        SetCell(PieceX + CellDX[i], PieceY + CellDY[i], PieceType);
}

// Turns the offsets a quarter around the pivot without testing the board. With rows counted
// downwards, direction 1 takes (1, 0) to (0, -1), counterclockwise on screen; any other value
// turns it back.
void BricksGame::RotatePiece(int direction)
{
    if (PieceType > 6)
        return;
    for (std::size_t i = 1; i < 4; ++i) {
        const int dx = CellDX[i];
        const int dy = CellDY[i];
        if (direction == 1) {
            CellDX[i] = dy;
            CellDY[i] = -dx;
        } else {
            CellDX[i] = -dy;
            CellDY[i] = dx;
        }
    }
}

bool BricksGame::MoveLeft()
{
    --PieceX;
    if (CheckCollision()) {
        ++PieceX;
        return false;
    }
    return true;
}

bool BricksGame::MoveRight()
{
    ++PieceX;
    if (CheckCollision()) {
        --PieceX;
        return false;
    }
    return true;
}

bool BricksGame::Rotate()
{
    if (PieceType > 6)
        return false;
    RotatePiece(1);
    if (CheckCollision()) {
        // Direction 2 is the exact inverse, so a blocked turn leaves the piece as it was.
        RotatePiece(2);
        return false;
    }
    return true;
}

BricksGame::Landing BricksGame::DropOneRow()
{
    ++PieceY;
    if (!CheckCollision())
        return Landing::None;
    // PieceY is already one too far here: a piece blocked in row 1 has 2 and ends the game, one
    // blocked in row 2 has 3 and lands.
    if (PieceY > 2) {
        --PieceY;
        FixPiece();
        return ClearFullRows() ? Landing::LevelComplete : Landing::Landed;
    }
    --PieceY;
    Running = false;
    return Landing::GameOver;
}

void BricksGame::FinishLanding()
{
    SpawnPiece();
    Score += 100;
}

void BricksGame::removeRow(int row)
{
    // Works upwards from the removed row so that each row is read before it is overwritten.
    // Stopping at 2 keeps the ceiling from being copied into the board.
    for (int r = row; r >= 2; --r)
        for (int c = 1; c <= BoardWidth; ++c)
            SetCell(c, r, Cell(c, r - 1));
    for (int c = 1; c < BoardWidth; ++c)
        SetCell(c, 1, 0);
}

bool BricksGame::ballsLeft() const
{
    for (int c = 1; c < BoardWidth; ++c)
        for (int r = 1; r < FloorRow; ++r)
            if (Cell(c, r) == Ball)
                return true;
    return false;
}

bool BricksGame::ClearFullRows()
{
    bool removed = true;
    while (removed) {
        removed = false;
        // After a removal the row above has slid into this index, but the scan moves on, so the
        // outer loop repeats until a pass removes nothing. With rows 20 and 19 full, the second
        // one goes in the next pass.
        for (int row = FloorRow - 1; row >= 2; --row) {
            bool full = true;
            for (int c = 1; c < BoardWidth && full; ++c)
                full = Cell(c, row) != 0;
            if (!full)
                continue;
            ++Lines;
            removeRow(row);
            Score += 1000;
            removed = true;
        }
    }
    // Tested even when no row was removed, so a level without balls is complete at the first
    // landing.
    if (ballsLeft())
        return false;
    // Raises Level before the bonuses are worked out. The level bonus shrinks with the rows used:
    // 4 rows give 25000, 7 give 14285.
    AdvanceLevel();
    // No row removed since the level began: no level bonus.
    if (const int rows = Lines - LinesAtLevelStart; rows != 0)
        Score += std::abs(100000 / rows);
    // Level is already the new one, so this pays after every fifth level completed since the start
    // of the game.
    if ((Level - GameStartLevel) % 5 == 0)
        Score += 50000;
    LinesAtLevelStart = Lines;
    return true;
}

QString BricksGame::GameOverText() const
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Mit einer Punktzahl von   ") + QString::number(Score) + crlf
           + QStringLiteral("haben Sie folgende Leistung erzielt:") + crlf + QString(78, QLatin1Char('-')) + crlf
           + crlf + RankText(Score) + crlf;
}

void BricksGame::EndGame()
{
    // Integer division drops to the last multiple of three: a game lost on level 7 restarts on
    // level 6.
    RestartLevel = (Level / 3) * 3;
    Level = RestartLevel;
    LoadLevel();
    Running = false;
}

void BricksGame::StopGame()
{
    Level = 0;
    LoadLevel();
    Running = false;
}

bool BricksGame::SelectNextLevel()
{
    // Counting starts at -1, so the first call only arms the selection and the second is the first
    // to advance.
    ++LevelSelect;
    if (LevelSelect <= 0)
        return false;
    AdvanceLevel();
    return true;
}

} // namespace game
