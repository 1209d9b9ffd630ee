#pragma once
// Table model over a recordset for the data grid.
//
// Rows are never copied up front: the row count is the recordset's, and a
// cell is read when the view asks for it, through a clone of the recordset
// placed on that row (so the source's own current row never moves). The
// last few hundred rows read are kept. Rows added, deleted or changed
// through any handle on the same rows arrive as the recordset's change
// signals; a re-read of the source resets the model.
//
// A large set is shown through a window: the model's rows are kWindow rows
// of the recordset from first() on, so that a view keeps no per-row state
// for every record (a view's row header holds a few bytes a row). The grid
// moves the window as it scrolls; rows of the recordset are "positions",
// rows of the model are positions minus first().
//
// Columns are set by the grid: each shows one field with a number format
// (rendered with vb::Format) and an alignment.

#include "platform/AppError.h"
#include "platform/db/Recordset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QVariant>

#include <list>
#include <vector>

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2, AlignGeneral = 3 };

    struct ColumnInfo {
        QString caption;
        QString dataField;
        QString numberFormat;
        int alignment = AlignGeneral;
        bool locked = false;
    };

    explicit RecordsetModel(QObject* parent = nullptr);
    ~RecordsetModel() override;

    // The rows shown: those of source (any handle on them); nothing for a null handle.
    void setRecordset(const db::Recordset& source);
    db::Recordset recordset() const { return m_source; }

    void insertColumnInfo(int index, const ColumnInfo& info);
    void removeColumnInfo(int index);
    void setColumnInfo(int index, const ColumnInfo& info);
    const ColumnInfo& columnInfo(int index) const { return m_columns.at(size_t(index)); }

    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }

    // Bookmark of the row at a position, empty when it cannot be read.
    QByteArray bookmarkAt(int position) const;
    // Position of the source's current row, -1 when it has none.
    int currentRow() const;

    // Rows of the recordset; more than kWindow are shown through the window.
    static constexpr int kWindow = 1024;
    int totalRows() const;
    bool windowed() const { return totalRows() > kWindow; }
    int first() const { return m_first; }
    // Moves the window to start at position (kept within the rows); the
    // model's rows then show other records.
    void setFirst(int position);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The characters the column's text field holds; 0 when it is no text
    // field of a declared size.
    int textLimit(int column) const;

    // How many rows were read from the recordset so far (for measurements).
    qint64 rowsRead() const { return m_rowsRead; }

signals:
    // Writing a cell failed; nothing was stored.
    void writeFailed(const AppError& error);
    // The rows of the recordset grew or shrank without the model's rows
    // doing so (the window stays full), or the window moved by itself.
    void totalChanged();

private:
    struct CachedRow {
        int row = -1;
        std::vector<QVariant> values;   // one per column
    };

    const CachedRow& rowValues(int row) const;
    void resolveFields();
    void dropRows();
    void watch();
    void sourceReset();
    void windowChanged();

    db::Recordset m_source;
    mutable db::Recordset m_reader;
    std::vector<ColumnInfo> m_columns;
    std::vector<int> m_fieldIndex;          // per column, -1 when the field is unknown
    bool m_editable = false;

    static constexpr size_t kCachedRows = 512;
    mutable std::list<CachedRow> m_rows;    // most recently used first
    mutable QHash<int, std::list<CachedRow>::iterator> m_rowIndex;
    mutable qint64 m_rowsRead = 0;
    QList<QMetaObject::Connection> m_watch;
    int m_first = 0;
    bool m_rowsMoving = false;      // an append or delete is signalled as rows inserted or removed
};
