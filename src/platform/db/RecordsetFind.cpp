// FindFirst/Next/Previous/Last: the criteria are evaluated by the database,
// against the keys for a keyset, and row by row against held values.
#include "platform/db/RecordsetImpl.h"

#include "platform/db/QueryText.h"
#include "platform/db/Sql.h"
#include "platform/db/TextOrder.h"

namespace db::detail {
namespace {

// Text and blob bytes are handed over with SQLITE_STATIC, so SQLite keeps a pointer into the arena
// instead of copying. The arena must stay unchanged until the statement has been stepped;
// matches() does both in one call.
void bindCell(sqlite3_stmt* st, int index, const Cell& cell, const char* arena)
{
    switch (cell.kind) {
    case Cell::Int:
        sqlite3_bind_int64(st, index, cell.i);
        break;
    case Cell::Real:
        sqlite3_bind_double(st, index, cell.d);
        break;
    case Cell::Text:
        sqlite3_bind_text(st, index, arena + cell.s.off, int(cell.s.len), SQLITE_STATIC);
        break;
    case Cell::Blob:
        sqlite3_bind_blob(st, index, arena + cell.s.off, int(cell.s.len), SQLITE_STATIC);
        break;
    default:
        sqlite3_bind_null(st, index);
        break;
    }
}

// Tests rows one at a time: the row's values are bound as a one-row table.
class RowProbe {
public:
    RowProbe(RowStore& s, const QString& criteria, const QString& translated) : m_store(s)
    {
        // With columns Id and Name this builds SELECT 1 FROM (SELECT ?1 AS Id, ?2 AS Name) WHERE
        // (criteria), the names quoted. The criteria thus find the columns by name, and one
        // prepared statement serves every row probed.
        QStringList select;
        for (int i = 0; i < s.columnCount(); ++i)
            select << QStringLiteral("?%1 AS ").arg(i + 1) + Quote(s.cols[size_t(i)].name);
        m_stmt = Statement(*s.conn,
                           QStringLiteral("SELECT 1 FROM (SELECT ") + select.join(QLatin1Char(','))
                               + QStringLiteral(") WHERE (") + translated + QLatin1Char(')'),
                           SqlContext::Criteria, criteria);
    }

