#pragma once
// Key -> slot lookup of a keyset.

#include <QtGlobal>

#include <unordered_map>
#include <vector>

namespace db::detail {

// Key -> slot, direct-addressed for the usual dense autonumber keys.
class KeyIndex {
public:
    bool build(const std::vector<qint64>& keys);   // false on a duplicate
    // Room for keys spanning span values, its memory made present and
    // touched before build fills it (on another thread, say).
    void prepare(size_t span);
    qint64 find(qint64 key) const;
    void set(qint64 key, qint64 slot);
    void erase(qint64 key);

private:
    void toSparse();
    bool m_dense = true;
    qint64 m_base = 0;
    std::vector<qint32> m_table;
    std::unordered_map<qint64, qint64> m_map;
};

} // namespace db::detail
