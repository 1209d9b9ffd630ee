// A keyset sorted by one column in memory: the store orders the keys of the
// rows of the base (the statement before the sort), comparing as the
// database's ORDER BY does: Null first, then numbers, then text (German or
// as stored), then binary data. Rows with equal values keep the base's
// order, in both directions.
//
// The base's keys in its order come from the rows being sorted when they
// are the base as read from unchanged data (read to their end where they
// were still being read), else from the database.
// The column's values are read from the base's main table where the base
// reads that table alone (on a second connection in another thread while
// the keys are read, when no transaction is open; a large table by several
// connections at once, in ranges of the column's values where an index
// holds it, else in ranges of its keys), else as the base reads
// them (from a covering index where there is one), ranked, and set in the
// base's order by key.
// The sorted set keeps each base row's place among the values: sorting the
// same column again, either way, reads nothing while the data stays
// unchanged.
#include "platform/db/RowStore.h"

#include "platform/db/FreshMemory.h"
#include "platform/db/KeyQuery.h"
#include "platform/db/QueryText.h"
#include "platform/db/Sql.h"
#include "platform/db/TextOrder.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace db::detail {
namespace {

// Distinct texts (or blobs) of a column, each stored once. A column whose
// values hardly repeat (numbers of vouchers) is stored as read, a text
// each time: hashing it would cost more than ranking the few repeats, and
// ranking gives equal texts one rank either way.
class Interner {
public:
    Interner() : m_slots(1024) {}

    quint32 intern(const char* p, quint32 n)
    {
        if (m_plain)
            return append(p, n);
        ++m_asked;
        // Read in an index's order, equal texts come one after another.
        if (!m_end.empty() && text(m_last) == std::string_view(p, n))
            return m_last;
        const quint32 h = quint32(qHashBits(p, n)) | 1;   // 0 marks a free slot
        const size_t mask = m_slots.size() - 1;
        size_t i = h & mask;
        while (m_slots[i].hash) {
            const Slot& s = m_slots[i];
            if (s.hash == h && text(s.id) == std::string_view(p, n))
                return m_last = s.id;
            i = (i + 1) & mask;
        }
        const quint32 id = append(p, n);
        m_slots[i] = {h, id};
        m_last = id;
        if (m_end.size() * 2 > m_slots.size()) {
            if (m_asked >= kProbe && m_end.size() * 4 > m_asked * 3) {
                m_plain = true;
                m_slots = {};
                if (m_expect > m_end.size()) {
                    m_arena.reserve(m_arena.size() / m_end.size() * m_expect + m_expect);
                    m_end.reserve(m_expect);
                }
                return id;
            }
            grow();
        }
        return id;
    }

    // How many values will be asked at most: room for them once they are
    // stored as read.
    void expect(size_t values) { m_expect = values; }

    quint32 count() const { return quint32(m_end.size()); }
    size_t bytes() const { return m_arena.size(); }
    std::string_view text(quint32 id) const
    {
        const size_t from = id ? m_end[id - 1] : 0;
        return std::string_view(m_arena.data() + from, m_end[id] - from);
    }

private:
    struct Slot {
        quint32 hash = 0;
        quint32 id = 0;
    };

    void grow()
    {
        std::vector<Slot> table(m_slots.size() * 2);
        const size_t mask = table.size() - 1;
        for (const Slot& s : m_slots) {
            if (!s.hash)
                continue;
            size_t i = s.hash & mask;
            while (table[i].hash)
                i = (i + 1) & mask;
            table[i] = s;
        }
        m_slots.swap(table);
    }

    quint32 append(const char* p, quint32 n)
    {
        const quint32 id = count();
        m_arena.append(p, n);
        m_end.push_back(m_arena.size());
        return id;
    }

    static constexpr size_t kProbe = 4096;   // values asked before telling the column's kind
    std::string m_arena;
    std::vector<size_t> m_end;      // where each text ends in the arena
    std::vector<Slot> m_slots;
    size_t m_asked = 0;
    size_t m_expect = 0;
    quint32 m_last = 0;             // the text asked last
    bool m_plain = false;
};

// Rows from which a table's values are read in several ranges at once.
constexpr size_t kSplitRows = 50000;
// The most rows room is made for before an ordering read: a table of
// scattered keys grows its lists beyond as it is read.
constexpr qint64 kMostRowsReserved = qint64(1) << 22;
// Ranges a table is cut into for each connection reading them.
constexpr size_t kRangesPerReader = 2;
// Rows from which the work on them after they are read is shared among
// threads: fewer take less time than starting and waiting for threads on a
// busy machine.
constexpr size_t kManyRows = 500000;

// Keys of distinct texts one after another in one buffer.
struct KeyArena {
    std::string bytes;
    std::vector<size_t> start{0};   // key i is bytes[start[i], start[i + 1])

