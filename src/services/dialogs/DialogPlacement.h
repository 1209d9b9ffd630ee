#pragma once
// Where the small shared dialogs go when they load: centred on the main
// window's size (not its position), raised by 400 twips.

#include <utility>

class FormLifecycle;

namespace DialogPlacement {

// The program's main window: the top-level main form that is still loaded;
// nullptr when there is none. The shared dialogs are loaded before anyone
// knows who opens them, so they find it this way; module forms are handed
// their overview instead.
FormLifecycle* MainWindow();

// top = (main height - extra - height) / 2, left = (main width - width) / 2,
// in twips, a half rounded to the even number, never negative; taken at the
// size the dialog is shown with, and wholly on the screen (ui::Place).
void PlaceOverMainWindow(FormLifecycle& form, int extraHeight = 400);
// The same rule on numbers: {left, top} for a window of width x height over
// a main window of mainWidth x mainHeight.
std::pair<int, int> OverMainWindow(int mainWidth, int mainHeight, int width, int height, int extraHeight = 400);

} // namespace DialogPlacement
