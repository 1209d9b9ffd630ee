/*
 * Narrows Qt's index and text signals to Click for real entries and Change for editable combos.
 */
#include "platform/ui/ComboBox.h"

ComboBox::ComboBox(QWidget* parent)
    : ItemList(parent)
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

void ComboBox::setText(const QString& text)
{
    // The fixed-string match ignores case; no match gives -1, which clears the selection without a
    // Click.
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text, Qt::MatchFixedString));
}
