#pragma once
// A row's values as the database holds them, for readers that write them on
// as they are and make a value only where the stored form needs it.

#include <QString>
#include <QVariant>

namespace db {

namespace detail {
QString StoredTextWithMark(const char* utf8, qsizetype size);
}

// The text of stored UTF-8 bytes, every character as it is stored.
// QString::fromUtf8 takes a U+FEFF at the start for a byte-order mark and
// drops it; a stored value keeps it, so that it is shown, sorted, grouped
// and written back as the same text.
inline QString StoredText(const char* utf8, qsizetype size)
{
    if (size >= 3 && utf8[0] == '\xEF' && utf8[1] == '\xBB' && utf8[2] == '\xBF')
        return detail::StoredTextWithMark(utf8, size);
    return QString::fromUtf8(utf8, size);
}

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
