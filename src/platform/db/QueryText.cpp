#include "platform/db/QueryText.h"

#include <algorithm>

namespace db::detail {
namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index just past a literal, identifier quote or comment starting at i, or i
// when nothing of the kind starts there.
int skipQuoted(const QString& s, int i)
{
    const int n = int(s.size());
    const QChar c = s.at(i);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
        int j = i + 1;
        while (j < n) {
            if (s.at(j) == c) {
                if (j + 1 < n && s.at(j + 1) == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
        const int e = s.indexOf(QLatin1Char('\n'), i);
        return e < 0 ? n : e;
    }
    if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
        const int e = s.indexOf(QLatin1String("*/"), i + 2);
        return e < 0 ? n : e + 2;
    }
    return i;
}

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
    int i = 0;
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    if (sql.mid(i, 10).compare(QLatin1String("PARAMETERS"), Qt::CaseInsensitive) != 0
        || (i + 10 < sql.size() && isNameChar(sql.at(i + 10))))
        return {};
    int j = i + 10;
    int depth = 0;
    while (j < sql.size()) {
        const QChar c = sql.at(j);
        if (c == QLatin1Char('[') || c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(']') || c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(';') && depth == 0)
            break;
        ++j;
    }
    const QList<ParamDecl> decls = ParseDeclarations(sql.mid(i + 10, j - i - 10));
    sql = sql.mid(j + 1);
    while (!sql.isEmpty() && sql.at(0).isSpace())
        sql.remove(0, 1);
    return decls;
}

QStringList ParameterNames(const QString& sql)
{
    QStringList names;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const int skipped = skipQuoted(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        const QChar c = sql.at(i);
        if (c == QLatin1Char('[')) {
            const int close = sql.indexOf(QLatin1Char(']'), i);
            i = close < 0 ? n : close + 1;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))
            && (i == 0 || !isNameChar(sql.at(i - 1)))) {
            int j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            if (!names.contains(name, Qt::CaseInsensitive))
                names << name;
            i = j;
            continue;
        }
        ++i;
    }
    return names;
}

QString BracketsToParameters(const QString& sql, const QStringList& names)
{
    if (names.isEmpty())
        return sql;
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const int skipped = skipQuoted(sql, i);
        if (skipped != i) {
            out += sql.mid(i, skipped - i);
            i = skipped;
            continue;
        }
        if (sql.at(i) == QLatin1Char('[')) {
            const int close = sql.indexOf(QLatin1Char(']'), i);
            if (close > i) {
                const QString inner = sql.mid(i + 1, close - i - 1);
                const bool qualified = i > 0 && sql.at(i - 1) == QLatin1Char('.');
                const bool plain = std::all_of(inner.begin(), inner.end(), isNameChar);
                if (!qualified && plain && names.contains(inner, Qt::CaseInsensitive)) {
                    out += QLatin1Char(':') + inner;
                    i = close + 1;
                    continue;
                }
            }
        }
        out += sql.at(i);
        ++i;
    }
    return out;
}

QString WithoutOrderBy(const QString& sql)
{
    const int n = int(sql.size());
    int depth = 0;
    int orderAt = -1;
    const auto wordAt = [&](int i, QLatin1String word) {
        const int len = int(word.size());
        return i + len <= n && QStringView(sql).mid(i, len).compare(word, Qt::CaseInsensitive) == 0
            && (i == 0 || !isNameChar(sql.at(i - 1))) && (i + len == n || !isNameChar(sql.at(i + len)));
    };
    int i = 0;
    while (i < n) {
        const int skipped = skipQuoted(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        const QChar c = sql.at(i);
        if (c == QLatin1Char('[')) {
            const int close = sql.indexOf(QLatin1Char(']'), i);
            i = close < 0 ? n : close + 1;
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && wordAt(i, QLatin1String("LIMIT")))
            return sql;
        else if (depth == 0 && wordAt(i, QLatin1String("ORDER"))) {
            int j = i + 5;
            while (j < n && sql.at(j).isSpace())
                ++j;
            if (wordAt(j, QLatin1String("BY")))
                orderAt = i;
        }
        ++i;
    }
    return orderAt < 0 ? sql : sql.left(orderAt).trimmed();
}

QList<ParamDecl> ParseColumnTypes(const QString& text)
{
    return ParseDeclarations(text);
}

} // namespace db::detail
