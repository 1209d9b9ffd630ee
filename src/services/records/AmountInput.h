#pragma once
// The checks of a typed amount, shared by every form with money boxes:
// which keys an amount box takes, and the check of its text when the user
// leaves it.

#include "platform/vb/Vb.h"

#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

namespace amountinput {

// The text the checked box that has the focus had when it got it: what a
// refused input puts back. One box has the focus at a time, so one text
// serves every form; a box clears it when it is left.
inline QString textOnEntry;

// Whether the box's text is checked as the focus leaves it: not while its
// window closes, nor while a message box is up. A click on a window's close
// button leaves the focus in the box (Form::SetCloseButton), and what the
// box holds goes with the window, or is named by the window's own closing;
// a message about it would come after the window is gone, or on top of the
// question whether to close.
bool CheckedOnLeaving(const QWidget* box);

// The box's text is kept in textOnEntry when it gets the focus, and
// CheckCurrencyInput checks (and formats) it when it loses the focus; a
// read-only box is left alone.
void AttachChecks(QLineEdit* box);

// Enter moves on; only Backspace and "," "-" "." "/" and the digits type.
void ApplyAmountKeys(QLineEdit* box);

// Enter moves on; typing stops at 50 characters.
void ApplyTextKeys(QLineEdit* box);

// The largest amount a money field takes, 99.999.999.999,99 (and its
// negative the smallest). Amounts are stored as doubles: up to here every
// amount of up to four decimals has at most 15 significant digits, so it is
// stored, read back and shown exactly, never rounded.
vb::Currency Largest();

// Whether the text reads as an amount beyond Largest() either way.
bool OutOfRange(const QString& text);

// A typed amount, read exactly; none when the text reads as no amount or
// is beyond the Currency range (typed amounts beyond Largest() are refused
// when their box is left).
std::optional<vb::Currency> Parse(const QString& text);

} // namespace amountinput
