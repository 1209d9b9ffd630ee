#pragma once
// What the main window and the start procedure do around the windows of
// other areas: the module switches (the window follows them at once), the
// module of the previous run, the entry count before a switch, and the
// print hint and error list of the menu and status bar.

class frmMain;

namespace basOpeners {

// Module switches and the module manager; the window follows them.
void ReloadModuleSwitches();
void ShowSnapInHint();          // modal module-manager hint
void OpenSnapInManager();

// Reopens the module of the previous run (start procedure). A stored number
// of no area, or of a switched-off one, starts on the Today page.
void OpenRecentModule(frmMain& main);

// Closes open module forms before a tool opens; refreshes the entry count.
void UnloadModuleForms(frmMain& main);

void OpenPrintHint();
void OpenErrorList();
// The overview's rows as a comma-separated text file the user names.
void ExportOverviewToText(frmMain& main);

} // namespace basOpeners
