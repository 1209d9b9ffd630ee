// What every connection gets before it runs our SQL: a LIKE that ignores the
// case of every letter, and the collation "DE" for German sorting. Both work
// on the UTF-8 bytes directly with per-character folding, so a sort over many
// rows costs no allocation per comparison.

#include "platform/db/Sql.h"
#include "platform/db/TextOrder.h"

#include <QChar>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>

namespace db::sql {

namespace {

constexpr char32_t kEnd = 0xFFFFFFFF;

// One code point; a byte that starts no valid sequence reads as itself.
char32_t readUtf8(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return c;
    }
    const unsigned char* q = p;
    for (int i = 0; i < extra; ++i) {
        if (q >= end || (*q & 0xC0) != 0x80)
            return c;
        cp = (cp << 6) | (*q++ & 0x3F);
    }
    p = q;
    return cp;
}

char32_t foldCase(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    return QChar::toCaseFolded(cp);
}

// --- LIKE ------------------------------------------------------------------

struct PatternChar {
    enum Kind : unsigned char { Literal, AnyOne, AnyMany } kind;
    char32_t cp;
};

using Pattern = QVarLengthArray<PatternChar, 128>;
using Folded = QVarLengthArray<char32_t, 256>;

// False when the pattern ends in a lone escape character (matches nothing).
bool compilePattern(const unsigned char* p, const unsigned char* end, char32_t escape,
                    bool hasEscape, Pattern& out)
{
    while (p < end) {
        const char32_t c = readUtf8(p, end);
        if (hasEscape && c == escape) {
            if (p >= end)
                return false;
            out.append({PatternChar::Literal, foldCase(readUtf8(p, end))});
        } else if (c == '%') {
            if (out.isEmpty() || out.last().kind != PatternChar::AnyMany)
                out.append({PatternChar::AnyMany, 0});
        } else if (c == '_') {
            out.append({PatternChar::AnyOne, 0});
        } else {
            out.append({PatternChar::Literal, foldCase(c)});
        }
    }
    return true;
}

bool matches(const Pattern& pat, const Folded& str)
{
    qsizetype s = 0, p = 0, starP = -1, starS = 0;
    while (s < str.size()) {
        if (p < pat.size()
            && (pat[p].kind == PatternChar::AnyOne
                || (pat[p].kind == PatternChar::Literal && pat[p].cp == str[s]))) {
            ++s;
            ++p;
        } else if (p < pat.size() && pat[p].kind == PatternChar::AnyMany) {
            starP = p++;
            starS = s;
        } else if (starP >= 0) {
            p = starP + 1;
            s = ++starS;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p].kind == PatternChar::AnyMany)
        ++p;
    return p == pat.size();
}

// like(pattern, text) and like(pattern, text, escape), as X LIKE Y [ESCAPE Z] calls it.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    const auto* pat = sqlite3_value_text(argv[0]);
    const int patLen = sqlite3_value_bytes(argv[0]);
    if (patLen > sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    char32_t escape = 0;
    if (argc == 3) {
        const auto* e = sqlite3_value_text(argv[2]);
        const auto* eEnd = e + sqlite3_value_bytes(argv[2]);
        bool single = e && e < eEnd;
        if (single) {
            escape = readUtf8(e, eEnd);
            single = e == eEnd;
        }
        if (!single) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    Pattern pattern;
    if (!pat || !compilePattern(pat, pat + patLen, escape, argc == 3, pattern)) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const auto* str = sqlite3_value_text(argv[1]);
    const auto* strEnd = str + sqlite3_value_bytes(argv[1]);
    Folded folded;
    while (str && str < strEnd)
        folded.append(foldCase(readUtf8(str, strEnd)));
    sqlite3_result_int(ctx, matches(pattern, folded) ? 1 : 0);
}

// --- collation "DE" -----------------------------------------------------------

// The letters a character sorts as: case folded, accents stripped, ß as ss.
struct Base {
    char32_t first;
    char32_t second; // 0 when one letter
};

Base computeBase(char32_t cp)
{
    switch (cp) {
    case 0x00DF: case 0x1E9E: return {'s', 's'};   // ß ẞ
    case 0x00E6: case 0x00C6: return {'a', 'e'};   // æ Æ
    case 0x0153: case 0x0152: return {'o', 'e'};   // œ Œ
    case 0x00F8: case 0x00D8: return {'o', 0};     // ø Ø
    case 0x0111: case 0x0110: return {'d', 0};     // đ Đ
    case 0x0142: case 0x0141: return {'l', 0};     // ł Ł
    default: break;
    }
    char32_t base = cp;
    while (QChar::decompositionTag(base) == QChar::Canonical) {
        const QList<uint> parts = QChar::decomposition(base).toUcs4();
        if (parts.isEmpty() || parts.first() == base)
            break;
        base = parts.first();
    }
    return {QChar::toCaseFolded(base), 0};
}

constexpr char32_t kTableSize = 0x2000; // Latin, Greek, Cyrillic and the Latin additions

const std::array<Base, kTableSize>& baseTable()
{
    static const auto table = [] {
        std::array<Base, kTableSize> t{};
        for (char32_t cp = 0; cp < kTableSize; ++cp)
            t[cp] = computeBase(cp);
        return t;
    }();
    return table;
}

Base baseOf(char32_t cp)
{
    return cp < kTableSize ? baseTable()[cp] : computeBase(cp);
}

// Reads a UTF-8 text as a stream of sort letters.
class SortLetters {
public:
    SortLetters(const void* data, int length, bool strip)
        : p(static_cast<const unsigned char*>(data)), end(p + length), stripAccents(strip) {}

    char32_t next()
    {
        if (pending) {
            const char32_t c = pending;
            pending = 0;
            return c;
        }
        if (p >= end)
            return kEnd;
        const char32_t cp = readUtf8(p, end);
        if (!stripAccents)
            return foldCase(cp);
        const Base b = baseOf(cp);
        pending = b.second;
        return b.first;
    }

private:
    const unsigned char* p;
    const unsigned char* end;
    bool stripAccents;
    char32_t pending = 0;
};

int compareLetters(int lenA, const void* a, int lenB, const void* b, bool stripAccents)
{
    // Plain ASCII sorts as its lower-case letters, with or without accents
    // stripped; the letter stream takes over at the first other character.
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    const int shorter = qMin(lenA, lenB);
    int ascii = 0;
    for (; ascii < shorter; ++ascii) {
        char32_t ca = pa[ascii], cb = pb[ascii];
        if ((ca | cb) >= 0x80)
            break;
        if (ca != cb) {
            ca = foldCase(ca);
            cb = foldCase(cb);
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
    }
    if (ascii == shorter)
        return lenA == lenB ? 0 : lenA < lenB ? -1 : 1;
    SortLetters sa(pa + ascii, lenA - ascii, stripAccents), sb(pb + ascii, lenB - ascii, stripAccents);
    for (;;) {
        const char32_t ca = sa.next();
        const char32_t cb = sb.next();
        if (ca != cb)
            return ca == kEnd ? -1 : cb == kEnd ? 1 : ca < cb ? -1 : 1;
        if (ca == kEnd)
            return 0;
    }
}

// Base letters first (Apfel, äpfel and Ärger sort among the a's); equal base
// letters are ordered by the accented letters, so "Apfel" comes before
// "äpfel" every time. Case alone never orders: "MÜLLER" equals "müller".
int compareGerman(void*, int lenA, const void* a, int lenB, const void* b)
{
    // Lists hold many equal or nearly equal names: a common run of bytes
    // sorts the same in both texts, so the letters are compared only from
    // the first character in which they differ.
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    const int shorter = qMin(lenA, lenB);
    int same = 0;
    for (quint64 wa, wb; same + 8 <= shorter; same += 8) {
        std::memcpy(&wa, pa + same, 8);
        std::memcpy(&wb, pb + same, 8);
        if (wa != wb)
            break;
    }
    while (same < shorter && pa[same] == pb[same])
        ++same;
    if (same == lenA && same == lenB)
        return 0;
    const auto continues = [](const unsigned char* p, int len, int at) { return at < len && (p[at] & 0xC0) == 0x80; };
    while (same > 0 && (continues(pa, lenA, same) || continues(pb, lenB, same)))
        --same;
    pa += same;
    pb += same;
    lenA -= same;
    lenB -= same;
    const int primary = compareLetters(lenA, pa, lenB, pb, true);
    return primary != 0 ? primary : compareLetters(lenA, pa, lenB, pb, false);
}

} // namespace

} // namespace db::sql

namespace db::detail {

int CompareGermanUtf8(const void* a, int lengthA, const void* b, int lengthB)
{
    return sql::compareGerman(nullptr, lengthA, a, lengthB, b);
}

namespace {

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | ((cp >> 18) & 0x07)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

} // namespace

bool AppendGermanSortKey(const void* utf8, int length, std::string& out)
{
    return AppendGermanSortKeyHead(utf8, length, std::numeric_limits<size_t>::max(), out);
}

bool AppendGermanSortKeyHead(const void* utf8, int length, size_t limit, std::string& out)
{
    // The letters of both levels, each as UTF-8 (whose bytes order as the
    // code points do), the base letters first and a 0 byte between: a
    // shorter run of letters then sorts before a longer one it begins, as
    // in the collation.
    const auto* begin = static_cast<const unsigned char*>(utf8);
    if (std::memchr(begin, 0, size_t(length)))
        return false;
    // Plain ASCII: its lower-case letters on both levels.
    int ascii = 0;
    while (ascii < length && begin[ascii] < 0x80)
        ++ascii;
    if (ascii == length) {
        const size_t at = out.size();
        out.resize(at + 2 * size_t(length) + 1);
        char* p = out.data() + at;
        for (int i = 0; i < length; ++i) {
            const unsigned char c = begin[i];
            p[i] = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
        }
        p[length] = '\0';
        std::memcpy(p + length + 1, p, size_t(length));
        return true;
    }
    // A lead byte that may begin an overlong NUL (no key): read to the end.
    for (int i = 0; i < length && limit != std::numeric_limits<size_t>::max(); ++i) {
        if (begin[i] == 0xC0 || begin[i] == 0xE0 || begin[i] == 0xF0)
            limit = std::numeric_limits<size_t>::max();
    }
    const size_t from = out.size();
    for (bool strip : {true, false}) {
        sql::SortLetters letters(begin, length, strip);
        for (char32_t c = letters.next(); c != sql::kEnd; c = letters.next()) {
            if (c == 0)
                return false;
            appendUtf8(out, c);
            if (out.size() - from >= limit)
                return true;
        }
        if (strip)
            out.push_back('\0');
    }
    return true;
}

} // namespace db::detail

namespace db::sql {

int CompareIntegerToReal(qint64 i, double r)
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

bool RegisterFunctions(sqlite3* handle)
{
    if (!handle)
        return false;
    // Innocuous: no side effects, so views and triggers may use it even when
    // the schema is not trusted.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    bool ok = sqlite3_create_function_v2(handle, "like", 2, flags, nullptr, likeFunction, nullptr,
                                         nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(handle, "like", 3, flags, nullptr, likeFunction, nullptr,
                                          nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_collation_v2(handle, "DE", SQLITE_UTF8, nullptr, compareGerman,
                                           nullptr) == SQLITE_OK;
    return ok;
}

bool RegisterFunctions(const QSqlDatabase& db)
{
    const QSqlDriver* driver = db.driver();
    if (!driver)
        return false;
    const QVariant handle = driver->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    return RegisterFunctions(*static_cast<sqlite3* const*>(handle.constData()));
}

} // namespace db::sql
