#pragma once
// A field bound to a money column: it shows the stored value in the
// currency format and stores what is typed as a Currency amount, so showing
// a record never rewrites it.

#include "platform/ui/BoundControl.h"

#include <QLineEdit>
#include <QVariant>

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
