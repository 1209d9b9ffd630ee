#pragma once
// Opening module forms and tool windows. Every window comes from the form
// registry by its name (a module's name from the module catalogue) and gets
// the overview it works on from its factory; a window this version lacks
// answers with a message there. Each open procedure shows its window
// modally and returns when it has closed.

#include "services/kit/ModuleCatalogue.h"

#include <QString>

class FormLifecycle;
class ModuleForm;
class OverviewSource;
class QWidget;

namespace basVelunda {

// Shows the form modally over the window active now (else the overview's
// main window) and returns when it has closed. gbSwitchingModule is set for
// the time it is open; the hourglass (when asked for) is set before the form
// loads, and the default pointer is restored afterwards on every path, also
// when the form failed to load.
void ShowFormModal(QWidget* form, OverviewSource& overview, bool hourglass);
// The same for a registered window.
void OpenForm(const QString& formName, OverviewSource& overview, bool hourglass);
// The area's module form, loaded on the overview's current record and shown
// on a tab page (1 = the first visible one; 0 keeps the form's start page).
void OpenModuleForm(modules::Area area, int page, OverviewSource& overview, bool hourglass = false);

// A per-record window of a module form (its picture or video archive):
// opened on the form's current record; a form without records answers
// with the no-entry hint instead. The hourglass shows while it opens.
void OpenRecordWindow(ModuleForm& moduleForm, const QString& formName);

// A dialog another module registered by name (RegisterDialog), shown
// modally over opener; returns when it has closed. False when there is none.
bool ShowRegisteredDialog(const QString& formName, QWidget* opener);

// The module forms opened from outside the overview.
void OpenUserData(OverviewSource& overview);
void OpenKasse(OverviewSource& overview);

// Tool windows.
void OpenTabellenEditor(OverviewSource& overview);     // reads gsTableEditorKey
// A module form's table page: the editor on the list with this key; the
// module form closes when the editor has closed.
void EditLookupTableThenClose(FormLifecycle& moduleForm, OverviewSource& overview, const QString& key);
void OpenLinkManager(OverviewSource& overview);        // reads giLinkModule
void OpenExternalApps(OverviewSource& overview);
void OpenImportDialog(OverviewSource& overview);
void OpenTravelCostUserData(OverviewSource& overview);
void OpenTravelCostCurrency(OverviewSource& overview);
void OpenCurrencyConverter(OverviewSource& overview);
void OpenDatabaseImport(OverviewSource& overview);
void OpenBricksGame(OverviewSource& overview);
void OpenBudgetDialog(OverviewSource& overview);       // the cash book's budgets

// The module manager, and the hint about it that the start offers; the
// hint's "Jetzt aufrufen" opens the manager once the hint has closed.
void OpenSnapInManager();
void ShowSnapInHint();

// The last step of the unload handlers: lets pending events run.
void AfterModuleUnload();

// The edit menu's Cut, Copy and Paste; they do nothing (the text fields
// keep their own keys).
void ClipboardCut();
void ClipboardCopy();
void ClipboardPaste();

} // namespace basVelunda
