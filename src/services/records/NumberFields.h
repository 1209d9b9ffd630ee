#pragma once
// Text boxes bound to a number column. A text the column cannot hold ("1-2"
// in a count, "1,5" in a whole number, "1/2" anywhere) is refused before
// the record is stored: the user is told in German what to type, the box's
// page comes to the front and the box gets the focus; the record and the
// typed text stay. The field pages watch every text box they bind; the
// check runs in the data control's Validate, before the base stores the
// shown record, and answers the store's own refusal when a form stores
// directly.

class DataControl;
class QLineEdit;
class QString;
class QWidget;

namespace numberfields {

// Whether text can be stored in a column of that field type (db::FieldType):
// blank, or a number within the column's range; whole-number columns take
// no fraction. Any text suits a column that holds no numbers.
bool Storable(const QString& text, int fieldType);

// The refusal's message for text in the box of that caption, of a
// whole-number column or not.
QString RefusalText(const QString& caption, const QString& text, bool whole);

// Watches box, bound to field of data; the type of the field is read from
// data's rows when the check runs.
void Watch(DataControl& data, QLineEdit* box, const QString& field);

// Checks the watched boxes of data that were typed into. At the first whose
// text its column cannot hold the user is told (see above) and the answer
// is false.
bool CheckTyped(DataControl& data);

// For a closing form, which never stays open over a typed text: each
// watched box of data whose typed text its column cannot hold is named in
// a message that says the stored value stays, and shows that value again;
// the record's other edits stay to be stored. True when one was dropped.
bool DropUnstorable(DataControl& data);

// Watches every line edit below form bound to one of its data controls
// (boxes built by hand included); a box watched already is not added twice.
void WatchBoundBoxes(QWidget& form);

} // namespace numberfields
