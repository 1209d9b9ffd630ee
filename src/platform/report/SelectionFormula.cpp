/*
 * Translates a selection formula into an SQL condition and the values to bind to it. tokenize()
 * cuts the text into tokens, Parser builds a tree of Nodes from them, and Emitter walks the tree
 * to write the SQL, asking the caller's resolver for each column. Text, number and date literals
 * never enter the SQL text: they become placeholders :p1, :p2 and so on. Each stage reports a
 * fault by throwing FormulaError through refuse(), so a result is returned only for a formula
 * understood to its end.
 */
#include "platform/report/SelectionFormula.h"

#include <QDate>

#include <memory>
#include <vector>

namespace report {

namespace {

enum class Tok { End, Field, Text, Number, Word, Op, LParen, RParen, Comma };

struct Token {
    Tok kind = Tok::End;
    QString text;    // field inside the braces, decoded text, word, operator
    double number = 0;
    int pos = 0;     // 1-based
};

[[noreturn]] void refuse(const QString& message) { throw FormulaError{message}; }

QString at(int pos) { return QStringLiteral(" (Stelle %1)").arg(pos); }

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// A quote closes a text unless it is doubled or a letter or digit follows it.
int readText(const QString& s, int i, QString& out)
{
    // The index returned is the one after the closing quote. In 'Rock'n' the quote at index 5 is
    // kept because n follows it, the one at index 7 closes, and the result is 8 with the text
    // Rock'n.
    const QChar quote = s.at(i);
    const int start = i;
    ++i;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c == quote) {
            if (i + 1 < s.size() && s.at(i + 1) == quote) {
                out += quote;
                i += 2;
                continue;
            }
            // Because of this rule a word may not follow a text directly: in 'a'OR the second
            // quote is taken as part of the text. A blank or a bracket between them ends it.
            if (i + 1 < s.size() && isWordChar(s.at(i + 1))) {
                out += quote;
                ++i;
                continue;
            }
            return i + 1;
        }
        out += c;
        ++i;
    }
    refuse(QStringLiteral("Der Text ab Stelle %1 ist nicht abgeschlossen").arg(start + 1));
}

std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    int i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        Token t;
        t.pos = i + 1;
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('{')) {
            // Everything up to the next closing brace belongs to the field, so names may hold
            // blanks, quotes or operators.
            const int close = s.indexOf(QLatin1Char('}'), i + 1);
            if (close < 0)
                refuse(QStringLiteral("Die Feldangabe ab Stelle %1 ist nicht mit „}“ abgeschlossen").arg(i + 1));
            t.kind = Tok::Field;
            t.text = s.mid(i + 1, close - i - 1).trimmed();
            i = close + 1;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            t.kind = Tok::Text;
            i = readText(s, i, t.text);
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < s.size() && s.at(i + 1).isDigit())) {
            int j = i;
            while (j < s.size() && (s.at(j).isDigit() || s.at(j) == QLatin1Char('.')))
                ++j;
            bool ok = false;
            t.kind = Tok::Number;
            t.text = s.mid(i, j - i);
            t.number = t.text.toDouble(&ok);
            if (!ok)
                refuse(QStringLiteral("„%1“ ist keine Zahl").arg(t.text) + at(t.pos));
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i;
            while (j < s.size() && isWordChar(s.at(j)))
                ++j;
            t.kind = Tok::Word;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('(')) {
            t.kind = Tok::LParen;
            ++i;
        } else if (c == QLatin1Char(')')) {
            t.kind = Tok::RParen;
            ++i;
        } else if (c == QLatin1Char(',')) {
            t.kind = Tok::Comma;
            ++i;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            t.kind = Tok::Op;
            t.text = c;
            if (i + 1 < s.size()) {
                // Only these three pairs are joined. "=<" stays two operators, and the parser then
                // refuses the second, where it expects a value.
                const QString two = s.mid(i, 2);
                if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">="))
                    t.text = two;
            }
            i += t.text.size();
        } else if (c == QLatin1Char('-') && i + 1 < s.size() && s.at(i + 1).isDigit()) {
            // A minus belongs to a number only with a digit right after it; there is no
            // subtraction. "5-3" gives the numbers 5 and -3 side by side, which the parser
            // refuses, and "- 3" already fails here.
            int j = i + 1;
            while (j < s.size() && (s.at(j).isDigit() || s.at(j) == QLatin1Char('.')))
                ++j;
            bool ok = false;
            t.kind = Tok::Number;
            t.text = s.mid(i, j - i);
            t.number = t.text.toDouble(&ok);
            if (!ok)
                refuse(QStringLiteral("„%1“ ist keine Zahl").arg(t.text) + at(t.pos));
            i = j;
        } else {
            refuse(QStringLiteral("Unerwartetes Zeichen „%1“").arg(c) + at(t.pos));
        }
        out.push_back(t);
    }
    // The End token lets the parser look at the next token without checking for the end of the
    // list. Its position is one past the last character, so that a message about a formula
    // breaking off points there.
    Token end;
    end.pos = s.size() + 1;
    out.push_back(end);
    return out;
}

