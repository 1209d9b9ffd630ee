/*
 * Fills combo boxes from a clone of a data control's recordset and maps between entries and keys.
 * Fill writes a parallel key list, which SelectedKey and SelectByKey then read by index, so list
 * and keys must change together. FillWithItemData stores the key in the entry itself and needs no
 * second list.
 */
#include "services/kit/KeyedList.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/vb/Vb.h"

#include <QSignalBlocker>

namespace keyedlist {

namespace {

db::Recordset copyOf(const Source& source)
{
    db::Recordset copy;
    errortrace::Skip(lcUi(), [&] {
        if (source.rows && source.rows->Recordset())
            copy = source.rows->Recordset().Clone();
    }, "copy of the lookup rows");
    return copy;
}

} // namespace

bool Fill(ComboBox* list, KeyList& keys, const Source& source, bool makeVisible)
{
    if (!list)
        return false;
    // Handlers connected to the list stay silent while it is cleared, filled and reset, until Fill
    // returns.
    const QSignalBlocker quiet(list);
    list->Clear();
    db::Recordset copy = copyOf(source);
    if (!copy)
        return false;
    bool any = false;
    errortrace::Skip(lcUi(), [&] {
        copy.MoveFirst();   // 3021 on an empty set: the list stays empty
        any = !copy.IsEOF();
    }, "first lookup row");
    if (!any)
        return false;
    if (makeVisible)
        list->setVisible(true);
    keys.clear();
    while (!copy.IsEOF()) {
        // Fresh values for each row: a failed read leaves an empty text or key 0, and both lists
        // still grow by one.
        QString text;
        qint16 key = 0;
        errortrace::Skip(lcUi(), [&] {
            const QVariant v = copy.value(source.textField);
            text = v.isValid() ? vb::CStr(v) : QString();
        }, "lookup text");
        errortrace::Skip(lcUi(), [&] { key = vb::CInt(copy.value(source.keyField)); }, "lookup key");
        list->AddItem(text);
        keys.append(key);
        copy.MoveNext();
    }
    list->setListIndex(-1);
    return true;
}

int SelectedKey(const ComboBox* list, const KeyList& keys)
{
    if (!list)
        return -1;
    const int index = list->ListIndex();
    // With three keys, index 3 gives -1 instead of reading past the end.
    if (index < 0 || index >= keys.size())
        return -1;
    return keys.at(index);
}

// The key is compared as 32 bits without narrowing, so 70000 matches no 16-bit entry and clears
// the choice.
void SelectByKey(ComboBox* list, const KeyList& keys, qint32 key)
{
    if (!list)
        return;
    for (int i = 0; i < list->ListCount() && i < keys.size(); ++i) {
        if (keys.at(i) == key) {
            list->setListIndex(i);
            return;
        }
    }
    list->setListIndex(-1);
}

void FillWithItemData(ComboBox* list, const Source& source, WhenEmpty whenEmpty)
{
    if (!list)
        return;
    if (!source.rows || !source.rows->Recordset()) {   // not opened yet
        list->Clear();
        list->setListIndex(-1);
        return;
    }
    errortrace::Skip(lcUi(), [&] {
        db::Recordset rows = source.rows->Recordset().Clone();
        if (rows.RecordCount() == 0) {
            if (whenEmpty == WhenEmpty::Clear)
                list->Clear();
            return;
        }
        list->Clear();
        for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
            const QVariant text = rows.value(source.textField);
            if (text.isNull())
                continue;
            // The count before adding is the new entry's index. Without a key field it counts
            // entries, not rows: texts A, Null, B give A 0 and B 1.
            const int n = list->ListCount();
            list->AddItem(text.toString());
            if (source.keyField.isEmpty()) {
                list->setItemData(n, n);
            } else {
                const QVariant key = rows.value(source.keyField);
                list->setItemData(n, key.isNull() ? 0 : vb::CLng(key));
            }
        }
    }, "lookup rows");
    // Also reached when an empty source keeps the old entries, which then lose their selection.
    list->setListIndex(-1);
}

} // namespace keyedlist
