#pragma once
// The one lexer of SQL text: statements for the database, stored query texts
// and expressions of the older query dialect. Literals, quoted names and
// comments are recognised whole, so nothing inside them is ever taken for an
// operator, a keyword or a parameter. On top of the flat tokens, Parse nests
// an expression of the older dialect by parentheses for the translator.

#include <QString>

#include <vector>

namespace db::sql::tokens {

// The database's own dialect, or the older query dialect of criteria and
// imported queries: there "..." is a string and #...# a date, and neither
// comments nor backquoted names exist.
enum class Dialect { Database, Legacy };

enum class Kind {
    Space,
    Comment,   // -- to the end of the line, or /* ... */ (database dialect)
    Name,      // identifier or keyword, as written
    Bracket,   // [name]; value holds the name
    Str,       // '...' (also "..." in the older dialect); value holds the decoded text
    Quoted,    // "name" or `name` (database dialect); value holds the decoded name
    Date,      // #...# (older dialect); flat: value holds the inside, nested: text
               // holds the translated literal
    Number,
    Param,     // :name, @name, $name, ?, ?1
    Op,        // operators and punctuation
    Group,     // nested only: ( ... ) with children
    Other,     // nested only: anything unrecognised, passed through as written
};

struct Token {
    Kind kind = Kind::Op;
    QString text;             // as written
    QString value;
    qsizetype begin = 0;      // position in the text
    qsizetype end = 0;
    bool closed = true;       // a literal, name, comment or date found its end
};

// Every token of the text, in order; together they spell the whole text.
std::vector<Token> Lex(const QString& text, Dialect dialect);

// Letters, digits and "_": what a name or a parameter name is made of.
bool IsNameChar(QChar c);

// Whether the token is the keyword or operator given (keywords in any case).
bool IsWord(const Token& t, const char* word);
bool IsOp(const Token& t, const char* op);

struct Item {
    Kind kind = Kind::Other;
    QString text;
    QString value;
    std::vector<Item> children;
    bool closed = true; // a group's closing parenthesis was present
};

bool IsWord(const Item& it, const char* word);

// The items of an expression or statement in the older dialect at the outer
// level, with parenthesised groups nested. Unterminated literals and dates
// that are none pass through as Other.
std::vector<Item> Parse(const QString& text);

// '...' with 2004-03-01 or 2004-03-01 13:05:00 from the inside of a #...#
// date literal (m/d/y with an optional time, ISO, or a time alone); empty
// when it is no date.
QString DateLiteral(const QString& inside);

} // namespace db::sql::tokens
