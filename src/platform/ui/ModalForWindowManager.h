#pragma once
// A window that holds its owner's input while it is shown (the program drops
// that input itself), told to an X window manager as a modal window of its
// owner: a window manager keeps a modal window above the window it belongs to
// at every restacking, also where that window is itself modal (the program's
// forms are), while it stacks a window that is only transient for such a form
// under it whenever the form's main window is raised. The program itself
// does not block the owner: its close still comes through, to be answered.

class QWidget;

namespace ui {

// Marks the shown window modal for the window manager; call after each show.
// Nothing on a platform other than X11 or where the window is not on the
// screen.
void MarkModalForWindowManager(QWidget& window);

} // namespace ui
