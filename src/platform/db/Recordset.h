#pragma once
// Recordset: the rows of a table or query with a current row.
//
// Keyset model. A dynaset reads only the integer keys of its rows, in the
// query's order, when it opens (one cheap statement the database can answer
// from an index). The position of a row in that key list is its slot; a
// bookmark names a slot. Field values are read on demand, one page of slots
// at a time by key, and kept in a bounded cache. Rows added through the set
// are appended as new slots and stay visible until the next Requery, whether
// or not they match the query; rows deleted through it are marked deleted in
// the shared key list. Clones share keys, cache and marks (a Clone copies no
// row) and keep a position of their own.
//
// The key is the integer primary key of the query's base table: the main
// table the saved query names, else the table of the first selected column
// that is its table's integer primary key. Writes go to the table each
// edited field comes from, found from the column's origin and located by
// that table's key, which the query must select. A query without such a key
// (DISTINCT, GROUP BY, UNION, a join repeating the key) and every snapshot
// hold their rows in memory instead and are read-only.
//
// Handles behave like object references: copies are the same recordset; a
// default-constructed handle is "nothing".

#include "platform/db/DbOptions.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/RowNotifier.h"
#include "platform/db/StoredValue.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>

namespace db {

class Recordset;

namespace detail {
struct Cursor;
Recordset MakeRecordset(std::shared_ptr<Cursor> cursor);
}

// One column of a recordset, seen through a recordset handle: its value is
// the value in that handle's current row (or its pending edit).
class Field {
public:
    Field() = default;

    QString Name() const;
    FieldType Type() const;
    int Size() const;
    int OrdinalPosition() const;
    QString SourceTable() const;     // table the column comes from ("" for expressions)
    QString SourceField() const;     // column in that table
    bool DataUpdatable() const;      // can be written through this recordset

    QVariant Value() const;          // Null is an invalid QVariant
    void setValue(const QVariant& value) const;
    bool isNull() const { return !Value().isValid(); }

private:
    friend class Recordset;
    Field(std::shared_ptr<detail::Cursor> cursor, int index) : m_cursor(std::move(cursor)), m_index(index) {}
    std::shared_ptr<detail::Cursor> m_cursor;
    int m_index = -1;
};

// While one lives on a thread, the rows a recordset hands over on that
// thread in one pass of its statement (ReadRows, ReadStoredRows), the rows
// a recordset opened there holds in memory (a snapshot, a statement without
// its table's key) and the keys a keyset reads whole before its first row
// are read by a reader beside the database's connection on another thread,
// where nothing uncommitted of this connection is to be seen; waiting is called
// about every twentieth of a second while no row is ready (the statement
// sorts or seeks its first row), so that the caller's windows answer
// meanwhile. waiting must not change the data the rows come from.
class RowsWaiting {
public:
    explicit RowsWaiting(std::function<void()> waiting);
    ~RowsWaiting();
    RowsWaiting(const RowsWaiting&) = delete;
    RowsWaiting& operator=(const RowsWaiting&) = delete;

    // The innermost on this thread; nullptr when none lives.
    static const RowsWaiting* Current();
    // Called on the reading thread before the statement runs there (a test
    // holds the statement there); empty: nothing.
    static void SetReadStarts(std::function<void()> hook);
    void wait() const { m_waiting(); }

private:
    std::function<void()> m_waiting;
    const RowsWaiting* m_outer;
};

class Recordset {
public:
    Recordset() = default;
    bool isNull() const { return !m_cursor; }
    explicit operator bool() const { return !isNull(); }
    friend bool operator==(const Recordset& a, const Recordset& b) { return a.m_cursor == b.m_cursor; }

    int Type() const;                 // dbOpenDynaset or dbOpenSnapshot
    bool Updatable() const;
    QString Name() const;             // table or query name, or the SQL text
    QString SQL() const;              // the statement the rows come from

