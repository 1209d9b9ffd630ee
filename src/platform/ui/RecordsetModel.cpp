/*
 * Serves a grid's cells from a private clone of the recordset and turns the recordset's row
 * signals into model signals. data() adds the window's start to the model row, and rowValues()
 * takes that position from the cache or reads it through m_reader. Writes go through the same
 * clone, and setData() leaves the repaint to the change signal that comes back. The cache is keyed
 * by position and holds one value per column, so code that shifts rows or changes the columns'
 * fields has to call dropRows(), and resolveFields() must follow a new m_reader or field.
 */
#include "platform/ui/RecordsetModel.h"

#include "platform/AppError.h"
#include "platform/vb/Vb.h"

#include <algorithm>

namespace {

// Decides the side for AlignGeneral columns: dates and times count as numbers here and go right,
// while text and empty values go left.
bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return true;
    default:
        return false;
    }
}

} // namespace

RecordsetModel::RecordsetModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

RecordsetModel::~RecordsetModel()
{
    // Cut here, while the cache the handlers touch still exists: QObject's own disconnecting comes
    // after this class's members are destroyed.
    for (const auto& c : std::as_const(m_watch))
        disconnect(c);
}

void RecordsetModel::setRecordset(const db::Recordset& source)
{
    beginResetModel();
    m_source = source;
    m_reader = db::Recordset();
    try {
        if (m_source)
            m_reader = m_source.Clone();
    } catch (const AppError&) {
        // A source that cannot be cloned is let go as well, so recordset() returns a null handle
        // and watch() connects nothing.
        m_source = db::Recordset();
    }
    m_first = 0;
    dropRows();
    resolveFields();
    watch();
    endResetModel();
}

void RecordsetModel::watch()
{
    for (const auto& c : std::as_const(m_watch))
        disconnect(c);
    m_watch.clear();
    if (!m_source)
        return;
    db::RowNotifier* n = nullptr;
    try {
        n = m_source.notifier();
    } catch (const AppError&) {
        return;
    }
    // A row appended or deleted within a full window leaves the model's
    // row count as it is: the window's rows show other records.
    m_watch << connect(n, &db::RowNotifier::rowAboutToBeAppended, this, [this](int row) {
        dropRows();
        // Asked before the row is there: with 1023 rows the model grows to 1024 and must announce
        // an insert, with 1024 it is already full. While rows can move, m_first is 0, so the
        // position is also the model row.
        m_rowsMoving = totalRows() < kWindow;
        if (m_rowsMoving)
            beginInsertRows(QModelIndex(), row, row);
    });
    m_watch << connect(n, &db::RowNotifier::rowAppended, this, [this](int) {
        // Dropped a second time because a view may have read cells, and so refilled the cache,
        // since the first signal.
        dropRows();
        if (m_rowsMoving)
            endInsertRows();
        else
            windowChanged();
        m_rowsMoving = false;
    });
    m_watch << connect(n, &db::RowNotifier::rowAboutToBeDeleted, this, [this](int row) {
        dropRows();
        // Here the limit itself counts: going from 1024 rows to 1023 takes a model row away, going
        // from 1025 to 1024 does not.
        m_rowsMoving = totalRows() <= kWindow;
        if (m_rowsMoving)
            beginRemoveRows(QModelIndex(), row, row);
    });
    m_watch << connect(n, &db::RowNotifier::rowDeleted, this, [this](int) {
        dropRows();
        if (m_rowsMoving)
            endRemoveRows();
        else
            windowChanged();
        m_rowsMoving = false;
    });
    m_watch << connect(n, &db::RowNotifier::rowChanged, this, [this](int row) {
        dropRows();
        // Rows outside the window are skipped; with m_first at 100, a change at position 150
        // repaints model row 50.
        if (!m_columns.empty() && row >= m_first && row - m_first < rowCount())
            emit dataChanged(index(row - m_first, 0), index(row - m_first, columnCount() - 1));
    });
    m_watch << connect(n, &db::RowNotifier::reset, this, &RecordsetModel::sourceReset);
}

