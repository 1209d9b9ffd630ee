/*
 * A date field that can be empty and reads typed text as a whole. Its value is the base class's
 * date together with m_null; code and user changes end in announce(), which emits only when the
 * value differs from m_last. m_updating marks changes made by the class itself, so the handlers of
 * the date and the check box ignore them. The first date key switches to typing: keys then go
 * straight to the line edit, and an application-wide event filter watches for clicks, shortcuts
 * and closing until commitTyping() reads the text or setValue() replaces it.
 */
#include "platform/ui/DTPicker.h"

#include "platform/AppError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QuotedInput.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {

// The lowest date of the field stands for "no date" when there is no check
// box; the field then shows its blank special text.
const QDate kEmptyDate(100, 1, 1);

QDate toDate(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return vb::CDate(value).date();
}

bool isDateSeparator(QChar c)
{
    return c == u'.' || c == u',' || c == u'/' || c == u'-';
}

// A digit or a separator, typed without Ctrl or Alt: the start or part of a typed date.
bool isDateKey(const QKeyEvent* event)
{
    // Shift and the keypad flag are let through because some layouts need Shift for a separator
    // and the number pad sets its own flag.
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    const QString text = event->text();
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0);
    // isDigit() also accepts digits of other scripts; the limit of 128 leaves 0 to 9.
    return (c.isDigit() && c.unicode() < 128) || isDateSeparator(c);
}

bool isPlainText(const QKeyEvent* event)
{
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && !event->text().isEmpty() && event->text().at(0).isPrint();
}

// Day, month and year of text in German order; two-digit years as everywhere
// in the program (00-29 this century, 30-99 the last).
QDate germanDate(const QString& day, const QString& month, const QString& year)
{
    const QString text = day + u'.' + month + u'.' + year;
    return vb::IsDate(text) ? vb::CDate(text).date() : QDate();
}

} // namespace

// Separators become dots first, so "5/3" is read as "5.3" and, with a reference in 2026, gives 5
// March 2026. Digits alone are cut by length: "2412" is day 24 and month 12 of the reference year,
// "241225" adds the year. Lengths such as 3 or 5 give an invalid date, since they could be split
// in more than one way.
QDate DTPicker::parseTyped(const QString& typed, const QDate& reference)
{
    QString text = typed.trimmed();
    for (QChar& c : text)
        if (isDateSeparator(c))
            c = u'.';
    const QDate ref = reference.isValid() ? reference : vb::Today();
    const QString refYear = QString::number(ref.year());
    static const QRegularExpression full(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{2}|\d{4})$)"));
    static const QRegularExpression dayMonth(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.?$)"));
    static const QRegularExpression digits(QStringLiteral(R"(^\d+$)"));
    if (const auto m = full.match(text); m.hasMatch())
        return germanDate(m.captured(1), m.captured(2), m.captured(3));
    if (const auto m = dayMonth.match(text); m.hasMatch())
        return germanDate(m.captured(1), m.captured(2), refYear);
    if (!digits.match(text).hasMatch())
        return {};
    switch (text.size()) {
    case 1:
    case 2:
        // A day the reference month lacks gives an invalid date: "31" with a reference in April is
        // refused, not moved into May.
        return QDate(ref.year(), ref.month(), text.toInt());
    case 4:
        return germanDate(text.left(2), text.mid(2, 2), refYear);
    case 6:
    case 8:
        return germanDate(text.left(2), text.mid(2, 2), text.mid(4));
    default:
        return {};
    }
}

DTPicker::DTPicker(QWidget* parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setMinimumDate(kEmptyDate);
    // Qt shows this text in place of the minimum date. It is a blank because an empty string would
    // switch the feature off.
    setSpecialValueText(QStringLiteral(" "));
    setDate(vb::Today());
    m_check = new QCheckBox(this);
    m_check->setFocusPolicy(Qt::NoFocus);
    m_check->setChecked(true);
    m_check->hide();
    connect(this, &QDateEdit::dateChanged, this, &DTPicker::dateEdited);
    connect(m_check, &QCheckBox::toggled, this, &DTPicker::boxToggled);
    // The starting value counts as announced, so the first Change comes only when the value
    // differs from it.
    m_last = Value();
}

void DTPicker::setCheckBox(bool on)
{
    m_hasCheckBox = on;
    {
        QScopedValueRollback guard(m_updating, true);
        m_check->setChecked(!m_null);
        // A Null value needs another display in each mode: without the box the empty date, with it
        // a real date that can be shown grey and taken by ticking.
        if (m_null && !on)
            setDate(kEmptyDate);
        else if (on && date() == kEmptyDate)
            setDate(vb::Today());
    }
    m_check->setVisible(on);
    placeCheckBox();
    updateGeometry();
    updateLook();
}