    quint32 count() const { return quint32(start.size() - 1); }
    std::string_view key(quint32 i) const { return std::string_view(bytes.data() + start[i], start[i + 1] - start[i]); }
    void close() { start.push_back(bytes.size()); }
};

// Positions 0..n-1 ordered stably by their values in words (the most
// significant word first): a radix sort of eight bits a pass that skips
// the bytes all values share.
std::vector<quint32> radixOrder(const std::vector<const std::vector<quint64>*>& words, size_t n)
{
    std::vector<quint32> order(n), other(n);
    std::iota(order.begin(), order.end(), 0);
    if (n < 2)
        return order;
    for (size_t w = words.size(); w-- > 0;) {
        const std::vector<quint64>& values = *words[w];
        std::array<std::array<quint32, 256>, 8> count{};
        for (const quint64 v : values) {
            for (int b = 0; b < 8; ++b)
                ++count[size_t(b)][(v >> (8 * b)) & 0xff];
        }
        for (int b = 0; b < 8; ++b) {
            std::array<quint32, 256>& c = count[size_t(b)];
            if (c[(values[0] >> (8 * b)) & 0xff] == n)
                continue;
            quint32 sum = 0;
            for (quint32& x : c) {
                const quint32 t = x;
                x = sum;
                sum += t;
            }
            for (const quint32 i : order)
                other[c[(values[i] >> (8 * b)) & 0xff]++] = i;
            order.swap(other);
        }
    }
    return order;
}

// The rank of every key in byte order; equal keys share a rank.
std::vector<quint32> rankByKeys(const KeyArena& keys)
{
    const quint32 n = keys.count();
    // The first sixteen bytes as two numbers decide most comparisons.
    const auto word = [](std::string_view k, size_t at) {
        quint64 w = 0;
        for (size_t i = at; i < at + 8; ++i)
            w = (w << 8) | (i < k.size() ? quint64(static_cast<unsigned char>(k[i])) : 0);
        return w;
    };
    std::vector<quint64> hi(n), lo(n);
    for (quint32 i = 0; i < n; ++i) {
        const std::string_view k = keys.key(i);
        hi[i] = word(k, 0);
        lo[i] = word(k, 8);
    }
    std::vector<quint32> order = radixOrder({&hi, &lo}, n);
    // Keys alike in their first sixteen bytes: ordered by all of them.
    for (quint32 a = 0; a < n;) {
        quint32 b = a + 1;
        while (b < n && hi[order[b]] == hi[order[a]] && lo[order[b]] == lo[order[a]])
            ++b;
        if (b - a > 1)
            std::sort(order.begin() + a, order.begin() + b,
                      [&](quint32 x, quint32 y) { return keys.key(x) < keys.key(y); });
        a = b;
    }
    hi = {};
    lo = {};
    std::vector<quint32> rank(n);
    quint32 r = 0;
    for (quint32 i = 0; i < n; ++i) {
        if (i > 0 && keys.key(order[i]) != keys.key(order[i - 1]))
            ++r;
        rank[order[i]] = r;
    }
    return rank;
}

// The rank of every text in the German order; texts the order holds equal
// share a rank. The first 32 bytes of each text's sort key are made
// without the whole key (plain ASCII: its lower-case letters, a 0 and the
// same letters again) and ranked by radix on the first sixteen; texts alike
// in those are put in order by the next sixteen, and texts alike in all 32
// are compared by the collation itself, which orders as the keys do.
template <class Texts>
bool rankGermanTexts(const Texts& texts, std::vector<quint32>& rank)
{
    constexpr size_t kHead = 32;
    const quint32 n = texts.count();
    std::vector<quint64> w0(n), w1(n), w2(n), w3(n);
    std::string scratch;
    for (quint32 i = 0; i < n; ++i) {
        const std::string_view t = texts.text(i);
        unsigned char head[kHead] = {};
        const auto* p = reinterpret_cast<const unsigned char*>(t.data());
        const size_t len = t.size();
        size_t ascii = 0;
        while (ascii < len && ascii < kHead && p[ascii] && p[ascii] < 0x80)
            ++ascii;
        if (ascii == len || ascii == kHead) {
            // The key's first bytes come from the first letters (a NUL
            // or a letter past 0x7f beyond them changes none).
            if (ascii == kHead && std::memchr(p + kHead, 0, len - kHead))
                return false;
            for (size_t k = 0; k < ascii; ++k)
                head[k] = p[k] >= 'A' && p[k] <= 'Z' ? p[k] + 32 : p[k];
            // Bytes past the text: 0, then the text again (already zero
            // when the text fills the whole head).
            for (size_t k = ascii + 1; k < kHead && k - ascii - 1 < ascii; ++k)
                head[k] = head[k - ascii - 1];
        } else {
            scratch.clear();
            if (!AppendGermanSortKeyHead(t.data(), int(len), kHead, scratch))
                return false;
            std::memcpy(head, scratch.data(), std::min(kHead, scratch.size()));
        }
        quint64 word[4] = {};
        for (size_t k = 0; k < kHead; ++k)
            word[k / 8] = (word[k / 8] << 8) | head[k];
        w0[i] = word[0];
        w1[i] = word[1];
        w2[i] = word[2];
        w3[i] = word[3];
    }
    std::vector<quint32> order = radixOrder({&w0, &w1}, n);
    const auto compare = [&](quint32 x, quint32 y) {
        const std::string_view a = texts.text(x), b = texts.text(y);
        return CompareGermanUtf8(a.data(), int(a.size()), b.data(), int(b.size()));
    };
    rank.resize(n);
    quint32 r = 0;
    bool first = true;
    // The next rank for texts ordered after all ranked so far.
    const auto nextRank = [&] {
        if (!first)
            ++r;
        first = false;
        return r;
    };
    std::vector<quint32> distinct;
    // Ranks texts order[a, b), alike in their whole heads.
    const auto rankAlike = [&](quint32 a, quint32 b) {
        // Most often these are one text read in several ranges: all take
        // one rank.
        const std::string_view firstText = texts.text(order[a]);
        bool copies = true;
        for (quint32 i = a + 1; i < b && copies; ++i)
            copies = texts.text(order[i]) == firstText;
        if (copies) {
            const quint32 shared = nextRank();
            for (quint32 i = a; i < b; ++i)
                rank[order[i]] = shared;
            return;
        }
        // A text read in several ranges is here once for each: the texts
        // are put in byte order first (cheaply), and the collation orders
        // the distinct ones only; each copy takes its first one's rank.
        const auto byBytes = [&](quint32 x, quint32 y) { return texts.text(x) < texts.text(y); };
        std::sort(order.begin() + a, order.begin() + b, byBytes);
        distinct.clear();
        for (quint32 i = a; i < b; ++i) {
            if (i == a || texts.text(order[i]) != texts.text(order[i - 1]))
                distinct.push_back(order[i]);
        }
        std::sort(distinct.begin(), distinct.end(), [&](quint32 x, quint32 y) { return compare(x, y) < 0; });
        for (size_t k = 0; k < distinct.size(); ++k)
            rank[distinct[k]] = k == 0 || compare(distinct[k - 1], distinct[k]) != 0 ? nextRank() : r;
        for (quint32 i = a + 1; i < b; ++i) {
            if (texts.text(order[i]) == texts.text(order[i - 1]))
                rank[order[i]] = rank[order[i - 1]];
        }
    };
    for (quint32 a = 0; a < n;) {
        quint32 b = a + 1;
        while (b < n && w0[order[b]] == w0[order[a]] && w1[order[b]] == w1[order[a]])
            ++b;
        if (b - a == 1) {
            rank[order[a]] = nextRank();
            a = b;
            continue;
        }
        // Alike in the first sixteen bytes: ordered by the next sixteen.
        const auto tail = [&](quint32 x) { return std::pair(w2[x], w3[x]); };
        std::sort(order.begin() + a, order.begin() + b, [&](quint32 x, quint32 y) { return tail(x) < tail(y); });
        for (quint32 c = a; c < b;) {
            quint32 d = c + 1;
            while (d < b && tail(order[d]) == tail(order[c]))
                ++d;
            if (d - c == 1)
                rank[order[c]] = nextRank();
            else
                rankAlike(c, d);
            c = d;
        }
        a = b;
    }
    return true;
}

// The rank of every value among them, equal values sharing one; the
// number of distinct values.
quint32 rankValues(const std::vector<quint64>& values, std::vector<quint32>& rank)
{
    const size_t n = values.size();
    const std::vector<quint32> order = radixOrder({&values}, n);
    rank.resize(n);
    quint32 r = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && values[order[i]] != values[order[i - 1]])
            ++r;
        rank[order[i]] = r;
    }
    return n ? r + 1 : 0;
}


struct Number {
    union {
        qint64 i;
        double d;
    };
    bool isInt;

    // A value as read: an integer's or a real's bits.
    static Number of(quint64 bits, bool isInt)
    {
        Number n;
        std::memcpy(&n.i, &bits, 8);
        n.isInt = isInt;
        return n;
    }
};

int compareNumbers(const Number& a, const Number& b)
{
    if (a.isInt && b.isInt)
        return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
    if (!a.isInt && !b.isInt)
        return a.d < b.d ? -1 : a.d > b.d ? 1 : 0;
    return a.isInt ? db::sql::CompareIntegerToReal(a.i, b.d) : -db::sql::CompareIntegerToReal(b.i, a.d);
}

// A column's values as one statement reads them beside their keys, each
// given its place in the column's whole order (Null, numbers, texts in the
// German order or as stored, binary data): equal values share a bucket.
struct ValueBuckets {
    // The rows in the order read, range by range: joining the ranges would
    // copy them into memory touched for the first time.
    struct Part {
        std::vector<qint64> keys;
        std::vector<quint32> bucket;    // of each row
    };
    std::vector<Part> parts;
    quint32 count = 0;                  // buckets in all

    size_t rows() const
    {
        size_t n = 0;
        for (const Part& part : parts)
            n += part.keys.size();
        return n;
    }
};

// A column's values as read beside their keys, before they are ranked:
// each row's class and its value's number in its class; numbers are kept
// as their bits, integers and reals told apart by the class.
enum : quint8 { kNull, kInt, kReal, kText, kBlob };

struct ValueReading {
    std::vector<qint64> keys;
    std::vector<quint8> cls;
    std::vector<quint32> id;
    std::vector<quint64> numbers;
    Interner texts, blobs;
    bool anyInt = false, anyReal = false, anyLargeInt = false;
};

// Adds one value to a reading (its key is added by the caller).
void appendValue(sqlite3_value* v, ValueReading& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const qint64 i = sqlite3_value_int64(v);
        out.cls.push_back(kInt);
        out.id.push_back(quint32(out.numbers.size()));
        out.numbers.push_back(quint64(i));
        out.anyInt = true;
        out.anyLargeInt = out.anyLargeInt || i < -(qint64(1) << 53) || i > (qint64(1) << 53);
        break;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        quint64 bits;
        std::memcpy(&bits, &d, 8);
        out.cls.push_back(kReal);
        out.id.push_back(quint32(out.numbers.size()));
        out.numbers.push_back(bits);
        out.anyReal = true;
        break;
    }
    case SQLITE_TEXT: {
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        out.cls.push_back(kText);
        out.id.push_back(out.texts.intern(p, quint32(sqlite3_value_bytes(v))));
        break;
    }
    case SQLITE_BLOB: {
        const char* p = static_cast<const char*>(sqlite3_value_blob(v));
        const int n = sqlite3_value_bytes(v);
        out.cls.push_back(kBlob);
        out.id.push_back(out.blobs.intern(n ? p : "", quint32(n)));
        break;
    }
    default:
        out.cls.push_back(kNull);
        out.id.push_back(0);
        break;
    }
}

