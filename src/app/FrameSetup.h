#pragma once

namespace basStartup {

// Hands the frame window and the start screens what they use of the main
// window: its overview, its openers, the program folder, the program's end.
void SetUpFrame();

} // namespace basStartup
