/*
 * Examines the text of a SELECT by its tokens, without a full parser, to read its keys with fewer
 * joins, to tell whether it reads one table, to find the column behind a lookup join and to take
 * its sort apart into table columns. Each entry point tokenizes, notes where the clauses start
 * outside brackets and passes token ranges, end excluded, to the helpers. New SQL is mostly cut
 * from the original text by token offsets, so spelling and quotes survive. An empty string or
 * false means the shape was not recognised, and the caller has to go on with the statement as it
 * was.
 */
#include "platform/db/KeyQuery.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlTokens.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <vector>

namespace db::detail {
namespace {

using namespace sql::tokens;

// The tokens of a statement without blanks and comments; false when a
// literal, name or comment does not end.
bool tokenize(const QString& s, std::vector<Token>& out)
{
    for (Token& t : Lex(s, Dialect::Database)) {
        if (!t.closed)
            return false;
        // With blanks and comments gone, tokens that follow each other in the vector also follow
        // each other in the grammar, which the fixed patterns such as k[0] . k[2] below depend on.
        // The begin and end offsets still point into the full text. On false, out is left partly
        // filled.
        if (t.kind != Kind::Space && t.kind != Kind::Comment)
            out.push_back(std::move(t));
    }
    return true;
}

// Hands each name at the statement's own level (outside brackets), from the
// second token on, to onWord until it returns false. False when it stopped;
// depth is the bracket depth at the end (0 where they balance).
template <class OnWord>
bool topLevelWords(const std::vector<Token>& t, int& depth, OnWord&& onWord)
{
    // Only tokens of kind Name reach onWord, so a quoted column called "order" is not taken for a
    // clause. When onWord stops the walk, depth is the depth at that token and says nothing about
    // the balance of the whole statement.
    depth = 0;
    for (int i = 1; i < int(t.size()); ++i) {
        const Token& k = t[size_t(i)];
        if (IsOp(k, "("))
            ++depth;
        else if (IsOp(k, ")"))
            --depth;
        else if (depth == 0 && k.kind == Kind::Name && !onWord(i, k))
            return false;
    }
    return true;
}

// A table, alias or column name, bare or quoted.
bool isIdent(const Token& t)
{
    // Keywords pass as well, since they too are of kind Name. A caller for whom that matters has
    // to rule them out itself, as parseTableRef does with the join words.
    return t.kind == Kind::Name || t.kind == Kind::Quoted || t.kind == Kind::Bracket;
}

// The name a token stands for, without its quotes.
QString nameOf(const Token& t)
{
    return t.kind == Kind::Name ? t.text : t.value;
}

// Words that may stand unqualified in a condition or sort without naming a column.
bool harmlessWord(const QString& w)
{
    // Compared in lower case and consulted for bare names only. A word left out costs no more than
    // a refusal by onlyQualified, while a word added is no longer checked as a possible column.
    static const QSet<QString> words = {
        "and", "or", "not", "is", "null", "like", "glob", "in", "between", "asc", "desc", "collate", "nocase",
        "binary", "rtrim", "de", "case", "when", "then", "else", "end", "escape", "exists", "true", "false",
        "nulls", "first", "last", "cast", "as", "integer", "text", "real", "numeric", "iif", "select", "from",
        "where"};
    return words.contains(w.toLower());
}

// Every column named in the range is qualified (table.column) and no
// sort term is a position: unqualified names could be result aliases.
// Tokens in skip were resolved already.
bool onlyQualified(const std::vector<Token>& t, int from, int to, const QSet<int>& skip = {})
{
    for (int i = from; i < to; ++i) {
        if (skip.contains(i))
            continue;
        // A whole number that makes up a sort term is a position in the result columns, which
        // would point elsewhere once those columns are replaced. "ORDER BY 2 DESC" is refused; in
        // "q.c + 2" the number follows an operator and passes.
        if (t[size_t(i)].kind == Kind::Number && t[size_t(i)].text.indexOf(QLatin1Char('.')) < 0) {
            const bool alone = (i == from || IsOp(t[size_t(i - 1)], ","))
                && (i + 1 == to || IsOp(t[size_t(i + 1)], ",") || IsWord(t[size_t(i + 1)], "ASC")
                    || IsWord(t[size_t(i + 1)], "DESC"));
            if (alone)
                return false;
        }
        if (!isIdent(t[size_t(i)]))
            continue;
        // In "q.c" the token q passes as the qualifier and c as the qualified name; in
        // "lower(q.c)" the word lower passes because of the bracket after it. Whatever name
        // remains must be a harmless word, or the range is refused.
        const bool qualifier = i + 1 < to && IsOp(t[size_t(i + 1)], ".");
        const bool qualified = i > from && IsOp(t[size_t(i - 1)], ".");
        const bool function = i + 1 < to && IsOp(t[size_t(i + 1)], "(");
        if (qualifier || qualified || function)
            continue;
        if (t[size_t(i)].kind == Kind::Name && harmlessWord(t[size_t(i)].text))
            continue;
        return false;
    }
    return true;
}

// Qualifiers used in a range (lower case).
QSet<QString> qualifiersIn(const std::vector<Token>& t, int from, int to)
{
    // Brackets are not looked at, so names qualified inside a subquery are collected too. A
    // qualifier too many only keeps a join that could have gone; one too few would drop a join
    // still in use.
    QSet<QString> out;
    for (int i = from; i + 1 < to; ++i) {
        if (isIdent(t[size_t(i)]) && IsOp(t[size_t(i + 1)], "."))
            out.insert(nameOf(t[size_t(i)]).toLower());
    }
    return out;
}

// The result columns that are a column of a table and nothing else
// ("q.c AS name"), by their name (lower case): the text "q.c" and q.
struct Alias {
    QString column;
    QString qualifier;
};

QHash<QString, Alias> plainColumnAliases(const QString& sql, const std::vector<Token>& t, int from, int to)
{
    QHash<QString, Alias> out;
    int item = from;
    int depth = 0;
    // The loop runs one step past the last token so that the end of the range closes the final
    // item just as a comma does. Commas inside brackets belong to a function's arguments and do
    // not split.
    for (int i = from; i <= to; ++i) {
        if (i < to && IsOp(t[size_t(i)], "("))
            ++depth;
        else if (i < to && IsOp(t[size_t(i)], ")"))
            --depth;
        if (i < to && !(depth == 0 && IsOp(t[size_t(i)], ",")))
            continue;
        const Token* k = &t[size_t(item)];
        // Exactly five tokens are accepted. In "a.id AS x, b.n AS y" the first item spans tokens 1
        // to 5, the comma at 6 closes it, and x maps to the text "a.id" with qualifier a. An
        // expression, or a name given without AS, yields no entry.
        if (i - item == 5 && isIdent(k[0]) && IsOp(k[1], ".") && isIdent(k[2]) && IsWord(k[3], "AS") && isIdent(k[4]))
            out.insert(nameOf(k[4]).toLower(),
                       {sql.mid(k[0].begin, k[2].end - k[0].begin), nameOf(k[0]).toLower()});
        item = i + 1;
    }
    return out;
}

// The ORDER BY with each term that is a result column's name alone (with
// its collation and direction) written as the column it stands for, where
// that result column is a plain column: the database takes such a name for
// the result column before any table's column. Indexes of the rewritten
// tokens go to named.
QString orderWithColumns(const QString& sql, const std::vector<Token>& t, int from, int to,
                         const QHash<QString, Alias>& aliases, QSet<int>& named, QSet<QString>& qualifiers)
{
    if (from >= to)
        return {};
    QString out;
    qsizetype pos = t[size_t(from)].begin;
    int term = from;
    // pos is the text offset up to which the original has been copied, so everything between
    // replaced names comes over unchanged. With y standing for b.n, "y DESC, a.id" becomes "b.n
    // DESC, a.id", token y goes to named, and b goes to qualifiers so that its join is kept.
    for (int i = from; i <= to; ++i) {
        if (i < to && !IsOp(t[size_t(i)], ","))
            continue;
        // term .. i: "name [COLLATE x] [ASC|DESC]"
        const int len = i - term;
        const Token& name = t[size_t(term)];
        // The length decides which trailing words must be there: 1 is the bare name, 2 adds a
        // direction, 3 a collation, 4 both. A name followed by a dot is a qualifier and is not
        // looked up among the aliases.
        const bool simple = len >= 1 && isIdent(name) && !(term + 1 < to && IsOp(t[size_t(term + 1)], "."))
            && (len == 1 || (len == 2 && (IsWord(t[size_t(term + 1)], "ASC") || IsWord(t[size_t(term + 1)], "DESC")))
                || ((len == 3 || len == 4) && IsWord(t[size_t(term + 1)], "COLLATE")
                    && (len == 3 || IsWord(t[size_t(term + 3)], "ASC") || IsWord(t[size_t(term + 3)], "DESC"))));
        const auto alias = simple ? aliases.constFind(nameOf(name).toLower()) : aliases.constEnd();
        if (alias != aliases.constEnd()) {
            out += sql.mid(pos, name.begin - pos) + alias->column;
            pos = name.end;
            named.insert(term);
            qualifiers.insert(alias->qualifier);
        }
        term = i + 1;
    }
    // Copies what follows the last replaced name, such as its direction, or the whole clause if
    // nothing was replaced.
    return out + sql.mid(pos, t[size_t(to - 1)].end - pos);
}

// One table of a FROM clause with its join. All positions are token indexes with the end excluded.
// The first table has no ON, so its onBegin and onEnd stay -1 and must not be used as indexes;
// parseFrom sets both for every later one.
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
    ref.table = nameOf(t[size_t(i)]);
    ref.alias = ref.table;
    ++i;
    if (i < end && IsOp(t[size_t(i)], "."))
        return -1;   // schema-qualified: leave alone
    if (i < end && IsWord(t[size_t(i)], "AS"))
        ++i;
    // The join words are names to the tokenizer. Without this test, "a LEFT JOIN b" would give
    // table a the alias LEFT and the join would no longer be recognised.
    if (i < end && isIdent(t[size_t(i)]) && !IsWord(t[size_t(i)], "LEFT") && !IsWord(t[size_t(i)], "INNER")
        && !IsWord(t[size_t(i)], "JOIN") && !IsWord(t[size_t(i)], "ON") && !IsWord(t[size_t(i)], "CROSS")) {
        ref.alias = nameOf(t[size_t(i)]);
        ++i;
    }
    return i;
}

// Accepts one table followed by JOIN, INNER JOIN or LEFT [OUTER] JOIN, each with its own ON. Comma
// lists, CROSS JOIN and joins without ON give false, possibly with refs already partly filled. In
// "a LEFT JOIN b ON b.id = a.b_id", counted from 0, the join begins at token 1 and its condition
// covers 5 to 11, so onEnd is 12.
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
        if (IsWord(t[size_t(i)], "LEFT")) {
            j.left = true;
            ++i;
            if (i < end && IsWord(t[size_t(i)], "OUTER"))
                ++i;
        } else if (IsWord(t[size_t(i)], "INNER")) {
            ++i;
        }
        if (i >= end || !IsWord(t[size_t(i)], "JOIN"))
            return false;
        i = parseTableRef(t, i + 1, end, j);
        if (i < 0 || i >= end || !IsWord(t[size_t(i)], "ON"))
            return false;
        j.onBegin = ++i;
        int depth = 0;
        // The condition runs until the next join word outside brackets. A comma at that level
        // would start another table and is refused, while commas between function arguments are
        // passed over. CROSS ends the condition too, and the next round then fails for want of
        // JOIN.
        while (i < end) {
            const Token& k = t[size_t(i)];
            if (IsOp(k, "("))
                ++depth;
            else if (IsOp(k, ")"))
                --depth;
            else if (depth == 0 && (IsWord(k, "LEFT") || IsWord(k, "INNER") || IsWord(k, "JOIN") || IsWord(k, "CROSS")))
                break;
            else if (depth == 0 && IsOp(k, ","))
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
    // Seven tokens are the whole of "a.x = b.y". Any further condition, or a pair of brackets
    // around it, changes the count and the join is not taken for a key join.
    if (key.isEmpty() || r.onEnd - r.onBegin != 7)
        return false;
    const Token* k = &t[size_t(r.onBegin)];
    if (!isIdent(k[0]) || !IsOp(k[1], ".") || !isIdent(k[2]) || !IsOp(k[3], "=") || !isIdent(k[4])
        || !IsOp(k[5], ".") || !isIdent(k[6]))
        return false;
    // The key may stand on either side, so both orders are tried. The opposite side must belong to
    // another table: "b.id = b.x" does not tie b to the rest of the statement.
    const auto keySide = [&](const Token& q, const Token& c) {
        return nameOf(q).compare(r.alias, Qt::CaseInsensitive) == 0 && nameOf(c).compare(key, Qt::CaseInsensitive) == 0;
    };
    const auto otherSide = [&](const Token& q) { return nameOf(q).compare(r.alias, Qt::CaseInsensitive) != 0; };
    return (keySide(k[0], k[2]) && otherSide(k[4])) || (keySide(k[4], k[6]) && otherSide(k[0]));
}

} // namespace

