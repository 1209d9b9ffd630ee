#include "game/GameRegistration.h"

#include "game/GameState.h"
#include "game/frmVLXBricks.h"

#include "services/FormRegistry.h"

namespace game {

void RegisterForms(std::function<QString()> programFolder)
{
    SetProgramFolderSource(std::move(programFolder));
    basVelunda::RegisterForm(QStringLiteral("frmVLXBricks"), [](OverviewSource&) { return new frmVLXBricks(); });
}

} // namespace game
