/*
 * Links the lookup rows to the bound value: setters pass the source on, reads call ensure() first,
 * and the concrete control shows the value through applyValue().
 */
#include "platform/ui/LookupList.h"

void LookupList::setRowSource(const db::Recordset& recordset)
{
    m_rows.setSource(recordset);
    rowSourceSet();
}

void LookupList::setRowSource(DataControl* control)
{
    m_rows.setSource(control);
    rowSourceSet();
}

void LookupList::setListField(const QString& field)
{
    m_rows.setListField(field);
}

void LookupList::setBoundColumn(const QString& field)
{
    m_rows.setBoundColumn(field);
}

void LookupList::ReFill()
{
    m_rows.reload();
}

int LookupList::ListCount()
{
    m_rows.ensure();
    return m_rows.count();
}

QString LookupList::List(int row)
{
    m_rows.ensure();
    return row >= 0 && row < m_rows.count() ? m_rows.row(row).text : QString();
}

void LookupList::setBoundText(const QVariant& value)
{
    // The rows must be current before applyValue() looks for the value among them.
    m_rows.ensure();
    applyValue(value);
}

void LookupList::pin(const QVariant& value, int row)
{
    // A found row (row 2, say) or an invalid value clears the pin.
    m_pinned = row < 0 && value.isValid();
    m_pinnedValue = m_pinned ? value : QVariant();
}

void LookupList::announce()
{
    const QString text = shownText();
    if (text != m_lastText) {
        // Stored before the signal, so a handler that calls announce() again does not repeat it.
        m_lastText = text;
        emitChange();
    }
    const QVariant value = BoundText();
    if (!LookupRows::sameValue(value, m_lastValue)) {
        m_lastValue = value;
        emitDataChanged();
    }
}