enum class Kind { Or, And, Not, Compare, Field, Text, Number, Bool, Date };

// Not uses left alone and has a null right; literals and fields have neither. Brackets leave no
// node, since the shape of the tree already holds their grouping.
struct Node {
    Kind kind;
    int pos = 0;
    QString op;               // comparison operator
    QString table, field;     // field reference
    QVariant value;           // literal
    std::unique_ptr<Node> left, right;
};
using NodePtr = std::unique_ptr<Node>;

// Recursive descent with one method per level, from the loosest binding to the tightest: OR, AND,
// NOT, comparison, single term. {T.a} = 1 OR {T.b} = 2 AND {T.c} = 3 thus becomes an Or of the
// first comparison and an And of the other two.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : m_t(std::move(tokens)) {}

    NodePtr formula()
    {
        NodePtr n = orExpr();
        // Without this test a formula would be cut short in silence: in "{T.a} = 1 {T.b} = 2" the
        // second comparison would have no effect.
        if (peek().kind != Tok::End)
            refuse(QStringLiteral("Unerwartet „%1“").arg(describe(peek())) + at(peek().pos));
        return n;
    }

private:
    const Token& peek() const { return m_t[m_i]; }
    // Returns a copy and moves on, the End token included. The methods that may take End, term()
    // and wholeNumber(), refuse it at once, so peek() is not called past the list.
    Token take() { return m_t[m_i++]; }
    bool isWord(const char* w) const
    {
        return peek().kind == Tok::Word && peek().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }

    static QString describe(const Token& t)
    {
        switch (t.kind) {
        case Tok::End: return QStringLiteral("Ende der Formel");
        case Tok::Field: return QLatin1Char('{') + t.text + QLatin1Char('}');
        case Tok::Text: return QLatin1Char('\'') + t.text + QLatin1Char('\'');
        case Tok::LParen: return QStringLiteral("(");
        case Tok::RParen: return QStringLiteral(")");
        case Tok::Comma: return QStringLiteral(",");
        default: return t.text;
        }
    }

    NodePtr binary(Kind kind, NodePtr l, NodePtr r, int pos)
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->pos = pos;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    NodePtr orExpr()
    {
        NodePtr n = andExpr();
        // A loop, so that a chain groups from the left: x OR y OR z becomes (x OR y) OR z.
        // andExpr() works the same way.
        while (isWord("OR")) {
            const int pos = take().pos;
            n = binary(Kind::Or, std::move(n), andExpr(), pos);
        }
        return n;
    }

    NodePtr andExpr()
    {
        NodePtr n = notExpr();
        while (isWord("AND")) {
            const int pos = take().pos;
            n = binary(Kind::And, std::move(n), notExpr(), pos);
        }
        return n;
    }

    NodePtr notExpr()
    {
        if (isWord("NOT")) {
            const int pos = take().pos;
            // Calls itself, so NOT NOT is allowed, and reaches compare() for the operand: NOT
            // {T.a} = 1 negates the whole comparison, not the field.
            return binary(Kind::Not, notExpr(), nullptr, pos);
        }
        return compare();
    }

    NodePtr compare()
    {
        NodePtr l = term();
        // A term without an operator goes up unchanged. Whether it can stand as a condition is
        // decided later by Emitter::condition(), which takes a field or a truth value but no text,
        // number or date.
        if (peek().kind != Tok::Op)
            return l;
        const Token op = take();
        NodePtr n = binary(Kind::Compare, std::move(l), term(), op.pos);
        n->op = op.text;
        // Refuses chains such as 1 < {T.a} < 5, which have to be written as two comparisons joined
        // by AND.
        if (peek().kind == Tok::Op)
            refuse(QStringLiteral("Zwei Vergleiche hintereinander") + at(peek().pos));
        return n;
    }

    int wholeNumber(const char* what)
    {
        const Token t = take();
        // The value counts, not the spelling: 5.0 passes as 5, while 5.5 is refused.
        if (t.kind != Tok::Number || t.number != static_cast<int>(t.number))
            refuse(QStringLiteral("%1 als ganze Zahl erwartet").arg(QLatin1String(what)) + at(t.pos));
        return static_cast<int>(t.number);
    }

    void expect(Tok kind, const char* text)
    {
        if (peek().kind != kind)
            refuse(QStringLiteral("„%1“ erwartet statt %2").arg(QLatin1String(text), describe(peek())) + at(peek().pos));
        take();
    }

    NodePtr term()
    {
        const Token t = take();
        auto n = std::make_unique<Node>();
        n->pos = t.pos;
        switch (t.kind) {
        case Tok::Field: {
            // The first dot divides table and field, so {T.a.b} is field "a.b" of table T. A dot
            // at either end leaves one name empty and is refused.
            const int dot = t.text.indexOf(QLatin1Char('.'));
            if (dot <= 0 || dot == t.text.size() - 1)
                refuse(QStringLiteral("Feldangabe {%1} braucht Tabelle und Feld").arg(t.text) + at(t.pos));
            n->kind = Kind::Field;
            n->table = t.text.left(dot).trimmed();
            n->field = t.text.mid(dot + 1).trimmed();
            return n;
        }
        case Tok::Text:
            n->kind = Kind::Text;
            n->value = t.text;
            return n;
        case Tok::Number:
            n->kind = Kind::Number;
            n->value = t.number;
            return n;
        case Tok::LParen: {
            // Starts again at the loosest level, so brackets may hold a whole formula or just one
            // value.
            NodePtr inner = orExpr();
            expect(Tok::RParen, ")");
            return inner;
        }
        case Tok::Word:
            if (t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
                || t.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
                n->kind = Kind::Bool;
                n->value = t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
                return n;
            }
            if (t.text.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0) {
                expect(Tok::LParen, "(");
                const int y = wholeNumber("Jahr");
                expect(Tok::Comma, ",");
                const int m = wholeNumber("Monat");
                expect(Tok::Comma, ",");
                const int d = wholeNumber("Tag");
                expect(Tok::RParen, ")");
                const QDate date(y, m, d);
                // QDate refuses days that do not exist, such as 30 February. Years below 100 are
                // refused as well, so a year shortened to 24 is an error and not a date in the
                // first century.
                if (!date.isValid() || y < 100)
                    refuse(QStringLiteral("Date (%1,%2,%3) ist kein gültiges Datum").arg(y).arg(m).arg(d) + at(t.pos));
                n->kind = Kind::Date;
                n->value = date;
                return n;
            }
            // AND, OR and NOT arrive here as well when they stand where a value is expected, as in
            // "{T.a} = AND".
            refuse(QStringLiteral("Unbekanntes Wort „%1“").arg(t.text) + at(t.pos));
        default:
            refuse(QStringLiteral("Wert oder Feld erwartet statt %1").arg(describe(t)) + at(t.pos));
        }
    }

    std::vector<Token> m_t;
    size_t m_i = 0;
};

