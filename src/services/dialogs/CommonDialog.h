#pragma once
// The one shared file dialog of the main window: its properties carry over
// from one use to the next, as every caller expects.

class FileDialog;

namespace basVelunda {

FileDialog& dlgCMD1();

} // namespace basVelunda
