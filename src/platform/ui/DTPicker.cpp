#include "platform/ui/DTPicker.h"

#include "platform/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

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

} // namespace

DTPicker::DTPicker(QWidget* parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setMinimumDate(kEmptyDate);
    setSpecialValueText(QStringLiteral(" "));
    setDate(vb::Today());
    m_check = new QCheckBox(this);
    m_check->setFocusPolicy(Qt::NoFocus);
    m_check->setChecked(true);
    m_check->hide();
    connect(this, &QDateEdit::dateChanged, this, &DTPicker::dateEdited);
    connect(m_check, &QCheckBox::toggled, this, &DTPicker::boxToggled);
    m_last = Value();
}

void DTPicker::setCheckBox(bool on)
{
    m_hasCheckBox = on;
    {
        QScopedValueRollback guard(m_updating, true);
        m_check->setChecked(!m_null);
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
    const QDate day = toDate(value);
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
    if (!event->text().isEmpty() && event->text().at(0).isPrint())
        startFromTodayIfEmpty();
    QDateEdit::keyPressEvent(event);
}

void DTPicker::stepBy(int steps)
{
    if (m_null && !m_hasCheckBox) {
        startFromTodayIfEmpty();
        return;
    }
    QDateEdit::stepBy(steps);
}

void DTPicker::updateLook()
{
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
    m_check->setGeometry(3, (height() - size.height()) / 2, size.width(), size.height());
    lineEdit()->setTextMargins(m_hasCheckBox ? size.width() + 2 : 0, 0, 0, 0);
}

void DTPicker::announce()
{
    const QVariant value = Value();
    const bool same = value.isValid() == m_last.isValid() && (!value.isValid() || value.toDate() == m_last.toDate());
    if (same)
        return;
    m_last = value;
    emit Change();
    emit DataChanged();
}
