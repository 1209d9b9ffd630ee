/*
 * Cuts SQL text into tokens in one forward pass and, for the older dialect, nests them by
 * parentheses. Lex runs a Lexer whose position advances only in take, so each token begins where
 * the last one ended. Parse lexes as Legacy, then nest walks the flat list with one index shared
 * by its recursive calls, while itemOf turns dates into quoted literals through DateLiteral.
 * Unterminated text raises no error: it is kept as written and marked by closed or by the kind
 * Other.
 */
#include "platform/db/SqlTokens.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace db::sql::tokens {

namespace {

class Lexer {
public:
    Lexer(const QString& text, Dialect dialect) : s(text), legacy(dialect == Dialect::Legacy) {}

    std::vector<Token> run()
    {
        std::vector<Token> out;
        // Terminates because every branch of next takes at least one character.
        while (i < s.size())
            out.push_back(next());
        return out;
    }

private:
    // Past the end this yields a null QChar, which equals none of the characters tested for, so
    // look-ahead needs no bounds check.
    QChar at(qsizetype k) const { return k < s.size() ? s.at(k) : QChar(); }

    Token take(Kind kind, qsizetype end, QString value = QString(), bool closed = true)
    {
        Token t{kind, s.mid(i, end - i), std::move(value), i, end, closed};
        // Moves last: the slice and begin above both need the old position.
        i = end;
        return t;
    }

    qsizetype nameEnd(qsizetype j) const
    {
        while (j < s.size() && IsNameChar(s.at(j)))
            ++j;
        return j;
    }

    Token next()
    {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < s.size() && s.at(j).isSpace())
                ++j;
            return take(Kind::Space, j);
        }
        if (!legacy && c == u'-' && at(i + 1) == u'-') {
            // The newline stays outside the comment and starts the next Space token; a comment
            // ended by the end of the text still counts as closed.
            const qsizetype e = s.indexOf(u'\n', i);
            return take(Kind::Comment, e < 0 ? s.size() : e);
        }
        if (!legacy && c == u'/' && at(i + 1) == u'*') {
            const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
            return e < 0 ? take(Kind::Comment, s.size(), {}, false) : take(Kind::Comment, e + 2);
        }
        if (c == u'\'' || (legacy && c == u'"'))
            return quoted(Kind::Str, c);
        if (!legacy && (c == u'"' || c == u'`'))
            return quoted(Kind::Quoted, c);
        if (c == u'[') {
            // There is no escape for "]": the first one ends the name.
            const qsizetype j = s.indexOf(u']', i + 1);
            if (j < 0)
                return take(Kind::Bracket, s.size(), s.mid(i + 1), false);
            return take(Kind::Bracket, j + 1, s.mid(i + 1, j - i - 1));
        }
        if (legacy && c == u'#') {
            const qsizetype j = s.indexOf(u'#', i + 1);
            if (j < 0)
                return take(Kind::Date, s.size(), s.mid(i + 1), false);
            return take(Kind::Date, j + 1, s.mid(i + 1, j - i - 1));
        }
        if (c.isDigit() || (c == u'.' && at(i + 1).isDigit()))
            return number();
        if (c.isLetter() || c == u'_')
            return take(Kind::Name, nameEnd(i));
        // Without a name character behind it the sign falls through to op, so a lone ":" is an
        // operator.
        if ((c == u':' || c == u'@' || c == u'$') && IsNameChar(at(i + 1)))
            return take(Kind::Param, nameEnd(i + 1));
        if (c == u'?') {
            qsizetype j = i + 1;
            while (j < s.size() && s.at(j).isDigit())
                ++j;
            return take(Kind::Param, j);
        }
        return op();
    }

    // A literal with its quote doubled inside; an unterminated one runs to the end.
    Token quoted(Kind kind, QChar quote)
    {
        // 'it''s' gives the value it's: the first quote of the pair is followed by another, so one
        // is added and the second skipped. In 'abc'' the last two quotes also pair up, which
        // leaves the literal unterminated.
        QString value;
        for (qsizetype j = i + 1; j < s.size(); ++j) {
            if (s.at(j) != quote) {
                value += s.at(j);
            } else if (at(j + 1) == quote) {
                value += quote;
                ++j;
            } else {
                return take(kind, j + 1, value);
            }
        }
        return take(kind, s.size(), value, false);
    }

    Token number()
    {
        qsizetype j = i;
        while (j < s.size() && (s.at(j).isDigit() || s.at(j) == u'.'))
            ++j;
        // The exponent counts only if a digit follows: "2e-5" is one number, but "2e" is the
        // number 2 and the name e. Skipping two characters passes the "e" and either the sign or
        // the first digit.
        if ((at(j) == u'e' || at(j) == u'E')
            && (at(j + 1).isDigit() || ((at(j + 1) == u'+' || at(j + 1) == u'-') && at(j + 2).isDigit()))) {
            j += 2;
            while (j < s.size() && s.at(j).isDigit())
                ++j;
        }
        return take(Kind::Number, j);
    }

    Token op()
    {
        // Pairs are tried first, or "<=" would split into "<" and "=". Any other character becomes
        // an operator of its own.
        static const char* const pairs[] = {"<>", "<=", ">=", "!=", "==", "||"};
        for (const char* p : pairs)
            if (QStringView(s).mid(i, 2) == QLatin1String(p))
                return take(Kind::Op, i + 2);
        return take(Kind::Op, i + 1);
    }

    const QString& s;
    const bool legacy;
    qsizetype i = 0;
};

