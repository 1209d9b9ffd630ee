#pragma once
// DBGrid: a table view of a DataControl's recordset.
//
// The grid shows the columns of its collection (Columns()), reading rows on
// demand through a RecordsetModel. It follows the data control: a new
// recordset is shown under the same columns, and the current row follows
// the control's current row on every Reposition. A row the user clicks or
// reaches with the keys becomes the data control's current row (through its
// bookmark, so the control stores its edits and raises Validate first).
//
// With AllowUpdate a cell can be edited in place; the value is written to
// that row at once. A write the database refuses raises Error (the default,
// Response 1, shows the message) and stores nothing.
//
// A large set is shown through the model's window: the vertical scroll bar
// runs over every row of the set (its value is the top row's position) and
// the grid moves the window as it scrolls, keeping the current row's
// position; keys move over the whole set.

#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DataControl.h"

#include <QPointer>
#include <QTableView>


class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    void setDataSource(DataControl* control);
    DataControl* DataSource() const { return m_control; }

    DBGridColumns& Columns() { return m_columns; }
    const DBGridColumns& Columns() const { return m_columns; }

    // While one lives, columns removed or added one by one lay the grid out
    // once, when it ends, instead of after each column: each layout measures
    // every header caption again.
    class ColumnChanges {
    public:
        explicit ColumnChanges(DBGrid* grid);
        ~ColumnChanges();
        ColumnChanges(const ColumnChanges&) = delete;
        ColumnChanges& operator=(const ColumnChanges&) = delete;

    private:
        DBGrid* m_grid;
    };

    bool AllowUpdate() const { return m_allowUpdate; }
    void setAllowUpdate(bool allow);

    // A narrow column before the rows that marks the current one; off by default.
    bool RecordSelectors() const;
    void setRecordSelectors(bool on);

    // Current column, -1 for none. Setting it keeps the current row.
    int Col() const;
    void setCol(int column);

    // Columns selected by a header click; -1 when none. Setting -1 clears the selection.
    int SelStartCol() const { return m_selStartCol; }
    void setSelStartCol(int column);
    int SelEndCol() const { return m_selEndCol; }
    void setSelEndCol(int column);

    // Shows the data control's recordset again under the same columns.
    void ReBind();
    // Repaints the visible cells.
    void Refresh();

    RecordsetModel* recordsetModel() const { return m_model; }
    // Rows of the set shown and the model row of a position (-1 while the
    // position lies outside the window).
    int RowCount() const;
    int modelRow(int position) const;

signals:
    void HeadClick(int ColIndex);
    void DblClick();
    void RowColChange(int LastRow, int LastCol);
    void Error(int DataError, int& Response);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    friend class DBGridColumns;
    friend class DBGridColumn;

    void columnInserted(int index);
    void columnRemoved(int index);
    void applyColumn(int index);
    void applyAllColumns();
    void applyGeometry(int index);
    void followDataControl();
    void recordsetReplaced();
    void moveDataControlTo(int row);
    void headerClicked(int column);
    void selectColumns();
    void sectionResized(int index, int oldSize, int newSize);
    void cellWriteFailed(const AppError& error);
    int fullRows() const;
    int topPosition() const;
    void showFrom(int top);
    void showPosition(int position, ScrollHint hint);
    void placeCurrent();

    DBGridColumns m_columns;
    RecordsetModel* m_model;
    QPointer<DataControl> m_control;
    QList<QMetaObject::Connection> m_controlWatch;
    bool m_allowUpdate = false;
    int m_selStartCol = -1;
    int m_selEndCol = -1;
    int m_userMoving = 0;           // inside a mouse or key event of the user
    bool m_following = false;       // setting the current row from the data control
    bool m_applying = false;        // setting column geometry from the collection
    bool m_placing = false;         // the base class moves the scroll bar in window rows
    int m_currentPosition = -1;     // position of the current row while windowed
    int m_top = 0;                  // position of the top row while windowed
    bool m_wasWindowed = false;     // at the last geometry update
    int m_columnChanges = 0;        // ColumnChanges alive
    bool m_layoutPutOff = false;    // a layout asked for while they were
};
