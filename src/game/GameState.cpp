/*
 * Holds the single game of the process and the function that names the program folder, both
 * created on first use. Without such a function the application's own directory serves.
 */
#include "game/GameState.h"

#include <QCoreApplication>
#include <QDateTime>

#include <memory>

namespace game {

namespace {

std::unique_ptr<BricksGame>& state()
{
    static std::unique_ptr<BricksGame> game;
    return game;
}

std::function<QString()>& folderSource()
{
    static std::function<QString()> source;
    return source;
}

} // namespace

BricksGame& State()
{
    if (!state())
        state() = std::make_unique<BricksGame>(std::uint32_t(QDateTime::currentMSecsSinceEpoch()));
    return *state();
}

// Destroys the previous game, so references obtained earlier from State() must not be used
// afterwards.
void ResetState(std::uint32_t seed)
{
    state() = std::make_unique<BricksGame>(seed);
}

void SetProgramFolderSource(std::function<QString()> source)
{
    folderSource() = std::move(source);
}

QString ProgramFolder()
{
    if (folderSource())
        return folderSource()();
    return QCoreApplication::applicationDirPath();
}

} // namespace game
