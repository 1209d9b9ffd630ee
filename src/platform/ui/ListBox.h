#pragma once
// A list box with a list index and a 32-bit number kept with every entry
// (its ItemData), so a list of lookup texts needs no parallel array of keys.
//
// Click fires whenever the list index moves to an entry, by the user or by
// code; DblClick on a double click on an entry.

#include <QListWidget>
#include <QString>

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // Inserts at index (appends for -1); the entry's ItemData starts at 0.
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear() { clear(); }
    int ListCount() const { return count(); }
    QString List(int index) const;              // "" outside the list

    // Error 381 for an index outside the list.
    qint32 ItemData(int index) const;
    void setItemData(int index, qint32 value);

    // -1 for none; error 380 for a value outside -1 .. ListCount - 1.
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index);

    QString Text() const;                       // the chosen entry's text, "" for none

signals:
    void Click();
    void DblClick();

protected:
    void focusInEvent(QFocusEvent* event) override;
};
