#pragma once
// Amount fields of the module forms and dialogs.
//
// WatchAmountField gives a typed amount field the shared rules: Enter moves
// on, only Backspace and the characters "," "-" "." "/" and digits pass;
// the text is kept in gsOldValue when the field gets the focus and checked
// by CheckCurrencyInput when it loses it.
//
// AmountBox is a field bound to a money column: it shows the stored value
// in the currency format and stores what is typed as a Currency amount, so
// showing a record never rewrites it.

#include "platform/ui/BoundControl.h"

#include <QLineEdit>
#include <QVariant>

namespace basVelunda {

void WatchAmountField(QLineEdit* field);

} // namespace basVelunda

class AmountBox : public QLineEdit, public BoundControl {
    Q_OBJECT
public:
    explicit AmountBox(QWidget* parent = nullptr);

    // Null for an empty text; the text itself when it is no amount, so the
    // database refuses it rather than storing something else.
    QVariant BoundValue() const override;
    void SetBoundValue(const QVariant& value) override;

signals:
    void DataChanged();
};