QVariant DTPicker::Value() const
{
    return m_null ? QVariant() : QVariant(date());
}

void DTPicker::setValue(const QVariant& value)
{
    // Converted before anything is touched, so a text that raises an error leaves the value and
    // any typing as they were.
    const QDate day = toDate(value);
    if (m_typing) {
        // A value set by code takes the place of what was being typed.
        m_typing = false;
        qApp->removeEventFilter(this);
    }
    {
        QScopedValueRollback guard(m_updating, true);
        m_null = !day.isValid();
        m_check->setChecked(!m_null);
        if (!m_null)
            setDate(day);
        else if (!m_hasCheckBox)
            setDate(kEmptyDate);
    }
    updateLook();
    announce();
}

void DTPicker::SetBoundValue(const QVariant& value)
{
    try {
        setValue(value);
    } catch (const AppError&) {
        setValue(QVariant());
    }
}

void DTPicker::setDateShownWhileNull(const QDate& day)
{
    if (!m_null || !m_hasCheckBox || !day.isValid())
        return;
    // Without the guard dateEdited() would take this for an edit and end the Null state.
    QScopedValueRollback guard(m_updating, true);
    setDate(day);
}

int DTPicker::Year() const
{
    return m_null ? 0 : date().year();
}

int DTPicker::Month() const
{
    return m_null ? 0 : date().month();
}

int DTPicker::Day() const
{
    return m_null ? 0 : date().day();
}

void DTPicker::dateEdited()
{
    if (m_updating)
        return;
    // Without a check box, reaching the empty date, for example by stepping down to it, means
    // Null. Any other edit makes the date the value and ticks the box.
    if (!m_hasCheckBox && date() == kEmptyDate) {
        m_null = true;
    } else {
        m_null = false;
        QScopedValueRollback guard(m_updating, true);
        m_check->setChecked(true);
    }
    updateLook();
    announce();
}

void DTPicker::boxToggled(bool checked)
{
    if (m_updating)
        return;
    m_null = !checked;
    updateLook();
    announce();
}

void DTPicker::startFromTodayIfEmpty()
{
    if (m_null && !m_hasCheckBox)
        setDate(vb::Today());   // through dateEdited: the value is set
}

void DTPicker::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // These keys end the typing. The text is read first, so that the base class acts on the typed
    // date and not on the one shown before.
    if (m_typing) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            commitTyping();
            QDateEdit::keyPressEvent(event);
            return;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            typeKey(event);
            return;
        default:
            break;
        }
        if (isDateKey(event)) {
            typeKey(event);
            return;
        }
        if (isPlainText(event)) {
            event->accept();   // letters have no place in a date
            return;
        }
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (isDateKey(event) || key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        // Typing starts: the typed text takes the place of the shown date.
        m_typing = true;
        // Installed on the application because the click or shortcut that ends the typing can go
        // to another widget. It stays only while m_typing is set; both are cleared together.
        qApp->installEventFilter(this);
        // Selecting all lets the first digit replace the whole date. Backspace and Delete skip
        // this and edit the shown text at the cursor.
        if (isDateKey(event))
            lineEdit()->selectAll();
        typeKey(event);
        return;
    }
    if (isPlainText(event)) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DTPicker::typeKey(QKeyEvent* event)
{
    // The line edit takes the key as a plain text box would; the spin box
    // behind it learns nothing of the text until it is read.
    const QSignalBlocker quiet(lineEdit());
    static_cast<QObject*>(lineEdit())->event(event);
    event->accept();
}

