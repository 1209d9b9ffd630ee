/*
 * Turns typed text into a bound amount and back, and remembers the text from the last entry or
 * load for the check on leaving.
 */
#include "services/kit/AmountBox.h"

#include "services/records/basVelunda.h"

#include "platform/vb/Vb.h"


AmountBox::AmountBox(QWidget* parent) : QLineEdit(parent)
{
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
    setText(value.isValid() && !value.isNull() ? vb::Format(value, m_format) : QString());
    // Without this, a record shown while the box has focus would leave the previous record's text
    // to be handed to the check on leaving.
    m_textOnEntry = text();
}

void AmountBox::focusInEvent(QFocusEvent* event)
{
    m_textOnEntry = text();
    QLineEdit::focusInEvent(event);
}

void AmountBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!isReadOnly())
        basVelunda::RefuseTooLargeAmount(this, m_textOnEntry, m_format);
}
