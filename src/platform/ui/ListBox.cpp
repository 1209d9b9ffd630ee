/*
 * Turns the list widget's row and double-click signals into Click and DblClick; a row of -1, as
 * after clearing, fires no Click.
 */
#include "platform/ui/ListBox.h"

ListBox::ListBox(QWidget* parent)
    : ItemList(parent)
{
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

QString ListBox::Text() const
{
    return List(currentRow());
}

// Setting even an invalid index counts as a choice, which keeps the base handler from picking the
// first row.
void ListBox::focusInEvent(QFocusEvent* event)
{
    // Getting the focus chooses no entry by itself.
    if (!currentIndex().isValid())
        setCurrentIndex(QModelIndex());
    QListWidget::focusInEvent(event);
}