// The same for a value kept as a cell (bytes: a text's or blob's).
void appendCell(const Cell& c, const char* bytes, ValueReading& out)
{
    switch (c.kind) {
    case Cell::Int:
        out.cls.push_back(kInt);
        out.id.push_back(quint32(out.numbers.size()));
        out.numbers.push_back(quint64(c.i));
        out.anyInt = true;
        out.anyLargeInt = out.anyLargeInt || c.i < -(qint64(1) << 53) || c.i > (qint64(1) << 53);
        break;
    case Cell::Real: {
        quint64 bits;
        std::memcpy(&bits, &c.d, 8);
        out.cls.push_back(kReal);
        out.id.push_back(quint32(out.numbers.size()));
        out.numbers.push_back(bits);
        out.anyReal = true;
        break;
    }
    case Cell::Text:
        out.cls.push_back(kText);
        out.id.push_back(out.texts.intern(bytes ? bytes : "", c.s.len));
        break;
    case Cell::Blob:
        out.cls.push_back(kBlob);
        out.id.push_back(out.blobs.intern(bytes ? bytes : "", c.s.len));
        break;
    default:
        out.cls.push_back(kNull);
        out.id.push_back(0);
        break;
    }
}

void expectValues(size_t expected, ValueReading& out)
{
    ReservePresent(out.keys, expected);
    ReservePresent(out.cls, expected);
    ReservePresent(out.id, expected);
    out.texts.expect(expected);
    out.blobs.expect(expected);
}

// Reads the rows of h (key, value) through step, which gives false at the
// end. False when a key is no whole number.
template <class Step>
bool readValues(sqlite3_stmt* h, Step&& step, size_t expected, ValueReading& out)
{
    expectValues(expected, out);
    while (step()) {
        sqlite3_value* k = sqlite3_column_value(h, 0);
        if (sqlite3_value_type(k) != SQLITE_INTEGER)
            return false;
        out.keys.push_back(sqlite3_value_int64(k));
        appendValue(sqlite3_column_value(h, 1), out);
    }
    return true;
}

// The distinct texts (or blobs) of several readings one after another, the
// ids of each reading's numbered on from the last: a text read in two
// ranges is there twice, and ranking gives both one rank.
class TextParts {
public:
    template <class Of>
    TextParts(const std::vector<ValueReading>& parts, Of of)
    {
        quint32 n = 0;
        for (const ValueReading& p : parts) {
            m_parts.push_back(&of(p));
            m_base.push_back(n);
            n += of(p).count();
            m_bytes += of(p).bytes();
        }
        m_count = n;
    }
    quint32 count() const { return m_count; }
    size_t bytes() const { return m_bytes; }
    quint32 base(size_t part) const { return m_base[part]; }
    std::string_view text(quint32 id) const
    {
        size_t p = m_parts.size() - 1;
        while (id < m_base[p])
            --p;
        return m_parts[p]->text(id - m_base[p]);
    }

private:
    std::vector<const Interner*> m_parts;
    std::vector<quint32> m_base;
    quint32 m_count = 0;
    size_t m_bytes = 0;
};

// Each row's value given its bucket, the rows of the readings one after
// another (each range's read in key order). False when texts cannot be ranked.
bool bucketsOf(std::vector<ValueReading>& parts, bool german, ValueBuckets& out)
{
    const size_t nParts = parts.size();
    bool anyInt = false, anyReal = false, anyLargeInt = false;
    for (const ValueReading& p : parts) {
        anyInt = anyInt || p.anyInt;
        anyReal = anyReal || p.anyReal;
        anyLargeInt = anyLargeInt || p.anyLargeInt;
    }
    // The numbers of every part in one list, each part's numbered on.
    std::vector<quint32> numberBase(nParts, 0);
    std::vector<quint64> numbers;
    if (nParts == 1) {
        numbers = std::move(parts[0].numbers);
    } else {
        size_t count = 0;
        for (size_t p = 0; p < nParts; ++p) {
            numberBase[p] = quint32(count);
            count += parts[p].numbers.size();
        }
        numbers.reserve(count);
        for (ValueReading& p : parts) {
            numbers.insert(numbers.end(), p.numbers.begin(), p.numbers.end());
            p.numbers = {};
        }
    }
    const TextParts texts(parts, [](const ValueReading& r) -> const Interner& { return r.texts; });
    const TextParts blobs(parts, [](const ValueReading& r) -> const Interner& { return r.blobs; });
    // Calls f(class, global value number) for every row in order.
    const auto eachRow = [&](auto&& f) {
        for (size_t p = 0; p < nParts; ++p) {
            const ValueReading& part = parts[p];
            for (size_t r = 0; r < part.cls.size(); ++r) {
                const quint8 cls = part.cls[r];
                const quint32 id = part.id[r];
                switch (cls) {
                case kInt:
                case kReal:
                    f(cls, numberBase[p] + id);
                    break;
                case kText:
                    f(cls, texts.base(p) + id);
                    break;
                case kBlob:
                    f(cls, blobs.base(p) + id);
                    break;
                default:
                    f(cls, quint32(0));
                    break;
                }
            }
        }
    };

    // Ranks within each class: numbers by value, texts by their sort keys,
    // blobs byte by byte.
    std::vector<quint32> numberRank;
    quint32 numberRanks = 0;
    // Integers up to 2^53 are exact as reals: amounts stored partly as whole
    // numbers compare as reals.
    if (!numbers.empty() && (!anyReal || !anyLargeInt)) {
        // Numbers of one kind turned in place into unsigned 64-bit keys in
        // their order.
        const bool asReals = anyReal;
        std::vector<bool> isInt;
        if (asReals && anyInt) {
            isInt.assign(numbers.size(), false);
            eachRow([&](quint8 cls, quint32 id) {
                if (cls == kInt)
                    isInt[id] = true;
            });
        }
        for (size_t i = 0; i < numbers.size(); ++i) {
            quint64& n = numbers[i];
            if (!asReals) {
                n ^= quint64(1) << 63;
                continue;
            }
            double real;
            if (!isInt.empty() && isInt[i])
                real = double(qint64(n));
            else
                std::memcpy(&real, &n, 8);
            const double d = real == 0 ? 0.0 : real;   // -0 equals 0
            quint64 bits;
            std::memcpy(&bits, &d, 8);
            n = (bits >> 63) ? ~bits : bits | (quint64(1) << 63);
        }
        numberRanks = rankValues(numbers, numberRank);
    } else if (!numbers.empty()) {
        std::vector<Number> mixed(numbers.size());
        eachRow([&](quint8 cls, quint32 id) {
            if (cls == kInt || cls == kReal)
                mixed[id] = Number::of(numbers[id], cls == kInt);
        });
        numberRank.resize(mixed.size());
        std::vector<quint32> order(mixed.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](quint32 a, quint32 b) { return compareNumbers(mixed[a], mixed[b]) < 0; });
        for (size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && compareNumbers(mixed[order[i - 1]], mixed[order[i]]) != 0)
                ++numberRanks;
            numberRank[order[i]] = numberRanks;
        }
        ++numberRanks;
    }
    std::vector<quint32> textRank;
    if (german) {
        if (!rankGermanTexts(texts, textRank))
            return false;
    } else {
        KeyArena textKeys;
        textKeys.start.reserve(size_t(texts.count()) + 1);
        textKeys.bytes.reserve(texts.bytes());
        for (quint32 t = 0; t < texts.count(); ++t) {
            textKeys.bytes.append(texts.text(t));
            textKeys.close();
        }
        textRank = rankByKeys(textKeys);
    }
    const quint32 textRanks = textRank.empty() ? 0 : *std::max_element(textRank.begin(), textRank.end()) + 1;
    KeyArena blobKeys;
    for (quint32 b = 0; b < blobs.count(); ++b) {
        blobKeys.bytes.append(blobs.text(b));
        blobKeys.close();
    }
    const std::vector<quint32> blobRank = rankByKeys(blobKeys);
    const quint32 blobRanks = blobKeys.count();

    // One bucket per distinct value in the whole order, for each row.
    const quint32 numberBucket = 1;   // 0: Null
    const quint32 textBucket = numberBucket + numberRanks;
    const quint32 blobBucket = textBucket + textRanks;
    out.count = blobBucket + blobRanks;
    // Each row's bucket is written over its value's number, in the memory
    // the reading filled.
    out.parts.clear();
    for (size_t p = 0; p < nParts; ++p) {
        ValueReading& part = parts[p];
        std::vector<quint32>& bucket = part.id;
        for (size_t r = 0; r < part.cls.size(); ++r) {
            const quint32 id = bucket[r];
            switch (part.cls[r]) {
            case kInt:
            case kReal:
                bucket[r] = numberBucket + numberRank[numberBase[p] + id];
                break;
            case kText:
                bucket[r] = textBucket + textRank[texts.base(p) + id];
                break;
            case kBlob:
                bucket[r] = blobBucket + blobRank[blobs.base(p) + id];
                break;
            default:
                bucket[r] = 0;
                break;
            }
        }
        out.parts.push_back({std::move(part.keys), std::move(bucket)});
    }
    return true;
}

