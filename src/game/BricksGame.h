#pragma once
// The falling-blocks game without any widget: board, pieces, levels, rows,
// score and the end of a game. The game window draws it and feeds it keys
// and timer ticks; every pause between steps is the window's business.

#include <QString>

#include <array>
#include <cstdint>
#include <random>

namespace game {

constexpr int BoardColumns = 32;
constexpr int BoardRows = 22;
constexpr int LevelCount = 100;
constexpr int CeilingRow = 0;
constexpr int FloorRow = 21;
constexpr int Ball = 8;

struct Level {
    int Width = 0;          // column of the right wall
    float Speed = 0;        // milliseconds per row of automatic fall
    std::array<QString, BoardRows> Rows;
};
using LevelTable = std::array<Level, LevelCount>;

// The one random generator of the game: seeded once, so a game can be
// replayed from its seed.
class BricksRandom {
public:
    explicit BricksRandom(std::uint32_t seed) : m_engine(seed) {}
    // A uniform number from 0 up to, not including, 1.
    double Rnd() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

private:
    std::mt19937 m_engine;
};

// The rank text for a final score: the first threshold the score exceeds.
QString RankText(int score);

// Banker's rounding, as the level widths and timer intervals are rounded.
int RoundHalfEven(double value);

class BricksGame {
public:
    enum class Landing { None, Landed, LevelComplete, GameOver };

    explicit BricksGame(std::uint32_t seed);

    // The level table, values brought into the range the board can hold.
    void SetLevels(const LevelTable& levels);
    const LevelTable& Levels() const { return m_levels; }

    int Cell(int column, int row) const;
    void SetCell(int column, int row, int value);

    // Board and levels.
    void ClearBoard();
    void LoadLevel();
    void AdvanceLevel();

    // Dealing pieces.
    void PickNextPiece();
    void SpawnPiece();
    void StartNewGame();
    // A game begins: on the selected level when one is selected, else on
    // the restart level; counters cleared; the first piece dealt.
    void BeginGame();

    // Moving. Each answers whether the piece moved.
    bool CheckCollision() const;
    void FixPiece();
    void RotatePiece(int direction);
    bool MoveLeft();
    bool MoveRight();
    bool Rotate();

    // The fall by one row. A landing fixes the piece and removes full rows;
    // FinishLanding then deals the next piece (the window waits in between
    // when a level was completed). GameOver: the piece could not leave row 1.
    Landing DropOneRow();
    void FinishLanding();

    // Removes every full row of rows 20 to 2; true when the level's balls
    // are gone, in which case the next level is loaded and its bonus given.
    bool ClearFullRows();

    // End of a game: the text of the game-over dialog, then the state once
    // the dialog has closed.
    QString GameOverText() const;
    void EndGame();
    // The pause's stop: level 0 is shown; the restart level stays.
    void StopGame();
    // Closing the window after the user confirmed.
    void WindowClosed() { RestartLevel = 0; }

    // Level selection by double clicks on the title; true when a level was
    // advanced.
    bool SelectNextLevel();
    void ClearLevelSelect() { LevelSelect = -1; }

    // What a window shows.
    int PieceType = 0;
    int PieceX = 0;
    int PieceY = 0;
    std::array<int, 4> CellDX{};
    std::array<int, 4> CellDY{};
    int NextType = 0;
    std::array<int, 4> NextDX{};
    std::array<int, 4> NextDY{};

    int Score = 0;
    int Lines = 0;
    int Level = 0;
    int LinesAtLevelStart = 0;
    int GameStartLevel = 0;
    int RestartLevel = 0;
    float Speed = 0;
    int BoardWidth = 20;
    int PieceKinds = 7;
    int LevelSelect = -1;
    bool Running = false;

    // The interval of the automatic fall in whole milliseconds.
    int FallInterval() const;

private:
    bool pieceCellsFree() const;
    void removeRow(int row);
    bool ballsLeft() const;
    void loadRandomLevel();

    BricksRandom m_random;
    LevelTable m_levels;
    std::array<std::array<int, BoardRows>, BoardColumns> m_board{};
};

// The piece table: offsets of cells 1 to 3 from the pivot, for types 1 to 8.
const std::array<std::array<std::array<int, 2>, 3>, 9>& Pieces();

} // namespace game
