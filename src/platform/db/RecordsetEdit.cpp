// Adding, changing and deleting rows through a recordset.
#include "platform/db/RecordsetImpl.h"

#include "platform/db/DbOptions.h"

#include <QSet>

#include <optional>

namespace db::detail {
namespace {

// Changes rows through a buffer on the cursor: BeginEdit or BeginAdd opens it with one value and
// one touched mark per column, and Store checks it, writes it inside a savepoint and then updates
// the shared store and its listeners. The mark tells a field set to Null from one never set, and
// only marked fields are written. DeleteCurrent works without the buffer and drops a pending one.
// In both, the database is written first, so a failed statement leaves key list and listeners
// untouched.
void startBuffer(Cursor& c, int mode)
{
    c.editMode = mode;
    c.edit.assign(size_t(c.store->columnCount()), QVariant());
    c.touched.assign(size_t(c.store->columnCount()), 0);
}

void requireUpdatable(const RowStore& s)
{
    if (!s.updatable)
        throw err::Make(err::ReadOnly, kRecordsetSource);
}

// The characters of a text as a reader counts them: a surrogate pair is one.
qsizetype characterCount(const QString& text)
{
    // One letter followed by one emoji outside the basic plane has size 3 and counts as 2.
    qsizetype n = text.size();
    for (const QChar ch : text) {
        if (ch.isLowSurrogate())
            --n;
    }
    return n;
}

// A text longer than its declared field is refused before anything is
// written: stored, it would be more than the field promises every later
// reader (the import of the program's own export refuses it). A text the
// row already holds beyond its field (written by another program) may be
// written again as long as it was or shorter: editing such a record loses
// nothing of it.
void requireTextsFit(Cursor& c)
{
    RowStore& s = *c.store;
    const Cell* row = nullptr;
    for (int col = 0; col < s.columnCount(); ++col) {
        const Column& column = s.cols[size_t(col)];
        if (!c.touched[size_t(col)] || !column.typed || column.type != dbText || column.size <= 0)
            continue;
        const QVariant& value = c.edit[size_t(col)];
        // The size in UTF-16 units is never below the character count, so a text that passes here
        // needs no counting.
        if (value.typeId() != QMetaType::QString || value.toString().size() <= column.size)
            continue;
        const qsizetype length = characterCount(value.toString());
        if (length <= column.size)
            continue;
        if (c.editMode != dbEditAdd) {
            // Fetched at most once, and only when some text is too long.
            if (!row)
                row = CurrentRow(c);
            const QVariant stored = s.raw(row[col], s.arenaOf(c.slot));
            if (stored.typeId() == QMetaType::QString && characterCount(stored.toString()) >= length)
                continue;
        }
        throw err::Make(err::FieldTooSmall, kRecordsetSource,
                        {column.origin.isEmpty() ? column.name : column.origin, QString::number(column.size)});
    }
}

qint64 insertRow(Cursor& c)
{
    RowStore& s = *c.store;
    const BaseTable& bt = s.tables[size_t(s.mainTable)];
    QStringList names;
    QList<QVariant> values;
    QSet<QString> seen;
    std::optional<qint64> givenKey;
    // Later columns of the same origin win, so walk backwards.
    for (int col = s.columnCount() - 1; col >= 0; --col) {
        // Untouched columns stay out of the statement, so the table's own defaults apply to them.
        if (!c.touched[size_t(col)])
            continue;
        const Column& column = s.cols[size_t(col)];
        if (seen.contains(column.origin.toLower()))
            continue;
        seen.insert(column.origin.toLower());
        // Names and values are both prepended, which restores column order after the backward walk
        // and keeps each value at the index of its placeholder: two fields give VALUES (?1,?2).
        names.prepend(Quote(column.origin));
        values.prepend(c.edit[size_t(col)]);
        if (col == bt.keyColumn && c.edit[size_t(col)].isValid())
            givenKey = c.edit[size_t(col)].toLongLong();
    }
    QString sql = QStringLiteral("INSERT INTO ") + Quote(bt.name);
    if (names.isEmpty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?%1").arg(i + 1);
        sql += QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
            + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    Statement st(*s.conn, sql, SqlContext::Write);
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values[i]);
    st.step();
    // With no key set, or a Null one, SQLite assigns the integer primary key and reports it as the
    // last rowid.
    return givenKey ? *givenKey : sqlite3_last_insert_rowid(s.conn->h);
}

// Writes the changed fields table by table; returns the new main key when it changed.
std::optional<qint64> updateRow(Cursor& c)
{
    RowStore& s = *c.store;
    const Cell* row = CurrentRow(c);
    // All keys are read before the first UPDATE, so the WHERE clause finds the row by its old key
    // even when the key field itself is being changed.
    std::vector<QVariant> oldKeys;
    for (const BaseTable& bt : s.tables)
        oldKeys.push_back(bt.keyColumn >= 0 ? s.raw(row[bt.keyColumn], s.arenaOf(c.slot)) : QVariant());
    std::optional<qint64> newMainKey;
    for (int t = 0; t < int(s.tables.size()); ++t) {
        const BaseTable& bt = s.tables[size_t(t)];
        QStringList sets;
        QList<QVariant> values;
        QSet<QString> seen;
        for (int col = s.columnCount() - 1; col >= 0; --col) {
            const Column& column = s.cols[size_t(col)];
            if (!c.touched[size_t(col)] || column.tableIndex != t || seen.contains(column.origin.toLower()))
                continue;
            seen.insert(column.origin.toLower());
            sets.prepend(Quote(column.origin) + QStringLiteral(" = ?%1"));
            values.prepend(c.edit[size_t(col)]);
            if (t == s.mainTable && col == bt.keyColumn)
                newMainKey = c.edit[size_t(col)].toLongLong();
        }
        if (sets.isEmpty())
            continue;
        // A joined table may have no key value in this row, for instance an outer join without a
        // partner; then there is no row to update.
        if (!oldKeys[size_t(t)].isValid())
            throw err::Make(err::FieldNotUpdatable, kRecordsetSource);
        for (int i = 0; i < sets.size(); ++i)
            sets[i] = sets[i].arg(i + 1);
        Statement st(*s.conn,
                     QStringLiteral("UPDATE ") + Quote(bt.name) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                         + QStringLiteral(" WHERE ") + Quote(bt.keyName) + QStringLiteral(" = ?%1").arg(sets.size() + 1),
                     SqlContext::Write);
        for (int i = 0; i < values.size(); ++i)
            st.bind(i + 1, values[i]);
        // The key takes the number after the last value: with two changed fields they are ?1 and
        // ?2, and the key is ?3.
        st.bind(int(values.size()) + 1, oldKeys[size_t(t)]);
        st.step();
        // SQLite counts matched rows even if their values stay the same, so zero means the row is
        // gone. The throw makes Store roll back tables already updated.
        if (sqlite3_changes64(s.conn->h) == 0)
            throw err::Make(err::RecordDeleted, kRecordsetSource);
    }
    return newMainKey;
}

} // namespace

void BeginEdit(Cursor& c)
{
    requireUpdatable(*c.store);
    // Called only for its checks: without a living current row it throws before a buffer is
    // started.
    CurrentRow(c);
    startBuffer(c, dbEditInProgress);
}

void BeginAdd(Cursor& c)
{
    requireUpdatable(*c.store);
    // No current row is needed, so adding works in an empty set. A buffer already open is
    // replaced.
    startBuffer(c, dbEditAdd);
}

void Store(Cursor& c)
{
    if (c.editMode == dbEditNone)
        throw err::Make(err::UpdateWithoutEdit, kRecordsetSource);
    // Runs before the savepoint, so a text that is too long costs no write.
    requireTextsFit(c);
    RowStore& s = *c.store;
    Connection& conn = *s.conn;
    const bool adding = c.editMode == dbEditAdd;
    qint64 newKey = 0;
    std::optional<qint64> changedKey;
    std::vector<QVariant> others;
    // The values these columns will have after the edit are gathered now, while the row read
    // before the write is still at hand.
    if (!adding && s.mainTable >= 0) {
        const Cell* row = CurrentRow(c);
        const char* arena = s.arenaOf(c.slot);
        others.resize(size_t(s.columnCount()));
        for (int col = 0; col < s.columnCount(); ++col) {
            if (s.isOtherColumn(col))
                others[size_t(col)] = c.touched[size_t(col)] ? c.edit[size_t(col)] : s.raw(row[col], arena);
        }
    }
    const QString sp = conn.beginSavepoint();
    try {
        if (adding)
            newKey = insertRow(c);
        else
            changedKey = updateRow(c);
        conn.releaseSavepoint(sp);
    } catch (...) {
        // Undoes every table of a joined row together. The edit buffer survives the exception, so
        // the caller can correct a value and store again, or cancel.
        conn.rollbackSavepoint(sp);
        throw;
    }
    s.dropCache();
    // This pointer leads into the rows just dropped.
    c.cachedRow = nullptr;
    if (adding) {
        // Visible rows count from 0, so the present count is the index the new row will get: with
        // five rows it is 5.
        const int row = int(s.visibleCount());
        s.notify([&](Cursor* l) { emit l->notifier->rowAboutToBeAppended(row); });
        const qint64 slot = s.appendKey(newKey);
        // The cursor stays on the row it was on; this bookmark is the way to the new one.
        c.lastModified = s.bookmark(slot);
        s.notify([&](Cursor* l) { emit l->notifier->rowAppended(row); });
    } else {
        // The slot keeps its place and only its key changes, so position and bookmarks still lead
        // to the same row.
        if (changedKey && *changedKey != s.keyAt(c.slot))
            s.changeKey(c.slot, *changedKey);
        // Comes after changeKey so that the values are filed under the row's new key.
        if (!others.empty())
            s.keepOtherColumns(s.keyAt(c.slot), std::move(others));
        c.lastModified = s.bookmark(c.slot);
        const int row = int(s.visibleIndex(c.slot));
        s.notify([&](Cursor* l) { emit l->notifier->rowChanged(row); });
    }
    CancelEdit(c);
}

void DeleteCurrent(Cursor& c)
{
    RowStore& s = *c.store;
    requireUpdatable(s);
    // The row must still be there; its values are not needed.
    if (c.pos != Cursor::Pos::OnRow)
        throw err::Make(err::NoCurrentRecord, kRecordsetSource);
    // A row already read at this generation counts as present; otherwise the store is asked
    // whether the key is still selected.
    const bool cached = c.cachedRow && c.cachedSlot == c.slot && c.cachedGeneration == s.generation;
    if (!cached && (s.isDeleted(c.slot) || !s.rowSelected(c.slot)))
        throw err::Make(err::RecordDeleted, kRecordsetSource);
    CancelEdit(c);
    // Prepared at the first delete and kept in the store, so later deletes only bind another key.
    if (s.deleteByKey.isNull()) {
        const BaseTable& bt = s.tables[size_t(s.mainTable)];
        s.deleteByKey = Statement(*s.conn, QStringLiteral("DELETE FROM ") + Quote(bt.name) + QStringLiteral(" WHERE ")
                                               + Quote(bt.keyName) + QStringLiteral(" = ?1"),
                                  SqlContext::Write);
    }
    Statement& st = s.deleteByKey;
    st.bindInt(1, s.keyAt(c.slot));
    try {
        st.step();
    } catch (...) {
        // Reset on failure too, as the kept statement is bound again by the next delete.
        st.reset();
        throw;
    }
    st.reset();
    s.dropCache();
    c.cachedRow = nullptr;
    // Taken before the slot is marked, while the row still has a visible index; both signals carry
    // this same number.
    const int row = int(s.visibleIndex(c.slot));
    const qint64 slot = c.slot;
    s.notify([&](Cursor* l) { emit l->notifier->rowAboutToBeDeleted(row); });
    // The cursor is left on the deleted slot: reading a field there raises RecordDeleted until it
    // is moved.
    s.markDeleted(slot);
    s.notify([&](Cursor* l) { emit l->notifier->rowDeleted(row); });
}

} // namespace db::detail
