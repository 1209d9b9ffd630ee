#pragma once
// One control bound to a field of a DataControl: shows a field value in the
// control, reads the value to store, and notes whether the control changed
// since it was filled.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class BoundControl;
class DataControl;
class QLineEdit;
#include <QWidget>

class DataBinding : public QObject {
    Q_OBJECT
public:
    // AppError 5 when the widget is of no kind that can be bound.
    DataBinding(DataControl* owner, QWidget* widget, const QString& field);
    ~DataBinding() override;

    QWidget* widget() const { return m_widget; }
    const QString& field() const { return m_field; }
    void setField(const QString& field) { m_field = field; }

    // The most characters the user can type into a line edit (or an
    // editable combo's); 0 for no limit.
    void setTextLimit(int characters);
    int textLimit() const { return m_textLimit; }

    // Shows a field value (Null clears the control); the control is clean afterwards.
    void show(const QVariant& value);
    // The control's value on its way into the field.
    QVariant value() const;
    // Changed by the user or by code since it was last filled.
    bool changed() const;
    void markClean();

    // Text of a field value in a text box: "" for Null, German numbers and dates.
    static QString displayText(const QVariant& value);

private slots:
    void controlChanged();

private:
    enum class Kind { LineEdit, PlainTextEdit, TextEdit, Label, CheckBox, DateEdit, Custom };

    QString text() const;
    void setText(const QString& text);
    QLineEdit* typedEdit() const;
    void applyTextLimit(int shownLength);

    DataControl* m_owner;
    QPointer<QWidget> m_widget;
    Kind m_kind = Kind::LineEdit;
    BoundControl* m_custom = nullptr;
    QString m_field;
    bool m_changed = false;
    QString m_shownText;           // a label has no change signal: compare its text
    int m_textLimit = 0;
    bool m_limited = false;        // the limit in the edit is ours
    QMetaObject::Connection m_watch;
};
