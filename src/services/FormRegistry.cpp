/*
 * Maps form names to the functions that build or open their windows, in separate tables for forms,
 * record windows and dialogs. CreateForm and CreateDialog look a name up and run its factory; a
 * name without a usable factory brings a message to the user and nullptr. A form that is not
 * included still has a factory, one that only shows its message, and a fourth set marks its name.
 */
#include "services/FormRegistry.h"

#include "platform/ErrorTrace.h"

#include "services/ModuleForm.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <QSet>
#include <QtDebug>

namespace basVelunda {

namespace {

QHash<QString, FormFactory>& registry()
{
    // Built on the first call, so a registration made during static initialisation finds the table
    // ready. The other tables work the same way.
    static QHash<QString, FormFactory> forms;
    return forms;
}

QHash<QString, RecordWindowOpener>& recordWindows()
{
    static QHash<QString, RecordWindowOpener> windows;
    return windows;
}

QHash<QString, DialogFactory>& dialogs()
{
    static QHash<QString, DialogFactory> factories;
    return factories;
}

QSet<QString>& notIncluded()
{
    static QSet<QString> names;
    return names;
}

void tellNotIncluded(const QString& message, OverviewSource& overview)
{
    Dialogs::MsgBox(message, Msg::Information, overview.MainWindow().Caption());
}

} // namespace

void RegisterForm(const QString& formName, FormFactory factory)
{
    registry().insert(formName, std::move(factory));
    // Registering a real factory later lifts the mark, so the name counts as included from then
    // on.
    notIncluded().remove(formName);
}

bool IsFormIncluded(const QString& formName)
{
    return IsFormRegistered(formName) && !notIncluded().contains(formName);
}

bool IsFormRegistered(const QString& formName)
{
    const auto it = registry().constFind(formName);
    // An entry holding an empty factory counts as not registered, matching the test in CreateForm.
    return it != registry().cend() && it.value();
}

void RegisterRecordWindow(const QString& formName, RecordWindowOpener opener)
{
    recordWindows().insert(formName, std::move(opener));
}

RecordWindowOpener RecordWindow(const QString& formName)
{
    // An unknown name gives an empty opener, so callers have to test it before calling it.
    return recordWindows().value(formName);
}

void RegisterNotIncluded(const QString& formName, const QString& message)
{
    // The lambda keeps its own copy of the message, as it runs long after this call. It returns
    // nullptr, so callers of CreateForm must expect no window even for a registered name.
    RegisterForm(formName, [message](OverviewSource& overview) -> QWidget* {
        tellNotIncluded(message, overview);
        return nullptr;
    });
    // Has to follow RegisterForm, which removes the name from this set; the other way round the
    // mark would be lost.
    notIncluded().insert(formName);
}

QString ModuleNotIncludedText(const QString& caption)
{
    return QStringLiteral("Das Modul \"%1\" ist in dieser Version noch nicht enthalten.").arg(caption);
}

QString ToolNotIncludedText(const QString& title)
{
    return QStringLiteral("Die Funktion \"%1\" ist in dieser Version noch nicht enthalten.").arg(title);
}

QWidget* CreateForm(const QString& formName, OverviewSource& overview)
{
    const auto it = registry().constFind(formName);
    if (it == registry().cend() || !it.value()) {
        qCWarning(lcServices, "No window is registered as %s", qPrintable(formName));
        tellNotIncluded(ToolNotIncludedText(formName), overview);
        return nullptr;
    }
    // A copy: the factory may register forms itself.
    const FormFactory factory = it.value();
    return factory(overview);
}

void RegisterDialog(const QString& formName, DialogFactory factory)
{
    dialogs().insert(formName, std::move(factory));
}

QWidget* CreateDialog(const QString& formName)
{
    const auto it = dialogs().constFind(formName);
    if (it == dialogs().cend() || !it.value()) {
        qCWarning(lcServices, "No dialog is registered as %s", qPrintable(formName));
        Dialogs::MsgBox(ToolNotIncludedText(formName), Msg::Information);
        return nullptr;
    }
    // Copied for the same reason as in CreateForm: a factory that registers a dialog could move or
    // replace the entry while it runs.
    const DialogFactory factory = it.value();
    return factory();
}

} // namespace basVelunda
