/*
 * Adapts several kinds of widget to one interface of show, value and changed. The constructor
 * picks the kind once, and the later switches and casts rely on it. Change signals set m_changed
 * unless the owner is filling its controls, and show ends by marking the binding clean; labels are
 * compared with their last shown text instead. A typing limit is kept beside this and adjusted on
 * each show so that it does not cut stored text.
 */
#include "platform/ui/DataControlBinding.h"

#include "platform/AppError.h"
#include "platform/ui/BoundControl.h"
#include "platform/ui/DataControl.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace {

// The time of day is dropped. A value that cannot be converted gives an invalid date, which show
// turns into the edit's minimum date.
QDate dateOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default:
        break;
    }
    try {
        return vb::CDate(value).date();
    } catch (const AppError&) {
        return QDate();
    }
}

// Numbers count as true when not zero, so -1 and 1 both check the box; a value that cannot be
// converted counts as false.
bool isTrue(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    try {
        return vb::CDbl(value) != 0.0;
    } catch (const AppError&) {
        return false;
    }
}

} // namespace

DataBinding::DataBinding(DataControl* owner, QWidget* widget, const QString& field)
    : QObject(owner), m_owner(owner), m_widget(widget), m_field(field)
{
    // Our own controls first: a date picker or combo of ours may derive from a Qt widget.
    if ((m_custom = dynamic_cast<BoundControl*>(widget))) {
        m_kind = Kind::Custom;
        // Connected by name because QWidget declares no such signal. A custom control has to offer
        // DataChanged(), or its edits go unnoticed and are not stored.
        m_watch = connect(widget, SIGNAL(DataChanged()), this, SLOT(controlChanged()));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        m_kind = Kind::LineEdit;
        m_watch = connect(edit, &QLineEdit::textChanged, this, &DataBinding::controlChanged);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        m_kind = Kind::PlainTextEdit;
        m_watch = connect(plain, &QPlainTextEdit::textChanged, this, &DataBinding::controlChanged);
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        m_kind = Kind::TextEdit;
        m_watch = connect(rich, &QTextEdit::textChanged, this, &DataBinding::controlChanged);
    } else if (qobject_cast<QLabel*>(widget)) {
        m_kind = Kind::Label;
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        m_kind = Kind::CheckBox;
        m_watch = connect(check, &QCheckBox::stateChanged, this, &DataBinding::controlChanged);
    } else if (auto* date = qobject_cast<QDateEdit*>(widget)) {
        m_kind = Kind::DateEdit;
        m_watch = connect(date, &QDateEdit::dateChanged, this, &DataBinding::controlChanged);
    } else {
        // Thrown out of the constructor, so DataControl::bind does not add the binding to its
        // list.
        throw AppError(5, QStringLiteral("Unzulässiger Prozeduraufruf oder ungültiges Argument"),
                       QStringLiteral("DataControl"));
    }
}

DataBinding::~DataBinding()
{
    disconnect(m_watch);
}

void DataBinding::controlChanged()
{
    // Filling a control fires the same signals as typing. The flag is not taken back by retyping:
    // "ab" to "abc" and back to "ab" still counts as changed.
    if (!m_owner->m_filling)
        m_changed = true;
}

QString DataBinding::displayText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    return vb::Format(value);
}

QString DataBinding::text() const
{
    // The casts are unchecked: the kind was settled in the constructor, and callers test m_widget
    // first.
    switch (m_kind) {
    case Kind::LineEdit: return static_cast<QLineEdit*>(m_widget.data())->text();
    case Kind::PlainTextEdit: return static_cast<QPlainTextEdit*>(m_widget.data())->toPlainText();
    case Kind::TextEdit: return static_cast<QTextEdit*>(m_widget.data())->toPlainText();
    case Kind::Label: return static_cast<QLabel*>(m_widget.data())->text();
    default: return QString();
    }
}

