#pragma once
// The one registry of the windows the program opens by name: the module
// forms (the module catalogue names them) and the tool windows. Each is
// registered once, at start, with a factory that hands the new form the
// overview it works on. A window not built yet is registered as such and
// answers with a message instead of opening.

#include "services/kit/WindowRequests.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class ModuleForm;
class OverviewSource;
class QWidget;

namespace basVelunda {

// A fresh form for the overview; nullptr when there is none to show.
using FormFactory = std::function<QWidget*(OverviewSource& overview)>;
// The same for a window its opener hands a request (services/kit/WindowRequests.h:
// a tool opened on a list or an area, the picture viewer on a picture, the
// thumbnail browser on its pictures); it reads the kind it takes with
// RequestAs.
using RequestFormFactory = std::function<QWidget*(OverviewSource& overview, const FormRequest& request)>;

void RegisterForm(const QString& formName, FormFactory factory);
void RegisterForm(const QString& formName, RequestFormFactory factory);
bool IsFormRegistered(const QString& formName);
// Registered with a real window, not as one this version lacks.
bool IsFormIncluded(const QString& formName);

// Registers a window that this version lacks: opening it shows the message
// (in the main window's name) and nothing opens.
void RegisterNotIncluded(const QString& formName, const QString& message);
// "Das Modul "Haushaltsbuch" ist ..." / "Die Funktion "Link Manager" ist ...".
QString ModuleNotIncludedText(const QString& caption);
QString ToolNotIncludedText(const QString& title);

// The form from its factory, made for the request. A name nobody registered
// gets the same kind of message as a missing window, and a logged warning;
// then nullptr.
QWidget* CreateForm(const QString& formName, OverviewSource& overview, const FormRequest& request = {});

// Windows that belong to one record of a module form (its picture and video
// archives): the opener gets the module form, whose current record the
// window works on, and shows the window modally. It is called only when the
// form has a record.
using RecordWindowOpener = std::function<void(ModuleForm& parent)>;
void RegisterRecordWindow(const QString& formName, RecordWindowOpener opener);
// The registered opener (an archive's opens it on an empty request); an
// empty function when there is none.
RecordWindowOpener RecordWindow(const QString& formName);
// A record window opened on what the form hands over (an archive: the
// record's key and the header texts). Each of the two registrations of a
// name replaces the other (a plain opener registered later is a stand-in).
using ArchiveOpener = std::function<void(ModuleForm& parent, const mediarequests::ArchiveRequest& request)>;
void RegisterArchiveWindow(const QString& formName, ArchiveOpener opener);
ArchiveOpener ArchiveWindow(const QString& formName);

// A dialog one module offers the others by name (the cash book's voucher for
// a receipt of another module), made without an overview, so that the
// others need not include the module that owns it. The factory gets the
// opener's request and what the dialog calls once it has done its job.
using DialogFactory = std::function<QWidget*(const DialogRequest& request, const DialogDone& done)>;
void RegisterDialog(const QString& formName, DialogFactory factory);
// A dialog that takes no request and answers nothing.
void RegisterDialog(const QString& formName, std::function<QWidget*()> factory);
// The dialog from its factory; a name nobody registered is logged, the
// user told, and nullptr returned.
QWidget* CreateDialog(const QString& formName, const DialogRequest& request = {}, const DialogDone& done = {});

// The windows and dialogs of a module library that is loaded only when one
// of them is first asked for (platform/LoadableLibrary.h): `library` names
// the file (lib<library>.so), `entry` the function there that registers the
// library's windows as above. It replaces what the names stood for; a name
// registered directly afterwards keeps that registration.
//
// `recordWindows` names the record windows (RegisterRecordWindow) the entry
// registers. `call` calls the entry when it takes arguments (what the
// library needs of the program above it); without it the entry is called
// with none.
using EntryCall = std::function<void(QFunctionPointer entry)>;
void RegisterOnFirstUse(const char* library, const char* entry, const QStringList& names,
                        const QStringList& recordWindows = {}, EntryCall call = {});
// Loads at once a library named by RegisterOnFirstUse that is in the
// process already (a program that links it), so that what it registers is
// there before anything of it is used directly.
void LoadIfInProcess(const char* library);

} // namespace basVelunda
