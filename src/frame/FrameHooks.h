#pragma once
// What the frame window and the start screens use of the main window,
// handed in by the program at start so that this folder needs nothing above
// the launch layer.

#include <QString>

#include <functional>

class OverviewSource;
class QWidget;

namespace frame {

struct Hooks {
    std::function<QString()> programFolder;
    std::function<QString()> commandLine;
    std::function<OverviewSource*()> overview;        // the main window
    std::function<QWidget*()> mainWindow;
    std::function<void()> unloadModuleForms;
    std::function<void()> showTodayPage;
    std::function<bool(QWidget*)> newEntryOnForm;     // a module's own new entry; true when done
    std::function<int()> currentModule;               // the module the main window shows
    std::function<void()> endProgram;                 // ends the program at once
    std::function<void()> showAbout;
    std::function<void()> showSupport;
};

// "Show FernoOpener at Startup", kept for the companion program; nothing acts on it.
inline bool gbShowCompanionAtStart = true;

void SetHooks(Hooks hooks);
const Hooks& hooks();
QString ProgramFolder();

} // namespace frame