// Writes the SQL for one tree and collects the values on the way. An emitter serves a single
// formula, as the numbering of its placeholders goes on from the values it already holds.
class Emitter {
public:
    explicit Emitter(const ColumnResolver& resolve) : m_resolve(resolve) {}

    QString condition(const Node& n)
    {
        switch (n.kind) {
        case Kind::Or:
        case Kind::And: {
            // Left before right: the values are numbered in the order they are bound.
            const QString left = condition(*n.left);
            const QString right = condition(*n.right);
            // Always bracketed, so the grouping of the tree holds whatever the database's own
            // precedence, and the result can be set behind a NOT.
            return QLatin1Char('(') + left + (n.kind == Kind::Or ? QStringLiteral(" OR ") : QStringLiteral(" AND "))
                   + right + QLatin1Char(')');
        }
        case Kind::Not:
            // Needs no brackets of its own: each condition written here is either bracketed or
            // begins with another NOT.
            return QStringLiteral("NOT ") + condition(*n.left);
        case Kind::Compare:
            return comparison(n);
        case Kind::Field:
            // A field alone is a yes/no column: any value other than 0 counts as true.
            return QLatin1Char('(') + column(n) + QStringLiteral(" <> 0)");
        case Kind::Bool:
            return n.value.toBool() ? QStringLiteral("(1 = 1)") : QStringLiteral("(1 = 0)");
        default:
            refuse(QStringLiteral("Hier wird eine Bedingung erwartet") + at(n.pos));
        }
    }

