/*
 * Maps keys to slots in one of two forms: a table addressed by key minus m_base while the keys lie
 * close together, or a hash map when they are spread out. build picks the form, set can turn the
 * table into the map, and the map then serves until the next build. A slot of -1 reads as "no such
 * key".
 */
#include "platform/db/KeyIndex.h"

#include "platform/db/FreshMemory.h"

#include <algorithm>

namespace db::detail {

// --- KeyIndex --------------------------------------------------------------

bool KeyIndex::build(const std::vector<qint64>& keys)
{
    m_map.clear();
    m_table.clear();
    m_dense = true;
    m_base = 0;
    if (keys.empty())
        return true;
    const auto [lo, hi] = std::minmax_element(keys.begin(), keys.end());
    const quint64 range = quint64(*hi) - quint64(*lo) + 1;
    // The table may take four cells per key plus 4096. Keys 5, 7, 9 give m_base 5 and the cells 0,
    // -1, 1, -1, 2, so find(7) returns 1 and find(6) returns -1.
    if (range <= quint64(keys.size()) * 4 + 4096) {
        m_base = *lo;
        ReservePresent(m_table, size_t(range));
        m_table.assign(size_t(range), -1);
        for (size_t i = 0; i < keys.size(); ++i) {
            qint32& cell = m_table[size_t(keys[i] - m_base)];
            if (cell != -1)
                return false;
            cell = qint32(i);
        }
        return true;
    }
    m_dense = false;
    m_table.shrink_to_fit();
    m_map.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!m_map.emplace(keys[i], qint64(i)).second)
            return false;
    }
    return true;
}

void KeyIndex::prepare(size_t span)
{
    ReserveTouched(m_table, span);
}

qint64 KeyIndex::find(qint64 key) const
{
    if (m_dense) {
        const qint64 at = key - m_base;
        if (at < 0 || at >= qint64(m_table.size()))
            return -1;
        return m_table[size_t(at)];
    }
    const auto it = m_map.find(key);
    return it == m_map.end() ? -1 : it->second;
}

void KeyIndex::set(qint64 key, qint64 slot)
{
    if (m_dense) {
        if (m_table.empty())
            m_base = key;
        const qint64 at = key - m_base;
        if (at >= 0 && at < qint64(m_table.size())) {
            m_table[size_t(at)] = qint32(slot);
            return;
        }
        // Growth leaves gaps at -1: with 100 cells, an offset up to 4295 still extends the table.
        // A key below m_base or farther off moves all entries to the map.
        if (at >= 0 && at < qint64(m_table.size()) * 2 + 4096) {
            m_table.resize(size_t(at) + 1, -1);
            m_table[size_t(at)] = qint32(slot);
            return;
        }
        toSparse();
    }
    m_map[key] = slot;
}

void KeyIndex::erase(qint64 key)
{
    if (m_dense) {
        const qint64 at = key - m_base;
        if (at >= 0 && at < qint64(m_table.size()))
            m_table[size_t(at)] = -1;
        return;
    }
    m_map.erase(key);
}

void KeyIndex::toSparse()
{
    for (size_t i = 0; i < m_table.size(); ++i) {
        if (m_table[i] != -1)
            m_map.emplace(m_base + qint64(i), m_table[i]);
    }
    m_table.clear();
    m_table.shrink_to_fit();
    m_dense = false;
}

} // namespace db::detail
