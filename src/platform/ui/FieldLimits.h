#pragma once
// Boxes of a hand-written dialog that take no more characters than the
// text fields they are written to hold: typed or pasted, a text stops at
// the field's declared size, as in a bound box of a form.

#include "platform/db/Database.h"

#include <QList>
#include <QPair>
#include <QString>

class QLineEdit;

namespace fieldlimits {

// The declared size of field in table; 0 when it is no text field of a
// declared size, or the table or field is not there.
int TextSize(const db::Database& database, const QString& table, const QString& field);

// Each box (with the field it is written to) takes no more characters than
// that field holds. A box whose field has no size keeps its limit.
void Apply(const db::Database& database, const QString& table, const QList<QPair<QLineEdit*, QString>>& boxes);

// Puts a text the program hands over into the box whole, also beyond the
// box's limit: the limit stops what the user types or pastes, it never cuts
// a text the user did not enter. (Storing it is refused with its reason when
// it is longer than its field.)
void ShowWhole(QLineEdit* box, const QString& text);

} // namespace fieldlimits
