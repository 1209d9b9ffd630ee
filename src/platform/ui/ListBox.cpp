#include "platform/ui/ListBox.h"

#include "platform/ui/ListErrors.h"

#include <QSignalBlocker>

ListBox::ListBox(QWidget* parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

void ListBox::AddItem(const QString& text, int index)
{
    if (index < -1 || index > count())
        listerr::badValue();
    const int at = index < 0 ? count() : index;
    const QSignalBlocker quiet(this);
    auto* entry = new QListWidgetItem(text);
    entry->setData(Qt::UserRole, qint32(0));
    insertItem(at, entry);
}

void ListBox::RemoveItem(int index)
{
    if (index < 0 || index >= count())
        listerr::badIndex();
    // Removing the chosen entry leaves none chosen; no click either way.
    const int chosen = currentRow();
    const QSignalBlocker quiet(this);
    delete takeItem(index);
    if (index == chosen)
        setCurrentRow(-1);
}

QString ListBox::List(int index) const
{
    return index >= 0 && index < count() ? item(index)->text() : QString();
}

qint32 ListBox::ItemData(int index) const
{
    if (index < 0 || index >= count())
        listerr::badIndex();
    return item(index)->data(Qt::UserRole).toInt();
}

void ListBox::setItemData(int index, qint32 value)
{
    if (index < 0 || index >= count())
        listerr::badIndex();
    item(index)->setData(Qt::UserRole, value);
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        listerr::badValue();
    setCurrentRow(index);
    if (index < 0)
        clearSelection();
}

QString ListBox::Text() const
{
    return List(currentRow());
}

void ListBox::focusInEvent(QFocusEvent* event)
{
    // Getting the focus chooses no entry by itself.
    if (!currentIndex().isValid())
        setCurrentIndex(QModelIndex());
    QListWidget::focusInEvent(event);
}
