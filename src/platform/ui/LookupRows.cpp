/*
 * Reads the rows of a lookup list on demand and finds entries in them. Setters and the notifier of
 * the recordset last read only mark the rows stale; ensure() compares that mark and the current
 * source with what was read and calls reload() if either differs. After a read, rowsReplaced tells
 * the owner to rebuild. A data control that replaces its recordset triggers the read at once, but
 * only if the rows were read before.
 */
#include "platform/ui/LookupRows.h"

#include "platform/AppError.h"
#include "platform/ErrorTrace.h"
#include "platform/ui/DataControl.h"
#include "platform/vb/Vb.h"

namespace {

bool isNumber(const QVariant& v)
{
    // Types missing here, such as strings and dates, are compared by their text in sameValue().
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

} // namespace

void LookupRows::setSource(const db::Recordset& recordset)
{
    // The former control must no longer mark these rows stale.
    disconnect(m_watchControl);
    m_control = nullptr;
    m_hasControl = false;
    m_recordset = recordset;
    markStale();
}

void LookupRows::setSource(DataControl* control)
{
    disconnect(m_watchControl);
    m_recordset = {};
    m_control = control;
    // Remembered apart from the pointer, which turns null when the control is destroyed: the
    // source then counts as empty instead of falling back to m_recordset.
    m_hasControl = control != nullptr;
    if (control)
        m_watchControl = connect(control, &DataControl::RecordsetChanged, this, &LookupRows::sourceReplaced);
    markStale();
}

void LookupRows::clearSource()
{
    setSource(db::Recordset());
}

void LookupRows::setListField(const QString& field)
{
    if (field != m_listField) {
        m_listField = field;
        markStale();
    }
}

void LookupRows::setListFormat(const QString& format)
{
    if (format != m_listFormat) {
        m_listFormat = format;
        markStale();
    }
}

void LookupRows::setBoundColumn(const QString& field)
{
    if (field != m_boundColumn) {
        m_boundColumn = field;
        markStale();
    }
}

bool LookupRows::storesKey() const
{
    // Field names differing only in case mean the same column, so "Name" and "NAME" store no key.
    return !m_boundColumn.isEmpty() && m_boundColumn.compare(m_listField, Qt::CaseInsensitive) != 0;
}

db::Recordset LookupRows::currentSource() const
{
    if (m_hasControl)
        return m_control ? m_control->Recordset() : db::Recordset();
    return m_recordset;
}

bool LookupRows::ensure()
{
    try {
        // A source put off until its rows are needed opens now; its new
        // recordset makes the rows stale.
        if (m_hasControl && m_control)
            m_control->RefreshIfPutOff();
        // Comparing the source as well catches a recordset exchanged without a stale mark.
        if (!m_stale && currentSource() == m_readFrom)
            return false;
        reload();
    } catch (const AppError& e) {
        errortrace::Record(lcUi(), e.number(), e.description(), QStringLiteral("lookup list %1").arg(m_listField));
        m_rows.clear();
        // A failed read counts as done: otherwise each later event would repeat the failing read
        // and log it again. The next stale mark or another source allows a new attempt.
        m_readFrom = currentSource();
        m_stale = false;
        m_read = true;
        emit rowsReplaced();
    }
    return true;
}

void LookupRows::reload()
{
    const db::Recordset source = currentSource();
    // Filled apart from m_rows, so an exception while reading leaves the former entries in place.
    QList<Row> rows;
    if (source && !m_listField.isEmpty()) {
        const QString bound = m_boundColumn.isEmpty() ? m_listField : m_boundColumn;
        db::Recordset reader = source.Clone();
        // An empty recordset has no first record to move to.
        if (reader.RecordCount() > 0) {
            for (reader.MoveFirst(); !reader.IsEOF(); reader.MoveNext())
                rows.append({display(reader.value(m_listField), m_listFormat), reader.value(bound)});
        }
    }
    m_rows = std::move(rows);
    // The state is complete before rowsReplaced goes out, so a slot that calls ensure() does not
    // start another read.
    m_readFrom = source;
    m_stale = false;
    m_read = true;
    watch(source);
    emit rowsReplaced();
}

void LookupRows::watch(const db::Recordset& recordset)
{
    // Dropping the old connections first keeps repeated reads from piling them up and silences a
    // recordset no longer used.
    for (auto* c : {&m_watchReset, &m_watchAppend, &m_watchDelete, &m_watchChange})
        disconnect(*c);
    if (!recordset)
        return;
    db::RowNotifier* n = recordset.notifier();
    m_watchReset = connect(n, &db::RowNotifier::reset, this, &LookupRows::markStale);
    m_watchAppend = connect(n, &db::RowNotifier::rowAppended, this, &LookupRows::markStale);
    m_watchDelete = connect(n, &db::RowNotifier::rowDeleted, this, &LookupRows::markStale);
    m_watchChange = connect(n, &db::RowNotifier::rowChanged, this, &LookupRows::markStale);
}

void LookupRows::markStale()
{
    m_stale = true;
}

void LookupRows::sourceReplaced()
{
    // The data control opened or re-read its recordset: the list follows
    // at once if it has been shown; a move of its current row changes nothing.
    m_stale = true;
    if (m_read)
        ensure();
}

int LookupRows::findBound(const QVariant& value) const
{
    // Without this, sameValue() would match an invalid value with a row whose bound value is
    // invalid too.
    if (!value.isValid())
        return -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (sameValue(m_rows[i].bound, value))
            return i;
    }
    return -1;
}

int LookupRows::findText(const QString& text) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].text.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString LookupRows::display(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    try {
        if (!format.isEmpty() && vb::IsNumeric(value))
            return vb::Format(value, format);
        return vb::CStr(value);
    } catch (const AppError&) {
        // A value that cannot be converted or formatted still shows Qt's own text for it, so one
        // bad field does not end the whole read.
        return value.toString();
    }
}

bool LookupRows::sameValue(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    // Integer 5 equals double 5.0 here; integer 5 and the string "5" also match, through their
    // texts below.
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}
