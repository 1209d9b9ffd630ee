/*
 * Keeps a combo box's text, its current entry and the lookup row behind them in step, and derives
 * the bound value from that state. Entries are rebuilt in row order whenever the rows are
 * replaced, so an entry index is also a row index. Typing, picks and values set by code settle
 * m_row first and then pass through announce(). While m_updating is set, the widget's own signals
 * are ignored, so a change made in several steps is taken in once, at its end.
 */
#include "platform/ui/DBCombo.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionComboBox>

DBCombo::DBCombo(QWidget* parent)
    : DBCombo(DropdownCombo, parent)
{
}

DBCombo::DBCombo(Style style, QWidget* parent)
    : QComboBox(parent)
{
    setComboStyle(style);
    connect(&m_rows, &LookupRows::rowsReplaced, this, &DBCombo::rebuildItems);
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (!m_updating)
            syncFromWidget();
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_updating)
            syncFromWidget();
    });
    connect(this, &QComboBox::activated, this, &DBCombo::picked);
}

void DBCombo::setComboStyle(Style style)
{
    m_style = style;
    const QString text = currentText();
    {
        QScopedValueRollback guard(m_updating, true);
        setEditable(style == DropdownCombo);
        prepareEditor();
    }
    showText(text);
    syncFromWidget();
}

void DBCombo::prepareEditor()
{
    if (QLineEdit* edit = lineEdit()) {
        // No completion: a text typed is kept exactly as typed.
        setCompleter(nullptr);
        // Pressing Enter would otherwise add the typed text as an entry, and entries would no
        // longer match m_rows index for index.
        setInsertPolicy(QComboBox::NoInsert);
        // Turning editing on creates a new line edit, so the filter has to be installed again
        // after each style change.
        edit->installEventFilter(this);
    }
}

void DBCombo::setText(const QString& text)
{
    m_rows.ensure();
    {
        QScopedValueRollback guard(m_updating, true);
        showText(text);
    }
    syncFromWidget();
}

QVariant DBCombo::BoundText() const
{
    if (m_pinned)
        return m_pinnedValue;
    const bool onRow = m_row >= 0 && m_row < m_rows.count();
    if (m_rows.storesKey())
        return onRow ? m_rows.row(m_row).bound : QVariant();
    const QString text = currentText();
    // The row counts only while its text is still shown: with "Oslo" chosen and then cut to "Osl",
    // the value is the text "Osl".
    if (onRow && m_rows.row(m_row).text == text)
        return m_rows.row(m_row).bound;
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void DBCombo::showPopup()
{
    m_rows.ensure();
    QComboBox::showPopup();
}

void DBCombo::rebuildItems()
{
    // Taken before clear(), which empties the shown text.
    const QString text = currentText();
    const QVariant value = m_lastValue;
    {
        QScopedValueRollback guard(m_updating, true);
        clear();
        for (int i = 0; i < m_rows.count(); ++i)
            addItem(m_rows.row(i).text, m_rows.row(i).bound);
    }
    // A value that no row carried before (the list had not been read yet)
    // is shown once a row carries it; a key keeps its value (its text may
    // be new); a text stays as shown.
    if (m_pinned && m_pinnedValue.isValid()) {
        applyValue(m_pinnedValue);
        return;
    }
    if (m_rows.storesKey() && value.isValid()) {
        applyValue(value);
        return;
    }
    {
        QScopedValueRollback guard(m_updating, true);
        showText(text);
    }
    m_row = m_rows.findText(text);
    announce();
}

void DBCombo::applyValue(const QVariant& value)
{
    const int row = m_rows.findBound(value);
    m_row = row;
    pin(value, row);
    {
        QScopedValueRollback guard(m_updating, true);
        if (row >= 0)
            showRow(row);
        else
            showText(m_rows.storesKey() ? QString() : LookupRows::display(value));
    }
    announce();
}

void DBCombo::showRow(int row)
{
    setCurrentIndex(row);
    if (isEditable() && currentText() != itemText(row))
        setEditText(itemText(row));
}

void DBCombo::showText(const QString& text)
{
    if (isEditable()) {
        // The entry is changed before the text is written, because setCurrentIndex() overwrites
        // the edit line with the entry's text.
        if (currentIndex() >= 0 && itemText(currentIndex()) != text)
            setCurrentIndex(m_rows.findText(text));
        setEditText(text);
    } else {
        setCurrentIndex(m_rows.findText(text));
    }
}

// The user (or code through the widget) changed the text or the entry.
void DBCombo::syncFromWidget()
{
    unpin();
    const int index = currentIndex();
    const QString text = currentText();
    // The current entry is preferred to a search by text: if rows 3 and 7 both read "Smith",
    // choosing entry 7 keeps row 7.
    if (index >= 0 && index < m_rows.count() && itemText(index) == text)
        m_row = index;
    else
        m_row = m_rows.findText(text);
    announce();
}

void DBCombo::picked(int index)
{
    // Picking the entry that is already current can still follow typing, so the edit line is made
    // to match it.
    if (index >= 0 && isEditable() && currentText() != itemText(index)) {
        QScopedValueRollback guard(m_updating, true);
        setEditText(itemText(index));
    }
    unpin();
    m_row = index;
    // Comes before Click, with m_row already set, so a Click handler reads the new choice.
    announce();
    emit Click(AreaList);
}

void DBCombo::showEvent(QShowEvent* event)
{
    m_rows.ensure();
    QComboBox::showEvent(event);
}

void DBCombo::focusInEvent(QFocusEvent* event)
{
    m_rows.ensure();
    QComboBox::focusInEvent(event);
}

void DBCombo::keyPressEvent(QKeyEvent* event)
{
    m_rows.ensure();
    QComboBox::keyPressEvent(event);
}

void DBCombo::mousePressEvent(QMouseEvent* event)
{
    m_rows.ensure();
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Tested before the base class handles the press, which may open the popup.
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, event->position().toPoint(), this);
    QComboBox::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit Click(hit == QStyle::SC_ComboBoxArrow ? AreaButton : AreaEdit);
}

bool DBCombo::eventFilter(QObject* watched, QEvent* event)
{
    // In the typing style the line edit receives presses on the text itself, so they are reported
    // from here; the event still goes on to it.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit Click(AreaEdit);
    return QComboBox::eventFilter(watched, event);
}
