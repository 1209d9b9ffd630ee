#pragma once
// The twenty module switches: which areas the module bar and the "Programm"
// menu offer. Stored in InternalKeys as "bModul<key>Visible"; the module
// catalogue names the keys and holds the switches.

#include "services/ModuleCatalogue.h"

#include <QString>

namespace basVelunda {

// "bModul<key>Visible" of an area that has a switch.
QString SwitchValueName(modules::Area area);

// Settings -> switches; a missing value reads "-1" (on).
void ReadModuleSwitches();
void ReloadModuleSwitches();
// Stores one switch as "-1" or "0" and sets it.
void SaveModuleSwitch(modules::Area area, bool on);

} // namespace basVelunda
