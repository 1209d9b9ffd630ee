#pragma once
// Entry points the main window and the start procedure call into windows
// and procedures that belong to other areas of the program (overview,
// module launching, tools, exchange, game). Each does nothing until its
// area exists; it then takes over the call here, so the callers stay as
// they are.

class frmMain;

namespace basOpeners {

// Module switches and the module manager.
void ReadModuleSwitches();
void ReloadModuleSwitches();
void ShowSnapInHint();          // modal module-manager hint
void OpenSnapInManager();

// Reopens the module of the previous run (start procedure).
void OpenRecentModule(frmMain& main);

// Closes open module forms before a tool opens; refreshes the entry count.
void UnloadModuleForms(frmMain& main);

// The overview of the module just chosen (query, columns, tab buttons).
void ConfigureOverview(frmMain& main);
// The Today page's lists.
void ShowTodayPage(frmMain& main);

// Tool windows.
void OpenTravelCostUserData();
void OpenExternalApps();
void OpenImportDialog();
void OpenLinkManager();
void OpenTabellenEditor();
void OpenTravelCostCurrency();
void OpenCurrencyConverter();
void OpenDatabaseImport();
void OpenBricksGame();
void OpenPrintHint();
void OpenErrorList();
void ExportOverviewToText();
// Opens the module form of the overview on a tab page (0-based button index).
void OpenModuleFormPage(frmMain& main, int buttonIndex);

// Shared clipboard commands; they have no effect.
void ClipboardCut();
void ClipboardCopy();
void ClipboardPaste();

// Hook run on every activation of the main window; changes nothing.
void RefreshExternalAppButtons();

} // namespace basOpeners
