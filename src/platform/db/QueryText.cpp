/*
 * Turns the text stored with a query into declarations and a statement, and declarations back into
 * text. One splitter serves both parameter lists and column type lists, so the two share a syntax,
 * and a clause cut from the front of a statement goes through the same splitter. Work on SQL goes
 * through the lexer rather than a plain text search, which leaves literals untouched. No state is
 * kept between calls; TakeParametersClause alone changes its argument.
 */
#include "platform/db/QueryText.h"

#include "platform/db/SqlTokens.h"

#include <algorithm>

namespace db::detail {
namespace {

using namespace sql::tokens;

// "name type words" -> declaration; the name may be bracketed.
bool parseOne(const QString& entry, ParamDecl& out)
{
    const QString e = entry.trimmed();
    if (e.isEmpty())
        return false;
    QString name, type;
    if (e.startsWith(QLatin1Char('['))) {
        const int close = e.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        name = e.mid(1, close - 1);
        type = e.mid(close + 1).trimmed();
    } else {
        const int sp = e.indexOf(QLatin1Char(' '));
        name = sp < 0 ? e : e.left(sp);
        type = sp < 0 ? QString() : e.mid(sp + 1).trimmed();
    }
    // A size is dropped, so "Text(50)" is looked up as "Text". An entry with no type at all counts
    // as text.
    const int paren = type.indexOf(QLatin1Char('('));
    if (paren >= 0)
        type = type.left(paren).trimmed();
    out.name = name;
    out.type = type.isEmpty() ? dbText : ParameterTypeFromName(type);
    return true;
}

} // namespace

QList<ParamDecl> ParseDeclarations(const QString& text)
{
    QList<ParamDecl> out;
    QString current;
    // Separators count only outside brackets and parentheses, so the ";" in "[a;b] Long" stays
    // part of the name.
    int depth = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('(') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char(']'))
            --depth;
        if (depth == 0 && (c == QLatin1Char(';') || c == QLatin1Char(','))) {
            ParamDecl d;
            if (parseOne(current, d))
                out.append(d);
            current.clear();
        } else {
            current += c;
        }
    }
    ParamDecl d;
    // The last entry needs no separator after it; an empty rest, as after a closing ";", gives no
    // declaration.
    if (parseOne(current, d))
        out.append(d);
    return out;
}

QString FormatDeclarations(const QList<ParamDecl>& decls)
{
    QStringList parts;
    for (const ParamDecl& d : decls)
        parts << d.name + QLatin1Char(' ') + ParameterTypeName(d.type);
    return parts.join(QLatin1Char(';'));
}

QList<ParamDecl> TakeParametersClause(QString& sql)
{
    const std::vector<Token> tokens = Lex(sql, Dialect::Database);
    size_t k = 0;
    while (k < tokens.size() && tokens[k].kind == Kind::Space)
        ++k;
    if (k == tokens.size() || !IsWord(tokens[k], "PARAMETERS"))
        return {};
    const qsizetype from = tokens[k].end;
    qsizetype to = sql.size();
    int depth = 0;
    for (++k; k < tokens.size(); ++k) {
        if (IsOp(tokens[k], "("))
            ++depth;
        else if (IsOp(tokens[k], ")"))
            --depth;
        else if (IsOp(tokens[k], ";") && depth == 0) {
            to = tokens[k].begin;
            break;
        }
    }
    const QList<ParamDecl> decls = ParseDeclarations(sql.mid(from, to - from));
    // The extra one skips the ";" itself. Without a ";" the whole text was taken as the clause,
    // and the statement left over is empty.
    sql = sql.mid(to + 1);
    while (!sql.isEmpty() && sql.at(0).isSpace())
        sql.remove(0, 1);
    return decls;
}

QStringList ParameterNames(const QString& sql)
{
    QStringList names;
    for (const Token& t : Lex(sql, Dialect::Database)) {
        // :Name, not glued to a name before it.
        if (t.kind != Kind::Param || !t.text.startsWith(u':') || !(t.text.at(1).isLetter() || t.text.at(1) == u'_')
            || (t.begin > 0 && IsNameChar(sql.at(t.begin - 1))))
            continue;
        const QString name = t.text.mid(1);
        // Names are compared without regard to case and the first spelling is kept: ":a + :A"
        // gives just "a".
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

QString BracketsToParameters(const QString& sql, const QStringList& names)
{
    if (names.isEmpty())
        return sql;
    QString out;
    out.reserve(sql.size());
    for (const Token& t : Lex(sql, Dialect::Database)) {
        // A bracket right after a dot is a column of some table, as in t.[Name], and stays as it
        // is even when a parameter has that name.
        const bool qualified = t.begin > 0 && sql.at(t.begin - 1) == u'.';
        if (t.kind == Kind::Bracket && t.closed && !qualified && std::all_of(t.value.begin(), t.value.end(), IsNameChar)
            && names.contains(t.value, Qt::CaseInsensitive))
            out += u':' + t.value;
        else
            out += t.text;
    }
    return out;
}

QList<ParamDecl> ParseColumnTypes(const QString& text)
{
    return ParseDeclarations(text);
}

} // namespace db::detail
