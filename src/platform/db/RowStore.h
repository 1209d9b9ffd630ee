#pragma once
// The rows behind a recordset and its clones: either a keyset (keys in query
// order, values read a page at a time by key into a bounded cache) or rows
// held in memory (snapshots and queries without a usable key).

#include "platform/db/Connection.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/KeyIndex.h"
#include "platform/db/RowNotifier.h"
#include "platform/db/RowOrder.h"
#include "platform/db/StoredValue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace db::detail {

// One value as readers get it: kind and payload together. Text and blobs
// point into the page's arena.
struct Cell {
    enum Kind : quint8 { Null, Int, Real, Text, Blob };
    union {
        qint64 i;
        double d;
        struct {
            quint32 off;
            quint32 len;
        } s;
    };
    Kind kind = Null;
};

// A text cell as a list's group takes it (RowOrderTerm::groupValue):
// without the blanks at either end, bytes moved past those before it, and
// Null where nothing else is left; other cells as they are.
Cell GroupCell(const Cell& cell, const char*& bytes);

// A value as a page keeps it: the payload of a Cell alone, 8 bytes; the
// kinds sit in a byte array of their own so a cached row costs 9 bytes a
// column instead of 16.
union Payload {
    qint64 i;
    double d;
    struct {
        quint32 off;
        quint32 len;
    } s;
};
static_assert(sizeof(Payload) == 8);

struct Page {
    std::vector<Payload> values;    // rows x columns
    std::vector<quint8> kinds;      // Cell::Kind of each value
    std::vector<quint8> present;    // row found
    std::string arena;
    quint64 lastUse = 0;
};

struct Column {
    QString name;
    QString table;                  // origin table ("" for expressions)
    QString origin;                 // origin column
    FieldType type = dbText;
    bool typed = false;             // type known from a declaration
    int size = 0;
    int tableIndex = -1;
    bool updatable = false;
};

struct BaseTable {
    QString name;
    QString keyName;                // its integer primary key column
    int keyColumn = -1;             // that key's position in the select list
    bool ambiguous = false;         // selected twice (self join): not written
};

class RowStore;

// What a recordset was opened from, kept to re-open or derive from it.
struct SourceDef {
    QString name;
    QString sql;                    // one SELECT, no trailing ";"
    ParamValues params;
    QString mainTable;
    QString columnTypes;
    int type = 2;
    int options = 0;
    QString shownText;              // text named in syntax errors (a filter)
    // A sort by one column that the store applies itself: the keys of the
    // rows of sortBase (the statement before the sort; sql adds the sort)
    // are read with that column's values and ordered in memory, in the
    // order the database gives the same sort, instead of the database
    // sorting whole rows. Empty sortColumn: sql alone gives the order.
    QString sortBase;
    QString sortColumn;
    bool sortDescending = false;
    bool sortGerman = false;        // text in the German order, else as stored
    // The rows this sort is applied to, asked once while opening for what
    // they know (their keys in the base's order, an earlier sort's values)
    // and then let go.
    std::shared_ptr<RowStore> sortSource;
};

// The state of the data as a reader saw it: equal states read equal rows.
struct DataState {
    quint64 stamp = 0;              // this connection's changes and rollbacks
    qint64 version = -1;            // commits of other connections
    qint64 schema = -1;             // definitions of tables and views
    bool operator==(const DataState&) const = default;
};
DataState CurrentDataState(Connection& c);

// Whether the statement's plan sorts its whole result in a temporary tree,
// rather than only the later terms of its ORDER BY within the groups an
// index gives in order (true when that is not known).
bool SortsAllRowsFirst(Connection& c, const QString& sql);

// What sorting the rows of a base by one column found out, kept by the
// sorted set for the next sort of the same rows while the data stays as it
// was: the base's keys in its order and each of those rows' place among the
// column's distinct values.
struct SortMemo {
    DataState state;
    std::shared_ptr<const std::vector<qint64>> baseKeys;
    QString column;
    bool german = false;
    std::vector<quint32> buckets;   // per base row, in the column's ascending order
    quint32 bucketCount = 0;
};


struct Cursor;

// The order of rows read in the database's own order, by some of their
// columns: as the database's ORDER BY compares (Null first, numbers, texts,
// binary data; descending the reverse), rows equal in every term in the
// order read.
class StreamOrder {
public:
    explicit StreamOrder(QList<RowOrderTerm> terms) : m_terms(std::move(terms)) {}
    // The rows' places as read, in the order (out[i] is the place of the
    // row that comes i-th); cell(row, column) gives a row's value and the
    // bytes of a text or blob. False where a text has no place in the German
    // order (a NUL character).
    bool order(size_t rows, const std::function<const Cell&(size_t row, int column, const char*& bytes)>& cell,
               std::vector<quint32>& out) const;
    const QList<RowOrderTerm>& terms() const { return m_terms; }

private:
    QList<RowOrderTerm> m_terms;
};

