/*
 * Gives amount fields their behaviour in two ways. WatchAmountField adds key rules and a focus
 * filter to an existing line edit, with gsOldValue as shared state between gaining and losing
 * focus. AmountBox converts between its text and a bound value.
 */
#include "services/AmountField.h"

#include "services/basConstants.h"
#include "services/basVelunda.h"

#include "platform/ui/KeyRules.h"
#include "platform/vb/Vb.h"

#include <QEvent>

namespace basVelunda {

namespace {

class AmountFocus : public QObject {
public:
    // The field is also the parent, so the filter is destroyed with it.
    explicit AmountFocus(QLineEdit* field) : QObject(field), m_field(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_field) {
            if (event->type() == QEvent::FocusIn) {
                basConstants::gsOldValue = m_field->text();
            } else if (event->type() == QEvent::FocusOut) {
                CheckCurrencyInput(m_field);
                // Cleared after the check, so the earlier text is still there while
                // CheckCurrencyInput runs.
                basConstants::gsOldValue.clear();
            }
        }
        return false;
    }

private:
    QLineEdit* m_field;
};

} // namespace

void WatchAmountField(QLineEdit* field)
{
    KeyRules::apply(field, {KeyRule::EnterAsTab, KeyRule::Chars{44, 57, {8}}});
    // Call this once per field; another call would add a second filter and run the check twice.
    field->installEventFilter(new AmountFocus(field));
}

} // namespace basVelunda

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
    // Passing through Currency rounds to four decimals: "1,23456" is stored as 1.2346.
    return QVariant::fromValue(vb::CCur(typed).toDouble());
}

void AmountBox::SetBoundValue(const QVariant& value)
{
    setText(value.isValid() && !value.isNull() ? vb::Format(value, QStringLiteral("Currency")) : QString());
}
