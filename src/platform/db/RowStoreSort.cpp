// A keyset sorted by one column in memory: the database reads each row's key
// and that column's value (from an index when one covers them) and the
// store orders the keys, comparing as the database's ORDER BY does: Null
// first, then numbers, then text (German or as stored), then binary data.
// Rows with equal values keep the order the rows were read in.
#include "platform/db/RowStore.h"

#include "platform/db/QueryText.h"
#include "platform/db/TextOrder.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>

namespace db::detail {
namespace {

// Distinct texts (or blobs) of a column, each stored once.
class Interner {
public:
    Interner() : m_slots(1024, 0) {}

    quint32 intern(const char* p, quint32 n)
    {
        const size_t h = qHashBits(p, n);
        size_t mask = m_slots.size() - 1;
        size_t i = h & mask;
        while (const quint32 s = m_slots[i]) {
            const quint32 id = s - 1;
            if (m_len[id] == n && std::memcmp(m_arena.data() + m_off[id], p, n) == 0)
                return id;
            i = (i + 1) & mask;
        }
        const quint32 id = quint32(m_off.size());
        m_off.push_back(m_arena.size());
        m_len.push_back(n);
        m_hash.push_back(h);
        m_arena.append(p, n);
        m_slots[i] = id + 1;
        if (m_off.size() * 2 > m_slots.size())
            grow();
        return id;
    }

    quint32 count() const { return quint32(m_off.size()); }
    std::string_view text(quint32 id) const { return std::string_view(m_arena.data() + m_off[id], m_len[id]); }

private:
    void grow()
    {
        std::vector<quint32> table(m_slots.size() * 2, 0);
        const size_t mask = table.size() - 1;
        for (quint32 id = 0; id < count(); ++id) {
            size_t i = m_hash[id] & mask;
            while (table[i])
                i = (i + 1) & mask;
            table[i] = id + 1;
        }
        m_slots.swap(table);
    }

    std::string m_arena;
    std::vector<size_t> m_off;
    std::vector<quint32> m_len;
    std::vector<size_t> m_hash;
    std::vector<quint32> m_slots;   // id + 1, 0 when free
};

// Keys of distinct texts one after another in one buffer.
struct KeyArena {
    std::string bytes;
    std::vector<size_t> start{0};   // key i is bytes[start[i], start[i + 1])