// The token as an item of the older dialect: what did not end, or a date
// that is none, passes through as written.
Item itemOf(const Token& t)
{
    if (t.kind == Kind::Date) {
        const QString literal = t.closed ? DateLiteral(t.value) : QString();
        return literal.isEmpty() ? Item{Kind::Other, t.text, {}, {}, true} : Item{Kind::Date, literal, {}, {}, true};
    }
    if (!t.closed)
        return Item{Kind::Other, t.text, {}, {}, true};
    return Item{t.kind, t.text, t.value, {}, true};
}

// Nests the flat tokens by parentheses; a stray ")" passes through.
std::vector<Item> nest(const std::vector<Token>& flat, size_t& k, bool inner, bool& closed)
{
    std::vector<Item> out;
    while (k < flat.size()) {
        const Token& t = flat[k++];
        if (IsOp(t, "(")) {
            Item group;
            group.kind = Kind::Group;
            // The call moves k past the matching ")", so this level resumes right behind the
            // group. The ")" is not among the children; only closed tells whether it was there.
            group.children = nest(flat, k, true, group.closed);
            out.push_back(std::move(group));
        } else if (IsOp(t, ")")) {
            if (inner) {
                closed = true;
                return out;
            }
            out.push_back(Item{Kind::Other, t.text, {}, {}, true});
        } else {
            out.push_back(itemOf(t));
        }
    }
    // Running out of tokens is the normal end of the outer level, but means a missing ")" for a
    // group.
    closed = !inner;
    return out;
}

// Goes by the digits written, not by the value: "29" becomes 2029, while "0029" stays 29 and is
// then refused by DateLiteral.
int fullYear(int year, qsizetype digits)
{
    // Two-digit years: 00-29 in this century, 30-99 in the last.
    if (digits <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

bool parseTime(const QString& text, QTime& time)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*(AM|PM)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    int hour = m.captured(1).toInt();
    const QString half = m.captured(4).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return false;
        // The remainder maps 12 to 0 first, so 12 AM is hour 0, 12 PM is 12 and 1 PM is 13.
        hour = (hour % 12) + (half == QLatin1String("PM") ? 12 : 0);
    }
    // Missing seconds capture as empty text and read as 0; QTime rejects values out of range, such
    // as 25:00.
    time = QTime(hour, m.captured(2).toInt(), m.captured(3).toInt());
    return time.isValid();
}

} // namespace

std::vector<Token> Lex(const QString& text, Dialect dialect)
{
    return Lexer(text, dialect).run();
}

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool IsWord(const Token& t, const char* word)
{
    // The kind is checked too, so a string or bracketed name spelled like the keyword does not
    // match.
    return t.kind == Kind::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool IsWord(const Item& it, const char* word)
{
    return it.kind == Kind::Name && it.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool IsOp(const Token& t, const char* op)
{
    return t.kind == Kind::Op && t.text == QLatin1String(op);
}

QString DateLiteral(const QString& inside)
{
    static const QRegularExpression us(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{1,4})(?:\\s+(.+))?$"));
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](.+))?$"));
    const QString t = inside.trimmed();
    // A time alone keeps this date: "13:05" gives '1899-12-30 13:05:00'.
    QDate date(1899, 12, 30);
    QTime time(0, 0);
    QString timeText;
    if (const auto m = us.match(t); m.hasMatch()) {
        // The month comes first and is never swapped with the day: 3/1/2004 is 2004-03-01, and
        // 25/12/2004 is no date.
        date = QDate(fullYear(m.captured(3).toInt(), m.capturedLength(3)), m.captured(1).toInt(),
                     m.captured(2).toInt());
        timeText = m.captured(4);
    } else if (const auto m2 = iso.match(t); m2.hasMatch()) {
        date = QDate(m2.captured(1).toInt(), m2.captured(2).toInt(), m2.captured(3).toInt());
        timeText = m2.captured(4);
    } else {
        timeText = t;
    }
    if (!date.isValid() || date.year() < 100)
        return QString();
    if (!timeText.isEmpty() && !parseTime(timeText, time))
        return QString();
    // Midnight is left out, so "3/1/2004 12:00 AM" and "3/1/2004" give the same literal.
    if (time == QTime(0, 0))
        return u'\'' + date.toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
    return u'\'' + date.toString(QStringLiteral("yyyy-MM-dd")) + u' '
        + time.toString(QStringLiteral("HH:mm:ss")) + u'\'';
}

std::vector<Item> Parse(const QString& text)
{
    const std::vector<Token> flat = Lex(text, Dialect::Legacy);
    size_t k = 0;
    bool closed = true;
    return nest(flat, k, false, closed);
}

} // namespace db::sql::tokens
