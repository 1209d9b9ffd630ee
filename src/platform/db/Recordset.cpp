/*
 * Carries out the calls on a recordset and its fields against a cursor, which holds position,
 * pending edit, filter and sort, and against the row store beneath it, which clones share. Most
 * calls pass through one guard that refuses a missing or closed cursor before any work is done.
 * Filter and sort act only when a further set is opened from this one. Long reads can run on a
 * second connection in a thread of their own while the caller's thread keeps answering through its
 * RowsWaiting object; where that does not work out, the connection itself reads.
 */
#include "platform/db/Recordset.h"

#include "platform/db/RecordsetImpl.h"
#include "platform/db/RecordsetRows.h"
#include "platform/db/Sql.h"
#include "platform/db/SqlTokens.h"
#include "platform/db/TextOrder.h"

#include "platform/db/Database.h"
#include "platform/db/JournalFolding.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace db {

using detail::Cursor;
using detail::RowStore;

namespace {

// Gate for the calls on a cursor: error 91 when there is none, ObjectInvalid when it is closed or
// has lost its store, otherwise f runs inside Guarded for the store's connection. The return type
// is decltype(auto) so that a callback declared to return a reference, as in cursor(), hands out
// the cursor itself and not a copy.
template <class F>
decltype(auto) WithCursor(const std::shared_ptr<Cursor>& p, F&& f)
{
    if (!p)
        throw err::Make(91, detail::kRecordsetSource);
    Cursor& c = *p;
    if (c.closed || !c.store)
        throw err::Make(err::ObjectInvalid, detail::kRecordsetSource);
    return detail::Guarded(c.store->conn.get(), [&]() -> decltype(auto) { return f(c); });
}

// Also called for its range check alone, with the result dropped, ahead of store functions that
// take a bare index.
const detail::Column& columnOf(Cursor& c, int index)
{
    if (index < 0 || index >= c.store->columnCount())
        throw err::Make(err::ItemNotFound, detail::kRecordsetSource);
    return c.store->cols[size_t(index)];
}

// The innermost RowsWaiting alive on this thread. Being per thread, it is null on the reading
// threads started below, so work running there does not start a further thread by itself.
thread_local const RowsWaiting* t_rowsWaiting = nullptr;

// Whether a reader beside the connection reads the statement as the
// connection does: the connection reads some of the file's views in German
// order through views of its own (temporary ones of the same names), which
// a reader beside does not have; a statement naming one of them is read by
// the connection itself.
bool ReadsAlikeBeside(detail::Connection& c, const QString& sql)
{
    // When the list of temporary objects cannot be read, the answer is false, and the read stays
    // on the connection that knows them.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(c.h, "SELECT name FROM temp.sqlite_master WHERE type IN ('view', 'table')", -1, &st, nullptr)
        != SQLITE_OK)
        return false;
    const QString text = sql.toLower();
    bool alike = true;
    while (alike && sqlite3_step(st) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower();
        // Only a whole word counts as a use of the name. With a temporary view "kunde", the text
        // "kundennr" goes on, because an "n" follows the match, while "kunde.ort" gives false. The
        // search does not tell literals from names, so a mention in a literal also keeps the read
        // on the connection.
        for (qsizetype at = text.indexOf(name); alike && at >= 0; at = text.indexOf(name, at + 1)) {
            const auto part = [](QChar ch) { return ch.isLetterOrNumber() || ch == QLatin1Char('_'); };
            const qsizetype end = at + name.size();
            alike = (at > 0 && part(text.at(at - 1))) || (end < text.size() && part(text.at(end)));
        }
    }
    sqlite3_finalize(st);
    return alike;
}

// Guards the hook below, which reading threads fetch while another thread may replace it. They
// copy it under the lock and call the copy after letting go, so a slow hook holds up nobody else.
std::mutex& readStartsLock()
{
    static std::mutex lock;
    return lock;
}

std::function<void()>& readStarts()
{
    static std::function<void()> hook;
    return hook;
}

// Rows read beside, handed from the reading thread to the caller's: their
// cells, each text's and blob's bytes at its offset in bytes.
struct RowBatch {
    std::vector<detail::Cell> cells;
    std::string bytes;
    size_t rows = 0;
};

// Shared by the two threads of one read. The lock covers batches, done and failure; stop is atomic
// because the progress handler looks at it without taking the lock.
struct RowChannel {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<RowBatch> batches;
    bool done = false;
    bool opened = false;               // the statement runs beside
    std::exception_ptr failure;
    std::atomic_bool stop{false};
};

// Thrown on the reading thread to get out of the running statement once the caller wants no more
// rows; it is caught apart from real errors and not reported.
struct StopReading {};

