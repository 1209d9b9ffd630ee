#include "platform/db/RowStore.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/Sql.h"

#include "platform/db/DbOptions.h"
#include "platform/db/FreshMemory.h"
#include "platform/db/KeyQuery.h"
#include "platform/db/QueryText.h"
#include "platform/db/TextOrder.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>
#include <string_view>
#include <thread>
#include <cstring>

namespace db::detail {
namespace {

quint64 nextSerial()
{
    static quint64 serial = 0;
    return ++serial;
}

// The single integer primary key column of a table, "" when it has none.
QString integerKeyOf(Connection& c, const QString& table, QHash<QString, QString>& cache)
{
    const QString lower = table.toLower();
    const auto it = cache.constFind(lower);
    if (it != cache.constEnd())
        return *it;
    Statement st(c, QStringLiteral("SELECT name, upper(type), pk FROM pragma_table_info(?1)"));
    st.bind(1, table);
    QString key;
    int keys = 0;
    while (st.step()) {
        if (sqlite3_column_int(st.get(), 2) > 0) {
            ++keys;
            if (st.text(1).contains(QLatin1String("INT")))
                key = st.text(0);
        }
    }
    if (keys != 1)
        key.clear();
    cache.insert(lower, key);
    return key;
}

// Whether a table's key column is its rowid: always a whole number, never
// Null, never twice.
bool isRowidKey(Connection& c, const QString& table, const QString& key)
{
    Statement column(c, QStringLiteral("SELECT upper(type) FROM pragma_table_info(?1) WHERE pk = 1 AND name = ?2 "
                                       "COLLATE NOCASE"));
    column.bind(1, table);
    column.bind(2, key);
    if (!column.step() || column.text(0) != QLatin1String("INTEGER"))
        return false;
    // A table without rowid keeps its key as declared.
    Statement created(c, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                                        "COLLATE NOCASE"));
    created.bind(1, table);
    return created.step()
           && !created.text(0).simplified().contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
}

} // namespace

// --- opening ---------------------------------------------------------------

std::shared_ptr<RowStore> RowStore::Open(std::shared_ptr<Connection> connection, const SourceDef& def)
{
    auto s = std::make_shared<RowStore>();
    s->conn = std::move(connection);
    s->def = def;
    s->serial = nextSerial();
    Connection& c = *s->conn;
    const SqlContext context = def.shownText.isEmpty() ? SqlContext::Statement : SqlContext::Criteria;
    {
        Statement meta(c, def.sql, context, def.shownText);
        if (!sqlite3_stmt_readonly(meta.get()) || meta.columnCount() == 0)
            throw err::Make(err::InvalidOperation, QStringLiteral("Velunda.Recordset"));
        meta.bindNamed(def.params);
        s->describeColumns(meta);
    }
    s->chooseKey();
    const bool snapshot = def.type == dbOpenSnapshot || def.type == dbOpenForwardOnly;
    const auto keysLoaded = [&] {
        s->keysState = CurrentDataState(c);
        if (!def.sortColumn.isEmpty()) {
            const bool sorted = s->loadSortedKeys();
            s->def.sortSource.reset();
            if (sorted)
                return true;
            s->keys.clear();
            s->index = KeyIndex();
        }
        return s->loadKeys();
    };
    if (!snapshot && s->keyCol >= 0 && keysLoaded()) {
        s->keyset = true;
        if (!s->keysPending())
            s->rowCount = qint64(s->keys.size());
        s->originalCount = s->rowCount;
        s->m_pages.resize(size_t((s->rowCount + kPageRows - 1) / kPageRows));
        s->m_stamp = c.stamp();
        s->updatable = !(def.options & dbReadOnly);
    } else {
        s->stopReadingKeys();
        s->rowCount = 0;
        s->keys.clear();
        s->keys.shrink_to_fit();
        s->index = KeyIndex();
        s->loadAllRows();
    }
    s->def.sortSource.reset();
    for (Column& col : s->cols)
        col.updatable = col.updatable && s->updatable;
    return s;
}

namespace {

struct SharedTexts {
    // Each distinct short text of a column made a string once: a column of a
    // few names that repeat in any order (an account, a kind) costs no
    // allocation per row, and its rows share the strings' memory. The slots
    // are found by a hash of the bytes and hold the bytes they were made
    // from, so a column of distinct texts costs a hash and a compare more.
    struct Slot {
        std::string bytes;
        QVariant text;              // made once: each row copies the value
        bool used = false;
    };
    static constexpr size_t kSlots = 64;
    std::unique_ptr<std::array<Slot, kSlots>> table;
    const Slot* last = nullptr;

