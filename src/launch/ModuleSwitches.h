#pragma once
// The twenty module switches: which modules the module bar and the
// "Programm" menu offer. Stored in InternalKeys as "bModul<key>Visible".

#include <QString>

#include <array>

namespace basVelunda {

struct ModuleSwitch {
    qint16 module;          // module number (0 Today .. 19)
    const char* key;        // part of the stored value's name
    bool* flag;             // the switch in basConstants
    const char* menuItem;   // its item in the "Programm" menu
    const char* caption;    // as the module manager lists it
};

// One entry per switch, in module-number order.
const std::array<ModuleSwitch, 20>& ModuleSwitches();

// "bModul<key>Visible".
QString SwitchValueName(const ModuleSwitch& moduleSwitch);

// Settings -> switches; a missing value reads "-1" (on).
void ReadModuleSwitches();
void ReloadModuleSwitches();
// Stores one switch as "-1" or "0" and sets it.
void SaveModuleSwitch(const ModuleSwitch& moduleSwitch, bool on);

// Whether the module's entry is offered; modules without a switch always are.
bool ModuleSwitchedOn(int module);

} // namespace basVelunda
