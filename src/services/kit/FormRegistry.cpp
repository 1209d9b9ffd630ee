/*
 * Keeps the factories and openers of windows and dialogs by name, and loads a module library when
 * one of its names is first asked for. A lookup first checks whether the name still waits for its
 * library; if so, loadLibrary takes that library's names off the waiting tables and calls its
 * entry, which fills the ordinary tables through the same Register functions. The lookup then
 * reads those tables. Forms and dialogs wait in one table and record windows in another, and an
 * empty factory counts as no registration when a form is looked up.
 */
#include "services/kit/FormRegistry.h"

#include "platform/ErrorTrace.h"
#include "platform/LoadableLibrary.h"

#include "services/records/ModuleForm.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <QSet>
#include <QtDebug>

namespace basVelunda {

namespace {

// Built on the first call, so a registration that runs during static initialisation finds the map
// ready; the tables below work the same way.
QHash<QString, RequestFormFactory>& registry()
{
    static QHash<QString, RequestFormFactory> forms;
    return forms;
}

QHash<QString, RecordWindowOpener>& recordWindows()
{
    static QHash<QString, RecordWindowOpener> windows;
    return windows;
}

QHash<QString, ArchiveOpener>& archiveWindows()
{
    static QHash<QString, ArchiveOpener> windows;
    return windows;
}

QHash<QString, DialogFactory>& dialogs()
{
    static QHash<QString, DialogFactory> factories;
    return factories;
}

// Forms whose factory only shows a message. They count as registered but not as included.
QSet<QString>& notIncluded()
{
    static QSet<QString> names;
    return names;
}

// The two texts are kept as pointers, not copied, so the caller must pass strings that live as
// long as the program, such as literals.
struct OnFirstUse {
    const char* library;
    const char* entry;
    EntryCall call;
};

// Names whose library is not loaded yet.
QHash<QString, OnFirstUse>& onFirstUse()
{
    static QHash<QString, OnFirstUse> names;
    return names;
}

// Record windows whose library is not loaded yet; a record window may share
// its name with a form of another library.
QHash<QString, OnFirstUse>& recordWindowsOnFirstUse()
{
    static QHash<QString, OnFirstUse> names;
    return names;
}

void dropLibrary(QHash<QString, OnFirstUse>& names, const char* library)
{
    // erase returns the following entry, so the loop steps on by itself only when it keeps one.
    // Names are compared by text, as equal literals may have different addresses.
    for (auto n = names.begin(); n != names.end();)
        n = qstrcmp(n.value().library, library) == 0 ? names.erase(n) : std::next(n);
}

void callEntry(const OnFirstUse& use)
{
    const QFunctionPointer entry = loadable::Resolve(use.library, use.entry);
    if (use.call)
        use.call(entry);
    else
        entry();
}

// Loads the library that registers `name` when it is not loaded yet. Windows
// and dialogs of it registered directly since it was named keep their
// factories.
void loadLibrary(const OnFirstUse& use);

// Does nothing for a name that is not waiting, which includes names whose library has been loaded.
void loadFor(const QString& name)
{
    const auto it = onFirstUse().constFind(name);
    if (it != onFirstUse().cend())
        loadLibrary(it.value());
}

void loadRecordWindowFor(const QString& name)
{
    const auto it = recordWindowsOnFirstUse().constFind(name);
    if (it != recordWindowsOnFirstUse().cend())
        loadLibrary(it.value());
}

// Takes the library's names off both waiting tables, sets aside what was registered directly under
// its form and dialog names, runs the entry, and puts the set-aside factories back over what the
// entry registered.
void loadLibrary(const OnFirstUse& named)
{
    // A copy, because the argument refers to an entry of a waiting table that is erased below,
    // before the library is called.
    const OnFirstUse use = named;
    dropLibrary(recordWindowsOnFirstUse(), use.library);
    QHash<QString, RequestFormFactory> forms;
    QHash<QString, DialogFactory> dialogFactories;
    QSet<QString> missing;
    for (auto n = onFirstUse().begin(); n != onFirstUse().end();) {
        if (qstrcmp(n.value().library, use.library) != 0) {
            ++n;
            continue;
        }
        // RegisterOnFirstUse emptied these tables for the name, so a factory found now was
        // registered after it and must win over the library's.
        if (registry().contains(n.key()))
            forms.insert(n.key(), registry().value(n.key()));
        if (dialogs().contains(n.key()))
            dialogFactories.insert(n.key(), dialogs().value(n.key()));
        if (notIncluded().contains(n.key()))
            missing.insert(n.key());
        // The names go before the entry runs, so a lookup made from inside the entry does not load
        // the library a second time.
        n = onFirstUse().erase(n);
    }
    callEntry(use);
    for (auto f = forms.cbegin(); f != forms.cend(); ++f) {
        registry().insert(f.key(), f.value());
        // The mark has to match the factory put back: the entry's own registration may have
        // cleared it or set it.
        if (missing.contains(f.key()))
            notIncluded().insert(f.key());
        else
            notIncluded().remove(f.key());
    }
    for (auto d = dialogFactories.cbegin(); d != dialogFactories.cend(); ++d)
        dialogs().insert(d.key(), d.value());
}

void tellNotIncluded(const QString& message, OverviewSource& overview)
{
    Dialogs::MsgBox(message, Msg::Information, overview.MainWindow().Caption());
}

} // namespace

void RegisterForm(const QString& formName, FormFactory factory)
{
    // An empty factory is passed on as an empty one. Wrapped in the lambda it would look like a
    // real factory, and IsFormRegistered would say yes.
    RegisterForm(formName, factory ? RequestFormFactory([factory = std::move(factory)](OverviewSource& overview,
                                                                                       const FormRequest&) {
        return factory(overview);
    }) : RequestFormFactory());
}

void RegisterForm(const QString& formName, RequestFormFactory factory)
{
    registry().insert(formName, std::move(factory));
    // A real form replaces the message of a missing one. A name that waits for a library goes on
    // waiting, and loadLibrary later keeps this factory.
    notIncluded().remove(formName);
}

void RegisterOnFirstUse(const char* library, const char* entry, const QStringList& names,
                        const QStringList& recordWindowNames, EntryCall call)
{
    // As a registration does, this replaces what the names stood for.
    for (const QString& name : names) {
        // What is left here would be taken by loadLibrary for a later direct registration and put
        // back over the library's own window.
        registry().remove(name);
        dialogs().remove(name);
        notIncluded().remove(name);
        onFirstUse().insert(name, OnFirstUse{library, entry, call});
    }
    for (const QString& name : recordWindowNames) {
        recordWindowsOnFirstUse().insert(name, OnFirstUse{library, entry, call});
        recordWindows().remove(name);
        archiveWindows().remove(name);
    }
}

void LoadIfInProcess(const char* library)
{
    if (!loadable::IsInProcess(library))
        return;
    for (const auto* names : {&onFirstUse(), &recordWindowsOnFirstUse()})
        for (const OnFirstUse& use : *names)
            if (qstrcmp(use.library, library) == 0) {
                // One call deals with all names of the library. It also erases from the tables
                // these loops run over, so the function must return at once.
                loadLibrary(use);
                return;
            }
}

bool IsFormIncluded(const QString& formName)
{
    loadFor(formName);
    return IsFormRegistered(formName) && !notIncluded().contains(formName);
}

bool IsFormRegistered(const QString& formName)
{
    loadFor(formName);
    const auto it = registry().constFind(formName);
    // The second test asks whether the stored function is callable; a name registered with an
    // empty factory is not registered.
    return it != registry().cend() && it.value();
}

void RegisterRecordWindow(const QString& formName, RecordWindowOpener opener)
{
    recordWindows().insert(formName, std::move(opener));
    // RecordWindow asks the archive table first, so an archive opener left there would hide this
    // one.
    archiveWindows().remove(formName);
}

// Gives a plain opener for either kind of record window. An archive's opener is captured by value,
// so the result still works after the name is registered anew.
RecordWindowOpener RecordWindow(const QString& formName)
{
    loadRecordWindowFor(formName);
    if (const ArchiveOpener archive = archiveWindows().value(formName))
        return [archive](ModuleForm& parent) { archive(parent, {}); };
    return recordWindows().value(formName);
}

void RegisterArchiveWindow(const QString& formName, ArchiveOpener opener)
{
    archiveWindows().insert(formName, std::move(opener));
    recordWindows().remove(formName);
}

// Gives an empty function for a name that has only a plain opener; RecordWindow serves that one.
ArchiveOpener ArchiveWindow(const QString& formName)
{
    loadRecordWindowFor(formName);
    return archiveWindows().value(formName);
}

void RegisterNotIncluded(const QString& formName, const QString& message)
{
    RegisterForm(formName, [message](OverviewSource& overview) -> QWidget* {
        tellNotIncluded(message, overview);
        return nullptr;
    });
    // Marked after RegisterForm, which clears the mark.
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

// nullptr comes back both for an unknown name and from a factory that shows nothing, such as that
// of a window not included; the user has been told in either of these cases.
QWidget* CreateForm(const QString& formName, OverviewSource& overview, const FormRequest& request)
{
    loadFor(formName);
    const auto it = registry().constFind(formName);
    if (it == registry().cend() || !it.value()) {
        qCWarning(lcServices, "No window is registered as %s", qPrintable(formName));
        tellNotIncluded(ToolNotIncludedText(formName), overview);
        return nullptr;
    }
    // A copy: the factory may register forms itself.
    const RequestFormFactory factory = it.value();
    return factory(overview, request);
}

void RegisterDialog(const QString& formName, DialogFactory factory)
{
    dialogs().insert(formName, std::move(factory));
}

void RegisterDialog(const QString& formName, std::function<QWidget*()> factory)
{
    RegisterDialog(formName, DialogFactory([factory = std::move(factory)](const DialogRequest&, const DialogDone&) {
        // Calling an empty std::function throws, so an empty factory answers with nullptr.
        return factory ? factory() : nullptr;
    }));
}

QWidget* CreateDialog(const QString& formName, const DialogRequest& request, const DialogDone& done)
{
    loadFor(formName);
    const auto it = dialogs().constFind(formName);
    if (it == dialogs().cend() || !it.value()) {
        qCWarning(lcServices, "No dialog is registered as %s", qPrintable(formName));
        // No overview is at hand here, so the message goes without the main window's caption.
        Dialogs::MsgBox(ToolNotIncludedText(formName), Msg::Information);
        return nullptr;
    }
    // Copied as in CreateForm: a dialog registered while the factory runs may move or replace the
    // stored function.
    const DialogFactory factory = it.value();
    return factory(request, done);
}

} // namespace basVelunda
