#pragma once
// A combo box with the list API of ItemList: list index and ItemData.
//
// Click fires whenever the list index moves to an entry, by the user or by
// code; Change fires on every change of the text of a combo the user can
// type into.

#include "platform/ui/ItemList.h"

#include <QComboBox>
#include <QString>

class ComboBox : public ItemList<QComboBox> {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    using ItemList::setItemData;
    using QComboBox::setItemData;

    QString Text() const { return currentText(); }
    // Typing combo: the text itself; pick-only combo: the entry with that text, or none.
    void setText(const QString& text);

signals:
    void Click();
    void Change();
};
