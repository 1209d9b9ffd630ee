#pragma once
// Plain statements on the raw connection: a transaction that rolls back
// unless committed, and small reads of keys, names and counts.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <initializer_list>

struct sqlite3;
struct sqlite3_stmt;

// Raises the connection's last error, naming where it happened.
[[noreturn]] void RaiseSqlError(sqlite3* h, const QString& where);
sqlite3_stmt* Prepare(sqlite3* h, const QString& sql);
void Exec(sqlite3* h, const char* sql);
qint64 Scalar(sqlite3* h, const QString& sql);
QList<qint64> Keys(sqlite3* h, const QString& sql);   // first column of every row
// The first column of every row as UTF-8 text.
QList<QByteArray> TextColumn(sqlite3* h, const QString& sql);
// Every key of a table, in key order.
QList<qint64> AllKeys(sqlite3* h, const char* table, const char* key);
// Text of the first column to the number in the second, for every row.
QHash<QString, qint64> KeysByName(sqlite3* h, const QString& sql);
// The key of a name in such a map; a missing name is an error, never key 0.
qint64 KeyOf(const QHash<QString, qint64>& keys, const char* name);

class Transaction {
public:
    explicit Transaction(sqlite3* h);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    sqlite3* m_h;
    bool m_open = true;
};

// Adds the names a lookup list does not hold yet.
void AddMissing(sqlite3* h, const char* table, const char* column, std::initializer_list<const char*> names);
