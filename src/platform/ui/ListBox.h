#pragma once
// A list box with the list API of ItemList: list index and ItemData.
//
// Click fires whenever the list index moves to an entry, by the user or by
// code; DblClick on a double click on an entry.

#include "platform/ui/ItemList.h"

#include <QListWidget>
#include <QString>

class ListBox : public ItemList<QListWidget> {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    QString Text() const;                       // the chosen entry's text, "" for none

signals:
    void Click();
    void DblClick();

protected:
    void focusInEvent(QFocusEvent* event) override;
};
