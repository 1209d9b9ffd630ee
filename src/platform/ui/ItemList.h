#pragma once
// The list API the plain combo box and list box share over their Qt widget:
// entries by index, a 32-bit number kept with every entry (its ItemData), so
// a list of lookup texts needs no parallel array of keys, and the list index.
// Indexes outside the list raise the list errors; adding and removing entries
// never counts as a click, and removing the chosen entry leaves none chosen.

#include "platform/ui/ListErrors.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>

// The few operations the two Qt widgets name differently.
namespace itemlist {
QString text(const QComboBox& list, int index);
QString text(const QListWidget& list, int index);
qint32 data(const QComboBox& list, int index);
qint32 data(const QListWidget& list, int index);
void setData(QComboBox& list, int index, qint32 value);
void setData(QListWidget& list, int index, qint32 value);
// Inserts with ItemData 0.
void insert(QComboBox& list, int index, const QString& text);
void insert(QListWidget& list, int index, const QString& text);
// Appends every text at once (one model change instead of one per entry).
void append(QComboBox& list, const QStringList& texts);
void append(QListWidget& list, const QStringList& texts);
void remove(QComboBox& list, int index);
void remove(QListWidget& list, int index);
int chosen(const QComboBox& list);
int chosen(const QListWidget& list);
void choose(QComboBox& list, int index);
void choose(QListWidget& list, int index);
} // namespace itemlist

template <class Widget>
class ItemList : public Widget {
public:
    using Widget::Widget;

    // Inserts at index (appends for -1); the entry's ItemData starts at 0.
    void AddItem(const QString& text, int index = -1)
    {
        if (index < -1 || index > this->count())
            listerr::badValue();
        const QSignalBlocker quiet(this);
        itemlist::insert(*this, index < 0 ? this->count() : index, text);
    }

    // Appends the texts in their order, as AddItem would one by one, but
    // in one go: a list of thousands of entries fills in a few milliseconds.
    void AddItems(const QStringList& texts)
    {
        const QSignalBlocker quiet(this);
        itemlist::append(*this, texts);
    }

    void RemoveItem(int index)
    {
        checkEntry(index);
        const int wasChosen = ListIndex();
        const QSignalBlocker quiet(this);
        itemlist::remove(*this, index);
        if (index == wasChosen)
            itemlist::choose(*this, -1);
    }

    void Clear() { this->clear(); }
    int ListCount() const { return this->count(); }
    // "" outside the list.
    QString List(int index) const { return index >= 0 && index < this->count() ? itemlist::text(*this, index) : QString(); }

    // Error 381 for an index outside the list.
    qint32 ItemData(int index) const
    {
        checkEntry(index);
        return itemlist::data(*this, index);
    }
    void setItemData(int index, qint32 value)
    {
        checkEntry(index);
        itemlist::setData(*this, index, value);
    }

    // -1 for none; error 380 for a value outside -1 .. ListCount - 1.
    int ListIndex() const { return itemlist::chosen(*this); }
    void setListIndex(int index)
    {
        if (index < -1 || index >= this->count())
            listerr::badValue();
        itemlist::choose(*this, index);
    }

private:
    void checkEntry(int index) const
    {
        if (index < 0 || index >= this->count())
            listerr::badIndex();
    }
};
