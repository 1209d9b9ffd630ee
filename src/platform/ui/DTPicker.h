#pragma once
// A date field (dd.MM.yyyy, with a calendar to drop down) that can also hold
// no date (Null).
//
// With CheckBox on, a small check box sits in front of the date: unticked
// means Null (the last date stays visible, greyed); ticking it, or changing
// the date, makes the shown date the value again. Without the check box a
// Null value shows an empty field; stepping or typing into it starts from
// today's date. A new picker holds today's date.
//
// Change (and DataChanged, for a binding) fires on every change of Value, by
// the user or by code.

#include "platform/ui/BoundControl.h"

#include <QDate>
#include <QDateEdit>
#include <QVariant>

class QCheckBox;

class DTPicker : public QDateEdit, public BoundControl {
    Q_OBJECT
public:
    explicit DTPicker(QWidget* parent = nullptr);

    bool CheckBox() const { return m_hasCheckBox; }
    void setCheckBox(bool on);

    // A QDate, or Null (an invalid QVariant).
    QVariant Value() const;
    // Takes a QDate, a QDateTime or a date text ("1.2.2004", "2004-02-01");
    // Null clears. Error 13 for text that is no date.
    void setValue(const QVariant& value);

    // Parts of the value; 0 while it is Null.
    int Year() const;
    int Month() const;
    int Day() const;

    QVariant BoundValue() const override { return Value(); }
    // Like setValue, but a stored value that is no date shows as Null.
    void SetBoundValue(const QVariant& value) override;

    // While the value is Null: the date shown greyed, which ticking the
    // check box takes. Changes no value and announces nothing.
    void setDateShownWhileNull(const QDate& day);

    QCheckBox* checkBoxWidget() const { return m_check; }

    // Room for the whole date next to the check box, so a layout never cuts it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Change();
    void DataChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void stepBy(int steps) override;

private:
    void setNull(bool null);
    void dateEdited();
    void boxToggled(bool checked);
    void startFromTodayIfEmpty();
    void updateLook();
    void placeCheckBox();
    void announce();

    QCheckBox* m_check = nullptr;
    bool m_hasCheckBox = false;
    bool m_null = false;
    bool m_updating = false;
    QVariant m_last;
};