template <class Step>
bool readValueBuckets(sqlite3_stmt* h, Step&& step, size_t expected, bool german, ValueBuckets& out)
{
    std::vector<ValueReading> read(1);
    return readValues(h, step, expected, read[0]) && bucketsOf(read, german, out);
}

// Each row of a table given the bucket of a lookup column's value: the
// lookup table's keys and values (lookupSql) ranked, then the table's keys
// and foreign keys (rowsSql) read, a row taking its lookup's bucket, Null
// where the foreign key is Null or no lookup row has it. False where a
// foreign key is neither Null nor a whole number: the database's join
// would take a text that looks like a number for one.
bool readLookupBuckets(sqlite3* db, const QByteArray& lookupSql, const QByteArray& rowsSql, size_t expected,
                       bool german, ValueBuckets& out)
{
    const auto read = [&](const QByteArray& sql, const auto& each) {
        sqlite3_stmt* st = nullptr;
        bool ok = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK;
        if (ok) {
            int rc = SQLITE_ROW;
            const auto step = [&] { return (rc = sqlite3_step(st)) == SQLITE_ROW; };
            ok = each(st, step) && rc == SQLITE_DONE;
        }
        sqlite3_finalize(st);
        return ok;
    };
    ValueBuckets lookup;
    if (!read(lookupSql, [&](sqlite3_stmt* st, const auto& step) { return readValueBuckets(st, step, 64, german, lookup); }))
        return false;
    // Few lookup rows: a table by key where their keys lie close together.
    const std::vector<qint64>& lookupKeys = lookup.parts.front().keys;
    const std::vector<quint32>& lookupBuckets = lookup.parts.front().bucket;
    qint64 low = 0, high = -1;
    if (!lookupKeys.empty()) {
        const auto [lo, hi] = std::minmax_element(lookupKeys.begin(), lookupKeys.end());
        low = *lo;
        high = *hi;
    }
    const bool dense = high >= low && quint64(high - low) < (quint64(1) << 16);
    std::vector<quint32> byKey;
    std::unordered_map<qint64, quint32> byKeyMap;
    for (size_t i = 0; i < lookupKeys.size(); ++i) {
        if (dense) {
            if (byKey.empty())
                byKey.assign(size_t(high - low) + 1, 0);
            byKey[size_t(lookupKeys[i] - low)] = lookupBuckets[i];
        } else {
            byKeyMap.emplace(lookupKeys[i], lookupBuckets[i]);
        }
    }
    out.parts.assign(1, {});
    std::vector<qint64>& keys = out.parts.front().keys;
    std::vector<quint32>& buckets = out.parts.front().bucket;
    ReservePresent(keys, expected);
    ReservePresent(buckets, expected);
    out.count = lookup.count;
    return read(rowsSql, [&](sqlite3_stmt* st, const auto& step) {
        while (step()) {
            sqlite3_value* k = sqlite3_column_value(st, 0);
            if (sqlite3_value_type(k) != SQLITE_INTEGER)
                return false;
            keys.push_back(sqlite3_value_int64(k));
            sqlite3_value* f = sqlite3_column_value(st, 1);
            quint32 b = 0;   // Null
            switch (sqlite3_value_type(f)) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER: {
                const qint64 v = sqlite3_value_int64(f);
                if (dense) {
                    if (v >= low && v <= high)
                        b = byKey[size_t(v - low)];
                } else if (const auto it = byKeyMap.find(v); it != byKeyMap.end()) {
                    b = it->second;
                }
                break;
            }
            default:
                return false;
            }
            buckets.push_back(b);
        }
        return true;
    });
}

size_t SplitParts();

// Each row of the base (by its place) given the bucket of its value: false
// unless the rows read are the base's rows, each once. Many rows read in
// several parts are placed by several threads at once, a part each in turn:
// as many rows as the base has then each found a place, and a place left
// unset shows another one taken twice.
bool bucketsInBaseOrder(const ValueBuckets& values, const KeyIndex& place, size_t rows, std::vector<quint32>& out)
{
    if (values.rows() != rows)
        return false;
    constexpr quint32 kUnset = ~quint32(0);
    ReservePresent(out, rows);
    out.assign(rows, kUnset);
    const size_t parts = values.parts.size();
    const size_t threads = rows >= kManyRows ? std::min(parts, SplitParts()) : 1;
    if (threads < 2) {
        for (const ValueBuckets::Part& part : values.parts) {
            for (size_t i = 0; i < part.keys.size(); ++i) {
                const qint64 at = place.find(part.keys[i]);
                if (at < 0 || out[size_t(at)] != kUnset)
                    return false;
                out[size_t(at)] = part.bucket[i];
            }
        }
        return true;
    }
    std::atomic<size_t> next{0};
    std::atomic<bool> found{true};
    const auto placeParts = [&] {
        for (size_t p = next++; p < parts && found; p = next++) {
            const ValueBuckets::Part& part = values.parts[p];
            for (size_t i = 0; i < part.keys.size(); ++i) {
                const qint64 at = place.find(part.keys[i]);
                if (at < 0) {
                    found = false;
                    return;
                }
                // Two threads meet at one place only where a key came twice.
                std::atomic_ref<quint32>(out[size_t(at)]).store(part.bucket[i], std::memory_order_relaxed);
            }
        }
    };
    std::vector<std::thread> more;
    for (size_t t = 1; t < threads; ++t)
        more.emplace_back(placeParts);
    placeParts();
    for (std::thread& t : more)
        t.join();
    return found && std::find(out.begin(), out.end(), kUnset) == out.end();
}

