/*
 * Gives the ItemList template one set of calls for both widgets, told apart by overload. The
 * template checks indexes and blocks signals where needed; the functions here hand the index on to
 * Qt unchecked.
 */
#include "platform/ui/ItemList.h"

namespace itemlist {

QString text(const QComboBox& list, int index)
{
    return list.itemText(index);
}

QString text(const QListWidget& list, int index)
{
    // item() gives null for a row outside the list, so the index must have been checked before.
    return list.item(index)->text();
}

qint32 data(const QComboBox& list, int index)
{
    // An entry without stored data yields an invalid QVariant, which toInt() turns into 0.
    return list.itemData(index).toInt();
}

qint32 data(const QListWidget& list, int index)
{
    return list.item(index)->data(Qt::UserRole).toInt();
}

void setData(QComboBox& list, int index, qint32 value)
{
    list.setItemData(index, value);
}

void setData(QListWidget& list, int index, qint32 value)
{
    list.item(index)->setData(Qt::UserRole, value);
}

void insert(QComboBox& list, int index, const QString& text)
{
    // A combo picks its first entry, or shifts its index, by itself; adding
    // never chooses an entry.
    const int wasChosen = list.currentIndex();
    list.insertItem(index, text, qint32(0));
    if (wasChosen < 0)
        list.setCurrentIndex(-1);
}

void insert(QListWidget& list, int index, const QString& text)
{
    auto* entry = new QListWidgetItem(text);
    // Qt::UserRole is also the role a combo's itemData uses by default.
    entry->setData(Qt::UserRole, qint32(0));
    list.insertItem(index, entry);
}

void append(QComboBox& list, const QStringList& texts)
{
    if (texts.isEmpty())
        return;
    const int wasChosen = list.currentIndex();
    const int first = list.count();
    // No data is stored with the entries: ItemData reads 0 all the same.
    list.insertItems(first, texts);
    if (wasChosen < 0)
        list.setCurrentIndex(-1);
}

void append(QListWidget& list, const QStringList& texts)
{
    for (const QString& text : texts)
        insert(list, list.count(), text);
}

void remove(QComboBox& list, int index)
{
    list.removeItem(index);
}

void remove(QListWidget& list, int index)
{
    // takeItem() hands the entry over to the caller, so without the delete it would leak.
    delete list.takeItem(index);
}

int chosen(const QComboBox& list)
{
    return list.currentIndex();
}

int chosen(const QListWidget& list)
{
    return list.currentRow();
}

void choose(QComboBox& list, int index)
{
    list.setCurrentIndex(index);
}

void choose(QListWidget& list, int index)
{
    list.setCurrentRow(index);
    // Qt keeps the current row and the selection apart, so an entry could stay selected with no
    // row current.
    if (index < 0)
        list.clearSelection();
}

} // namespace itemlist
