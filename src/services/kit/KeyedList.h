#pragma once
// Pick lists filled from a lookup data control's rows, with the key of each
// entry kept beside it: either in a parallel key list (entry i has key i)
// or as the entry's ItemData. The data control's own current row never
// moves: the rows are read from a clone.

#include <QList>
#include <QString>

class ComboBox;
class DataControl;

namespace keyedlist {

// Element i is the key of list entry i.
using KeyList = QList<qint16>;

struct Source {
    DataControl* rows = nullptr;   // data control on the lookup query
    QString textField;             // the text an entry shows
    QString keyField;              // the key it stands for
};

// Fills list with the text of every row, in the query's order, and keys
// with their keys. A source without rows leaves the list empty and keys as
// they were. A Null text gives an empty entry, so entries and keys stay
// aligned; a key that does not fit 16 bits is recorded as a skipped error
// and kept as 0. Afterwards no entry is chosen; makeVisible shows a list
// that received rows. True when the source had rows.
bool Fill(ComboBox* list, KeyList& keys, const Source& source, bool makeVisible = false);

// The key at the list's chosen entry; -1 when none is chosen or the key
// list is shorter than the list.
int SelectedKey(const ComboBox* list, const KeyList& keys);
// Chooses the first entry whose key is key; none when no entry carries it.
void SelectByKey(ComboBox* list, const KeyList& keys, qint32 key);

// What a source without rows does to the list.
enum class WhenEmpty { Clear, Keep };

// Fills list with the text of every row whose text is not Null, each with
// its key (or, without a key field, its position) as ItemData. A source
// that is not opened yet leaves the list empty; one without rows clears or
// keeps the list as asked. Afterwards no entry is chosen.
void FillWithItemData(ComboBox* list, const Source& source, WhenEmpty whenEmpty = WhenEmpty::Clear);

} // namespace keyedlist
