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

    // How a stored amount is shown: "Currency" (the default) or a number
    // format such as the travel forms' "#######0.00".
    void setDisplayFormat(const QString& format) { m_format = format; }

signals:
    void DataChanged();

protected:
    // An amount too large for a money field is refused on leaving the box,
    // whatever other checks the form attaches, so a store never meets it.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_format = QStringLiteral("Currency");
    QString m_textOnEntry;
};
