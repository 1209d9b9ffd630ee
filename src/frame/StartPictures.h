#pragma once
// The pictures of the start screens, drawn by the program: the card-index
// box of the entry screen (German and English lettering), the publisher's
// logo and the house pointer.

#include <QCursor>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <vector>

namespace frame {

struct Card {
    const char* name;        // the hot spot's control name
    QRect twipsRect;         // left, top, width, height in twips
    const char* hover;       // the explanation line's text
    int area;                // module number
    const char* formName;
    bool focus;
    const char* germanLabel;
    const char* englishLabel; // empty: no card at that place
};

const std::vector<Card>& EntryCards();
// The exit key's place, in twips.
inline const QRect ExitKeyTwips(7560, 5520, 1455, 1335);

// 678 x 480 pixels; cards and exit key under their hot spots (15 twips a pixel).
QPixmap EntryPicture(bool english);
// 121 x 66 pixels.
QPixmap SponsorLogo();
QCursor HouseCursor();

} // namespace frame
