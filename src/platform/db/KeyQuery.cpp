#include "platform/db/KeyQuery.h"

#include "platform/db/Connection.h"

#include <QSet>
#include <QStringList>

#include <vector>

namespace db::detail {
namespace {

enum class Tok { Name, Quoted, Dot, Number, String, Open, Close, Comma, Op, Param };

struct Token {
    Tok kind;
    QString text;    // identifier without quotes; operator text
    int begin;
    int end;
};

bool nameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Tokens of a statement; false on anything unexpected.
bool tokenize(const QString& s, std::vector<Token>& out)
{
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const int e = s.indexOf(QLatin1String("*/"), i + 2);
            if (e < 0)
                return false;
            i = e + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            QString text;
            for (;;) {
                if (j >= n)
                    return false;
                if (s.at(j) == close) {
                    if (close != QLatin1Char(']') && j + 1 < n && s.at(j + 1) == close) {
                        text += close;
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += s.at(j++);
            }
            out.push_back({c == QLatin1Char('\'') ? Tok::String : Tok::Quoted, text, i, j + 1});
            i = j + 1;
        } else if (c.isDigit()) {
            int j = i;
            while (j < n && (nameChar(s.at(j)) || s.at(j) == QLatin1Char('.')))
                ++j;
            out.push_back({Tok::Number, s.mid(i, j - i), i, j});
            i = j;
        } else if (nameChar(c)) {
            int j = i;
            while (j < n && nameChar(s.at(j)))
                ++j;
            out.push_back({Tok::Name, s.mid(i, j - i), i, j});
            i = j;
        } else if (c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$') || c == QLatin1Char('?')) {
            int j = i + 1;
            while (j < n && nameChar(s.at(j)))
                ++j;
            out.push_back({Tok::Param, s.mid(i, j - i), i, j});
            i = j;
        } else {
            Tok kind = Tok::Op;
            if (c == QLatin1Char('.'))
                kind = Tok::Dot;
            else if (c == QLatin1Char('('))
                kind = Tok::Open;
            else if (c == QLatin1Char(')'))
                kind = Tok::Close;
            else if (c == QLatin1Char(','))
                kind = Tok::Comma;
            out.push_back({kind, QString(c), i, i + 1});
            ++i;
        }
    }
    return true;
}

bool isWord(const Token& t, const char* word)
{
    return t.kind == Tok::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isIdent(const Token& t)
{
    return t.kind == Tok::Name || t.kind == Tok::Quoted;
}

// Words that may stand unqualified in a condition or sort without naming a column.
bool harmlessWord(const QString& w)
{
    static const QSet<QString> words = {
        "and", "or", "not", "is", "null", "like", "glob", "in", "between", "asc", "desc", "collate", "nocase",
        "binary", "rtrim", "de", "case", "when", "then", "else", "end", "escape", "exists", "true", "false",
        "nulls", "first", "last", "cast", "as", "integer", "text", "real", "numeric", "iif", "select", "from",
        "where"};
    return words.contains(w.toLower());
}

// Every column named in the range is qualified (table.column) and no
// sort term is a position: unqualified names could be result aliases.
bool onlyQualified(const std::vector<Token>& t, int from, int to)
{
    for (int i = from; i < to; ++i) {
        if (t[size_t(i)].kind == Tok::Number && t[size_t(i)].text.indexOf(QLatin1Char('.')) < 0) {
            const bool alone = (i == from || t[size_t(i - 1)].kind == Tok::Comma)
                && (i + 1 == to || t[size_t(i + 1)].kind == Tok::Comma || isWord(t[size_t(i + 1)], "ASC")
                    || isWord(t[size_t(i + 1)], "DESC"));
            if (alone)
                return false;
        }
        if (!isIdent(t[size_t(i)]))
            continue;
        const bool qualifier = i + 1 < to && t[size_t(i + 1)].kind == Tok::Dot;
        const bool qualified = i > from && t[size_t(i - 1)].kind == Tok::Dot;
        const bool function = i + 1 < to && t[size_t(i + 1)].kind == Tok::Open;
        if (qualifier || qualified || function)
            continue;
        if (t[size_t(i)].kind == Tok::Name && harmlessWord(t[size_t(i)].text))
            continue;
        return false;
    }
    return true;
}

// Qualifiers used in a range (lower case).
QSet<QString> qualifiersIn(const std::vector<Token>& t, int from, int to)
{
    QSet<QString> out;
    for (int i = from; i + 1 < to; ++i) {
        if (isIdent(t[size_t(i)]) && t[size_t(i + 1)].kind == Tok::Dot)
            out.insert(t[size_t(i)].text.toLower());
    }
    return out;
}

struct Ref {
    QString table;
    QString alias;     // name used to qualify its columns
    int begin = 0;     // token range of the whole join (or the first table)
    int end = 0;
    int onBegin = -1;
    int onEnd = -1;
    bool left = false;
};

// Parses "table [AS] [alias]" at i; returns the index after it or -1.
int parseTableRef(const std::vector<Token>& t, int i, int end, Ref& ref)
{
    if (i >= end || !isIdent(t[size_t(i)]))
        return -1;
    ref.table = t[size_t(i)].text;
    ref.alias = ref.table;
    ++i;
    if (i < end && t[size_t(i)].kind == Tok::Dot)
        return -1;   // schema-qualified: leave alone
    if (i < end && isWord(t[size_t(i)], "AS"))
        ++i;
    if (i < end && isIdent(t[size_t(i)]) && !isWord(t[size_t(i)], "LEFT") && !isWord(t[size_t(i)], "INNER")
        && !isWord(t[size_t(i)], "JOIN") && !isWord(t[size_t(i)], "ON") && !isWord(t[size_t(i)], "CROSS")) {
        ref.alias = t[size_t(i)].text;
        ++i;
    }
    return i;
}

bool parseFrom(const std::vector<Token>& t, int from, int end, std::vector<Ref>& refs)
{
    Ref first;
    first.begin = from;
    int i = parseTableRef(t, from, end, first);
    if (i < 0)
        return false;
    first.end = i;
    refs.push_back(first);
    while (i < end) {
        Ref j;
        j.begin = i;
        if (isWord(t[size_t(i)], "LEFT")) {
            j.left = true;
            ++i;
            if (i < end && isWord(t[size_t(i)], "OUTER"))
                ++i;
        } else if (isWord(t[size_t(i)], "INNER")) {
            ++i;
        }
        if (i >= end || !isWord(t[size_t(i)], "JOIN"))
            return false;
        i = parseTableRef(t, i + 1, end, j);
        if (i < 0 || i >= end || !isWord(t[size_t(i)], "ON"))
            return false;
        j.onBegin = ++i;
        int depth = 0;
        while (i < end) {
            const Token& k = t[size_t(i)];
            if (k.kind == Tok::Open)
                ++depth;
            else if (k.kind == Tok::Close)
                --depth;
            else if (depth == 0 && (isWord(k, "LEFT") || isWord(k, "INNER") || isWord(k, "JOIN") || isWord(k, "CROSS")))
                break;
            else if (depth == 0 && k.kind == Tok::Comma)
                return false;
            ++i;
        }
        j.onEnd = i;
        j.end = i;
        refs.push_back(j);
    }
    return true;
}

// "a.x = b.y" with one side the joined table's integer key.
bool joinsOnItsKey(const std::vector<Token>& t, const Ref& r, const QString& key)
{
    if (key.isEmpty() || r.onEnd - r.onBegin != 7)
        return false;
    const Token* k = &t[size_t(r.onBegin)];
    if (!isIdent(k[0]) || k[1].kind != Tok::Dot || !isIdent(k[2]) || k[3].text != QLatin1String("=") || !isIdent(k[4])
        || k[5].kind != Tok::Dot || !isIdent(k[6]))
        return false;
    const auto keySide = [&](const Token& q, const Token& c) {
        return q.text.compare(r.alias, Qt::CaseInsensitive) == 0 && c.text.compare(key, Qt::CaseInsensitive) == 0;
    };
    const auto otherSide = [&](const Token& q) { return q.text.compare(r.alias, Qt::CaseInsensitive) != 0; };
    return (keySide(k[0], k[2]) && otherSide(k[4])) || (keySide(k[4], k[6]) && otherSide(k[0]));
}

} // namespace

QString ReducedKeyQuery(const QString& sqlText, const QString& mainTable, const QString& keyName,
                        const std::function<QString(const QString&)>& integerKeyOf)
{
    const QString sql = StripStatementEnd(sqlText);
    std::vector<Token> t;
    if (!tokenize(sql, t) || t.empty() || !isWord(t[0], "SELECT"))
        return {};
    if (t.size() > 1 && (isWord(t[1], "DISTINCT") || isWord(t[1], "ALL")))
        return {};
    const int n = int(t.size());
    int fromAt = -1, whereAt = -1, orderAt = -1;
    int depth = 0;
    for (int i = 1; i < n; ++i) {
        const Token& k = t[size_t(i)];
        if (k.kind == Tok::Open) {
            ++depth;
            continue;
        }
        if (k.kind == Tok::Close) {
            --depth;
            continue;
        }
        if (depth != 0 || k.kind != Tok::Name)
            continue;
        if (isWord(k, "FROM") && fromAt < 0)
            fromAt = i;
        else if (isWord(k, "WHERE") && fromAt >= 0 && whereAt < 0)
            whereAt = i;
        else if (isWord(k, "ORDER") && i + 1 < n && isWord(t[size_t(i + 1)], "BY"))
            orderAt = i;
        else if (isWord(k, "GROUP") || isWord(k, "HAVING") || isWord(k, "LIMIT") || isWord(k, "UNION")
                 || isWord(k, "INTERSECT") || isWord(k, "EXCEPT") || isWord(k, "WINDOW") || isWord(k, "NATURAL")
                 || isWord(k, "USING"))
            return {};
    }
    if (fromAt < 0 || (whereAt >= 0 && orderAt >= 0 && orderAt < whereAt))
        return {};
    const int fromEnd = whereAt >= 0 ? whereAt : (orderAt >= 0 ? orderAt : n);
    std::vector<Ref> refs;
    if (!parseFrom(t, fromAt + 1, fromEnd, refs) || refs.size() < 2)
        return {};
    const int whereEnd = orderAt >= 0 ? orderAt : n;
    if (whereAt >= 0 && !onlyQualified(t, whereAt + 1, whereEnd))
        return {};
    if (orderAt >= 0 && !onlyQualified(t, orderAt + 2, n))
        return {};

    // Candidates: LEFT JOINs on the joined table's integer key.
    std::vector<bool> keep(refs.size(), true);
    for (size_t r = 1; r < refs.size(); ++r)
        keep[r] = !(refs[r].left && joinsOnItsKey(t, refs[r], integerKeyOf(refs[r].table)));
    // Keep whatever the condition, the order or a kept join refers to.
    for (bool changed = true; changed;) {
        changed = false;
        QSet<QString> used;
        if (whereAt >= 0)
            used += qualifiersIn(t, whereAt + 1, whereEnd);
        if (orderAt >= 0)
            used += qualifiersIn(t, orderAt + 2, n);
        for (size_t r = 1; r < refs.size(); ++r) {
            if (keep[r])
                used += qualifiersIn(t, refs[r].onBegin, refs[r].onEnd);
        }
        for (size_t r = 1; r < refs.size(); ++r) {
            if (!keep[r] && used.contains(refs[r].alias.toLower())) {
                keep[r] = true;
                changed = true;
            }
        }
    }
    if (std::all_of(keep.begin(), keep.end(), [](bool k) { return k; }))
        return {};

    // The key is qualified by the one kept reference to the main table.
    QString keyRef;
    for (size_t r = 0; r < refs.size(); ++r) {
        if (keep[r] && refs[r].table.compare(mainTable, Qt::CaseInsensitive) == 0) {
            if (!keyRef.isEmpty())
                return {};
            keyRef = refs[r].alias;
        }
    }
    if (keyRef.isEmpty())
        return {};
    QString out = QStringLiteral("SELECT ") + Quote(keyRef) + QLatin1Char('.') + Quote(keyName) + QStringLiteral(" FROM ");
    const auto slice = [&](int from, int to) { return sql.mid(t[size_t(from)].begin, t[size_t(to - 1)].end - t[size_t(from)].begin); };
    out += slice(refs[0].begin, refs[0].end);
    for (size_t r = 1; r < refs.size(); ++r) {
        if (keep[r])
            out += QLatin1Char(' ') + slice(refs[r].begin, refs[r].end);
    }
    if (whereAt >= 0)
        out += QLatin1Char(' ') + slice(whereAt, whereEnd);
    if (orderAt >= 0)
        out += QLatin1Char(' ') + slice(orderAt, n);
    return out;
}

} // namespace db::detail