// Builds a statement that yields the same keys in the same sort, without the LEFT JOINs that only
// supplied result columns. Take main table a with key id and "SELECT a.n, b.n AS y FROM a LEFT
// JOIN b ON b.id = a.b_id ORDER BY a.n": the join to b goes and the key of a is read from a alone,
// sorted by a.n. Empty when nothing can be dropped or the shape is not understood.
QString ReducedKeyQuery(const QString& sqlText, const QString& mainTable, const QString& keyName,
                        const std::function<QString(const QString&)>& integerKeyOf)
{
    const QString sql = StripStatementEnd(sqlText);
    std::vector<Token> t;
    if (!tokenize(sql, t) || t.empty() || !IsWord(t[0], "SELECT"))
        return {};
    // DISTINCT removes rows by comparing the result columns, and those are about to be replaced by
    // the key, so the set of rows could change.
    if (t.size() > 1 && (IsWord(t[1], "DISTINCT") || IsWord(t[1], "ALL")))
        return {};
    const int n = int(t.size());
    int fromAt = -1, whereAt = -1, orderAt = -1;
    int depth = 0;
    const bool plain = topLevelWords(t, depth, [&](int i, const Token& k) {
        if (IsWord(k, "FROM") && fromAt < 0)
            fromAt = i;
        else if (IsWord(k, "WHERE") && fromAt >= 0 && whereAt < 0)
            whereAt = i;
        else if (IsWord(k, "ORDER") && i + 1 < n && IsWord(t[size_t(i + 1)], "BY"))
            orderAt = i;
        else if (IsWord(k, "GROUP") || IsWord(k, "HAVING") || IsWord(k, "LIMIT") || IsWord(k, "UNION")
                 || IsWord(k, "INTERSECT") || IsWord(k, "EXCEPT") || IsWord(k, "WINDOW") || IsWord(k, "NATURAL")
                 || IsWord(k, "USING"))
            return false;
        return true;
    });
    if (!plain || fromAt < 0 || (whereAt >= 0 && orderAt >= 0 && orderAt < whereAt))
        return {};
    const int fromEnd = whereAt >= 0 ? whereAt : (orderAt >= 0 ? orderAt : n);
    std::vector<Ref> refs;
    if (!parseFrom(t, fromAt + 1, fromEnd, refs) || refs.size() < 2)
        return {};
    const int whereEnd = orderAt >= 0 ? orderAt : n;
    // The condition is copied as it stands while the result columns vanish. A bare name in it
    // might be one of their aliases, and would then mean something else or nothing.
    if (whereAt >= 0 && !onlyQualified(t, whereAt + 1, whereEnd))
        return {};
    QSet<int> named;
    QSet<QString> orderAliases;
    // The result columns lie between SELECT and FROM, tokens 1 to fromAt; the sort terms start two
    // tokens after ORDER. The terms rewritten here are passed on in named, so that the check below
    // does not refuse them as unqualified.
    const QString order = orderAt >= 0 ? orderWithColumns(sql, t, orderAt + 2, n, plainColumnAliases(sql, t, 1, fromAt),
                                                          named, orderAliases)
                                       : QString();
    if (orderAt >= 0 && !onlyQualified(t, orderAt + 2, n, named))
        return {};

    // Candidates: LEFT JOINs on the joined table's integer key.
    std::vector<bool> keep(refs.size(), true);
    // Starts at 1 because the first table is never a candidate. An inner join stays as well, since
    // it can remove rows even when it is made on a key.
    for (size_t r = 1; r < refs.size(); ++r)
        keep[r] = !(refs[r].left && joinsOnItsKey(t, refs[r], integerKeyOf(refs[r].table)));
    // Keep whatever the condition, the order or a kept join refers to.
    for (bool changed = true; changed;) {
        // Repeats until nothing changes, because a join kept in one round may need another in its
        // ON. With b joined to a, c joined to b and a condition on c, the first round keeps c, the
        // second keeps b for the sake of c's ON, and the third finds nothing new. Entries only go
        // from dropped to kept, so the loop ends.
        changed = false;
        QSet<QString> used;
        if (whereAt >= 0)
            used += qualifiersIn(t, whereAt + 1, whereEnd);
        if (orderAt >= 0)
            used += qualifiersIn(t, orderAt + 2, n) + orderAliases;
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
    // With every join kept there is nothing to gain over the statement given.
    if (std::all_of(keep.begin(), keep.end(), [](bool k) { return k; }))
        return {};

    // The key is qualified by the one kept reference to the main table.
    QString keyRef;
    for (size_t r = 0; r < refs.size(); ++r) {
        // Two kept references to the main table would leave it open whose key is meant. If the
        // main table appears only in a dropped join, or not at all, keyRef stays empty and the
        // rewrite is given up below.
        if (keep[r] && refs[r].table.compare(mainTable, Qt::CaseInsensitive) == 0) {
            if (!keyRef.isEmpty())
                return {};
            keyRef = refs[r].alias;
        }
    }
    if (keyRef.isEmpty())
        return {};
    QString out = QStringLiteral("SELECT ") + Quote(keyRef) + QLatin1Char('.') + Quote(keyName) + QStringLiteral(" FROM ");
    // Cuts the original text from the first token of a range to its last, with the blanks and
    // comments in between. The range must hold at least one token.
    const auto slice = [&](int from, int to) { return sql.mid(t[size_t(from)].begin, t[size_t(to - 1)].end - t[size_t(from)].begin); };
    out += slice(refs[0].begin, refs[0].end);
    for (size_t r = 1; r < refs.size(); ++r) {
        if (keep[r])
            out += QLatin1Char(' ') + slice(refs[r].begin, refs[r].end);
    }
    if (whereAt >= 0)
        out += QLatin1Char(' ') + slice(whereAt, whereEnd);
    // Only the words ORDER BY are cut from the original; the terms come from order, where aliases
    // of the removed result columns have been replaced by their columns.
    if (orderAt >= 0)
        out += QLatin1Char(' ') + slice(orderAt, orderAt + 2) + QLatin1Char(' ') + order;
    return out;
}

// Finds the end of the FROM clause at the first WHERE or ORDER outside brackets and checks that
// one table reference fills it. Names inside brackets are passed over, so a subquery in the
// condition does not count as a second table here.
bool ReadsTableAlone(const QString& sqlText, const QString& table)
{
    const QString sql = StripStatementEnd(sqlText);
    std::vector<Token> t;
    if (!tokenize(sql, t) || t.empty() || !IsWord(t[0], "SELECT"))
        return false;
    if (t.size() > 1 && IsWord(t[1], "DISTINCT"))
        return false;
    const int n = int(t.size());
    int fromAt = -1, fromEnd = n;
    int depth = 0;
    for (int i = 1; i < n; ++i) {
        const Token& k = t[size_t(i)];
        if (IsOp(k, "(")) {
            ++depth;
            continue;
        }
        if (IsOp(k, ")")) {
            --depth;
            continue;
        }
        if (depth != 0 || k.kind != Kind::Name)
            continue;
        if (IsWord(k, "FROM") && fromAt < 0)
            fromAt = i;
        else if (fromAt >= 0 && fromEnd == n && (IsWord(k, "WHERE") || IsWord(k, "ORDER")))
            fromEnd = i;
        else if (IsWord(k, "GROUP") || IsWord(k, "HAVING") || IsWord(k, "LIMIT") || IsWord(k, "UNION")
                 || IsWord(k, "INTERSECT") || IsWord(k, "EXCEPT") || IsWord(k, "WINDOW") || IsWord(k, "DISTINCT"))
            return false;
    }
    if (fromAt < 0 || depth != 0)
        return false;
    Ref ref;
    const int end = parseTableRef(t, fromAt + 1, fromEnd, ref);
    // Equality means that no token is left after the table and its alias; a join or a comma would
    // leave some. A failed parse gives -1, which is never fromEnd.
    return end == fromEnd && ref.table.compare(table, Qt::CaseInsensitive) == 0;
}

// Finds the main table's column that points to the lookup table. For main table a and "a LEFT JOIN
// b ON b.id = a.b_id", with b looked up by id, the result is b_id. Grouping and limits merely end
// the FROM clause here, since only the form of the join matters.
QString LookupJoinColumn(const QString& sqlText, const QString& mainTable, const QString& lookupTable,
                         const QString& lookupKey)
{
    const QString sql = StripStatementEnd(sqlText);
    std::vector<Token> t;
    if (lookupKey.isEmpty() || !tokenize(sql, t) || t.empty() || !IsWord(t[0], "SELECT"))
        return {};
    const int n = int(t.size());
    int fromAt = -1, fromEnd = n;
    int depth = 0;
    for (int i = 1; i < n; ++i) {
        const Token& k = t[size_t(i)];
        if (IsOp(k, "(")) {
            ++depth;
            continue;
        }
        if (IsOp(k, ")")) {
            --depth;
            continue;
        }
        if (depth != 0 || k.kind != Kind::Name)
            continue;
        if (IsWord(k, "FROM") && fromAt < 0)
            fromAt = i;
        else if (fromAt >= 0 && fromEnd == n
                 && (IsWord(k, "WHERE") || IsWord(k, "ORDER") || IsWord(k, "GROUP") || IsWord(k, "LIMIT")
                     || IsWord(k, "WINDOW")))
            fromEnd = i;
        else if (IsWord(k, "UNION") || IsWord(k, "INTERSECT") || IsWord(k, "EXCEPT") || IsWord(k, "NATURAL")
                 || IsWord(k, "USING"))
            return {};
    }
    if (fromAt < 0 || depth != 0)
        return {};
    std::vector<Ref> refs;
    if (!parseFrom(t, fromAt + 1, fromEnd, refs) || refs.size() < 2)
        return {};
    const auto is = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    const Ref* lookup = nullptr;
    int mains = 0, lookups = 0;
    for (const Ref& r : refs) {
        mains += is(r.table, mainTable) ? 1 : 0;
        if (is(r.table, lookupTable)) {
            ++lookups;
            lookup = &r;
        }
    }
    // lookups is tested before lookup is used, because the pointer is null when the table was not
    // found. One reference to each table is required, so a table that looks up into itself counts
    // twice and is refused.
    if (mains != 1 || !is(refs[0].table, mainTable) || lookups != 1 || !lookup->left
        || !joinsOnItsKey(t, *lookup, lookupKey))
        return {};
    // "a.x = b.y": the side that is not the lookup's key names the main table.
    const Token* k = &t[size_t(lookup->onBegin)];
    // joinsOnItsKey has made sure that exactly one side bears the lookup's alias, so testing the
    // first name settles which side is which.
    const bool keyFirst = is(nameOf(k[0]), lookup->alias);
    const Token& q = keyFirst ? k[4] : k[0];
    const Token& c = keyFirst ? k[6] : k[2];
    // The other side may belong to a third table joined earlier; its column is not one of the main
    // table's.
    if (!is(nameOf(q), refs[0].alias))
        return {};
    return nameOf(c);
}

// Splits the sort into plain columns of one table, ending in its key, and builds a statement that
// reads those values unsorted. "SELECT id FROM t ORDER BY n DESC, id" with key id gives the read
// "SELECT id, n FROM t", one descending term n and an ascending key. out is written only on
// success.
bool OrderByTableColumns(const QString& sqlText, const QString& table, const QString& keyName, ColumnOrder& out)
{
    const QString sql = StripStatementEnd(sqlText);
    std::vector<Token> t;
    if (!tokenize(sql, t) || t.empty() || !IsWord(t[0], "SELECT"))
        return false;
    const int n = int(t.size());
    int fromAt = -1, orderAt = -1;
    int depth = 0;
    const bool plain = topLevelWords(t, depth, [&](int i, const Token& k) {
        if (IsWord(k, "FROM") && fromAt < 0)
            fromAt = i;
        else if (IsWord(k, "ORDER") && fromAt >= 0 && orderAt < 0 && i + 1 < n && IsWord(t[size_t(i + 1)], "BY"))
            orderAt = i;
        else if (IsWord(k, "GROUP") || IsWord(k, "HAVING") || IsWord(k, "LIMIT")
                 || IsWord(k, "UNION") || IsWord(k, "INTERSECT") || IsWord(k, "EXCEPT") || IsWord(k, "WINDOW")
                 || IsWord(k, "DISTINCT") || IsWord(k, "JOIN") || IsWord(k, "NULLS"))
            return false;
        return true;
    });
    if (!plain || fromAt < 0 || orderAt < 0 || depth != 0 || orderAt + 2 >= n)
        return false;
    // The table alone, named or aliased.
    Ref ref;
    const int fromEnd = parseTableRef(t, fromAt + 1, orderAt, ref);
    if (fromEnd < 0 || ref.table.compare(table, Qt::CaseInsensitive) != 0
        || (fromEnd < orderAt && !IsWord(t[size_t(fromEnd)], "WHERE")))
        return false;
    const auto ofTable = [&](const Token& q) {
        const QString name = nameOf(q);
        return name.compare(ref.alias, Qt::CaseInsensitive) == 0 || name.compare(ref.table, Qt::CaseInsensitive) == 0;
    };
    // "[q.]column" at i, up to end: the index after it, -1 when not such.
    const auto column = [&](int i, int end, QString& name) {
        // The index returned lets the caller see whether tokens are left over. A qualifier that is
        // neither the table nor its alias gives -1, and so does anything that does not start with
        // a name.
        if (i + 2 < end && isIdent(t[size_t(i)]) && IsOp(t[size_t(i + 1)], ".") && isIdent(t[size_t(i + 2)])) {
            if (!ofTable(t[size_t(i)]))
                return -1;
            name = nameOf(t[size_t(i + 2)]);
            return i + 3;
        }
        if (i < end && isIdent(t[size_t(i)]) && !(i + 1 < end && IsOp(t[size_t(i + 1)], "."))) {
            name = nameOf(t[size_t(i)]);
            return i + 1;
        }
        return -1;
    };
    const auto slice = [&](int from, int to) {
        return sql.mid(t[size_t(from)].begin, t[size_t(to - 1)].end - t[size_t(from)].begin);
    };
    // The key alone is selected, or result columns whose names a bare sort
    // term could stand for: then only qualified terms are the table's.
    QString selected;
    // Reaching fromAt means the key is the whole result list; "id AS x" stops short of it and does
    // not count.
    const bool keyAlone = column(1, fromAt, selected) == fromAt && selected.compare(keyName, Qt::CaseInsensitive) == 0;
    if (!keyAlone) {
        for (int i = 1; i + 1 < fromAt; ++i) {
            // Functions are not told apart, so any name directly before a bracket refuses the
            // statement, even one that works row by row.
            if (IsOp(t[size_t(i + 1)], "(") && t[size_t(i)].kind == Kind::Name)
                return false;   // an aggregate would make one row of all
        }
    }
    ColumnOrder order;
    // The key is always read first and the sort columns follow in the order of order.terms, so
    // value k + 1 of a row belongs to term k, counted from 0.
    QStringList reads{keyAlone ? slice(1, fromAt) : Quote(ref.alias) + QLatin1Char('.') + Quote(keyName)};
    bool keyed = false;
    // Stops at the key: no two rows share it, so later terms could not change the order and are
    // not even parsed.
    for (int term = orderAt + 2; term < n && !keyed;) {
        int end = term;
        while (end < n && !IsOp(t[size_t(end)], ","))
            ++end;
        ColumnOrder::Term parsed;
        int i = column(term, end, parsed.column);
        // A bare number is a result column's place, not a name.
        if (i < 0 || t[size_t(term)].kind == Kind::Number || (!keyAlone && i == term + 1))
            return false;
        const int columnEnd = i;
        if (i + 1 < end && IsWord(t[size_t(i)], "COLLATE") && isIdent(t[size_t(i + 1)])) {
            parsed.collation = nameOf(t[size_t(i + 1)]);
            i += 2;
        }
        if (i < end && (IsWord(t[size_t(i)], "ASC") || IsWord(t[size_t(i)], "DESC"))) {
            parsed.descending = IsWord(t[size_t(i)], "DESC");
            ++i;
        }
        // Tokens left over mean an expression such as "t.n + 1", which no single column can stand
        // for.
        if (i != end)
            return false;
        if (parsed.column.compare(keyName, Qt::CaseInsensitive) == 0) {
            keyed = true;
            order.keyDescending = parsed.descending;
        } else {
            reads << slice(term, columnEnd);
            order.terms.push_back(parsed);
        }
        term = end + 1;
    }
    // Without the key among the terms, rows with equal values would have no fixed order.
    if (!keyed)
        return false;
    // The slice from FROM up to ORDER carries the condition along and leaves the sort out.
    order.read = QStringLiteral("SELECT ") + reads.join(QStringLiteral(", ")) + QLatin1Char(' ')
                 + slice(fromAt, orderAt);
    out = std::move(order);
    return true;
}

} // namespace db::detail
