#pragma once
// A row's values as the database holds them, for readers that write them on
// as they are and make a value only where the stored form needs it.

#include <QVariant>

namespace db {

// One value of a row as the database holds it. Int: the whole number a read
// gives; Real: the double a read gives; Text: the UTF-8 bytes a read makes
// its text of (not ended by a NUL); Null: no value; Made: only value() tells.
struct StoredValue {
    enum Kind : quint8 { Null, Int, Real, Text, Made };
    Kind kind = Null;
    qint64 i = 0;
    double d = 0;
    const char* bytes = nullptr;
    qsizetype size = 0;
};

class StoredRow {
public:
    virtual StoredValue at(int column) const = 0;
    virtual QVariant value(int column) const = 0;

protected:
    ~StoredRow() = default;
};

} // namespace db