// The source was re-read: its rows are new, and our clone still holds the old ones.
void RecordsetModel::sourceReset()
{
    beginResetModel();
    try {
        m_reader = m_source.Clone();
    } catch (const AppError&) {
        // m_source and its connections stay, so a later reset can fill the model again.
        m_reader = db::Recordset();
    }
    m_first = 0;
    dropRows();
    resolveFields();
    endResetModel();
}

// The window's rows after the recordset's rows changed around it: every
// row shown again, the window kept within the rows.
void RecordsetModel::windowChanged()
{
    // With 3000 rows the last start is 1976; after one delete it is 2999 - 1024 = 1975, and a
    // window at the end moves back by one.
    m_first = std::clamp(m_first, 0, std::max(0, totalRows() - kWindow));
    if (rowCount() > 0 && !m_columns.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit totalChanged();
}

void RecordsetModel::setFirst(int position)
{
    const int first = std::clamp(position, 0, std::max(0, totalRows() - kWindow));
    if (first == m_first)
        return;
    // The cached rows stay valid, being kept by position and not by model row.
    m_first = first;
    if (rowCount() > 0 && !m_columns.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void RecordsetModel::resolveFields()
{
    m_fieldIndex.assign(m_columns.size(), -1);
    if (!m_reader)
        return;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].dataField.isEmpty())
            continue;
        try {
            m_fieldIndex[c] = m_reader.Fields(m_columns[c].dataField).OrdinalPosition();
        } catch (const AppError&) {
            m_fieldIndex[c] = -1;
        }
    }
}

void RecordsetModel::dropRows()
{
    m_rows.clear();
    m_rowIndex.clear();
}

// --- columns -------------------------------------------------------------------

void RecordsetModel::insertColumnInfo(int index, const ColumnInfo& info)
{
    beginInsertColumns(QModelIndex(), index, index);
    m_columns.insert(m_columns.begin() + index, info);
    dropRows();
    resolveFields();
    endInsertColumns();
}

void RecordsetModel::removeColumnInfo(int index)
{
    beginRemoveColumns(QModelIndex(), index, index);
    m_columns.erase(m_columns.begin() + index);
    dropRows();
    resolveFields();
    endRemoveColumns();
}

void RecordsetModel::setColumnInfo(int index, const ColumnInfo& info)
{
    // Cached values are raw and formatted only in data(), so a new caption, format or alignment
    // leaves the cache alone.
    const bool newField = m_columns[size_t(index)].dataField != info.dataField;
    m_columns[size_t(index)] = info;
    if (newField) {
        dropRows();
        resolveFields();
    }
    emit headerDataChanged(Qt::Horizontal, index, index);
    if (rowCount() > 0)
        emit dataChanged(this->index(0, index), this->index(rowCount() - 1, index));
}

void RecordsetModel::setEditable(bool editable)
{
    m_editable = editable;
}

// --- reading -------------------------------------------------------------------

