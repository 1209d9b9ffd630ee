/*
 * Opens the program's windows as modal forms. The openers for overview forms run through
 * openModal, which sets the pointer, makes the form, explains a failure and shows the form over
 * the window in front. Forms are mostly made by name through CreateForm, with a request object
 * where the form needs one. Errors are mostly recorded by skipOnError instead of passing to the
 * caller, so an opener's return does not prove that a window was shown.
 */
#include "launch/FormOpeners.h"

#include "launch/frmExternalApps.h"
#include "launch/frmSnapInManager.h"
#include "launch/frmSnapInMgrNote.h"

#include "platform/ErrorTrace.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/kit/FormRegistry.h"
#include "services/records/ModuleForm.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QApplication>
#include <QPointer>

#include <exception>

namespace basVelunda {

namespace {

// Whatever happens while the form is open, the pointer is put back when
// the opener returns.
class DefaultPointerOnReturn {
public:
    DefaultPointerOnReturn() = default;
    ~DefaultPointerOnReturn() { MousePointer::Set(MousePointer::Default); }
    // A copy would put the pointer back a second time, at the end of its own life.
    DefaultPointerOnReturn(const DefaultPointerOnReturn&) = delete;
    DefaultPointerOnReturn& operator=(const DefaultPointerOnReturn&) = delete;
};

// The window a modal form goes over: the modal form in front, else the
// main window.
QWidget* activeOpener(FormLifecycle* mainWindow)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (mainWindow)
        return mainWindow->Widget();
    // The last resort without a main window; it can be null, and the form then has no opener.
    return QApplication::activeWindow();
}

// A window that fails to load or show is left out; the error is recorded.
template <class Step>
int skipOnError(Step&& step, std::source_location where = std::source_location::current())
{
    // Returns 0 on success and the error's number otherwise, which openModal relies on. As a
    // default argument the source location is that of the caller, so the record points to the
    // failing step and not to this helper.
    return errortrace::Skip(lcLaunch(), std::forward<Step>(step), {}, where);
}

// Takes a callable instead of a finished form, so that making and loading happen under the
// hourglass and inside the error handling. A failure there is shown to the user; a failure while
// the form is being shown is just recorded.
template <class Make>
void openModal(OverviewSource& overview, bool hourglass, Make&& make)
{
    DefaultPointerOnReturn scope;
    if (hourglass)
        MousePointer::Set(MousePointer::Hourglass);
    QWidget* form = nullptr;
    // A window that cannot be made or loaded says why, in German (the
    // engine's own words are in the log); the function ends there.
    QString why;
    const auto makeForm = [&] {
        try {
            form = make();
        } catch (const AppError& e) {
            // The text is kept for the message and the error thrown on, so that skipOnError still
            // records it and yields its number. Other kinds of exception leave the text empty.
            why = e.text();
            throw;
        }
    };
    if (const int number = skipOnError(makeForm); number != 0) {
        // The guard resets the pointer only on return, which would leave the hourglass standing
        // over the message box.
        MousePointer::Set(MousePointer::Default);
        Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: ") + QString::number(number)
                            + QStringLiteral("\r - ") + why
                            + QStringLiteral("\r\rDie Funktion wurde abgebrochen"),
                        Msg::Critical, MainCaption());
        return;
    }
    // A null form without an error means there is nothing to open, so no message appears.
    if (!form)
        return;
    // Determined after the form is made, since loading it may change which window is in front. If
    // the form itself is in front it gets no opener, as a window cannot lie over itself.
    QPointer<QWidget> opener = activeOpener(&overview.MainWindow());
    skipOnError([&] { Dialogs::ShowModal(form, opener == form ? nullptr : opener.data()); });
}

// Loads the module form, which binds it to the overview's record and shows
// its start page, then turns to the page asked for.
QWidget* loadOnPage(QWidget* form, int page)
{
    if (!form)
        return nullptr;
    if (auto* life = dynamic_cast<FormLifecycle*>(form)) {
        life->Load();
        if (life->IsUnloaded())
            return nullptr;   // its load handler closed it again
    }
    // Page 0 leaves the page that loading has chosen. A failed turn to another page is recorded,
    // and the form still opens.
    if (page > 0) {
        if (auto* moduleForm = dynamic_cast<ModuleForm*>(form)) {
            if (SSTab* tabs = moduleForm->SSTab1())
                skipOnError([&] { tabs->setTab(page); });
        }
    }
    return form;
}

} // namespace

// For a form the caller has already made; the callable just hands it over.
void ShowFormModal(QWidget* form, OverviewSource& overview, bool hourglass)
{
    openModal(overview, hourglass, [form] { return form; });
}

// CreateForm runs inside the callable, so an error in it leads to openModal's message and not to
// the caller.
void OpenForm(const QString& formName, OverviewSource& overview, bool hourglass, const FormRequest& request)
{
    openModal(overview, hourglass, [&] { return CreateForm(formName, overview, request); });
}

void OpenPictureViewer(const mediarequests::ViewerRequest& request, OverviewSource& overview)
{
    openModal(overview, true, [&] { return CreateForm(QStringLiteral("frmLeadEdit"), overview, request); });
}

void OpenPictureBrowser(const mediarequests::BrowserRequest& request, OverviewSource& overview)
{
    openModal(overview, true, [&] { return CreateForm(QStringLiteral("frmBrowser"), overview, request); });
}

// Loading is part of the callable too, so a module that fails to load is reported like one that
// cannot be made.
void OpenModuleForm(modules::Area area, int page, OverviewSource& overview, bool hourglass)
{
    const QString formName = modules::FormName(area);
    openModal(overview, hourglass, [&]() -> QWidget* {
        if (formName.isEmpty())
            return nullptr;   // the Today and options pages have no form
        return loadOnPage(CreateForm(formName, overview), page);
    });
}

