// Translation of expressions and statements from the older query dialect.
// The text is tokenised first (SqlTokens), so string contents are never
// touched; each parenthesised level is then turned into chunks, and the
// runs of operands joined by arithmetic and "&" are rewritten as a whole.

#include "platform/db/Sql.h"
#include "platform/db/SqlTokens.h"

#include <QSet>

namespace db::sql {

namespace {

using tokens::Item;
using tokens::Kind;

enum class Role {
    Space,
    Operand,   // a value: literal, name, parameter, call, group
    Arith,     // binds tighter than "&": + - * / \ ^ % ||
    Dot,       // qualifies a name
    Amp,       // text concatenation of the older dialect
    Like,
    Boundary,  // anything that ends an operand run: comparisons, keywords, commas
};

struct Chunk {
    Role role;
    QString text;
    bool literal = false;   // a constant that can never be Null
    bool isString = false;  // a string literal; stringValue holds its text
    QString stringValue;
};

bool isKeyword(const QString& upper)
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char* w :
             {"SELECT", "DISTINCT", "FROM", "WHERE", "AS", "ON", "AND", "OR", "XOR", "EQV", "IMP",
              "NOT", "IS", "BETWEEN", "IN", "ORDER", "BY", "GROUP", "HAVING", "CASE", "WHEN",
              "THEN", "ELSE", "END", "UNION", "ALL", "JOIN", "INNER", "LEFT", "RIGHT", "OUTER",
              "FULL", "CROSS", "NATURAL", "USING", "SET", "VALUES", "INTO", "INSERT", "UPDATE",
              "DELETE", "ASC", "DESC", "TOP", "PERCENT", "LIMIT", "OFFSET", "EXISTS", "COLLATE",
              "ESCAPE", "GLOB", "REGEXP", "MATCH", "WITH", "TRANSFORM", "PIVOT", "PARAMETERS",
              "CREATE", "TABLE", "VIEW", "INDEX", "DROP", "ALTER", "DEFAULT", "PRIMARY", "KEY"})
            set.insert(QLatin1String(w));
        return set;
    }();
    return words.contains(upper);
}

// Keywords that are also functions when a parenthesis follows.
bool isCallableKeyword(const QString& upper)
{
    return upper == QLatin1String("LEFT") || upper == QLatin1String("RIGHT");
}

QString emitLevel(const std::vector<Item>& items);

QString emitGroup(const Item& group)
{
    return u'(' + emitLevel(group.children) + (group.closed ? QStringLiteral(")") : QString());
}

size_t nextNonSpace(const std::vector<Item>& items, size_t k)
{
    while (k < items.size() && items[k].kind == Kind::Space)
        ++k;
    return k;
}

Chunk chunk(Role role, QString text)
{
    return Chunk{role, std::move(text), false, false, {}};
}

Chunk operand(QString text, bool literal = false)
{
    return Chunk{Role::Operand, std::move(text), literal, false, {}};
}

// A name: a keyword, a constant, a function call (consuming its group), or a field.
Chunk nameToChunk(const std::vector<Item>& items, size_t& k, bool afterDot)
{
    const QString& text = items[k].text;
    const QString upper = text.toUpper();
    const size_t m = nextNonSpace(items, k + 1);
    const bool call = !afterDot && m < items.size() && items[m].kind == Kind::Group;
    if (call && upper == QLatin1String("ISNULL")) {
        k = m;
        return operand(u'(' + emitLevel(items[m].children).trimmed() + QStringLiteral(" IS NULL)"));
    }
    if (call && upper == QLatin1String("IIF")) {
        k = m;
        return operand(QStringLiteral("iif") + emitGroup(items[m]));
    }
    if (call && (!isKeyword(upper) || isCallableKeyword(upper))) {
        QString spaces;
        for (size_t s = k + 1; s < m; ++s)
            spaces += items[s].text;
        k = m;
        return operand(text + spaces + emitGroup(items[m]));
    }
    if (afterDot)
        return operand(text);
    if (upper == QLatin1String("TRUE"))
        return operand(QStringLiteral("-1"), true);
    if (upper == QLatin1String("FALSE"))
        return operand(QStringLiteral("0"), true);
    if (upper == QLatin1String("MOD"))
        return chunk(Role::Arith, QStringLiteral("%"));
    if (upper == QLatin1String("LIKE"))
        return chunk(Role::Like, QStringLiteral("LIKE"));
    if (isKeyword(upper))
        return chunk(Role::Boundary, text);
    return operand(text);
}

Chunk opToChunk(const QString& op)
{
    if (op == QLatin1String("&"))
        return chunk(Role::Amp, op);
    if (op == QLatin1String("."))
        return chunk(Role::Dot, op);
    static const QStringList arith = {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                                      QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral("^"),
                                      QStringLiteral("%"), QStringLiteral("||")};
    return chunk(arith.contains(op) ? Role::Arith : Role::Boundary, op);
}

