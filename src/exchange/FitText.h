#pragma once
// The exchange windows were laid out for a small dialog font: they take it,
// and a caption wider than its control gets a smaller font still.

class QWidget;

namespace exchange {

void UseDialogFont(QWidget* window);
// Shrinks the font of each button and label below the window whose caption
// does not fit its width.
void FitCaptions(QWidget* window);

} // namespace exchange