class RowStore;
// A row's cells as read, before any value is made of them: a text's or
// blob's bytes lie at its offset in arenas[column]; the store makes a
// value where one is needed (convert).
using CellSink = std::function<void(const Cell* cells, const char* const* arenas, RowStore& store)>;

class RowStore : public PendingRead {
public:
    static std::shared_ptr<RowStore> Open(std::shared_ptr<Connection> conn, const SourceDef& def);
    // The rows of def converted as a snapshot would give them, handed to row
    // one at a time and not kept.
    // With an order, the rows are handed over in it once all are read (as
    // read where they came in it); false, none handed over, where they
    // cannot be put in it. With a target (and an order), the rows go to
    // their places in it instead of to row. With wanted, only the values
    // of the columns it marks are made; the others are left null. With
    // cells (and no order), each row's cells go there instead, no value made.
    static bool Stream(std::shared_ptr<Connection> conn, const SourceDef& def,
                       const std::function<void(QVariantList&&)>& row, QList<FieldType>* types,
                       StreamOrder* order = nullptr, RowTarget* target = nullptr,
                       const std::vector<bool>* wanted = nullptr, const CellSink* cells = nullptr);
    ~RowStore();

    std::shared_ptr<Connection> conn;   // declared first: outlives the statements below
    SourceDef def;
    quint64 serial = 0;
    std::vector<Column> cols;
    std::vector<BaseTable> tables;
    int mainTable = -1;
    int keyCol = -1;
    QString keyName;                    // key column's name in the wrapped query
    bool keyset = false;
    bool updatable = false;

    // The keys read so far, in query order. A query that reads the rows of
    // its main table alone is counted at once and its keys are read as
    // slots are needed (keyAt, row, readAllKeys): a large table opens
    // without reading every key. rowCount counts every slot all the same.
    std::vector<qint64> keys;
    DataState keysState;                // the data the keys were read from
    std::shared_ptr<const SortMemo> sortMemo;
    qint64 originalCount = 0;
    qint64 rowCount = 0;
    KeyIndex index;                     // over the keys read so far
    std::vector<quint8> deleted;
    std::vector<qint64> deletedSlots;   // the same slots, sorted: positions skip them quickly
    qint64 deletedCount = 0;
    quint64 generation = 0;             // raised when row pointers handed out turn stale
    std::vector<Cursor*> listeners;
    Statement deleteByKey;              // kept while rows are deleted one after another

    int columnCount() const { return int(cols.size()); }
    int fieldIndex(const QString& name) const;    // -1 when unknown
    FieldType fieldType(int col);

    bool isDeleted(qint64 slot) const { return deletedCount && deleted[size_t(slot)]; }
    qint64 visibleCount() const { return rowCount - deletedCount; }
    qint64 nextVisible(qint64 after) const;       // rowCount when none
    qint64 previousVisible(qint64 before) const;  // -1 when none
    qint64 visibleIndex(qint64 slot) const;
    qint64 slotOfVisible(qint64 index) const;

    // The cells of a row, nullptr when the row no longer exists. The cells
    // are unpacked into one buffer shared by all handles: the pointer holds
    // until the next call or the next change of generation.
    const Cell* row(qint64 slot);
    // Whether the row of a slot is still there, as row() tells. Where its
    // page is not at hand the query is asked for the row's key alone first:
    // a run of deletes, each of which drops the cached pages, reads no page
    // again for the rows the query still selects.
    bool rowSelected(qint64 slot);
    const char* arenaOf(qint64 slot) const;
    QVariant raw(const Cell& cell, const char* arena) const;
    QVariant convert(int col, const Cell& cell, const char* arena);
    // What convert would make of a cell, told without making it where the
    // stored form says it plainly (a whole number, a double, a text).
    StoredValue stored(int col, const Cell& cell, const char* arena) const;

