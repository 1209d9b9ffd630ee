#pragma once
// A prepared INSERT into one table. Values are given column by column in the
// order of the columns, and run() ends the row.
//
// Rows are written many to a statement: on a table with an increasing key,
// every statement reads and writes the key counter once, which costs more
// than a row itself. run() therefore hands out the key the row will get
// (the table's next one, checked when the rows are written), and the rows
// are in the table once flush() has returned or the Insert is gone.

#include <QByteArray>
#include <QDate>
#include <QString>

#include <initializer_list>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class Insert {
public:
    Insert(sqlite3* h, const char* table, std::initializer_list<const char*> columns);
    ~Insert();
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    Insert& text(const QString& value);   // a null QString is Null, "" stays ""
    Insert& text(const char* value);      // nullptr is Null
    Insert& text(const QByteArray& utf8); // a null array is Null
    Insert& integer(qint64 value);
    Insert& number(double value);
    Insert& date(const QDate& value);     // ISO text, Null when invalid
    Insert& yesNo(bool value);            // -1/0, as the program stores it
    Insert& null();

    qint64 run();                          // the key the row gets
    void flush();

private:
    struct Value {
        enum Kind { Null, Integer, Real, Text } kind = Null;
        qint64 integer = 0;
        double real = 0;
        QByteArray text;
    };

    Insert& add(Value value);
    sqlite3_stmt* statement(int rows);
    void write(sqlite3_stmt* st, size_t firstValue, int rows);
    void checkKeys(qint64 lastKey) const;

    sqlite3* m_h;
    QString m_table;
    QString m_columnList;
    int m_columns;
    int m_rowsPerStatement;
    int m_bound = 0;                       // values of the row being given
    std::vector<Value> m_pending;          // rows not written yet, one after another
    sqlite3_stmt* m_many = nullptr;        // m_rowsPerStatement rows at once
    sqlite3_stmt* m_one = nullptr;         // a single row, for the rest
    qint64 m_nextKey = 0;
};
