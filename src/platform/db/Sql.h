#pragma once
// SQL text helpers: the one place that turns values into literals, and the
// translator for expressions written in the older dialect (stored filters,
// criteria strings, import schemas, typed queries).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

struct sqlite3;
class QSqlDatabase;

namespace db::sql {

QString QuoteText(const QString& text);          // 'O''Brien'
QString QuoteDate(const QDate& date);            // '2004-03-01'
QString QuoteDateTime(const QDateTime& dt);      // '2004-03-01 12:30:00' (date only when time is 00:00:00)
QString QuoteNumber(double value);               // 1234.5 (point, no grouping, no exponent for normal ranges)
QString QuoteValue(const QVariant& value);       // Null -> NULL, bool -> -1/0, dates, numbers, text
QString QuoteIdentifier(const QString& name);    // "Name" with inner quotes doubled

// Typed text as a LIKE pattern that finds it as typed: "%", "_" and "\" in
// it are characters, not wildcards (the statement adds ESCAPE '\'). Bind
// the pattern as a parameter.
QString LikeLiteral(const QString& text);        // 100\% -> finds "100%"
QString LikeContains(const QString& text);       // the same anywhere: %100\%%

// Translates an expression or statement in the older dialect to SQLite:
// #m/d/yyyy# and #m/d/yyyy h:nn:ss# dates -> ISO literals; True/False -> -1/0;
// a & b -> ifnull(a,'') || ifnull(b,'') (a Null part counts as empty text);
// Like with * and ? -> LIKE with % and _ (also in Like "..."; a literal % or _
// of the pattern is escaped and ESCAPE '\' added),
// "double-quoted" literals -> 'single-quoted'; [Name] -> "Name";
// IIf( -> iif(; IsNull(x) -> (x IS NULL); DISTINCTROW dropped; <> kept;
// Mod -> %; Not kept. Text inside string literals is never touched.
QString TranslateLegacySql(const QString& text);

// A statement taken apart at its sort. Words are found by the lexer: an
// ORDER BY written over two lines is found; one inside a literal, a quoted
// name, a comment or parentheses is not.
struct SortedStatement {
    QString parameters;     // a leading "PARAMETERS ...;" clause as written, or ""
    QString head;           // what stands before the outermost ORDER BY, else before
                            // the closing ";", as written; "" when nothing does
    QString sort;           // from ORDER BY to the closing ";" or the end; "" when unsorted
    bool limited = false;   // a LIMIT after the sort: which rows come depends on it
};
SortedStatement SplitAtSort(const QString& sql);

// The statement's rows in any order, for a read whose order does not matter
// (a count, a sum, a subquery sorted anew): its head, or head and sort where
// a LIMIT makes the rows depend on the sort; without a parameter clause and
// a closing ";", trimmed. "" when no statement stands there.
QString RowsInAnyOrder(const QString& sql);

// Registers on a connection what the translated SQL and the schema rely on:
// a LIKE that ignores case for every letter including umlauts (ä matches Ä),
// the collation "DE" (case-insensitive, umlauts sorted with their base letter,
// ß as ss, ties among equal base letters broken by the accented letters, so
// "Apfel" sorts before "äpfel"; texts that differ only in case are equal), and
// the functions the translator emits. Returns false when registration failed.
bool RegisterFunctions(sqlite3* handle);
// The same on the connection behind an open QSQLITE database.
bool RegisterFunctions(const QSqlDatabase& db);

// The sign of i - r as the database compares a whole number with a
// floating-point one: by their exact values, not by converting i.
int CompareIntegerToReal(qint64 i, double r);

} // namespace db::sql
