#pragma once
// The checks of a typed amount, shared by every form with money boxes:
// which keys an amount box takes, and the check of its text when the user
// leaves it.

#include "platform/vb/Vb.h"

#include <QString>

#include <optional>

class QLineEdit;

namespace amountinput {

// The box's text is kept in gsOldValue when it gets the focus, and
// CheckCurrencyInput checks (and formats) it when it loses the focus; a
// read-only box is left alone.
void AttachChecks(QLineEdit* box);

// Enter moves on; only Backspace and "," "-" "." "/" and the digits type.
void ApplyAmountKeys(QLineEdit* box);

// Enter moves on; typing stops at 50 characters.
void ApplyTextKeys(QLineEdit* box);

// A typed amount; none when the text reads as no amount or is too large.
std::optional<vb::Currency> Parse(const QString& text);

} // namespace amountinput