// Opens a window that works on the module form's current record. The name is looked up among the
// archive windows first, then among the record windows, and otherwise taken as an ordinary form.
// Only an archive window receives the request.
void OpenRecordWindow(ModuleForm& moduleForm, const QString& formName, const mediarequests::ArchiveRequest& request)
{
    MousePointer::Set(MousePointer::Hourglass);
    DataControl* data = moduleForm.datPando();
    bool any = false;
    // Without a current record there is no key to work on: the same hint.
    skipOnError([&] {
        const db::Recordset rs = data ? data->Recordset() : db::Recordset();
        // The flag starts as false, so an error while reading the records counts as having no
        // current record.
        any = rs && rs.RecordCount() > 0 && !rs.IsBOF() && !rs.IsEOF();
    });
    if (!any) {
        // The pointer goes back before the hint, so that the user does not meet the hourglass
        // there.
        MousePointer::Set(MousePointer::Default);
        basVelunda::HasEntries(data);
        return;
    }
    if (const ArchiveOpener open = ArchiveWindow(formName)) {
        DefaultPointerOnReturn scope;
        skipOnError([&] { open(moduleForm, request); });
    } else if (const RecordWindowOpener open = RecordWindow(formName)) {
        DefaultPointerOnReturn scope;
        skipOnError([&] { open(moduleForm); });
    } else {
        skipOnError([&] { OpenForm(formName, *moduleForm.overview(), false); });
    }
    MousePointer::Set(MousePointer::Default);
}

void OpenUserData(OverviewSource& overview) { OpenModuleForm(modules::Area::UserData, 0, overview, true); }
// Reports two things: shown tells whether a dialog could be created for the name, done whether it
// called back. The callback writes to a local variable, so it must not run after this function has
// returned. Errors are not caught here and reach the caller.
RegisteredDialogAnswer ShowRegisteredDialog(const QString& formName, QWidget* opener, const DialogRequest& request)
{
    RegisteredDialogAnswer answer;
    QWidget* dialog = CreateDialog(formName, request, [&answer] { answer.done = true; });
    if (!dialog)
        return answer;
    answer.shown = true;
    Dialogs::ShowModal(dialog, opener);
    return answer;
}

void OpenKasse(OverviewSource& overview) { OpenModuleForm(modules::Area::Kasse, 0, overview, true); }

void OpenTabellenEditor(OverviewSource& overview, const TableEditorRequest& request)
{
    OpenForm(QStringLiteral("frmTabellenEditor"), overview, false, request);
}
// The editor is modal, so the module form closes after the user has finished there. The steps are
// guarded separately: an editor that fails to open does not keep the module form from closing.
void EditLookupTableThenClose(FormLifecycle& moduleForm, OverviewSource& overview, const QString& key)
{
    skipOnError([&] { OpenTabellenEditor(overview, {key}); });
    skipOnError([&] { basVelunda::CloseModuleForm(moduleForm); });
}
void OpenLinkManager(OverviewSource& overview, const LinkManagerRequest& request)
{
    OpenForm(QStringLiteral("frmLinkManager"), overview, false, request);
}
// This form comes from frmExternalAppsForm and not from CreateForm, but still gets openModal's
// handling of errors and pointer.
void OpenExternalApps(OverviewSource& overview)
{
    openModal(overview, false, [] { return frmExternalAppsForm.get(); });
}
void OpenImportDialog(OverviewSource& overview) { OpenForm(QStringLiteral("frmImportDialog"), overview, false); }
void OpenTravelCostUserData(OverviewSource& overview)
{
    OpenForm(QStringLiteral("frmTravelCostUserData"), overview, false);
}
void OpenTravelCostCurrency(OverviewSource& overview)
{
    OpenForm(QStringLiteral("frmTravelCostCurrency"), overview, false);
}
void OpenCurrencyConverter(OverviewSource& overview)
{
    OpenForm(QStringLiteral("frmCurrencyConverter"), overview, false);
}
void OpenDatabaseImport(OverviewSource& overview) { OpenForm(QStringLiteral("frmVL_EX_Import"), overview, false); }
void OpenBricksGame(OverviewSource& overview) { OpenForm(QStringLiteral("frmVLXBricks"), overview, false); }
void OpenBudgetDialog(OverviewSource& overview) { OpenForm(QStringLiteral("frmKasseBudget"), overview, false); }

// Has no overview to ask for the main window and takes it from DialogPlacement. A failure is
// recorded without a message.
void OpenSnapInManager()
{
    QPointer<QWidget> opener = activeOpener(DialogPlacement::MainWindow());
    skipOnError([&] { Dialogs::ShowModal(new frmSnapInManager(), opener.data()); });
}

// The signal just sets a flag, and the manager opens after the hint has closed, so the two modal
// windows do not lie on top of each other.
void ShowSnapInHint()
{
    bool managerWanted = false;
    auto* hint = new frmSnapInMgrNote();
    QObject::connect(hint, &frmSnapInMgrNote::ManagerWanted, [&managerWanted] { managerWanted = true; });
    QPointer<QWidget> opener = activeOpener(DialogPlacement::MainWindow());
    skipOnError([&] { Dialogs::ShowModal(hint, opener.data()); });
    if (managerWanted)
        OpenSnapInManager();
}

void AfterModuleUnload()
{
    // Handles pending events at once. Other handlers can run inside this call, so a caller must
    // not rely on state they may change.
    QCoreApplication::processEvents();
}

void ClipboardCut() {}
void ClipboardCopy() {}
void ClipboardPaste() {}

} // namespace basVelunda