    // The key of a slot, read first when it has not been yet.
    qint64 keyAt(qint64 slot)
    {
        if (slot >= qint64(keys.size()))
            readKeysTo(slot + 1);
        return keys[size_t(slot)];
    }
    // Every key read (a find by key, a change of the rows).
    void readAllKeys()
    {
        if (!m_keyReader.isNull())
            readKeysTo(rowCount);
    }
    // The same, the index over the keys left to the caller to build (on
    // another thread while this one goes on).
    void readAllKeysLeavingIndex()
    {
        if (!m_keyReader.isNull())
            readKeysTo(rowCount, false);
    }
    bool keysPending() const { return !m_keyReader.isNull(); }
    void finishRead() override { readAllKeys(); }
    // Opens ahead, on another thread, the connections a sort of these rows
    // by one column reads beside this one.
    void prepareSort();

    qint64 appendKey(qint64 key);
    void markDeleted(qint64 slot);
    void changeKey(qint64 slot, qint64 key);
    void dropCache();
    // A row changed through this set that its query no longer selects is
    // read from its base table, which holds only the main table's columns:
    // the other columns keep the values they had when it was stored.
    void keepOtherColumns(qint64 key, std::vector<QVariant> values);
    bool isOtherColumn(int col) const
    {
        const Column& c = cols[size_t(col)];
        return c.tableIndex != mainTable || c.origin.isEmpty();
    }

    QByteArray bookmark(qint64 slot) const;
    qint64 slotOfBookmark(const QByteArray& bookmark) const;   // -1 when not one of ours

    // Signals to every handle listening on these rows.
    template <class F>
    void notify(F&& f)
    {
        // A handler may close or drop a handle: only signal those still listening.
        const auto copy = listeners;
        for (Cursor* c : copy) {
            if (std::find(listeners.begin(), listeners.end(), c) != listeners.end())
                f(c);
        }
    }

    static constexpr int kPageRows = 128;
    static constexpr int kMaxCachedPages = 256;
    static constexpr int kFirstKeys = 8 * kPageRows;   // read at once when keys are read as needed

private:
    void describeColumns(Statement& meta);
    void chooseKey();
    bool loadKeys();
    bool startKeys(Statement& kq, const QString& countSql);
    bool orderKeysHere(const QString& sql, const QString& keySql);
    void readKeysTo(qint64 needed, bool indexed = true);
    void stopReadingKeys();
    bool loadSortedKeys();
    bool sortedFromBuckets(const SortMemo& memo);
    std::shared_ptr<const std::vector<qint64>> readBaseKeys(size_t expected);
    void loadAllRows();
    void loadAllRowsFrom(Connection& source);
    void loadPage(qint64 pageNo);
    void readRowsInto(Page& page, qint64 first, qint64 count);
    bool readBaseRow(Page& page, qint64 rowInPage, qint64 key);
    void copyRow(Page& page, qint64 rowInPage, sqlite3_stmt* st, int firstCol);
    void newPage(Page& page, qint64 rows);
    void finishPage(Page& page, qint64 rows);
    void evictOne();
    QString wrapped() const { return QStringLiteral("(") + def.sql + QStringLiteral(")"); }

    std::vector<std::unique_ptr<Page>> m_pages;
    std::vector<qint64> m_loaded;
    quint64 m_clock = 0;
    quint64 m_stamp = 0;
    size_t m_textHint = 0;              // text bytes of the page read last
    std::vector<Cell> m_row;            // the row handed out last
    Statement m_pageStmt;
    int m_inFirst = 0;                  // first parameter index of the key list
    int m_pageKeys = 0;                 // keys the page statement's list holds
    Statement m_baseStmt;
    Statement m_selectedStmt;           // rowSelected's look-up of one key
    Statement m_keyReader;              // the key statement while keys are read as needed
    std::optional<AppError> m_keyError; // why reading them stopped early
    QHash<qint64, std::vector<QVariant>> m_otherColumns;   // by main key
};

// One handle's view of a row store: position, pending edit, find state.
struct Cursor {
    enum class Pos { BeforeFirst, OnRow, AfterLast };

    std::shared_ptr<RowStore> store;
    Pos pos = Pos::BeforeFirst;
    qint64 slot = -1;
    int editMode = 0;
    std::vector<QVariant> edit;         // storage form of changed fields
    std::vector<quint8> touched;
    bool noMatch = false;
    QString filter;
    ParamValues filterValues;           // bound to the filter's :Name parameters
    QString sort;
    QByteArray lastModified;
    bool closed = false;
    std::unique_ptr<RowNotifier> notifier;

    // Row cached for quick field reads.
    qint64 cachedSlot = -1;
    quint64 cachedGeneration = 0;
    const Cell* cachedRow = nullptr;

    ~Cursor();
    void listen();
    void unlisten();
};

} // namespace db::detail
