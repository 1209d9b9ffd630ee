#pragma once
// The keyboard behaviour of the depot form's input boxes, as one table: in
// every box Enter moves on to the next field; amount boxes accept only the
// amount characters (the time box ':' as well); and the amount boxes keep
// their text in textOnEntry when they get the focus.

#include "platform/ui/KeyRules.h"

#include <QList>
#include <QString>

namespace basDepot {

enum class BoxKeys { All, Amount, Time };

struct BoxRule {
    const char* box;   // the control's name on the depot form
    BoxKeys keys;
    bool keepsOldText;
};

const QList<BoxRule>& DepotBoxRules();

// The key rules of a box: Enter as Tab, then the filter of its keys.
QList<KeyRule::Rule> KeyRulesFor(BoxKeys keys);

} // namespace basDepot
