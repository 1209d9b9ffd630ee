#pragma once
// What the orders form's fields take while the user types: one rule per
// control, kept in one table.

#include "platform/ui/KeyRules.h"

#include <QList>

class QWidget;

namespace basAuktionen {

enum class InputRule {
    MoveOn,   // Enter moves to the next field
    Number,   // Enter moves on; only Backspace, "," "-" "." "/" and the digits type
    Date,     // only Backspace, "," "-" "." "/" and the digits type; Enter does nothing
    Amount,   // the number rule, and the amount check when the field is left
    None,     // the control's own behaviour
};

struct FieldRule {
    const char* control;   // object name of the control
    InputRule rule;
};

// Every input control of the form with its rule, page by page.
const QList<FieldRule>& FieldRules();

// The rule of a control; None for a control the table does not name.
InputRule RuleOf(const char* control);

// The key rules that carry out a control's rule (the amount check comes
// from ApplyAmountChecks).
QList<KeyRule::Rule> KeysOf(const char* control);

// The amount check (text kept on entry, checked and formatted when left)
// on every amount field of the table found below form.
void ApplyAmountChecks(QWidget& form);

} // namespace basAuktionen
