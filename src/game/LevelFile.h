#pragma once
// The game's level file: 100 blocks of 25 lines (a free line, the width,
// the speed, rows 0 to 21), ANSI text with CR LF line ends. Read each time
// the game window loads; written only by the project's level generator.

#include "game/BricksGame.h"

#include <QString>

namespace game {

// The folder of the running program followed by this.
inline const QString LevelFileName = QStringLiteral("/mdb/VLXBricks.vlx");

// The number at the start of a line (blanks skipped, sign, digits, point,
// exponent); 0 when the line holds none or one too large to read.
double LineNumber(const QString& line);

// The built-in level used for every level when the file cannot be read.
Level DefaultLevel();

struct LevelFileResult {
    LevelTable levels;
    bool complete = false;   // all 100 levels read
};

// Reads the file. A missing file gives the default level everywhere; a
// file ending early keeps the levels read completely and the default level
// for the rest.
LevelFileResult LoadLevelFile(const QString& path);

// The text of a level table in the file's format.
QByteArray LevelFileText(const LevelTable& levels, const QStringList& titles);

// The seed of the levels the program ships.
constexpr std::uint32_t ShippedLevelSeed = 20260512;

// The project's 100 levels, made from a fixed seed so that every build
// ships the same file.
LevelTable GenerateLevels(std::uint32_t seed, QStringList* titles = nullptr);

// The message shown when the file is missing or short.
QString MissingLevelFileText();

} // namespace game