int RecordsetModel::totalRows() const
{
    if (!m_reader)
        return 0;
    try {
        return int(m_reader.RecordCount());
    } catch (const AppError&) {
        return 0;
    }
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::min(totalRows(), kWindow);
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Takes a position in the recordset, and m_reader must not be null. The reference holds only while
// the row stays cached, so use it before asking for further rows.
const RecordsetModel::CachedRow& RecordsetModel::rowValues(int row) const
{
    if (auto it = m_rowIndex.constFind(row); it != m_rowIndex.constEnd()) {
        // Splicing moves the list node without copying it, so the iterators in m_rowIndex stay
        // valid.
        m_rows.splice(m_rows.begin(), m_rows, it.value());
        return m_rows.front();
    }
    CachedRow cached;
    cached.row = row;
    cached.values.resize(m_columns.size());
    // A failure part way leaves the remaining cells empty, and the row is cached in that state.
    try {
        m_reader.setAbsolutePosition(row);
        for (size_t c = 0; c < m_columns.size(); ++c) {
            if (m_fieldIndex[c] >= 0)
                cached.values[c] = m_reader.value(m_fieldIndex[c]);
        }
    } catch (const AppError&) {
        // A row that cannot be read shows empty.
    }
    ++m_rowsRead;
    // The least recently used row makes way; its index entry goes first, since the key is read
    // from the node.
    if (m_rows.size() >= kCachedRows) {
        m_rowIndex.remove(m_rows.back().row);
        m_rows.pop_back();
    }
    m_rows.push_front(std::move(cached));
    m_rowIndex.insert(row, m_rows.begin());
    return m_rows.front();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_reader || index.column() >= columnCount())
        return QVariant();
    const ColumnInfo& info = m_columns[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant& v = rowValues(m_first + index.row()).values[size_t(index.column())];
        return vb::Format(v, info.numberFormat);
    }
    case Qt::EditRole:
        // Left without the column's number format, because setData() compares the edited text with
        // this one.
        return vb::Format(rowValues(m_first + index.row()).values[size_t(index.column())]);
    case Qt::TextAlignmentRole: {
        int align = Qt::AlignLeft;
        if (info.alignment == AlignRight)
            align = Qt::AlignRight;
        else if (info.alignment == AlignCenter)
            align = Qt::AlignHCenter;
        else if (info.alignment == AlignGeneral
                 && isNumeric(rowValues(m_first + index.row()).values[size_t(index.column())]))
            align = Qt::AlignRight;
        return QVariant(align | Qt::AlignVCenter);
    }
    default:
        return QVariant();
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)].caption;
    return QVariant();
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A column whose field was not found stays read-only, which also guarantees setData() a usable
    // field index.
    if (index.isValid() && m_editable && !m_columns[size_t(index.column())].locked
        && m_fieldIndex[size_t(index.column())] >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

int RecordsetModel::textLimit(int column) const
{
    if (column < 0 || size_t(column) >= m_fieldIndex.size() || m_fieldIndex[size_t(column)] < 0 || !m_reader)
        return 0;
    try {
        const db::Field field = m_reader.Fields(m_fieldIndex[size_t(column)]);
        return field.Type() == db::dbText ? field.Size() : 0;
    } catch (const AppError&) {
        return 0;
    }
}

// Takes a position, not a model row. It may move m_reader because rowValues() and setData() place
// it anew before use.
QByteArray RecordsetModel::bookmarkAt(int position) const
{
    if (!m_reader)
        return QByteArray();
    try {
        m_reader.setAbsolutePosition(position);
        return m_reader.Bookmark();
    } catch (const AppError&) {
        return QByteArray();
    }
}

// The result is not offset by the window: position 2005 with first() at 2000 is model row 5.
int RecordsetModel::currentRow() const
{
    if (!m_source)
        return -1;
    try {
        if (m_source.EditMode() == db::dbEditAdd)   // the new row is not listed yet
            return -1;
        return int(m_source.AbsolutePosition());
    } catch (const AppError&) {
        return -1;
    }
}

// --- writing -------------------------------------------------------------------

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int field = m_fieldIndex[size_t(index.column())];
    // Unchanged text is not written back (a date or amount shown as text would be re-parsed for nothing).
    if (value.toString() == data(index, Qt::EditRole).toString())
        return true;
    try {
        m_reader.setAbsolutePosition(m_first + index.row());
        m_reader.Edit();
        m_reader.setValue(field, value);
        m_reader.Update();
    } catch (const AppError& e) {
        // The pending edit is given up so that the clone does not stay in edit mode; an error
        // while doing so is swallowed, and writeFailed carries the first one.
        try {
            if (m_reader.EditMode() != db::dbEditNone)
                m_reader.CancelUpdate();
        } catch (const AppError&) {
        }
        emit writeFailed(e);
        return false;
    }
    return true;
}
