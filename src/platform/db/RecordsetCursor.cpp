// Position and field access of a recordset handle.
#include "platform/db/RecordsetImpl.h"

#include "platform/db/DbOptions.h"

namespace db::detail {

// Opens a cursor on a row store, places it and gives it field access. The store may be shared
// between cursors, while position, pending edit and last row read belong to each cursor. ReadField
// looks in the edit buffer first and then, through CurrentRow, in the store; WriteField changes
// only the buffer, so an edit must have begun.
std::shared_ptr<Cursor> OpenCursor(std::shared_ptr<Connection> conn, const SourceDef& def)
{
    auto c = std::make_shared<Cursor>();
    c->store = RowStore::Open(std::move(conn), def);
    PlaceFirst(*c);
    return c;
}

void Reopen(Cursor& c)
{
    // The new store is opened before anything is given up: if that throws, the cursor keeps its
    // old rows, position and pending edit.
    auto fresh = RowStore::Open(c.store->conn, c.store->def);
    CancelEdit(c);
    const bool listening = c.notifier != nullptr;
    // Must come before the swap, since unlisten works on whatever store the cursor holds then.
    c.unlisten();
    c.store = std::move(fresh);
    c.lastModified.clear();
    c.noMatch = false;
    PlaceFirst(c);
    if (listening) {
        c.listen();
        emit c.notifier->reset();
    }
}

void PlaceFirst(Cursor& c)
{
    if (c.store->visibleCount() > 0)
        PlaceOn(c, c.store->nextVisible(-1));
    else
        PlaceOn(c, -1);
}

void PlaceOn(Cursor& c, qint64 slot)
{
    // With five rows, -1 lands before the first, 0 to 4 on a row and 5 after the last. Deleted
    // slots are not filtered here; CurrentRow refuses them.
    if (slot < 0) {
        c.pos = Cursor::Pos::BeforeFirst;
        c.slot = -1;
    } else if (slot >= c.store->rowCount) {
        c.pos = Cursor::Pos::AfterLast;
        c.slot = -1;
    } else {
        c.pos = Cursor::Pos::OnRow;
        c.slot = slot;
    }
}

void CancelEdit(Cursor& c)
{
    c.editMode = dbEditNone;
    c.edit.clear();
    c.touched.clear();
}

const Cell* CurrentRow(Cursor& c)
{
    if (c.pos != Cursor::Pos::OnRow)
        throw err::Make(err::NoCurrentRecord, kRecordsetSource);
    RowStore& s = *c.store;
    if (c.cachedRow && c.cachedSlot == c.slot && c.cachedGeneration == s.generation)
        return c.cachedRow;
    if (s.isDeleted(c.slot))
        throw err::Make(err::RecordDeleted, kRecordsetSource);
    const Cell* r = s.row(c.slot);
    if (!r)
        throw err::Make(err::RecordDeleted, kRecordsetSource);
    c.cachedRow = r;
    c.cachedSlot = c.slot;
    c.cachedGeneration = s.generation;
    return r;
}

int FieldOrThrow(const RowStore& s, const QString& name)
{
    const int index = s.fieldIndex(name);
    if (index < 0)
        throw err::Make(err::ItemNotFound, kRecordsetSource);
    return index;
}

QVariant ReadField(Cursor& c, int col)
{
    RowStore& s = *c.store;
    if (c.editMode != dbEditNone) {
        if (c.touched[size_t(col)]) {
            const QVariant& v = c.edit[size_t(col)];
            const Column& column = s.cols[size_t(col)];
            return column.typed && v.isValid() ? FromStorage(v, column.type) : v;
        }
        // A field not yet set in a new row reads as Null, without needing a current row.
        if (c.editMode == dbEditAdd)
            return QVariant();
    }
    const Cell* r = CurrentRow(c);
    return s.convert(col, r[col], s.arenaOf(c.slot));
}

void WriteField(Cursor& c, int col, const QVariant& value)
{
    if (c.editMode == dbEditNone)
        throw err::Make(err::UpdateWithoutEdit, kRecordsetSource);
    RowStore& s = *c.store;
    const Column& column = s.cols[size_t(col)];
    // A new row is inserted into the main table alone, so columns of joined tables are refused
    // while adding.
    if (!column.updatable || (c.editMode == dbEditAdd && column.tableIndex != s.mainTable))
        throw err::Make(err::FieldNotUpdatable, kRecordsetSource);
    c.edit[size_t(col)] = column.typed ? ToStorage(value, column.type) : value;
    c.touched[size_t(col)] = 1;
}


Cursor::~Cursor()
{
    // The store keeps plain pointers to its listeners and may outlive this cursor.
    unlisten();
}

void Cursor::listen()
{
    if (store && std::find(store->listeners.begin(), store->listeners.end(), this) == store->listeners.end())
        store->listeners.push_back(this);
}

void Cursor::unlisten()
{
    if (store)
        store->listeners.erase(std::remove(store->listeners.begin(), store->listeners.end(), this), store->listeners.end());
}

} // namespace db::detail
