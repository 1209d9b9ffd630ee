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
//
// Typing replaces the shown date with the typed text, which is read when the
// user leaves the field (Tab, Enter, Esc, a click elsewhere, a shortcut or
// closing the window): "24.12.2025", "5.3.2026", "24.12.25", "5.3.26",
// "24.12." (the shown year), digits alone ("24122025", "241225", "2412",
// "24"). A text that is no date is refused with a German message and the
// field keeps its value. The arrow keys still step the part of the date the
// cursor is in.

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

    // The date typed text stands for; reference gives the month and year a
    // shorter text leaves out. An invalid date when the text is none.
    static QDate parseTyped(const QString& text, const QDate& reference);
    // Whether typed text waits to be read.
    bool isTyping() const { return m_typing; }

    // Room for the whole date next to the check box, so a layout never cuts it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Change();
    void DataChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void stepBy(int steps) override;

private:
    void setNull(bool null);
    void dateEdited();
    void boxToggled(bool checked);
    void startFromTodayIfEmpty();
    void updateLook();
    void placeCheckBox();
    void announce();
    void typeKey(QKeyEvent* event);
    bool commitTyping();
    void showValueText();

    QCheckBox* m_check = nullptr;
    bool m_hasCheckBox = false;
    bool m_null = false;
    bool m_updating = false;
    bool m_typing = false;
    QVariant m_last;
};
