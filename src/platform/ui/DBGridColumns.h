#pragma once
// The column collection of a DBGrid: columns added at an index, removed by
// index, each showing one field with a caption, a width in twips, an
// alignment and a number format.

#include "platform/ui/RecordsetModel.h"

#include <QString>

#include <memory>
#include <vector>

class DBGrid;

class DBGridColumn {
public:
    QString Caption() const { return m_info.caption; }
    void setCaption(const QString& caption);
    QString DataField() const { return m_info.dataField; }
    void setDataField(const QString& field);
    int Width() const { return m_width; }                 // twips
    void setWidth(int twipsValue);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    // 0 left, 1 right, 2 centre, 3 general (numbers and dates right, text left; the default).
    int Alignment() const { return m_info.alignment; }
    void setAlignment(int alignment);
    // A named format ("Currency", "Short Date", "Yes/No" ...) or a pattern; "" shows values plainly.
    QString NumberFormat() const { return m_info.numberFormat; }
    void setNumberFormat(const QString& format);
    bool Locked() const { return m_info.locked; }         // not editable in the grid
    void setLocked(bool locked);
    int ColIndex() const;

private:
    friend class DBGridColumns;
    friend class DBGrid;
    explicit DBGridColumn(DBGrid* grid);
    void changed();

    DBGrid* m_grid;
    RecordsetModel::ColumnInfo m_info;
    int m_width = 1500;
    bool m_visible = true;
};

class DBGridColumns {
public:
    // A new column at index (0 .. Count()); error 9 outside that range.
    DBGridColumn& Add(int index);
    void Remove(int index);                              // error 9 for an unknown index
    int Count() const { return int(m_columns.size()); }
    DBGridColumn& Item(int index);
    const DBGridColumn& Item(int index) const;
    DBGridColumn& operator[](int index) { return Item(index); }
    const DBGridColumn& operator[](int index) const { return Item(index); }

private:
    friend class DBGrid;
    friend class DBGridColumn;
    explicit DBGridColumns(DBGrid* grid) : m_grid(grid) {}
    int indexOf(const DBGridColumn* column) const;
    void check(int index, int count) const;

    DBGrid* m_grid;
    std::vector<std::unique_ptr<DBGridColumn>> m_columns;
};
