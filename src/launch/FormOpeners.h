#pragma once
// Opening module forms and tool windows. Every module's open procedure is
// one line over OpenForm; the forms themselves come from factories that
// each module registers under its form name (and module number), so this
// area needs no knowledge of the modules.

#include <QString>

#include <functional>

class QWidget;

namespace basVelunda {

// Hands out the form to show: a fresh one, or the loaded one of a holder.
using FormFactory = std::function<QWidget*()>;

// module -1: a tool window without a module number.
void RegisterForm(const QString& formName, FormFactory factory, qint16 module = -1);
bool IsFormRegistered(const QString& formName);
// The form name registered for a module number; empty when none.
QString ModuleFormName(qint16 module);
// A form from its factory; nullptr when none is registered or it failed.
QWidget* CreateForm(const QString& formName);

// Shows the form modally over the window active now and returns when it has
// closed. gbSwitchingModule is set for the time it is open; the hourglass
// (when asked for) is set before the form loads, and the default pointer is
// restored afterwards on every path, also when the form failed to load.
void ShowFormModal(QWidget* form, bool hourglass);
// The same for a registered form; with none registered only the pointer
// is restored.
void OpenForm(const QString& formName, bool hourglass);

// The module forms opened from outside the overview.
void OpenUserData();
void OpenKasse();

// Tool windows.
void OpenTabellenEditor();     // reads gsTableEditorKey
void OpenLinkManager();        // reads giLinkModule
void OpenExternalApps();
void OpenImportDialog();
void OpenTravelCostUserData();
void OpenTravelCostCurrency();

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