// The store's statement run on a reader beside its connection, on a thread
// of its own, each row's cells handed to take here as they come; waiting
// while none is ready. False, nothing handed over, when the statement
// cannot run there (the reader does not open, or the statement names what
// only this connection knows); take's exception ends the read and comes
// through.
bool ReadBeside(RowStore& s, const std::vector<bool>& wanted, const detail::CellSink& take, const RowsWaiting& waiting)
{
    // A batch is handed on at 256 rows or at one mebibyte of text and blob bytes, whichever comes
    // first. With 8 batches waiting the reader pauses, so a slow caller has about 8 * 256 = 2048
    // rows queued and not the whole result.
    constexpr size_t kBatchRows = 256;
    constexpr size_t kBatchBytes = size_t(1) << 20;
    constexpr size_t kBatchesAhead = 8;
    RowChannel channel;
    // Copied before the thread starts, so the reader does not touch the store while the caller's
    // thread goes on using it.
    const QString path = s.conn->path;
    const detail::SourceDef def = s.def;
    const int n = s.columnCount();
    std::thread reader([&channel, path, def, wanted, n] {
        sqlite3* h = db::OpenSideReader(path);
        RowBatch batch;
        // Passes the filled batch to the caller. Before the end it waits for room and throws when
        // the read is called off; the last call does neither, so it may stand outside the try
        // block and done gets set even after a failure.
        const auto hand = [&](bool last) {
            std::unique_lock<std::mutex> guard(channel.lock);
            if (!last) {
                channel.changed.wait(guard, [&] { return channel.batches.size() < kBatchesAhead || channel.stop.load(); });
                if (channel.stop.load())
                    throw StopReading{};
            }
            if (batch.rows > 0)
                channel.batches.push_back(std::move(batch));
            // A moved-from batch has no defined content; a fresh one makes row count and byte
            // offsets start at zero again.
            batch = RowBatch();
            channel.done = last;
            channel.changed.notify_all();
        };
        std::function<void()> starts;
        {
            const std::lock_guard<std::mutex> guard(readStartsLock());
            starts = readStarts();
        }
        if (h && starts)
            starts();
        if (h) {
            sqlite3_exec(h, "PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);
            // A read called off stops inside its statement, too.
            sqlite3_progress_handler(h, 1000, [](void* flag) { return static_cast<RowChannel*>(flag)->stop.load() ? 1 : 0; },
                                     &channel);
            try {
                auto side = std::make_shared<detail::Connection>();
                side->path = path;
                side->h = h;
                const detail::CellSink keep = [&](const detail::Cell* all, const char* const* arenas, RowStore&) {
                    // Marked at the first row, not when the statement is prepared. A statement
                    // that fails earlier, or gives no rows, therefore counts as not run here and
                    // is given to the connection.
                    if (!channel.opened) {
                        const std::lock_guard<std::mutex> guard(channel.lock);
                        channel.opened = true;
                    }
                    for (int i = 0; i < n; ++i) {
                        detail::Cell cell = all[i];
                        if (cell.kind == detail::Cell::Text || cell.kind == detail::Cell::Blob) {
                            // The bytes move into the batch and the offset is rewritten to match:
                            // with 10 bytes there already, a text of 5 bytes gets offset 10 and
                            // the next one 15.
                            const size_t at = batch.bytes.size();
                            batch.bytes.append(arenas[i] + cell.s.off, cell.s.len);
                            cell.s.off = quint32(at);
                        }
                        batch.cells.push_back(cell);
                    }
                    // Checked after the last cell of a row, so a batch holds whole rows only.
                    if (++batch.rows >= kBatchRows || batch.bytes.size() >= kBatchBytes)
                        hand(false);
                };
                {
                    // Prepared here: a statement this reader cannot prepare is
                    // read by the connection itself.
                    detail::RowStore::Stream(side, def, {}, nullptr, nullptr, nullptr, &wanted, &keep);
                }
                // The connection object lets go before the handle is closed below; after an
                // exception, unwinding has already dropped it by then.
                side.reset();
            } catch (const StopReading&) {
            } catch (...) {
                const std::lock_guard<std::mutex> guard(channel.lock);
                channel.failure = std::current_exception();
            }
            sqlite3_close_v2(h);
        }
        // Reached also when no reader could be opened. Without it the caller's loop would wait for
        // ever.
        hand(true);
    });
    bool handed = false;
    std::exception_ptr stopped;
    // Whatever take or the waiting call throws is held back until the thread has been joined: the
    // thread refers to channel in this frame, and destroying a std::thread that is still joinable
    // ends the program.
    try {
        std::vector<const char*> arenas(size_t(n), nullptr);
        for (;;) {
            RowBatch batch;
            {
                std::unique_lock<std::mutex> guard(channel.lock);
                if (channel.batches.empty() && !channel.done) {
                    // Wakes at least every 50 milliseconds without rows, so the caller's waiting
                    // function gets its turn during a slow statement.
                    channel.changed.wait_for(guard, std::chrono::milliseconds(50),
                                             [&] { return !channel.batches.empty() || channel.done; });
                }
                // The queue is emptied before done is looked at; the other way round, the last
                // batches would be lost.
                if (channel.batches.empty()) {
                    if (channel.done)
                        break;
                    // The waiting function runs without the lock, so the reader can go on handing
                    // over batches meanwhile.
                    guard.unlock();
                    waiting.wait();
                    continue;
                }
                batch = std::move(channel.batches.front());
                channel.batches.pop_front();
                channel.changed.notify_all();
            }
            // The columns of a batch share one byte buffer. Its address is taken only now, after
            // the move, because a short string's data moves with the object.
            std::fill(arenas.begin(), arenas.end(), batch.bytes.data());
            handed = true;
            // Cells lie row after row: with 5 columns, row 2 starts at cell 10.
            for (size_t r = 0; r < batch.rows; ++r)
                take(&batch.cells[r * size_t(n)], arenas.data(), s);
        }
    } catch (...) {
        stopped = std::current_exception();
    }
    {
        // Set on the normal way out too, where the reader is done already. Setting it under the
        // lock keeps a reader that is just about to wait for room from missing the wake-up.
        const std::lock_guard<std::mutex> guard(channel.lock);
        channel.stop.store(true);
        channel.changed.notify_all();
    }
    reader.join();
    if (stopped)
        std::rethrow_exception(stopped);
    // Not run beside at all: the connection reads them itself.
    if (!handed && !channel.opened)
        return false;
    // Rows have been handed over by now, so starting again on the connection would deliver them
    // twice; the error goes to the caller instead.
    if (channel.failure)
        std::rethrow_exception(channel.failure);
    return true;
}

} // namespace