std::vector<Chunk> toChunks(const std::vector<Item>& items)
{
    std::vector<Chunk> out;
    for (size_t k = 0; k < items.size(); ++k) {
        const Item& it = items[k];
        const bool afterDot = !out.empty() && out.back().role == Role::Dot;
        switch (it.kind) {
        case Kind::Space: out.push_back(chunk(Role::Space, it.text)); break;
        case Kind::Group: out.push_back(operand(emitGroup(it))); break;
        case Kind::Str:
            out.push_back(Chunk{Role::Operand, QuoteText(it.value), true, true, it.value});
            break;
        case Kind::Number:
        case Kind::Date: out.push_back(operand(it.text, true)); break;
        case Kind::Bracket: out.push_back(operand(QuoteIdentifier(it.value))); break;
        case Kind::Param: out.push_back(operand(it.text)); break;
        case Kind::Op: out.push_back(opToChunk(it.text)); break;
        case Kind::Comment:   // neither occurs in the older dialect
        case Kind::Quoted:
        case Kind::Other: out.push_back(chunk(Role::Boundary, it.text)); break;
        case Kind::Name:
            if (it.text.compare(QLatin1String("DISTINCTROW"), Qt::CaseInsensitive) == 0) {
                // Dropped with the blank after it: rows are distinct by key anyway.
                if (k + 1 < items.size() && items[k + 1].kind == Kind::Space)
                    ++k;
                break;
            }
            out.push_back(nameToChunk(items, k, afterDot));
            break;
        }
    }
    return out;
}

// A pattern of the older dialect (* ? [c]) as a LIKE pattern (% _); its own
// % and _ are literal characters there and are escaped with "\".
bool patternNeedsEscape(const QString& pattern)
{
    return pattern.contains(u'%') || pattern.contains(u'_');
}

QString likePattern(const QString& pattern, bool escape)
{
    QString out;
    auto literal = [&](QChar c) {
        if (escape && (c == u'%' || c == u'_' || c == u'\\'))
            out += u'\\';
        out += c;
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'*') {
            out += u'%';
        } else if (c == u'?') {
            out += u'_';
        } else if (c == u'[' && i + 2 < pattern.size() && pattern.at(i + 2) == u']') {
            literal(pattern.at(i + 1)); // [*], [?], [#]: the character itself
            i += 2;
        } else {
            literal(c);
        }
    }
    return out;
}

struct Run {
    size_t begin;
    size_t end; // one past the last non-space chunk
};

// Where the run of operands starting at `begin` ends: before a boundary, or
// before an operand that follows another one without an operator between.
Run runFrom(const std::vector<Chunk>& chunks, size_t begin)
{
    size_t end = begin;
    bool lastWasOperand = false;
    for (size_t k = begin; k < chunks.size(); ++k) {
        const Role r = chunks[k].role;
        if (r == Role::Space)
            continue;
        if (r == Role::Boundary || r == Role::Like || (r == Role::Operand && lastWasOperand))
            break;
        lastWasOperand = r == Role::Operand;
        end = k + 1;
    }
    return {begin, end};
}

QString joinChunks(const std::vector<Chunk>& chunks, size_t begin, size_t end)
{
    QString out;
    for (size_t k = begin; k < end; ++k)
        out += chunks[k].text;
    return out;
}

// "a & b" as "ifnull(a,'') || ifnull(b,'')": a Null part counts as empty text.
QString concatenation(const std::vector<Chunk>& chunks, const Run& run)
{
    QStringList parts;
    size_t start = run.begin;
    auto flush = [&](size_t stop) {
        size_t first = start, last = stop;
        while (first < last && chunks[first].role == Role::Space)
            ++first;
        while (last > first && chunks[last - 1].role == Role::Space)
            --last;
        const QString text = joinChunks(chunks, first, last);
        const bool constant = first == last || (last == first + 1 && chunks[first].literal);
        parts << (constant ? text : QStringLiteral("ifnull(") + text + QStringLiteral(",'')"));
    };
    for (size_t k = run.begin; k < run.end; ++k) {
        if (chunks[k].role == Role::Amp) {
            flush(k);
            start = k + 1;
        }
    }
    flush(run.end);
    return parts.join(QStringLiteral(" || "));
}

QString emitRun(std::vector<Chunk>& chunks, const Run& run, bool isPattern)
{
    bool escape = false;
    if (isPattern) {
        for (size_t k = run.begin; k < run.end; ++k)
            escape = escape || (chunks[k].isString && patternNeedsEscape(chunks[k].stringValue));
        for (size_t k = run.begin; k < run.end; ++k)
            if (chunks[k].isString)
                chunks[k].text = QuoteText(likePattern(chunks[k].stringValue, escape));
    }
    bool hasAmp = false;
    for (size_t k = run.begin; k < run.end; ++k)
        hasAmp = hasAmp || chunks[k].role == Role::Amp;
    QString text = hasAmp ? concatenation(chunks, run) : joinChunks(chunks, run.begin, run.end);
    if (escape)
        text += QStringLiteral(" ESCAPE '\\'");
    return text;
}

QString emitLevel(const std::vector<Item>& items)
{
    std::vector<Chunk> chunks = toChunks(items);
    QString out;
    bool afterLike = false;
    for (size_t k = 0; k < chunks.size();) {
        const Role r = chunks[k].role;
        if (r == Role::Operand || r == Role::Arith || r == Role::Amp || r == Role::Dot) {
            const Run run = runFrom(chunks, k);
            if (run.end > k) {
                out += emitRun(chunks, run, afterLike);
                afterLike = false;
                k = run.end;
                continue;
            }
        }
        if (r != Role::Space)
            afterLike = r == Role::Like;
        out += chunks[k].text;
        ++k;
    }
    return out;
}

} // namespace

QString TranslateLegacySql(const QString& text)
{
    return emitLevel(tokens::Parse(text));
}

} // namespace db::sql
