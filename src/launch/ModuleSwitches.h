#pragma once
// The twenty module switches: which areas the module bar and the "Programm"
// menu offer. Stored in InternalKeys as "bModul<key>Visible"; the module
// catalogue names the keys and holds the switches.

#include "services/kit/ModuleCatalogue.h"

#include <QString>

#include <functional>

namespace basVelunda {

// "bModul<key>Visible" of an area that has a switch.
QString SwitchValueName(modules::Area area);

// Settings -> switches; a missing value reads "-1" (on).
void ReadModuleSwitches();
void ReloadModuleSwitches();
// Stores one switch as "-1" or "0" and sets it.
void SaveModuleSwitch(modules::Area area, bool on);

// Takes a module's group out of the frame window's list bar, loading that
// window (hidden) first. The program hands it in at start.
void SetListBarGroupRemover(std::function<void(modules::Area)> remove);
// The group of every switched-off module leaves the frame window's list bar;
// with every module on, the frame window is not loaded. Each module's step
// is skipped when it fails.
void HideSwitchedOffModules();

} // namespace basVelunda
