/*
 * Fills combo boxes from lookup rows and translates between the chosen entry and its key by
 * position. Names and keys are gathered first and handed over together, so ChosenKey and
 * ChooseByKey can rely on the same index in both.
 */
#include "services/KeyedList.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <memory>
#include <vector>
#include "platform/vb/Vb.h"

namespace basVelunda {

bool FillKeyedLists(std::initializer_list<QComboBox*> lists, const db::Recordset& rows,
                    const QString& nameField, const QString& keyField, QList<qint16>& keys,
                    const QString& allEntry)
{
    // Filling is no choice of the user's: the lists' handlers stay quiet.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QComboBox* list : lists) {
        // Each blocker lasts until the function returns, by whatever path, and then restores the
        // list's earlier signal state.
        quiet.push_back(std::make_unique<QSignalBlocker>(list));
        list->clear();
    }
    if (!rows)
        return false;
    db::Recordset copy = rows.Clone();
    if (copy.RecordCount() == 0)
        return false;
    QStringList names;
    QList<qint16> found;
    // Tests for null, not empty: a non-null empty string still adds a blank first entry with key
    // 0.
    if (!allEntry.isNull()) {
        names << allEntry;
        found << 0;
    }
    for (copy.MoveFirst(); !copy.IsEOF(); copy.MoveNext()) {
        const QVariant name = copy.value(nameField);
        names << (name.isValid() ? name.toString() : QString());
        found << vb::CInt(copy.value(keyField));   // error 6 beyond 16 bits
    }
    for (QComboBox* list : lists) {
        list->addItems(names);
        // Adding items to an empty combo box selects the first one, so the selection is taken back
        // here.
        list->setCurrentIndex(-1);
    }
    // Assigned only after all rows were read; if CInt throws, the caller's keys are unchanged,
    // though the lists are already empty.
    keys = found;
    return true;
}

qint16 ChosenKey(const QComboBox* list, const QList<qint16>& keys)
{
    const int index = list->currentIndex();
    return index >= 0 && index < keys.size() ? keys[index] : qint16(0);
}

void ChooseByKey(QComboBox* list, const QList<qint16>& keys, qint64 key)
{
    for (int i = 0; i < list->count() && i < keys.size(); ++i) {
        if (keys[i] == key) {
            list->setCurrentIndex(i);
            return;
        }
    }
    list->setCurrentIndex(-1);
}

} // namespace basVelunda
