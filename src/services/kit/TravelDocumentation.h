#pragma once
// The four kinds of documentation a trip leaves (business trips and holiday
// trips alike), as their dialogs show them: caption, the text field and the
// field of its storage place, in the order of the dialogs' blocks.

namespace traveldoc {

struct Block {
    const char* caption;
    const char* textField;
    const char* placeField;
};

inline constexpr Block kBlocks[] = {
    {"Videotitel", "Videotitel", "VideoAufbewahrungsortID"},
    {"Bilder", "Bilder", "BilderAufbewahrungsortID"},
    {"Diamagazine", "Diamagazine", "DiaAufbewahrungsortID"},
    {"Prospekte / Sonstiges", "Prospekte", "ProspekteAufbewahrungsortID"},
};

} // namespace traveldoc