    QVariantList values;

private:
    QString column(const Node& n) { return m_resolve(n.table, n.field); }

    QString bind(const QVariant& v)
    {
        values.append(v);
        // Numbered after the append, so the first value is :p1 and the number is always the
        // value's place in the list, counted from 1.
        return QStringLiteral(":p%1").arg(values.size());
    }

    static bool isCondition(const Node& n)
    {
        return n.kind == Kind::Or || n.kind == Kind::And || n.kind == Kind::Not || n.kind == Kind::Compare;
    }

    static QString kindName(Kind k)
    {
        switch (k) {
        case Kind::Text: return QStringLiteral("Text");
        case Kind::Number: return QStringLiteral("Zahl");
        case Kind::Bool: return QStringLiteral("Wahrheitswert");
        case Kind::Date: return QStringLiteral("Datum");
        default: return QStringLiteral("Bedingung");
        }
    }

    QString comparison(const Node& n)
    {
        const Node& l = *n.left;
        const Node& r = *n.right;
        // Stops formulas such as ({T.a} = 1) = ({T.b} = 2). The literals True and False are not
        // conditions in this sense and may be compared.
        if (isCondition(l) || isCondition(r))
            refuse(QStringLiteral("Eine Bedingung kann nicht verglichen werden") + at(n.pos));
        const bool equality = n.op == QLatin1String("=") || n.op == QLatin1String("<>");

        if (l.kind == Kind::Field && r.kind == Kind::Field)
            return QLatin1Char('(') + column(l) + QLatin1Char(' ') + n.op + QLatin1Char(' ') + column(r) + QLatin1Char(')');

        if (l.kind == Kind::Field || r.kind == Kind::Field) {
            // The column is always written on the left. With the field on the right the operator
            // is turned round: 5 < {T.a} becomes a > :p1 with 5 bound.
            const Node& f = l.kind == Kind::Field ? l : r;
            const Node& v = l.kind == Kind::Field ? r : l;
            const QString op = l.kind == Kind::Field ? n.op : mirrored(n.op);
            const QString col = column(f);
            if (v.kind == Kind::Bool) {
                if (!equality)
                    refuse(QStringLiteral("Wahrheitswerte lassen sich nur mit = oder <> vergleichen") + at(n.pos));
                // "= True" and "<> False" both ask for a value other than 0, "= False" and "<>
                // True" for 0. COALESCE turns NULL into 0, so a row without a value counts as
                // false and is found by "= False".
                const bool wantTrue = v.value.toBool() == (op == QLatin1String("="));
                return wantTrue ? QStringLiteral("(COALESCE(%1, 0) <> 0)").arg(col)
                                : QStringLiteral("(COALESCE(%1, 0) = 0)").arg(col);
            }
            // date() leaves only the day of the column's value, so an entry of 3 May 2024, 14:30
            // equals Date(2024,5,3).
            if (v.kind == Kind::Date)
                return QStringLiteral("(date(%1) %2 %3)").arg(col, op, bind(v.value));
            // The column's type is not known here: a text or number is bound as written, and the
            // database does the comparing.
            return QStringLiteral("(%1 %2 %3)").arg(col, op, bind(v.value));
        }

        // From here on both sides are literals. They have to be of the same kind, so 1 = '1' is
        // refused.
        if (l.kind != r.kind)
            refuse(QStringLiteral("%1 und %2 lassen sich nicht vergleichen").arg(kindName(l.kind), kindName(r.kind)) + at(n.pos));
        if (l.kind == Kind::Bool && !equality)
            refuse(QStringLiteral("Wahrheitswerte lassen sich nur mit = oder <> vergleichen") + at(n.pos));
        // Truth values are bound as numbers, so True = False becomes (:p1 = :p2) with 1.0 and 0.0.
        auto literal = [](const Node& x) { return x.kind == Kind::Bool ? QVariant(x.value.toBool() ? 1.0 : 0.0) : x.value; };
        // Bound in two statements on purpose of order: as arguments of one call they could be
        // evaluated either way round, and the placeholders might swap their numbers.
        const QString first = bind(literal(l));
        const QString second = bind(literal(r));
        return QStringLiteral("(%1 %2 %3)").arg(first, n.op, second);
    }

