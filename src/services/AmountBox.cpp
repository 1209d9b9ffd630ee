/*
 * Converts between a line edit's text and a bound value, testing with IsNumeric first so that text
 * that is no number does not reach CCur.
 */
#include "services/AmountBox.h"

#include "platform/vb/Vb.h"


AmountBox::AmountBox(QWidget* parent) : QLineEdit(parent)
{
    // Also fires when SetBoundValue changes the text.
    connect(this, &QLineEdit::textChanged, this, [this] { emit DataChanged(); });
}

QVariant AmountBox::BoundValue() const
{
    const QString typed = text().trimmed();
    if (typed.isEmpty())
        return QVariant();
    if (!vb::IsNumeric(typed))
        return typed;
    return QVariant::fromValue(vb::CCur(typed).toDouble());
}

void AmountBox::SetBoundValue(const QVariant& value)
{
    setText(value.isValid() && !value.isNull() ? vb::Format(value, QStringLiteral("Currency")) : QString());
}
