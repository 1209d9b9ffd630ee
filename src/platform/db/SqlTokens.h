#pragma once
// Tokens of an expression or statement in the older query dialect, nested by
// parentheses, for the translator. Literals are recognised whole, so nothing
// inside a string is ever taken for an operator or a name.

#include <QString>

#include <vector>

namespace db::sql::tokens {

enum class Kind {
    Space,
    Name,      // identifier or keyword, as written
    Bracket,   // [name]; value holds the name
    Str,       // '...' or "..."; value holds the decoded text
    Date,      // #...#; text holds the translated literal
    Number,
    Param,     // :name, @name, $name, ?
    Op,        // operators and punctuation
    Group,     // ( ... ) with children
    Other,     // anything unrecognised, passed through as written
};

struct Item {
    Kind kind = Kind::Other;
    QString text;
    QString value;
    std::vector<Item> children;
    bool closed = true; // a group's closing parenthesis was present
};

// The items of a text at the outer level, with parenthesised groups nested.
std::vector<Item> Parse(const QString& text);

// '...' with 2004-03-01 or 2004-03-01 13:05:00 from the inside of a #...#
// date literal (m/d/y with an optional time, ISO, or a time alone); empty
// when it is no date.
QString DateLiteral(const QString& inside);

} // namespace db::sql::tokens