void DataBinding::setText(const QString& text)
{
    switch (m_kind) {
    case Kind::LineEdit: {
        // A record's text is shown from its start, also where the box is
        // narrower than the text.
        auto* edit = static_cast<QLineEdit*>(m_widget.data());
        edit->setText(text);
        edit->setCursorPosition(0);
        break;
    }
    case Kind::PlainTextEdit: static_cast<QPlainTextEdit*>(m_widget.data())->setPlainText(text); break;
    case Kind::TextEdit: static_cast<QTextEdit*>(m_widget.data())->setPlainText(text); break;
    case Kind::Label: static_cast<QLabel*>(m_widget.data())->setText(text); break;
    default: break;
    }
}

QLineEdit* DataBinding::typedEdit() const
{
    // Asks the widget itself, not m_kind, because a custom control may also be a line edit or a
    // combo box.
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget.data()))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(m_widget.data()))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    return nullptr;
}

void DataBinding::setTextLimit(int characters)
{
    m_textLimit = std::max(0, characters);
    // Length 0 applies the bare limit, which may cut a longer text on display; callers fill the
    // control afterwards.
    applyTextLimit(0);
}

// A stored text longer than the field allows (written by another program)
// is shown whole: the limit in force is never below the text shown, or the
// edit would cut it.
void DataBinding::applyTextLimit(int shownLength)
{
    QLineEdit* edit = typedEdit();
    if (!edit)
        return;
    if (m_textLimit > 0) {
        // With a limit of 20 and a stored text of 26 characters the edit allows 26; the next row
        // with 5 characters brings it back to 20.
        edit->setMaxLength(std::max(m_textLimit, shownLength));
        m_limited = true;
    } else if (m_limited) {
        edit->setMaxLength(32767); // QLineEdit's own default
        m_limited = false;
    }
}

void DataBinding::show(const QVariant& value)
{
    if (!m_widget)
        return;
    // Must precede setting the text, or the limit left from the previous row could cut it.
    if (m_textLimit > 0)
        applyTextLimit(value.isValid() && !value.isNull() ? int(displayText(value).size()) : 0);
    switch (m_kind) {
    case Kind::Custom:
        m_custom->SetBoundValue(value);
        break;
    case Kind::CheckBox:
        static_cast<QCheckBox*>(m_widget.data())->setChecked(value.isValid() && isTrue(value));
        break;
    case Kind::DateEdit: {
        auto* edit = static_cast<QDateEdit*>(m_widget.data());
        const QDate date = value.isValid() ? dateOf(value) : QDate();
        // The minimum date stands for Null in both directions: value() turns it back into an empty
        // variant, so an untouched Null stays Null.
        edit->setDate(date.isValid() ? date : edit->minimumDate());
        break;
    }
    default:
        setText(displayText(value));
        break;
    }
    // Comes last because the setters above can fire change signals, and a label's text must be in
    // place before it is remembered.
    markClean();
}

QVariant DataBinding::value() const
{
    if (!m_widget)
        return QVariant();
    switch (m_kind) {
    case Kind::Custom:
        return m_custom->BoundValue();
    case Kind::CheckBox:
        // A partially checked box is stored as False.
        return static_cast<QCheckBox*>(m_widget.data())->checkState() == Qt::Checked;
    case Kind::DateEdit: {
        const auto* edit = static_cast<QDateEdit*>(m_widget.data());
        return edit->date() == edit->minimumDate() ? QVariant() : QVariant(edit->date());
    }
    default:
        return text();
    }
}

bool DataBinding::changed() const
{
    if (!m_widget)
        return false;
    // Setting a label back to its shown text makes it unchanged again, unlike the flag used for
    // the other kinds.
    if (m_kind == Kind::Label)
        return text() != m_shownText;
    return m_changed;
}

void DataBinding::markClean()
{
    m_changed = false;
    if (m_kind == Kind::Label && m_widget)
        m_shownText = text();
}
