#include "app/FrameSetup.h"

#include "app/basOpeners.h"
#include "app/basStartup.h"
#include "app/frmAboutBox.h"
#include "app/frmMain.h"
#include "app/frmSupport.h"
#include "frame/FrameHooks.h"
#include "frame/ListBarTable.h"
#ifndef VELUNDA_MODULES_ON_FIRST_USE
#include "frame/frmMDIMain.h"
#endif
#include "launch/ModuleSwitches.h"
#include "app/FormRegistrations.h"

#include "platform/LoadableLibrary.h"
#include "platform/ui/Dialogs.h"

namespace basStartup {

#ifdef VELUNDA_MODULES_ON_FIRST_USE
namespace {

frame::Hooks& frameHooks()
{
    static frame::Hooks hooks;
    return hooks;
}

bool& frameHooksHandedOver()
{
    static bool handedOver = false;
    return handedOver;
}

// A function of the frame library, which gets the hooks first.
QFunctionPointer frameLibrary(const char* symbol)
{
    if (!frameHooksHandedOver()) {
        using SetHooks = void (*)(const frame::Hooks*);
        reinterpret_cast<SetHooks>(loadable::Resolve("frame", "velunda_frame_set_hooks"))(&frameHooks());
        frameHooksHandedOver() = true;
    }
    return loadable::Resolve("frame", symbol);
}

} // namespace
#endif

void SetUpFrame()
{
    frame::Hooks hooks;
    hooks.programFolder = &ProgramFolder;
    hooks.commandLine = &CommandLine;
    hooks.overview = []() -> OverviewSource* {
        frmMain* main = frmMainForm.loaded();
        return main ? &main->overview() : nullptr;
    };
    hooks.mainWindow = []() -> QWidget* { return frmMainForm.loaded(); };
    hooks.unloadModuleForms = [] {
        if (frmMain* main = frmMainForm.loaded())
            basOpeners::UnloadModuleForms(*main);
    };
    hooks.showTodayPage = [] {
        if (frmMain* main = frmMainForm.loaded())
            main->ShowTodayPage();
    };
    hooks.newEntryOnForm = &NewEntryOnForm;
    hooks.currentModule = [] {
        frmMain* main = frmMainForm.loaded();
        return main ? int(main->iActiveModule) : 0;
    };
    hooks.endProgram = &EndProgram;
    hooks.showAbout = [] { Dialogs::ShowModal(frmAboutBoxForm.get(), frmMainForm.loaded()); };
    hooks.showSupport = [] { Dialogs::ShowModal(frmSupportForm.get(), frmMainForm.loaded()); };
#ifdef VELUNDA_MODULES_ON_FIRST_USE
    // The frame library is loaded when the frame window is first needed and
    // gets the hooks then; a program that links it gets them now.
    frameHooks() = std::move(hooks);
    frameHooksHandedOver() = false;
    if (loadable::IsInProcess("frame"))
        frameLibrary("velunda_frame_remove_area_group");
    // Switching a module off in the module manager takes its group out of
    // the frame window's list bar; the first such group loads that window.
    basVelunda::SetListBarGroupRemover([](modules::Area area) {
        using Remove = void (*)(int);
        reinterpret_cast<Remove>(frameLibrary("velunda_frame_remove_area_group"))(int(area));
    });
#else
    frame::SetHooks(std::move(hooks));
    basVelunda::SetListBarGroupRemover(
        [](modules::Area area) { frame::RemoveListBarGroup(frame::GroupKeyOfArea(area)); });
#endif
}

} // namespace basStartup
