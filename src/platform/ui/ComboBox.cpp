#include "platform/ui/ComboBox.h"

#include "platform/ui/ListErrors.h"

#include <QSignalBlocker>

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            emit Click();
    });
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (isEditable())
            emit Change();
    });
}

void ComboBox::AddItem(const QString& text, int index)
{
    if (index < -1 || index > count())
        listerr::badValue();
    const int at = index < 0 ? count() : index;
    // Adding never chooses an entry and never counts as a click, even where
    // the combo would pick the first entry or shift its index.
    const int chosen = currentIndex();
    const QSignalBlocker quiet(this);
    insertItem(at, text, qint32(0));
    if (chosen < 0)
        setCurrentIndex(-1);
}

void ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= count())
        listerr::badIndex();
    // Removing the chosen entry leaves none chosen; no click either way.
    const int chosen = currentIndex();
    const QSignalBlocker quiet(this);
    removeItem(index);
    if (index == chosen)
        setCurrentIndex(-1);
}

QString ComboBox::List(int index) const
{
    return index >= 0 && index < count() ? itemText(index) : QString();
}

qint32 ComboBox::ItemData(int index) const
{
    if (index < 0 || index >= count())
        listerr::badIndex();
    return itemData(index).toInt();
}

void ComboBox::setItemData(int index, qint32 value)
{
    if (index < 0 || index >= count())
        listerr::badIndex();
    QComboBox::setItemData(index, value);
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        listerr::badValue();
    setCurrentIndex(index);
}

void ComboBox::setText(const QString& text)
{
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text, Qt::MatchFixedString));
}
