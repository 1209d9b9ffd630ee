#pragma once
// A combo box with a list index and a 32-bit number kept with every entry
// (its ItemData), so a list of lookup texts needs no parallel array of keys.
//
// Click fires whenever the list index moves to an entry, by the user or by
// code; Change fires on every change of the text of a combo the user can
// type into.

#include <QComboBox>
#include <QString>

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    // Inserts at index (appends for -1); the entry's ItemData starts at 0.
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear() { clear(); }
    int ListCount() const { return count(); }
    QString List(int index) const;              // "" outside the list

    // Error 381 for an index outside the list.
    qint32 ItemData(int index) const;
    void setItemData(int index, qint32 value);
    using QComboBox::setItemData;

    // -1 for none; error 380 for a value outside -1 .. ListCount - 1.
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index);

    QString Text() const { return currentText(); }
    // Typing combo: the text itself; pick-only combo: the entry with that text, or none.
    void setText(const QString& text);

signals:
    void Click();
    void Change();
};
