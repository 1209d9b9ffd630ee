#include "app/FrameSetup.h"

#include "app/basOpeners.h"
#include "app/basStartup.h"
#include "app/frmAboutBox.h"
#include "app/frmMain.h"
#include "app/frmSupport.h"
#include "frame/FrameHooks.h"
#include "frame/ListBarTable.h"
#include "frame/frmMDIMain.h"
#include "launch/ModuleSwitches.h"
#include "app/FormRegistrations.h"

#include "platform/ui/Dialogs.h"

namespace basStartup {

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
    frame::SetHooks(std::move(hooks));
    // Switching a module off in the module manager takes its group out of
    // the frame window's list bar; the first such group loads that window.
    basVelunda::SetListBarGroupRemover(
        [](modules::Area area) { frame::RemoveListBarGroup(frame::GroupKeyOfArea(area)); });
}

} // namespace basStartup
