#include "game/GameRegistration.h"

#include "game/GameState.h"
#include "game/frmVLXBricks.h"

#include "services/kit/FormRegistry.h"

namespace game {

void RegisterForms(std::function<QString()> programFolder)
{
    SetProgramFolderSource(std::move(programFolder));
    basVelunda::RegisterForm(QStringLiteral("frmVLXBricks"), [](OverviewSource&) { return new frmVLXBricks(); });
}

} // namespace game

// The program loads this library when the game is first asked for and
// registers it through this.
extern "C" void velunda_register_game(QString (*programFolder)())
{
    game::RegisterForms(programFolder);
}
