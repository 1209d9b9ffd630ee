#pragma once

// Puts every shared program variable back to its value at program start.
// Whoever adds a variable to basConstants adds its reset here.
void ResetGlobals();
