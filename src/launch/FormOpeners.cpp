#include "launch/FormOpeners.h"

#include "launch/frmExternalApps.h"
#include "launch/frmSnapInManager.h"
#include "launch/frmSnapInMgrNote.h"

#include "platform/ErrorTrace.h"
#include "platform/basConstants.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/MousePointer.h"
#include "services/ModuleForm.h"

#include <QApplication>
#include <QHash>
#include <QPointer>

#include <exception>

namespace basVelunda {

namespace {

struct Registration {
    FormFactory factory;
    qint16 module = -1;
};

QHash<QString, Registration>& registry()
{
    static QHash<QString, Registration> forms;
    return forms;
}

// Whatever happens while the form is open, the flag and the pointer are
// put back when the opener returns.
class SwitchingScope {
public:
    SwitchingScope() { basConstants::gbSwitchingModule = true; }
    ~SwitchingScope()
    {
        basConstants::gbSwitchingModule = false;
        MousePointer::Set(MousePointer::Default);
    }
    SwitchingScope(const SwitchingScope&) = delete;
    SwitchingScope& operator=(const SwitchingScope&) = delete;
};

// The window a modal form goes over: the modal form in front, else the main window.
QWidget* activeOpener()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (OverviewSource* overview = Overview())
        return overview->MainWindow().Widget();
    return QApplication::activeWindow();
}

// A window that fails to load or show is left out; the error is recorded.
template <class Step>
void skipOnError(Step&& step, std::source_location where = std::source_location::current())
{
    errortrace::Skip(lcLaunch(), std::forward<Step>(step), {}, where);
}

} // namespace

void RegisterForm(const QString& formName, FormFactory factory, qint16 module)
{
    registry().insert(formName, Registration{std::move(factory), module});
}

bool IsFormRegistered(const QString& formName)
{
    return registry().contains(formName);
}

QString ModuleFormName(qint16 module)
{
    for (auto it = registry().cbegin(); it != registry().cend(); ++it) {
        if (module >= 0 && it.value().module == module)
            return it.key();
    }
    return QString();
}

QWidget* CreateForm(const QString& formName)
{
    const auto it = registry().constFind(formName);
    if (it == registry().cend() || !it.value().factory)
        return nullptr;
    QWidget* form = nullptr;
    skipOnError([&] { form = it.value().factory(); });
    return form;
}

namespace {
void openModal(const FormFactory& make, bool hourglass)
{
    SwitchingScope scope;
    if (hourglass)
        MousePointer::Set(MousePointer::Hourglass);
    QWidget* form = nullptr;
    skipOnError([&] { form = make ? make() : nullptr; });
    if (!form)
        return;
    QPointer<QWidget> opener = activeOpener();
    skipOnError([&] { Dialogs::ShowModal(form, opener == form ? nullptr : opener.data()); });
}
} // namespace

void ShowFormModal(QWidget* form, bool hourglass)
{
    openModal([form] { return form; }, hourglass);
}

void OpenForm(const QString& formName, bool hourglass)
{
    const auto it = registry().constFind(formName);
    openModal(it == registry().cend() ? FormFactory() : it.value().factory, hourglass);
}

void OpenUserData() { OpenForm(QStringLiteral("frmUserData"), true); }
void OpenKasse() { OpenForm(QStringLiteral("frmKasse"), true); }

void OpenTabellenEditor() { OpenForm(QStringLiteral("frmTabellenEditor"), false); }
void OpenLinkManager() { OpenForm(QStringLiteral("frmLinkManager"), false); }
void OpenExternalApps()
{
    openModal([] { return frmExternalAppsForm.get(); }, false);
}
void OpenImportDialog() { OpenForm(QStringLiteral("frmImportDialog"), false); }
void OpenTravelCostUserData() { OpenForm(QStringLiteral("frmTravelCostUserData"), false); }
void OpenTravelCostCurrency() { OpenForm(QStringLiteral("frmTravelCostCurrency"), false); }

void OpenSnapInManager()
{
    QPointer<QWidget> opener = activeOpener();
    skipOnError([&] { Dialogs::ShowModal(new frmSnapInManager(), opener.data()); });
}

void ShowSnapInHint()
{
    bool managerWanted = false;
    auto* hint = new frmSnapInMgrNote();
    QObject::connect(hint, &frmSnapInMgrNote::ManagerWanted, [&managerWanted] { managerWanted = true; });
    QPointer<QWidget> opener = activeOpener();
    skipOnError([&] { Dialogs::ShowModal(hint, opener.data()); });
    if (managerWanted)
        OpenSnapInManager();
}

void AfterModuleUnload()
{
    QCoreApplication::processEvents();
}

void ClipboardCut() {}
void ClipboardCopy() {}
void ClipboardPaste() {}

} // namespace basVelunda
