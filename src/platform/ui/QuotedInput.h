#pragma once
// How a message quotes a text the user typed or pasted: the first 60
// characters, and "…" for the rest, so a refused text of any length leaves
// the message box on the screen with its button in reach.

#include <QString>

namespace ui {

inline constexpr qsizetype kQuotedInputLength = 60;

// The text as a message quotes it.
QString QuotedInput(const QString& text);

} // namespace ui