    static QString mirrored(const QString& op)
    {
        if (op == QLatin1String("<"))
            return QStringLiteral(">");
        if (op == QLatin1String(">"))
            return QStringLiteral("<");
        if (op == QLatin1String("<="))
            return QStringLiteral(">=");
        if (op == QLatin1String(">="))
            return QStringLiteral("<=");
        // "=" and "<>" read the same from both sides.
        return op;
    }

    const ColumnResolver& m_resolve;
};

} // namespace

// The resolver is held by reference in the emitter and called during the walk; an exception it
// throws passes through to the caller.
SqlCondition TranslateFormula(const QString& formula, const ColumnResolver& resolve)
{
    // A blank formula selects every row: the condition is always true and binds nothing, so
    // callers can use the result like any other.
    if (formula.trimmed().isEmpty())
        return {QStringLiteral("1 = 1"), {}};
    Parser parser(tokenize(formula));
    const NodePtr tree = parser.formula();
    Emitter emitter(resolve);
    SqlCondition out;
    out.sql = emitter.condition(*tree);
    // Taken after condition() has run, since the walk is what fills the list.
    out.values = emitter.values;
    return out;
}

// Makes a value into a text that readText() reads back unchanged: O'Brien becomes 'O''Brien'.
// Doubling is needed although a quote before a letter would be kept anyway, because one before a
// blank or at the end would close the text. What follows the result in a formula must not begin
// with a letter, digit, underscore or quote.
QString QuoteFormulaText(const QString& value)
{
    QString inner = value;
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

// The names go in as they are. Neither may hold a closing brace, where tokenize() ends the field,
// and the table no dot, where term() divides the two.
QString FormulaField(const QString& table, const QString& field)
{
    return QLatin1Char('{') + table + QLatin1Char('.') + field + QLatin1Char('}');
}

} // namespace report
