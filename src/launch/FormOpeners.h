#pragma once
// Opening module forms and tool windows. Every window comes from the form
// registry by its name (a module's name from the module catalogue) and gets
// the overview it works on from its factory; a window this version lacks
// answers with a message there. Each open procedure shows its window
// modally and returns when it has closed.

#include "services/kit/WindowRequests.h"
#include "services/kit/MediaRequests.h"
#include "services/kit/ModuleCatalogue.h"

#include <QString>

class FormLifecycle;
class ModuleForm;
class OverviewSource;
class QWidget;

namespace basVelunda {

// Shows the form modally over the window active now (else the overview's
// main window) and returns when it has closed. The hourglass (when asked
// for) is set before the form loads, and the default pointer is restored
// afterwards on every path, also when the form failed to load.
void ShowFormModal(QWidget* form, OverviewSource& overview, bool hourglass);
// The same for a registered window, made for the request.
void OpenForm(const QString& formName, OverviewSource& overview, bool hourglass, const FormRequest& request = {});
// The picture viewer (frmLeadEdit) and the thumbnail browser (frmBrowser)
// on their request, with the hourglass while they open.
void OpenPictureViewer(const mediarequests::ViewerRequest& request, OverviewSource& overview);
void OpenPictureBrowser(const mediarequests::BrowserRequest& request, OverviewSource& overview);
// The area's module form, loaded on the overview's current record and shown
// on a tab page (1 = the first visible one; 0 keeps the form's start page).
void OpenModuleForm(modules::Area area, int page, OverviewSource& overview, bool hourglass = false);

// A per-record window of a module form (its picture or video archive):
// opened on the form's current record; a form without records answers
// with the no-entry hint instead. The hourglass shows while it opens. A form
// whose archive does not read its record itself hands over the record's key
// and the header texts.
void OpenRecordWindow(ModuleForm& moduleForm, const QString& formName,
                      const mediarequests::ArchiveRequest& request = {});

// A dialog another module registered by name (RegisterDialog), made for the
// request and shown modally over opener; returns when it has closed. Tests
// false when there is none; `done` says whether the dialog did its job.
struct RegisteredDialogAnswer {
    bool shown = false;
    bool done = false;
    explicit operator bool() const { return shown; }
};
RegisteredDialogAnswer ShowRegisteredDialog(const QString& formName, QWidget* opener,
                                            const DialogRequest& request = {});

// The module forms opened from outside the overview.
void OpenUserData(OverviewSource& overview);
void OpenKasse(OverviewSource& overview);

// Tool windows.
// The table editor, on the list the request names (none: on no list).
void OpenTabellenEditor(OverviewSource& overview, const TableEditorRequest& request = {});
// A module form's table page: the editor on the list with this key; the
// module form closes when the editor has closed.
void EditLookupTableThenClose(FormLifecycle& moduleForm, OverviewSource& overview, const QString& key);
// The link manager, on the area the request names (none: all areas).
void OpenLinkManager(OverviewSource& overview, const LinkManagerRequest& request = {});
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