// True when the database reads the statement's rows from an index alone,
// in its order, without sorting them itself.
bool readsFromCoveringIndex(Connection& c, const QString& sql)
{
    Statement plan(c, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    bool covering = false;
    while (plan.step()) {
        const QString detail = plan.text(3);
        if (detail.contains(QLatin1String("TEMP B-TREE")))
            return false;
        if (detail.contains(QLatin1String("COVERING INDEX")))
            covering = true;
        else if (detail.startsWith(QLatin1String("SCAN")))
            return false;
    }
    return covering;
}

// True when the statement reads the one table alone: the database drops
// joins that can neither add nor remove rows, so the only step left is the
// table's scan, and a column of that table in it holds the table's value.
bool readsTableAlone(Connection& c, const QString& sql, const ParamValues& params, const QString& table)
{
    Statement plan(c, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    plan.bindNamed(params);
    int steps = 0;
    bool scan = false;
    while (plan.step()) {
        const QString detail = plan.text(3);
        ++steps;
        const QString head = QStringLiteral("SCAN ") + table;
        scan = detail.compare(head, Qt::CaseInsensitive) == 0
               || (detail.startsWith(head + QLatin1Char(' '), Qt::CaseInsensitive)
                   && detail.mid(head.size()).startsWith(QLatin1String(" USING ")));
    }
    return steps == 1 && scan;
}

// True when the statement reads a range of the table's rowid, the keys
// bound as ?1 and ?2.
bool readsRowidRange(Connection& c, const QString& sql)
{
    Statement plan(c, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    int steps = 0;
    bool range = false;
    while (plan.step()) {
        ++steps;
        range = plan.text(3).contains(QLatin1String("USING INTEGER PRIMARY KEY (rowid>? AND rowid<?)"));
    }
    return steps == 1 && range;
}

// How many ranges a large table is read in: as many as half the
// processors (the keys are read here meanwhile), two to four.
size_t SplitParts()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores < 2 ? 1 : std::clamp<size_t>(cores / 2, 2, 4);
}

// The lowest and the highest of the table's keys, each read alone (from the
// ends of the table's tree, not by a scan); false for an empty table.
bool KeyEnds(Connection& c, const BaseTable& t, qint64& low, qint64& high)
{
    if (t.keyName.isEmpty())
        return false;
    const QString ofTable = Quote(t.keyName) + QStringLiteral(") FROM ") + Quote(t.name);
    Statement st(c, QStringLiteral("SELECT (SELECT min(") + ofTable + QStringLiteral("), (SELECT max(") + ofTable
                        + QLatin1Char(')'));
    if (!st.step() || sqlite3_column_type(st.get(), 0) != SQLITE_INTEGER || sqlite3_column_type(st.get(), 1) != SQLITE_INTEGER)
        return false;
    low = st.int64(0);
    high = st.int64(1);
    return true;
}

// The table's keys in up to parts ranges of like span, the first and the
// last open-ended: together they hold every key whatever was written
// meanwhile. One range for an empty table.
std::vector<std::pair<qint64, qint64>> KeyRanges(Connection& c, const BaseTable& t, size_t parts)
{
    constexpr qint64 lowest = std::numeric_limits<qint64>::min(), highest = std::numeric_limits<qint64>::max();
    qint64 low = 0, high = 0;
    if (parts < 2 || !KeyEnds(c, t, low, high))
        return {{lowest, highest}};
    const quint64 span = quint64(high) - quint64(low);
    std::vector<std::pair<qint64, qint64>> ranges;
    qint64 from = lowest;
    for (size_t i = 1; i < parts; ++i) {
        const qint64 cut = qint64(quint64(low) + span / parts * i);
        if (cut <= from || cut == lowest)
            continue;
        ranges.push_back({from, cut - 1});
        from = cut;
    }
    ranges.push_back({from, highest});
    return ranges;
}

// A value bound into a range's statement, as the database keeps it.
struct Bound {
    int type = SQLITE_NULL;
    qint64 i = 0;
    double d = 0;
    QByteArray bytes;

    bool operator==(const Bound&) const = default;

    static Bound of(qint64 v)
    {
        Bound b;
        b.type = SQLITE_INTEGER;
        b.i = v;
        return b;
    }
    static Bound of(sqlite3_value* v)
    {
        Bound b;
        b.type = sqlite3_value_type(v);
        if (b.type == SQLITE_INTEGER)
            b.i = sqlite3_value_int64(v);
        else if (b.type == SQLITE_FLOAT)
            b.d = sqlite3_value_double(v);
        else if (b.type == SQLITE_TEXT)
            b.bytes = QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
        else if (b.type == SQLITE_BLOB)
            b.bytes = QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
        return b;
    }
    void bind(sqlite3_stmt* st, int at) const
    {
        switch (type) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(st, at, i);
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(st, at, d);
            break;
        case SQLITE_TEXT:
            sqlite3_bind_text(st, at, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
            break;
        case SQLITE_BLOB:
            sqlite3_bind_blob(st, at, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
            break;
        default:
            sqlite3_bind_null(st, at);
            break;
        }
    }
};

// What one connection reads of a split table: statements of key and value
// read one after another, each with its bounds as ?1 and ?2.
struct RangeRead {
    struct Piece {
        QByteArray sql;
        std::vector<Bound> bounds;
    };
    std::vector<Piece> pieces;
    size_t weight = 0;      // rows expected, as a share: the heaviest are read first
};

// The table's keys in up to parts ranges of like span (KeyRanges), each
// read by rangeSql.
std::vector<RangeRead> KeyRangeReads(Connection& c, const BaseTable& t, size_t parts, const QByteArray& rangeSql)
{
    std::vector<RangeRead> reads;
    for (const auto& [from, to] : KeyRanges(c, t, parts))
        reads.push_back({{{rangeSql, {Bound::of(from), Bound::of(to)}}}});
    return reads;
}

// How many values the table's keys span, from the lowest to the highest;
// 0 for an empty table.
size_t KeySpan(Connection& c, const BaseTable& t)
{
    qint64 low = 0, high = 0;
    if (!KeyEnds(c, t, low, high))
        return 0;
    const quint64 span = quint64(high) - quint64(low);
    return span < std::numeric_limits<quint32>::max() ? size_t(span) + 1 : 0;
}

// A column's values at rows spread evenly over the table's keys, in the
// column's order (its collation), Null left out: up to parts - 1 of them
// cut its values into ranges of about as many rows each (a value in many
// rows makes its range larger). Each range's share of those rows in
// weights, one more than the cuts.
std::vector<Bound> ValueCuts(Connection& c, const BaseTable& t, const QString& column, size_t parts,
                             std::vector<size_t>& weights)
{
    constexpr int kSamples = 64;
    qint64 low = 0, high = 0;
    if (parts < 2 || !KeyEnds(c, t, low, high))
        return {};
    const quint64 span = quint64(high) - quint64(low);
    // Each row found through the table's key: a few pages, not a scan.
    Statement at(c, QStringLiteral("SELECT ") + Quote(column) + QStringLiteral(" FROM ") + Quote(t.name)
                        + QStringLiteral(" WHERE ") + Quote(t.keyName) + QStringLiteral(" >= ?1 ORDER BY ")
                        + Quote(t.keyName) + QStringLiteral(" LIMIT 1"));
    std::vector<Bound> samples;
    for (int i = 0; i < kSamples; ++i) {
        at.bindInt(1, qint64(quint64(low) + span / kSamples * quint64(i)));
        if (at.step() && sqlite3_column_type(at.get(), 0) != SQLITE_NULL)
            samples.push_back(Bound::of(sqlite3_column_value(at.get(), 0)));
        at.reset();
    }
    if (samples.size() < parts)
        return {};
    // The database orders them as it compares the column.
    QString sql = QStringLiteral("SELECT column1 FROM (VALUES ");
    for (size_t i = 0; i < samples.size(); ++i)
        sql += (i ? QStringLiteral(",(?") : QStringLiteral("(?")) + QString::number(i + 1) + QLatin1Char(')');
    sql += QStringLiteral(") ORDER BY column1 COLLATE ");
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(c.h, nullptr, t.name.toUtf8().constData(), column.toUtf8().constData(), nullptr,
                                      &collation, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return {};
    sql += Quote(QString::fromUtf8(collation ? collation : "BINARY"));
    Statement order(c, sql);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i].bind(order.get(), int(i + 1));
    std::vector<Bound> sorted;
    while (order.step())
        sorted.push_back(Bound::of(sqlite3_column_value(order.get(), 0)));
    std::vector<Bound> cuts;
    weights.clear();
    size_t from = 0;    // the first sample of the range being cut
    for (size_t i = 1; i < parts; ++i) {
        size_t at = sorted.size() * i / parts;
        const Bound& b = sorted[at];
        if (!cuts.empty() && cuts.back() == b)
            continue;
        while (at > from && sorted[at - 1] == b)
            --at;
        cuts.push_back(b);
        weights.push_back(at - from);
        from = at;
    }
    weights.push_back(sorted.size() - from);
    return cuts;
}

// Work done once, by the first thread with time for it: one that needs it
// done does it itself where no other has begun it, else waits for it.
class SharedChore {
public:
    explicit SharedChore(std::function<void()> work) : m_work(std::move(work)) {}

    void offer()
    {
        int idle = kWaiting;
        if (!m_state.compare_exchange_strong(idle, kRunning))
            return;
        m_work();
        m_state.store(kDone);
        m_state.notify_all();
    }

    void need()
    {
        offer();
        for (int s = m_state.load(); s != kDone; s = m_state.load())
            m_state.wait(s);
    }

private:
    static constexpr int kWaiting = 0, kRunning = 1, kDone = 2;
    std::function<void()> m_work;
    std::atomic<int> m_state{kWaiting};
};

// The values of the ranges read by the connections, one thread each, each
// thread taking the next range not yet taken (the ranges outnumber them: a
// range of many rows is not waited for alone), then bucketed together, the
// ranges' readings as they are (not merged into one first), in the ranges'
// order. A connection's thread left without a range while others still
// read does the chore where there is one. False where a read failed.
bool readRanges(const std::vector<sqlite3*>& sides, const std::vector<RangeRead>& ranges, size_t expected, bool german,
                ValueBuckets& out, SharedChore* chore = nullptr)
{
    const size_t parts = ranges.size();
    std::vector<ValueReading> read(parts);
    std::vector<char> done(parts, 0);
    std::vector<size_t> byWeight(parts);
    std::iota(byWeight.begin(), byWeight.end(), 0);
    std::stable_sort(byWeight.begin(), byWeight.end(),
                     [&](size_t a, size_t b) { return ranges[a].weight > ranges[b].weight; });
    size_t weights = 0;
    for (const RangeRead& r : ranges)
        weights += r.weight;
    // Room for a range's rows by its share where that is known.
    const auto rowsOf = [&](size_t i) {
        const size_t share = weights ? size_t(double(expected) * double(ranges[i].weight) / double(weights)) : expected / parts;
        return share + expected / parts / 4;
    };
    std::atomic<size_t> next{0};
    std::atomic<size_t> reading{std::min(sides.size(), parts)};
    const auto readParts = [&](sqlite3* side) {
        for (size_t taken = next++; taken < parts; taken = next++) {
            const size_t i = byWeight[taken];
            bool ok = true;
            for (const RangeRead::Piece& piece : ranges[i].pieces) {
                sqlite3_stmt* st = nullptr;
                ok = ok && sqlite3_prepare_v2(side, piece.sql.constData(), int(piece.sql.size()), &st, nullptr) == SQLITE_OK;
                if (ok) {
                    for (size_t b = 0; b < piece.bounds.size(); ++b)
                        piece.bounds[b].bind(st, int(b + 1));
                    int rc = SQLITE_ROW;
                    const auto step = [&] { return (rc = sqlite3_step(st)) == SQLITE_ROW; };
                    ok = readValues(st, step, rowsOf(i), read[i]) && rc == SQLITE_DONE;
                }
                sqlite3_finalize(st);
            }
            done[i] = ok;
        }
        if (chore && --reading > 0)
            chore->offer();
    };
    std::vector<std::thread> more;
    for (size_t i = 1; i < sides.size() && i < parts; ++i)
        more.emplace_back(readParts, sides[i]);
    readParts(sides[0]);
    for (std::thread& t : more)
        t.join();
    if (std::find(done.begin(), done.end(), 0) != done.end())
        return false;
    return bucketsOf(read, german, out);
}

} // namespace

DataState CurrentDataState(Connection& c)
{
    DataState s;
    s.stamp = c.stamp();
    Statement st(c, QStringLiteral("SELECT data_version, schema_version FROM pragma_data_version, pragma_schema_version"));
    if (st.step()) {
        s.version = st.int64(0);
        s.schema = st.int64(1);
    }
    return s;
}

std::shared_ptr<const std::vector<qint64>> RowStore::readBaseKeys(size_t expected)
{
    Statement st(*conn, QStringLiteral("SELECT ") + Quote(keyName) + QStringLiteral(" FROM (") + def.sortBase + QLatin1Char(')'));
    st.bindNamed(def.params);
    auto base = std::make_shared<std::vector<qint64>>();
    ReservePresent(*base, expected);    // growing copies every key read so far
    sqlite3_stmt* h = st.get();
    while (st.step()) {
        sqlite3_value* k = sqlite3_column_value(h, 0);
        if (sqlite3_value_type(k) != SQLITE_INTEGER)
            return nullptr;
        base->push_back(sqlite3_value_int64(k));
    }
    return base;
}

bool RowStore::sortedFromBuckets(const SortMemo& memo)
{
    // A counting sort over the base's rows keeps equal values in its order.
    const std::vector<qint64>& base = *memo.baseKeys;
    const quint32 last = memo.bucketCount - 1;
    std::vector<quint32> start(size_t(memo.bucketCount) + 1, 0);
    for (quint32 b : memo.buckets)
        ++start[size_t(def.sortDescending ? last - b : b) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    ReservePresent(keys, base.size());
    keys.assign(base.size(), 0);
    for (size_t r = 0; r < base.size(); ++r) {
        const quint32 b = memo.buckets[r];
        keys[start[def.sortDescending ? last - b : b]++] = base[r];
    }
    return index.build(keys);
}

bool RowStore::loadSortedKeys()
{
    const int sortCol = fieldIndex(def.sortColumn);
    if (sortCol < 0 || def.sortBase.isEmpty())
        return false;
    const QString column = cols[size_t(sortCol)].name;

    // What the rows being sorted know while the data is as they read it.
    std::shared_ptr<const std::vector<qint64>> baseKeys;
    const KeyIndex* basePlace = nullptr;    // key -> place in the base
    RowStore* keySource = nullptr;          // the base's rows with keys still to read
    if (RowStore* src = def.sortSource.get(); src && src->keyset) {
        const SortMemo* memo = src->sortMemo.get();
        const bool sameRows = src->def.sortColumn.isEmpty() && src->def.sql == def.sortBase
                              && src->keysState == keysState && src->rowCount == src->originalCount
                              && src->deletedCount == 0;
        if (memo && memo->state == keysState && src->def.sortBase == def.sortBase) {
            if (memo->column == column && memo->german == def.sortGerman) {
                sortMemo = src->sortMemo;
                return sortedFromBuckets(*memo);
            }
            baseKeys = memo->baseKeys;
        } else if (sameRows && src->keys.size() == size_t(src->rowCount)) {
            baseKeys = std::make_shared<const std::vector<qint64>>(src->keys);
            basePlace = &src->index;
        } else if (sameRows && src->keysPending()) {
            keySource = src;
        }
    }
    const size_t expected = def.sortSource ? size_t(std::max<qint64>(def.sortSource->rowCount, 0)) : 0;

    // The values from an index holding them where there is one, else as
    // the base reads them (in its order the rows' places follow one another;
    // the table in key order reads no faster). A base that reads its main
    // table alone gives each row the table's value: the table is read
    // without the base's joins, which cost even where the database drops
    // them, and the base's keys tell whether it gave the same rows.
    struct Source {
        QString sql;
        bool params;    // the base's parameters bound
    };
    std::vector<Source> sources;
    QByteArray rangeSql;    // the direct read of a range of the table's keys
    // Where an index holds the column: its reads of the rows whose value is
    // Null, below ?1, from ?1 to below ?2, from ?1.
    std::array<QByteArray, 4> valueRangeSql;
    const QString select = QStringLiteral("SELECT ") + Quote(keyName) + QLatin1Char(',') + Quote(column)
                           + QStringLiteral(" FROM (") + sql::RowsInAnyOrder(def.sortBase) + QLatin1Char(')');
    const Column& sorted = cols[size_t(sortCol)];
    if (sorted.tableIndex == mainTable && !sorted.origin.isEmpty()
        && readsTableAlone(*conn, select, def.params, tables[size_t(mainTable)].name)) {
        const BaseTable& t = tables[size_t(mainTable)];
        const QString direct = QStringLiteral("SELECT ") + Quote(t.keyName) + QLatin1Char(',') + Quote(sorted.origin)
                               + QStringLiteral(" FROM ") + Quote(t.name);
        const QString indexed = direct + QStringLiteral(" ORDER BY ") + Quote(sorted.origin);
        const bool covered = readsFromCoveringIndex(*conn, indexed);
        sources.push_back({covered ? indexed : direct, false});
        if (covered && expected >= kSplitRows) {
            const QString where = direct + QStringLiteral(" WHERE ") + Quote(sorted.origin);
            const std::array<QString, 4> reads{where + QStringLiteral(" IS NULL"), where + QStringLiteral(" < ?1"),
                                               where + QStringLiteral(" >= ?1 AND ") + Quote(sorted.origin)
                                                   + QStringLiteral(" < ?2"),
                                               where + QStringLiteral(" >= ?1")};
            if (std::all_of(reads.begin(), reads.end(), [&](const QString& r) { return readsFromCoveringIndex(*conn, r); })) {
                for (size_t i = 0; i < reads.size(); ++i)
                    valueRangeSql[i] = reads[i].toUtf8();
            }
        }
        const QString range = direct + QStringLiteral(" WHERE ") + Quote(t.keyName) + QStringLiteral(" >= ?1 AND ")
                              + Quote(t.keyName) + QStringLiteral(" <= ?2");
        if (expected >= kSplitRows && readsRowidRange(*conn, range))
            rangeSql = range.toUtf8();
    }
    const QString indexed = select + QStringLiteral(" ORDER BY ") + Quote(column);
    sources.push_back({readsFromCoveringIndex(*conn, indexed) ? indexed : select, true});

    // A lookup table's column where the base joins that table on its key:
    // the lookup's few values ranked, the main table's foreign keys read.
    QByteArray lookupSql, lookupRowsSql;
    if (sorted.tableIndex >= 0 && sorted.tableIndex != mainTable && mainTable >= 0 && !sorted.origin.isEmpty()) {
        const BaseTable& m = tables[size_t(mainTable)];
        const BaseTable& l = tables[size_t(sorted.tableIndex)];
        const QString foreignKey =
            m.keyName.isEmpty() ? QString() : LookupJoinColumn(def.sortBase, m.name, l.name, l.keyName);
        if (!foreignKey.isEmpty()) {
            lookupSql = (QStringLiteral("SELECT ") + Quote(l.keyName) + QLatin1Char(',') + Quote(sorted.origin)
                         + QStringLiteral(" FROM ") + Quote(l.name))
                            .toUtf8();
            lookupRowsSql = (QStringLiteral("SELECT ") + Quote(m.keyName) + QLatin1Char(',') + Quote(foreignKey)
                             + QStringLiteral(" FROM ") + Quote(m.name))
                                .toUtf8();
        }
    }
    const bool byLookup = !lookupSql.isEmpty();
    // The table read beside: a second connection reads the values and
    // ranks them in another thread while this one reads the base's keys
    // (the rest of the rows' own keys where they are still being read).
    // Both read committed data only (no transaction open here) and no other
    // statement here holds an older state; the data state read afterwards
    // shows whether anything was committed since the keys' state was taken.
    // Without the second connection the keys and values are read here,
    // while any statement still reading holds the state they come from.
    ValueBuckets values;
    bool valuesRead = false;
    KeyIndex ownPlace;
    std::vector<quint32> bucket;
    sqlite3* side = nullptr;
    if ((byLookup || !sources.front().params) && sqlite3_get_autocommit(conn->h) && conn->savepointDepth == 0) {
        bool busy = false;
        const sqlite3_stmt* sourceReader = keySource ? keySource->m_keyReader.get() : nullptr;
        for (sqlite3_stmt* st = sqlite3_next_stmt(conn->h, nullptr); st && !busy; st = sqlite3_next_stmt(conn->h, st))
            busy = st != sourceReader && sqlite3_stmt_busy(st);
        if (!busy)
            side = conn->sideReader();
    }
    // A large table is read in ranges by several such connections at once,
    // each range's values kept apart until all are read, then ranked
    // together; however it is cut, the rows read must be the base's rows,
    // each once (as placing them by key checks).
    std::vector<sqlite3*> sides;
    std::vector<RangeRead> ranges;
    if (side && !byLookup && (!rangeSql.isEmpty() || !valueRangeSql[0].isEmpty())) {
        sides.push_back(side);
        while (sides.size() < SplitParts()) {
            sqlite3* more = conn->sideReader(sides.size());
            if (!more)
                break;
            sides.push_back(more);
        }
        // Ranges of the column's values where an index holds them: far
        // fewer pages than the table's, and equal values one after another.
        const BaseTable& t = tables[size_t(mainTable)];
        if (!valueRangeSql[0].isEmpty()) {
            std::vector<size_t> weights;
            std::vector<Bound> cuts;
            try {
                cuts = ValueCuts(*conn, t, sorted.origin, sides.size() * kRangesPerReader, weights);
            } catch (const AppError&) {
                cuts.clear();   // not cut: read by ranges of keys
            }
            if (!cuts.empty()) {
                ranges.push_back({{{valueRangeSql[0], {}}, {valueRangeSql[1], {cuts.front()}}}, weights[0]});
                for (size_t i = 1; i < cuts.size(); ++i)
                    ranges.push_back({{{valueRangeSql[2], {cuts[i - 1], cuts[i]}}}, weights[i]});
                ranges.push_back({{{valueRangeSql[3], {cuts.back()}}}, weights.back()});
            }
        }
        if (ranges.empty() && !rangeSql.isEmpty())
            ranges = KeyRangeReads(*conn, t, sides.size() * kRangesPerReader, rangeSql);
        sides.resize(std::min(sides.size(), ranges.size()));
    }
    if (side) {
        const QByteArray sql = sources.front().sql.toUtf8();
        const bool german = def.sortGerman;
        bool sideDone = false;
        // The memory the sort fills (the buckets in the base's order, the
        // base's keys, the sorted keys and their index) made present and
        // touched before it is filled: touched for the first time as they
        // are filled, its pages would cost more than the filling. For many
        // rows on a thread of its own while the keys and values are read
        // (this thread touches none of it until that one is joined). Else
        // the base's keys and the index of the rows' own keys here once the
        // keys are read, and the rest, filled only once the values are read,
        // by a reader of the values left without a range while others still
        // read, or here where none has begun it.
        auto copy = keySource ? std::make_shared<std::vector<qint64>>() : nullptr;
        const size_t span = mainTable >= 0 ? KeySpan(*conn, tables[size_t(mainTable)]) : 0;
        const bool dense = span && span <= expected * 4 + 4096;
        const bool many = expected >= kManyRows;
        std::thread sourceIndex;
        const auto makeSortRoom = [&] {
            ReserveTouched(bucket, expected);
            ReserveTouched(keys, expected);
            if (dense)
                index.prepare(span);
        };
        std::thread room;
        if (many) {
            room = std::thread([&] {
                makeSortRoom();
                if (copy)
                    ReserveTouched(*copy, expected);
            });
        }
        SharedChore sortRoom(makeSortRoom);
        std::thread beside([&] {
            if (byLookup) {
                sideDone = readLookupBuckets(side, lookupSql, lookupRowsSql, expected, german, values);
            } else if (ranges.size() > 1) {
                sideDone = readRanges(sides, ranges, expected, german, values, many ? nullptr : &sortRoom);
            } else {
                sqlite3_stmt* st = nullptr;
                if (sqlite3_prepare_v2(side, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK) {
                    int rc = SQLITE_ROW;
                    const auto step = [&] { return (rc = sqlite3_step(st)) == SQLITE_ROW; };
                    sideDone = readValueBuckets(st, step, expected, german, values) && rc == SQLITE_DONE;
                }
                sqlite3_finalize(st);
            }
        });
        try {
            bool ownPlaces = false;     // the rows' own index gives the base's places
            if (keySource) {
                // Their own index: for many rows built beside.
                keySource->readAllKeysLeavingIndex();
                if (many) {
                    sourceIndex = std::thread([src = keySource] { src->index.build(src->keys); });
                    room.join();
                } else {
                    ReserveTouched(*copy, expected);
                    if (dense)
                        keySource->index.prepare(span);
                    ownPlaces = keySource->index.build(keySource->keys);
                }
                ReservePresent(*copy, keySource->keys.size());
                copy->assign(keySource->keys.begin(), keySource->keys.end());
                baseKeys = std::move(copy);
            } else if (!baseKeys) {
                baseKeys = readBaseKeys(expected);
            }
            if (room.joinable())
                room.join();
            else if (!many)
                sortRoom.need();
            if (ownPlaces) {
                // Built over the same keys in the same order.
                if (!basePlace)
                    basePlace = &keySource->index;
            } else if (baseKeys && index.build(*baseKeys) && !basePlace) {
                // While the values may still be read: the sorted keys' index
                // built over the base's keys gives the base's places (building
                // it over their new order afterwards takes no new memory).
                basePlace = &index;
            }
        } catch (...) {
            if (room.joinable())
                room.join();
            if (sourceIndex.joinable())
                sourceIndex.join();
            beside.join();
            throw;
        }
        beside.join();
        if (sourceIndex.joinable())
            sourceIndex.join();
        const DataState now = CurrentDataState(*conn);
        valuesRead = sideDone && now == keysState;
        if (now != keysState) {
            // Changed meanwhile: keys and values read again here, from the
            // data as it is now.
            keysState = now;
            baseKeys = readBaseKeys(expected);
            basePlace = nullptr;
        }
    }
    if (!baseKeys)
        baseKeys = readBaseKeys(expected);
    if (!baseKeys)
        return false;
    if (!basePlace) {
        if (!ownPlace.build(*baseKeys))
            return false;
        basePlace = &ownPlace;
    }
    const size_t rows = baseKeys->size();

    quint32 bucketCount = 0;
    bool placed = valuesRead && bucketsInBaseOrder(values, *basePlace, rows, bucket);
    for (size_t i = valuesRead && !byLookup ? 1 : 0; i < sources.size() && !placed; ++i) {
        Statement st(*conn, sources[i].sql);
        if (sources[i].params)
            st.bindNamed(def.params);
        if (!readValueBuckets(st.get(), [&] { return st.step(); }, rows, def.sortGerman, values))
            continue;
        placed = bucketsInBaseOrder(values, *basePlace, rows, bucket);
    }
    if (!placed)
        return false;
    bucketCount = values.count;

    auto memo = std::make_shared<SortMemo>();
    memo->state = keysState;
    memo->baseKeys = std::move(baseKeys);
    memo->column = column;
    memo->german = def.sortGerman;
    memo->bucketCount = bucketCount;
    memo->buckets = std::move(bucket);
    sortMemo = memo;
    return sortedFromBuckets(*memo);
}

// The keys of a statement (sql; keySql reads them) that sorts its rows by
// columns of its table, put in that order here: the rows read unsorted, each term's values ranked as
// the database compares them (its German order or byte by byte), then the
// rows ordered by the key and, term by term from the last, by rank. The
// database's sorter would compare every pair of texts through the
// collation instead. False (nothing kept) where a term's collation is
// another or the values cannot be ranked: the database sorts them then.
bool RowStore::orderKeysHere(const QString& sql, const QString& keySql)
{
    ColumnOrder order;
    const BaseTable& bt = tables[size_t(mainTable)];
    if (!OrderByTableColumns(sql, bt.name, bt.keyName, order) || order.terms.empty())
        return false;
    qint64 keySpan = 0;
    {
        // A table whose keys span fewer than the keys read at once holds
        // fewer rows: the database sorts those as quickly.
        const QString ofTable = Quote(bt.keyName) + QStringLiteral(") FROM ") + Quote(bt.name);
        Statement span(*conn, QStringLiteral("SELECT (SELECT max(") + ofTable + QStringLiteral(") - (SELECT min(")
                                  + ofTable + QLatin1Char(')'));
        if (!span.step() || sqlite3_column_type(span.get(), 0) != SQLITE_INTEGER || span.int64(0) < kFirstKeys)
            return false;
        keySpan = span.int64(0);
    }
    std::vector<bool> german;
    const QByteArray table = bt.name.toUtf8();
    for (const ColumnOrder::Term& term : order.terms) {
        const char* declared = nullptr;
        if (sqlite3_table_column_metadata(conn->h, nullptr, table.constData(), term.column.toUtf8().constData(),
                                          nullptr, &declared, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return false;
        const QString collation = term.collation.isEmpty() ? QString::fromUtf8(declared ? declared : "BINARY")
                                                           : term.collation;
        if (collation.compare(QLatin1String("DE"), Qt::CaseInsensitive) == 0)
            german.push_back(true);
        else if (collation.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0)
            german.push_back(false);
        else
            return false;
    }
    // Where an index gives the rows in order, the database reads them as they are needed.
    if (!SortsAllRowsFirst(*conn, keySql))
        return false;
    const size_t terms = order.terms.size();
    std::vector<std::vector<ValueReading>> values(terms);
    std::vector<qint64> rowKeys;
    try {
        Statement st(*conn, order.read);
        st.bindNamed(def.params);
        sqlite3_stmt* h = st.get();
        // The rows' keys are distinct whole numbers, so no more rows than the
        // span holds come: room for them at once instead of growing (and
        // copying) every list while reading. Only what is filled is touched.
        const size_t most = size_t(std::min<qint64>(keySpan, kMostRowsReserved) + 1);
        rowKeys.reserve(most);
        for (auto& v : values) {
            v.resize(1);
            v[0].cls.reserve(most);
            v[0].id.reserve(most);
        }
        while (st.step()) {
            sqlite3_value* k = sqlite3_column_value(h, 0);
            if (sqlite3_value_type(k) != SQLITE_INTEGER)
                return false;
            rowKeys.push_back(sqlite3_value_int64(k));
            for (size_t i = 0; i < terms; ++i)
                appendValue(sqlite3_column_value(h, int(i + 1)), values[i][0]);
        }
    } catch (const AppError&) {
        return false;
    }
    // Each term's reading holds the keys in the order read, as the ranking
    // expects; copied in one go rather than added row by row per term.
    for (auto& v : values)
        v[0].keys.assign(rowKeys.begin(), rowKeys.end());
    const size_t rows = rowKeys.size();
    std::vector<quint32> place(rows);
    std::iota(place.begin(), place.end(), 0);
    // Counting sorts keep the order of the terms after; each row's place
    // in each term's order is kept for the key's turn below.
    std::vector<quint32> next(rows);
    std::vector<std::vector<quint32>> ranks(terms);
    for (size_t i = terms; i-- > 0;) {
        ValueBuckets ranked;
        if (!bucketsOf(values[i], german[i], ranked) || ranked.rows() != rows)
            return false;
        values[i].clear();
        // One reading: one part, in the order read.
        if (ranked.parts.size() != 1)
            return false;
        std::vector<quint32>& rank = ranks[i];
        rank.swap(ranked.parts.front().bucket);
        if (order.terms[i].descending) {
            for (quint32& b : rank)
                b = ranked.count - 1 - b;
        }
        std::vector<quint32> start(size_t(ranked.count) + 1, 0);
        for (quint32 r : place)
            ++start[size_t(rank[r]) + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        for (quint32 r : place)
            next[start[rank[r]]++] = r;
        place.swap(next);
    }
    // Rows equal in every term follow the key. They come in the order read,
    // which an index on the terms gives by key already, so the key sorts
    // only the runs of equal rows that are not.
    const auto byKey = [&](quint32 a, quint32 b) {
        return order.keyDescending ? rowKeys[a] > rowKeys[b] : rowKeys[a] < rowKeys[b];
    };
    const auto sameRanks = [&](quint32 a, quint32 b) {
        for (const std::vector<quint32>& rank : ranks) {
            if (rank[a] != rank[b])
                return false;
        }
        return true;
    };
    for (size_t from = 0; from < rows;) {
        size_t to = from + 1;
        bool sorted = true;
        for (; to < rows && sameRanks(place[from], place[to]); ++to)
            sorted = sorted && !byKey(place[to], place[to - 1]);
        if (!sorted)
            std::sort(place.begin() + qsizetype(from), place.begin() + qsizetype(to), byKey);
        from = to;
    }
    keys.resize(rows);
    for (size_t i = 0; i < rows; ++i)
        keys[i] = rowKeys[place[i]];
    return true;
}

bool StreamOrder::order(size_t rows, const std::function<const Cell&(size_t row, int column, const char*& bytes)>& cell,
                        std::vector<quint32>& out) const
{
    const size_t terms = size_t(m_terms.size());
    std::vector<quint32> place(rows);
    std::iota(place.begin(), place.end(), 0);
    // Counting sorts from the last term to the first, each keeping the
    // order the ones before left: rows equal in every term stay as read.
    std::vector<quint32> next(rows);
    for (size_t i = terms; i-- > 0;) {
        // The term's values, as the ranking takes them.
        std::vector<ValueReading> values(1);
        ValueReading& v = values[0];
        ReservePresent(v.cls, rows);
        ReservePresent(v.id, rows);
        v.texts.expect(rows);
        v.blobs.expect(rows);
        const RowOrderTerm& term = m_terms.at(qsizetype(i));
        for (size_t r = 0; r < rows; ++r) {
            const char* bytes = nullptr;
            const Cell& c = cell(r, term.column, bytes);
            const Cell taken = term.groupValue ? GroupCell(c, bytes) : c;
            appendCell(taken, bytes, v);
        }
        ValueBuckets ranked;
        if (!bucketsOf(values, m_terms.at(qsizetype(i)).german, ranked) || ranked.parts.size() != 1)
            return false;
        values.clear();
        std::vector<quint32>& rank = ranked.parts.front().bucket;
        if (rank.size() != rows)
            return false;
        if (m_terms.at(qsizetype(i)).descending) {
            for (quint32& b : rank)
                b = ranked.count - 1 - b;
        }
        std::vector<quint32> start(size_t(ranked.count) + 1, 0);
        for (const quint32 r : place)
            ++start[size_t(rank[r]) + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        for (const quint32 r : place)
            next[start[rank[r]]++] = r;
        place.swap(next);
    }
    out.swap(place);
    return true;
}

void RowStore::prepareSort()
{
    // A large table is read in ranges, each by a connection of its own.
    if (keyset)
        conn->openSideReadersAhead(rowCount >= qint64(kSplitRows) ? SplitParts() : 1);
}

} // namespace db::detail
