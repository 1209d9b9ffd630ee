// Reading a row store's rows: pages by key, the bounded cache, and the
// conversion of stored values.
#include "platform/db/RowStore.h"
#include "platform/db/Sql.h"

#include "platform/db/QueryText.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <climits>
#include <cstring>

namespace db::detail {

// Serves a store's rows by slot and turns their cells into values. For a keyset, row drops the
// cached pages when the connection's stamp has moved, has loadPage read the slot's page where none
// is cached, and gathers the columns in the one m_row that every call reuses. A page is filled by
// a single statement joined on its keys, then row by row from the main table for rows that
// statement did not give. Text and blob cells hold offsets into their page's arena, so convert and
// stored need the arena of the same slot, taken while its page is still cached.
const Cell* RowStore::row(qint64 slot)
{
    const qint64 pageNo = slot / kPageRows;
    if (keyset) {
        const quint64 now = conn->stamp();
        // The stamp is taken before a page is read, so a change that moves it during the read is
        // noticed at the next call.
        if (now != m_stamp) {
            dropCache();
            m_stamp = now;
        }
        if (!m_pages[size_t(pageNo)])
            loadPage(pageNo);
    }
    // Without a keyset nothing is loaded here: the page must already be in m_pages.
    Page& page = *m_pages[size_t(pageNo)];
    page.lastUse = ++m_clock;
    // With pages of 100 rows, say, slot 250 would be row 50 of page 2.
    const qint64 r = slot - pageNo * kPageRows;
    if (!page.present[size_t(r)])
        return nullptr;
    const size_t n = cols.size();
    m_row.resize(n);
    const Payload* values = &page.values[size_t(r) * n];
    const quint8* kinds = &page.kinds[size_t(r) * n];
    for (size_t c = 0; c < n; ++c) {
        // The payload's bits are copied whole, whichever member is in use; the kind set next tells
        // how to read them.
        std::memcpy(&m_row[c].i, &values[c], sizeof(Payload));
        m_row[c].kind = Cell::Kind(kinds[c]);
    }
    // Whatever was handed out before now shows this row: make holders ask again.
    ++generation;
    return m_row.data();
}

// Answers for one row without loading its whole page where that page is not cached: a statement
// asks the query for the single key, and row is tried only when the query does not give it.
bool RowStore::rowSelected(qint64 slot)
{
    const qint64 pageNo = slot / kPageRows;
    // A cached page counts only while the stamp is unchanged; an older one could still show a row
    // the query has since lost.
    if (!keyset || (m_pages[size_t(pageNo)] && conn->stamp() == m_stamp))
        return row(slot) != nullptr;
    if (m_selectedStmt.isNull()) {
        // The same shape as a page's read, for one key.
        m_selectedStmt = Statement(*conn, QStringLiteral("WITH \"__page\"(\"__key\") AS (VALUES (?)) SELECT 1 FROM \"__page\" "
                                                         "CROSS JOIN (")
                                              + sql::RowsInAnyOrder(def.sql) + QStringLiteral(") AS \"__q\" WHERE \"__q\".")
                                              + Quote(keyName) + QStringLiteral(" = \"__page\".\"__key\""));
        // SQLite keeps bindings through a reset, so the query's own parameters are bound once and
        // later calls change only the key.
        m_selectedStmt.bindNamed(def.params, 0, 1);
    }
    m_selectedStmt.bindInt(1, keyAt(slot));
    bool selected = false;
    try {
        selected = m_selectedStmt.step();
    } catch (...) {
        m_selectedStmt.reset();
        throw;
    }
    // One row settles the question. Left in the middle of its rows, the statement would hold its
    // read open and refuse the next call's key.
    m_selectedStmt.reset();
    // Not selected: a row added or changed through this set is still one
    // of its rows (read from its table); its page tells.
    return selected || row(slot) != nullptr;
}

// Loads nothing and checks nothing: call it after row has given the slot's cells. The pointer ends
// when the page is evicted or the cache dropped.
const char* RowStore::arenaOf(qint64 slot) const
{
    return m_pages[size_t(slot / kPageRows)]->arena.data();
}

QVariant RowStore::raw(const Cell& cell, const char* arena) const
{
    switch (cell.kind) {
    case Cell::Int:
        return QVariant(cell.i);
    case Cell::Real:
        return QVariant(cell.d);
    case Cell::Text:
        return QVariant(StoredText(arena + cell.s.off, qsizetype(cell.s.len)));
    case Cell::Blob:
        // QByteArray copies the bytes, so the value outlives the page.
        return QVariant(QByteArray(arena + cell.s.off, qsizetype(cell.s.len)));
    default:
        return QVariant();
    }
}

namespace {

// Reads exactly n characters, so the caller checks the length first. "07" gives 7; a character
// that is no digit gives -1 at once.
int digits(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" read straight from the stored bytes;
// an invalid QVariant for any other shape (the general conversion takes it).
QVariant isoDate(const char* p, quint32 len)
{
    // The length is tested first, so the fixed positions below lie within the text.
    if ((len != 10 && len != 19) || p[4] != '-' || p[7] != '-')
        return QVariant();
    const QDate date(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
    if (!date.isValid())
        return QVariant();
    if (len == 10)
        return date;
    if (p[10] != ' ' || p[13] != ':' || p[16] != ':')
        return QVariant();
    const QTime time(digits(p + 11, 2), digits(p + 14, 2), digits(p + 17, 2));
    if (!time.isValid())
        return QVariant();
    // Midnight counts as no time: "2024-05-03 00:00:00" gives the same plain date as "2024-05-03".
    if (time == QTime(0, 0))
        return date;
    return QDateTime(date, time);
}

} // namespace

QVariant RowStore::convert(int col, const Cell& cell, const char* arena)
{
    const Column& c = cols[size_t(col)];
    if (cell.kind == Cell::Null)
        return QVariant();
    if (c.typed) {
        // The usual stored shapes convert here without the general path.
        switch (c.type) {
        case dbText:
        case dbMemo:
            // Text columns give what is stored, through raw below: an integer kept in one comes
            // back as an integer.
            break;
        case dbByte:
        case dbInteger:
        case dbLong:
            // A value beyond int stays 64 bits wide instead of being cut: 7 becomes an int,
            // 3000000000 does not fit and keeps its size.
            if (cell.kind == Cell::Int)
                return cell.i >= INT_MIN && cell.i <= INT_MAX ? QVariant(int(cell.i)) : QVariant(cell.i);
            return FromStorage(raw(cell, arena), c.type);
        case dbCurrency:
        case dbSingle:
        case dbDouble:
            // A whole number stored in such a column still comes out as a double, 5 as 5.0, so the
            // value's type does not change from row to row.
            if (cell.kind == Cell::Int)
                return QVariant(double(cell.i));
            if (cell.kind == Cell::Real)
                return QVariant(cell.d);
            return FromStorage(raw(cell, arena), c.type);
        case dbBoolean:
            if (cell.kind == Cell::Int)
                return QVariant(cell.i != 0);
            return FromStorage(raw(cell, arena), c.type);
        case dbDate:
            if (cell.kind == Cell::Text) {
                QVariant d = isoDate(arena + cell.s.off, cell.s.len);
                if (d.isValid())
                    return d;
            }
            return FromStorage(raw(cell, arena), c.type);
        default:
            return FromStorage(raw(cell, arena), c.type);
        }
    }
    return raw(cell, arena);
}

// Follows convert's choices by column type without building a QVariant, so a change to one usually
// needs the other looked at. Made marks a value not given in its stored form, such as a boolean, a
// date or a blob.
StoredValue RowStore::stored(int col, const Cell& cell, const char* arena) const
{
    // The shapes convert makes without the general path, told as they are.
    const Column& c = cols[size_t(col)];
    StoredValue v;
    const bool plain = !c.typed || c.type == dbText || c.type == dbMemo;
    switch (cell.kind) {
    case Cell::Null:
        v.kind = StoredValue::Null;
        return v;
    case Cell::Int:
        if (plain || c.type == dbByte || c.type == dbInteger || c.type == dbLong) {
            v.kind = StoredValue::Int;
            v.i = cell.i;
        } else if (c.type == dbCurrency || c.type == dbSingle || c.type == dbDouble) {
            v.kind = StoredValue::Real;
            v.d = double(cell.i);
        } else {
            v.kind = StoredValue::Made;
        }
        return v;
    case Cell::Real:
        v.kind = plain || c.type == dbCurrency || c.type == dbSingle || c.type == dbDouble ? StoredValue::Real
                                                                                          : StoredValue::Made;
        v.d = cell.d;
        return v;
    case Cell::Text:
        if (plain) {
            v.kind = StoredValue::Text;
            // Points into the arena without copying, so it is good only as long as the page.
            v.bytes = arena + cell.s.off;
            v.size = qsizetype(cell.s.len);
            return v;
        }
        break;
    default:
        break;
    }
    v.kind = StoredValue::Made;
    return v;
}

FieldType RowStore::fieldType(int col)
{
    Column& c = cols[size_t(col)];
    if (c.typed)
        return c.type;
    // An expression column takes the kind of its first value.
    for (qint64 s = nextVisible(-1); s < rowCount && s < 256; s = nextVisible(s)) {
        // This may load a page, and it overwrites m_row, so cells obtained from row earlier no
        // longer show their own row.
        const Cell* r = row(s);
        if (!r || r[col].kind == Cell::Null)
            continue;
        switch (r[col].kind) {
        case Cell::Int:
            return dbLong;
        case Cell::Real:
            return dbDouble;
        case Cell::Blob:
            return dbLongBinary;
        default:
            return dbText;
        }
    }
    // Reached when the slots looked at, those below 256, hold nothing but Null or missing rows.
    return dbText;
}

int RowStore::fieldIndex(const QString& name) const
{
    // Names are mostly written as declared: try the exact spelling first.
    for (int i = 0; i < int(cols.size()); ++i) {
        if (cols[size_t(i)].name == name)
            return i;
    }
    for (int i = 0; i < int(cols.size()); ++i) {
        if (cols[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    // "table.field" names a column by its origin.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // The last dot splits the name, so "a.b.c" means field "c" of table "a.b"; a name starting
    // with its only dot has no table and is not tried.
    if (dot > 0) {
        const QString table = name.left(dot);
        const QString field = name.mid(dot + 1);
        for (int i = 0; i < int(cols.size()); ++i) {
            const Column& c = cols[size_t(i)];
            if (c.table.compare(table, Qt::CaseInsensitive) == 0 && c.origin.compare(field, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

void RowStore::loadPage(qint64 pageNo)
{
    // Evicting before the read keeps the cache within its limit, but it also ends arena pointers
    // into the evicted page.
    if (qint64(m_loaded.size()) >= kMaxCachedPages)
        evictOne();
    const qint64 first = pageNo * kPageRows;
    const qint64 count = std::min<qint64>(kPageRows, rowCount - first);
    // Keys may still be unread this far; only those up to the page's end are fetched.
    if (first + count > qint64(keys.size()))
        readKeysTo(first + count);
    auto page = std::make_unique<Page>();
    newPage(*page, count);
    readRowsInto(*page, first, count);
    finishPage(*page, count);
    // The page is entered only once it is complete. If a read throws, the place stays empty and
    // m_loaded does not name it, so the next call tries again.
    m_pages[size_t(pageNo)] = std::move(page);
    m_loaded.push_back(pageNo);
}

void RowStore::newPage(Page& page, qint64 rows)
{
    const size_t n = size_t(rows) * cols.size();
    page.values.resize(n);
    // Cells start as Null and rows as absent, so a row that no read fills is reported as missing.
    page.kinds.assign(n, Cell::Null);
    page.present.assign(size_t(rows), 0);
    // Pages of one query carry much the same amount of text: room for a
    // little more than the last one saves the growth by doubling.
    if (m_textHint)
        page.arena.reserve(m_textHint + m_textHint / 10);
}

void RowStore::finishPage(Page& page, qint64 rows)
{
    const size_t n = size_t(rows) * cols.size();
    // Fewer rows than newPage made room for cut the tables down; loadPage passes both the same
    // count, so its pages keep their size.
    if (page.values.size() != n) {
        page.values.resize(n);
        page.kinds.resize(n);
        page.present.resize(size_t(rows));
        page.values.shrink_to_fit();
        page.kinds.shrink_to_fit();
        page.present.shrink_to_fit();
    }
    page.arena.shrink_to_fit();
    m_textHint = page.arena.size();
}

void RowStore::readRowsInto(Page& page, qint64 first, qint64 count)
{
    // A statement with a longer list serves shorter pages too. After a page of 5 rows made a list
    // of 8, a page of 20 has it prepared again with 32.
    if (m_pageStmt.isNull() || m_pageKeys < count) {
        // The page's keys drive the join: a plain "key IN (...)" lets the
        // planner prefer an index on the query's own condition and scan
        // every row it selects for each page. A short page (a lookup list
        // of a few rows) gets a short list: preparing the list of a whole
        // page took several times longer than reading such a list's rows.
        const int listed = count <= 8 ? 8 : count <= 32 ? 32 : kPageRows;
        QString sql = QStringLiteral("WITH \"__page\"(\"__key\") AS (VALUES ");
        for (int i = 0; i < listed; ++i)
            sql += i ? QStringLiteral(",(?)") : QStringLiteral("(?)");
        sql += QStringLiteral(") SELECT \"__q\".* FROM \"__page\" CROSS JOIN (") + sql::RowsInAnyOrder(def.sql)
            + QStringLiteral(") AS \"__q\" WHERE \"__q\".") + Quote(keyName) + QStringLiteral(" = \"__page\".\"__key\"");
        m_pageStmt = Statement(*conn, sql);
        m_pageKeys = listed;
        // The key placeholders stand first in the text, so they take parameters 1 to m_pageKeys.
        m_inFirst = 1;
        m_pageStmt.bindNamed(def.params, 0, m_pageKeys);
    }
    // Every placeholder is bound anew, or keys of the page before would remain. Spare ones get
    // Null, which equals no key: 20 rows on a list of 32 leave 12.
    for (int i = 0; i < m_pageKeys; ++i) {
        if (i < count)
            m_pageStmt.bindInt(m_inFirst + i, keys[size_t(first + i)]);
        else
            m_pageStmt.bindNull(m_inFirst + i);
    }
    sqlite3_stmt* st = m_pageStmt.get();
    try {
        while (m_pageStmt.step()) {
            // The join promises no order, so each row finds its place through its key.
            const qint64 slot = index.find(sqlite3_column_int64(st, keyCol));
            const qint64 r = slot - first;
            // Skips keys the index does not know or that lie past this page. Where the query gives
            // a key twice, the first row stands.
            if (slot < 0 || r >= count || page.present[size_t(r)])
                continue;
            copyRow(page, r, st, 0);
            page.present[size_t(r)] = 1;
        }
    } catch (...) {
        m_pageStmt.reset();
        throw;
    }
    m_pageStmt.reset();
    // Rows added or changed through this set that the query no longer
    // selects stay visible with the values of their base table.
    for (qint64 r = 0; r < count; ++r) {
        // Deleted rows are left absent, which makes row return null for them.
        if (!page.present[size_t(r)] && !isDeleted(first + r))
            page.present[size_t(r)] = readBaseRow(page, r, keys[size_t(first + r)]) ? 1 : 0;
    }
}

bool RowStore::readBaseRow(Page& page, qint64 rowInPage, qint64 key)
{
    if (mainTable < 0)
        return false;
    if (m_baseStmt.isNull()) {
        QStringList select;
        // The key is ?1, so column i is ?(i + 2): column 3, when it comes from another table, is
        // selected as the parameter ?5 and filled from the values kept for the key.
        for (int i = 0; i < columnCount(); ++i)
            select << (isOtherColumn(i) ? QStringLiteral("?%1").arg(i + 2) : Quote(cols[size_t(i)].origin));
        const BaseTable& bt = tables[size_t(mainTable)];
        m_baseStmt = Statement(*conn, QStringLiteral("SELECT ") + select.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                                          + Quote(bt.name) + QStringLiteral(" WHERE ") + Quote(bt.keyName)
                                          + QStringLiteral(" = ?1"));
    }
    m_baseStmt.bindInt(1, key);
    const auto kept = m_otherColumns.constFind(key);
    for (int i = 0; i < columnCount(); ++i) {
        if (!isOtherColumn(i))
            continue;
        // Columns with no kept value are bound to Null explicitly; otherwise the value bound for
        // the previous key would show in this row.
        if (kept != m_otherColumns.constEnd() && size_t(i) < kept->size() && (*kept)[size_t(i)].isValid())
            m_baseStmt.bind(i + 2, (*kept)[size_t(i)]);
        else
            m_baseStmt.bindNull(i + 2);
    }
    bool found = false;
    try {
        found = m_baseStmt.step();
        if (found)
            copyRow(page, rowInPage, m_baseStmt.get(), 0);
    } catch (...) {
        m_baseStmt.reset();
        throw;
    }
    m_baseStmt.reset();
    return found;
}

void RowStore::copyRow(Page& page, qint64 rowInPage, sqlite3_stmt* st, int firstCol)
{
    const size_t n = cols.size();
    Payload* values = &page.values[size_t(rowInPage) * n];
    quint8* kinds = &page.kinds[size_t(rowInPage) * n];
    for (size_t c = 0; c < n; ++c) {
        const int sc = firstCol + int(c);
        Payload& value = values[c];
        switch (sqlite3_column_type(st, sc)) {
        case SQLITE_INTEGER:
            kinds[c] = Cell::Int;
            value.i = sqlite3_column_int64(st, sc);
            break;
        case SQLITE_FLOAT:
            kinds[c] = Cell::Real;
            value.d = sqlite3_column_double(st, sc);
            break;
        case SQLITE_TEXT: {
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, sc));
            // The length is asked after the text, since fetching the text may convert it and
            // change its byte count.
            const int len = sqlite3_column_bytes(st, sc);
            kinds[c] = Cell::Text;
            // An offset, not a pointer: the arena may move as later values are appended.
            value.s.off = quint32(page.arena.size());
            value.s.len = quint32(len);
            page.arena.append(p, size_t(len));
            break;
        }
        case SQLITE_BLOB: {
            const char* p = static_cast<const char*>(sqlite3_column_blob(st, sc));
            const int len = sqlite3_column_bytes(st, sc);
            kinds[c] = Cell::Blob;
            value.s.off = quint32(page.arena.size());
            value.s.len = quint32(len);
            // SQLite gives a null pointer for an empty blob, so nothing is appended then.
            if (len > 0)
                page.arena.append(p, size_t(len));
            break;
        }
        default:
            kinds[c] = Cell::Null;
            value.i = 0;
            break;
        }
    }
}

// Frees the page used longest ago, found by the smallest lastUse. At least one page must be
// loaded.
void RowStore::evictOne()
{
    size_t oldest = 0;
    for (size_t i = 1; i < m_loaded.size(); ++i) {
        if (m_pages[size_t(m_loaded[i])]->lastUse < m_pages[size_t(m_loaded[oldest])]->lastUse)
            oldest = i;
    }
    m_pages[size_t(m_loaded[oldest])].reset();
    // The last entry fills the gap, as the list's order carries no meaning: with 4 the oldest, {4,
    // 9, 2} becomes {2, 9}.
    m_loaded[oldest] = m_loaded.back();
    m_loaded.pop_back();
    ++generation;
}

// Replaces what was kept for the key before. readBaseRow takes the values when a page is next
// read; a cached page does not change.
void RowStore::keepOtherColumns(qint64 key, std::vector<QVariant> values)
{
    m_otherColumns.insert(key, std::move(values));
}

void RowStore::dropCache()
{
    // Only a keyset can read its pages again through row, so the pages of other stores must stay.
    if (!keyset)
        return;
    for (qint64 p : m_loaded)
        m_pages[size_t(p)].reset();
    m_loaded.clear();
    ++generation;
}

} // namespace db::detail