QValidator::State DTPicker::validate(QString& input, int& pos) const
{
    // While typing, half a date such as "24.1" must neither be rejected nor corrected by the base
    // class.
    if (m_typing)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

bool DTPicker::commitTyping()
{
    if (!m_typing)
        return true;
    // Cleared before the text is read, so a nested call, such as from focusOutEvent() when the
    // message below takes the focus, returns at once and shows no second message.
    m_typing = false;
    qApp->removeEventFilter(this);
    const QString typed = lineEdit()->text().trimmed();
    if (typed.isEmpty()) {
        showValueText();
        return true;
    }
    // An empty field without a check box holds the year 100, which would complete "24.12." to a
    // date in that year; today is used instead.
    const QDate reference = m_null && !m_hasCheckBox ? vb::Today() : date();
    const QDate day = parseTyped(typed, reference);
    // The lowest date itself is refused, as it stands for no date.
    if (day.isValid() && day > kEmptyDate && day <= maximumDate()) {
        setValue(day);
        showValueText();
        return true;
    }
    // The old value is put back before the message opens, so the field never shows the refused
    // text behind it.
    showValueText();
    Dialogs::MsgBox(QStringLiteral("Ungültiges Datum eingegeben: ") + ui::QuotedInput(typed)
                        + QStringLiteral("\rGeben Sie hier ein Datum ein, z.B. 24.12.2025."),
                    Msg::Information);
    return false;
}

void DTPicker::showValueText()
{
    // Setting the date the field holds writes its text anew and announces nothing.
    QScopedValueRollback guard(m_updating, true);
    QDateEdit::setDate(date());
}

void DTPicker::focusOutEvent(QFocusEvent* event)
{
    commitTyping();
    QDateEdit::focusOutEvent(event);
}

bool DTPicker::focusNextPrevChild(bool next)
{
    // Tab leaves the field; the arrow keys move between day, month and year.
    commitTyping();
    return QWidget::focusNextPrevChild(next);
}

bool DTPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (m_typing) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget == lineEdit()) {
                // Placing the cursor in the typed text; the spin box would
                // take the text for parts of a date.
                const QSignalBlocker quiet(lineEdit());
                // Calling event() directly passes by the event filters, so this one is not entered
                // again.
                static_cast<QObject*>(lineEdit())->event(event);
                return true;
            }
            // A click anywhere else reads the typed text first; a refused
            // text drops the click, so nothing acts on the old date while the
            // user reads the message.
            const bool press = event->type() == QEvent::MouseButtonPress
                || event->type() == QEvent::MouseButtonDblClick;
            if (widget && press && !commitTyping())
                return true;
            break;
        }
        // Read before the shortcut's action runs, so that the action finds the typed date as the
        // value.
        case QEvent::Shortcut:
            commitTyping();
            break;
        case QEvent::Close:
            if (watched == window())
                commitTyping();
            break;
        default:
            break;
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

void DTPicker::stepBy(int steps)
{
    // On an empty field the first step only fills in today, whatever its size; from the next one
    // on the date moves.
    if (m_null && !m_hasCheckBox) {
        startFromTodayIfEmpty();
        return;
    }
    QDateEdit::stepBy(steps);
}

void DTPicker::updateLook()
{
    // Starts from the picker's own palette, not the line edit's, so a grey set earlier is gone
    // once the value is no longer Null.
    QPalette look = palette();
    if (m_null && m_hasCheckBox) {
        const QColor grey = look.color(QPalette::Disabled, QPalette::Text);
        look.setColor(QPalette::Active, QPalette::Text, grey);
        look.setColor(QPalette::Inactive, QPalette::Text, grey);
    }
    lineEdit()->setPalette(look);
}

void DTPicker::resizeEvent(QResizeEvent* event)
{
    QDateEdit::resizeEvent(event);
    placeCheckBox();
}

QSize DTPicker::sizeHint() const
{
    QSize size = QDateEdit::sizeHint();
    if (m_hasCheckBox && m_check)
        size.rwidth() += m_check->sizeHint().width() + 2;
    return size;
}

QSize DTPicker::minimumSizeHint() const
{
    QSize size = QDateEdit::minimumSizeHint();
    if (m_hasCheckBox && m_check)
        size.rwidth() += m_check->sizeHint().width() + 2;
    return size;
}

void DTPicker::placeCheckBox()
{
    if (!m_check)
        return;
    const QSize size = m_check->sizeHint();
    // Centred in height: a box 13 high in a field of 25 sits at 6. The text margin below keeps the
    // date clear of it and returns to 0 without the box.
    m_check->setGeometry(3, (height() - size.height()) / 2, size.width(), size.height());
    lineEdit()->setTextMargins(m_hasCheckBox ? size.width() + 2 : 0, 0, 0, 0);
}

void DTPicker::announce()
{
    const QVariant value = Value();
    // Two Null values count as the same, Null and a date as different, and two dates are compared
    // by day.
    const bool same = value.isValid() == m_last.isValid() && (!value.isValid() || value.toDate() == m_last.toDate());
    if (same)
        return;
    // Stored before the signals, so a slot that sets the value again is compared with the new
    // value and does not announce it twice.
    m_last = value;
    emit Change();
    emit DataChanged();
}