    void set(QVariant& value, const char* p, quint32 len)
    {
        if (len > 64) {   // long texts seldom repeat: not kept twice
            value = StoredText(p, qsizetype(len));
            return;
        }
        const std::string_view bytes(p, len);
        if (last && bytes == last->bytes) {
            value = last->text;
            return;
        }
        if (!table)
            table = std::make_unique<std::array<Slot, kSlots>>();
        quint32 hash = 2166136261u;   // FNV-1a
        for (const char c : bytes)
            hash = (hash ^ quint8(c)) * 16777619u;
        Slot& slot = (*table)[(hash ^ (hash >> 16)) % kSlots];
        if (!slot.used || bytes != slot.bytes) {
            slot.used = true;
            slot.bytes.assign(bytes);
            slot.text = StoredText(p, qsizetype(len));
        }
        last = &slot;
        value = slot.text;
    }
};

// Rows kept as read until they are put in order: their cells, and the
// bytes of their texts and blobs, in blocks that are never moved (growing
// one list would copy all read so far into memory touched for the first
// time, again and again). A kept cell's offset names its bytes' block (the
// high bits) and where they start in it.
class HeldRows {
public:
    explicit HeldRows(int width) : m_width(size_t(width)) {}

    // The next row's cells, to be set by the caller (each one written
    // before it is read).
    Cell* add()
    {
        const size_t inBlock = m_rows % kRowsPerBlock;
        if (inBlock == 0) {
            // Made once a block, not grown row by row.
            m_cells.push_back(std::make_unique<Cell[]>(kRowsPerBlock * m_width));
        }
        ++m_rows;
        return m_cells.back().get() + inBlock * m_width;
    }
    const Cell* row(size_t r) const { return m_cells[r / kRowsPerBlock].get() + (r % kRowsPerBlock) * m_width; }
    size_t rows() const { return m_rows; }

