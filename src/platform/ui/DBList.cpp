/*
 * Shows the texts of m_rows as list entries and restores the choice after a refill. A choice made
 * in the widget goes through rowChangedByWidget(), one made by code through setText() or
 * applyValue(), and each path ends in announce(). While code moves the row, m_updating is set, so
 * the widget's row signal is not taken for a user's choice.
 */
#include "platform/ui/DBList.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

DBList::DBList(QWidget* parent)
    : QListWidget(parent)
{
    connect(&m_rows, &LookupRows::rowsReplaced, this, &DBList::rebuildItems);
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (!m_updating)
            rowChangedByWidget();
    });
    connect(this, &QListWidget::itemClicked, this, [this] { emit Click(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

void DBList::rowSourceSet()
{
    if (isVisible())
        m_rows.ensure();
}

QString DBList::Text() const
{
    const int row = currentRow();
    return row >= 0 && row < m_rows.count() ? m_rows.row(row).text : QString();
}

void DBList::setText(const QString& text)
{
    m_rows.ensure();
    unpin();
    selectRow(m_rows.findText(text));
    announce();
}

QVariant DBList::BoundText() const
{
    // A pinned value wins over the current row, so a value can be yielded even while no entry is
    // chosen.
    if (m_pinned)
        return m_pinnedValue;
    const int row = currentRow();
    return row >= 0 && row < m_rows.count() ? m_rows.row(row).bound : QVariant();
}

void DBList::showEvent(QShowEvent* event)
{
    m_rows.ensure();
    QListWidget::showEvent(event);
}

void DBList::keyPressEvent(QKeyEvent* event)
{
    // Click follows only a key that moved the row: Down on the last entry emits nothing.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0)
        emit Click();
}

void DBList::rebuildItems()
{
    const QVariant value = m_lastValue;
    const QString text = m_lastText;
    {
        QScopedValueRollback guard(m_updating, true);
        clear();
        for (int i = 0; i < m_rows.count(); ++i)
            addItem(m_rows.row(i).text);
    }
    // The choice is found again by value or text, not by row number, since the new rows may stand
    // in another order.
    if (m_rows.storesKey() || m_pinned) {
        applyValue(value);
    } else {
        selectRow(m_rows.findText(text));
        announce();
    }
}

void DBList::applyValue(const QVariant& value)
{
    const int row = m_rows.findBound(value);
    pin(value, row);
    selectRow(row);
    announce();
}

void DBList::selectRow(int row)
{
    QScopedValueRollback guard(m_updating, true);
    setCurrentRow(row);
    if (row < 0)
        clearSelection();
}

void DBList::rowChangedByWidget()
{
    unpin();
    announce();
}

void DBList::focusInEvent(QFocusEvent* event)
{
    // Getting the focus chooses no entry by itself.
    if (!currentIndex().isValid())
        setCurrentIndex(QModelIndex());
    QListWidget::focusInEvent(event);
}