    quint32 count() const { return quint32(start.size() - 1); }
    std::string_view key(quint32 i) const { return std::string_view(bytes.data() + start[i], start[i + 1] - start[i]); }
    void close() { start.push_back(bytes.size()); }
};

// The rank of every key in byte order; equal keys share a rank.
std::vector<quint32> rankByKeys(const KeyArena& keys)
{
    const quint32 n = keys.count();
    // The first sixteen bytes as two numbers decide most comparisons.
    struct Entry {
        quint64 hi, lo;
        quint32 id;
    };
    const auto word = [](std::string_view k, size_t at) {
        quint64 w = 0;
        for (size_t i = at; i < at + 8; ++i)
            w = (w << 8) | (i < k.size() ? quint64(static_cast<unsigned char>(k[i])) : 0);
        return w;
    };
    std::vector<Entry> order(n);
    for (quint32 i = 0; i < n; ++i) {
        const std::string_view k = keys.key(i);
        order[i] = {word(k, 0), word(k, 8), i};
    }
    std::sort(order.begin(), order.end(), [&](const Entry& a, const Entry& b) {
        if (a.hi != b.hi)
            return a.hi < b.hi;
        if (a.lo != b.lo)
            return a.lo < b.lo;
        return keys.key(a.id) < keys.key(b.id);
    });
    std::vector<quint32> rank(n);
    quint32 r = 0;
    for (quint32 i = 0; i < n; ++i) {
        if (i > 0 && keys.key(order[i].id) != keys.key(order[i - 1].id))
            ++r;
        rank[order[i].id] = r;
    }
    return rank;
}

// Integer against real exactly, as the database compares them.
int compareIntReal(qint64 i, double r)
{
    if (r < -9223372036854775808.0)
        return 1;
    if (r >= 9223372036854775808.0)
        return -1;
    const qint64 y = qint64(r);
    if (i != y)
        return i < y ? -1 : 1;
    const double x = double(i);
    return x < r ? -1 : x > r ? 1 : 0;
}

struct Number {
    bool isInt;
    qint64 i;
    double d;
};

int compareNumbers(const Number& a, const Number& b)
{
    if (a.isInt && b.isInt)
        return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
    if (!a.isInt && !b.isInt)
        return a.d < b.d ? -1 : a.d > b.d ? 1 : 0;
    return a.isInt ? compareIntReal(a.i, b.d) : -compareIntReal(b.i, a.d);
}

} // namespace

bool RowStore::loadSortedKeys()
{
    const int sortCol = fieldIndex(def.sortColumn);
    if (sortCol < 0 || def.sortBase.isEmpty())
        return false;
    Statement st(*conn, QStringLiteral("SELECT ") + Quote(keyName) + QLatin1Char(',') + Quote(cols[size_t(sortCol)].name)
                            + QStringLiteral(" FROM (") + WithoutOrderBy(def.sortBase) + QLatin1Char(')'));
    st.bindNamed(def.params);
    sqlite3_stmt* h = st.get();

    // Each row's class (0 Null, 1 number, 2 text, 3 blob) and its value's
    // number in its class.
    enum : quint8 { kNull, kNumber, kText, kBlob };
    std::vector<quint8> cls;
    std::vector<quint32> id;
    std::vector<Number> numbers;
    Interner texts, blobs;
    while (st.step()) {
        sqlite3_value* k = sqlite3_column_value(h, 0);
        if (sqlite3_value_type(k) != SQLITE_INTEGER)
            return false;
        keys.push_back(sqlite3_value_int64(k));
        switch (sqlite3_column_type(h, 1)) {
        case SQLITE_INTEGER:
            cls.push_back(kNumber);
            id.push_back(quint32(numbers.size()));
            numbers.push_back({true, sqlite3_column_int64(h, 1), 0});
            break;
        case SQLITE_FLOAT:
            cls.push_back(kNumber);
            id.push_back(quint32(numbers.size()));
            numbers.push_back({false, 0, sqlite3_column_double(h, 1)});
            break;
        case SQLITE_TEXT: {
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(h, 1));
            cls.push_back(kText);
            id.push_back(texts.intern(p, quint32(sqlite3_column_bytes(h, 1))));
            break;
        }
        case SQLITE_BLOB: {
            const char* p = static_cast<const char*>(sqlite3_column_blob(h, 1));
            const int n = sqlite3_column_bytes(h, 1);
            cls.push_back(kBlob);
            id.push_back(blobs.intern(n ? p : "", quint32(n)));
            break;
        }
        default:
            cls.push_back(kNull);
            id.push_back(0);
            break;
        }
    }
    const size_t rows = keys.size();