    // False where the bytes cannot be kept this way (more blocks than the
    // offset can name).
    bool keep(Cell& cell, const char* bytes, quint32 len)
    {
        // A block holds texts up to its size; a longer text has one of its own.
        const bool fits = !m_bytes.empty() && m_bytes.back().size() + len <= m_bytes.back().capacity()
                          && m_bytes.back().size() + len <= kByteBlock;
        if (!fits) {
            if (m_bytes.size() >= kMostByteBlocks)
                return false;
            m_bytes.emplace_back();
            m_bytes.back().reserve(std::max<size_t>(kByteBlock, len));
            MakePagesPresent(m_bytes.back().data(), m_bytes.back().capacity());
        }
        std::string& block = m_bytes.back();
        cell.s = {quint32(((m_bytes.size() - 1) << kByteBlockBits) | block.size()), len};
        block.append(bytes ? bytes : "", len);
        return true;
    }
    const char* bytesOf(const Cell& cell) const
    {
        return m_bytes[cell.s.off >> kByteBlockBits].data() + (cell.s.off & (kByteBlock - 1));
    }

private:
    static constexpr size_t kRowsPerBlock = 16384;
    static constexpr int kByteBlockBits = 20;
    static constexpr size_t kByteBlock = size_t(1) << kByteBlockBits;
    static constexpr size_t kMostByteBlocks = size_t(1) << (32 - kByteBlockBits);
    size_t m_width;
    size_t m_rows = 0;
    std::vector<std::unique_ptr<Cell[]>> m_cells;
    std::vector<std::string> m_bytes;
};

// Rows from which the values of rows put in order are made on several
// threads, and the rows each thread makes at a time.
constexpr size_t kManyRowsToMake = 16384;
constexpr size_t kRowsPerChunk = 4096;

// Makes the values of `rows` rows (make(row, values, shared texts) sets a
// row's values) on a few threads, a chunk of rows at a time, and hands them
// over (hand(values)) in order on the calling thread as their chunks are
// ready. The threads run at most a few chunks ahead of the handing.
template <class Make, class Hand>
void makeOnThreads(size_t rows, int n, unsigned threads, const Make& make, const Hand& hand)
{
    const size_t chunks = (rows + kRowsPerChunk - 1) / kRowsPerChunk;
    const size_t ahead = 2 * size_t(threads);
    struct Chunk {
        std::exception_ptr failed;
        bool ready = false;
    };
    std::vector<Chunk> made(chunks);
    // Chunk c is made in buffer c % ahead, free again once handed over (its
    // values taken out): memory is made ready once, not for every chunk.
    std::vector<std::vector<QVariant>> buffers(ahead);
    for (std::vector<QVariant>& b : buffers) {
        ReservePresent(b, kRowsPerChunk * size_t(n));
        b.resize(kRowsPerChunk * size_t(n));
    }
    std::mutex lock;
    std::condition_variable changed;
    size_t handed = 0;
    bool stop = false;
    std::atomic<size_t> next{0};
    const auto work = [&] {
        std::vector<SharedTexts> shared(static_cast<size_t>(n));
        for (;;) {
            const size_t c = next.fetch_add(1);
            if (c >= chunks)
                return;
            {
                std::unique_lock<std::mutex> l(lock);
                changed.wait(l, [&] { return stop || c < handed + ahead; });
                if (stop)
                    return;
            }
            const size_t from = c * kRowsPerChunk, to = std::min(rows, from + kRowsPerChunk);
            QVariant* values = buffers[c % ahead].data();
            std::exception_ptr failed;
            try {
                for (size_t r = from; r < to; ++r)
                    make(r, values + (r - from) * size_t(n), shared.data());
            } catch (...) {
                failed = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> l(lock);
                made[c].failed = failed;
                made[c].ready = true;
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> workers;
    // Whatever happens here, the threads are stopped and waited for.
    struct Join {
        std::vector<std::thread>& workers;
        std::mutex& lock;
        std::condition_variable& changed;
        bool& stop;
        ~Join()
        {
            {
                const std::lock_guard<std::mutex> l(lock);
                stop = true;
            }
            changed.notify_all();
            for (std::thread& t : workers)
                t.join();
        }
    } join{workers, lock, changed, stop};
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back(work);
    for (size_t c = 0; c < chunks; ++c) {
        {
            std::unique_lock<std::mutex> l(lock);
            changed.wait(l, [&] { return made[c].ready; });
            if (made[c].failed)
                std::rethrow_exception(made[c].failed);
        }
        QVariant* values = buffers[c % ahead].data();
        const size_t count = std::min(rows, (c + 1) * kRowsPerChunk) - c * kRowsPerChunk;
        for (size_t at = 0; at < count; ++at)
            hand(values + at * size_t(n));
        {
            const std::lock_guard<std::mutex> l(lock);
            handed = c + 1;
        }
        changed.notify_all();
    }
}

// Makes the values of `rows` rows (make(row, values, shared texts) sets a
// row's values) on a few threads, the calling one among them, a chunk of
// rows at a time; the thread that made a row hands it to its place
// (place(row, values)). Nothing waits for another thread but at the end.
template <class Make, class Place>
void makeInPlace(size_t rows, int n, unsigned threads, const Make& make, const Place& place)
{
    const size_t chunks = (rows + kRowsPerChunk - 1) / kRowsPerChunk;
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::exception_ptr failed;
    const auto work = [&] {
        try {
            std::vector<SharedTexts> shared(static_cast<size_t>(n));
            std::vector<QVariant> values(static_cast<size_t>(n));
            while (!stop.load(std::memory_order_relaxed)) {
                const size_t c = next.fetch_add(1);
                if (c >= chunks)
                    return;
                const size_t to = std::min(rows, (c + 1) * kRowsPerChunk);
                for (size_t r = c * kRowsPerChunk; r < to; ++r) {
                    make(r, values.data(), shared.data());
                    place(r, values.data());
                }
            }
        } catch (...) {
            const std::lock_guard<std::mutex> l(lock);
            if (!failed)
                failed = std::current_exception();
            stop = true;
        }
    };
    {
        std::vector<std::thread> workers;
        // Whatever happens here, the threads are waited for.
        struct Join {
            std::vector<std::thread>& workers;
            ~Join()
            {
                for (std::thread& t : workers)
                    t.join();
            }
        } join{workers};
        try {
            for (unsigned t = 1; t < threads; ++t)
                workers.emplace_back(work);
        } catch (...) {
            // Fewer threads than asked for: those started and this one do it.
        }
        work();
    }
    if (failed)
        std::rethrow_exception(failed);
}

// Two values as the database's ORDER BY compares them: Null first, then
// numbers by value, texts (German or byte by byte), binary data.
int compareCells(const Cell& a, const char* aBytes, const Cell& b, const char* bBytes, bool german)
{
    const auto rank = [](Cell::Kind k) {
        return k == Cell::Null ? 0 : k == Cell::Int || k == Cell::Real ? 1 : k == Cell::Text ? 2 : 3;
    };
    const int ra = rank(a.kind), rb = rank(b.kind);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1: {
        if (a.kind == Cell::Int && b.kind == Cell::Int)
            return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
        const long double x = a.kind == Cell::Int ? (long double)a.i : (long double)a.d;
        const long double y = b.kind == Cell::Int ? (long double)b.i : (long double)b.d;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    default:
        if (ra == 2 && german)
            return CompareGermanUtf8(aBytes, int(a.s.len), bBytes, int(b.s.len));
        const int c = std::memcmp(aBytes, bBytes, std::min(a.s.len, b.s.len));
        if (c != 0)
            return c;
        return a.s.len < b.s.len ? -1 : a.s.len > b.s.len ? 1 : 0;
    }
}

} // namespace

Cell GroupCell(const Cell& cell, const char*& bytes)
{
    if (cell.kind != Cell::Text)
        return cell;
    size_t length = cell.s.len;
    TrimBlanksUtf8(bytes, length);
    Cell out = cell;
    if (length == 0)
        out.kind = Cell::Null;
    out.s.len = quint32(length);
    return out;
}

bool RowStore::Stream(std::shared_ptr<Connection> connection, const SourceDef& def,
                      const std::function<void(QVariantList&&)>& row, QList<FieldType>* types,
                      StreamOrder* order, RowTarget* target, const std::vector<bool>* wanted,
                      const CellSink* cellSink)
{
    if ((target && !order) || (cellSink && order))
        throw err::Make(err::InvalidOperation, QStringLiteral("Velunda.Recordset"));
    RowStore s;
    s.conn = std::move(connection);
    s.def = def;
    Connection& c = *s.conn;
    Statement st(c, def.sql);
    if (!sqlite3_stmt_readonly(st.get()) || st.columnCount() == 0)
        throw err::Make(err::InvalidOperation, QStringLiteral("Velunda.Recordset"));
    st.bindNamed(def.params);
    s.describeColumns(st);
    const int n = s.columnCount();
    std::vector<SharedTexts> shared(static_cast<size_t>(n));
    std::vector<bool> plainText(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Column& col = s.cols[size_t(i)];
        plainText[size_t(i)] = !col.typed || col.type == dbText || col.type == dbMemo;
    }
    // An expression column takes the kind of its first value (of the first
    // 256 rows, as a held recordset tells it).
    std::vector<FieldType> kinds(static_cast<size_t>(n), dbText);
    std::vector<bool> seen(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Column& col = s.cols[size_t(i)];
        kinds[size_t(i)] = col.typed ? col.type : dbText;
        seen[size_t(i)] = col.typed;
    }
    qint64 count = 0;
    // One list for every row, its values set in place: a reader that takes
    // the values out of it (moves or swaps them) leaves it to be filled
    // again, so a row costs no allocation; one that takes the list itself
    // gets a new one next.
    QVariantList values;
    // The values of a row from its cells; a text or blob cell's bytes lie
    // at its offset in the column's arena.
    const auto make = [&s, &plainText, n, wanted](const Cell* cells, const char* const* arenas, QVariant* out,
                                                  SharedTexts* texts) {
        for (int i = 0; i < n; ++i) {
            if (wanted && !(*wanted)[size_t(i)]) {
                out[i] = QVariant();
                continue;
            }
            const Cell& cell = cells[i];
            if (cell.kind == Cell::Text && plainText[size_t(i)])
                texts[i].set(out[i], arenas[i] + cell.s.off, cell.s.len);
            else
                out[i] = s.convert(i, cell, arenas[i]);
        }
    };
    HeldRows held(n);
    // A kept row's values: its texts' and blobs' bytes where it keeps them.
    const auto makeHeld = [&make, &held, n](const Cell* kept, QVariant* out, SharedTexts* texts) {
        Cell cells[16];
        const char* arenas[16];
        std::vector<Cell> manyCells;
        std::vector<const char*> manyArenas;
        Cell* c = cells;
        const char** a = arenas;
        if (n > 16) {
            manyCells.resize(size_t(n));
            manyArenas.resize(size_t(n));
            c = manyCells.data();
            a = manyArenas.data();
        }
        for (int i = 0; i < n; ++i) {
            c[i] = kept[i];
            a[i] = nullptr;
            if (c[i].kind == Cell::Text || c[i].kind == Cell::Blob) {
                a[i] = held.bytesOf(c[i]);
                c[i].s.off = 0;
            }
        }
        make(c, a, out, texts);
    };
    // An expression column takes the kind of its first value (of the
    // first 256 rows handed over).
    const auto noteKinds = [&](const Cell* cells) {
        if (count++ >= 256)
            return;
        for (int i = 0; i < n; ++i) {
            const Cell::Kind k = cells[i].kind;
            if (seen[size_t(i)] || k == Cell::Null)
                continue;
            kinds[size_t(i)] = k == Cell::Int ? dbLong : k == Cell::Real ? dbDouble : k == Cell::Blob ? dbLongBinary : dbText;
            seen[size_t(i)] = true;
        }
    };
    const auto fresh = [&] {
        if (values.size() != n) {
            values.clear();
            values.resize(n);
        }
        return values.data();
    };
    // Rows to be put in order are kept as read and made into values in
    // their order: the values of rows that come one after another then lie
    // near each other in memory too.
    std::vector<Cell> cells(static_cast<size_t>(n));
    std::vector<const char*> arenas(size_t(n), nullptr);
    // Rows that come in the order asked for already (a source sorted so)
    // need no ranking: each is checked against the one before as it is
    // read, until one is out of order.
    bool inOrder = order != nullptr;
    // A kept cell as the term compares it, with its bytes.
    const auto termValue = [&held](const Cell& c, const RowOrderTerm& t, const char*& bytes) {
        bytes = c.kind == Cell::Text || c.kind == Cell::Blob ? held.bytesOf(c) : nullptr;
        return t.groupValue ? GroupCell(c, bytes) : c;
    };
    const auto follows = [&](const Cell* before, const Cell* cell) {
        for (const RowOrderTerm& t : order->terms()) {
            const char* aBytes = nullptr;
            const char* bBytes = nullptr;
            const Cell a = termValue(before[t.column], t, aBytes);
            const Cell b = termValue(cell[t.column], t, bBytes);
            const int c = compareCells(a, aBytes, b, bBytes, t.german);
            if (c != 0)
                return t.descending ? c > 0 : c < 0;
        }
        return true;
    };
    while (st.step()) {
        sqlite3_stmt* h = st.get();
        Cell* cell = cells.data();
        if (order)
            cell = held.add();
        for (int i = 0; i < n; ++i, ++cell) {
            *cell = Cell();
            if (wanted && !(*wanted)[size_t(i)])
                continue;   // left null: its value is not made
            const char* bytes = nullptr;
            switch (sqlite3_column_type(h, i)) {
            case SQLITE_INTEGER:
                cell->kind = Cell::Int;
                cell->i = sqlite3_column_int64(h, i);
                continue;
            case SQLITE_FLOAT:
                cell->kind = Cell::Real;
                cell->d = sqlite3_column_double(h, i);
                continue;
            case SQLITE_TEXT:
                cell->kind = Cell::Text;
                bytes = reinterpret_cast<const char*>(sqlite3_column_text(h, i));
                break;
            case SQLITE_BLOB:
                cell->kind = Cell::Blob;
                bytes = static_cast<const char*>(sqlite3_column_blob(h, i));
                break;
            default:
                continue;
            }
            const quint32 len = quint32(sqlite3_column_bytes(h, i));
            if (!order) {
                cell->s = {0, len};
                arenas[size_t(i)] = bytes;
                continue;
            }
            // Past what the offsets can name the database sorts.
            if (!held.keep(*cell, bytes, len))
                return false;
        }
        if (cellSink) {
            noteKinds(cells.data());
            (*cellSink)(cells.data(), arenas.data(), s);
            continue;
        }
        if (!order) {
            noteKinds(cells.data());
            make(cells.data(), arenas.data(), fresh(), shared.data());
            row(std::move(values));
            continue;
        }
        const size_t rows = held.rows();
        if (inOrder && rows >= 2 && !follows(held.row(rows - 2), held.row(rows - 1)))
            inOrder = false;
    }
    if (order) {
        std::vector<quint32> place;
        const auto kept = [&held](size_t r, int column, const char*& bytes) -> const Cell& {
            const Cell& c = held.row(r)[column];
            if (c.kind == Cell::Text || c.kind == Cell::Blob)
                bytes = held.bytesOf(c);
            return c;
        };
        if (inOrder) {
            place.resize(held.rows());
            std::iota(place.begin(), place.end(), quint32(0));
        } else if (!order->order(held.rows(), kept, place)) {
            return false;
        }
        const auto cellsAt = [&](size_t at) { return held.row(place[at]); };
        const unsigned threads = std::min(4u, std::thread::hardware_concurrency());
        if (target) {
            // Straight into the reader's table: each row's values made where
            // they are needed and put in their place, none handed over.
            target->setRowCount(qsizetype(place.size()), n);
            for (size_t at = 0; at < place.size() && at < 256; ++at)
                noteKinds(cellsAt(at));
            const auto makeAt = [&](size_t at, QVariant* out, SharedTexts* texts) { makeHeld(cellsAt(at), out, texts); };
            const auto put = [target](size_t at, QVariant* made) { target->setRow(qsizetype(at), made); };
            makeInPlace(place.size(), n, place.size() < kManyRowsToMake ? 1u : std::max(threads, 1u), makeAt, put);
        } else if (place.size() < kManyRowsToMake || threads < 2) {
            for (size_t at = 0; at < place.size(); ++at) {
                noteKinds(cellsAt(at));
                makeHeld(cellsAt(at), fresh(), shared.data());
                row(std::move(values));
            }
        } else {
            // Making the values (texts, dates) is most of the work: shared
            // among threads; the rows go to the reader in order here.
            size_t handed = 0;
            makeOnThreads(
                place.size(), n, threads,
                [&](size_t at, QVariant* out, SharedTexts* texts) { makeHeld(cellsAt(at), out, texts); },
                [&](QVariant* made) {
                    noteKinds(cellsAt(handed++));
                    QVariant* out = fresh();
                    for (int i = 0; i < n; ++i)
                        out[i].swap(made[i]);
                    row(std::move(values));
                });
        }
    }
    if (types)
        for (const FieldType t : kinds)
            types->append(t);
    return true;
}

RowStore::~RowStore()
{
    stopReadingKeys();
}

void RowStore::describeColumns(Statement& meta)
{
    sqlite3_stmt* st = meta.get();
    QHash<QString, QString> keyCache;
    const QList<ParamDecl> displayTypes = ParseColumnTypes(def.columnTypes);
    const int n = meta.columnCount();
    cols.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        Column& col = cols[size_t(i)];
        col.name = QString::fromUtf8(sqlite3_column_name(st, i));
        const char* table = sqlite3_column_table_name(st, i);
        const char* origin = sqlite3_column_origin_name(st, i);
        const char* decl = sqlite3_column_decltype(st, i);
        if (table && origin) {
            col.table = QString::fromUtf8(table);
            col.origin = QString::fromUtf8(origin);
        }
        if (decl) {
            const DeclaredType dt = TypeFromDeclaration(QString::fromUtf8(decl));
            col.type = dt.type;
            col.size = dt.size;
            col.typed = true;
        }
        if (!col.table.isEmpty()) {
            const QString key = integerKeyOf(*conn, col.table, keyCache);
            if (!key.isEmpty() && key.compare(col.origin, Qt::CaseInsensitive) == 0) {
                col.type = dbLong;
                col.typed = true;
            }
            int t = 0;
            while (t < int(tables.size()) && tables[size_t(t)].name.compare(col.table, Qt::CaseInsensitive) != 0)
                ++t;
            if (t == int(tables.size()))
                tables.push_back(BaseTable{col.table, key, -1, false});
            col.tableIndex = t;
            BaseTable& bt = tables[size_t(t)];
            if (!key.isEmpty() && key.compare(col.origin, Qt::CaseInsensitive) == 0) {
                if (bt.keyColumn >= 0)
                    bt.ambiguous = true;
                else
                    bt.keyColumn = i;
            }
        } else {
            for (const ParamDecl& d : displayTypes) {
                if (d.name.compare(col.name, Qt::CaseInsensitive) == 0) {
                    col.type = d.type;
                    col.typed = true;
                }
            }
        }
        col.size = FieldSize(col.type, col.size);
    }
    for (Column& col : cols) {
        col.updatable = col.tableIndex >= 0 && !col.origin.isEmpty() && tables[size_t(col.tableIndex)].keyColumn >= 0
            && !tables[size_t(col.tableIndex)].ambiguous;
    }
}

void RowStore::chooseKey()
{
    mainTable = -1;
    if (!def.mainTable.isEmpty()) {
        for (int t = 0; t < int(tables.size()); ++t) {
            if (tables[size_t(t)].name.compare(def.mainTable, Qt::CaseInsensitive) == 0)
                mainTable = t;
        }
    } else {
        for (int i = 0; i < int(cols.size()) && mainTable < 0; ++i) {
            const int t = cols[size_t(i)].tableIndex;
            if (t >= 0 && tables[size_t(t)].keyColumn == i)
                mainTable = t;
        }
    }
    keyCol = -1;
    if (mainTable >= 0 && !tables[size_t(mainTable)].ambiguous)
        keyCol = tables[size_t(mainTable)].keyColumn;
    if (keyCol < 0) {
        mainTable = -1;
        return;
    }
    keyName = cols[size_t(keyCol)].name;
    const auto sameName = [&](const Column& c) { return c.name.compare(keyName, Qt::CaseInsensitive) == 0; };
    if (std::count_if(cols.begin(), cols.end(), sameName) > 1) {
        // Duplicate names are numbered when the query is used as a subquery.
        Statement star(*conn, QStringLiteral("SELECT * FROM ") + wrapped());
        keyName = QString::fromUtf8(sqlite3_column_name(star.get(), keyCol));
    }
}

bool SortsAllRowsFirst(Connection& c, const QString& sql)
{
    try {
        Statement plan(c, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        while (plan.step()) {
            if (plan.text(3) == QLatin1String("USE TEMP B-TREE FOR ORDER BY"))
                return true;
        }
        return false;
    } catch (const AppError&) {
        return true;   // not known: read as a full sort
    }
}

bool RowStore::loadKeys()
{
    QHash<QString, QString> keyCache;
    const BaseTable& bt = tables[size_t(mainTable)];
    const QString reduced = ReducedKeyQuery(def.sql, bt.name, bt.keyName,
                                            [&](const QString& table) { return integerKeyOf(*conn, table, keyCache); });
    Statement kq;
    if (!reduced.isEmpty()) {
        try {
            kq = Statement(*conn, reduced);
        } catch (const AppError&) {
            kq = Statement();   // not understood after all: take the whole query
        }
    }
    if (kq.isNull())
        kq = Statement(*conn, QStringLiteral("SELECT ") + Quote(keyName) + QStringLiteral(" FROM ") + wrapped());
    kq.bindNamed(def.params);
    // The rows of the main table alone come once each with their rowid as
    // key: the first keys are read now, the rest as they are needed.
    const QString counted = kq.sql() == reduced ? reduced : def.sql;
    if (ReadsTableAlone(counted, bt.name) && isRowidKey(*conn, bt.name, bt.keyName)) {
        // Every row sorted before the first is given: sorted here instead,
        // from the table's values.
        if (orderKeysHere(counted, kq.sql()))
            return index.build(keys);
        return startKeys(kq, QStringLiteral("SELECT count(*) FROM (") + sql::RowsInAnyOrder(counted) + QLatin1Char(')'));
    }
    // Every key is read before the first row is shown: beside the
    // connection where the caller waits with its windows answering.
    const auto readAll = [this](Statement& from) {
        sqlite3_stmt* st = from.get();
        while (from.step()) {
            sqlite3_value* v = sqlite3_column_value(st, 0);
            if (sqlite3_value_type(v) != SQLITE_INTEGER)
                return false;
            keys.push_back(sqlite3_value_int64(v));
        }
        return true;
    };
    bool integers = true;
    const QString keySql = kq.sql();
    const bool beside = RunBeside(conn, keySql, [&](const std::shared_ptr<Connection>& side) {
        try {
            Statement there(*side, keySql);
            there.bindNamed(def.params);
            integers = readAll(there);
        } catch (...) {
            keys.clear();
            integers = true;
            throw;
        }
    });
    if (!beside)
        integers = readAll(kq);
    return integers && index.build(keys);
}

// Reads the first keys; when more follow straight from the table or an
// index, counts every row (while the key statement is open, so both see
// the same data) and keeps the statement to read the rest as slots are
// needed.
bool RowStore::startKeys(Statement& kq, const QString& countSql)
{
    sqlite3_stmt* st = kq.get();
    while (qint64(keys.size()) < kFirstKeys) {
        if (!kq.step())
            return index.build(keys);
        sqlite3_value* v = sqlite3_column_value(st, 0);
        if (sqlite3_value_type(v) != SQLITE_INTEGER)
            return false;
        keys.push_back(sqlite3_value_int64(v));
    }
    const auto readRest = [&] {
        while (kq.step())
            keys.push_back(sqlite3_column_int64(st, 0));
        return index.build(keys);
    };
    // A statement that sorted all its rows before giving the first holds
    // them in its sorter: reading them out now costs little and frees it.
    // One that sorts group by group after an index reads on as it gives.
    if (sqlite3_stmt_status(st, SQLITE_STMTSTATUS_SORT, 0) > 0 && SortsAllRowsFirst(*conn, kq.sql()))
        return readRest();
    try {
        Statement count(*conn, countSql);
        count.bindNamed(def.params);
        rowCount = count.step() ? count.int64(0) : 0;
    } catch (const AppError&) {
        rowCount = 0;   // not counted: every key is read now instead
        return readRest();
    }
    if (rowCount <= qint64(keys.size())) {
        rowCount = qint64(keys.size());
        return index.build(keys);
    }
    m_keyReader = std::move(kq);
    conn->pendingReads.push_back(this);
    return index.build(keys);
}

void RowStore::readKeysTo(qint64 needed, bool indexed)
{
    if (m_keyReader.isNull()) {
        if (needed > qint64(keys.size()))   // reading them failed before
            throw m_keyError.value_or(err::Make(err::EngineFailure, QStringLiteral("Velunda.Recordset")));
        return;
    }
    // Reading on in doubling steps keeps scrolling cheap and reaches the end in few reads.
    const qint64 target = std::min(originalCount, std::max(needed, qint64(keys.size()) * 2));
    // Room for them at once: growing would copy every key read so far into
    // memory touched for the first time.
    if (target > qint64(keys.capacity()))
        ReservePresent(keys, size_t(target));
    bool ended = false;
    try {
        sqlite3_stmt* st = m_keyReader.get();
        while (qint64(keys.size()) < target) {
            if (!m_keyReader.step()) {
                ended = true;
                break;
            }
            keys.push_back(sqlite3_column_int64(st, 0));
        }
    } catch (const AppError& e) {
        m_keyError = e;
        stopReadingKeys();
        throw;
    }
    if (ended || qint64(keys.size()) >= originalCount) {
        stopReadingKeys();
        // The count and the keys were read from the same data; should they
        // still differ, the keys read are the rows.
        if (qint64(keys.size()) < originalCount) {
            rowCount = originalCount = qint64(keys.size());
            m_pages.resize(size_t((rowCount + kPageRows - 1) / kPageRows));
        }
    }
    if (indexed)
        index.build(keys);
}

void RowStore::stopReadingKeys()
{
    if (m_keyReader.isNull())
        return;
    m_keyReader = Statement();
    auto& pending = conn->pendingReads;
    pending.erase(std::remove(pending.begin(), pending.end(), static_cast<PendingRead*>(this)), pending.end());
}

void RowStore::loadAllRows()
{
    // Read beside the connection where the caller waits for the rows with
    // its windows answering; else, or should that fail, here.
    const bool beside = RunBeside(conn, def.sql, [this](const std::shared_ptr<Connection>& side) {
        try {
            loadAllRowsFrom(*side);
        } catch (...) {
            m_pages.clear();
            rowCount = 0;
            throw;
        }
    });
    if (!beside)
        loadAllRowsFrom(*conn);
}

void RowStore::loadAllRowsFrom(Connection& source)
{
    Statement st(source, def.sql);
    st.bindNamed(def.params);
    Page* page = nullptr;
    qint64 inPage = kPageRows;
    while (st.step()) {
        if (inPage == kPageRows) {
            if (page)
                finishPage(*page, kPageRows);
            m_pages.push_back(std::make_unique<Page>());
            page = m_pages.back().get();
            newPage(*page, kPageRows);
            inPage = 0;
        }
        copyRow(*page, inPage, st.get(), 0);
        page->present[size_t(inPage)] = 1;
        ++inPage;
        ++rowCount;
    }
    if (page)
        finishPage(*page, inPage);
    originalCount = rowCount;
}

// --- slots -----------------------------------------------------------------

qint64 RowStore::nextVisible(qint64 after) const
{
    qint64 s = std::max<qint64>(after + 1, 0);
    if (deletedCount) {
        while (s < rowCount && deleted[size_t(s)])
            ++s;
    }
    return std::min(s, rowCount);
}

qint64 RowStore::previousVisible(qint64 before) const
{
    qint64 s = std::min(before - 1, rowCount - 1);
    if (deletedCount) {
        while (s >= 0 && deleted[size_t(s)])
            --s;
    }
    return std::max<qint64>(s, -1);
}

qint64 RowStore::visibleIndex(qint64 slot) const
{
    if (!deletedCount)
        return slot;
    const auto below = std::lower_bound(deletedSlots.begin(), deletedSlots.end(), slot) - deletedSlots.begin();
    return slot - below;
}

qint64 RowStore::slotOfVisible(qint64 index) const
{
    if (!deletedCount)
        return index;
    // The index-th slot that is not deleted: every deleted slot at or
    // before the candidate pushes it one further.
    qint64 s = index;
    for (qint64 slot : deletedSlots) {
        if (slot > s)
            break;
        ++s;
    }
    return std::min(s, rowCount);
}

qint64 RowStore::appendKey(qint64 key)
{
    readAllKeys();
    const qint64 slot = rowCount;
    keys.push_back(key);
    ++rowCount;
    index.set(key, slot);
    if (!deleted.empty())
        deleted.push_back(0);
    const size_t pageNo = size_t(slot / kPageRows);
    if (pageNo >= m_pages.size()) {
        m_pages.resize(pageNo + 1);
    } else if (m_pages[pageNo]) {
        m_pages[pageNo].reset();
        m_loaded.erase(std::find(m_loaded.begin(), m_loaded.end(), qint64(pageNo)));
        ++generation;
    }
    return slot;
}

void RowStore::markDeleted(qint64 slot)
{
    if (deleted.empty())
        deleted.assign(size_t(rowCount), 0);
    if (!deleted[size_t(slot)]) {
        deleted[size_t(slot)] = 1;
        deletedSlots.insert(std::lower_bound(deletedSlots.begin(), deletedSlots.end(), slot), slot);
        ++deletedCount;
    }
}

void RowStore::changeKey(qint64 slot, qint64 key)
{
    readAllKeys();
    index.erase(keys[size_t(slot)]);
    keys[size_t(slot)] = key;
    index.set(key, slot);
}

QByteArray RowStore::bookmark(qint64 slot) const
{
    QByteArray b(16, Qt::Uninitialized);
    std::memcpy(b.data(), &serial, 8);
    std::memcpy(b.data() + 8, &slot, 8);
    return b;
}

qint64 RowStore::slotOfBookmark(const QByteArray& b) const
{
    if (b.size() != 16)
        return -1;
    quint64 s = 0;
    qint64 slot = -1;
    std::memcpy(&s, b.constData(), 8);
    std::memcpy(&slot, b.constData() + 8, 8);
    if (s != serial || slot < 0 || slot >= rowCount)
        return -1;
    return slot;
}

} // namespace db::detail
