/*
 * Holds a grid's columns in order and passes changes on to the grid. A setter stores its value and
 * calls changed(), which looks up the column's present index and has the grid apply it. Add() and
 * Remove() alter the list first and tell the grid afterwards, so the grid finds the list already
 * in its new state.
 */
#include "platform/ui/DBGridColumns.h"

#include "platform/AppError.h"
#include "platform/ui/DBGrid.h"

DBGridColumn::DBGridColumn(DBGrid* grid)
    : m_grid(grid)
{
}

int DBGridColumn::ColIndex() const
{
    // Looked up on each call rather than stored, so it stays right when columns before this one
    // come or go.
    return m_grid->Columns().indexOf(this);
}

void DBGridColumn::changed()
{
    m_grid->applyColumn(ColIndex());
}

void DBGridColumn::setCaption(const QString& caption)
{
    m_info.caption = caption;
    changed();
}

void DBGridColumn::setDataField(const QString& field)
{
    m_info.dataField = field;
    changed();
}

void DBGridColumn::setWidth(int twipsValue)
{
    m_width = qMax(0, twipsValue);
    changed();
}

void DBGridColumn::setVisible(bool visible)
{
    m_visible = visible;
    changed();
}

void DBGridColumn::setAlignment(int alignment)
{
    m_info.alignment = alignment;
    changed();
}

void DBGridColumn::setNumberFormat(const QString& format)
{
    m_info.numberFormat = format;
    changed();
}

void DBGridColumn::setLocked(bool locked)
{
    m_info.locked = locked;
    changed();
}

// --- collection ------------------------------------------------------------------

void DBGridColumns::check(int index, int count) const
{
    if (index < 0 || index >= count)
        throw AppError(9, QStringLiteral("Index außerhalb des gültigen Bereichs"), QStringLiteral("DBGrid"));
}

DBGridColumn& DBGridColumns::Add(int index)
{
    // One past the end is allowed here: with 3 columns, 0 to 3 pass and 3 appends.
    check(index, Count() + 1);
    auto* column = new DBGridColumn(m_grid);
    m_columns.insert(m_columns.begin() + index, std::unique_ptr<DBGridColumn>(column));
    m_grid->columnInserted(index);
    return *column;
}

void DBGridColumns::Remove(int index)
{
    check(index, Count());
    // This destroys the column, so references to it from Add() or Item() end here; those to other
    // columns stay valid.
    m_columns.erase(m_columns.begin() + index);
    m_grid->columnRemoved(index);
}

DBGridColumn& DBGridColumns::Item(int index)
{
    check(index, Count());
    return *m_columns[size_t(index)];
}

const DBGridColumn& DBGridColumns::Item(int index) const
{
    check(index, Count());
    return *m_columns[size_t(index)];
}

int DBGridColumns::indexOf(const DBGridColumn* column) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].get() == column)
            return int(i);
    }
    return -1;
}