    // Ranks within each class: numbers by value, texts by their sort keys,
    // blobs byte by byte.
    std::vector<quint32> numberRank(numbers.size());
    quint32 numberRanks = 0;
    const bool allInt = std::all_of(numbers.begin(), numbers.end(), [](const Number& n) { return n.isInt; });
    // Integers up to 2^53 are exact as reals: amounts stored partly as whole
    // numbers compare as reals.
    const bool allReal = !allInt && std::all_of(numbers.begin(), numbers.end(), [](const Number& n) {
        return !n.isInt || (n.i >= -(qint64(1) << 53) && n.i <= (qint64(1) << 53));
    });
    if (!numbers.empty() && (allInt || allReal)) {
        // Numbers of one kind as unsigned 64-bit keys in their order: the
        // distinct ones (amounts repeat) are ranked.
        const auto ordered = [&](const Number& n) -> quint64 {
            if (allInt)
                return quint64(n.i) ^ (quint64(1) << 63);
            const double real = n.isInt ? double(n.i) : n.d;
            const double d = real == 0 ? 0.0 : real;   // -0 equals 0
            quint64 bits;
            std::memcpy(&bits, &d, 8);
            return (bits >> 63) ? ~bits : bits | (quint64(1) << 63);
        };
        Interner distinct;
        std::vector<quint64> values;
        for (size_t i = 0; i < numbers.size(); ++i) {
            const quint64 v = ordered(numbers[i]);
            char bytes[8];
            std::memcpy(bytes, &v, 8);
            const quint32 d = distinct.intern(bytes, 8);
            if (d == values.size())
                values.push_back(v);
            numberRank[i] = d;
        }
        std::vector<quint32> order(values.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](quint32 a, quint32 b) { return values[a] < values[b]; });
        std::vector<quint32> rankOf(values.size());
        for (quint32 r = 0; r < quint32(order.size()); ++r)
            rankOf[order[r]] = r;
        for (quint32& r : numberRank)
            r = rankOf[r];
        numberRanks = quint32(values.size());
    } else if (!numbers.empty()) {
        std::vector<quint32> order(numbers.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](quint32 a, quint32 b) { return compareNumbers(numbers[a], numbers[b]) < 0; });
        for (size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && compareNumbers(numbers[order[i - 1]], numbers[order[i]]) != 0)
                ++numberRanks;
            numberRank[order[i]] = numberRanks;
        }
        ++numberRanks;
    }
    KeyArena textKeys;
    textKeys.start.reserve(size_t(texts.count()) + 1);
    for (quint32 t = 0; t < texts.count(); ++t) {
        const std::string_view v = texts.text(t);
        if (def.sortGerman) {
            if (!AppendGermanSortKey(v.data(), int(v.size()), textKeys.bytes))
                return false;
        } else {
            textKeys.bytes.append(v);
        }
        textKeys.close();
    }
    const std::vector<quint32> textRank = rankByKeys(textKeys);
    textKeys = KeyArena();
    const quint32 textRanks = textRank.empty() ? 0 : *std::max_element(textRank.begin(), textRank.end()) + 1;
    KeyArena blobKeys;
    for (quint32 b = 0; b < blobs.count(); ++b) {
        blobKeys.bytes.append(blobs.text(b));
        blobKeys.close();
    }
    const std::vector<quint32> blobRank = rankByKeys(blobKeys);
    const quint32 blobRanks = blobKeys.count();

    // One bucket per distinct value in the whole order; a counting sort
    // keeps equal values in the order they were read.
    const quint32 nullBucket = 0;
    const quint32 numberBase = 1;
    const quint32 textBase = numberBase + numberRanks;
    const quint32 blobBase = textBase + textRanks;
    const quint32 buckets = blobBase + blobRanks;
    std::vector<quint32>& bucket = id;   // each row's value number turns into its bucket
    for (size_t r = 0; r < rows; ++r) {
        quint32 b = nullBucket;
        switch (cls[r]) {
        case kNumber:
            b = numberBase + numberRank[id[r]];
            break;
        case kText:
            b = textBase + textRank[id[r]];
            break;
        case kBlob:
            b = blobBase + blobRank[id[r]];
            break;
        default:
            break;
        }
        bucket[r] = def.sortDescending ? buckets - 1 - b : b;
    }
    std::vector<quint32> start(size_t(buckets) + 1, 0);
    for (quint32 b : bucket)
        ++start[size_t(b) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<qint64> sorted(rows);
    for (size_t r = 0; r < rows; ++r)
        sorted[start[bucket[r]]++] = keys[r];
    keys.swap(sorted);
    return index.build(keys);
}

} // namespace db::detail