    bool matches(qint64 slot)
    {
        // Parameter numbers start at 1 and columns at 0, hence i + 1 in the binding below. A slot
        // without a row counts as no match.
        const Cell* row = m_store.row(slot);
        if (!row)
            return false;
        const char* arena = m_store.arenaOf(slot);
        for (int i = 0; i < m_store.columnCount(); ++i)
            bindCell(m_stmt.get(), i + 1, row[i], arena);
        const bool hit = m_stmt.step();
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // next row could not be bound without this.
        m_stmt.reset();
        return hit;
    }

private:
    RowStore& m_store;
    Statement m_stmt;
};

// The two ends map to slots just outside the rows, -1 and rowCount, so that Next from before the
// first row starts at 0 and Previous from past the last covers every row.
qint64 currentSlot(const Cursor& c)
{
    switch (c.pos) {
    case Cursor::Pos::BeforeFirst:
        return -1;
    case Cursor::Pos::AfterLast:
        return c.store->rowCount;
    default:
        return c.slot;
    }
}

bool forward(FindKind kind)
{
    return kind == FindKind::First || kind == FindKind::Next;
}

// The slot range a find looks at, in slot order: [from, to).
std::pair<qint64, qint64> searchRange(const Cursor& c, FindKind kind)
{
    const qint64 cur = currentSlot(c);
    // With 10 rows and the cursor on slot 4, Next gives [5, 10) and Previous [0, 4): the current
    // row itself is never tested.
    switch (kind) {
    case FindKind::First:
    case FindKind::Last:
        return {0, c.store->rowCount};
    case FindKind::Next:
        return {cur + 1, c.store->rowCount};
    default:
        return {0, cur};
    }
}

// Held rows: scan in search direction, first match wins.
qint64 findByProbe(Cursor& c, RowProbe& probe, FindKind kind, qint64 from, qint64 to)
{
    RowStore& s = *c.store;
    if (forward(kind)) {
        // nextVisible looks strictly after its argument, so from - 1 lets slot from itself be
        // tested. With no row left it returns rowCount, which ends the loop.
        for (qint64 slot = s.nextVisible(from - 1); slot < to; slot = s.nextVisible(slot)) {
            if (probe.matches(slot))
                return slot;
        }
    } else {
        // previousVisible looks strictly before its argument, which keeps to excluded, and returns
        // -1 when nothing is left.
        for (qint64 slot = s.previousVisible(to); slot >= from; slot = s.previousVisible(slot)) {
            if (probe.matches(slot))
                return slot;
        }
    }
    return -1;
}

// Keyset: the database returns the keys of matching rows; the best slot wins.
qint64 findByKeys(Cursor& c, const QString& criteria, const QString& translated, FindKind kind, qint64 from, qint64 to)
{
    RowStore& s = *c.store;
    s.readAllKeys();   // a match may lie anywhere
    Statement st(*s.conn,
                 QStringLiteral("SELECT ") + Quote(s.keyName) + QStringLiteral(" FROM (") + sql::RowsInAnyOrder(s.def.sql)
                     + QStringLiteral(") WHERE (") + translated + QLatin1Char(')'),
                 SqlContext::Criteria, criteria);
    st.bindNamed(s.def.params);
    const bool fwd = forward(kind);
    qint64 best = -1;
    std::vector<quint8> addedSeen(size_t(s.rowCount - s.originalCount), 0);
    while (st.step()) {
        // A key the index does not know belongs to a row that is not in this set, so it is
        // skipped.
        const qint64 slot = s.index.find(st.int64(0));
        if (slot < 0 || slot < from || slot >= to || s.isDeleted(slot))
            continue;
        // Marks an added row the query already returned, so the pass below need not probe it. With
        // originalCount 100, slot 102 is entry 2.
        if (slot >= s.originalCount)
            addedSeen[size_t(slot - s.originalCount)] = 1;
        // Keys arrive in no particular order. For slots 7, 3, 9 a forward find ends with 3, a
        // backward one with 9.
        if (best < 0 || (fwd ? slot < best : slot > best))
            best = slot;
    }
    // Rows added through the set may lie outside the query's condition.
    if (s.rowCount > s.originalCount) {
        RowProbe probe(s, criteria, translated);
        for (qint64 slot = std::max(from, s.originalCount); slot < to; ++slot) {
            if (addedSeen[size_t(slot - s.originalCount)] || s.isDeleted(slot))
                continue;
            // The slot comparison comes first, so a row is probed only if it would replace the
            // best so far.
            if ((best < 0 || (fwd ? slot < best : slot > best)) && probe.matches(slot))
                best = slot;
        }
    }
    return best;
}

} // namespace

void Find(Cursor& c, const QString& criteria, FindKind kind)
{
    // The edit is dropped before the criteria are looked at, so it is gone even when they are
    // rejected or nothing matches.
    CancelEdit(c);
    const QString translated = db::sql::TranslateLegacySql(WithTextOrder(criteria, TextColumns(*c.store)));
    const auto [from, to] = searchRange(c, kind);
    qint64 found = -1;
    // The range is empty for a set without rows, for Next on the last slot and for Previous on
    // slot 0.
    if (from < to) {
        if (c.store->keyset) {
            found = findByKeys(c, criteria, translated, kind, from, to);
        } else {
            RowProbe probe(*c.store, criteria, translated);
            found = findByProbe(c, probe, kind, from, to);
        }
    } else {
        // Still reject criteria that do not parse.
        RowProbe probe(*c.store, criteria, translated);
    }
    // Without a match only the flag changes and the cursor stays on its row.
    c.noMatch = found < 0;
    if (found >= 0)
        PlaceOn(c, found);
}

} // namespace db::detail
