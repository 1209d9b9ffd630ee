#pragma once

#include <QString>

#include <functional>

namespace game {

// Registers the game window; the level file is read below the folder that
// programFolder names.
void RegisterForms(std::function<QString()> programFolder);

} // namespace game