    // Position. With no current row, reading a field raises 3021.
    bool IsBOF() const;
    bool IsEOF() const;
    qint64 RecordCount() const;       // exact, deleted rows not counted
    qint64 AbsolutePosition() const;  // 0-based, -1 without a current row
    void setAbsolutePosition(qint64 position);
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(qint64 rows);

    QByteArray Bookmark() const;      // valid in every clone; 3021 without a current row
    void setBookmark(const QByteArray& bookmark);
    QByteArray LastModified() const;  // bookmark of the row last added or changed

    // Criteria in the older expression dialect ("Nachname = 'O''Brien'",
    // "Datum >= #3/1/2004#"). Without a match NoMatch() is true and the
    // current row stays as it was.
    void FindFirst(const QString& criteria);
    void FindNext(const QString& criteria);
    void FindPrevious(const QString& criteria);
    void FindLast(const QString& criteria);
    bool NoMatch() const;

    // Filter and Sort take effect in the recordset opened from this one.
    // Text columns named in them compare and sort the German way (see
    // TextOrder.h). A filter's values may be bound: each :Name in its text
    // takes the value of that name (also where the set's own query uses the
    // same name), so a typed value never becomes part of the SQL text.
    QString Filter() const;
    void setFilter(const QString& filter);
    void setFilter(const QString& filter, const QList<QPair<QString, QVariant>>& values);
    QString Sort() const;
    void setSort(const QString& sort);
    Recordset OpenRecordset(int type = 0, int options = 0) const;   // type 0: the same type
    // Readies on another thread what a sort of these rows by one column
    // reads with (the connections that read beside this one), so that the
    // first sort does not open them. Returns at once; nothing for a closed
    // set or one held in memory.
    void PrepareSortAhead() const;

    // Every row from the first, each one's values of the given columns
    // handed to row; this handle's position stays. Where the rows are still
    // those the set's statement gives (nothing changed in the database
    // since they were counted, none added or deleted through the set), they
    // come from one pass of the statement; else, and from a row the
    // statement gives at another place on, one at a time as MoveNext finds
    // them.
    void ReadRows(const QList<int>& columns, const std::function<void(const QVariantList&)>& row) const;
    // The same rows as the database holds them, for a reader that writes
    // them on as they are (an export): row.at(i) tells a value of the i-th
    // column asked for without making it, and row.value(i) makes the value
    // ReadRows would hand over where the stored form does not tell it plainly.
    void ReadStoredRows(const QList<int>& columns, const std::function<void(const StoredRow&)>& row) const;

    Recordset Clone() const;          // shares the rows; no current row until moved
    // Whether a bookmark of one is valid in the other: both open on the same
    // rows (one a clone of the other, or both clones of a third).
    bool SharesRowsWith(const Recordset& other) const;
    // The column holding the integer key of the rows' base table, by which
    // the same row is found in another set of that table; "" for rows held
    // in memory without such a key.
    QString KeyField() const;
    void Requery();                   // re-reads this handle only; clones keep the old rows

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    int EditMode() const;             // dbEditNone, dbEditInProgress, dbEditAdd
    void Close();

    int FieldCount() const;
    Field Fields(int index) const;
    Field Fields(const QString& name) const;   // case-insensitive; 3265 when unknown
    Field operator[](int index) const { return Fields(index); }
    Field operator[](const QString& name) const { return Fields(name); }
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    void setValue(int index, const QVariant& value);
    void setValue(const QString& name, const QVariant& value);

    // Signals for views over this handle; created on first use.
    RowNotifier* notifier() const;

private:
    friend Recordset detail::MakeRecordset(std::shared_ptr<detail::Cursor> cursor);
    explicit Recordset(std::shared_ptr<detail::Cursor> cursor) : m_cursor(std::move(cursor)) {}
    detail::Cursor& cursor() const;
    std::shared_ptr<detail::Cursor> m_cursor;
};

} // namespace db
