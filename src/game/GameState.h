#pragma once
// What the game keeps while the program runs: the game itself (its values
// outlive the window), the hand-over to its dialog, and where the program
// folder is.

#include "game/BricksGame.h"

#include <QString>

#include <functional>

namespace game {

// The game of this program run; made on first use, seeded from the clock.
BricksGame& State();
// Starts a fresh game state from this seed (tests replay a game with it).
void ResetState(std::uint32_t seed);

// The folder the level file is read below; set by the program at start.
void SetProgramFolderSource(std::function<QString()> source);
QString ProgramFolder();

// Hand-over to the game's dialog: its title (which also picks its buttons),
// its text, and the answer (true yes, false no).
inline QString gsBricksDialogTitle;
inline QString gsBricksDialogText;
inline bool gbBricksDialogAnswer = false;

inline const QString StartTitle = QStringLiteral("VLXBricks - Start game");
inline const QString PauseTitle = QStringLiteral("VLXBricks - Pause");
inline const QString GameOverTitle = QStringLiteral("Brelo - Game over");

} // namespace game