// Runs work with a second connection on another thread while this one keeps calling the waiting
// function. False means that the caller has to do the work on its own connection: no RowsWaiting
// here, a transaction or savepoint open (its uncommitted changes are not visible to a second
// connection), a temporary view or table named in the statement, no reader, or work that threw. In
// the last case work may have run partly, so it must bear being run again from the start.
bool detail::RunBeside(const std::shared_ptr<Connection>& conn, const QString& sql,
                       const std::function<void(const std::shared_ptr<Connection>&)>& work)
{
    const RowsWaiting* waiting = RowsWaiting::Current();
    if (!waiting || !sqlite3_get_autocommit(conn->h) || conn->savepointDepth != 0 || !ReadsAlikeBeside(*conn, sql))
        return false;
    struct Running {
        std::mutex lock;
        std::condition_variable changed;
        bool done = false;
        bool worked = false;
    } running;
    const QString path = conn->path;
    std::thread reader([&running, &work, path] {
        bool worked = false;
        std::function<void()> starts;
        {
            const std::lock_guard<std::mutex> guard(readStartsLock());
            starts = readStarts();
        }
        if (sqlite3* h = db::OpenSideReader(path)) {
            // A query's lookups read the same pages again and again: the
            // page cache of the program's own connection, not a scan's.
            sqlite3_exec(h, "PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);
            auto side = std::make_shared<Connection>();
            side->path = path;
            side->h = h;
            // Unlike in ReadBeside, no close follows here: the connection object is marked as the
            // owner of its handle.
            side->ownsHandle = true;
            if (starts)
                starts();
            try {
                work(side);
                worked = true;
            } catch (...) {
                // done again by the connection itself, which says what fails
            }
        }
        // Also reached when no reader opened; worked is false then, and the loop below still ends.
        const std::lock_guard<std::mutex> guard(running.lock);
        running.worked = worked;
        running.done = true;
        running.changed.notify_all();
    });
    for (;;) {
        {
            std::unique_lock<std::mutex> guard(running.lock);
            if (running.changed.wait_for(guard, std::chrono::milliseconds(50), [&] { return running.done; }))
                break;
        }
        try {
            waiting->wait();
        } catch (...) {
            // The thread uses running and work by reference, so it must end before this frame is
            // left. Nothing calls it off: the exception waits until work has finished.
            reader.join();
            throw;
        }
    }
    reader.join();
    return running.worked;
}

// Objects of this class nest: the new one hides the outer one until its destructor puts that back.
// They must therefore be destroyed on the thread that made them, the last one first.
RowsWaiting::RowsWaiting(std::function<void()> waiting) : m_waiting(std::move(waiting)), m_outer(t_rowsWaiting)
{
    t_rowsWaiting = this;
}

RowsWaiting::~RowsWaiting()
{
    t_rowsWaiting = m_outer;
}

const RowsWaiting* RowsWaiting::Current()
{
    return t_rowsWaiting;
}

// Takes effect for reads that start afterwards; a thread that has fetched its copy already keeps
// calling the old hook. The hook runs on the reading thread, so it must not count on being called
// on the thread that set it.
void RowsWaiting::SetReadStarts(std::function<void()> hook)
{
    const std::lock_guard<std::mutex> guard(readStartsLock());
    readStarts() = std::move(hook);
}

Recordset detail::MakeRecordset(std::shared_ptr<Cursor> cursor)
{
    return Recordset(std::move(cursor));
}

// The checks are made once, here. The reference stays usable only while a recordset or field holds
// the cursor, and it does not notice a later Close.
detail::Cursor& Recordset::cursor() const
{
    return WithCursor(m_cursor, [](Cursor& c) -> Cursor& { return c; });
}

// --- Field -----------------------------------------------------------------

QString Field::Name() const
{
    return WithCursor(m_cursor, [&](Cursor& c) { return columnOf(c, m_index).name; });
}

FieldType Field::Type() const
{
    return WithCursor(m_cursor, [&](Cursor& c) {
        columnOf(c, m_index);
        return c.store->fieldType(m_index);
    });
}

int Field::Size() const
{
    return WithCursor(m_cursor, [&](Cursor& c) { return columnOf(c, m_index).size; });
}

// Answered without the cursor, so it still works after the set is closed.
int Field::OrdinalPosition() const
{
    return m_index;
}

QString Field::SourceTable() const
{
    return WithCursor(m_cursor, [&](Cursor& c) { return columnOf(c, m_index).table; });
}

QString Field::SourceField() const
{
    return WithCursor(m_cursor, [&](Cursor& c) { return columnOf(c, m_index).origin; });
}

bool Field::DataUpdatable() const
{
    return WithCursor(m_cursor, [&](Cursor& c) { return columnOf(c, m_index).updatable; });
}

QVariant Field::Value() const
{
    return WithCursor(m_cursor, [&](Cursor& c) {
        columnOf(c, m_index);
        return detail::ReadField(c, m_index);
    });
}

void Field::setValue(const QVariant& value) const
{
    WithCursor(m_cursor, [&](Cursor& c) {
        columnOf(c, m_index);
        detail::WriteField(c, m_index, value);
    });
}

// --- properties ------------------------------------------------------------

int Recordset::Type() const
{
    // Only two kinds are reported: forward-only counts as a snapshot, any other type as a dynaset.
    return WithCursor(m_cursor, [](Cursor& c) {
        const int t = c.store->def.type;
        return t == dbOpenSnapshot || t == dbOpenForwardOnly ? int(dbOpenSnapshot) : int(dbOpenDynaset);
    });
}

bool Recordset::Updatable() const
{
    return WithCursor(m_cursor, [](Cursor& c) { return c.store->updatable; });
}

QString Recordset::Name() const
{
    return WithCursor(m_cursor, [](Cursor& c) { return c.store->def.name; });
}

QString Recordset::SQL() const
{
    return WithCursor(m_cursor, [](Cursor& c) { return c.store->def.sql; });
}

bool Recordset::IsBOF() const
{
    // An empty set is at both ends at once. The exception is a cursor still standing on a row that
    // has been deleted as the last one: it reports neither end until it is moved.
    return WithCursor(m_cursor, [](Cursor& c) {
        return c.pos == Cursor::Pos::BeforeFirst || (c.store->visibleCount() == 0 && c.pos != Cursor::Pos::OnRow);
    });
}

bool Recordset::IsEOF() const
{
    return WithCursor(m_cursor, [](Cursor& c) {
        return c.pos == Cursor::Pos::AfterLast || (c.store->visibleCount() == 0 && c.pos != Cursor::Pos::OnRow);
    });
}

qint64 Recordset::RecordCount() const
{
    return WithCursor(m_cursor, [](Cursor& c) { return c.store->visibleCount(); });
}

bool HasRows(const Recordset& rs)
{
    if (rs.isNull())
        return false;
    // A closed set refuses to count; it holds no rows.
    try {
        return rs.RecordCount() > 0;
    } catch (const AppError&) {
        return false;
    }
}

qint64 Recordset::AbsolutePosition() const
{
    // Counted among the rows not deleted: with slots 0 to 4 and slot 1 deleted, slot 3 is at
    // position 2. Off a row, or on a deleted one, the answer is -1.
    return WithCursor(m_cursor, [](Cursor& c) -> qint64 {
        if (c.pos != Cursor::Pos::OnRow || c.store->isDeleted(c.slot))
            return -1;
        return c.store->visibleIndex(c.slot);
    });
}

void Recordset::setAbsolutePosition(qint64 position)
{
    WithCursor(m_cursor, [&](Cursor& c) {
        // Checked before the pending edit is dropped, so a position out of range leaves edit and
        // place as they were.
        if (position < 0 || position >= c.store->visibleCount())
            throw err::Make(err::InvalidArgument, detail::kRecordsetSource);
        detail::CancelEdit(c);
        detail::PlaceOn(c, c.store->slotOfVisible(position));
    });
}

// --- moving ----------------------------------------------------------------

void Recordset::MoveFirst()
{
    WithCursor(m_cursor, [](Cursor& c) {
        // Moving drops a pending edit without storing it, and does so even when the move then
        // fails on an empty set.
        detail::CancelEdit(c);
        if (c.store->visibleCount() == 0)
            throw err::Make(err::NoCurrentRecord, detail::kRecordsetSource);
        detail::PlaceOn(c, c.store->nextVisible(-1));
    });
}

void Recordset::MoveLast()
{
    WithCursor(m_cursor, [](Cursor& c) {
        detail::CancelEdit(c);
        if (c.store->visibleCount() == 0)
            throw err::Make(err::NoCurrentRecord, detail::kRecordsetSource);
        // The search backwards starts one past the last slot, as the search in MoveFirst starts at
        // -1, one before the first.
        detail::PlaceOn(c, c.store->previousVisible(c.store->rowCount));
    });
}

void Recordset::MoveNext()
{
    WithCursor(m_cursor, [](Cursor& c) {
        detail::CancelEdit(c);
        // A cursor on a row just deleted may still move when no rows are left. A loop of Delete
        // and MoveNext thus arrives at the end after its last row instead of raising an error.
        if (c.pos == Cursor::Pos::AfterLast || (c.store->visibleCount() == 0 && c.pos != Cursor::Pos::OnRow))
            throw err::Make(err::NoCurrentRecord, detail::kRecordsetSource);
        detail::PlaceOn(c, c.store->nextVisible(c.pos == Cursor::Pos::BeforeFirst ? -1 : c.slot));
    });
}

void Recordset::MovePrevious()
{
    WithCursor(m_cursor, [](Cursor& c) {
        detail::CancelEdit(c);
        if (c.pos == Cursor::Pos::BeforeFirst || (c.store->visibleCount() == 0 && c.pos != Cursor::Pos::OnRow))
            throw err::Make(err::NoCurrentRecord, detail::kRecordsetSource);
        detail::PlaceOn(c, c.store->previousVisible(c.pos == Cursor::Pos::AfterLast ? c.store->rowCount : c.slot));
    });
}

// Moves by a number of visible rows, so deleted slots are not counted as steps. Overshooting is no
// error: from position 7 of 10 rows, Move 5 has target 12 and puts the cursor after the last row.
void Recordset::Move(qint64 rows)
{
    WithCursor(m_cursor, [&](Cursor& c) {
        RowStore& s = *c.store;
        // Stays on the row but drops a pending edit and the cached row, so the next read does not
        // take the old values. CurrentRow is called for its check only.
        if (rows == 0) {
            detail::CurrentRow(c);
            detail::CancelEdit(c);
            c.cachedRow = nullptr;
            return;
        }
        qint64 from;
        if (s.visibleCount() == 0)
            throw err::Make(err::NoCurrentRecord, detail::kRecordsetSource);
        // A deleted current row has no place of its own; its index is that of the next visible
        // row. With slot 2 of 0 to 4 deleted the index is 2: Move 1 starts from 1 and reaches
        // index 2, slot 3, while Move -1 starts from 2 and reaches slot 1.
        if (c.pos == Cursor::Pos::OnRow)
            from = s.visibleIndex(c.slot) - (s.isDeleted(c.slot) && rows > 0 ? 1 : 0);
        else if (c.pos == Cursor::Pos::BeforeFirst && rows > 0)
            from = -1;
        else if (c.pos == Cursor::Pos::AfterLast && rows < 0)
            from = s.visibleCount();
        else
            throw err::Make(err::NoCurrentRecord, detail::kRecordsetSource);
        detail::CancelEdit(c);
        const qint64 target = from + rows;
        if (target < 0)
            detail::PlaceOn(c, -1);
        else if (target >= s.visibleCount())
            detail::PlaceOn(c, s.rowCount);
        else
            detail::PlaceOn(c, s.slotOfVisible(target));
    });
}

// --- bookmarks -------------------------------------------------------------

QByteArray Recordset::Bookmark() const
{
    return WithCursor(m_cursor, [](Cursor& c) {
        if (c.pos != Cursor::Pos::OnRow)
            throw err::Make(err::NoCurrentRecord, detail::kRecordsetSource);
        if (c.store->isDeleted(c.slot))
            throw err::Make(err::RecordDeleted, detail::kRecordsetSource);
        return c.store->bookmark(c.slot);
    });
}

void Recordset::setBookmark(const QByteArray& bookmark)
{
    WithCursor(m_cursor, [&](Cursor& c) {
        // Looked up first, so an invalid bookmark changes neither the position nor a pending edit.
        const qint64 slot = c.store->slotOfBookmark(bookmark);
        if (slot < 0)
            throw err::Make(err::InvalidBookmark, detail::kRecordsetSource);
        detail::CancelEdit(c);
        c.pos = Cursor::Pos::OnRow;
        c.slot = slot;
    });
}

QByteArray Recordset::LastModified() const
{
    // Raises NoCurrentRecord as long as this cursor has no modified row on record.
    return WithCursor(m_cursor, [](Cursor& c) {
        if (c.lastModified.isEmpty())
            throw err::Make(err::NoCurrentRecord, detail::kRecordsetSource);
        return c.lastModified;
    });
}

// --- find, filter, sort ----------------------------------------------------

void Recordset::FindFirst(const QString& criteria)
{
    WithCursor(m_cursor, [&](Cursor& c) { detail::Find(c, criteria, detail::FindKind::First); });
}

void Recordset::FindNext(const QString& criteria)
{
    WithCursor(m_cursor, [&](Cursor& c) { detail::Find(c, criteria, detail::FindKind::Next); });
}

void Recordset::FindPrevious(const QString& criteria)
{
    WithCursor(m_cursor, [&](Cursor& c) { detail::Find(c, criteria, detail::FindKind::Previous); });
}

void Recordset::FindLast(const QString& criteria)
{
    WithCursor(m_cursor, [&](Cursor& c) { detail::Find(c, criteria, detail::FindKind::Last); });
}

bool Recordset::NoMatch() const
{
    return WithCursor(m_cursor, [](Cursor& c) { return c.noMatch; });
}

QString Recordset::Filter() const
{
    return WithCursor(m_cursor, [](Cursor& c) { return c.filter; });
}

void Recordset::setFilter(const QString& filter)
{
    // Passing an empty list also clears the values that belonged to the filter before.
    setFilter(filter, {});
}

void Recordset::setFilter(const QString& filter, const QList<QPair<QString, QVariant>>& values)
{
    // Only noted on the cursor: the rows of this set stay as they are, and the next OpenRecordset
    // on it applies the filter with these values.
    WithCursor(m_cursor, [&](Cursor& c) {
        c.filter = filter;
        c.filterValues = values;
    });
}

QString Recordset::Sort() const
{
    return WithCursor(m_cursor, [](Cursor& c) { return c.sort; });
}

void Recordset::setSort(const QString& sort)
{
    // Kept like the filter, without reordering this set.
    WithCursor(m_cursor, [&](Cursor& c) { c.sort = sort; });
}

namespace {

// A sort of one column of the set, "[Name]", "Name COLLATE DE" with ASC or
// DESC: the store can order the keys itself. False for anything else.
bool singleColumnSort(RowStore& s, const QString& sort, detail::SourceDef& def)
{
    using namespace sql::tokens;
    // Takes the sort apart by tokens. In "[Betrag] DESC" the first token is the column, DESC sets
    // the direction and i ends at 2, the number of tokens. In "a, b" i stops at 1 of 3, so the
    // answer is false and the sort is left to the database.
    std::vector<Token> t;
    for (Token& k : Lex(sort, Dialect::Legacy)) {
        if (!k.closed)
            return false;
        if (k.kind != Kind::Space && k.kind != Kind::Comment)
            t.push_back(std::move(k));
    }
    if (t.empty() || (t[0].kind != Kind::Name && t[0].kind != Kind::Bracket && t[0].kind != Kind::Quoted))
        return false;
    const QString name = t[0].kind == Kind::Name ? t[0].text : t[0].value;
    size_t i = 1;
    bool collated = false;
    if (i + 1 < t.size() && IsWord(t[i], "COLLATE")) {
        if (!IsWord(t[i + 1], kTextCollation))
            return false;
        collated = true;
        i += 2;
    }
    bool descending = false;
    if (i < t.size() && (IsWord(t[i], "ASC") || IsWord(t[i], "DESC"))) {
        descending = IsWord(t[i], "DESC");
        ++i;
    }
    // Anything left over is more than one plain column. A bare NULL is a literal, not a column
    // name, whereas [NULL] in brackets may be one.
    if (i != t.size() || (t[0].kind == Kind::Name && IsWord(t[0], "NULL")))
        return false;
    // One column of that name, named as it is (not an origin "table.field").
    int col = -1;
    for (int k = 0; k < s.columnCount(); ++k) {
        if (s.cols[size_t(k)].name.compare(name, Qt::CaseInsensitive) == 0) {
            // Two columns of the same name leave it open which one is meant.
            if (col >= 0)
                return false;
            col = k;
        }
    }
    if (col < 0)
        return false;
    const detail::Column& c = s.cols[size_t(col)];
    const bool german = collated || SortsAsText(s.fieldType(col));
    if (!german) {
        // As stored: only where the column compares byte by byte (a table
        // column without a collation of its own).
        if (c.table.isEmpty() || c.origin.isEmpty())
            return false;
        const char* collation = nullptr;
        // Fails, and so gives false, where the origin cannot be looked up as a table column; a
        // collation other than BINARY would order differently from the stored bytes.
        if (sqlite3_table_column_metadata(s.conn->h, nullptr, c.table.toUtf8().constData(), c.origin.toUtf8().constData(),
                                          nullptr, &collation, nullptr, nullptr, nullptr)
                != SQLITE_OK
            || !collation || qstricmp(collation, "BINARY") != 0)
            return false;
    }
    // A set already sorted by its store has its sort written into its SQL. Starting from its base
    // instead keeps a second sort from being wrapped around the first.
    def.sortBase = s.def.sortColumn.isEmpty() ? s.def.sql : s.def.sortBase;
    def.sortColumn = c.name;
    def.sortDescending = descending;
    def.sortGerman = german;
    return true;
}

} // namespace

Recordset Recordset::OpenRecordset(int type, int options) const
{
    return WithCursor(m_cursor, [&](Cursor& c) {
        // Works on a copy of the definition, parameters included, so this set is not changed. The
        // sort fields are cleared because they described this set's order, not the new one's.
        detail::SourceDef def = c.store->def;
        def.sortBase.clear();
        def.sortColumn.clear();
        // A set sorted by one column from rows without a filter on top: the
        // store orders their keys itself, the sort written below stays for
        // the set's description.
        if (c.filter.trimmed().isEmpty() && !c.sort.trimmed().isEmpty() && type != dbOpenSnapshot
            && type != dbOpenForwardOnly && !(type == 0 && (def.type == dbOpenSnapshot || def.type == dbOpenForwardOnly))
            && c.store->keyset && singleColumnSort(*c.store, c.sort, def)) {
            // The unsorted statement goes inside the brackets below. For the base "SELECT * FROM
            // t" and a sort by Name, the text becomes "SELECT * FROM (SELECT * FROM t) ORDER BY
            // ..." with the sort on the outside.
            def.sql = def.sortBase;
            def.sortSource = c.store;
        }
        const auto isText = detail::TextColumns(*c.store);
        QString sql = QStringLiteral("SELECT * FROM (") + def.sql + QLatin1Char(')');
        if (!c.filter.trimmed().isEmpty()) {
            // The filter's values join the statement's own parameters; rename carries the result
            // over into the filter text, so it must be passed along when that text is rewritten.
            const auto rename = detail::AddFilterValues(def.params, c.filterValues);
            sql += QStringLiteral(" WHERE (") + db::sql::TranslateLegacySql(detail::WithTextOrder(c.filter, isText, rename))
                   + QLatin1Char(')');
            def.shownText = c.filter;
        }
        if (!c.sort.trimmed().isEmpty()) {
            sql += QStringLiteral(" ORDER BY ") + db::sql::TranslateLegacySql(detail::WithTextOrder(c.sort, isText));
            // The sort is shown only when no other text is there, be it the filter just set or one
            // taken over from this set's definition.
            if (def.shownText.isEmpty())
                def.shownText = c.sort;
        }
        def.sql = sql;
        if (type != 0)
            def.type = type;
        def.options = options;
        return detail::MakeRecordset(detail::OpenCursor(c.store->conn, def));
    });
}

void Recordset::PrepareSortAhead() const
{
    // Does nothing on a null or closed set instead of raising an error, unlike the calls that go
    // through WithCursor.
    if (m_cursor && !m_cursor->closed && m_cursor->store)
        m_cursor->store->prepareSort();
}

// --- clone, requery, close -------------------------------------------------

Recordset Recordset::Clone() const
{
    return WithCursor(m_cursor, [](Cursor& c) {
        // The clone has a cursor of its own over the same store: rows are shared, while position,
        // edit, filter and sort start afresh.
        auto clone = std::make_shared<Cursor>();
        clone->store = c.store;
        return Recordset(clone);
    });
}

void Recordset::ReadRows(const QList<int>& columns, const std::function<void(const QVariantList&)>& row) const
{
    // One list is refilled for each row, so a callback must copy what it wants to keep. Values
    // stand in the order of the columns asked for: columns {4, 1} give column 4 first.
    QVariantList values;
    values.reserve(columns.size());
    ReadStoredRows(columns, [&](const StoredRow& stored) {
        values.clear();
        for (qsizetype i = 0; i < columns.size(); ++i)
            values.append(stored.value(int(i)));
        row(values);
    });
}

// Reads in one pass of the statement as long as its rows match the keys this set holds, then
// fetches the remaining rows one by one through a clone. The caller gets the rows in the set's
// order either way, and this set's own position does not move.
void Recordset::ReadStoredRows(const QList<int>& columns, const std::function<void(const StoredRow&)>& row) const
{
    // A row read in one pass: its cells as the statement gave them.
    struct Cells final : StoredRow {
        // The pointers are set anew for each row and lead into memory of the running read, so a
        // row must not be kept beyond the callback.
        const QList<int>& columns;
        const detail::Cell* cells = nullptr;
        const char* const* arenas = nullptr;
        RowStore* store = nullptr;
        explicit Cells(const QList<int>& c) : columns(c) {}
        StoredValue at(int i) const override
        {
            const int c = columns.at(i);
            return store->stored(c, cells[c], arenas[c]);
        }
        QVariant value(int i) const override
        {
            const int c = columns.at(i);
            return store->convert(c, cells[c], arenas[c]);
        }
    };
    // A row read by moving to it: its values made already.
    struct Values final : StoredRow {
        QVariantList values;
        // Tells the reader that there is no stored form here and value() has to be used.
        StoredValue at(int) const override { return StoredValue{StoredValue::Made}; }
        QVariant value(int i) const override { return values.at(i); }
    };
    std::exception_ptr failed;   // raised by row: passed on as it came
    struct Apart {};             // the statement's rows part from the set's here
    const qint64 read = WithCursor(m_cursor, [&](Cursor& c) -> qint64 {
        // An index out of range is refused before the first row is handed over.
        for (const int i : columns)
            columnOf(c, i);
        // Held while the rows are read: the windows answer meanwhile, and a
        // handle of the same rows may be requeried or closed there.
        const std::shared_ptr<RowStore> held = c.store;
        RowStore& s = *held;
        // The single pass needs slot n to be row n of the statement. That is ruled out by a sort
        // made in the store, by deleted or added rows, and by data changed since the keys were
        // read. Zero rows are then reported as read, and the clone below delivers them all.
        const bool asCounted = s.keyset && s.keyCol >= 0 && s.def.sortColumn.isEmpty() && s.deletedCount == 0
                               && s.rowCount == s.originalCount && s.rowCount > 0
                               && detail::CurrentDataState(*s.conn) == s.keysState;
        if (!asCounted)
            return 0;
        qint64 slot = 0;
        // Only the values asked for and the key are read.
        std::vector<bool> wanted(size_t(s.columnCount()), false);
        wanted[size_t(s.keyCol)] = true;
        for (const int i : columns)
            wanted[size_t(i)] = true;
        Cells cells(columns);
        const detail::CellSink take = [&](const detail::Cell* all, const char* const* arenas, RowStore& store) {
            // Each row checked against the key the set holds in its place.
            const int k = s.keyCol;
            const detail::Cell& keyCell = all[k];
            qint64 key = 0;
            bool valid = keyCell.kind != detail::Cell::Null;
            if (keyCell.kind == detail::Cell::Int) {
                key = keyCell.i;
            } else if (valid) {
                const QVariant made = store.convert(k, keyCell, arenas[k]);
                valid = made.isValid();
                key = made.toLongLong();
            }
            // Stops at the first row that differs. If the set holds keys 4, 7, 9 and the statement
            // gives 4, 7, 12, two rows are handed over, slot stays 2 and the clone goes on at
            // position 2.
            if (slot >= s.rowCount || !valid || key != s.keyAt(slot))
                throw Apart{};
            cells.cells = all;
            cells.arenas = arenas;
            cells.store = &store;
            try {
                row(cells);
            } catch (...) {
                // Kept aside and replaced by Apart, so the error passes neither through the read
                // nor through Guarded; it is raised again once both are left.
                failed = std::current_exception();
                throw Apart{};
            }
            // Counted only after the callback has returned.
            ++slot;
        };
        try {
            const RowsWaiting* waiting = RowsWaiting::Current();
            // Beside only where the reader there sees what this connection
            // sees: no transaction of its own is open.
            const bool beside = waiting && sqlite3_get_autocommit(s.conn->h) && s.conn->savepointDepth == 0
                                && ReadsAlikeBeside(*s.conn, s.def.sql);
            // A false answer means that no row was handed over, so slot is still 0 and the
            // connection can begin with the first row.
            if (!beside || !ReadBeside(s, wanted, take, *waiting))
                RowStore::Stream(s.conn, s.def, {}, nullptr, nullptr, nullptr, &wanted, &take);
        } catch (const Apart&) {
        }
        return slot;
    });
    if (failed)
        std::rethrow_exception(failed);
    Recordset copy = Clone();
    const qint64 count = copy.RecordCount();
    // Also covers the empty set, on which MoveFirst would raise an error.
    if (read >= count)
        return;
    // Nothing was deleted where rows were read in one pass: the slot is the place.
    if (read == 0)
        copy.MoveFirst();
    else
        copy.setAbsolutePosition(read);
    Values values;
    values.values.reserve(columns.size());
    for (; !copy.IsEOF(); copy.MoveNext()) {
        values.values.clear();
        for (const int i : columns)
            values.values.append(copy.value(i));
        row(values);
    }
}

bool Recordset::SharesRowsWith(const Recordset& other) const
{
    // A matter of the same store, as with clones: two sets opened separately from the same SQL do
    // not share rows, and a null or closed set shares with none.
    const auto open = [](const std::shared_ptr<Cursor>& c) { return c && !c->closed && c->store; };
    return open(m_cursor) && open(other.m_cursor) && m_cursor->store == other.m_cursor->store;
}

QString Recordset::KeyField() const
{
    return WithCursor(m_cursor, [](Cursor& c) {
        const detail::RowStore& s = *c.store;
        // An empty name tells that the set is not held by keys or has no key column.
        return s.keyset && s.keyCol >= 0 ? s.cols[size_t(s.keyCol)].name : QString();
    });
}

void Recordset::Requery()
{
    WithCursor(m_cursor, [](Cursor& c) { detail::Reopen(c); });
}

void Recordset::Close()
{
    // Closing twice, or closing a null set, does nothing. A pending edit is dropped without being
    // stored. Only this cursor's hold on the store is released, so clones stay open; listening
    // ends first, while the store is still there. Recordsets and fields on the same cursor raise
    // ObjectInvalid from then on.
    if (!m_cursor || m_cursor->closed)
        return;
    Cursor& c = *m_cursor;
    c.editMode = dbEditNone;
    c.unlisten();
    c.store.reset();
    c.cachedRow = nullptr;
    c.closed = true;
}

// --- editing ---------------------------------------------------------------

void Recordset::AddNew()
{
    WithCursor(m_cursor, [](Cursor& c) { detail::BeginAdd(c); });
}

void Recordset::Edit()
{
    WithCursor(m_cursor, [](Cursor& c) { detail::BeginEdit(c); });
}

void Recordset::Update()
{
    WithCursor(m_cursor, [](Cursor& c) { detail::Store(c); });
}

void Recordset::CancelUpdate()
{
    WithCursor(m_cursor, [](Cursor& c) {
        // Moving drops an edit silently, but an explicit cancel without an edit under way is an
        // error.
        if (c.editMode == dbEditNone)
            throw err::Make(err::UpdateWithoutEdit, detail::kRecordsetSource);
        detail::CancelEdit(c);
    });
}

void Recordset::Delete()
{
    WithCursor(m_cursor, [](Cursor& c) { detail::DeleteCurrent(c); });
}

int Recordset::EditMode() const
{
    return WithCursor(m_cursor, [](Cursor& c) { return c.editMode; });
}

// --- fields ----------------------------------------------------------------

int Recordset::FieldCount() const
{
    return WithCursor(m_cursor, [](Cursor& c) { return c.store->columnCount(); });
}

Field Recordset::Fields(int index) const
{
    // Refuses a wrong index at once. The field checks again on each access to the set, as the
    // cursor may be closed by then.
    WithCursor(m_cursor, [&](Cursor& c) { columnOf(c, index); });
    return Field(m_cursor, index);
}

Field Recordset::Fields(const QString& name) const
{
    // The name is looked up once; the field keeps the index and does not search again.
    const int index = WithCursor(m_cursor, [&](Cursor& c) { return detail::FieldOrThrow(*c.store, name); });
    return Field(m_cursor, index);
}

QVariant Recordset::value(int index) const
{
    return WithCursor(m_cursor, [&](Cursor& c) {
        columnOf(c, index);
        return detail::ReadField(c, index);
    });
}

QVariant Recordset::value(const QString& name) const
{
    return WithCursor(m_cursor, [&](Cursor& c) { return detail::ReadField(c, detail::FieldOrThrow(*c.store, name)); });
}

void Recordset::setValue(int index, const QVariant& value)
{
    WithCursor(m_cursor, [&](Cursor& c) {
        columnOf(c, index);
        detail::WriteField(c, index, value);
    });
}

void Recordset::setValue(const QString& name, const QVariant& value)
{
    WithCursor(m_cursor, [&](Cursor& c) { detail::WriteField(c, detail::FieldOrThrow(*c.store, name), value); });
}

RowNotifier* Recordset::notifier() const
{
    return WithCursor(m_cursor, [](Cursor& c) {
        // Made on first demand, and listening starts only then, so sets that nobody watches do
        // without it. The cursor owns the notifier: the pointer must not be deleted or used beyond
        // the cursor's life, and a clone, having its own cursor, gets a different one.
        if (!c.notifier) {
            c.notifier = std::make_unique<RowNotifier>();
            c.listen();
        }
        return c.notifier.get();
    });
}

} // namespace db
